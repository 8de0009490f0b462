#pragma once
// A line of interface text in an `appText` size and weight, coloured by a palette role
// or a skin hue read at paint time (so it follows theme and skin changes), cut with an
// ellipsis when it is wider than its room; or, with word wrap, a paragraph as tall as
// its width needs. Not interactive.

#include <QColor>
#include <QWidget>

#include <functional>

struct AppPalette;

class TextLine final : public QWidget {
  Q_OBJECT

 public:
  // The palette role the text is drawn in, unless a colour is given.
  enum class Tone { text, muted, faint };

  TextLine(const QString& text, qreal size, int weight = 400, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return _text; }
  void setTone(Tone tone);
  // A colour read at paint time (a skin hue); an empty function returns to the tone.
  void setColor(std::function<QColor()> color);
  void setAlignment(Qt::Alignment alignment);
  // Wraps at word (and ideograph) boundaries instead of eliding.
  void setWordWrap(bool wrap);
  QColor effectiveColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return _wrap; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;

  QString _text;
  qreal _size = 12;
  int _weight = 400;
  Tone _tone = Tone::text;
  std::function<QColor()> _color;
  Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool _wrap = false;
};
