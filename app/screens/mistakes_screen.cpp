/*
 * Shows the store's mistake book and turns taps into store calls or a navigation. The constructor
 * registers rebuild as a watcher and runs it once; rebuild then renews the column, fills it from
 * the book and presents it. The buttons and rows do not alter the page themselves: they change the
 * store, and the watcher brings the page up to date. A review is started in the store first and
 * navigated to afterwards.
 */
#include "screens/mistakes_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/accessible_role.h"
#include "controls/common/app_card.h"
#include "controls/common/capsule_button.h"
#include "controls/common/confirm_dialog.h"
#include "controls/common/empty_state_card.h"
#include "controls/common/primary_button.h"
#include "controls/common/segmented_control.h"
#include "controls/common/text_line.h"
#include "controls/mistakes/mistake_row.h"
#include "screens/screen_column.h"
#include "screens/screen_parts.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

// A long notebook lists its first entries; the review takes the top ones anyway.
constexpr qsizetype kListed = 120;

// A line one pixel high, inset by 14 on both sides: in a list 400 wide it covers x 14 to 385. The
// colour is read while painting, so a repaint picks up the current palette.
class RowDivider final : public QWidget {
 public:
  explicit RowDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect().adjusted(14, 0, -14, 0), AppPalette::of(this).border);
  }
};

QString scriptTitle(GameScript script) {
  return script == GameScript::chinese ? QStringLiteral("中文字词") : QStringLiteral("英文单词");
}

}  // namespace

MistakesScreen::MistakesScreen(Navigate onNavigate, QWidget* parent)
    : QWidget(parent), _onNavigate(std::move(onNavigate)) {
  setObjectName(QStringLiteral("mistakes"));
  setAccessibleName(QStringLiteral("错题本"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Created before rebuild is registered or called, because rebuild writes into it.
  _page = new ScreenColumn(this);
  layout->addWidget(_page);
  AppScope::watch(this, [this] { rebuild(); });
  rebuild();
}

// Does nothing for a script without entries, so no empty review can be started from here.
void MistakesScreen::startReview(GameScript script) {
  AppStore& store = AppScope::of(this);
  if (store.mistakes().entriesOf(script).isEmpty())
    return;
  // The store is told before the navigation, so the review is already started when the practice
  // route is opened. Without a navigation callback it is started, but no page changes.
  store.startMistakeReview(script);
  if (_onNavigate) {
    // Both scripts share the practice route and differ in mode and review id: Chinese entries are
    // typed in the Chinese mode, English ones in the words mode.
    _onNavigate(PracticeRoute{script == GameScript::chinese ? PracticeMode::chinese
                                                            : PracticeMode::words,
                              mistakeReviewID(script)});
  }
}

// The notebook is emptied only after a yes, and only if this screen still exists and is visible
// when the question returns. The guarded pointer is tested before the screen is used again.
void MistakesScreen::confirmClear() {
  QPointer<MistakesScreen> self(this);
  const bool yes = ConfirmDialog::ask(this, QStringLiteral("清空错题本？"),
                                      QStringLiteral("所有错题都会被移除，无法恢复；已掌握的数量会保留。"),
                                      QStringLiteral("清空"), ThemeTokens::red());
  if (yes && self && self->isVisible()) {
    AppScope::of(self).clearMistakes();
  }
}

// Builds the parts anew, so none of them has to be updated in place. The helpers take their parent
// from the page's column and therefore belong between renew and present.
void MistakesScreen::rebuild() {
  const MistakeBook& book = AppScope::of(this).mistakes();
  QVBoxLayout* column = _page->renew();
  column->addLayout(makeHeader(!book.isEmpty()));
  column->addSpacing(20);
  column->addWidget(makeRunsSetting());
  column->addSpacing(20);
  if (book.isEmpty()) {
    column->addWidget(makeEmptyState());
  } else {
    // Chinese comes before English, and a script without entries gets no heading or list at all.
    for (const GameScript script : {GameScript::chinese, GameScript::english}) {
      if (!book.entriesOf(script).isEmpty())
        addSection(column, script);
    }
  }
  _page->present();
}

// The count of learned entries is added to the subtitle only when it is above zero, and the clear
// button exists only while there is something to clear.
QLayout* MistakesScreen::makeHeader(bool hasEntries) {
  QWidget* parent = _page->column();
  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  const qint64 learned = AppScope::of(this).mistakes().learned();
  QString line = QStringLiteral("练习和游戏中敲错的字词都记在这里，复习时连续全对就会自动移出。");
  if (learned > 0)
    line += QStringLiteral("已掌握 %1 个。").arg(learned);
  row->addLayout(makePageTitle(QStringLiteral("错题本"), line, parent), 1);
  if (hasEntries) {
    auto* clear = new CapsuleButton(QStringLiteral("清空错题"), CapsuleStyle::clearing(), parent);
    clear->setObjectName(QStringLiteral("clearMistakes"));
    clear->setAccessibleName(QStringLiteral("清空错题"));
    clear->setOnTap([this] { confirmClear(); });
    row->addWidget(clear, 0, Qt::AlignVCenter);
  }
  return row;
}

QWidget* MistakesScreen::makeRunsSetting() {
  AppStore& store = AppScope::of(this);
  auto* card = new AppCard(_page->column(), QMargins(16, 12, 12, 12));
  card->setRadius(16);
  card->setObjectName(QStringLiteral("runsToLeave"));
  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(new TextLine(QStringLiteral("复习全对几次后移出"), 12.5, 600, card));
  auto* note = new TextLine(
      QStringLiteral("在“练习错题”里连续这么多次没有敲错的字词，会离开错题本。"), 10.5, 400, card);
  note->setTone(TextLine::Tone::faint);
  // Beside the five choices a narrow window leaves the note less than a line.
  note->setWordWrap(true);
  texts->addWidget(note);
  row->addLayout(texts, 1);
  QList<Segment> segments;
  // One segment for each permitted number, both ends included, so a segment's index is its number
  // of runs minus the fewest.
  for (int runs = MistakeBook::kFewestRunsToLeave; runs <= MistakeBook::kMostRunsToLeave; ++runs)
    segments.append({Icon::replay, QStringLiteral("%1 次").arg(runs)});
  auto* choice = new SegmentedControl(segments, card);
  choice->setObjectName(QStringLiteral("runsChoice"));
  choice->setAccessibleName(QStringLiteral("复习全对几次后移出"));
  // Turns the stored number into an index, and the handler below turns an index back. If the
  // fewest were 1, three runs would be index 2. Both sides must use the same offset.
  choice->setSelected(store.mistakes().runsToLeave() - MistakeBook::kFewestRunsToLeave);
  choice->setOnSelect([this](int index) {
    AppScope::of(this).setMistakeRunsToLeave(index + MistakeBook::kFewestRunsToLeave);
  });
  row->addWidget(choice, 0, Qt::AlignVCenter);
  card->contentLayout()->addLayout(row);
  return card;
}

// Appends heading, review button and list for one script. The heading and the accessible name give
// the full number of entries, even when the list is cut short.
void MistakesScreen::addSection(QVBoxLayout* column, GameScript script) {
  const AppStore& store = AppScope::of(this);
  const MistakeList entries = store.mistakes().entriesOf(script);
  QWidget* parent = _page->column();
  const bool chinese = script == GameScript::chinese;

  auto* header = new QHBoxLayout();
  header->setSpacing(12);
  header->addWidget(new TextLine(scriptTitle(script), 15, 700, parent));
  header->addWidget(makeSectionNote(QStringLiteral("共 %1 个").arg(entries.size()), 10.5, parent),
                    0, Qt::AlignVCenter);
  header->addStretch(1);
  auto* review = new PrimaryButton(QStringLiteral("练习错题"), parent);
  review->setObjectName(chinese ? QStringLiteral("reviewChinese") : QStringLiteral("reviewEnglish"));
  review->setAccessibleName(chinese ? QStringLiteral("练习中文错题") : QStringLiteral("练习英文错题"));
  review->setIcon(Icon::play);
  review->setCompact(true);
  review->setOnTap([this, script] { startReview(script); });
  header->addWidget(review);
  column->addLayout(header);
  column->addSpacing(12);

  auto* list = new AppCard(parent, QMargins(4, 4, 4, 4));
  list->setRadius(16);
  list->setObjectName(chinese ? QStringLiteral("chineseMistakes") : QStringLiteral("englishMistakes"));
  setAccessibleRole(list, QAccessible::List);
  list->setAccessibleName(scriptTitle(script) + QStringLiteral("错题，%1 个").arg(entries.size()));
  // With 150 entries, 120 rows are made and the line below the list speaks of the other 30. With
  // 120 or fewer that line is left out.
  const qsizetype shown = std::min(kListed, entries.size());
  for (qsizetype i = 0; i < shown; ++i) {
    // A divider goes before each row but the first, so 120 rows have 119 dividers and none at the
    // edges of the card.
    if (i > 0)
      list->contentLayout()->addWidget(new RowDivider(list));
    // The key is copied into both handlers, which run long after the local list of entries is
    // gone.
    const MistakeKey key = entries[i].key();
    auto* row = new MistakeRow(entries[i], store.practiceFont(), list);
    row->setOnKnown([this, key] { AppScope::of(this).markMistakeKnown(key); });
    row->setOnDelete([this, key] { AppScope::of(this).deleteMistake(key); });
    list->contentLayout()->addWidget(row);
  }
  column->addWidget(list);
  if (entries.size() > shown) {
    column->addSpacing(6);
    auto* more = new TextLine(QStringLiteral("另有 %1 个未列出，复习掉一些后会显示。")
                                  .arg(entries.size() - shown),
                              10.5, 400, parent);
    more->setTone(TextLine::Tone::faint);
    column->addWidget(more);
  }
  column->addSpacing(24);
}

// Stands in for the sections when the whole book is empty. The setting for the number of runs
// stays above it, since rebuild adds that in either case.
QWidget* MistakesScreen::makeEmptyState() {
  auto* box = new EmptyStateCard(
      {.icon = Icon::book, .hue = &ThemeTokens::orange, .discOpacity = 0.12},
      QStringLiteral("错题本是空的"),
      QStringLiteral("中文课程、英文单词与文章以及打字游戏里敲错的字词，会自动收进这里。"),
      _page->column());
  box->setObjectName(QStringLiteral("noMistakes"));
  return box;
}
