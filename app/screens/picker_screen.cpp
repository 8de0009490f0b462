/*
 * Fills one lasting column with the practice screen of a mode, and refills it from scratch when
 * the store changes. The constructor makes the column, registers rebuild() as the watcher and runs
 * it once; each run takes a new column, adds the back link, header and body top to bottom, then
 * presents the result. Nothing built in a run is kept for the next, so the widgets hold no state
 * of their own, and the two card pointers are valid only until the following rebuild. Taps leave
 * through copies of the navigation callback.
 */
#include "screens/picker_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/capsule_button.h"
#include "controls/common/figure_texts.h"
#include "controls/home/lesson_card.h"
#include "controls/common/pill.h"
#include "controls/home/mastery_pill.h"
#include "controls/home/mode_card.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/shadow_layer.h"
#include "controls/common/text_line.h"
#include "controls/stats/weak_keys_card.h"
#include "data/catalog.h"
#include "data/weak_key_drill.h"
#include "screens/screen_column.h"
#include "store/app_store.h"
#include "store/lesson_progress.h"
#include "theme/app_palette.h"
#include "theme/mode_tint.h"

namespace {

constexpr int kBadge = 58;
constexpr qreal kBadgeRadius = 15;

// The mode's badge in the header; its shadow falls on the page around it.
class HeaderBadge final : public QWidget {
 public:
  // The badge ignores the mouse, so clicks on it reach the page beneath.
  HeaderBadge(PracticeMode mode, QWidget* parent) : QWidget(parent), _mode(mode) {
    setFixedSize(kBadge, kBadge);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A widget cannot paint outside its own rectangle, so the shadow needs a layer of its own.
    // That is why paintEvent passes a shadow opacity of 0: otherwise a second shadow would be
    // drawn inside the badge.
    new ShadowLayer(
        this,
        [mode] { return BoxShadow{withOpacity(tint(mode), 0.30), 10, QPointF(0, 5)}; },
        [] { return kBadgeRadius; }, true);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    paintModeBadge(painter, rect(), _mode,
                   {.radius = kBadgeRadius, .iconSize = 26.45, .shadowOpacity = 0});
  }

 private:
  PracticeMode _mode;
};

}  // namespace

// The switch has no default, which lets compilers warn when a mode is added without a hint; a
// value outside the listed modes falls through to the empty string.
QString modeHint(PracticeMode mode) {
  switch (mode) {
    case PracticeMode::keyboard:
      return QStringLiteral("双手放在基准键位，眼睛看屏幕，敲对才能继续。");
    case PracticeMode::words:
      return QStringLiteral("保持稳定节奏，注意大写字母需要按 Shift。");
    case PracticeMode::articles:
      return QStringLiteral("按标点与空格如实输入，遇到错误会标红。");
    case PracticeMode::chinese:
      return QStringLiteral("按提示输入完整拼音，拼完后自动跳到下一个字。");
    case PracticeMode::free:
      return QStringLiteral("选一篇接着写，或新建一篇，内容会自动保存在本机。");
    case PracticeMode::game:
      return QStringLiteral("敲出单词字母或词语拼音即可消除，词语触底会扣掉一颗心。");
  }
  return {};
}

PickerScreen::PickerScreen(PracticeMode mode, Navigate onNavigate, QWidget* parent)
    : QWidget(parent), _mode(mode), _onNavigate(std::move(onNavigate)) {
  setObjectName(QStringLiteral("picker-") + name(mode));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new ScreenColumn(this);
  layout->addWidget(_page);
  // The lambda uses this screen, so the watch is tied to it. Registering alone is not relied on to
  // draw anything: the direct call below makes the first page.
  AppScope::watch(this, [this] { rebuild(); });
  rebuild();
}

// Order matters: the column is renewed first, because makeHeaderRow() and makeBody() parent their
// widgets to _page->column(), and presented last, when it is complete.
void PickerScreen::rebuild() {
  const AppStore& store = AppScope::of(this);
  QVBoxLayout* column = _page->renew();
  // Both pointers refer to cards of the previous run. They are cleared before anything is built,
  // so a mode without the weak-key card leaves null rather than a stale pointer.
  _grid = nullptr;
  _weakKeysCard = nullptr;

  auto* back = new CapsuleButton(QStringLiteral("首页"),
                                 {.foreground = [this] { return AppPalette::of(this).textMuted; },
                                  .icon = Icon::chevronLeft,
                                  .iconSize = 16.1,
                                  .textSize = 11.5,
                                  .weight = 500,
                                  .paddingX = 0,
                                  .paddingY = 2,
                                  .iconGap = 2},
                                 _page->column());
  back->setAccessibleName(QStringLiteral("返回首页"));
  // The callback is copied into the handler, so the tap reads no member of the screen it is about
  // to leave.
  back->setOnTap([navigate = _onNavigate] { navigate(HomeRoute{}); });
  column->addWidget(back, 0, Qt::AlignLeft);
  column->addSpacing(18);
  column->addLayout(makeHeaderRow(bestSpeedInMode(store.records(), _mode)));
  column->addSpacing(24);
  column->addWidget(makeBody());
  _page->present();
}

// The row is returned without a parent and becomes owned once the caller adds it to a layout. Its
// widgets are therefore parented to the column explicitly. A `bestSpeed` of 0 means there is
// nothing to show, and the right-hand block is left out.
QHBoxLayout* PickerScreen::makeHeaderRow(double bestSpeed) {
  QWidget* parent = _page->column();
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  row->addWidget(new HeaderBadge(_mode, parent), 0, Qt::AlignVCenter);
  row->addSpacing(16);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(new TextLine(title(_mode), 24, 700, parent));
  auto* description = new TextLine(modeDescription(_mode), 12.5, 400, parent);
  description->setTone(TextLine::Tone::muted);
  texts->addWidget(description);
  // The stretch gives the texts all spare width, which pushes the best speed to the right edge.
  row->addLayout(texts, 1);
  if (bestSpeed > 0) {
    auto* best = new QVBoxLayout();
    best->setSpacing(0);
    auto* label = new TextLine(QStringLiteral("最佳速度"), 10, 400, parent);
    label->setTone(TextLine::Tone::faint);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new TextLine(speedText(bestSpeed), 18, 700, parent);
    value->setObjectName(QStringLiteral("modeBestSpeed"));
    value->setColor([mode = _mode] { return tint(mode); });
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setAccessibleName(QStringLiteral("最佳速度 ") + speedText(bestSpeed));
    best->addWidget(label);
    best->addWidget(value);
    row->addSpacing(16);
    row->addLayout(best);
  }
  return row;
}

// Makes the drill card from the current key statistics. `rates` runs parallel to choice.keys:
// rates[i] is the error rate of choice.keys[i], so neither list may be reordered alone.
QWidget* PickerScreen::makeWeakKeysCard(std::optional<double> drillBest, QWidget* parent) {
  const KeyStats& stats = AppScope::of(this).keyStats();
  const WeakKeyChoice choice = chooseWeakKeys(stats);
  QList<double> rates;
  for (const QString& key : choice.keys) {
    // The result of find() is dereferenced directly, which relies on chooseWeakKeys() picking only
    // keys that these same statistics hold.
    rates << stats.find(key)->errorRate();
  }
  auto* card = new WeakKeysCard(choice, rates, drillBest, parent);
  // A card that is not ready gets no tap handler, so it cannot start a drill.
  if (card->ready()) {
    card->setOnTap([navigate = _onNavigate] {
      navigate(PracticeRoute{PracticeMode::keyboard, kWeakKeyDrillID});
    });
  }
  _weakKeysCard = card;
  return card;
}

QWidget* PickerScreen::makeBody() {
  QWidget* parent = _page->column();
  auto* body = new QWidget(parent);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  const LessonProgress& progress = AppScope::of(this).lessonProgress();
  const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(_mode);
  auto* header = new QHBoxLayout();
  header->setSpacing(12);
  header->addWidget(new TextLine(QStringLiteral("选择课程"), 15, 700, body));
  // With no lessons there is no total to count against, so the pill is omitted.
  if (!lessons.isEmpty()) {
    header->addWidget(makeMasteryPill(progress.masteredCount(lessons),
                                      static_cast<int>(lessons.size()), body),
                      0, Qt::AlignVCenter);
  }
  auto* hint = new TextLine(modeHint(_mode), 10.5, 400, body);
  hint->setTone(TextLine::Tone::faint);
  hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  header->addWidget(hint, 1);
  layout->addLayout(header);
  layout->addSpacing(12);

  if (_mode == PracticeMode::keyboard) {
    // The drill is practised under its own lesson id, so its best speed is looked up like any
    // lesson's.
    layout->addWidget(makeWeakKeysCard(progress.bestSpeed(kWeakKeyDrillID), body));
    layout->addSpacing(16);
  }
  _grid = new ResponsiveGrid(320, 16, 2, body);
  for (const LessonPtr& lesson : lessons) {
    // The card starts without a parent and is handed to the grid by addTile(). Cards follow the
    // catalog's order, since the list is walked as it comes.
    auto* card = new LessonCard(lesson, progress.find(lesson->id));
    // Mode and id are copied, so the handler depends on neither the screen nor the loop's lesson.
    card->setOnTap([navigate = _onNavigate, mode = _mode, id = lesson->id] {
      navigate(PracticeRoute{mode, id});
    });
    _grid->addTile(card);
  }
  layout->addWidget(_grid);
  return body;
}
