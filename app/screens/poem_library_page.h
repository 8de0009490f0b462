#pragma once
// The poems page of the reading library: a search field and a chip per dynasty above a
// grid with a card for every poem of the catalog, its count, and a card for a search
// that finds nothing. All cards are built with the page; a filter only shows and hides
// them. The page draws the query and dynasty it is given and reports the learner's
// edits of them, and the poem a learner picks to practise; its owner keeps the filter.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/poem_search.h"

class DynastyChip;
class LibrarySearchField;
class PoemCard;
class ResponsiveGrid;
class TextLine;

class PoemLibraryPage final : public QWidget {
  Q_OBJECT

 public:
  // The chip that filters no dynasty out.
  static inline const QString kAllDynasties = QStringLiteral("全部");

  // `dynasty` is marked chosen; `bestSpeedOf` gives a lesson's best speed, if it has one.
  PoemLibraryPage(const QString& dynasty,
                  std::function<std::optional<double>(const QString& lessonID)> bestSpeedOf,
                  QWidget* parent);

  // Marks the chip of `dynasty` and no other.
  void selectDynasty(const QString& dynasty);
  // Shows the poems of `dynasty` (every one for kAllDynasties) that `query` finds
  // (PoemSearchIndex: characters in any case, or toneless pinyin), exact title matches
  // first, and how many those are.
  void applyFilter(const QString& query, const QString& dynasty);
  // Gives every card the best speed of its poem again.
  void refreshSpeeds();

  LibrarySearchField* searchField() const { return _search; }
  const QList<DynastyChip*>& dynastyChips() const { return _chips; }
  TextLine* poemCountLine() const { return _poemCount; }
  QWidget* emptySearchCard() const { return _emptySearchCard; }
  // The poem cards now shown, in the order shown: exact title matches, then catalog order.
  QList<PoemCard*> shownPoemCards() const;

 Q_SIGNALS:
  void lessonChosen(const QString& lessonID);
  void queryEdited(const QString& text);
  void dynastyPicked(const QString& dynasty);

 private:
  QWidget* _searchField(QWidget* parent);
  DynastyChip* _dynastyChip(const QString& dynasty, const QString& chosen, QWidget* parent);
  QWidget* _emptySearch(QWidget* parent);
  static QStringList _dynasties();
  PoemSearchIndex::Found _filteredPoems(const QString& query, const QString& dynasty) const;

  std::function<std::optional<double>(const QString&)> _bestSpeedOf;
  LibrarySearchField* _search = nullptr;
  QList<DynastyChip*> _chips;
  TextLine* _poemCount = nullptr;
  ResponsiveGrid* _poemGrid = nullptr;
  QList<PoemCard*> _poemCards;
  // The search keys of every poem, made once.
  PoemSearchIndex _searchIndex;
  // The cards of exact title matches, shown before the others.
  QList<PoemCard*> _leadingCards;
  QWidget* _emptySearchCard = nullptr;
};
