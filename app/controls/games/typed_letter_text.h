#pragma once
// The letters of a game word with the part already typed marked: the first
// `typedCount` UTF-16 units in the skin's yellow, the rest in near-white, bold
// monospace with a little letter spacing. A painter piece, not a widget: boards draw
// many words per frame. The text scale comes from the widget it is drawn for (game
// content is 12 % larger than the interface).

#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

class TypedLetterText {
 public:
  TypedLetterText(QString text, int typedCount, qreal fontSize);

  // The size of the text as drawn for `context`.
  QSizeF size(const QWidget* context) const;
  // Draws the text with its top-left corner at `topLeft`.
  void paint(QPainter& painter, const QPointF& topLeft, const QWidget* context) const;

 private:
  QString _text;
  int _typedCount = 0;
  qreal _fontSize = 0;
};
