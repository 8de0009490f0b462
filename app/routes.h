#pragma once
// Where the application is: one value of the route family, held by the root shell.
// Screens move on by handing a new route to the navigate callback; there is no page
// stack. Routes are plain values compared by kind and fields; each has a key (the
// shell keeps a screen while the key stays the same) and the title the title bar shows.

#include <QString>

#include <functional>
#include <variant>

#include "models/game_kind.h"
#include "models/practice_mode.h"

struct HomeRoute {
  bool operator==(const HomeRoute&) const = default;
};
struct PickerRoute {
  PracticeMode mode = PracticeMode::keyboard;
  bool shuangpinCourse = false;  // the Chinese library opens on its 双拼入门 tab
  bool operator==(const PickerRoute&) const = default;
};
struct PracticeRoute {
  PracticeMode mode = PracticeMode::keyboard;
  QString lessonID;
  bool operator==(const PracticeRoute&) const = default;
};
struct FreeTypingRoute {
  bool operator==(const FreeTypingRoute&) const = default;
};
struct GameRoute {
  GameKind kind = GameKind::falling;
  bool operator==(const GameRoute&) const = default;
};
struct StatsRoute {
  bool operator==(const StatsRoute&) const = default;
};
struct SettingsRoute {
  bool operator==(const SettingsRoute&) const = default;
};
// The mistake notebook ("错题本").
struct MistakesRoute {
  bool operator==(const MistakesRoute&) const = default;
};

using AppRoute = std::variant<HomeRoute, PickerRoute, PracticeRoute, FreeTypingRoute, GameRoute,
                              StatsRoute, SettingsRoute, MistakesRoute>;

// The navigate callback handed to every screen that can lead elsewhere.
using Navigate = std::function<void(const AppRoute&)>;

// "home", "picker-words", "practice-words-<lesson id>", "free-typing", "game-mole",
// "stats", "settings", "mistakes".
QString routeKey(const AppRoute& route);
// "首页", the mode's title, the mode's title + " · 练习", "自由打字", the game's title,
// "成绩统计", "设置", "错题本".
QString titleForRoute(const AppRoute& route);
