#pragma once
// Text drawn as consecutive runs of one font in different colours, on one line: the
// shared drawing of the typed-letter pieces of the game boards.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

struct ColoredRun {
  QString text;
  QColor color;
};

// Appends `text` to `runs`, joining it to the last run when the colour is the same.
void appendRun(QList<ColoredRun>& runs, const QString& text, const QColor& color);

// The width of all runs side by side and the font's line height.
QSizeF runsSize(const QList<ColoredRun>& runs, const QFont& font);
// Draws the runs left to right with the line's top-left corner at `topLeft`.
void paintRuns(QPainter& painter, const QList<ColoredRun>& runs, const QFont& font,
               const QPointF& topLeft);
