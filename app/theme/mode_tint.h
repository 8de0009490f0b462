#pragma once
// The hue of each practice mode in the active skin (keyboard accent, words teal,
// articles indigo, chinese orange, free green, game pink).

#include <QColor>

#include "models/practice_mode.h"

QColor tint(PracticeMode mode);
