#pragma once
// One piece of painted text on the game screen: an interface face at a given size and
// weight, a colour read at paint time (a skin hue, a palette role, or white on the dark
// stage), either on one line with an ellipsis or wrapped to its width. Not interactive.

#include <QColor>
#include <QWidget>

#include <functional>

class GameText final : public QWidget {
  Q_OBJECT

 public:
  using ColorFn = std::function<QColor(const QWidget*)>;

  GameText(const QString& text, qreal size, int weight, ColorFn color, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return _text; }
  void setColor(ColorFn color);
  // Wrapped text grows in height with its width; unwrapped text elides.
  void setWrap(bool wrap);
  void setAlignment(Qt::Alignment alignment);
  void setMono(bool mono);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return _wrap; }
  int heightForWidth(int width) const override;

  // Colour helpers.
  static ColorFn white(qreal opacity = 1.0);
  static ColorFn hue(QColor (*hue)());
  static ColorFn textRole();
  static ColorFn mutedRole();
  static ColorFn faintRole();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;

  QString _text;
  qreal _size = 13;
  int _weight = 400;
  bool _mono = false;
  bool _wrap = false;
  Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
  ColorFn _color;
};
