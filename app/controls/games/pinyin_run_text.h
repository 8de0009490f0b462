#pragma once
// A pinyin line under a Chinese game word with the typed letters marked. Every letter
// counts, with or without its tone mark ("ǔ" is typed as u, "ǚ" as v): the first
// `typedCount` of them are drawn in the skin's yellow, the others in white (brighter
// while the word is the active one); spaces and apostrophes are faint and not counted,
// and a combining mark takes the colour of the letter it sits on. Monospace, medium
// weight. A painter piece, like TypedLetterText.

#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

class PinyinRunText {
 public:
  PinyinRunText(QString pinyin, int typedCount, bool active, qreal fontSize);

  QSizeF size(const QWidget* context) const;
  void paint(QPainter& painter, const QPointF& topLeft, const QWidget* context) const;

 private:
  QString _pinyin;
  int _typedCount = 0;
  bool _active = false;
  qreal _fontSize = 0;
};
