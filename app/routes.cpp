/*
 * Derives a route's key and its title by visiting the variant with one lambda per route kind.
 * Neither visit has a catch-all, so a kind added to AppRoute does not compile until both functions
 * handle it.
 */
#include "routes.h"

namespace {

// Inherits from every lambda and merges their call operators into one overload set, from which
// std::visit picks by route type; without the using line the inherited operators would be
// ambiguous.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for clang 14, which does not yet deduce aggregate templates by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The picker key leaves out shuangpinCourse, so two picker routes differing only there share a key
// though they compare unequal.
QString routeKey(const AppRoute& route) {
  return std::visit(
      Overloaded{
          [](const HomeRoute&) { return QStringLiteral("home"); },
          [](const PickerRoute& r) { return QStringLiteral("picker-") + name(r.mode); },
          [](const PracticeRoute& r) {
            return QStringLiteral("practice-") + name(r.mode) + QLatin1Char('-') + r.lessonID;
          },
          [](const FreeTypingRoute&) { return QStringLiteral("free-typing"); },
          [](const GameRoute& r) { return QStringLiteral("game-") + name(r.kind); },
          [](const StatsRoute&) { return QStringLiteral("stats"); },
          [](const SettingsRoute&) { return QStringLiteral("settings"); },
          [](const MistakesRoute&) { return QStringLiteral("mistakes"); },
      },
      route);
}

QString titleForRoute(const AppRoute& route) {
  return std::visit(
      Overloaded{
          [](const HomeRoute&) { return QStringLiteral("首页"); },
          [](const PickerRoute& r) { return title(r.mode); },
          [](const PracticeRoute& r) { return title(r.mode) + QStringLiteral(" · 练习"); },
          [](const FreeTypingRoute&) { return QStringLiteral("自由打字"); },
          [](const GameRoute& r) { return title(r.kind); },
          [](const StatsRoute&) { return QStringLiteral("成绩统计"); },
          [](const SettingsRoute&) { return QStringLiteral("设置"); },
          [](const MistakesRoute&) { return QStringLiteral("错题本"); },
      },
      route);
}
