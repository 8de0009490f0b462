/*
 * Gives each practice mode a hue of the active skin and a fixed icon. The hue is read on every
 * call and returned as a copy, so a colour kept across a skin change goes stale.
 */
#include "theme/mode_tint.h"

#include "theme/tokens.h"

QColor tint(PracticeMode mode) {
  const SkinPrimitives& hues = ThemeTokens::activePrimitives();
  switch (mode) {
    case PracticeMode::keyboard:
      return hues.accent;
    case PracticeMode::words:
      return hues.teal;
    case PracticeMode::articles:
      return hues.indigo;
    case PracticeMode::chinese:
      return hues.orange;
    case PracticeMode::free:
      return hues.green;
    case PracticeMode::game:
      return hues.pink;
  }
  // A mode that matches no case gets the accent, as keyboard does.
  return hues.accent;
}

Icon modeIcon(PracticeMode mode) {
  switch (mode) {
    case PracticeMode::keyboard:
      return Icon::keyboard;
    case PracticeMode::words:
      return Icon::letters;
    case PracticeMode::articles:
      return Icon::document;
    case PracticeMode::chinese:
      return Icon::translate;
    case PracticeMode::free:
      return Icon::notePencil;
    case PracticeMode::game:
      return Icon::games;
  }
  return Icon::keyboard;
}
