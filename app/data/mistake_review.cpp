/*
 * Builds one practice lesson out of a list of mistake entries. The entries are walked once, and
 * the list of units to type and the plain text of the lesson grow side by side, separators
 * included, so both must be changed together. Chinese entries are split into characters where
 * their pinyin allows it, English ones into letters.
 */
#include "data/mistake_review.h"

#include "data/article_lesson.h"

namespace {

constexpr int kEntriesPerLine = 6;

const QString kWideSpace = QStringLiteral("\u3000");

PracticeUnit lineBreak() {
  return PracticeUnit{QStringLiteral("\n"), std::nullopt, std::nullopt, true};
}

// One unit per character, each with its own syllable, when the entry's pinyin has one
// syllable per character that together spell what it asks for; otherwise the entry as
// one unit, so that it is still typed (and reviewed) whole.
void appendChinese(QList<PracticeUnit>& units, const MistakeEntry& entry) {
  const QStringList syllables = entry.pinyin.split(u' ', Qt::SkipEmptyParts);
  // The size counts UTF-16 units, so a character outside the basic plane counts as two.
  if (syllables.size() == entry.text.size()) {
    // Collected apart, so that a failed spelling check leaves `units` untouched for the fallback.
    QList<PracticeUnit> own;
    QString spelled;
    for (qsizetype i = 0; i < syllables.size(); ++i) {
      const QString req = normalizePinyin(syllables[i]);
      spelled += req;
      own.append(PracticeUnit{QString(entry.text[i]), req, syllables[i], false});
    }
    // Guards against pinyin that has the right number of syllables but spells something other than
    // what the entry asks to be typed.
    if (spelled == entry.typed) {
      units.append(own);
      return;
    }
  }
  units.append(PracticeUnit{entry.text, entry.typed,
                            entry.pinyin.isEmpty() ? std::nullopt : std::optional(entry.pinyin),
                            false});
}

void appendEnglish(QList<PracticeUnit>& units, const MistakeEntry& entry) {
  for (const QChar c : entry.typed) units.append(PracticeUnit{QString(c), QString(c), std::nullopt, false});
}

}  // namespace

LessonPtr mistakeReviewLesson(GameScript script, const MistakeList& entries) {
  if (entries.isEmpty())
    return nullptr;
  const bool chinese = script == GameScript::chinese;
  QList<PracticeUnit> units;
  QString text;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    // The break takes the place of the separator. With 13 entries, breaks come before indexes 6
    // and 12, giving lines of 6, 6 and 1.
    if (i > 0 && i % kEntriesPerLine == 0) {
      units.append(lineBreak());
      text += u'\n';
    } else if (i > 0) {
      // The wide space carries no required input, while the English space is a unit that asks for
      // " ".
      units.append(chinese ? PracticeUnit{kWideSpace, std::nullopt, std::nullopt, false}
                           : PracticeUnit{QStringLiteral(" "), QStringLiteral(" "), std::nullopt,
                                          false});
      text += chinese ? kWideSpace : QStringLiteral(" ");
    }
    if (chinese) {
      appendChinese(units, entries[i]);
      text += entries[i].text;
    } else {
      appendEnglish(units, entries[i]);
      // English uses `typed` here too, because appendEnglish makes its units from that field.
      text += entries[i].typed;
    }
  }
  const QString count = QString::number(entries.size());
  return std::make_shared<const LessonData>(
      mistakeReviewID(script), chinese ? PracticeMode::chinese : PracticeMode::words,
      chinese ? QStringLiteral("中文错题复习") : QStringLiteral("英文错题复习"),
      QStringLiteral("错题本 · ") + count + (chinese ? QStringLiteral(" 个字词") : QStringLiteral(" 个单词")),
      1, text, units);
}
