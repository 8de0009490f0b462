#pragma once
// The learner's own articles in the reading library: a card for each, with its best
// speed, and a card to add one, or a card inviting the first when there are none. New
// articles are written, and existing ones edited, in the article editor, or imported from
// files (a long one in numbered parts, if the learner agrees); deleting asks first. The page saves and deletes through the store and reports the article a
// learner picks to practise; it rebuilds its cards only when an article or a best
// speed shown on them changed.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/article_import.h"
#include "models/article.h"

class AddArticleCard;
class ArticleCard;
class ResponsiveGrid;

class MyArticlesPage final : public QWidget {
  Q_OBJECT

 public:
  // `bestSpeedOf` gives a lesson's best speed, if it has one.
  MyArticlesPage(std::function<std::optional<double>(const QString& lessonID)> bestSpeedOf,
                 QWidget* parent);

  // Shows the store's articles, unless the cards shown already say the same.
  void refresh();
  // Opens the editor on `article` (on a new one when empty) and saves what it returns,
  // unless the page went away meanwhile; practice starts after "save and practise".
  void openEditor(const std::optional<CustomArticle>& article);
  // Lets the learner pick files and imports them (see importFiles).
  void pickAndImport();
  // Imports the files at `paths` as new articles, after the messages and questions of
  // articlefileimport::importFiles; returns how many articles were added.
  int importFiles(const QStringList& paths);

  QList<ArticleCard*> articleCards() const;
  AddArticleCard* addArticleCard() const;
  QWidget* emptyArticlesCard() const { return _emptyArticlesCard; }

 Q_SIGNALS:
  void lessonChosen(const QString& lessonID);

 private:
  QWidget* _emptyArticles(QWidget* parent);
  void _confirmDelete(const CustomArticle& article);
  // Stores `parts` as new articles at the end of the list; an edited article, when
  // given, takes the first part instead. Returns the id of the first.
  QString _saveParts(const QList<ImportedArticle>& parts,
                     const std::optional<CustomArticle>& edited);
  // An id made from `now` that no article has yet.
  QString _freshID(qint64 now) const;

  std::function<std::optional<double>(const QString&)> _bestSpeedOf;
  ResponsiveGrid* _mineGrid = nullptr;
  QWidget* _emptyArticlesCard = nullptr;
};
