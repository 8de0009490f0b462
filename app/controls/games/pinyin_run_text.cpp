/*
 * Colours a pinyin string by how many of its letters have been typed. The string is split into
 * runs of coloured text, and both size and paint build the same runs with the same font, so a
 * caller can place the line from its measured size. Nothing is cached: each call splits the string
 * again.
 */
#include "controls/games/pinyin_run_text.h"

#include <QPainter>

#include "controls/games/colored_runs.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

QFont pinyinFont(const QWidget* context, qreal size) {
  return appText(context, size, {.weight = 500, .mono = true});
}

bool isAsciiLetter(char32_t codePoint) {
  return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z');
}

// One typed letter each: a plain letter, or a letter with tone marks or a diaeresis
// ("ǔ", "ü", "ḿ"), whose decomposition starts with the plain letter.
bool isPinyinLetter(char32_t codePoint) {
  if (codePoint < 0x80)
    return isAsciiLetter(codePoint);
  const QString decomposed =
      QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
  // A character that does not decompose keeps size 1 and is rejected, as is one whose base is not
  // a plain letter.
  return decomposed.size() > 1 && isAsciiLetter(decomposed.front().unicode());
}

QList<ColoredRun> pinyinRuns(const QString& pinyin, int typedCount, bool active) {
  QList<ColoredRun> runs;
  int letters = 0;
  QColor letterColor = withOpacity(Qt::white, 0.3);
  for (const char32_t codePoint : pinyin.toUcs4()) {
    const QString text = QString::fromUcs4(&codePoint, 1);
    // Tested before the letter check, so a separate tone mark neither counts as typed nor resets
    // the colour.
    if (QChar::category(codePoint) == QChar::Mark_NonSpacing) {
      appendRun(runs, text, letterColor);
      continue;
    }
    if (!isPinyinLetter(codePoint)) {
      // Resetting the colour also keeps a mark that follows a space or apostrophe faint.
      letterColor = withOpacity(Qt::white, 0.3);
      appendRun(runs, text, letterColor);
      continue;
    }
    // For "nǐ hǎo" with 3 typed, n, ǐ and h turn yellow; the space is passed over without using up
    // a count, and ǎ and o stay white.
    const bool typed = letters < typedCount;
    ++letters;
    letterColor = typed ? ThemeTokens::yellow() : withOpacity(Qt::white, active ? 0.8 : 0.45);
    appendRun(runs, text, letterColor);
  }
  return runs;
}

}  // namespace

PinyinRunText::PinyinRunText(QString pinyin, int typedCount, bool active, qreal fontSize)
    : _pinyin(std::move(pinyin)), _typedCount(typedCount), _active(active), _fontSize(fontSize) {}

QSizeF PinyinRunText::size(const QWidget* context) const {
  return runsSize(pinyinRuns(_pinyin, _typedCount, _active), pinyinFont(context, _fontSize));
}

void PinyinRunText::paint(QPainter& painter, const QPointF& topLeft,
                          const QWidget* context) const {
  paintRuns(painter, pinyinRuns(_pinyin, _typedCount, _active), pinyinFont(context, _fontSize),
            topLeft);
}
