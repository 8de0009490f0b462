#include "screens/chinese_library_screen.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app_scope.h"
#include "controls/library/add_article_card.h"
#include "controls/common/app_card.h"
#include "controls/library/article_card.h"
#include "controls/common/card_painter.h"
#include "controls/common/confirm_dialog.h"
#include "controls/library/dynasty_chip.h"
#include "controls/common/figure_texts.h"
#include "controls/common/flow_layout.h"
#include "controls/common/gradient_badge.h"
#include "controls/common/icon_view.h"
#include "controls/library/library_search_field.h"
#include "controls/home/lesson_card.h"
#include "controls/library/library_tab_button.h"
#include "controls/library/poem_card.h"
#include "controls/common/primary_button.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/tap_button.h"
#include "controls/common/text_line.h"
#include "data/catalog.h"
#include "screens/article_editor_dialog.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/record_statistics.h"
#include "theme/app_palette.h"
#include "theme/mode_tint.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr int kMaxColumnWidth = 1080;
constexpr int kSideMargin = 28;
const QString kCustomPrefix = QStringLiteral("custom-");

// Holds back the layouts from `from` up to `top` while many children of `from` are
// shown or hidden: Qt lays out every enclosing layout at once each time a child is
// shown, which for a grid of hundreds of cards makes one filter step quadratic. The
// layouts catch up once, from the layout request the changes posted.
class HeldLayouts {
 public:
  HeldLayouts(QWidget* from, const QWidget* top) {
    for (QWidget* w = from; w != nullptr; w = w->parentWidget()) {
      if (QLayout* layout = w->layout(); layout != nullptr && layout->isEnabled()) {
        layout->setEnabled(false);
        _held.append(layout);
      }
      if (w == top) {
        break;
      }
    }
  }
  ~HeldLayouts() {
    for (QLayout* layout : _held) {
      layout->setEnabled(true);
    }
  }
  HeldLayouts(const HeldLayouts&) = delete;
  HeldLayouts& operator=(const HeldLayouts&) = delete;

 private:
  QList<QLayout*> _held;
};

// "首页" with a chevron, back to the home screen.
class BackLink final : public TapButton {
 public:
  explicit BackLink(QWidget* parent) : TapButton(parent) {
    setText(QStringLiteral("首页"));
    setAccessibleName(QStringLiteral("返回首页"));
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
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
    painter.drawText(QRectF(20.1, 0, width() - 20.1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    paintFocusRing(painter, rect(), 8);
  }

 private:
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
    paintRoundedBox(painter, rect(), ThemeTokens::activeMetrics().controlRadius + 5, palette.card,
                    palette.border);
  }
};

}  // namespace

ChineseLibraryScreen::ChineseLibraryScreen(Navigate navigate, QWidget* parent)
    : QWidget(parent), _navigate(std::move(navigate)) {
  setObjectName(QStringLiteral("chineseLibrary"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->viewport()->installEventFilter(this);
  outer->addWidget(_scroll);

  _column = new QWidget();
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(kSideMargin, 30, kSideMargin, 32);
  column->setSpacing(0);
  column->addWidget(makeHeader());
  column->addSpacing(24);
  column->addWidget(makeTabBar());
  column->addSpacing(16);
  _pages = new QVBoxLayout();
  _pages->setSpacing(0);
  column->addLayout(_pages);
  column->addStretch(1);
  _scroll->setWidget(_column);
  // The page background of the shell shows through (the scroll area fills by default).
  _column->setAutoFillBackground(false);

  AppScope::watch(this, [this] { refreshFromStore(); });
  refreshFromStore();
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
  row->addWidget(_tabButton(ChineseTab::basics, Icon::tiles, QStringLiteral("基础课程"),
                            QStringLiteral("课")));
  row->addWidget(_tabButton(ChineseTab::poems, Icon::book, QStringLiteral("诗词库"),
                            QStringLiteral("首")));
  row->addWidget(_tabButton(ChineseTab::mine, Icon::document, QStringLiteral("我的文章"),
                            QStringLiteral("篇")));
  row->addStretch(1);
  _newArticle = new PrimaryButton(QStringLiteral("新增文章"), bar);
  _newArticle->setCompact(true);
  _newArticle->setIcon(Icon::add);
  _newArticle->setColor(ThemeTokens::orange());
  _newArticle->setOnTap([this] { _openEditor(std::nullopt); });
  row->addWidget(_newArticle);
  return bar;
}

LibraryTabButton* ChineseLibraryScreen::_tabButton(ChineseTab tab, Icon icon,
                                                   const QString& label, const QString& unit) {
  auto* button = new LibraryTabButton(icon, label, unit);
  button->setOnTap([this, tab] { setTab(tab); });
  _tabs.append(button);
  return button;
}

LibraryTabButton* ChineseLibraryScreen::tabButton(ChineseTab tab) const {
  return _tabs.value(static_cast<int>(tab));
}

int ChineseLibraryScreen::_countFor(ChineseTab tab) const {
  switch (tab) {
    case ChineseTab::basics:
      return static_cast<int>(Catalog::instance().lessonsFor(PracticeMode::chinese).size());
    case ChineseTab::poems:
      return static_cast<int>(Catalog::instance().poems().size());
    case ChineseTab::mine:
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

void ChineseLibraryScreen::showTab() {
  for (int i = 0; i < _tabs.size(); ++i) {
    _tabs[i]->setOpen(i == static_cast<int>(_tab));
  }
  _newArticle->setVisible(_tab == ChineseTab::mine);
  QWidget* page = nullptr;
  switch (_tab) {
    case ChineseTab::basics:
      page = _basics();
      break;
    case ChineseTab::poems:
      page = _poems();
      break;
    case ChineseTab::mine:
      page = _mine();
      break;
  }
  for (QWidget* each : {_basicsPage, _poemsPage, _minePage}) {
    if (each != nullptr && each != page) {
      each->hide();
    }
  }
  page->show();
  _scroll->verticalScrollBar()->setValue(0);
}

QWidget* ChineseLibraryScreen::_sectionHeader(const QString& title, const QString& hint,
                                              QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(new TextLine(title, 15, 700, header));
  auto* hintLine = new TextLine(hint, 10.5, 400, header);
  hintLine->setTone(TextLine::Tone::faint);
  hintLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(hintLine, 1);
  return header;
}

void ChineseLibraryScreen::layoutColumn() {
  const int width = _scroll->viewport()->width();
  const int side = std::max(kSideMargin, (width - kMaxColumnWidth) / 2 + kSideMargin);
  QMargins margins = _column->layout()->contentsMargins();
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
  return QWidget::eventFilter(watched, event);
}

std::optional<double> ChineseLibraryScreen::bestSpeedOf(const QString& lessonID) const {
  const auto found = _bestSpeeds.constFind(lessonID);
  return found != _bestSpeeds.cend() ? std::optional<double>(*found) : std::nullopt;
}

void ChineseLibraryScreen::start(const QString& lessonID) {
  _navigate(PracticeRoute{PracticeMode::chinese, lessonID});
}

void ChineseLibraryScreen::refreshFromStore() {
  const AppStore& store = AppScope::of(this);
  _bestSpeeds = recordstats::bestSpeedsByLesson(store.records());
  const double modeBest = bestSpeedInMode(store.records(), PracticeMode::chinese);
  _headerBest->setText(speedText(modeBest));
  _headerBest->setVisible(modeBest > 0);
  _headerBestCaption->setVisible(modeBest > 0);
  for (ChineseTab tab : {ChineseTab::basics, ChineseTab::poems, ChineseTab::mine}) {
    tabButton(tab)->setCount(_countFor(tab));
  }
  refreshBasics();
  refreshPoemSpeeds();
  refreshMine();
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
  layout->addWidget(_sectionHeader(QStringLiteral("基础课程"),
                                   QStringLiteral("按提示输入完整拼音，拼完后自动跳到下一个字。"),
                                   _basicsPage));
  _basicsGrid = new ResponsiveGrid(320, 16, 2, _basicsPage);
  layout->addWidget(_basicsGrid);
  _pages->addWidget(_basicsPage);
  refreshBasics();
  return _basicsPage;
}

void ChineseLibraryScreen::refreshBasics() {
  if (_basicsGrid == nullptr) {
    return;
  }
  const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::chinese);
  // Most store changes leave every best speed as it was: keep the cards (and the
  // keyboard focus on one of them) unless one changed.
  bool current = _basicsGrid->count() == lessons.size();
  for (int i = 0; current && i < lessons.size(); ++i) {
    const auto* card = static_cast<const LessonCard*>(_basicsGrid->tileAt(i));
    current = card->bestSpeed() == bestSpeedOf(lessons[i]->id);
  }
  if (current) {
    return;
  }
  _basicsGrid->clear();
  for (const LessonPtr& lesson : lessons) {
    const QString id = lesson->id;
    auto* card = new LessonCard(lesson, bestSpeedOf(id), _basicsGrid);
    card->setOnTap([this, id] { start(id); });
    _basicsGrid->addTile(card);
  }
}

QList<QWidget*> ChineseLibraryScreen::basicLessonCards() const {
  QList<QWidget*> cards;
  for (int i = 0; _basicsGrid != nullptr && i < _basicsGrid->count(); ++i) {
    cards.append(_basicsGrid->tileAt(i));
  }
  return cards;
}

// Poems ---------------------------------------------------------------------------

QStringList ChineseLibraryScreen::_dynasties() const {
  QStringList dynasties{kAllDynasties};
  for (const PoemPtr& poem : Catalog::instance().poems()) {
    if (!dynasties.contains(poem->dynasty)) {
      dynasties.append(poem->dynasty);
    }
  }
  return dynasties;
}

QList<int> ChineseLibraryScreen::_filteredPoems() const {
  const QList<PoemPtr>& poems = Catalog::instance().poems();
  const QString needle = _query.trimmed().toLower();
  const bool allDynasties = _dynasty == kAllDynasties;
  QList<int> kept;
  for (int i = 0; i < poems.size(); ++i) {
    if (!allDynasties && poems[i]->dynasty != _dynasty) {
      continue;
    }
    if (!needle.isEmpty() && !_poemSearchTexts[i].contains(needle)) {
      continue;
    }
    kept.append(i);
  }
  return kept;
}

QWidget* ChineseLibraryScreen::_poems() {
  if (_poemsPage != nullptr) {
    return _poemsPage;
  }
  _poemsPage = new QWidget(_column);
  auto* layout = new QVBoxLayout(_poemsPage);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);

  auto* toolbar = new QHBoxLayout();
  toolbar->setSpacing(16);
  auto* filters = new QWidget(_poemsPage);
  auto* flow = new FlowLayout(filters, 10, 8);
  flow->addWidget(_searchField(filters));
  for (const QString& dynasty : _dynasties()) {
    flow->addWidget(_dynastyChip(dynasty, filters));
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  filters->setSizePolicy(policy);
  toolbar->addWidget(filters, 1);
  _poemCount = new TextLine(QString(), 11, 500, _poemsPage);
  _poemCount->setTone(TextLine::Tone::muted);
  _poemCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _poemCount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // As tall as the first row of filters, so the count sits level with the chips.
  _poemCount->setFixedHeight(LibrarySearchField::kHeight);
  toolbar->addWidget(_poemCount, 0, Qt::AlignTop);
  layout->addLayout(toolbar);

  const QList<PoemPtr>& poems = Catalog::instance().poems();
  _poemGrid = new ResponsiveGrid(285, 14, 3, _poemsPage);
  _poemCards.reserve(poems.size());
  _poemSearchTexts.reserve(poems.size());
  for (const PoemPtr& poem : poems) {
    const QString id = poem->lessonID;
    auto* card = new PoemCard(poem, std::nullopt, [this, id] { start(id); }, _poemGrid);
    _poemGrid->addTile(card);
    _poemCards.append(card);
    _poemSearchTexts.append(poem->searchText().toLower());
  }
  layout->addWidget(_poemGrid);
  _emptySearchCard = _emptySearch(_poemsPage);
  layout->addWidget(_emptySearchCard);
  _pages->addWidget(_poemsPage);
  refreshPoemSpeeds();
  applyPoemFilter();
  return _poemsPage;
}

QWidget* ChineseLibraryScreen::_searchField(QWidget* parent) {
  _search = new LibrarySearchField(parent);
  connect(_search, &LibrarySearchField::textChanged, this, [this](const QString& text) {
    _query = text;
    applyPoemFilter();
  });
  return _search;
}

DynastyChip* ChineseLibraryScreen::_dynastyChip(const QString& dynasty, QWidget* parent) {
  auto* chip = new DynastyChip(dynasty, parent);
  chip->setSelected(dynasty == _dynasty);
  chip->setOnTap([this, dynasty] { setDynasty(dynasty); });
  _chips.append(chip);
  return chip;
}

void ChineseLibraryScreen::setDynasty(const QString& dynasty) {
  if (dynasty == _dynasty) {
    return;
  }
  _dynasty = dynasty;
  for (DynastyChip* chip : _chips) {
    chip->setSelected(chip->dynasty() == _dynasty);
  }
  applyPoemFilter();
}

QWidget* ChineseLibraryScreen::_emptySearch(QWidget* parent) {
  auto* card = new AppCard(parent, QMargins(24, 40, 24, 40));
  QVBoxLayout* content = card->contentLayout();
  content->setSpacing(8);
  content->addWidget(
      new IconView(Icon::search, 32.2, [card] { return AppPalette::of(card).textFaint; }, card),
      0, Qt::AlignHCenter);
  auto* title = new TextLine(QStringLiteral("没有找到相关诗词"), 14, 600, card);
  title->setAlignment(Qt::AlignCenter);
  content->addWidget(title);
  auto* hint = new TextLine(QStringLiteral("换个关键词，或切换到其他朝代试试。"), 11.5, 400, card);
  hint->setTone(TextLine::Tone::muted);
  hint->setAlignment(Qt::AlignCenter);
  content->addWidget(hint);
  return card;
}

void ChineseLibraryScreen::applyPoemFilter() {
  if (_poemGrid == nullptr) {
    return;
  }
  const QList<int> kept = _filteredPoems();
  // Only the cards whose state changes are touched: a keystroke costs the difference,
  // not a rebuild of the library.
  const HeldLayouts held(_poemGrid, _column);
  qsizetype next = 0;
  for (int i = 0; i < _poemCards.size(); ++i) {
    const bool show = next < kept.size() && kept[next] == i;
    if (show) {
      ++next;
    }
    if (_poemCards[i]->isHidden() == show) {
      _poemCards[i]->setVisible(show);
    }
  }
  _poemCount->setText(QStringLiteral("共 ") + QString::number(kept.size()) +
                      QStringLiteral(" 首"));
  _poemGrid->setVisible(!kept.isEmpty());
  _emptySearchCard->setVisible(kept.isEmpty());
}

void ChineseLibraryScreen::refreshPoemSpeeds() {
  for (PoemCard* card : _poemCards) {
    card->setBestSpeed(bestSpeedOf(card->poem().lessonID));
  }
}

QList<PoemCard*> ChineseLibraryScreen::shownPoemCards() const {
  QList<PoemCard*> shown;
  for (PoemCard* card : _poemCards) {
    if (!card->isHidden()) {
      shown.append(card);
    }
  }
  return shown;
}

// The learner's articles ------------------------------------------------------------

QWidget* ChineseLibraryScreen::_mine() {
  if (_minePage != nullptr) {
    return _minePage;
  }
  _minePage = new QWidget(_column);
  auto* layout = new QVBoxLayout(_minePage);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(_sectionHeader(QStringLiteral("我的文章"),
                                   QStringLiteral("粘贴或输入任意中文内容，自动按拼音练习"),
                                   _minePage));
  _mineGrid = new ResponsiveGrid(320, 14, 3, _minePage);
  layout->addWidget(_mineGrid);
  _emptyArticlesCard = _emptyArticles(_minePage);
  layout->addWidget(_emptyArticlesCard);
  _pages->addWidget(_minePage);
  refreshMine();
  return _minePage;
}

QWidget* ChineseLibraryScreen::_emptyArticles(QWidget* parent) {
  auto* card = new AppCard(parent, QMargins(24, 40, 24, 40));
  QVBoxLayout* content = card->contentLayout();
  content->setSpacing(8);
  content->addWidget(new IconView(Icon::documentAdd, 36.8, &ThemeTokens::orange, card), 0,
                     Qt::AlignHCenter);
  auto* title = new TextLine(QStringLiteral("还没有自己的文章"), 14, 600, card);
  title->setAlignment(Qt::AlignCenter);
  content->addWidget(title);
  auto* hint = new TextLine(
      QStringLiteral("把喜欢的一段文字粘贴进来，就能生成专属的拼音练习。"), 11.5, 400, card);
  hint->setTone(TextLine::Tone::muted);
  hint->setAlignment(Qt::AlignCenter);
  content->addWidget(hint);
  content->addSpacing(10);
  auto* add = new PrimaryButton(QStringLiteral("添加第一篇文章"), card);
  add->setColor(ThemeTokens::orange());
  add->setOnTap([this] { _openEditor(std::nullopt); });
  content->addWidget(add, 0, Qt::AlignHCenter);
  return card;
}

void ChineseLibraryScreen::refreshMine() {
  if (_mineGrid == nullptr) {
    return;
  }
  const ArticleList& articles = AppScope::of(this).articles();
  const QList<ArticleCard*> shown = articleCards();
  bool current = _mineGrid->count() > 0 && shown.size() == articles.size();
  for (int i = 0; current && i < articles.size(); ++i) {
    current = shown[i]->article() == articles[i] &&
              shown[i]->bestSpeed() == bestSpeedOf(kCustomPrefix + articles[i].id);
  }
  if (current) {
    return;
  }
  _mineGrid->clear();
  int tallest = AddArticleCard::kMinimumHeight;
  for (const CustomArticle& article : articles) {
    const QString lessonID = kCustomPrefix + article.id;
    auto* card = new ArticleCard(
        article, bestSpeedOf(lessonID), [this, lessonID] { start(lessonID); }, [this, article] { _openEditor(article); },
        [this, article] { _confirmDelete(article); }, _mineGrid);
    tallest = std::max(tallest, card->sizeHint().height());
    _mineGrid->addTile(card);
  }
  if (!articles.isEmpty()) {
    auto* add = new AddArticleCard([this] { _openEditor(std::nullopt); }, _mineGrid);
    // As tall as the article cards beside it.
    add->setFixedHeight(tallest);
    _mineGrid->addTile(add);
  }
  _mineGrid->setVisible(!articles.isEmpty());
  _emptyArticlesCard->setVisible(articles.isEmpty());
}

QList<ArticleCard*> ChineseLibraryScreen::articleCards() const {
  QList<ArticleCard*> cards;
  for (int i = 0; _mineGrid != nullptr && i < _mineGrid->count(); ++i) {
    if (auto* card = qobject_cast<ArticleCard*>(_mineGrid->tileAt(i))) {
      cards.append(card);
    }
  }
  return cards;
}

AddArticleCard* ChineseLibraryScreen::addArticleCard() const {
  const int count = _mineGrid != nullptr ? _mineGrid->count() : 0;
  return count > 0 ? qobject_cast<AddArticleCard*>(_mineGrid->tileAt(count - 1)) : nullptr;
}

void ChineseLibraryScreen::_openEditor(const std::optional<CustomArticle>& article) {
  const QPointer<ChineseLibraryScreen> self(this);
  const std::optional<ArticleEditorResult> result = showArticleEditor(this, article);
  if (!result || self == nullptr || !isVisible()) {
    return;
  }
  AppStore& store = AppScope::of(this);
  const qint64 now = store.clock().nowMicros();
  CustomArticle saved;
  if (article) {
    saved = article->copyWith(result->title, result->text, now);
  } else {
    // Ids are creation times; two articles made within one microsecond (or under a
    // stopped test clock) must not share one, or saving the second would replace the first.
    qint64 id = now;
    const ArticleList& existing = store.articles();
    while (std::any_of(existing.begin(), existing.end(), [id](const CustomArticle& each) {
      return each.id == QString::number(id);
    })) {
      ++id;
    }
    saved = CustomArticle{QString::number(id), result->title, result->text, now, now};
  }
  store.saveArticle(saved);
  if (result->practiceAfterSave) {
    start(kCustomPrefix + saved.id);
  }
}

void ChineseLibraryScreen::_confirmDelete(const CustomArticle& article) {
  const QPointer<ChineseLibraryScreen> self(this);
  const bool yes = ConfirmDialog::ask(
      this, QStringLiteral("删除文章？"),
      QStringLiteral("「") + article.title + QStringLiteral("」删除后无法恢复，已有的练习记录会保留。"),
      QStringLiteral("删除"), ThemeTokens::red());
  if (yes && self != nullptr && isVisible()) {
    AppScope::of(this).deleteArticle(article.id);
  }
}
