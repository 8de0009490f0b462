/*
 * Builds a card for every poem once, then answers each filter by changing which cards are hidden
 * and which lead the grid. Edits travel outward as signals; the page does not act on them until
 * the owner calls applyFilter() and selectDynasty() with the new values. Catalog position ties
 * everything together: entry i of the catalog list, of _poemCards and of the search results is the
 * same poem. After construction the owner must call applyFilter() for the count and the empty card
 * to be right, and refreshSpeeds() for the speeds.
 */
#include "screens/poem_library_page.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "controls/common/app_card.h"
#include "controls/common/flow_layout.h"
#include "controls/common/icon_view.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/text_line.h"
#include "controls/library/dynasty_chip.h"
#include "controls/library/library_search_field.h"
#include "controls/library/poem_card.h"
#include "data/catalog.h"
#include "theme/app_palette.h"

namespace {

// Holds back the layouts from `from` up to `top` while many children of `from` are
// shown or hidden: Qt lays out every enclosing layout at once each time a child is
// shown, which for a grid of hundreds of cards makes one filter step quadratic. The
// layouts catch up once, from the layout request the changes posted.
class HeldLayouts {
 public:
  // Walks up the parents from `from` and disables each layout on the way. If `top` is null or not
  // an ancestor, the walk goes on to the outermost widget.
  HeldLayouts(QWidget* from, const QWidget* top) {
    for (QWidget* w = from; w != nullptr; w = w->parentWidget()) {
      // A layout already disabled is not recorded, so the destructor never enables one that
      // somebody else is holding.
      if (QLayout* layout = w->layout(); layout != nullptr && layout->isEnabled()) {
        layout->setEnabled(false);
        _held.append(layout);
      }
      // Tested after the layout is handled, so the layout of `top` itself is held too.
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
  // A copy would enable the layouts when it died, while the first holder still counts on them
  // being off.
  HeldLayouts(const HeldLayouts&) = delete;
  HeldLayouts& operator=(const HeldLayouts&) = delete;

 private:
  QList<QLayout*> _held;
};

}  // namespace

PoemLibraryPage::PoemLibraryPage(const QString& dynasty,
                                 std::function<std::optional<double>(const QString&)> bestSpeedOf,
                                 QWidget* parent)
    : QWidget(parent), _bestSpeedOf(std::move(bestSpeedOf)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);

  auto* toolbar = new QHBoxLayout();
  toolbar->setSpacing(16);
  auto* filters = new QWidget(this);
  auto* flow = new FlowLayout(filters, 10, 8);
  flow->addWidget(_searchField(filters));
  for (const QString& each : _dynasties()) {
    flow->addWidget(_dynastyChip(each, dynasty, filters));
  }
  // The chips wrap onto more rows as the width shrinks, so the height of this strip follows from
  // its width; the flag declares that to the enclosing layouts.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  filters->setSizePolicy(policy);
  toolbar->addWidget(filters, 1);
  _poemCount = new TextLine(QString(), 11, 500, this);
  _poemCount->setTone(TextLine::Tone::muted);
  _poemCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _poemCount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // As tall as the first row of filters, so the count sits level with the chips.
  _poemCount->setFixedHeight(LibrarySearchField::kHeight);
  toolbar->addWidget(_poemCount, 0, Qt::AlignTop);
  layout->addLayout(toolbar);

  const QList<PoemPtr>& poems = Catalog::instance().poems();
  _poemGrid = new ResponsiveGrid(285, 14, 3, this);
  _poemCards.reserve(poems.size());
  // Cards are appended in catalog order and none is ever removed or moved in _poemCards, because
  // applyFilter() uses search results as indexes into it. They start without a speed.
  for (const PoemPtr& poem : poems) {
    const QString id = poem->lessonID;
    auto* card = new PoemCard(
        poem, std::nullopt, [this, id] { Q_EMIT lessonChosen(id); }, _poemGrid);
    _poemGrid->addTile(card);
    _poemCards.append(card);
  }
  // Built from the same list as the cards, so the positions it finds fit both.
  _searchIndex = PoemSearchIndex(
      poems, [](char32_t character) { return Catalog::instance().pinyinOf(character); });
  layout->addWidget(_poemGrid);
  _emptySearchCard = _emptySearch(this);
  layout->addWidget(_emptySearchCard);
}

// Lists the dynasties in order of first appearance after the catch-all chip: poems of dynasties A,
// B, A give the catch-all, A, B.
QStringList PoemLibraryPage::_dynasties() {
  QStringList dynasties{kAllDynasties};
  for (const PoemPtr& poem : Catalog::instance().poems()) {
    if (!dynasties.contains(poem->dynasty)) {
      dynasties.append(poem->dynasty);
    }
  }
  return dynasties;
}

PoemSearchIndex::Found PoemLibraryPage::_filteredPoems(const QString& query,
                                                       const QString& dynasty) const {
  const QList<PoemPtr>& poems = Catalog::instance().poems();
  const bool allDynasties = dynasty == kAllDynasties;
  // The predicate borrows these locals by reference, so it may be used only during this call.
  return _searchIndex.find(
      query, [&](int i) { return allDynasties || poems[i]->dynasty == dynasty; });
}

QWidget* PoemLibraryPage::_searchField(QWidget* parent) {
  _search = new LibrarySearchField(parent);
  connect(_search, &LibrarySearchField::textChanged, this,
          [this](const QString& text) { Q_EMIT queryEdited(text); });
  return _search;
}

// A tap only reports the dynasty; the mark moves when the owner calls selectDynasty().
DynastyChip* PoemLibraryPage::_dynastyChip(const QString& dynasty, const QString& chosen,
                                           QWidget* parent) {
  auto* chip = new DynastyChip(dynasty, parent);
  chip->setSelected(dynasty == chosen);
  chip->setOnTap([this, dynasty] { Q_EMIT dynastyPicked(dynasty); });
  _chips.append(chip);
  return chip;
}

void PoemLibraryPage::selectDynasty(const QString& dynasty) {
  for (DynastyChip* chip : _chips) {
    chip->setSelected(chip->dynasty() == dynasty);
  }
}

QWidget* PoemLibraryPage::_emptySearch(QWidget* parent) {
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

// The first exactCount entries of the result are the exact title matches. With five cards, a
// result of {4, 1, 2} and an exactCount of 1, cards 1, 2 and 4 are shown, 0 and 3 hidden, and card
// 4 leads the grid.
void PoemLibraryPage::applyFilter(const QString& query, const QString& dynasty) {
  const PoemSearchIndex::Found found = _filteredPoems(query, dynasty);
  const QList<int>& kept = found.poems;
  // Only the cards whose state changes are touched: a keystroke costs the difference,
  // not a rebuild of the library. The layouts are held up to the library's column,
  // which stacks this page with the others.
  const HeldLayouts held(_poemGrid, parentWidget());
  QList<bool> shown(_poemCards.size(), false);
  for (const int i : kept) {
    shown[i] = true;
  }
  // The grid takes plain widgets while shownPoemCards() needs PoemCard pointers, and a QList of
  // one does not convert to the other, hence two lists with the same content.
  QList<QWidget*> leading;
  for (qsizetype i = 0; i < found.exactCount; ++i) {
    leading.append(_poemCards[kept[i]]);
  }
  _poemGrid->setLeadingTiles(leading);
  _leadingCards.clear();
  for (qsizetype i = 0; i < found.exactCount; ++i) {
    _leadingCards.append(_poemCards[kept[i]]);
  }
  for (int i = 0; i < _poemCards.size(); ++i) {
    // Equal values mean the card is in the wrong state: hidden but wanted, or not hidden but
    // unwanted. isHidden() is used because isVisible() is also false for every card while the page
    // itself is off screen.
    if (_poemCards[i]->isHidden() == shown[i]) {
      _poemCards[i]->setVisible(shown[i]);
    }
  }
  _poemCount->setText(QStringLiteral("共 ") + QString::number(kept.size()) +
                      QStringLiteral(" 首"));
  // Exactly one of the grid and the empty card is shown.
  _poemGrid->setVisible(!kept.isEmpty());
  _emptySearchCard->setVisible(kept.isEmpty());
}

// Hidden cards are updated as well, so a later filter can reveal them without asking for speeds
// again.
void PoemLibraryPage::refreshSpeeds() {
  for (PoemCard* card : _poemCards) {
    card->setBestSpeed(_bestSpeedOf(card->poem().lessonID));
  }
}

// Starts from the leading cards and skips them in the catalog walk, so none is listed twice. In
// the example at applyFilter() the result is cards 4, 1, 2.
QList<PoemCard*> PoemLibraryPage::shownPoemCards() const {
  QList<PoemCard*> shown = _leadingCards;
  for (PoemCard* card : _poemCards) {
    if (!card->isHidden() && !_leadingCards.contains(card)) {
      shown.append(card);
    }
  }
  return shown;
}
