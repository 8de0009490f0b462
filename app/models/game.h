#pragma once
// The content of the typing games: words, levels and textbooks from the catalog.
// Levels and textbooks are immutable; levels are shared by reference between the
// catalog's list and the textbooks that name them.

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

#include "models/json_fields.h"

enum class GameScript { english, chinese };

// "english" or "chinese".
QString name(GameScript script);
std::optional<GameScript> gameScriptFromName(QStringView name);

struct GameWord {
  QString text;           // what is shown
  QString pinyin;         // the letters to type
  QString displayPinyin;  // the pinyin shown to the user
  bool isChinese = false;

  static GameWord fromJson(const Json& object);
};

struct GameLevel {
  QString id;
  QString title;
  QString subtitle;
  QString textbookID;
  QString textbookTitle;
  GameScript script = GameScript::english;
  QList<GameWord> words;
  double speedScale = 1.0;
  double spawnScale = 1.0;

  // Throws JsonFieldError when a required key is missing or of the wrong type.
  static GameLevel fromJson(const Json& object);
};

using GameLevelPtr = std::shared_ptr<const GameLevel>;

struct GameTextbook {
  QString id;
  QString title;
  int grade = 0;  // 0: no grade
  int term = 0;   // 0: none, 1: first term, 2: second term
  GameScript script = GameScript::english;
  QList<GameLevelPtr> levels;
};

using GameTextbookPtr = std::shared_ptr<const GameTextbook>;
