// Own articles beyond the editor: imported from files (with the question about parts and
// the message for a file that is not text), dropped onto the library, and English ones
// practised in the English articles mode with a record of that mode.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "controls/common/confirm_dialog.h"
#include "controls/common/notice_dialog.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/library/article_card.h"
#include "data/catalog.h"
#include "data/english_article_lesson.h"
#include "engine/typing_session.h"
#include "screens/article_editor_dialog.h"
#include "screens/chinese_library_screen.h"
#include "screens/my_articles_page.h"
#include "screens/practice_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

// Calls `answer` with the first visible dialog of type T under `root` once it shows.
template <typename T>
void answerWhenShown(QWidget* root, std::function<void(T*)> answer) {
  // The answer has to be given while the call that opens the dialog is still running, so the poll
  // is armed before importFiles() and the tests read what it captured as soon as that call
  // returns.
  auto* poll = new QTimer(root);
  poll->setInterval(1);
  // The timer is a child of root and root is also the connection's context, so the poll ends with
  // the host. The answer is copied into the lambda because this function returns long before the
  // timer fires.
  QObject::connect(poll, &QTimer::timeout, root, [poll, root, answer] {
    for (T* each : root->findChildren<T*>()) {
      if (each->isVisible()) {
        // Polling stops before the answer runs, since a click in the answer may close the dialog
        // or process events, and a second tick must not answer twice. deleteLater() is needed
        // because the timer is still inside its own signal.
        poll->stop();
        poll->deleteLater();
        answer(each);
        return;
      }
    }
  });
  poll->start();
}

QString fixture(const QString& name) {
  return testsupport::fixturePath(QStringLiteral("import/") + name);
}

// The passage holds two Chinese characters, a curly apostrophe, a long dash and an ellipsis, so
// one text serves the mode rule, the editor's mode line and the conversion into a lesson.
const QString kEnglish = QStringLiteral(
    "My friend \u674E\u660E lives in Beijing. He\u2019s got a cat \u2014 and a dog\u2026");

}  // namespace

// Each test gets a new host and library screen from init(), opened on the tab of own articles. The
// tests look at the results in the host's store and in _routes, which collects the navigation
// requests instead of following them.
class TestOwnArticles : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Test mode moves the standard paths to separate locations, so a run does not touch the user's
    // own data.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void init() {
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 800));
    _routes.clear();
    // The host's root is the parent and owns the screen. cleanup() therefore resets the host
    // alone, and _screen must not be used again until init() has replaced it.
    _screen = new ChineseLibraryScreen([this](const AppRoute& route) { _routes.append(route); },
                                       _screenHost->root());
    _screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    _screen->setTab(ChineseTab::mine);
  }

  void cleanup() { _screenHost.reset(); }

  void importsFilesAsArticles() {
    MyArticlesPage* page = _screen->findChild<MyArticlesPage*>();
    QVERIFY(_screen->importArticlesButton()->isVisible());
    // The result is the number of articles made. Each file gives one here, in the order of the
    // list, with the file name without its extension as the title.
    QCOMPARE(page->importFiles({fixture("gbk.txt"), fixture("poem.md")}), 2);
    const ArticleList& articles = _screenHost->store().articles();
    QCOMPARE(articles.size(), 2);
    QCOMPARE(articles[0].title, QStringLiteral("gbk"));
    QCOMPARE(articles[0].text, QStringLiteral("静夜思\n床前明月光，疑是地上霜。"));
    QCOMPARE(articles[1].title, QStringLiteral("poem"));
    // The manual clock does not move during the import, so ids drawn from its time alone would be
    // equal for the two files.
    QVERIFY(articles[0].id != articles[1].id);
    QCOMPARE(_screen->articleCards().size(), 2);
  }

  void aBinaryFileGetsAMessageAndChangesNothing() {
    MyArticlesPage* page = _screen->findChild<MyArticlesPage*>();
    QString message;
    answerWhenShown<NoticeDialog>(_screenHost->root(), [&message](NoticeDialog* notice) {
      // The text is read before the click, because the click may close the notice and the pointer
      // is not to be relied on afterwards.
      message = notice->accessibleDescription();
      notice->okButton()->click();
    });
    QCOMPARE(page->importFiles({fixture("picture.txt")}), 0);
    QVERIFY2(message.contains(QStringLiteral("不是文本文件")), qPrintable(message));
    QVERIFY(_screenHost->store().articles().isEmpty());
  }

  void aLongFileIsSplitOnlyWithConsent_data() {
    QTest::addColumn<bool>("agree");
    QTest::newRow("agreed") << true;
    QTest::newRow("declined") << false;
  }
  void aLongFileIsSplitOnlyWithConsent() {
    QFETCH(bool, agree);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("长文.txt"));
    // A line is 13 characters with its line break, so the loop stops after 924 lines at 12012
    // characters. In UTF-8 that is 37 bytes a line, 34188 in all, so the length in characters and
    // the file size differ widely.
    QString text;
    while (text.size() < 12000) text += QStringLiteral("春眠不觉晓，处处闻啼鸟。\n");
    QVERIFY(testsupport::writeFile(path, text.toUtf8()));
    MyArticlesPage* page = _screen->findChild<MyArticlesPage*>();
    QString question;
    answerWhenShown<ConfirmDialog>(_screenHost->root(), [&](ConfirmDialog* dialog) {
      question = dialog->accessibleName();
      if (agree)
        dialog->confirmButton()->click();
      else
        dialog->cancelButton()->click();
    });
    page->importFiles({path});
    // The question names the number of parts before anything is stored, and the agreed row must
    // then produce that same number of articles.
    QCOMPARE(question, QStringLiteral("分成 3 篇导入？"));
    const ArticleList& articles = _screenHost->store().articles();
    // Declining drops the whole file: not even a first part is kept.
    if (!agree) {
      QVERIFY(articles.isEmpty());
      return;
    }
    QCOMPARE(articles.size(), 3);
    // Parts keep the order of the text and carry Chinese numerals after the file's name, so the
    // first and the last are enough to check the numbering.
    QCOMPARE(articles[0].title, QStringLiteral("长文（一）"));
    QCOMPARE(articles[2].title, QStringLiteral("长文（三）"));
    for (const CustomArticle& article : articles) QVERIFY(article.text.size() <= kArticleTextLimit);
  }

  void dropsTakeOnlyLocalTextFiles() {
    // The picture is local but not text, and the web address ends in .txt but is not local. Each
    // fails one half of the condition, so neither half may be dropped.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture("utf8.txt")), QUrl::fromLocalFile("/tmp/a.png"),
                  QUrl(QStringLiteral("https://example.com/b.txt"))});
    QCOMPARE(ChineseLibraryScreen::droppedFiles(&data), QStringList{fixture("utf8.txt")});
  }

  void theEditorImportsIntoItsFields() {
    // The editor stands on the stack under the host's root. It is destroyed at the end of the
    // test, before cleanup() deletes the root, and so is not deleted twice.
    ArticleEditorDialog editor(_screenHost->root(), std::nullopt);
    editor.show();
    editor.importFile(fixture("utf16le_bom.txt"));
    QCOMPARE(editor.titleField()->text(), QStringLiteral("utf16le_bom"));
    QCOMPARE(editor.bodyField()->toPlainText(), QStringLiteral("静夜思\n床前明月光，疑是地上霜。"));
    QCOMPARE(editor.modeLine()->text(), QStringLiteral("按中文拼音练习"));
    // Replacing the body text is enough to change the mode: the test calls nothing else before it
    // reads the new mode and its line.
    editor.bodyField()->setPlainText(kEnglish);
    QCOMPARE(editor.practiceMode(), PracticeMode::articles);
    QCOMPARE(editor.modeLine()->text(), QStringLiteral("按英文文章练习（四线三格）"));
  }

  void modeRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<PracticeMode>("mode");
    QTest::newRow("english passage with a chinese name") << kEnglish << PracticeMode::articles;
    // The text has 9 Chinese characters and 10 Latin letters and still counts as Chinese, so the
    // rule cannot be a plain majority of letters.
    QTest::newRow("chinese text quoting english") << "今天我们学习 Hello World 这句话"
                                                  << PracticeMode::chinese;
    QTest::newRow("chinese only") << "床前明月光" << PracticeMode::chinese;
    // With neither Chinese characters nor Latin letters to go by, the mode falls back to Chinese.
    QTest::newRow("digits only") << "2024 123" << PracticeMode::chinese;
    QTest::newRow("french letters are latin") << "Où est la gare ?" << PracticeMode::articles;
  }
  void modeRule() {
    QFETCH(QString, text);
    QFETCH(PracticeMode, mode);
    QCOMPARE(articleModeOf(text), mode);
  }

  void anEnglishArticleIsPractisedAsArticles() {
    AppStore& store = _screenHost->store();
    // The fixed id makes the lesson id predictable: "77" becomes "custom-77" in the route and
    // later in the record.
    store.saveArticle(CustomArticle{QStringLiteral("77"), QStringLiteral("My friend"), kEnglish,
                                    _clock.nowMicros(), _clock.nowMicros()});
    QCOMPARE(_screen->articleCards().size(), 1);
    QTest::mouseClick(_screen->articleCards().first(), Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(_routes.size(), 1);
    const auto* route = std::get_if<PracticeRoute>(&_routes.first());
    QVERIFY(route != nullptr);
    QCOMPARE(route->mode, PracticeMode::articles);
    QCOMPARE(route->lessonID, QStringLiteral("custom-77"));

    // The lesson is looked up from the route's own values and the stored articles, which shows
    // that the route carries enough to open it.
    const LessonPtr lesson =
        Catalog::instance().resolveLesson(route->mode, route->lessonID, store.articles());
    QVERIFY(lesson != nullptr);
    QCOMPARE(lesson->mode, PracticeMode::articles);
    // Typographic marks become what a keyboard types (the line fits in 60 characters),
    // characters, and Chinese characters are passed over.
    QCOMPARE(lesson->text, QStringLiteral("My friend \u674E\u660E lives in Beijing. He's got a cat "
                                          "- and a dog..."));
    // "My friend " takes indexes 0 to 9, so unit 10 is the first Chinese character. It has no
    // required key.
    QVERIFY(!lesson->units[10].req());
    // The 12 words run from "My" to "dog", with "He's" as one. The Chinese name and the dash are
    // not counted.
    QCOMPARE(lesson->subtitle, QStringLiteral("我的文章 · 12 词"));

    // The library screen goes first, so that the practice screen stands alone under the root.
    // Deleting a child takes it out of its parent, and the host will not delete it again.
    delete _screen;
    auto* practice = new PracticeScreen(lesson, [](const AppRoute&) {}, _screenHost->root(), &_clock);
    practice->resize(_screenHost->root()->size());
    practice->show();
    int typed = 0;
    for (const PracticeUnit& unit : lesson->units) {
      if (unit.req()) {
        // Input goes straight to the session, without key events. Units with no required key are
        // skipped here, as the session passes them over by itself.
        QCOMPARE(practice->session().input(*unit.req()), InputResult::correct);
        _clock.advanceMs(150);
        ++typed;
      }
    }
    QVERIFY(practice->session().finished());
    QCOMPARE(store.records().size(), 1);
    const PracticeRecord& record = store.records().first();
    QCOMPARE(record.mode, PracticeMode::articles);
    QCOMPARE(record.lessonID, QStringLiteral("custom-77"));
    QCOMPARE(record.lessonTitle, QStringLiteral("My friend"));
    // The record counts the units that took a key, not the length of the text, so the two Chinese
    // characters are left out.
    QCOMPARE(record.characters, typed);
  }

 private:
  // The clock is declared before the host that is built with it, so it is destroyed after it.
  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
  ChineseLibraryScreen* _screen = nullptr;
  QList<AppRoute> _routes;
};

QTEST_MAIN(TestOwnArticles)
#include "test_own_articles.moc"
