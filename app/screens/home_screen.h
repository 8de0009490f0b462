#pragma once
// The first screen: a greeting by the hour with today's progress toward the daily goal
// and today's count, the hero panel that starts the first keyboard lesson (or, once the
// learner has practised, the next lesson of the mode practised last), today's and
// overall figures, the five practice modes as cards with the learner's best speed, and
// the newest records. Reads the
// store and the catalog afresh after every store change and changes nothing itself;
// every action is a navigation.

#include <QWidget>

#include "models/practice_mode.h"
#include "routes.h"

class Catalog;
class Clock;
class ScreenColumn;

// "早上好" from 5:00 to 10:59, "中午好" to 12:59, "下午好" to 17:59, else "晚上好", for
// the local hour of the clock's time.
QString homeGreeting(const Clock& clock);

// The bottom-right text of a mode card: "12 课" for most modes; for Chinese the lessons,
// the poems and, when there are any, the learner's articles ("8 课 · 120 首诗词 · 2 篇文章");
// for free typing "自动保存 · 3 篇", or "自动保存 · 可续写" without entries.
QString homeModeMeta(PracticeMode mode, const Catalog& catalog, qsizetype articleCount,
                     qsizetype entryCount);

class HomeScreen final : public QWidget {
  Q_OBJECT

 public:
  // The greeting follows the store's clock.
  HomeScreen(Navigate onNavigate, QWidget* parent = nullptr);

 private:
  void rebuild();
  QLayout* makeTitleRow();
  QWidget* makeHero();
  QWidget* makeStatTiles();
  QLayout* makeModesHeader();
  QWidget* makeModeCards();
  QLayout* makeRecentHeader();
  QWidget* makeRecent();

  Navigate _onNavigate;
  ScreenColumn* _page = nullptr;
};
