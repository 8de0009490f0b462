#pragma once
// A line (or paragraph) of interface text in one appText style and one colour, read
// from the palette or the skin at paint time so that theme changes only repaint it.
// One line is cut with an ellipsis when narrow; a paragraph wraps.

#include <QWidget>

#include <functional>

class TextLabel final : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  TextLabel(const QString& text, qreal size, int weight, ColorOf color, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return _text; }
  void setColor(ColorOf color);
  void setAlignment(Qt::Alignment alignment);
  void setWordWrap(bool wrap);

  // Colours of the palette roles, for `color`.
  static ColorOf textColor();
  static ColorOf mutedColor();
  static ColorOf faintColor();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return _wrap; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;

  QString _text;
  qreal _size = 12;
  int _weight = 400;
  ColorOf _color;
  Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool _wrap = false;
};
