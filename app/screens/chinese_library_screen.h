#pragma once
// The reading library, the picker of the Chinese pinyin mode: three tabs of texts to
// type as pinyin — the catalog's basic lessons, the poem library with its search and
// dynasty filter, and the learner's own articles, which are added, edited and deleted
// here. Any item starts practice through the navigate callback. Content comes from the
// catalog, articles and best speeds from the store (refreshed on every store change).
// The poem cards are built once, on first opening the poems tab; searching and
// filtering only show and hide them. Tab, dynasty and query last as long as the screen.

#include <QHash>
#include <QWidget>

#include <optional>

#include "models/article.h"
#include "models/poem.h"
#include "routes.h"
#include "theme/icons.h"

class AddArticleCard;
class ArticleCard;
class DynastyChip;
class LibrarySearchField;
class LibraryTabButton;
class PoemCard;
class PrimaryButton;
class QScrollArea;
class QVBoxLayout;
class ResponsiveGrid;
class TextLine;

enum class ChineseTab { basics, poems, mine };

class ChineseLibraryScreen final : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kAllDynasties = QStringLiteral("全部");

  ChineseLibraryScreen(Navigate navigate, QWidget* parent);

  ChineseTab tab() const { return _tab; }
  void setTab(ChineseTab tab);
  const QString& query() const { return _query; }
  const QString& dynasty() const { return _dynasty; }
  void setDynasty(const QString& dynasty);

  // The parts, for tests and benchmarks.
  QScrollArea* scrollArea() const { return _scroll; }
  LibraryTabButton* tabButton(ChineseTab tab) const;
  PrimaryButton* newArticleButton() const { return _newArticle; }
  LibrarySearchField* searchField() const { return _search; }
  const QList<DynastyChip*>& dynastyChips() const { return _chips; }
  TextLine* poemCountLine() const { return _poemCount; }
  QWidget* emptySearchCard() const { return _emptySearchCard; }
  // The poem cards now shown, in catalog order.
  QList<PoemCard*> shownPoemCards() const;
  QList<ArticleCard*> articleCards() const;
  AddArticleCard* addArticleCard() const;
  QWidget* emptyArticlesCard() const { return _emptyArticlesCard; }
  QList<QWidget*> basicLessonCards() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* makeHeader();
  QWidget* makeTabBar();
  LibraryTabButton* _tabButton(ChineseTab tab, Icon icon, const QString& label,
                               const QString& unit);
  int _countFor(ChineseTab tab) const;
  QWidget* _sectionHeader(const QString& title, const QString& hint, QWidget* parent);
  QWidget* _basics();
  QWidget* _poems();
  QWidget* _mine();
  QWidget* _searchField(QWidget* parent);
  DynastyChip* _dynastyChip(const QString& dynasty, QWidget* parent);
  QWidget* _emptySearch(QWidget* parent);
  QWidget* _emptyArticles(QWidget* parent);
  QStringList _dynasties() const;
  QList<int> _filteredPoems() const;

  void showTab();
  void refreshFromStore();
  void refreshBasics();
  void refreshPoemSpeeds();
  void refreshMine();
  void applyPoemFilter();
  void layoutColumn();
  std::optional<double> bestSpeedOf(const QString& lessonID) const;
  void start(const QString& lessonID);
  void _openEditor(const std::optional<CustomArticle>& article);
  void _confirmDelete(const CustomArticle& article);

  Navigate _navigate;
  ChineseTab _tab = ChineseTab::basics;
  QString _query;
  QString _dynasty = kAllDynasties;
  QHash<QString, double> _bestSpeeds;

  QScrollArea* _scroll = nullptr;
  QWidget* _column = nullptr;
  QVBoxLayout* _pages = nullptr;
  TextLine* _headerBest = nullptr;
  TextLine* _headerBestCaption = nullptr;
  QList<LibraryTabButton*> _tabs;
  PrimaryButton* _newArticle = nullptr;

  QWidget* _basicsPage = nullptr;
  ResponsiveGrid* _basicsGrid = nullptr;

  QWidget* _poemsPage = nullptr;
  LibrarySearchField* _search = nullptr;
  QList<DynastyChip*> _chips;
  TextLine* _poemCount = nullptr;
  ResponsiveGrid* _poemGrid = nullptr;
  QList<PoemCard*> _poemCards;
  // Each poem's search text in lower case, in catalog order, made once.
  QStringList _poemSearchTexts;
  QWidget* _emptySearchCard = nullptr;

  QWidget* _minePage = nullptr;
  ResponsiveGrid* _mineGrid = nullptr;
  QWidget* _emptyArticlesCard = nullptr;
};
