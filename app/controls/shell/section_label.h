#pragma once
// A small caption over a group of entries: upper-cased (Latin letters only), faint,
// spaced out.

#include <QWidget>

class SectionLabel final : public QWidget {
  Q_OBJECT

 public:
  explicit SectionLabel(const QString& label, QWidget* parent = nullptr);

  QString label() const { return _label; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;
  QString _label;
};
