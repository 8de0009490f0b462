/*
 * Shows the learner's articles as a grid of cards, or a prompt card when there are none, and
 * carries the results of the editor, file import and delete question into the store. The page does
 * not watch the store itself: it shows what the last refresh found, and the constructor does not
 * fill the grid. Text from the editor and from files goes through _saveParts, which gives new
 * articles their ids. Choosing an article for practice is announced with lessonChosen.
 */
#include "screens/my_articles_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "app_scope.h"
#include "controls/common/app_card.h"
#include "controls/common/confirm_dialog.h"
#include "controls/common/icon_view.h"
#include "controls/common/primary_button.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/text_line.h"
#include "controls/library/add_article_card.h"
#include "controls/library/article_card.h"
#include "controls/common/secondary_button.h"
#include "screens/article_editor_dialog.h"
#include "controls/library/article_file_import.h"
#include "screens/library_section_header.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "theme/tokens.h"

namespace {

// Turns an article id into a lesson id: article "1000" is lesson "custom-1000". The best-speed
// lookup and lessonChosen both use this form, while the store calls take the bare article id.
const QString kCustomPrefix = QStringLiteral("custom-");

}  // namespace

MyArticlesPage::MyArticlesPage(std::function<std::optional<double>(const QString&)> bestSpeedOf,
                               QWidget* parent)
    : QWidget(parent), _bestSpeedOf(std::move(bestSpeedOf)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(makeLibrarySectionHeader(
      QStringLiteral("我的文章"),
      QStringLiteral("粘贴、输入或导入文件：中文按拼音练习，英文在四线三格上练习"), this));
  _mineGrid = new ResponsiveGrid(320, 14, 3, this);
  layout->addWidget(_mineGrid);
  // Built once and kept; refresh only switches between this card and the grid.
  _emptyArticlesCard = _emptyArticles(this);
  layout->addWidget(_emptyArticlesCard);
}

QWidget* MyArticlesPage::_emptyArticles(QWidget* parent) {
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
  add->setOnTap([this] { openEditor(std::nullopt); });
  auto* import = new SecondaryButton(QStringLiteral("从文件导入…"), card);
  import->setOnTap([this] { pickAndImport(); });
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  buttons->addWidget(add);
  buttons->addWidget(import);
  buttons->addStretch(1);
  content->addLayout(buttons);
  return card;
}

// Compares the cards on show with the store and leaves them alone when nothing differs, so a
// needless call does not rebuild the grid.
void MyArticlesPage::refresh() {
  const ArticleList& articles = AppScope::of(this).articles();
  const QList<ArticleCard*> shown = articleCards();
  // A grid without tiles never counts as current. With no articles both sizes are 0 and would
  // match, yet the visibility of the prompt card still has to be set. Equal sizes also make the
  // indexing below valid.
  bool current = _mineGrid->count() > 0 && shown.size() == articles.size();
  for (int i = 0; current && i < articles.size(); ++i) {
    // The best speed is compared too, so a new record rebuilds the cards even when the texts are
    // unchanged.
    current = shown[i]->article() == articles[i] &&
              shown[i]->bestSpeed() == _bestSpeedOf(kCustomPrefix + articles[i].id);
  }
  if (current) {
    return;
  }
  _mineGrid->clear();
  int tallest = AddArticleCard::kMinimumHeight;
  for (const CustomArticle& article : articles) {
    const QString lessonID = kCustomPrefix + article.id;
    // The handlers hold copies of the article and its lesson id, so they do not refer to the
    // store's list, which may change while the card is shown.
    auto* card = new ArticleCard(
        article, _bestSpeedOf(lessonID), [this, lessonID] { Q_EMIT lessonChosen(lessonID); },
        [this, article] { openEditor(article); }, [this, article] { _confirmDelete(article); },
        _mineGrid);
    tallest = std::max(tallest, card->sizeHint().height());
    _mineGrid->addTile(card);
  }
  if (!articles.isEmpty()) {
    // Added after the article cards because addArticleCard looks for it in the last place. With no
    // articles it is left out, as the prompt card has its own add button.
    auto* add = new AddArticleCard([this] { openEditor(std::nullopt); }, _mineGrid);
    // As tall as the article cards beside it.
    add->setFixedHeight(tallest);
    _mineGrid->addTile(add);
  }
  _mineGrid->setVisible(!articles.isEmpty());
  _emptyArticlesCard->setVisible(articles.isEmpty());
}

// Gives the cards in the store's order. The cast skips the tile for adding an article.
QList<ArticleCard*> MyArticlesPage::articleCards() const {
  QList<ArticleCard*> cards;
  for (int i = 0; i < _mineGrid->count(); ++i) {
    if (auto* card = qobject_cast<ArticleCard*>(_mineGrid->tileAt(i))) {
      cards.append(card);
    }
  }
  return cards;
}

AddArticleCard* MyArticlesPage::addArticleCard() const {
  const int count = _mineGrid->count();
  return count > 0 ? qobject_cast<AddArticleCard*>(_mineGrid->tileAt(count - 1)) : nullptr;
}

// Without an article the editor starts a new one. The result is dropped if the dialog was
// cancelled, or if the page was destroyed or hidden meanwhile; the pointer is tested before
// isVisible touches the page.
void MyArticlesPage::openEditor(const std::optional<CustomArticle>& article) {
  const QPointer<MyArticlesPage> self(this);
  const std::optional<ArticleEditorResult> result = showArticleEditor(this, article);
  if (!result || self == nullptr || !isVisible()) {
    return;
  }
  // An editor result without parts is treated as one part made of its title and text, so at least
  // one article is saved and the id used for practice is never missing.
  const QList<ImportedArticle> parts =
      result->parts.isEmpty() ? QList<ImportedArticle>{{result->title, result->text}}
                              : result->parts;
  const QString first = _saveParts(parts, article);
  if (result->practiceAfterSave) {
    Q_EMIT lessonChosen(kCustomPrefix + first);
  }
}

void MyArticlesPage::pickAndImport() {
  const QStringList paths = articlefileimport::pickFiles(this, false);
  if (!paths.isEmpty()) {
    importFiles(paths);
  }
}

// Returns the number of articles saved, counted by parts and not by paths. It is 0 when nothing
// was read or the page went away during the import.
int MyArticlesPage::importFiles(const QStringList& paths) {
  const QPointer<MyArticlesPage> self(this);
  const QList<ImportedArticle> parts = articlefileimport::importFiles(this, paths);
  if (self == nullptr || parts.isEmpty()) {
    return 0;
  }
  _saveParts(parts, std::nullopt);
  return static_cast<int>(parts.size());
}

QString MyArticlesPage::_freshID(qint64 now) const {
  // Ids are creation times; two articles made within one microsecond (or under a
  // stopped test clock) must not share one, or saving the second would replace the first.
  qint64 id = now;
  const ArticleList& existing = AppScope::of(this).articles();
  // Tries the next number until no article has it: with 1000 and 1001 taken, a start at 1000 gives
  // 1002. The lambda is made anew for each pass and so captures the raised id.
  while (std::any_of(existing.begin(), existing.end(), [id](const CustomArticle& each) {
    return each.id == QString::number(id);
  })) {
    ++id;
  }
  return QString::number(id);
}

// Saves the parts in order and returns the id of the first, or an empty string for an empty list.
// When an article is being edited, the first part becomes its new content and further parts become
// new articles.
QString MyArticlesPage::_saveParts(const QList<ImportedArticle>& parts,
                                   const std::optional<CustomArticle>& edited) {
  AppStore& store = AppScope::of(this);
  const qint64 now = store.clock().nowMicros();
  QString first;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const ImportedArticle& part = parts.at(i);
    CustomArticle saved;
    if (i == 0 && edited) {
      saved = edited->copyWith(part.title, part.text, now);
    } else {
      saved = CustomArticle{_freshID(now), part.title, part.text, now, now};
    }
    // Saved inside the loop because the time is read once for all parts: _freshID can tell them
    // apart only if it finds the earlier ones in the store. Three new parts at 500 then get 500,
    // 501 and 502.
    store.saveArticle(saved);
    if (i == 0) {
      first = saved.id;
    }
  }
  return first;
}

void MyArticlesPage::_confirmDelete(const CustomArticle& article) {
  const QPointer<MyArticlesPage> self(this);
  const bool yes = ConfirmDialog::ask(
      this, QStringLiteral("删除文章？"),
      QStringLiteral("「") + article.title + QStringLiteral("」删除后无法恢复，已有的练习记录会保留。"),
      QStringLiteral("删除"), ThemeTokens::red());
  // The question may outlast the page, so its existence is checked before its visibility, and a
  // hidden page deletes nothing.
  if (yes && self != nullptr && isVisible()) {
    AppScope::of(this).deleteArticle(article.id);
  }
}
