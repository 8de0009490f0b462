/*
 * Splits a word into a typed and an untyped run and hands both to the shared run helpers.
 * Measuring and painting build the same runs and font, so the size reported is that of the text
 * drawn.
 */
#include "controls/games/typed_letter_text.h"

#include <QPainter>

#include <algorithm>

#include "controls/games/colored_runs.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

QFont letterFont(const QWidget* context, qreal size) {
  return appText(context, size, {.weight = 700, .letterSpacing = 2, .mono = true});
}

QList<ColoredRun> letterRuns(const QString& text, int typedCount) {
  // A count outside the word is clamped: for "cat" and 5, `typed` is 3 and the second run gets an
  // empty text.
  const qsizetype typed = std::clamp<qsizetype>(typedCount, 0, text.size());
  QList<ColoredRun> runs;
  appendRun(runs, text.left(typed), ThemeTokens::yellow());
  appendRun(runs, text.mid(typed), withOpacity(Qt::white, 0.92));
  return runs;
}

}  // namespace

TypedLetterText::TypedLetterText(QString text, int typedCount, qreal fontSize)
    : _text(std::move(text)), _typedCount(typedCount), _fontSize(fontSize) {}

QSizeF TypedLetterText::size(const QWidget* context) const {
  return runsSize(letterRuns(_text, _typedCount), letterFont(context, _fontSize));
}

void TypedLetterText::paint(QPainter& painter, const QPointF& topLeft,
                            const QWidget* context) const {
  paintRuns(painter, letterRuns(_text, _typedCount), letterFont(context, _fontSize), topLeft);
}
