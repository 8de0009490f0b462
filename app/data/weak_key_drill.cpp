/*
 * Turns a user's key statistics into a typing lesson for the weakest letters. The statistics are
 * first reduced to a ranked list of letters, weakest first, and that ranking also weights the
 * words chosen from the catalog's English texts. The lesson then moves from letter groups to
 * letter pairs to whole words. While too few letters have enough samples, there is no lesson, only
 * a count of the keystrokes still missing.
 */
#include "data/weak_key_drill.h"

#include <QSet>

#include <algorithm>
#include <vector>

#include "data/catalog.h"
#include "store/key_stats.h"

namespace {

constexpr int kGroupLines = 3;  // two letters per line
constexpr int kWordsPerLine = 6;
constexpr int kWordLines = 3;
constexpr qsizetype kLongestWord = 8;

bool isLetter(QChar c) {
  return c >= u'a' && c <= u'z';
}

// Weaker first: the higher share of misses, then the slower average, then the letter.
bool weaker(const std::pair<QString, KeyStat>& a, const std::pair<QString, KeyStat>& b) {
  const double rateA = a.second.errorRate();
  const double rateB = b.second.errorRate();
  if (rateA != rateB) {
    return rateA > rateB;
  }
  // A letter without an average counts as -1, so at an equal error rate it ranks behind every
  // letter that has a time.
  const double timeA = a.second.averageMs.value_or(-1);
  const double timeB = b.second.averageMs.value_or(-1);
  if (timeA != timeB) {
    return timeA > timeB;
  }
  return a.first < b.first;
}

// Letter groups for one weak letter and two home-row partners: "rr rf fr rfr frf rjr".
QStringList groupsFor(QChar weak, QChar first, QChar second) {
  const QString w(weak);
  const QString a(first);
  const QString b(second);
  // The first five groups use only the first partner, the last three only the second: for r with f
  // and j these are "rjr jrj rrj".
  return {w + w, w + a, a + w, w + a + w, a + w + a, w + b + w, b + w + b, w + w + b};
}

// How much a word practises: each chosen letter it holds weighs more the weaker it is.
int wordWeight(const QString& word, const QStringList& keys) {
  // With three keys the weights are 3, 2 and 1, so a word holding the first and the last weighs 4.
  // A letter repeated in the word counts once.
  int weight = 0;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    if (word.contains(keys[i])) {
      weight += static_cast<int>(keys.size() - i);
    }
  }
  return weight;
}

QStringList chooseWords(const QStringList& keys, const QStringList& pool) {
  QSet<QChar> allowed;
  for (const QString& key : keys) {
    allowed.insert(key.front());
  }
  for (const QChar c : kHomeRowLetters) {
    allowed.insert(c);
  }
  QStringList fitting;
  for (const QString& word : pool) {
    // A word may use only drill keys and home-row letters, and needs at least one drill key: pure
    // home-row words weigh 0 and drop out.
    if (std::all_of(word.cbegin(), word.cend(), [&](QChar c) { return allowed.contains(c); }) &&
        wordWeight(word, keys) > 0) {
      fitting << word;
    }
  }
  std::stable_sort(fitting.begin(), fitting.end(), [&](const QString& a, const QString& b) {
    const int weightA = wordWeight(a, keys);
    const int weightB = wordWeight(b, keys);
    return weightA != weightB ? weightA > weightB : a < b;
  });
  // Every chosen letter gets its best word first, then the heaviest of the rest.
  QStringList chosen;
  for (const QString& key : keys) {
    for (const QString& word : fitting) {
      // A word already taken for an earlier key is passed over, so this key brings in its next
      // best word instead, if there is one.
      if (word.contains(key) && !chosen.contains(word)) {
        chosen << word;
        break;
      }
    }
  }
  for (const QString& word : fitting) {
    // The limit is 6 × 3 = 18 words; a small pool simply gives fewer.
    if (chosen.size() >= kWordsPerLine * kWordLines) {
      break;
    }
    if (!chosen.contains(word)) {
      chosen << word;
    }
  }
  return chosen;
}

QList<PracticeUnit> unitsOf(const QStringList& lines) {
  QList<PracticeUnit> units;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The break goes between lines, not after the last, so the units spell the same characters as
    // the lines joined with newlines.
    if (i > 0) {
      units.append(PracticeUnit{QStringLiteral("\n"), std::nullopt, std::nullopt, true});
    }
    for (const QChar c : lines[i]) {
      units.append(PracticeUnit{QString(c), QString(c), std::nullopt, false});
    }
  }
  return units;
}

}  // namespace

WeakKeyChoice chooseWeakKeys(const KeyStats& stats) {
  WeakKeyChoice choice;
  std::vector<std::pair<QString, KeyStat>> judged;
  std::vector<qint64> belowEnough;
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    const QString key(QChar{c});
    const KeyStat* stat = stats.find(key);
    // A letter never typed counts as zero samples, so each of the 26 letters lands in exactly one
    // of the two lists.
    const qint64 samples = stat ? stat->samples() : 0;
    if (samples >= KeyStats::kEnoughSamples) {
      judged.emplace_back(key, *stat);
    } else {
      belowEnough.push_back(samples);
    }
  }
  choice.lettersWithEnough = static_cast<int>(judged.size());
  if (choice.lettersWithEnough < WeakKeyChoice::kDrillKeys) {
    // The letters closest to enough are the ones the next practice completes first.
    std::sort(belowEnough.begin(), belowEnough.end(), std::greater<>());
    const int missing = WeakKeyChoice::kDrillKeys - choice.lettersWithEnough;
    for (int i = 0; i < missing; ++i) {
      // If enough were 20 and two letters were missing, counts of 15 and 12 would add 5 + 8 = 13.
      choice.keystrokesMissing +=
          KeyStats::kEnoughSamples - belowEnough[static_cast<std::size_t>(i)];
    }
    return choice;
  }
  std::sort(judged.begin(), judged.end(), weaker);
  for (int i = 0; i < WeakKeyChoice::kDrillKeys; ++i) {
    choice.keys << judged[static_cast<std::size_t>(i)].first;
  }
  return choice;
}

QStringList drillWordPool(const Catalog& catalog) {
  QSet<QString> words;
  // Only plain lowercase words: a capital would ask for Shift, which no drill key is.
  const auto take = [&words](QStringView word) {
    if (word.size() >= 2 && word.size() <= kLongestWord &&
        std::all_of(word.cbegin(), word.cend(), isLetter)) {
      words.insert(word.toString());
    }
  };
  for (const GameLevelPtr& level : catalog.levels()) {
    if (level->script == GameScript::english) {
      for (const GameWord& word : level->words) {
        take(word.text);
      }
    }
  }
  for (const LessonPtr& lesson : catalog.lessonsFor(PracticeMode::words)) {
    // The programming lessons hold identifiers and commands, not English words.
    if (lesson->id.startsWith(QStringLiteral("code-"))) {
      continue;
    }
    const QString& text = lesson->text;
    qsizetype start = -1;
    // Runs one step past the end so that a word ending the text is still closed. Capitals count as
    // letters here, so "The" reaches `take` whole and is rejected, rather than leaving "he"
    // behind.
    for (qsizetype i = 0; i <= text.size(); ++i) {
      const bool letter = i < text.size() && text[i].isLetter();
      if (letter && start < 0) {
        start = i;
      } else if (!letter && start >= 0) {
        take(QStringView(text).mid(start, i - start));
        start = -1;
      }
    }
  }
  // A QSet has no fixed iteration order; sorting makes the pool the same for the same catalog.
  QStringList sorted(words.cbegin(), words.cend());
  sorted.sort();
  return sorted;
}

LessonPtr weakKeyDrill(const KeyStats& stats, const Catalog& catalog) {
  const WeakKeyChoice choice = chooseWeakKeys(stats);
  if (!choice.ready()) {
    return nullptr;
  }
  return weakKeyDrill(choice.keys, drillWordPool(catalog));
}

LessonPtr weakKeyDrill(const QStringList& keys, const QStringList& wordPool) {
  QStringList lines;
  const qsizetype homeCount = kHomeRowLetters.size();
  for (int line = 0; line < kGroupLines; ++line) {
    QStringList groups;
    for (int k = line * 2; k < line * 2 + 2 && k < keys.size(); ++k) {
      // Key 1 gets the home-row letters at positions 2 and 7, wrapped around the row's length, so
      // the partners change from key to key.
      const QChar first = kHomeRowLetters[(k * 2) % homeCount];
      const QChar second = kHomeRowLetters[(k * 2 + 5) % homeCount];
      groups << groupsFor(keys[k].front(), first, second);
    }
    if (!groups.isEmpty()) {
      lines << groups.join(u' ');
    }
  }
  // Every two weak letters side by side, the way words join them.
  QStringList pairs;
  // Only neighbours in the ranking are paired, both ways round. For r, q, x, p this loop gives "rq
  // qr xp px" and the next one "qx xq".
  for (qsizetype i = 0; i + 1 < keys.size(); i += 2) {
    pairs << keys[i] + keys[i + 1] << keys[i + 1] + keys[i];
  }
  for (qsizetype i = 1; i + 1 < keys.size(); i += 2) {
    pairs << keys[i] + keys[i + 1] << keys[i + 1] + keys[i];
  }
  if (!pairs.isEmpty()) {
    lines << pairs.join(u' ');
  }
  const QStringList words = chooseWords(keys, wordPool);
  for (qsizetype i = 0; i < words.size(); i += kWordsPerLine) {
    lines << words.mid(i, kWordsPerLine).join(u' ');
  }

  QStringList shown;
  for (const QString& key : keys) {
    shown << key.toUpper();
  }
  const QString text = lines.join(u'\n');
  return std::make_shared<const LessonData>(
      kWeakKeyDrillID, PracticeMode::keyboard, QStringLiteral("薄弱键强化"),
      QStringLiteral("重点练习 ") + shown.join(QStringLiteral(" · ")) +
          QStringLiteral("，搭配基准键"),
      2, text, unitsOf(lines));
}
