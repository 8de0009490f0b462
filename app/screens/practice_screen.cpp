/*
 * Runs one lesson: keys that reach handleKey go into the typing session, and the session's change
 * signal drives everything the learner sees. sessionChanged stores a finished run, sends the
 * text's repaint out, sets the phase and posts an event that refreshes the prompt, keyboard,
 * progress and figures afterwards. refreshPhase derives the ticker, pause button, overlays and
 * typing permission from the session, while refreshFromStore does the same for settings. Buttons
 * therefore change the session or the store and leave the display to those two paths. The
 * constructor must have built every part before it calls them.
 */
#include "screens/practice_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app_scope.h"
#include "controls/practice/display_settings.h"
#include "controls/practice/header_stat.h"
#include "controls/common/figure_texts.h"
#include "controls/common/icon_btn.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/keyboard_resize_handle.h"
#include "controls/practice/overlay_panel.h"
#include "controls/common/pill.h"
#include "controls/practice/practice_progress_bar.h"
#include "controls/common/primary_button.h"
#include "controls/practice/prompt_bar.h"
#include "controls/common/text_label.h"
#include "controls/practice/typing_text_view.h"
#include "controls/practice/virtual_keyboard.h"
#include "data/catalog.h"
#include "data/shuangpin/shuangpin_course.h"
#include "data/shuangpin/shuangpin_lesson.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "engine/typing_session.h"
#include "models/mistake_entry.h"
#include "models/practice_display.h"
#include "screens/ime_practice_screen.h"
#include "screens/picker_screen.h"
#include "screens/practice_overlays.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "services/typing_keys.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/mode_tint.h"
#include "theme/text_scaler.h"
#include "theme/tokens.h"

namespace {

// The time and speed move on even when no key is pressed, so a timer refreshes them twice a second
// while the session runs.
constexpr int kTickMs = 500;
// The least heights of the keyboard and of the text above it. Where both do not fit,
// keyboardHeightBound lets the keyboard keep its minimum and the text gives way.
constexpr qreal kMinKeyboard = 150;
constexpr qreal kMinText = 150;
constexpr int kDisplayButtonGap = 8;

// Control+R and Meta+R both restart; the hint names the key as the platform writes it
// ("⌘R" on macOS, "Ctrl+R" elsewhere).
const QString& restartShortcutText() {
  // Named once: the footer asks for it on every key.
  static const QString text = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
  return text;
}

QEvent::Type followUpEvent() {
  // registerEventType hands out a new number on each call, so the number is kept; otherwise the
  // event posted by sessionChanged would not match the one tested in event().
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace

PracticeScreen::PracticeScreen(LessonPtr lesson, Navigate onNavigate, QWidget* parent,
                               const Clock* clock, SoundService* sound)
    : QWidget(parent),
      _lesson(std::move(lesson)),
      _onNavigate(std::move(onNavigate)),
      _clock(clock != nullptr ? *clock : Clock::system()),
      _sound(sound != nullptr ? *sound : SoundService::instance()),
      _store(AppScope::of(this)) {
  Q_ASSERT(_lesson != nullptr);
  setAccessibleName(_lesson->title);
  // It fills what it repaints with the page background itself, so nothing under it is
  // painted first on a key.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The scheme must be set before the session is made, because typedLesson reads it to decide
  // which form of the lesson is typed.
  _schemeId = shuangpinSchemeFor(*_lesson, _store.shuangpinScheme());
  _session = std::make_unique<TypingSession>(typedLesson(), _clock);
  // Only practice plays sounds, so the audio back end (its threads, buffers and the
  // connection to the sound server) starts with the first lesson, not with the program.
  _sound.init();
  _ticker = new QTimer(this);
  _ticker->setInterval(kTickMs);
  connect(_ticker, &QTimer::timeout, this, [this] { refreshFigures(); });

  // Read before the first refreshFromStore, which lays the area out again only when the keyboard's
  // visibility differs from this value. The first layout comes from the area's own resize event.
  _keyboardHeight = _store.practiceKeyboardHeight();
  _showKeyboard = _store.showKeyboard();

  _focus = new KeyboardFocus(this);
  _focus->setOnKey([this](QKeyEvent& event) { return handleKey(event); });
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 26, 24, 18);
  column->setSpacing(0);
  column->addWidget(buildHeader());
  column->addSpacing(12);
  _prompt = new PromptBar(*_session, content);
  column->addWidget(_prompt);
  column->addSpacing(12);
  column->addWidget(buildPracticeArea(), 1);
  column->addSpacing(10);
  column->addWidget(buildFooter());
  _focus->setChild(content);

  buildPausedOverlay();
  // A lesson with nothing to type opens finished; only a run the learner starts is stored.
  _recordSaved = _session->finished();
  // Qt calls slots in the order they were connected, so any part that connected to this signal
  // while being built hears of a change before the screen does.
  connect(_session.get(), &TypingSession::changed, this, &PracticeScreen::sessionChanged);
  AppScope::watch(this, [this] { refreshFromStore(); });
  refreshFromStore();
  // Sets the opening phase by the same path as a key does. The followers are then refreshed
  // directly, so that the first picture does not wait for the posted event.
  sessionChanged();
  refreshFollowers();
}

PracticeScreen::~PracticeScreen() {
  // A half-typed lesson leaves nothing behind; late timers of the session do nothing.
  _session->dispose();
}

// Tests for zero first, as there is nothing to divide by before the first key. 47 correct and 3
// wrong keys give 100 * 47 / 50 = 94.
double PracticeScreen::liveAccuracy(int correctKeys, int wrongKeys) {
  const int total = correctKeys + wrongKeys;
  return total == 0 ? 100.0 : 100.0 * correctKeys / total;
}

// What is left for the keyboard once the handle and the least text height are taken off. In an
// area only 200 high less than 50 would remain, so the result is raised to 150. It never falls
// below kMinKeyboard, which the std::clamp calls rely on: their lower limit must not exceed the
// upper one.
qreal PracticeScreen::keyboardHeightBound(qreal areaHeight) {
  return std::max(kMinKeyboard, areaHeight - KeyboardResizeHandle::kHeight - kMinText);
}

bool PracticeScreen::tickerRunning() const {
  return _ticker->isActive();
}

// Lays out the top row and keeps pointers to the parts that change later. The figures get their
// values from refreshFigures; the sound and keyboard buttons get their state and tips from
// refreshFromStore, which is why they start with empty texts.
QWidget* PracticeScreen::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  const PracticeMode mode = _lesson->mode;

  auto* back = new IconBtn(Icon::chevronLeft, QStringLiteral("返回课程列表"), header);
  back->setOnTap([this] { _onNavigate(backRoute()); });
  row->addWidget(back);
  row->addWidget(new Pill(title(mode), modeIcon(mode), [mode] { return tint(mode); }, header));

  auto* titles = new QVBoxLayout();
  titles->setSpacing(1);
  titles->addWidget(new TextLabel(_lesson->title, 17, 700, TextLabel::textColor(), header));
  titles->addWidget(new TextLabel(_lesson->subtitle, 10, 400, TextLabel::faintColor(), header));
  row->addLayout(titles, 1);

  // The colours are passed as functions rather than values, so they can be looked up again when
  // the palette changes.
  _time = new HeaderStat(QStringLiteral("时间"), Icon::timer,
                         [this] { return AppPalette::of(this).textMuted; }, header);
  _speed = new HeaderStat(QStringLiteral("速度"), Icon::bolt, [] { return ThemeTokens::teal(); },
                          header);
  _accuracy = new HeaderStat(QStringLiteral("正确率"), Icon::target,
                             [] { return ThemeTokens::green(); }, header);
  row->addWidget(_time);
  row->addWidget(_speed);
  row->addWidget(_accuracy);
  row->addSpacing(4);

  _soundButton = new IconBtn(Icon::volumeUp, QString(), header);
  _soundButton->setOnTap([this] {
    // The new state is taken from the store, not from the button. Storing it brings
    // refreshFromStore to update the button, while the sound service has to be told separately.
    const bool on = !_store.soundEnabled();
    _store.setSoundEnabled(on);
    _sound.setEnabled(on);
    bumpFocus();
  });
  _keyboardButton = new IconBtn(Icon::keyboard, QString(), header);
  _keyboardButton->setOnTap([this] {
    _store.setShowKeyboard(!_store.showKeyboard());
    bumpFocus();
  });
  // A 双拼 course lesson drills the scheme's keys: an input method has nothing to add.
  if (mode == PracticeMode::chinese && !mistakeReviewScript(_lesson->id) &&
      !ShuangpinCourse::schemeOf(_lesson->id)) {
    auto* imeButton = new IconBtn(Icon::translate, QStringLiteral("用输入法练习"), header);
    imeButton->setOnTap([this] { _onNavigate(ImePracticeScreen::routeFor(_lesson->id)); });
    row->addWidget(imeButton);
  }
  auto* restartButton = new IconBtn(Icon::refresh, QStringLiteral("重新开始 (%1)").arg(restartShortcutText()), header);
  restartButton->setOnTap([this] { restart(); });
  // Has no tap action yet: refreshPhase adds one when the session is not finished and takes it
  // away when it is.
  _pauseButton = new IconBtn(Icon::pause, QStringLiteral("暂停 (Esc)"), header);
  for (IconBtn* button : {_soundButton, _keyboardButton, restartButton, _pauseButton}) {
    row->addWidget(button);
  }
  return header;
}

// The parts in this area have no layout; layoutPracticeArea places them by hand. The event filter
// calls it whenever the area changes size.
QWidget* PracticeScreen::buildPracticeArea() {
  _area = new QWidget;
  markPracticeContent(_area);
  _area->installEventFilter(this);
  _textView = new TypingTextView(*_session, _area);
  _displayButton = new IconBtn(Icon::tune, QStringLiteral("练习显示"), _area);
  _displayButton->setOnTap([this] { openDisplaySettings(); });
  _handle = new KeyboardResizeHandle(_area);
  _handle->setOnDrag([this](qreal dy) { dragKeyboard(dy); });
  _handle->setOnDragEnd([this] { finishDrag(); });
  _keyboard = new VirtualKeyboard(_area);
  // The choice goes to the store only; refreshFromStore reads it back and sets it on the keyboard,
  // as for a change made elsewhere.
  _keyboard->setOnVariantChanged([this](KeyboardVariant variant) {
    _store.setKeyboardVariant(variant);
    bumpFocus();
  });
  return _area;
}

QWidget* PracticeScreen::buildFooter() {
  auto* footer = new QWidget;
  auto* column = new QVBoxLayout(footer);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(7);
  _progress = new PracticeProgressBar(footer);
  column->addWidget(_progress);
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  row->addWidget(new TextLabel(modeHint(_lesson->mode), 10, 400, TextLabel::faintColor(), footer), 1);
  // Left empty here because its text depends on the phase; refreshPhase fills it in.
  _footerRight = new TextLabel(QString(), 10, 400, TextLabel::faintColor(), footer);
  _footerRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(_footerRight);
  column->addLayout(row);
  return footer;
}

void PracticeScreen::buildPausedOverlay() {
  const PausedCard card = makePausedCard(
      [this] {
        // Resuming comes first: bumpFocus hands the keys back only while typing is enabled, and
        // refreshPhase enables it in answer to the session's change.
        _session->resume();
        bumpFocus();
      },
      [this] { restart(); }, [this] { _onNavigate(backRoute()); }, this);
  _paused = card.panel;
  _pausedText = card.text;
}

// Builds a new card for each finished run, since its figures, next lesson and record text belong
// to that run. A card still held from before is hidden at once and deleted later.
void PracticeScreen::buildFinishedOverlay() {
  if (_finished != nullptr) {
    _finished->hide();
    _finished->deleteLater();
  }
  const PracticeRecord record = _session->makeRecord();
  // A 双拼 course lesson is followed by the next one of its course. Other lessons ask the catalogue,
  // which is given the learner's articles as well.
  const LessonPtr next = ShuangpinCourse::schemeOf(_lesson->id)
                             ? shuangpinCourseLessonAfter(_lesson->id)
                             : Catalog::instance().nextLesson(*_lesson, _store.articles());
  const PracticeMode mode = _lesson->mode;
  FinishedCardActions actions{
      .next = {},
      .again = [this] { restart(); },
      .back = [this] { _onNavigate(backRoute()); },
  };
  if (next != nullptr) {
    // The action keeps a copy of the id instead of the lesson, so the route is complete whenever
    // the button is pressed.
    const QString nextID = next->id;
    actions.next = [this, mode, nextID] { _onNavigate(PracticeRoute{mode, nextID}); };
  }
  _finished = showFinishedCard(*_lesson, record, _session->keyTally(), std::move(actions), _clock,
                               this, _runBest);
  followSaveStatus(*_finished, _store, _lesson->title, _savedRecordID);
}

// The order of the tests matters. Releases are left alone, then restart, Esc and Backspace are
// taken before anything is read as text, so none of them can be entered as a character. True tells
// the caller that the key was used up, false that it may go elsewhere.
bool PracticeScreen::handleKey(QKeyEvent& event) {
  const KeyEventKind kind = TypingKeys::kind(event);
  if (kind == KeyEventKind::up) {
    return false;
  }
  if (kind == KeyEventKind::down && TypingKeys::isRestart(event)) {
    restart();
    return true;
  }
  const LogicalKey key = TypingKeys::logicalKey(event);
  if (key == LogicalKey::escape) {
    const SessionPhase phase = _session->phase();
    // Only pauses, never resumes. A held Esc pauses on its first event, and the repeats find the
    // session paused and are swallowed without toggling it back.
    if (phase == SessionPhase::ready || phase == SessionPhase::running) {
      togglePause();
    }
    return true;
  }
  // Tested before repeats are turned away, so holding Backspace keeps deleting.
  if (key == LogicalKey::backspace) {
    _session->backspace();
    return true;
  }
  // A held character key counts once; its repeats would otherwise be typed as further, mostly
  // wrong, characters.
  if (kind == KeyEventKind::repeat) {
    return false;
  }
  const std::optional<QString> character = TypingKeys::typedCharacter(event);
  if (!character) {
    return false;
  }
  const InputResult result = _session->input(*character);
  // A key the session ignores makes no sound, but it still counts as used. The flag passed to play
  // picks between a correct and a wrong key.
  if (result != InputResult::ignored && _store.soundEnabled()) {
    _sound.play(result == InputResult::correct);
  }
  return true;
}

AppRoute PracticeScreen::backRoute() const {
  // The notebook's review lesson came from the notebook, not from a lesson list.
  if (mistakeReviewScript(_lesson->id))
    return MistakesRoute{};
  // The flag marks the 双拼 course, which makes RootShell open the Chinese library on that tab
  // instead of its usual one.
  if (ShuangpinCourse::schemeOf(_lesson->id))
    return PickerRoute{_lesson->mode, true};
  return PickerRoute{_lesson->mode};
}

// Clears the marks of the last run before the session restarts, so the next finish is stored as a
// run of its own. The focus comes last: by then refreshPhase has put the overlays away and typing
// is enabled again.
void PracticeScreen::restart() {
  _recordSaved = false;
  _runBest = {};
  _session->restart();
  bumpFocus();
}

void PracticeScreen::togglePause() {
  _session->togglePause();
  bumpFocus();
}

// Gives the keyboard back to the typing area after a button, dialog or overlay had it.
void PracticeScreen::bumpFocus() {
  // Counts up even while typing is off, so the next token handed over always differs from the one
  // before.
  ++_focusToken;
  // Under an overlay the keys belong to its buttons; the typing area takes them back
  // as soon as typing is on again.
  if (_focus->typingEnabled())
    _focus->setFocusToken(_focusToken);
}

// The one answer to each change of the session, be it a key, a pause, a restart or the end. Its
// order is deliberate: store a finished run, repaint the text, settle the phase, then post the
// rest for later.
void PracticeScreen::sessionChanged() {
  if (_session->finished() && !_recordSaved) {
    // Set before the store is touched: addRecord notifies its watchers, and a nested call must not
    // store the same run twice.
    _recordSaved = true;
    // Stored before anything else looks at the store, so that the record is in place
    // when the store's change notification reaches the rest of the app.
    const PracticeRecord record = _session->makeRecord();
    // The best speed is read before addRecord puts this run in the store; read afterwards, it
    // could be this very run, and no run would ever beat it.
    _runBest = comparePersonalBest(record.speed, _store.lessonProgress().bestSpeed(_lesson->id));
    _savedRecordID = record.id.toString();
    _store.addRecord(record, _session->keyTally(), _session->mistakeTally());
  }
  // Inside a Chinese syllable the text stays as it is until the character is complete:
  // there the prompt, with the letters typed so far, is the key's own repaint.
  const int index = _session->index();
  // While the syllable zhong is typed in full pinyin, the letters up to n leave the index where it
  // is and refresh the prompt here. The g completes the character and moves the index on, so the
  // prompt waits for the follow-up.
  if (index == _textIndex) {
    _prompt->refresh();
  }
  _textIndex = index;
  // That repaint goes out now, before the rest of the key is handled.
  if (isVisible()) {
    // Only the window's pending update request is delivered; other posted events, the follow-up
    // among them, stay in the queue.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
  }
  refreshPhase();
  // The typed character goes to the screen on its own first. The prompt, the keyboard's
  // next key (whose fade starts on the next frame anyway), the figures and the progress
  // bar follow in the next repaint, a fraction of a millisecond later, instead of making
  // the key's own repaint wait for them. Posted at the repaint's own low priority, so it
  // is handled after it.
  if (!_followUpPending) {
    // Changes that arrive before the event loop gets to the posted event share one refresh, which
    // reads the session as it stands by then.
    _followUpPending = true;
    QCoreApplication::postEvent(this, new QEvent(followUpEvent()), Qt::LowEventPriority);
  }
}

void PracticeScreen::refreshFollowers() {
  // Cleared first, so that a change during this refresh can post another.
  _followUpPending = false;
  _prompt->refresh();
  _keyboard->setState(_session->nextKey(), _session->needsShift(), _session->wrongCharacter());
  _progress->setProgress(_session->progress());
  refreshFigures();
}

bool PracticeScreen::event(QEvent* event) {
  if (event->type() == followUpEvent()) {
    refreshFollowers();
    return true;
  }
  return QWidget::event(event);
}

// Called by the ticker and after each change. Speed depends on elapsed time, so it has to be
// worked out again even when nothing was typed.
void PracticeScreen::refreshFigures() {
  _time->setValue(formatClock(_session->elapsed()));
  _speed->setValue(liveSpeedText(_session->speed(), _session->elapsed(), _session->typedCount()));
  const double accuracy = liveAccuracy(_session->correctKeys(), _session->wrongKeys());
  // Only the text is rounded. With 35 correct keys and 2 wrong ones the figure is 94.59: it reads
  // 95%, while the colour is chosen from 94.59 itself.
  _accuracy->setValue(roundedText(accuracy) + QStringLiteral("%"));
  const QColor color = accuracyColor(accuracy);
  // The colour is set only when it differs, which spares the figure a needless update on most
  // keys. The function holds its own copy of the accuracy, because it may be called after this
  // method has returned.
  if (_accuracy->color() != color) {
    _accuracy->setColor([accuracy] { return accuracyColor(accuracy); });
  }
}

// Brings everything that depends on the phase in line with the session. It can run on every key,
// so most steps first check whether there is something to change.
void PracticeScreen::refreshPhase() {
  const SessionPhase phase = _session->phase();
  const bool finished = _session->finished();
  const bool paused = phase == SessionPhase::paused;
  const bool typing = phase == SessionPhase::ready || phase == SessionPhase::running;

  // The ticker runs in the running phase alone. Before the first key the phase is ready, so no
  // timer is active yet.
  if (phase == SessionPhase::running && !_ticker->isActive()) {
    _ticker->start();
  } else if (phase != SessionPhase::running && _ticker->isActive()) {
    _ticker->stop();
  }

  _pauseButton->setIcon(paused ? Icon::play : Icon::pause);
  const QString pauseTip = paused ? QStringLiteral("继续 (Esc)") : QStringLiteral("暂停 (Esc)");
  // Per key these stay as they are; setting them again would still notify screen readers.
  if (_pauseButton->toolTip() != pauseTip) {
    _pauseButton->setToolTip(pauseTip);
    _pauseButton->setAccessibleName(pauseTip);
  }
  // After the end there is nothing to pause, so the button loses its action. Otherwise the action
  // is added only if it is absent, not anew on each key.
  if (finished) {
    _pauseButton->setOnTap({});
  } else if (!_pauseButton->hasOnTap()) {
    _pauseButton->setOnTap([this] { togglePause(); });
  }
  _footerRight->setText(paused ? QStringLiteral("已暂停") : QStringLiteral("Esc 暂停 · %1 重新开始").arg(restartShortcutText()));

  if (paused) {
    _pausedText->setText(QStringLiteral("已完成 ") + roundedText(_session->progress() * 100) +
                         QStringLiteral("%，休息一下再继续。"));
    if (_paused->isHidden())
      _paused->showOver();
  } else if (_paused->isVisible()) {
    _paused->hide();
  }

  if (finished) {
    // A finished session may signal again; a card already on screen is then left alone.
    if (_finished == nullptr || _finished->isHidden()) {
      buildFinishedOverlay();
    }
  } else if (_finished != nullptr) {
    _finished->hide();
    // Deleted later, not now, because the restart may have come from a button on this very card,
    // whose handler is still running. The pointer is cleared at once so that the next finish
    // builds a new card.
    _finished->deleteLater();
    _finished = nullptr;
  }

  // Under an overlay nothing of the screen reacts, and Tab stays on the overlay.
  _focus->child()->setEnabled(!paused && !finished);
  // Set last, after the content has been enabled or disabled. Callers that restart or resume rely
  // on it being up to date before they call bumpFocus.
  _focus->setTypingEnabled(typing);
}

// Runs once on opening and then on each change of the store, whatever changed. Setting the same
// values again must therefore do no harm; the two costly steps, the layout and the retyping,
// happen only on a real difference.
void PracticeScreen::refreshFromStore() {
  const AppStore& store = _store;
  const bool soundOn = store.soundEnabled();
  _soundButton->setIcon(soundOn ? Icon::volumeUp : Icon::volumeOff);
  _soundButton->setActive(soundOn);
  const QString soundTip = soundOn ? QStringLiteral("关闭按键音效") : QStringLiteral("开启按键音效");
  _soundButton->setToolTip(soundTip);
  _soundButton->setAccessibleName(soundTip);

  const bool showKeyboard = store.showKeyboard();
  _keyboardButton->setActive(showKeyboard);
  const QString keyboardTip =
      showKeyboard ? QStringLiteral("隐藏虚拟键盘") : QStringLiteral("显示虚拟键盘");
  _keyboardButton->setToolTip(keyboardTip);
  _keyboardButton->setAccessibleName(keyboardTip);
  _keyboard->setVariant(store.keyboardVariantOption());

  TextDisplay display;
  display.textScale = store.practiceTextScale();
  display.textWidth = store.practiceTextWidth();
  display.showPinyin = store.showPinyin();
  display.font = practiceFontFromName(store.practiceFont());
  _textView->setDisplay(display);
  _prompt->setFontName(name(display.font));

  if (showKeyboard != _showKeyboard) {
    _showKeyboard = showKeyboard;
    layoutPracticeArea();
  }
  applyShuangpin(shuangpinSchemeFor(*_lesson, store.shuangpinScheme()));
}

// An id that names no scheme, such as "quanpin", gives null, and the lesson is typed as it is.
LessonPtr PracticeScreen::typedLesson() const {
  const ShuangpinScheme* scheme = shuangpinScheme(_schemeId);
  return scheme != nullptr ? shuangpinLesson(_lesson, *scheme) : _lesson;
}

// The prompt's title and the keyboard's labels are set on every call; the session starts over only
// when the scheme itself has changed.
void PracticeScreen::applyShuangpin(const QString& schemeId) {
  const ShuangpinScheme* scheme =
      _lesson->mode == PracticeMode::chinese ? shuangpinScheme(schemeId) : nullptr;
  _prompt->setShuangpinTitle(scheme != nullptr ? scheme->title() : QString());
  _keyboard->setShuangpinScheme(scheme);
  // Without this return any change of the store, such as switching the sound off, would throw away
  // the run in progress.
  if (schemeId == _schemeId) {
    return;
  }
  _schemeId = schemeId;
  if (_lesson->mode == PracticeMode::chinese) {
    const LessonPtr typed = typedLesson();
    // As on opening: a lesson with nothing to type is not a run.
    _recordSaved = typed->characterCount() == 0;
    // Comes after the saved flag is set, because sessionChanged reads that flag: an empty lesson
    // counts as finished at once and must not be stored.
    _session->retype(typed);
  }
}

// Stacks the text, the handle and the keyboard from top to bottom, with the display button to the
// right of the text. In an area 600 high with a keyboard of 220, the text gets 380 less the
// handle's height. With the keyboard hidden, it gets the full 600.
void PracticeScreen::layoutPracticeArea() {
  const QSize size = _area->size();
  const int buttonSide = _displayButton->width();
  const int textWidth = std::max(0, size.width() - buttonSide - kDisplayButtonGap);
  int textHeight = size.height();
  _handle->setVisible(_showKeyboard);
  _keyboard->setVisible(_showKeyboard);
  if (_showKeyboard) {
    const qreal bound = keyboardHeightBound(size.height());
    // The limits apply to this layout only and _keyboardHeight is left as it was, so a keyboard
    // squeezed by a small window grows back with the window.
    const int keyboard = qRound(std::clamp(_keyboardHeight, kMinKeyboard, bound));
    textHeight = std::max(0, size.height() - KeyboardResizeHandle::kHeight - keyboard);
    _handle->setGeometry(0, textHeight, size.width(), KeyboardResizeHandle::kHeight);
    _keyboard->setGeometry(0, textHeight + KeyboardResizeHandle::kHeight, size.width(), keyboard);
  }
  _textView->setGeometry(0, 0, textWidth, textHeight);
  _displayButton->move(textWidth + kDisplayButtonGap, 0);
}

void PracticeScreen::dragKeyboard(qreal dy) {
  const qreal bound = keyboardHeightBound(_area->height());
  // The handle sits above the keyboard, so dragging down makes the keyboard smaller: from 220, a
  // drag of 30 gives 190 and a drag of 100 stops at 150.
  const qreal height = std::clamp(_keyboardHeight - dy, kMinKeyboard, bound);
  if (height == _keyboardHeight) {
    return;
  }
  _keyboardHeight = height;
  layoutPracticeArea();
}

// The height is stored once, at the end of the drag, rather than on every move, as each write
// would notify all watchers of the store.
void PracticeScreen::finishDrag() {
  _store.setPracticeKeyboardHeight(_keyboardHeight);
  bumpFocus();
}

// Dims the screen with an overlay whose own card is hidden, then opens the dialog centred over it.
// open() returns at once, so the dimmer is removed and the focus given back when the dialog
// reports that it has finished.
void PracticeScreen::openDisplaySettings() {
  auto* dimmer = new OverlayPanel(0.22, 0, this);
  dimmer->card()->hide();
  dimmer->showOver();
  _dimmer = dimmer;
  auto* dialog = new DisplaySettingsDialog(_lesson->mode == PracticeMode::chinese, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const QPoint centre = mapToGlobal(rect().center());
  dialog->move(centre.x() - dialog->width() / 2, centre.y() - dialog->height() / 2);
  connect(dialog, &QDialog::finished, this, [this] {
    // _dimmer is a QPointer and turns null if the panel was deleted in the meantime.
    if (_dimmer != nullptr) {
      _dimmer->deleteLater();
    }
    bumpFocus();
  });
  dialog->open();
}

void PracticeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The focus area is in no layout, so it has to be sized by hand to fill the screen.
  _focus->setGeometry(rect());
}

// Only watches the area's resizing; the event still goes on to the area itself.
bool PracticeScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _area && event->type() == QEvent::Resize) {
    layoutPracticeArea();
  }
  return QWidget::eventFilter(watched, event);
}

void PracticeScreen::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // WA_OpaquePaintEvent promises that every exposed pixel is painted here; whatever this left out
  // would show stale content.
  painter.fillRect(event->rect(), AppPalette::of(this).background);
}
