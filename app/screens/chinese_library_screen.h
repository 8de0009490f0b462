#pragma once
// The reading library, the picker of the Chinese pinyin mode: tabs of texts to type as
// pinyin — the catalog's basic lessons, the poem library with its search and dynasty
// filter, the learner's own articles, and the short course of a 双拼 scheme. Any item starts practice through the
// navigate callback. The screen lays out its header and tabs, keeps the poem filter,
// reads the best speeds and marks from the store (refreshed on every store change), and
// holds the basic lessons itself, with how many of them are mastered; the poems, the
// articles and the 双拼 course are pages of their own, each built on first opening its tab. Text files
// dropped onto the screen are imported as own articles. Tab, dynasty and query last as
// long as the screen.

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "routes.h"
#include "screens/poem_library_page.h"
#include "theme/icons.h"

class AddArticleCard;
class ArticleCard;
class DynastyChip;
class LibraryCopybook;
class LibrarySearchField;
class LibraryTabButton;
class MyArticlesPage;
class Pill;
class PoemCard;
class PrimaryButton;
class QMimeData;
class SecondaryButton;
class ShuangpinCoursePage;
class QScrollArea;
class QVBoxLayout;
class ResponsiveGrid;
class TextLine;

enum class ChineseTab { basics, poems, mine, shuangpin };

class ChineseLibraryScreen final : public QWidget {
  Q_OBJECT

 public:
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
  SecondaryButton* importArticlesButton() const { return _importArticles; }
  // The ".txt" and ".md" files among the local files of a drop.
  static QStringList droppedFiles(const QMimeData* data);
  // The parts of a page are null (or none) until its tab was first opened.
  LibrarySearchField* searchField() const;
  const QList<DynastyChip*>& dynastyChips() const;
  TextLine* poemCountLine() const;
  QWidget* emptySearchCard() const;
  // The poem cards now shown, in catalog order.
  QList<PoemCard*> shownPoemCards() const;
  QList<ArticleCard*> articleCards() const;
  AddArticleCard* addArticleCard() const;
  QWidget* emptyArticlesCard() const;
  QList<QWidget*> basicLessonCards() const;
  // The cards' copybooks (字帖), offered in their context menu.
  LibraryCopybook* copybook() const { return _copybook; }
  // Null until the 双拼入门 tab was first opened.
  ShuangpinCoursePage* shuangpinCoursePage() const { return _shuangpinPage; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* makeHeader();
  QWidget* makeTabBar();
  LibraryTabButton* _tabButton(ChineseTab tab, Icon icon, const QString& label,
                               const QString& unit);
  int _countFor(ChineseTab tab) const;
  QWidget* _basics();
  PoemLibraryPage* _poems();
  MyArticlesPage* _mine();
  ShuangpinCoursePage* _shuangpin();

  void showTab();
  void refreshFromStore();
  void refreshBasics();
  void layoutColumn();
  std::optional<double> bestSpeedOf(const QString& lessonID) const;
  void start(const QString& lessonID);

  Navigate _navigate;
  LibraryCopybook* _copybook = nullptr;
  ChineseTab _tab = ChineseTab::basics;
  QString _query;
  QString _dynasty = PoemLibraryPage::kAllDynasties;

  QScrollArea* _scroll = nullptr;
  QWidget* _column = nullptr;
  QVBoxLayout* _pages = nullptr;
  TextLine* _headerBest = nullptr;
  TextLine* _headerBestCaption = nullptr;
  QList<LibraryTabButton*> _tabs;
  PrimaryButton* _newArticle = nullptr;
  SecondaryButton* _importArticles = nullptr;

  QWidget* _basicsPage = nullptr;
  ResponsiveGrid* _basicsGrid = nullptr;
  Pill* _basicsMastery = nullptr;  // "已掌握 N / M" over the basic lessons

  PoemLibraryPage* _poemsPage = nullptr;
  MyArticlesPage* _minePage = nullptr;
  ShuangpinCoursePage* _shuangpinPage = nullptr;
};
