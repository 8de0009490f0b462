/*
 * Answers questions about the typing games and their speeds from two constant tables, one row per
 * enum member. The text, icon, limit and multiplier functions read one field of the row picked by
 * `info`; the name look-ups go the other way through memberNamed, and the record functions combine
 * a row with a level.
 */
#include "models/game_kind.h"

#include "models/enum_names.h"
#include "models/game.h"

namespace {

struct KindInfo {
  const char* name;
  const char* title;
  const char* subtitle;
  const char* rules;
  const char* icon;
  int timeLimit;
};

// Indexed by the enumerator's value, so the rows must stand in the order of GameKind; a new member
// needs its row at the same place.
constexpr KindInfo kKinds[] = {
    {"falling", "落字成词", "击落下落的词语", "拼完即消除，词语触底失去一颗心", "arrowCircleDown",
     0},
    {"speed", "极速冲浪", "60 秒连续冲刺", "每次只出现一个词，拼完立刻换下一个", "bolt", 60},
    {"mole", "打地鼠", "敲掉冒头的词语", "词语缩回洞里前敲掉它，漏掉扣一颗心", "tapFinger", 60},
    {"tiles", "词块消消乐", "90 秒消除词块", "打完一屏词块才换新的一屏，连续命中加分", "tiles", 90},
};

struct SpeedInfo {
  const char* name;
  const char* title;
  double multiplier;
};

// Follows the order of GameSpeed in the same way: `fast` has the value 2 and reads the third row.
constexpr SpeedInfo kSpeeds[] = {
    {"relaxed", "慢速", 0.72},
    {"standard", "标准", 1.0},
    {"fast", "快速", 1.36},
};

const KindInfo& info(GameKind kind) {
  return kKinds[static_cast<int>(kind)];
}

const SpeedInfo& info(GameSpeed speed) {
  return kSpeeds[static_cast<int>(speed)];
}

}  // namespace

QString name(GameKind kind) {
  return QString::fromLatin1(info(kind).name);
}

GameKind gameKindFromName(QStringView name) {
  return memberNamed(kAllGameKinds, name, [](GameKind kind) { return info(kind).name; })
      .value_or(GameKind::falling);
}

QString title(GameKind kind) {
  return QString::fromUtf8(info(kind).title);
}

QString subtitle(GameKind kind) {
  return QString::fromUtf8(info(kind).subtitle);
}

QString rules(GameKind kind) {
  return QString::fromUtf8(info(kind).rules);
}

QString iconSubject(GameKind kind) {
  return QString::fromLatin1(info(kind).icon);
}

int timeLimitSeconds(GameKind kind) {
  return info(kind).timeLimit;
}

QString recordIDFor(GameKind kind, const GameLevel& level) {
  // For level "a1" this gives "game-a1", while `mole` gives "game-mole-a1". Changing either form
  // would part a level from the runs already recorded under its id.
  if (kind == GameKind::falling)
    return QStringLiteral("game-") + level.id;
  return QStringLiteral("game-") + name(kind) + QLatin1Char('-') + level.id;
}

QString recordTitleFor(const GameLevel& level, GameKind kind) {
  // Equal titles are shown once: textbook and level both "A" under `mole` give "打地鼠 · A".
  const QString levelPart = level.textbookTitle == level.title
                                ? level.title
                                : level.textbookTitle + QStringLiteral(" · ") + level.title;
  return title(kind) + QStringLiteral(" · ") + levelPart;
}

QString name(GameSpeed speed) {
  return QString::fromLatin1(info(speed).name);
}

GameSpeed gameSpeedFromName(QStringView name) {
  return memberNamed(kAllGameSpeeds, name, [](GameSpeed speed) { return info(speed).name; })
      .value_or(GameSpeed::standard);
}

QString title(GameSpeed speed) {
  return QString::fromUtf8(info(speed).title);
}

double multiplier(GameSpeed speed) {
  return info(speed).multiplier;
}
