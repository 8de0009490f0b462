/*
 * Shows the Chinese library as one scrolling column: a header, a tab bar and one of four pages,
 * each built on first use and then kept, hidden while another is open. showTab builds and swaps
 * the pages, while refreshFromStore, rerun through AppScope::watch, updates the header, the tab
 * counts and the pages that exist so far. The poem query and dynasty are held by the screen, so a
 * dynasty can be set before its page exists. Pages report a chosen lesson to start, which picks
 * the practice mode and calls _navigate. Dropped files are handed to the articles page.
 */
#include "screens/chinese_library_screen.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app_scope.h"
#include "controls/common/card_painter.h"
#include "controls/common/figure_texts.h"
#include "controls/common/gradient_badge.h"
#include "controls/common/pill.h"
#include "controls/common/primary_button.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/secondary_button.h"
#include "controls/common/tap_button.h"
#include "controls/common/text_line.h"
#include "controls/home/lesson_card.h"
#include "controls/home/mastery_pill.h"
#include "controls/library/library_copybook.h"
#include "controls/library/library_tab_button.h"
#include "data/article_import.h"
#include "data/catalog.h"
#include "data/english_article_lesson.h"
#include "data/shuangpin/shuangpin_course.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "screens/library_section_header.h"
#include "screens/my_articles_page.h"
#include "screens/shuangpin_course_page.h"
#include "store/app_store.h"
#include "store/lesson_progress.h"
#include "theme/app_palette.h"
#include "theme/mode_tint.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// This width includes the two side margins, so the content itself grows to about 1080 - 2 * 28 =
// 1024.
constexpr int kMaxColumnWidth = 1080;
constexpr int kSideMargin = 28;
// "首页" with a chevron, back to the home screen.
class BackLink final : public TapButton {
 public:
  explicit BackLink(QWidget* parent) : TapButton(parent) {
    setText(QStringLiteral("首页"));
    setAccessibleName(QStringLiteral("返回首页"));
    // Makes Qt repaint the link when the pointer enters or leaves; paintEvent picks its ink from
    // underMouse and would otherwise keep the old colour.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Adds up what paintEvent draws: a 16.1 icon, a gap of 4, the text and 8 to spare. Text 24 wide
  // gives 52.1, rounded up to 53 so that its end is not clipped. The height is at least 24.
  QSize sizeHint() const override {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(16.1 + 4 + metrics.horizontalAdvance(text()) + 8)),
            static_cast<int>(std::ceil(std::max<qreal>(24, metrics.height() + 6)))};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    const QColor ink = underMouse() ? palette.text : palette.textMuted;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIcon(painter, QRectF(0, 0, 16.1, height()), Icon::arrowBack, 16.1, ink);
    painter.setFont(font());
    painter.setPen(ink);
    // The text starts at 20.1, which is the icon width plus the gap of 4 from sizeHint; the
    // figures in both places have to change together.
    painter.drawText(QRectF(20.1, 0, width() - 20.1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    paintFocusRing(painter, rect(), 8);
  }

 private:
  // Hides QWidget::font, so sizeHint measures with the same font that paintEvent draws with. The
  // widget's own font is never set, hence the explicit setFont on the painter.
  QFont font() const { return appText(this, 11.5, {.weight = 500}); }
};

// The rounded bar that holds the tabs.
class TabBar final : public QWidget {
 public:
  explicit TabBar(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The extra 5 equals the inset that makeTabBar gives the row, so a corner of controlRadius
    // inside the bar runs parallel to the bar's own.
    paintRoundedBox(painter, rect(), ThemeTokens::activeMetrics().controlRadius + 5, palette.card,
                    palette.border);
  }
};

}  // namespace

ChineseLibraryScreen::ChineseLibraryScreen(Navigate navigate, QWidget* parent)
    : QWidget(parent), _navigate(std::move(navigate)) {
  setObjectName(QStringLiteral("chineseLibrary"));
  // Text files dropped anywhere on the library become own articles.
  setAcceptDrops(true);
  _copybook = new LibraryCopybook(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  // Sends the viewport's resizes through eventFilter, which re-centres the column.
  _scroll->viewport()->installEventFilter(this);
  outer->addWidget(_scroll);

  // Created without a parent because setWidget takes ownership below. It has to exist before
  // makeHeader and makeTabBar, which use it as the parent of their widgets.
  _column = new QWidget();
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(kSideMargin, 30, kSideMargin, 32);
  column->setSpacing(0);
  column->addWidget(makeHeader());
  column->addSpacing(24);
  column->addWidget(makeTabBar());
  column->addSpacing(16);
  // Stays empty until showTab; each page adds itself here when it is first built. The stretch
  // added after it keeps a short page at the top.
  _pages = new QVBoxLayout();
  _pages->setSpacing(0);
  column->addLayout(_pages);
  column->addStretch(1);
  // Has to come before auto-fill is switched off, because setWidget switches it on for the widget
  // it receives.
  _scroll->setWidget(_column);
  // The page background of the shell shows through (the scroll area fills by default).
  _column->setAutoFillBackground(false);

  AppScope::watch(this, [this] { refreshFromStore(); });
  // Needs the header lines and tab buttons made above. No page exists yet, so this call only fills
  // the header and the counts.
  refreshFromStore();
  // Called directly because setTab returns early for the tab that is already current, and the
  // first page would never be built.
  showTab();
}

QWidget* ChineseLibraryScreen::makeHeader() {
  auto* header = new QWidget(_column);
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);
  auto* back = new BackLink(header);
  back->setOnTap([this] { _navigate(HomeRoute{}); });
  layout->addWidget(back, 0, Qt::AlignLeft);

  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  auto* badge = new GradientBadge(gradient(PracticeMode::chinese), Icon::translate, 58, 15, 26.45,
                                  header);
  badge->setGlow({withOpacity(tint(PracticeMode::chinese), 0.3), 10, QPointF(0, 5)});
  row->addWidget(badge);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  texts->addStretch(1);
  texts->addWidget(new TextLine(title(PracticeMode::chinese), 24, 700, header));
  auto* description =
      new TextLine(QStringLiteral("短文、诗词与自建文章，看汉字敲拼音"), 12.5, 400, header);
  description->setTone(TextLine::Tone::muted);
  texts->addWidget(description);
  texts->addStretch(1);
  row->addLayout(texts, 1);

  auto* best = new QVBoxLayout();
  best->setSpacing(2);
  best->addStretch(1);
  // Caption and figure are kept as fields because refreshFromStore hides both while there is no
  // best speed.
  _headerBestCaption = new TextLine(QStringLiteral("最佳速度"), 10, 400, header);
  _headerBestCaption->setTone(TextLine::Tone::faint);
  _headerBestCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _headerBest = new TextLine(QString(), 18, 700, header);
  _headerBest->setColor([] { return tint(PracticeMode::chinese); });
  _headerBest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  best->addWidget(_headerBestCaption);
  best->addWidget(_headerBest);
  best->addStretch(1);
  row->addLayout(best);
  layout->addLayout(row);
  return header;
}

QWidget* ChineseLibraryScreen::makeTabBar() {
  auto* bar = new TabBar(_column);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(5, 5, 8, 5);
  row->setSpacing(4);
  // The tabs have to be added in the order of the ChineseTab values: tabButton uses the value as
  // an index into _tabs, and showTab compares it with the position.
  row->addWidget(_tabButton(ChineseTab::basics, Icon::tiles, QStringLiteral("基础课程"),
                            QStringLiteral("课")));
  row->addWidget(_tabButton(ChineseTab::poems, Icon::book, QStringLiteral("诗词库"),
                            QStringLiteral("首")));
  row->addWidget(_tabButton(ChineseTab::mine, Icon::document, QStringLiteral("我的文章"),
                            QStringLiteral("篇")));
  row->addWidget(_tabButton(ChineseTab::shuangpin, Icon::keyboard, QStringLiteral("双拼入门"),
                            QStringLiteral("课")));
  row->addStretch(1);
  _newArticle = new PrimaryButton(QStringLiteral("新增文章"), bar);
  _newArticle->setCompact(true);
  _newArticle->setIcon(Icon::add);
  _newArticle->setColor(ThemeTokens::orange());
  // Goes through _mine rather than _minePage, so the page is built first if it does not exist yet.
  _newArticle->setOnTap([this] { _mine()->openEditor(std::nullopt); });
  _importArticles = new SecondaryButton(QStringLiteral("从文件导入…"), bar);
  _importArticles->setCompact(true);
  _importArticles->setOnTap([this] { _mine()->pickAndImport(); });
  row->addWidget(_importArticles);
  row->addWidget(_newArticle);
  return bar;
}

LibraryTabButton* ChineseLibraryScreen::_tabButton(ChineseTab tab, Icon icon,
                                                   const QString& label, const QString& unit) {
  // Has no parent here; adding it to the bar's layout gives it one.
  auto* button = new LibraryTabButton(icon, label, unit);
  button->setOnTap([this, tab] { setTab(tab); });
  _tabs.append(button);
  return button;
}

LibraryTabButton* ChineseLibraryScreen::tabButton(ChineseTab tab) const {
  // QList::value returns a null pointer for an index outside the list, where operator[] would be
  // out of bounds.
  return _tabs.value(static_cast<int>(tab));
}

int ChineseLibraryScreen::_countFor(ChineseTab tab) const {
  switch (tab) {
    case ChineseTab::basics:
      return static_cast<int>(Catalog::instance().lessonsFor(PracticeMode::chinese).size());
    case ChineseTab::poems:
      return static_cast<int>(Catalog::instance().poems().size());
    case ChineseTab::shuangpin:
      // The number of lessons depends on the scheme. Before the page exists there is no chosen
      // scheme to ask for, so firstScheme supplies it.
      return static_cast<int>(
          shuangpinCourse(_shuangpinPage != nullptr
                              ? _shuangpinPage->schemeId()
                              : ShuangpinCoursePage::firstScheme(AppScope::of(this)))
              ->lessons()
              .size());
    case ChineseTab::mine:
      // Leaves the switch for the return below, which also gives the function a value on every
      // path.
      break;
  }
  return static_cast<int>(AppScope::of(this).articles().size());
}

void ChineseLibraryScreen::setTab(ChineseTab tab) {
  if (tab == _tab) {
    return;
  }
  _tab = tab;
  showTab();
}

// Opens the page of _tab. Besides swapping pages it marks the open tab and shows the two article
// buttons only on the learner's own tab.
void ChineseLibraryScreen::showTab() {
  for (int i = 0; i < _tabs.size(); ++i) {
    _tabs[i]->setOpen(i == static_cast<int>(_tab));
  }
  _newArticle->setVisible(_tab == ChineseTab::mine);
  _importArticles->setVisible(_tab == ChineseTab::mine);
  QWidget* page = nullptr;
  switch (_tab) {
    case ChineseTab::basics:
      // Each of these getters builds its page on the first call and returns the same one
      // afterwards.
      page = _basics();
      break;
    case ChineseTab::poems:
      page = _poems();
      break;
    case ChineseTab::mine:
      page = _mine();
      break;
    case ChineseTab::shuangpin:
      page = _shuangpin();
      break;
  }
  // Pages not built yet are null and skipped. The others are hidden before the new one is shown,
  // so two pages do not share the column's height.
  for (QWidget* each :
       std::initializer_list<QWidget*>{_basicsPage, _poemsPage, _minePage, _shuangpinPage}) {
    if (each != nullptr && each != page) {
      each->hide();
    }
  }
  page->show();
  // All pages share one scroll area, so without this the offset of a long page would carry over to
  // the next tab.
  _scroll->verticalScrollBar()->setValue(0);
}

void ChineseLibraryScreen::layoutColumn() {
  const int width = _scroll->viewport()->width();
  // Centres the column once the viewport is wider than kMaxColumnWidth. At 1480 the side is 200 +
  // 28 = 228; at 1000 the sum is -40 + 28 = -12 and the minimum of 28 applies.
  const int side = std::max(kSideMargin, (width - kMaxColumnWidth) / 2 + kSideMargin);
  QMargins margins = _column->layout()->contentsMargins();
  // Left and right are set together, so comparing one is enough. An unchanged side leaves the
  // layout alone, which avoids another layout pass on each resize that only changes the height.
  if (margins.left() != side) {
    margins.setLeft(side);
    margins.setRight(side);
    _column->layout()->setContentsMargins(margins);
  }
}

bool ChineseLibraryScreen::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's width (not the screen's) decides the column's margins: it is set
  // after the screen's own resize, and shrinks when the scroll bar appears.
  if (watched == _scroll->viewport() && event->type() == QEvent::Resize) {
    layoutColumn();
  }
  // The resize is only observed: the base class returns false, so the viewport still handles the
  // event itself.
  return QWidget::eventFilter(watched, event);
}

// Also handed to the poem and article pages as a callback, so they read speeds from the store at
// the time they refresh.
std::optional<double> ChineseLibraryScreen::bestSpeedOf(const QString& lessonID) const {
  return AppScope::of(this).lessonProgress().bestSpeed(lessonID);
}

void ChineseLibraryScreen::start(const QString& lessonID) {
  // An English own article is practised in the English articles mode.
  PracticeMode mode = PracticeMode::chinese;
  // Own articles are recognised by the id "custom-" plus the article's id: an article "7" matches
  // the lesson "custom-7". The mode is derived from the text as it is now, so an article edited
  // from Chinese to English starts in the other mode. An id that matches no article keeps the
  // Chinese mode.
  for (const CustomArticle& article : AppScope::of(this).articles()) {
    if (QStringLiteral("custom-") + article.id == lessonID) {
      mode = articleModeOf(article.text);
    }
  }
  _navigate(PracticeRoute{mode, lessonID});
}

// Used for both the drag and the drop, so the two agree on what is accepted. Remote URLs and names
// that isImportableFileName refuses are left out, and a mixed selection keeps its usable files.
QStringList ChineseLibraryScreen::droppedFiles(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr) {
    return paths;
  }
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && isImportableFileName(url.fileName())) {
      paths.append(url.toLocalFile());
    }
  }
  return paths;
}

void ChineseLibraryScreen::dragEnterEvent(QDragEnterEvent* event) {
  // Without this acceptance Qt delivers no drop to the screen, so a drag with no usable file is
  // refused as it enters.
  if (!droppedFiles(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void ChineseLibraryScreen::dropEvent(QDropEvent* event) {
  const QStringList paths = droppedFiles(event->mimeData());
  if (paths.isEmpty()) {
    return;
  }
  event->acceptProposedAction();
  // Switches the tab first, so the articles page exists and is visible when the import runs. The
  // queued call holds its own copy of the paths, as the event and its mime data are gone by then,
  // and with `this` as context Qt discards the call if the screen is destroyed first.
  setTab(ChineseTab::mine);
  // After the drop has finished: the import may ask questions in modal dialogs.
  QMetaObject::invokeMethod(
      this, [this, paths] { _mine()->importFiles(paths); }, Qt::QueuedConnection);
}

// Runs once from the constructor and again through the store watch, so it has to cope with any mix
// of built and unbuilt pages.
void ChineseLibraryScreen::refreshFromStore() {
  const AppStore& store = AppScope::of(this);
  const double modeBest = bestSpeedInMode(store.records(), PracticeMode::chinese);
  _headerBest->setText(speedText(modeBest));
  // A best of 0 means there is nothing to show; figure and caption disappear together.
  _headerBest->setVisible(modeBest > 0);
  _headerBestCaption->setVisible(modeBest > 0);
  for (ChineseTab tab :
       {ChineseTab::basics, ChineseTab::poems, ChineseTab::mine, ChineseTab::shuangpin}) {
    tabButton(tab)->setCount(_countFor(tab));
  }
  // Makes its own check for a page that is not built yet.
  refreshBasics();
  if (_poemsPage != nullptr) {
    _poemsPage->refreshSpeeds();
  }
  if (_minePage != nullptr) {
    _minePage->refresh();
  }
  if (_shuangpinPage != nullptr) {
    _shuangpinPage->refresh();
  }
}

// Basics --------------------------------------------------------------------------

QWidget* ChineseLibraryScreen::_basics() {
  if (_basicsPage != nullptr) {
    return _basicsPage;
  }
  _basicsPage = new QWidget(_column);
  auto* layout = new QVBoxLayout(_basicsPage);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  QWidget* header = makeLibrarySectionHeader(
      QStringLiteral("基础课程"), QStringLiteral("按提示输入完整拼音，拼完后自动跳到下一个字。"),
      _basicsPage);
  // Starts with zeros; refreshBasics at the end of this method sets the real numbers.
  _basicsMastery = makeMasteryPill(0, 0, header);
  // The cast relies on the section header having a QHBoxLayout. Index 1 makes the pill the second
  // item of that row.
  static_cast<QHBoxLayout*>(header->layout())->insertWidget(1, _basicsMastery, 0, Qt::AlignVCenter);
  layout->addWidget(header);
  _basicsGrid = new ResponsiveGrid(320, 16, 2, _basicsPage);
  layout->addWidget(_basicsGrid);
  _pages->addWidget(_basicsPage);
  // Comes last because it writes to both the pill and the grid created above.
  refreshBasics();
  return _basicsPage;
}

void ChineseLibraryScreen::refreshBasics() {
  // The grid exists only once the tab has been opened; until then there is nothing to update.
  if (_basicsGrid == nullptr) {
    return;
  }
  const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::chinese);
  const LessonProgress& progress = AppScope::of(this).lessonProgress();
  const int mastered = progress.masteredCount(lessons);
  _basicsMastery->setLabel(masteryCountText(mastered, static_cast<int>(lessons.size())));
  _basicsMastery->setAccessibleName(
      QStringLiteral("已掌握 %1 课，共 %2 课").arg(mastered).arg(lessons.size()));
  _basicsMastery->setVisible(!lessons.isEmpty());
  // Most store changes leave every mark and best as it was: keep the cards (and the
  // keyboard focus on one of them) unless one changed.
  bool current = _basicsGrid->count() == lessons.size();
  // Compares tile by tile and stops at the first difference. Cards are added in lesson order, so
  // tile i belongs to lessons[i], and the cast holds because only LessonCards are put into this
  // grid. On the first run the counts differ, so the cards get built.
  for (int i = 0; current && i < lessons.size(); ++i) {
    const auto* card = static_cast<const LessonCard*>(_basicsGrid->tileAt(i));
    // Null for a lesson without stored figures, which the comparison below treats as no mark and
    // no accuracy. A further figure shown on the card would have to be compared here as well, or
    // its changes would not trigger a rebuild.
    const LessonFigures* figures = progress.find(lessons[i]->id);
    current = card->bestSpeed() == bestSpeedOf(lessons[i]->id) &&
              card->mark() == (figures ? figures->mark() : LessonMark::none) &&
              card->bestAccuracy() ==
                  (figures ? std::optional(figures->bestAccuracy) : std::nullopt);
  }
  if (current) {
    return;
  }
  // One changed lesson rebuilds the whole grid, so pointers obtained from basicLessonCards do not
  // outlast a refresh.
  _basicsGrid->clear();
  for (const LessonPtr& lesson : lessons) {
    // A copy for the handler, which runs long after the loop's `lesson` reference has ended.
    const QString id = lesson->id;
    auto* card = new LessonCard(lesson, progress.find(id), _basicsGrid);
    card->setOnTap([this, id] { start(id); });
    _basicsGrid->addTile(card);
  }
}

QList<QWidget*> ChineseLibraryScreen::basicLessonCards() const {
  QList<QWidget*> cards;
  // The null test in the loop condition yields an empty list while the tab has not been opened.
  for (int i = 0; _basicsGrid != nullptr && i < _basicsGrid->count(); ++i) {
    cards.append(_basicsGrid->tileAt(i));
  }
  return cards;
}

// Poems ---------------------------------------------------------------------------

PoemLibraryPage* ChineseLibraryScreen::_poems() {
  if (_poemsPage != nullptr) {
    return _poemsPage;
  }
  _poemsPage = new PoemLibraryPage(
      _dynasty, [this](const QString& lessonID) { return bestSpeedOf(lessonID); }, _column);
  connect(_poemsPage, &PoemLibraryPage::lessonChosen, this, &ChineseLibraryScreen::start);
  // The query is stored in the screen so that setDynasty can apply both filters together later.
  connect(_poemsPage, &PoemLibraryPage::queryEdited, this, [this](const QString& text) {
    _query = text;
    _poemsPage->applyFilter(_query, _dynasty);
  });
  connect(_poemsPage, &PoemLibraryPage::dynastyPicked, this, &ChineseLibraryScreen::setDynasty);
  _pages->addWidget(_poemsPage);
  _poemsPage->refreshSpeeds();
  // Applies a dynasty that was set while the page did not exist yet.
  _poemsPage->applyFilter(_query, _dynasty);
  return _poemsPage;
}

void ChineseLibraryScreen::setDynasty(const QString& dynasty) {
  // Also ends a round trip should selecting a chip on the page report back through dynastyPicked:
  // _dynasty is updated before the page is told.
  if (dynasty == _dynasty) {
    return;
  }
  _dynasty = dynasty;
  // Without a page the choice is only remembered, and _poems applies it when it builds the page.
  if (_poemsPage != nullptr) {
    _poemsPage->selectDynasty(_dynasty);
    _poemsPage->applyFilter(_query, _dynasty);
  }
}

// This and the other poem accessors answer with null or an empty list until the poem tab has been
// opened; they do not build the page themselves.
LibrarySearchField* ChineseLibraryScreen::searchField() const {
  return _poemsPage != nullptr ? _poemsPage->searchField() : nullptr;
}

const QList<DynastyChip*>& ChineseLibraryScreen::dynastyChips() const {
  // The method returns a reference, so the empty list has to outlive the call; a temporary would
  // leave the caller with a dangling reference.
  static const QList<DynastyChip*> none;
  return _poemsPage != nullptr ? _poemsPage->dynastyChips() : none;
}

TextLine* ChineseLibraryScreen::poemCountLine() const {
  return _poemsPage != nullptr ? _poemsPage->poemCountLine() : nullptr;
}

QWidget* ChineseLibraryScreen::emptySearchCard() const {
  return _poemsPage != nullptr ? _poemsPage->emptySearchCard() : nullptr;
}

QList<PoemCard*> ChineseLibraryScreen::shownPoemCards() const {
  return _poemsPage != nullptr ? _poemsPage->shownPoemCards() : QList<PoemCard*>();
}

// The learner's articles ------------------------------------------------------------

MyArticlesPage* ChineseLibraryScreen::_mine() {
  if (_minePage != nullptr) {
    return _minePage;
  }
  // The callback captures the screen, which is fine for the page's lifetime: the page is a child
  // of _column and goes down with it.
  _minePage = new MyArticlesPage([this](const QString& lessonID) { return bestSpeedOf(lessonID); },
                                 _column);
  connect(_minePage, &MyArticlesPage::lessonChosen, this, &ChineseLibraryScreen::start);
  _pages->addWidget(_minePage);
  // Store changes that came before the page existed did not reach it, so it is filled once here.
  _minePage->refresh();
  return _minePage;
}

// Returns by value, so unlike dynastyChips it can hand out a temporary empty list.
QList<ArticleCard*> ChineseLibraryScreen::articleCards() const {
  return _minePage != nullptr ? _minePage->articleCards() : QList<ArticleCard*>();
}

AddArticleCard* ChineseLibraryScreen::addArticleCard() const {
  return _minePage != nullptr ? _minePage->addArticleCard() : nullptr;
}

QWidget* ChineseLibraryScreen::emptyArticlesCard() const {
  return _minePage != nullptr ? _minePage->emptyArticlesCard() : nullptr;
}

// The 双拼 course ---------------------------------------------------------------------

ShuangpinCoursePage* ChineseLibraryScreen::_shuangpin() {
  if (_shuangpinPage != nullptr) {
    return _shuangpinPage;
  }
  _shuangpinPage = new ShuangpinCoursePage(_column);
  connect(_shuangpinPage, &ShuangpinCoursePage::lessonChosen, this, &ChineseLibraryScreen::start);
  // Lesson counts differ between schemes, and a switch on the page need not change the store. The
  // tab's count is therefore updated here, with _countFor reading the scheme from the page.
  connect(_shuangpinPage, &ShuangpinCoursePage::schemeShown, this, [this] {
    tabButton(ChineseTab::shuangpin)->setCount(_countFor(ChineseTab::shuangpin));
  });
  _pages->addWidget(_shuangpinPage);
  return _shuangpinPage;
}
