#pragma once
// The one frame of the application: the title bar on top, the sidebar on the left and
// the screen of the current route in the rest. The shell holds the route; screens move
// on through the navigate callback. When the route key changes the new screen fades in
// on top while the old one fades out under it (160 ms); the same key keeps the screen
// and its state. A
// practice route whose lesson no longer exists shows its mode's lesson picker.
// The shell owns the update controller: when updates are configured it checks once
// after its first frame and, unless the settings screen (which shows the update state
// itself) is open by then, offers the new release in a dialog.

#include <QWidget>

#include <utility>

#include "models/lesson.h"
#include "routes.h"

struct UpdateRelease;
class UpdateController;

class AppStore;
class AppTitleBar;
class NoticeToast;
class QVariantAnimation;
class SaveBanner;
class SetAsideNotice;
class Sidebar;

class RootShell final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  explicit RootShell(QWidget* parent);
  ~RootShell() override;

  // The navigate callback: shows `route`.
  void navigate(const AppRoute& route);
  Navigate navigator();

  const AppRoute& route() const { return _route; }
  QString currentRouteKey() const { return routeKey(_route); }
  QWidget* currentScreen() const { return _screen; }
  AppTitleBar* titleBar() const { return _titleBar; }
  SaveBanner* saveBanner() const { return _saveBanner; }
  SetAsideNotice* setAsideNotice() const { return _setAsideNotice; }
  UpdateController& updates() const { return *_updates; }
  Sidebar* sidebar() const { return _sidebar; }
  // The short notice over the screens (the daily goal reached).
  NoticeToast* notice() const { return _notice; }
  // Whether the last screen switch is still fading.
  bool isCrossFading() const;
  // The running cross-fade, for tests that step it by hand.
  QVariantAnimation* crossFade() const { return _fade; }
  // The opacities of the outgoing and the incoming screen at the fade's current point.
  std::pair<qreal, qreal> crossFadeOpacities() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The screen for the current route (`_content`). `fallback` tells whether a practice
  // route fell back to its picker.
  QWidget* makeContent(bool& fallback);
  bool practiceFallsBack() const;
  // The lesson of a practice route: the catalog's, an article's, the weak-key drill or
  // a review of the mistake notebook; null when there is none (any more).
  LessonPtr practiceLesson(const PracticeRoute& route) const;
  void rebuild(bool storeChanged);
  void switchScreen(bool animate);
  void layoutContent();
  void checkForUpdates();
  void showUpdateDialog(const UpdateRelease& release);

  AppRoute _route = HomeRoute{};
  QString _shownKey;
  bool _shownFallback = false;
  AppTitleBar* _titleBar = nullptr;
  SaveBanner* _saveBanner = nullptr;
  SetAsideNotice* _setAsideNotice = nullptr;
  Sidebar* _sidebar = nullptr;
  QWidget* _contentArea = nullptr;
  QWidget* _screen = nullptr;
  QWidget* _fadeOverlay = nullptr;
  QVariantAnimation* _fade = nullptr;
  UpdateController* _updates = nullptr;
  bool _painted = false;
  NoticeToast* _notice = nullptr;
};
