#pragma once
// The game content of "game_textbooks.json", or of the "game" object that the catalog file
// carries as its stand-in: the levels in file order and the textbooks of each script, sorted
// and linked to their levels. Decoding checks what the game screen relies on, so that
// content it could not open on is rejected while the catalog loads rather than later.

#include <QList>

#include "models/game.h"
#include "models/json_fields.h"

struct GameContent {
  QList<GameLevelPtr> levels;               // in file order
  QList<GameTextbookPtr> chineseTextbooks;  // in textbook order (grade, term, title)
  QList<GameTextbookPtr> englishTextbooks;  // likewise
};

// Throws JsonFieldError, naming the failing level or textbook, when `root` breaks the
// schema or holds no English textbook with a level. A textbook's level ids that name no
// level are dropped.
GameContent decodeGameContent(const Json& root);
