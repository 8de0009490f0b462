/*
 * Builds the bar above a game and keeps its figures in step with an engine. The constructor lays
 * out the buttons, titles and chips once, and the game kind decides which counters exist. After
 * that refresh() copies the engine's figures into a small snapshot and stops when it equals the
 * last one, so it can be called for each frame. Otherwise it passes texts and colours on to the
 * chips and hearts, which compare again and schedule their own repaint. Colours are read while
 * painting, from the palette or through function pointers, so they are not stored in the widgets.
 */
#include "controls/games/game_header.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "controls/common/card_painter.h"
#include "controls/common/icon_btn.h"
#include "controls/games/game_text.h"
#include "engine/game_base.h"
#include "engine/mole_engine.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/formatters.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kChipIcon = 16;
constexpr qreal kChipPaddingX = 12;
constexpr qreal kHeartSize = 18;
constexpr qreal kHeartGap = 2;

// The game's icon before its title, in the game accent colour.
class KindIcon final : public QWidget {
 public:
  KindIcon(Icon icon, QWidget* parent) : QWidget(parent), _icon(icon) {
    setFixedSize(22, 22);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    drawIcon(painter, rect(), _icon, 20, ThemeTokens::pink());
  }

 private:
  Icon _icon;
};

}  // namespace

// The hue is a function, not a colour: paintEvent calls it on each paint, so the chip picks up
// whatever the theme returns at that moment. The caption doubles as the accessible name, and
// setValue supplies the description.
GameCounterChip::GameCounterChip(Icon icon, const QString& caption, QColor (*hue)(),
                                 QWidget* parent)
    : QWidget(parent), _icon(icon), _caption(caption), _hue(hue) {
  setAccessibleName(caption);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GameCounterChip::setValue(const QString& value) {
  if (value == _value)
    return;
  // A new layout is asked for only when the text grows. A shorter value just repaints inside the
  // present width, so the neighbouring chips do not shift back and forth. This must be measured
  // before _value is overwritten.
  const bool wider = QFontMetricsF(valueFont()).horizontalAdvance(value) >
                     QFontMetricsF(valueFont()).horizontalAdvance(_value);
  _value = value;
  setAccessibleDescription(value);
  if (wider)
    updateGeometry();
  update();
}

void GameCounterChip::setHue(QColor (*hue)()) {
  if (hue == _hue)
    return;
  _hue = hue;
  update();
}

QFont GameCounterChip::captionFont() const {
  return appText(this, 10, {.weight = 500});
}

QFont GameCounterChip::valueFont() const {
  return appText(this, 15, {.weight = 700, .mono = true});
}

// The width is 12 + 16 + 8 + 12 = 48 pixels for padding, icon and gap, plus the widest of caption,
// value and "0000". Going from "999" to "1000" therefore leaves the chip as it was.
QSize GameCounterChip::sizeHint() const {
  // Room for a few more digits than shown, so the header does not jump as values grow.
  const qreal value =
      std::max(QFontMetricsF(valueFont()).horizontalAdvance(_value),
               QFontMetricsF(valueFont()).horizontalAdvance(QStringLiteral("0000")));
  const qreal text = std::max(QFontMetricsF(captionFont()).horizontalAdvance(_caption), value);
  const qreal height =
      QFontMetricsF(captionFont()).height() + QFontMetricsF(valueFont()).height() + 8;
  // Rounded up so that fractional font metrics never cut the last pixel. The height is at least
  // 44, the same as the hearts beside it, and grows only when the text scale needs more.
  return {static_cast<int>(std::ceil(kChipPaddingX * 2 + kChipIcon + 8 + text)),
          static_cast<int>(std::ceil(std::max<qreal>(44, height)))};
}

void GameCounterChip::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  const qreal radius = ThemeTokens::activeMetrics().controlRadius + 2;
  paintRoundedBox(painter, box, radius, palette.card, palette.border);
  // Without a hue function the icon and value fall back to the palette's muted text colour.
  const QColor hue = _hue ? _hue() : palette.textMuted;
  drawIcon(painter, QRectF(kChipPaddingX, 0, kChipIcon, height()), _icon, kChipIcon, hue);
  const QFont caption = captionFont();
  const QFont value = valueFont();
  const QFontMetricsF captionMetrics(caption);
  const QFontMetricsF valueMetrics(value);
  const qreal x = kChipPaddingX + kChipIcon + 8;
  // The two lines are centred as one block. Text is placed by its baseline, hence the ascent added
  // to the top of each line.
  const qreal top = (height() - captionMetrics.height() - valueMetrics.height()) / 2;
  painter.setFont(caption);
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QPointF(x, top + captionMetrics.ascent()), _caption);
  painter.setFont(value);
  painter.setPen(hue);
  drawCachedText(painter, QPointF(x, top + captionMetrics.height() + valueMetrics.ascent()),
                 _value);
}

GameHearts::GameHearts(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("生命"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GameHearts::setLives(int lives) {
  if (lives == _lives)
    return;
  _lives = lives;
  setAccessibleDescription(QStringLiteral("还剩 %1 颗心").arg(lives));
  update();
}

QSize GameHearts::sizeHint() const {
  // Five hearts of 18, four gaps of 2 and 10 pixels of margin at each end: 90 + 8 + 20 = 118. The
  // painting starts at x = 10 to match, so a change to one needs the other.
  return {static_cast<int>(kHearts * kHeartSize + (kHearts - 1) * kHeartGap + 20), 44};
}

void GameHearts::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, rect(), ThemeTokens::activeMetrics().controlRadius + 2, palette.card,
                  palette.border);
  qreal x = 10;
  for (int i = 0; i < kHearts; ++i) {
    // With 3 lives the hearts at 0, 1 and 2 are filled and the last two are faint outlines. A
    // count above kHearts fills the whole row, and zero or less fills none.
    const bool filled = i < _lives;
    drawIcon(painter, QRectF(x, 0, kHeartSize, height()), filled ? Icon::heart : Icon::heartOutline,
             kHeartSize, filled ? ThemeTokens::red() : withOpacity(palette.textFaint, 0.4));
    x += kHeartSize + kHeartGap;
  }
}

// The back and restart actions are moved straight into their buttons. The pause action is kept in
// _onPause instead, because refresh() attaches and detaches it as the run starts and stops.
GameHeader::GameHeader(GameKind kind, Actions actions, QWidget* parent)
    : QWidget(parent), _kind(kind), _onPause(actions.onPause) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  _back = new IconBtn(Icon::chevronLeft, QStringLiteral("返回首页"), this);
  _back->setOnTap(std::move(actions.onBack));
  row->addWidget(_back);
  row->addSpacing(4);

  auto* titles = new QVBoxLayout();
  titles->setSpacing(1);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(6);
  titleRow->addWidget(new KindIcon(iconFromSubject(iconSubject(kind)).value_or(Icon::games), this));
  _title = new GameText(title(kind), 17, 700, GameText::textRole(), this);
  titleRow->addWidget(_title);
  titleRow->addStretch(1);
  titles->addLayout(titleRow);
  _level = new GameText({}, 11.5, 400, GameText::mutedRole(), this);
  // The level line gives up its own width wish, so a long textbook and level title cannot push the
  // counters out of the bar.
  _level->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  titles->addWidget(_level);
  row->addLayout(titles, 1);

  _score = new GameCounterChip(Icon::star, QStringLiteral("得分"), &ThemeTokens::orange, this);
  _combo = new GameCounterChip(Icon::flame, QStringLiteral("连击"), &ThemeTokens::pink, this);
  if (kind == GameKind::falling) {
    _progress = new GameCounterChip(Icon::flag, QStringLiteral("进度"), &ThemeTokens::teal, this);
  } else {
    _progress = new GameCounterChip(Icon::timer, QStringLiteral("剩余"), &ThemeTokens::teal, this);
  }
  row->addWidget(_score);
  row->addWidget(_combo);
  row->addWidget(_progress);
  // Just one of _hearts and _cleared is made and the other stays null, which is why refresh()
  // tests both before use.
  if (kind == GameKind::falling || kind == GameKind::mole) {
    _hearts = new GameHearts(this);
    row->addWidget(_hearts);
  } else {
    _cleared = new GameCounterChip(Icon::check, QStringLiteral("消除"), &ThemeTokens::green, this);
    row->addWidget(_cleared);
  }
  row->addSpacing(4);
  _pause = new IconBtn(Icon::pause, QStringLiteral("暂停 / 继续 (Esc)"), this);
  _restart = new IconBtn(Icon::refresh, QStringLiteral("重新开始"), this);
  _restart->setOnTap(std::move(actions.onRestart));
  row->addWidget(_pause);
  row->addWidget(_restart);
}

void GameHeader::refresh(const GameEngineBase& engine) {
  // Most frames change none of the figures shown: they are compared before any text is
  // made for them.
  const double remaining = engine.remainingSeconds();
  // The level is compared by address, the other fields by value. Seconds are rounded, so going
  // from 12.4 to 12.3 left counts as no change. The running-out flag is kept apart from them: 10.4
  // and 10.0 both round to 10, yet only the second turns the chip red, and without the flag that
  // refresh would be skipped.
  const Shown shown{&engine.level(),
                    engine.score(),
                    engine.combo(),
                    engine.hits(),
                    engine.lives(),
                    std::llround(remaining),
                    timeRunningOut(remaining),
                    engine.state()};
  if (_shown && *_shown == shown)
    return;
  _shown = shown;
  const GameLevel& level = engine.level();
  _level->setText(level.textbookTitle + QStringLiteral(" · ") + level.title);
  _score->setValue(QString::number(engine.score()));
  _combo->setValue(QString::number(engine.combo()));
  // The falling game counts hits against the words of the level, such as "7/20". The others show a
  // clock, whose hue is set on each pass so that it also returns to teal when a new run begins.
  if (_kind == GameKind::falling) {
    _progress->setValue(QString::number(engine.hits()) + QStringLiteral("/") +
                        QString::number(level.words.size()));
  } else {
    _progress->setValue(formatClock(remaining));
    _progress->setHue(timeRunningOut(remaining) ? &ThemeTokens::red : &ThemeTokens::teal);
  }
  if (_hearts != nullptr) {
    // Before the first run a fresh engine still holds the base's three hearts; show what
    // a run of this game starts with.
    const bool fresh = engine.state() == GameState::ready;
    const int atStart = _kind == GameKind::mole ? MoleEngine::kStartingLives : 3;
    _hearts->setLives(fresh ? atStart : engine.lives());
  }
  if (_cleared != nullptr)
    _cleared->setValue(QString::number(engine.hits()));
  // The state is part of the snapshot, so pausing or ending a run gets this far even when no
  // figure has changed.
  const GameState state = engine.state();
  const bool running = state == GameState::playing || state == GameState::paused;
  _pause->setIcon(state == GameState::paused ? Icon::play : Icon::pause);
  // Only while a run can be paused or resumed; the action is dropped otherwise.
  if (running != _pause->hasOnTap())
    _pause->setOnTap(running ? _onPause : std::function<void()>());
}
