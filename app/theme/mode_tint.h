#pragma once
// The look of each practice mode in the active skin: its hue (keyboard accent, words
// teal, articles indigo, chinese orange, free green, game pink) and its icon.

#include <QColor>

#include "models/practice_mode.h"
#include "theme/icons.h"

QColor tint(PracticeMode mode);
// keyboard a keyboard, words the letters abc, articles a document, chinese a translate
// sign, free a note with a pencil, game a game controller.
Icon modeIcon(PracticeMode mode);
