#pragma once
// The screen of one practice mode: a link back home, the mode's badge, title and
// description with the learner's best speed in the mode, and the mode's lessons as
// cards in catalog order (each with the learner's mark and bests, and how many are
// mastered over them) that start practice; the keyboard
// mode's list opens with the weak-key drill made from the learner's statistics. The
// Chinese mode shows the reading library under the header instead. Reads the store and
// the catalog afresh after every store change and changes nothing itself.

#include <QWidget>

#include <optional>

#include "models/practice_mode.h"
#include "routes.h"

class QHBoxLayout;
class ResponsiveGrid;
class WeakKeysCard;
class ScreenColumn;

// The hint over the lesson list ("双手放在基准键位，眼睛看屏幕，敲对才能继续。" …).
QString modeHint(PracticeMode mode);

class PickerScreen final : public QWidget {
  Q_OBJECT

 public:
  PickerScreen(PracticeMode mode, Navigate onNavigate, QWidget* parent = nullptr);

  PracticeMode mode() const { return _mode; }
  // The lesson cards (none for the Chinese mode once the library shows).
  ResponsiveGrid* lessonGrid() const { return _grid; }
  // The weak-key drill's card (keyboard mode only).
  WeakKeysCard* weakKeysCard() const { return _weakKeysCard; }

 private:
  void rebuild();
  QHBoxLayout* makeHeaderRow(double bestSpeed);
  // The lesson list, or for the Chinese mode the reading library.
  QWidget* makeBody();
  QWidget* makeWeakKeysCard(std::optional<double> drillBest, QWidget* parent);

  PracticeMode _mode;
  Navigate _onNavigate;
  ScreenColumn* _page = nullptr;
  ResponsiveGrid* _grid = nullptr;
  WeakKeysCard* _weakKeysCard = nullptr;
};
