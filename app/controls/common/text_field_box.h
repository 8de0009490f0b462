#pragma once
// The frame of the app's text fields: a rounded box in the soft fill with a 1-pixel
// border that turns the skin's accent while the field inside has the focus. The field
// itself (a QLineEdit or QPlainTextEdit) loses its own frame and background and sits in
// the box's row, next to any icons the owner adds; a click on the box's padding
// focuses it.

#include <QWidget>

class QHBoxLayout;

class TextFieldBox final : public QWidget {
  Q_OBJECT

 public:
  // `radius` below 0: the active skin's control radius.
  explicit TextFieldBox(QWidget* parent = nullptr, const QMargins& padding = {12, 0, 12, 0},
                        qreal radius = -1);

  // Takes `field` into the row (stretching), strips its frame and background and
  // watches its focus.
  void addField(QWidget* field);
  QHBoxLayout* contentLayout() const { return _layout; }
  QWidget* field() const { return _field; }
  bool fieldHasFocus() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  qreal radius() const;

  QHBoxLayout* _layout = nullptr;
  QWidget* _field = nullptr;
  qreal _radius = -1;
};
