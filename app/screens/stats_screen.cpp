/*
 * Builds the statistics page as one column of tiles, cards, charts and a record list. The
 * constructor hands rebuild() to AppScope::watch and also runs it once; rebuild() renews the
 * column, fills it from top to bottom through the make functions and then presents it. Because the
 * widgets are made again each time, the heatmap's measure and the length of the list are kept in
 * members. Switching the measure or showing more rows changes the widgets in place, while clearing
 * goes through the store.
 */
#include "screens/stats_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "app_scope.h"
#include "controls/common/accessible_role.h"
#include "controls/common/app_card.h"
#include "controls/common/capsule_button.h"
#include "controls/common/confirm_dialog.h"
#include "controls/common/empty_state_card.h"
#include "controls/common/figure_texts.h"
#include "controls/stats/mistakes_card.h"
#include "controls/stats/mode_bar_chart.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/secondary_button.h"
#include "controls/common/segmented_control.h"
#include "controls/stats/stat_tile.h"
#include "controls/common/text_line.h"
#include "controls/stats/trend_chart.h"
#include "screens/screen_column.h"
#include "screens/screen_parts.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/mode_tint.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kSideBySideFrom = 760;
constexpr int kCardGap = 16;
constexpr int kChartArea = 180;
// The subtitles in makeTrendRow() spell out this 20, so the two must change together.
constexpr qsizetype kTrendRuns = 20;
// Both the first length of the record list and the step by which it grows.
constexpr qsizetype kListedRecords = 60;

// The bars are handed to the chart in this order.
constexpr std::array kChartModes = {PracticeMode::keyboard, PracticeMode::words,
                                    PracticeMode::articles, PracticeMode::chinese,
                                    PracticeMode::free};

// The speed and accuracy cards: side by side with equal widths from 760 pixels on,
// else one over the other.
class TrendRow final : public QWidget {
 public:
  // The cards arrive from _chartCard() without a parent; setParent() makes this row own them. The
  // row has no layout, so resizeEvent() places them by hand.
  TrendRow(QWidget* speed, QWidget* accuracy, QWidget* parent)
      : QWidget(parent), _speed(speed), _accuracy(accuracy) {
    speed->setParent(this);
    accuracy->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The size policy flag and the hasHeightForWidth() override both announce that the height
    // depends on the width, so a layout asks heightForWidth() instead of settling for the size
    // hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setObjectName(QStringLiteral("trendRow"));
  }

  bool hasHeightForWidth() const override { return true; }
  // Must use the same test and gap as resizeEvent(), or the cards would be cut off or leave a
  // hole. With cards 240 and 250 high, a width of 800 gives 250 and a width of 500 gives 240 + 16
  // + 250 = 506.
  int heightForWidth(int width) const override {
    const int speed = _speed->sizeHint().height();
    const int accuracy = _accuracy->sizeHint().height();
    return trendCardsSideBySide(width) ? std::max(speed, accuracy) : speed + kCardGap + accuracy;
  }
  // The hint is taken at 760, the narrowest width with the cards side by side.
  QSize sizeHint() const override { return {760, heightForWidth(760)}; }
  // A minimum width of 0 lets the row shrink freely; the height for it is that of the stacked
  // cards.
  QSize minimumSizeHint() const override { return {0, heightForWidth(0)}; }

 protected:
  void resizeEvent(QResizeEvent* /*event*/) override {
    const int speed = _speed->sizeHint().height();
    const int accuracy = _accuracy->sizeHint().height();
    if (trendCardsSideBySide(width())) {
      // Integer division can drop a pixel, and placing the second card from the right edge puts it
      // into the gap. At a width of 801 both cards are 392 wide and the second starts at 409,
      // leaving 17 pixels between them.
      const int half = (width() - kCardGap) / 2;
      _speed->setGeometry(0, 0, half, speed);
      _accuracy->setGeometry(width() - half, 0, half, accuracy);
    } else {
      _speed->setGeometry(0, 0, width(), speed);
      _accuracy->setGeometry(0, speed + kCardGap, width(), accuracy);
    }
  }

 private:
  QWidget* _speed = nullptr;
  QWidget* _accuracy = nullptr;
};

}  // namespace

// The limit is inclusive: 760 is side by side, 759 is stacked. TrendRow measures and places its
// cards by this one test, so the two cannot disagree.
bool trendCardsSideBySide(qreal width) {
  return width >= kSideBySideFrom;
}

StatsScreen::StatsScreen(QWidget* parent, Navigate onNavigate)
    : QWidget(parent), _onNavigate(std::move(onNavigate)) {
  setObjectName(QStringLiteral("stats"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new ScreenColumn(this);
  layout->addWidget(_page);
  AppScope::watch(this, [this] { rebuild(); });
  // The first build is run here directly; later ones come through the watch above.
  rebuild();
}

void StatsScreen::rebuild() {
  const AppStore& store = AppScope::of(this);
  const bool hasRecords = !store.records().isEmpty();
  // Once the records are gone, the list length a learner had reached goes too, and the next
  // records start again from the first sixty.
  if (!hasRecords) {
    _listedRecords = 0;
  }
  // renew() has to come before the make functions, since they parent their widgets to
  // _page->column(); present() closes the build after the last part is added.
  QVBoxLayout* column = _page->renew();
  column->addLayout(makeHeader(hasRecords));
  column->addSpacing(20);
  column->addWidget(makeStatTiles());
  column->addSpacing(kCardGap);
  column->addWidget(makeMistakesCard());
  column->addSpacing(20);
  if (!hasRecords) {
    column->addWidget(_emptyState());
  } else {
    // Records can exist without any practice run among them. The trend, mode and heatmap cards are
    // then left out, and the record list follows the tiles directly.
    if (!store.practiceRecords().isEmpty()) {
      column->addWidget(makeTrendRow());
      column->addSpacing(kCardGap);
      column->addWidget(makeModeCard());
      column->addSpacing(kCardGap);
      column->addWidget(makeHeatmapCard());
      column->addSpacing(20);
    }
    _recordsSection(column);
  }
  _page->present();
}

QLayout* StatsScreen::makeHeader(bool hasRecords) {
  QWidget* parent = _page->column();
  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  row->addLayout(makePageTitle(QStringLiteral("成绩统计"),
                               QStringLiteral("每一次练习都会留下记录，看看自己的速度曲线。"), parent),
                 1);
  if (hasRecords) {
    auto* clear = new CapsuleButton(QStringLiteral("清空记录"), CapsuleStyle::clearing(), parent);
    clear->setObjectName(QStringLiteral("clearRecords"));
    clear->setOnTap([this] { _confirmClear(); });
    row->addWidget(clear, 0, Qt::AlignVCenter);
  }
  return row;
}

// These figures are taken over all records, whereas the trend charts below use practice records
// alone.
QWidget* StatsScreen::makeStatTiles() {
  const AppStore& store = AppScope::of(this);
  auto* grid = new ResponsiveGrid(170, 14, 4, _page->column());
  grid->setObjectName(QStringLiteral("statTiles"));
  grid->addTile(new StatTile(QStringLiteral("总练习次数"),
                             QString::number(store.records().size()) + QStringLiteral(" 次"),
                             Icon::checkCircle, [] { return ThemeTokens::green(); }));
  grid->addTile(new StatTile(QStringLiteral("累计练习时长"),
                             formatDurationShort(store.totalDuration()), Icon::timer,
                             [] { return ThemeTokens::accent(); }));
  grid->addTile(new StatTile(QStringLiteral("最佳速度"), bestSpeedTileText(store.bestSpeed()),
                             Icon::bolt, [] { return ThemeTokens::teal(); }));
  grid->addTile(new StatTile(QStringLiteral("平均正确率"),
                             averageAccuracyTileText(store.records().size(), store.averageAccuracy()),
                             Icon::target, [] { return ThemeTokens::indigo(); }));
  return grid;
}

QWidget* StatsScreen::makeMistakesCard() {
  const MistakeBook& book = AppScope::of(this).mistakes();
  auto* card = new MistakesCard(book.entriesOf(GameScript::chinese).size(),
                                book.entriesOf(GameScript::english).size(), book.learned(),
                                _page->column());
  // Without a navigation callback the card gets no tap handler at all. The handler captures a copy
  // of the callback and not this screen.
  if (_onNavigate) {
    card->setOnTap([navigate = _onNavigate] { navigate(MistakesRoute{}); });
  }
  return card;
}

QWidget* StatsScreen::makeTrendRow() {
  const RecordList practice = AppScope::of(this).practiceRecords();
  QList<TrendPoint> speeds;
  QList<TrendPoint> accuracies;
  // With fewer than 20 runs the charts simply hold fewer points.
  const qsizetype count = std::min(kTrendRuns, practice.size());
  // The newest run is at index 0, so walking down to it puts the points in time order, oldest
  // first. With 50 runs the indices go from 19 to 0, with 3 runs from 2 to 0.
  for (qsizetype i = count - 1; i >= 0; --i) {
    speeds.append({practice[i].date, practice[i].speed});
    accuracies.append({practice[i].date, practice[i].accuracy});
  }
  // Speed has no natural upper bound and passes none; accuracy is a percentage and passes 100.
  auto* speed = new TrendChart(speeds, ThemeTokens::accent(), std::nullopt);
  auto* accuracy = new TrendChart(accuracies, ThemeTokens::green(), 100.0);
  return new TrendRow(
      _chartCard(speed, QStringLiteral("最近 20 次练习 · 字/分"), QStringLiteral("速度趋势")),
      _chartCard(accuracy, QStringLiteral("最近 20 次练习 · %"), QStringLiteral("正确率趋势")),
      _page->column());
}

QWidget* StatsScreen::makeModeCard() {
  const AppStore& store = AppScope::of(this);
  QList<ModeBarEntry> entries;
  // Each listed mode gets an entry, including one that has no runs yet.
  for (const PracticeMode mode : kChartModes) {
    entries.append({title(mode), store.averageSpeedFor(mode), tint(mode)});
  }
  QWidget* card = _chartCard(new ModeBarChart(entries), QStringLiteral("按练习模式比较 · 字/分"),
                             QStringLiteral("各模式平均速度"));
  // _chartCard() returns a card without a parent, so it is given one here. makeTrendRow() leaves
  // that step to TrendRow.
  card->setParent(_page->column());
  return card;
}

QWidget* StatsScreen::makeHeatmapCard() {
  const AppStore& store = AppScope::of(this);
  auto* card = new AppCard(_page->column(), QMargins(16, 16, 16, 16));
  card->setRadius(16);
  card->setObjectName(QStringLiteral("keyHeatmapCard"));
  card->setAccessibleName(QStringLiteral("键位热力图"));
  auto* measure = new SegmentedControl(
      {{Icon::target, QStringLiteral("错误率")}, {Icon::timer, QStringLiteral("平均用时")}}, card);
  measure->setObjectName(QStringLiteral("heatmapMeasure"));
  // Segment 0 is the error rate and segment 1 the average time, matching the order of the labels
  // above and the mapping in the handler below.
  measure->setSelected(_heatmapMeasure == HeatmapMeasure::errorRate ? 0 : 1);
  card->contentLayout()->addLayout(
      makeSectionHeader(QStringLiteral("键位热力图"), 13.5, measure, card));
  card->contentLayout()->addSpacing(2);
  auto* note = new TextLine(
      store.keyStats().isEmpty()
          ? QStringLiteral("完成一次键位、单词、文章或拼音练习后，这里会标出每个键的错误率。")
          : QStringLiteral(
                "越红越需要多练；把指针停在键上，或用方向键逐个查看命中、错按与常错成的键。"),
      9.5, 400, card);
  note->setTone(TextLine::Tone::faint);
  card->contentLayout()->addWidget(note);
  card->contentLayout()->addSpacing(12);
  auto* heatmap = new KeyHeatmap(card);
  heatmap->setObjectName(QStringLiteral("keyHeatmap"));
  heatmap->setVariant(store.keyboardVariantOption());
  heatmap->setMeasure(_heatmapMeasure);
  heatmap->setStats(store.keyStats());
  // Storing the choice in the member lets the next rebuild restore it; the control and the heatmap
  // are then updated directly, with no rebuild. The captured widgets are both children of this
  // card, so they live and go together.
  measure->setOnSelect([this, measure, heatmap](int index) {
    _heatmapMeasure = index == 0 ? HeatmapMeasure::errorRate : HeatmapMeasure::averageTime;
    measure->setSelected(index);
    heatmap->setMeasure(_heatmapMeasure);
  });
  card->contentLayout()->addWidget(heatmap);
  return card;
}

// Wraps a chart in a titled card and takes it over by parenting it to the chart area. The card
// itself has no parent on return: the caller must supply one. The area's fixed height keeps cards
// alike however tall their charts are.
QWidget* StatsScreen::_chartCard(QWidget* chart, const QString& subtitle, const QString& title) {
  auto* card = new AppCard(nullptr, QMargins(16, 16, 16, 16));
  card->setRadius(16);
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  card->setAccessibleName(title);
  card->contentLayout()->addLayout(
      makeSectionHeader(title, 13.5, makeSectionNote(subtitle, 9.5, card), card));
  card->contentLayout()->addSpacing(12);
  auto* area = new QWidget(card);
  area->setFixedHeight(kChartArea);
  auto* areaLayout = new QVBoxLayout(area);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  chart->setParent(area);
  areaLayout->addWidget(chart, 0, Qt::AlignTop);
  card->contentLayout()->addWidget(area);
  setAccessibleRole(chart, QAccessible::Chart);
  // A screen reader gets the title and the unit or range from the subtitle as one name.
  chart->setAccessibleName(title + QStringLiteral("，") + subtitle);
  return card;
}

void StatsScreen::_recordsSection(QVBoxLayout* column) {
  const AppStore& store = AppScope::of(this);
  QWidget* parent = _page->column();
  column->addLayout(makeSectionHeader(
      QStringLiteral("全部记录"), 15,
      makeSectionNote(QStringLiteral("共 %1 条").arg(store.records().size()), 10.5, parent),
      parent));
  column->addSpacing(12);
  // Raises the 0 of a first build to 60 and keeps a longer list as it was: after one "显示更多" on a
  // long history, a rebuild lists 120 again.
  _listedRecords = std::max(_listedRecords, kListedRecords);
  QWidget* list = makeRecordList(store.records(), _listedRecords, parent);
  list->setObjectName(QStringLiteral("allRecords"));
  column->addWidget(list);
  if (store.records().size() > _listedRecords) {
    // Rows are made only when asked for, so a long history costs the first build nothing.
    auto* more = new SecondaryButton(QStringLiteral("显示更多"), parent);
    more->setObjectName(QStringLiteral("moreRecords"));
    more->setOnTap([this, list, more] { showMoreRecords(list, more); });
    column->addSpacing(12);
    column->addWidget(more, 0, Qt::AlignHCenter);
  }
}

// Appends the next rows to the existing list. With 150 records the first tap goes from 60 to 120,
// the second from 120 to 150 and hides the button. Hiding leaves the button alive while its own
// tap handler is still running.
void StatsScreen::showMoreRecords(QWidget* list, QWidget* more) {
  const RecordList& records = AppScope::of(this).records();
  const qsizetype from = _listedRecords;
  _listedRecords = std::min(from + kListedRecords, records.size());
  extendRecordList(list, records, from, _listedRecords);
  if (_listedRecords >= records.size()) {
    more->hide();
  }
}

QWidget* StatsScreen::_emptyState() {
  auto* box = new EmptyStateCard(
      {.icon = Icon::trendingUp, .hue = &ThemeTokens::accent, .discOpacity = 0.10},
      QStringLiteral("还没有成绩记录"),
      QStringLiteral("完成任意一次练习或游戏后，这里会生成速度与正确率趋势。"), _page->column());
  box->setObjectName(QStringLiteral("noRecords"));
  return box;
}

void StatsScreen::_confirmClear() {
  // The screen can be destroyed while the dialog is open, in which case this pointer turns null
  // and nothing is touched.
  QPointer<StatsScreen> self(this);
  const bool yes = ConfirmDialog::ask(this, QStringLiteral("清空所有练习记录？"),
                                      QStringLiteral("清空后无法恢复，速度与正确率统计也会重置。"),
                                      QStringLiteral("清空"), ThemeTokens::red());
  // A yes counts only while the screen is still showing. The watch then brings the rebuild that
  // swaps the list for the empty state.
  if (yes && self && self->isVisible()) {
    AppScope::of(self).clearRecords();
  }
}
