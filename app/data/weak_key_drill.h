#pragma once
// The "薄弱键强化" lesson of the keyboard mode, made for the learner from their key
// statistics: the six letters with the highest share of misses (slower first among
// equals) that have been typed often enough to judge, drilled with the home row, first
// as letter groups and then as real English words of the catalog that use only those
// letters. The same statistics and catalog always give the same lesson,
// typed and recorded under its own lesson id. Until enough letters have enough
// keystrokes there is no lesson, and the choice says how much practice is missing.

#include <QString>
#include <QStringList>

#include "models/lesson.h"
#include "store/key_stats.h"

class Catalog;

// The drill's lesson id.
inline const QString kWeakKeyDrillID = QStringLiteral("kb-weak-keys");
// The letters of the home row, which every drill mixes in.
inline const QString kHomeRowLetters = QStringLiteral("asdfghjkl");

// The letters a drill would practise, or how far the statistics are from allowing one.
struct WeakKeyChoice {
  // How many letters a drill practises; each needs KeyStats::kEnoughSamples keystrokes.
  static constexpr int kDrillKeys = 6;

  QStringList keys;              // the weakest letters with enough keystrokes, weakest first
  int lettersWithEnough = 0;     // letters that have enough keystrokes
  qint64 keystrokesMissing = 0;  // letter keystrokes still needed for a drill; 0 when ready

  bool ready() const { return keys.size() == kDrillKeys; }
};

WeakKeyChoice chooseWeakKeys(const KeyStats& stats);

// The plain lowercase words (2 to 8 letters) of the catalog's English game levels and
// word lessons that a drill may use, sorted.
QStringList drillWordPool(const Catalog& catalog);

// The drill lesson for `stats`; null while chooseWeakKeys is not ready.
LessonPtr weakKeyDrill(const KeyStats& stats, const Catalog& catalog);
// The same from a word pool and chosen letters (weakest first).
LessonPtr weakKeyDrill(const QStringList& keys, const QStringList& wordPool);
