/*
 * Ties one ImeSession to the widgets around it. The typing area works on the session directly, and
 * the session's changed signal leads to sessionChanged, which stores a finished run, updates the
 * figures, switches the timer and shows or removes the result card. While a run is going, the
 * timer refreshes the figures between changes. The session has to be created before the typing
 * area, and the header and progress bar before the first call of sessionChanged.
 */
#include "screens/ime_practice_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/icon_btn.h"
#include "controls/common/pill.h"
#include "controls/common/text_label.h"
#include "controls/practice/header_stat.h"
#include "controls/practice/ime_typing_area.h"
#include "controls/practice/overlay_panel.h"
#include "controls/practice/practice_progress_bar.h"
#include "data/catalog.h"
#include "engine/ime_session.h"
#include "engine/key_tally.h"
#include "engine/mistake_tally.h"
#include "models/practice_display.h"
#include "screens/practice_overlays.h"
#include "services/clock.h"
#include "services/typing_keys.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/mode_tint.h"
#include "theme/tokens.h"

namespace {

// Time and speed move on even when nothing is typed, so the figures are refreshed twice a second
// during a run.
constexpr int kTickMs = 500;

}  // namespace

PracticeRoute ImePracticeScreen::routeFor(const QString& lessonID) {
  return PracticeRoute{PracticeMode::chinese, ImeSession::kLessonPrefix + lessonID};
}

// The inverse of routeFor: the prefix is cut off, so "ime:a1" gives "a1". An id without the prefix
// gives nullopt, while the bare prefix gives an empty string.
std::optional<QString> ImePracticeScreen::lessonIDOf(const QString& routeLessonID) {
  if (!routeLessonID.startsWith(ImeSession::kLessonPrefix)) {
    return std::nullopt;
  }
  return routeLessonID.mid(ImeSession::kLessonPrefix.size());
}

// The store is looked up from this widget in the initialiser list, which works because the QWidget
// base has already been given its parent. A clock passed in is kept by reference and must outlive
// the screen.
ImePracticeScreen::ImePracticeScreen(LessonPtr lesson, Navigate onNavigate, QWidget* parent,
                                     const Clock* clock)
    : QWidget(parent),
      _lesson(std::move(lesson)),
      _onNavigate(std::move(onNavigate)),
      _clock(clock != nullptr ? *clock : Clock::system()),
      _store(AppScope::of(this)) {
  Q_ASSERT(_lesson != nullptr);
  setAccessibleName(_lesson->title + QStringLiteral(" · 用输入法练习"));
  _session = std::make_unique<ImeSession>(_lesson, _clock);
  _ticker = new QTimer(this);
  _ticker->setInterval(kTickMs);
  connect(_ticker, &QTimer::timeout, this, [this] { refreshFigures(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 26, 24, 18);
  column->setSpacing(0);
  column->addWidget(buildHeader());
  column->addSpacing(12);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->viewport()->setAutoFillBackground(false);
  _area = new ImeTypingArea(*_session);
  _area->setFontName(name(practiceFontFromName(_store.practiceFont())));
  // The scroll area takes ownership of the typing area here.
  scroll->setWidget(_area);
  column->addWidget(scroll, 1);
  column->addSpacing(10);

  _progress = new PracticeProgressBar(this);
  column->addWidget(_progress);
  column->addSpacing(7);
  column->addWidget(new TextLabel(
      QStringLiteral("打开你的输入法，照着上面的文字输入；输错的字标红，按退格改正。Ctrl+R 重新开始"),
      10, 400, TextLabel::faintColor(), this));

  connect(_session.get(), &ImeSession::changed, this, &ImePracticeScreen::sessionChanged);
  // A session that is already finished when built counts as stored, so the call below does not
  // write a record for a run nobody typed.
  _recordSaved = _session->finished();
  sessionChanged();
  // Focus is set from the event loop, after the constructor has returned. With the area as context
  // object, the call is dropped if the area is destroyed first.
  QTimer::singleShot(0, _area, [area = _area] { area->setFocus(Qt::OtherFocusReason); });
}

// Defined here because the unique_ptr needs the complete ImeSession type, which the header only
// declares.
ImePracticeScreen::~ImePracticeScreen() = default;

QWidget* ImePracticeScreen::buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* back = new IconBtn(Icon::chevronLeft, QStringLiteral("返回课程列表"), header);
  back->setOnTap([this] { _onNavigate(PickerRoute{PracticeMode::chinese}); });
  row->addWidget(back);
  row->addWidget(new Pill(QStringLiteral("输入法"), Icon::translate,
                          [] { return tint(PracticeMode::chinese); }, header));
  auto* titles = new QVBoxLayout();
  titles->setSpacing(1);
  titles->addWidget(new TextLabel(_lesson->title, 17, 700, TextLabel::textColor(), header));
  titles->addWidget(new TextLabel(QStringLiteral("用输入法练习 · ") + _lesson->subtitle, 10, 400,
                                  TextLabel::faintColor(), header));
  row->addLayout(titles, 1);

  _time = new HeaderStat(QStringLiteral("时间"), Icon::timer,
                         [this] { return AppPalette::of(this).textMuted; }, header);
  _speed = new HeaderStat(QStringLiteral("字/分"), Icon::bolt, [] { return ThemeTokens::teal(); },
                          header);
  _accuracy = new HeaderStat(QStringLiteral("正确率"), Icon::target,
                             [] { return ThemeTokens::green(); }, header);
  _corrections = new HeaderStat(QStringLiteral("改正"), Icon::edit,
                                [] { return ThemeTokens::indigo(); }, header);
  for (HeaderStat* stat : {_time, _speed, _accuracy, _corrections}) {
    row->addWidget(stat);
  }
  row->addSpacing(4);
  auto* restartButton = new IconBtn(Icon::refresh, QStringLiteral("重新开始 (Ctrl+R)"), header);
  restartButton->setOnTap([this] { restart(); });
  row->addWidget(restartButton);
  return header;
}

// Lowering the flag lets the new run be stored when it finishes. Focus goes back to the typing
// area because the restart button or the result card may have been used to get here.
void ImePracticeScreen::restart() {
  _recordSaved = false;
  _session->restart();
  _area->setFocus(Qt::OtherFocusReason);
}

// Receives keys that the focused child left unhandled, and passes on whatever is not the restart
// key.
void ImePracticeScreen::keyPressEvent(QKeyEvent* event) {
  if (TypingKeys::isRestart(*event)) {
    restart();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Brings the screen in line with the session and can be called repeatedly: each step first checks
// whether its work is already done, so a finished run gives one record and one card however often
// the signal comes.
void ImePracticeScreen::sessionChanged() {
  if (_session->finished() && !_recordSaved) {
    // Raised before the store is touched, so a change signal arriving during the save cannot store
    // the run twice.
    _recordSaved = true;
    const PracticeRecord record = _session->makeRecord();
    _savedRecordID = record.id.toString();
    _store.addRecord(record);
  }
  _progress->setProgress(_session->progress());
  refreshFigures();
  // False before the first input and after the last character, so the timer rests in both states.
  const bool running = _session->started() && !_session->finished();
  if (running && !_ticker->isActive()) {
    _ticker->start();
  } else if (!running && _ticker->isActive()) {
    _ticker->stop();
  }
  // A session that finished without being started gets no card, and the null check keeps a second
  // card from being stacked on the first.
  if (_session->finished() && _session->started() && _finished == nullptr) {
    showFinished();
  } else if (!_session->finished() && _finished != nullptr) {
    // Hidden at once, but deleted later: the restart may come from the card's own "again" action,
    // which must return before the card goes away.
    _finished->hide();
    _finished->deleteLater();
    _finished = nullptr;
  }
}

void ImePracticeScreen::refreshFigures() {
  _time->setValue(formatClock(_session->elapsed()));
  _speed->setValue(roundedText(_session->speed()));
  const double accuracy = _session->accuracy();
  _accuracy->setValue(roundedText(accuracy) + QStringLiteral("%"));
  // The colour function is replaced only when the accuracy has moved to another colour. It
  // captures the value, so it keeps giving the same colour until the next replacement.
  if (_accuracy->color() != accuracyColor(accuracy)) {
    _accuracy->setColor([accuracy] { return accuracyColor(accuracy); });
  }
  _corrections->setValue(QString::number(_session->corrections()));
}

// Makes a record again for the card's figures, while the save status is followed by the id kept
// when the run was stored.
void ImePracticeScreen::showFinished() {
  const PracticeRecord record = _session->makeRecord();
  FinishedCardActions actions{
      .next = {},
      .again = [this] { restart(); },
      .back = [this] { _onNavigate(PickerRoute{PracticeMode::chinese}); },
  };
  // Without a following lesson the next action stays empty. The id is copied so that the action
  // does not depend on the lesson pointer.
  if (const LessonPtr next = Catalog::instance().nextLesson(*_lesson, _store.articles())) {
    const QString nextID = next->id;
    actions.next = [this, nextID] { _onNavigate(routeFor(nextID)); };
  }
  // The tally is empty because this screen keeps no counts of single keys.
  _finished = showFinishedCard(*_lesson, record, KeyTally(), std::move(actions), _clock, this);
  followSaveStatus(*_finished, _store, _lesson->title, _savedRecordID);
}

void ImePracticeScreen::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), AppPalette::of(this).background);
}
