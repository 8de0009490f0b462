/*
 * Holds the window's frame, title bar, notices and sidebar, and shows one screen at a time for the
 * current route. Navigation replaces the route and calls rebuild, as does a change of the store;
 * rebuild switches the screen only when the route's key, or the availability of its lesson, has
 * changed. switchScreen deletes the old screen, builds the new one through makeContent and may
 * cover the change with a fade between two still pictures. The shell also starts the update check
 * after its first paint and announces the daily goal.
 */
#include "screens/root_shell.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>

#include "app_scope.h"
#include "controls/shell/app_title_bar.h"
#include "controls/shell/notice_toast.h"
#include "controls/shell/save_banner.h"
#include "controls/shell/set_aside_notice.h"
#include "controls/shell/sidebar.h"
#include "controls/updates/update_dialog.h"
#include "data/catalog.h"
#include "data/mistake_review.h"
#include "data/shuangpin/shuangpin_course.h"
#include "data/weak_key_drill.h"
#include "screens/chinese_library_screen.h"
#include "screens/free_typing_screen.h"
#include "screens/game_screen.h"
#include "screens/home_screen.h"
#include "screens/mistakes_screen.h"
#include "screens/picker_screen.h"
#include "screens/ime_practice_screen.h"
#include "screens/practice_screen.h"
#include "screens/settings_screen.h"
#include "screens/stats_screen.h"
#include "services/update_controller.h"
#include "store/app_store.h"
#include "store/daily_goal.h"
#include "theme.h"
#include "theme/app_palette.h"

namespace {

constexpr int kCrossFadeMs = 160;

// The cross-fade: the outgoing screen's last picture fading out under the incoming
// screen's first picture fading in, over the page background. It covers the live new
// screen until the fade ends, then steps aside to show it (which looks the same).
class FadeOverlay final : public QWidget {
 public:
  explicit FadeOverlay(QWidget* parent) : QWidget(parent) {
    // The overlay lies on top of the new screen, so clicks must pass through it for that screen to
    // be usable during the fade.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

  void start(const QPixmap& outgoing, const QPixmap& incoming) {
    _outgoing = outgoing;
    _incoming = incoming;
    // Set before the overlay is shown, so its first frame has the old picture at full strength
    // instead of the opacities left from the last fade.
    setProgress(0);
    setGeometry(parentWidget()->rect());
    show();
    raise();
  }
  // The two curves mirror each other, so the opacities add up to 1. At 0 the old picture has 1 and
  // the new one 0; halfway they have about 0.32 and 0.68; at 1 they have changed places.
  void setProgress(qreal progress) {
    _outgoingOpacity = easeIn().valueForProgress(1 - progress);
    _incomingOpacity = easeOut().valueForProgress(progress);
    update();
  }
  // Lets go of both pictures, which are as large as the content area. It may be called when no
  // fade is running, as switchScreen does each time.
  void finish() {
    _outgoing = QPixmap();
    _incoming = QPixmap();
    hide();
  }
  qreal outgoingOpacity() const { return _outgoingOpacity; }
  qreal incomingOpacity() const { return _incomingOpacity; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), AppPalette::of(this).background);
    // Both aligned to the top-left corner and clipped to the area; the new one on top.
    painter.setOpacity(_outgoingOpacity);
    painter.drawPixmap(0, 0, _outgoing);
    painter.setOpacity(_incomingOpacity);
    painter.drawPixmap(0, 0, _incoming);
  }

 private:
  // The standard ease-in and ease-out cubic curves.
  static QEasingCurve easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
  }
  static QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
  }

  QPixmap _outgoing;
  QPixmap _incoming;
  qreal _outgoingOpacity = 1;
  qreal _incomingOpacity = 0;
};

}  // namespace

RootShell::RootShell(QWidget* parent) : QWidget(parent) {
  _updates = new UpdateController(
      std::make_unique<UpdateService>(UpdateService::forCurrentApp()), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);  // the 1-pixel window frame
  column->setSpacing(0);
  _titleBar = new AppTitleBar(this);
  column->addWidget(_titleBar);
  _saveBanner = new SaveBanner(this);  // shown only while results cannot be saved
  column->addWidget(_saveBanner);
  _setAsideNotice = new SetAsideNotice(this);  // a file moved aside at start, until put away
  column->addWidget(_setAsideNotice);

  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _sidebar = new Sidebar(_route, navigator(), this);
  row->addWidget(_sidebar);
  // The current screen and the fade overlay are children of this area without a layout. The event
  // filter passes its resizing on to layoutContent and ends a fade when the area is hidden.
  _contentArea = new QWidget(this);
  _contentArea->installEventFilter(this);
  row->addWidget(_contentArea, 1);
  column->addLayout(row, 1);

  // Must exist before the first rebuild below, since switchScreen uses both the overlay and the
  // animation even when it does not fade.
  auto* overlay = new FadeOverlay(_contentArea);
  _fadeOverlay = overlay;
  _fade = new QVariantAnimation(this);
  _fade->setDuration(kCrossFadeMs);
  _fade->setStartValue(0.0);
  _fade->setEndValue(1.0);
  connect(_fade, &QVariantAnimation::valueChanged, this,
          [overlay](const QVariant& value) { overlay->setProgress(value.toReal()); });
  // Qt sends finished only when an animation reaches its end, not when it is stopped midway. Code
  // that stops the fade therefore calls the overlay's finish itself.
  connect(_fade, &QVariantAnimation::finished, this, [overlay] { overlay->finish(); });

  // The flag tells rebuild that the store changed and not the route, so it checks whether the
  // lesson shown is still there.
  AppScope::watch(this, [this] { rebuild(true); });
  connect(&Theme::instance(), &Theme::changed, this, [this] { update(); });
  rebuild(false);

  // Reaching the day's goal is said over whatever screen is shown, without taking the
  // keyboard from the lesson being typed.
  _notice = new NoticeToast(_contentArea);
  auto* goal = new DailyGoalWatcher(AppScope::of(this), this);
  connect(goal, &DailyGoalWatcher::reached, _notice,
          [notice = _notice](int minutes) { notice->showNotice(dailyGoalReachedText(minutes)); });
}

RootShell::~RootShell() {
  _updates->dispose();
}

Navigate RootShell::navigator() {
  return [this](const AppRoute& route) { navigate(route); };
}

// The route is replaced first, as rebuild reads everything from it. Going to a route with the same
// key updates the title and sidebar but keeps the screen and its state.
void RootShell::navigate(const AppRoute& route) {
  _route = route;
  rebuild(false);
}

std::pair<qreal, qreal> RootShell::crossFadeOpacities() const {
  const auto* overlay = static_cast<const FadeOverlay*>(_fadeOverlay);
  return {overlay->outgoingOpacity(), overlay->incomingOpacity()};
}

bool RootShell::isCrossFading() const {
  return _fade->state() == QAbstractAnimation::Running;
}

// True when the route names a lesson that cannot be found, in which case makeContent shows a list
// instead. It looks the lesson up afresh, so the answer follows the store.
bool RootShell::practiceFallsBack() const {
  const auto* practice = std::get_if<PracticeRoute>(&_route);
  if (practice == nullptr) {
    return false;
  }
  return practiceLesson(*practice) == nullptr;
}

// Finds the lesson a practice route stands for, or null. Ids with a special meaning are tried
// before the catalogue: the weak key drill, input method practice, the 双拼 course and the mistake
// review. The drill, the review and the learner's articles come from the store, so the same route
// can give another result after a change.
LessonPtr RootShell::practiceLesson(const PracticeRoute& route) const {
  const AppStore& store = AppScope::of(this);
  if (route.mode == PracticeMode::keyboard && route.lessonID == kWeakKeyDrillID) {
    return weakKeyDrill(store.keyStats(), Catalog::instance());
  }
  // The route's id wraps the id of the lesson to be typed, which is looked up in its place. This
  // exists for Chinese only; in other modes the result is null.
  if (const std::optional<QString> typed = ImePracticeScreen::lessonIDOf(route.lessonID)) {
    return route.mode == PracticeMode::chinese
               ? Catalog::instance().resolveLesson(route.mode, *typed, store.articles())
               : nullptr;
  }
  if (route.mode == PracticeMode::chinese) {
    if (LessonPtr lesson = shuangpinCourseLesson(route.lessonID)) {
      return lesson;
    }
  }
  if (const std::optional<GameScript> script = mistakeReviewScript(route.lessonID)) {
    return mistakeReviewLesson(*script, store.mistakes().reviewEntries(*script));
  }
  return Catalog::instance().resolveLesson(route.mode, route.lessonID, store.articles());
}

// Builds the screen for the current route and reports through `fallback` whether a practice route
// had to make do with a list. Routes not matched on the way down end at the home screen.
QWidget* RootShell::makeContent(bool& fallback) {
  // One line per screen, created with the content area as parent (through which it
  // finds the store) and, where it leads elsewhere, the navigate callback:
  // `return new HomeScreen(navigator(), area);`.
  QWidget* area = _contentArea;
  fallback = false;
  if (std::holds_alternative<SettingsRoute>(_route)) {
    return new SettingsScreen(*_updates, area);
  }
  if (std::holds_alternative<StatsRoute>(_route)) {
    return new StatsScreen(area, navigator());
  }
  if (std::holds_alternative<MistakesRoute>(_route)) {
    return new MistakesScreen(navigator(), area);
  }
  if (const auto* game = std::get_if<GameRoute>(&_route)) {
    return new GameScreen(navigator(), game->kind, area);
  }
  if (std::holds_alternative<FreeTypingRoute>(_route)) {
    return new FreeTypingScreen(area);
  }
  PracticeMode pickerMode = PracticeMode::keyboard;
  if (const auto* practice = std::get_if<PracticeRoute>(&_route)) {
    if (LessonPtr lesson = practiceLesson(*practice)) {
      // The lesson alone does not tell how it is to be typed; the route's id does, so it is asked
      // again here.
      if (ImePracticeScreen::lessonIDOf(practice->lessonID)) {
        return new ImePracticeScreen(std::move(lesson), navigator(), area);
      }
      return new PracticeScreen(std::move(lesson), navigator(), area);
    }
    // The lesson is gone, for instance after its article was deleted. The list of the same mode
    // takes its place, so the learner stays in the section they were in.
    fallback = true;
    pickerMode = practice->mode;
  }
  if (const auto* picker = std::get_if<PickerRoute>(&_route)) {
    pickerMode = picker->mode;
  }
  if ((fallback || std::holds_alternative<PickerRoute>(_route)) &&
      pickerMode == PracticeMode::chinese) {
    auto* library = new ChineseLibraryScreen(navigator(), area);
    // Null in the fallback case, where the route is a practice route; the library then keeps the
    // tab it opens with.
    const auto* picker = std::get_if<PickerRoute>(&_route);
    if (picker != nullptr && picker->shuangpinCourse) {
      library->setTab(ChineseTab::shuangpin);
    }
    return library;
  }
  if (fallback || std::holds_alternative<PickerRoute>(_route)) {
    return new PickerScreen(pickerMode, navigator(), area);
  }
  return new HomeScreen(navigator(), area);
}

// The title and the sidebar follow the route each time; the screen is replaced only when needed,
// since a new one would lose a half-typed lesson.
void RootShell::rebuild(bool storeChanged) {
  _titleBar->setTitle(titleForRoute(_route));
  _sidebar->setRoute(_route);
  const QString key = routeKey(_route);
  // The first screen has nothing to fade from.
  if (_screen == nullptr) {
    switchScreen(false);
    return;
  }
  if (key != _shownKey) {
    switchScreen(true);
    return;
  }
  // The same key keeps its screen, unless a store change took its lesson away (or
  // gave it back): then the screen changes without a fade.
  if (storeChanged && std::holds_alternative<PracticeRoute>(_route) &&
      practiceFallsBack() != _shownFallback) {
    switchScreen(false);
  }
}

// Takes the old screen's picture, removes it, builds and lays out the new one, then fades between
// the two pictures. The new screen is live from the start; only its appearance is covered.
void RootShell::switchScreen(bool animate) {
  auto* overlay = static_cast<FadeOverlay*>(_fadeOverlay);
  // A fade still running is cut short, so that the overlay does not cover the new screen with old
  // pictures.
  _fade->stop();
  overlay->finish();
  // A fade needs an old screen, a visible window and an area with a size; without them there would
  // be nothing to take a picture of or nobody to see it.
  const bool canFade =
      animate && _screen != nullptr && isVisible() && !_contentArea->size().isEmpty();
  QPixmap outgoing;
  if (canFade) {
    // Has to happen before the old screen is hidden.
    outgoing = _screen->grab();
  }
  if (_screen != nullptr) {
    _screen->hide();
    // Deleted later because the call often comes from a button on that very screen, whose handler
    // has yet to return.
    _screen->deleteLater();
  }
  bool fallback = false;
  _screen = makeContent(fallback);
  // Kept for rebuild, which compares them with the route and the store to tell whether this screen
  // still fits.
  _shownKey = routeKey(_route);
  _shownFallback = fallback;
  layoutContent();
  _screen->show();
  if (canFade) {
    // The new screen's first picture needs its layout done now, not on the next pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    overlay->start(outgoing, _screen->grab());
    _fade->start();
  }
}

// Makes the screen fill the area and, during a fade, the overlay too. The pictures keep their old
// size: in a larger area the page background shows around them. The overlay is raised again to
// stay above the screen.
void RootShell::layoutContent() {
  if (_screen != nullptr) {
    _screen->setGeometry(_contentArea->rect());
  }
  if (_fadeOverlay->isVisible()) {
    _fadeOverlay->setGeometry(_contentArea->rect());
    _fadeOverlay->raise();
  }
}

void RootShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutContent();
}

bool RootShell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _contentArea && event->type() == QEvent::Resize) {
    layoutContent();
  } else if (watched == _contentArea && event->type() == QEvent::Hide && isCrossFading()) {
    // Nobody can see the rest of the fade, so it ends at once and the new screen is uncovered for
    // when the area is shown again.
    _fade->stop();
    static_cast<FadeOverlay*>(_fadeOverlay)->finish();
  }
  return QWidget::eventFilter(watched, event);
}

// The first function lets the controller ask at the time of need whether a dialog may appear: not
// while the window is hidden, and not on the settings page. The second shows the release.
void RootShell::checkForUpdates() {
  _updates->checkAtStart(
      [this] { return isVisible() && !std::holds_alternative<SettingsRoute>(_route); },
      [this](const UpdateRelease& release) { showUpdateDialog(release); });
}

void RootShell::showUpdateDialog(const UpdateRelease& release) {
  auto* dialog = new UpdateDialog(this, release.version,
                                  _updates->service().currentVersionText(), release.notes);
  // The dialog's answer may come after the controller is gone; the QPointer is null then and the
  // answer is dropped.
  QPointer<UpdateController> updates(_updates);
  connect(dialog, &QDialog::finished, this, [dialog, updates](int choice) {
    dialog->deleteLater();
    if (updates == nullptr) {
      return;
    }
    // Closing the dialog in any other way does nothing.
    if (choice == UpdateDialog::download) {
      updates->download();
    } else if (choice == UpdateDialog::skip) {
      updates->skipVersion();
    }
  });
  dialog->open();
}

void RootShell::paintEvent(QPaintEvent* /*event*/) {
  if (!_painted) {
    _painted = true;
    // One check per start, once the window shows its first frame.
    if (_updates->isEnabled()) {
      // A timer of 0 ms runs the check from the event loop, after this paint has returned, so that
      // no dialog is opened in the middle of painting.
      QTimer::singleShot(0, this, &RootShell::checkForUpdates);
    }
  }
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), palette.background);
  const bool dark = Theme::instance().isDark();
  // A faint line over the background: white with an alpha of 36 in the dark theme, black with 33
  // in the light one.
  const QColor frame =
      dark ? QColor(255, 255, 255, qRound(255 * 0.14)) : QColor(0, 0, 0, qRound(255 * 0.13));
  painter.setPen(Qt::NoPen);
  painter.setBrush(frame);
  const QRect r = rect();
  painter.drawRect(QRect(r.left(), r.top(), r.width(), 1));
  painter.drawRect(QRect(r.left(), r.bottom(), r.width(), 1));
  // The sides leave out the corner pixels, which the top and bottom lines already cover; as the
  // colour is translucent, painting them twice would make the corners stronger. In a window 600
  // high the sides run from row 1 to row 598.
  painter.drawRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2));
  painter.drawRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2));
}
