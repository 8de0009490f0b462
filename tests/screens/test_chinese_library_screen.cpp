// The reading library: tabs and their counts, the dynasty chips, poem search and
// filter over a small catalog, best speeds from the store, adding, editing and deleting
// articles through the editor, the menu and the confirmation, starting practice, and
// use from the keyboard.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "controls/common/pill.h"
#include "controls/home/lesson_card.h"
#include "controls/library/add_article_card.h"
#include "controls/library/article_card.h"
#include "controls/common/confirm_dialog.h"
#include "controls/library/dynasty_chip.h"
#include "controls/library/library_copybook.h"
#include "controls/library/library_search_field.h"
#include "controls/library/library_tab_button.h"
#include "controls/library/poem_card.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/writing/copybook_dialog.h"
#include "data/catalog.h"
#include "screens/article_editor_dialog.h"
#include "screens/chinese_library_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/pdf_tools.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme/tokens.h"

// Drives a library screen that is built anew for every test, over one small catalog that is
// written and loaded once for the whole run. Tests click, press keys, call setters or change the
// store directly, then read back the screen's cards and counts, the store, and the routes, which
// the screen's callback only appends to a list. Dialogs and menus run their own event loop, so a
// test must arrange the answer before it makes the click that opens them.
Q_DECLARE_METATYPE(AppRoute)

namespace {

// Pastes the arguments into JSON without escaping, so none may hold a double quote or a backslash.
// The lesson id is the poem id behind "poem-": "p3" gives "poem-p3", which the practice routes and
// records use. The text and the units stay empty, which is why a poem card reads "0 字" in the
// keyboard test.
QByteArray poemJson(const char* id, const char* title, const char* author, const char* dynasty,
                    const char* form, const QStringList& lines) {
  QByteArray linesJson;
  for (const QString& line : lines) {
    // The comma goes before every line but the first, so two lines give "a","b" and a single line
    // has no stray comma.
    linesJson += (linesJson.isEmpty() ? "\"" : ",\"") + line.toUtf8() + "\"";
  }
  return QByteArray("{\"id\":\"") + id + "\",\"lessonID\":\"poem-" + id + "\",\"title\":\"" +
         title + "\",\"author\":\"" + author + "\",\"dynasty\":\"" + dynasty + "\",\"form\":\"" +
         form + "\",\"difficulty\":1,\"lines\":[" + linesJson + "],\"text\":\"\",\"units\":[]}";
}

// Five poems in four dynasties (one with Latin letters), and two basic lessons.
QByteArray smallCatalog() {
  // Order and wording both matter to the tests: the dynasty chips follow the order in which
  // dynasties first appear here, cards are picked by index, and "明月" stands in p1, p3 and p4 but
  // not in p2 or p5. A changed line can change the result of several filter rows.
  const QList<QByteArray> poems{
      poemJson("p1", "静夜思", "李白", "唐", "五言绝句", {"床前明月光", "疑是地上霜"}),
      poemJson("p2", "春晓", "孟浩然", "唐", "五言绝句", {"春眠不觉晓", "处处闻啼鸟"}),
      poemJson("p3", "水调歌头", "苏轼", "宋", "宋词", {"明月几时有", "把酒问青天"}),
      poemJson("p4", "Lunar Song", "Anon", "元", "元曲", {"明月照 Kite 河"}),
      poemJson("p5", "关雎", "佚名", "先秦", "诗经", {"关关雎鸠", "在河之洲"}),
  };
  const QByteArray lesson1 =
      "{\"id\":\"zh-a\",\"mode\":\"chinese\",\"title\":\"你好\",\"subtitle\":\"问候\","
      "\"difficulty\":1,\"text\":\"你好\",\"units\":[]}";
  // Second among the Chinese lessons, so the card at index 1 must start "zh-b".
  const QByteArray lesson2 =
      "{\"id\":\"zh-b\",\"mode\":\"chinese\",\"title\":\"春天\",\"subtitle\":\"季节\","
      "\"difficulty\":2,\"text\":\"春天\",\"units\":[]}";
  // A lesson of another mode. The basics tab must leave it out and count 2, not 3.
  const QByteArray words =
      "{\"id\":\"w-a\",\"mode\":\"words\",\"title\":\"w\",\"subtitle\":\"w\","
      "\"difficulty\":1,\"text\":\"a\",\"units\":[]}";
  return "{\"lessons\":[" + lesson1 + "," + lesson2 + "," + words + "],\"poems\":[" +
         poems.join(",") + "]}";
}

// The id also serves as the date, so records with rising ids have rising dates too. Accuracy,
// duration and characters are fixed, which leaves mode, lesson and speed as the things a test
// varies.
PracticeRecord record(PracticeMode mode, const QString& lessonID, double speed, qint64 id) {
  PracticeRecord r;
  r.id = RecordId::fromNumber(id);
  r.date = id;
  r.mode = mode;
  r.lessonID = lessonID;
  r.lessonTitle = QStringLiteral("课");
  r.speed = speed;
  r.accuracy = 100;
  r.duration = 60;
  r.characters = 10;
  // Only a game record gets a score; for the other modes it keeps its default.
  if (mode == PracticeMode::game) {
    r.score = 10;
  }
  return r;
}

// Runs `answer` on the first shown widget of type T below `root`, from the event loop of
// whatever modal dialog or menu is running by then.
template <typename T>
void answerWhenShown(QWidget* root, std::function<void(T*)> answer) {
  // The root owns the timer, so a dialog that never appears leaves nothing behind once the root is
  // gone. The call returns at once; the answer comes later, from inside the event loop that the
  // opening click starts.
  auto* poll = new QTimer(root);
  poll->setInterval(1);
  // The lambda holds its own copies of the pointer and the answer, since it runs after this
  // function has returned. Having root as the context cuts the connection when root is destroyed.
  QObject::connect(poll, &QTimer::timeout, root, [poll, root, answer] {
    T* shown = nullptr;
    // An open menu is looked up as the application's active popup, so it is found whether or not
    // it is a child of root.
    if constexpr (std::is_same_v<T, QMenu>) {
      shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    } else {
      for (T* each : root->findChildren<T*>()) {
        // A dialog may exist in the tree before it is shown or after it is closed; answering a
        // hidden one would press buttons nobody can see.
        if (each->isVisible()) {
          shown = each;
        }
      }
    }
    if (shown != nullptr) {
      // Stopped before the answer runs, because the answer may itself enter an event loop, where
      // another tick would answer twice. The timer is deleted later since this code is running
      // inside its own signal.
      poll->stop();
      poll->deleteLater();
      answer(shown);
    }
  });
  poll->start();
}

// Finds the entry by the data of its action, "edit" or "delete", so the visible wording can change
// without touching the tests. Return then triggers the highlighted action and closes the menu, as
// it would for a user.
void chooseMenuEntry(QMenu* menu, const QString& value) {
  for (QAction* action : menu->actions()) {
    if (action->data().toString() == value) {
      menu->setActiveAction(action);
    }
  }
  QTest::keyClick(menu, Qt::Key_Return);
}

}  // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around each test and each data row.
// The screen, its store and the route list therefore start fresh every time, while the assets
// folder, the clock and the loaded catalog are shared.
class TestChineseLibraryScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Sends the standard paths to test locations, away from the user's real settings and data.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    QVERIFY(_assets.isValid());
    // Must be on disk before the catalog is loaded below.
    QVERIFY(testsupport::writeFile(_assets.path() + "/data/catalog.json", smallCatalog()));
    // The small catalog, with the shipped pinyin table and game word lists beside it.
    Catalog::load({_assets.path(), testsupport::sourceAssetsPath()});
  }

  void init() {
    // The host gets the shared clock, which no test here moves. Ids and times taken from it can
    // thus be computed in advance.
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1200, 800));
    _routes.clear();
    // The root is the parent and destroys the screen with itself, so cleanup() has no delete of
    // its own. The pointer is stale from then on until the next init() sets it.
    _screen = new ChineseLibraryScreen([this](const AppRoute& route) { _routes.append(route); },
                                       _screenHost->root());
    _screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    // Focus and key handling depend on an active window; without the wait the keyboard tests could
    // run too early.
    QVERIFY(QTest::qWaitForWindowActive(_screenHost->root()));
  }
  void cleanup() {
    _screenHost.reset();
  }

  // The badges count the whole catalog and the stored articles, while the "new article" button
  // belongs to the "mine" tab alone.
  void tabsShowTheirCounts() {
    QCOMPARE(_screen->tab(), ChineseTab::basics);
    QCOMPARE(_screen->tabButton(ChineseTab::basics)->count(), 2);
    QCOMPARE(_screen->tabButton(ChineseTab::poems)->count(), 5);
    QCOMPARE(_screen->tabButton(ChineseTab::mine)->count(), 0);
    QCOMPARE(_screen->basicLessonCards().size(), 2);
    QVERIFY(!_screen->newArticleButton()->isVisible());

    _screen->tabButton(ChineseTab::poems)->click();
    QCOMPARE(_screen->tab(), ChineseTab::poems);
    QVERIFY(_screen->tabButton(ChineseTab::poems)->isOpen());
    QVERIFY(!_screen->tabButton(ChineseTab::basics)->isOpen());
    // "春" matches just one of the five poems, so a badge that followed the filter would no longer
    // show 5.
    _screen->searchField()->lineEdit()->setText("春");
    QCOMPARE(_screen->tabButton(ChineseTab::poems)->count(), 5);  // the badge never filters
    QCOMPARE(_screen->tabButton(ChineseTab::poems)->accessibleName(), QStringLiteral("诗词库，5 首"));

    _screen->tabButton(ChineseTab::mine)->click();
    QVERIFY(_screen->newArticleButton()->isVisible());
    QVERIFY(_screen->emptyArticlesCard()->isVisible());
    // The fields are id, title, text, creation time and change time. The article goes straight
    // into the store, so the new count shows that the screen listens to the store and not just to
    // its own editor.
    _screenHost->store().saveArticle({"1", "一", "一二三", 1, 1});
    QCOMPARE(_screen->tabButton(ChineseTab::mine)->count(), 1);
  }

  void dynastyChipsInOrderOfFirstAppearance() {
    _screen->setTab(ChineseTab::poems);
    QStringList chips;
    for (DynastyChip* chip : _screen->dynastyChips()) {
      chips.append(chip->dynasty());
    }
    QCOMPARE(chips, (QStringList{"全部", "唐", "宋", "元", "先秦"}));
    QVERIFY(_screen->dynastyChips().first()->isSelected());
    // Index 0 is "全部" and 1 is "唐", so 2 is "宋". Choosing it must also release "全部": one chip is
    // selected at a time.
    _screen->dynastyChips()[2]->click();
    QCOMPARE(_screen->dynasty(), QStringLiteral("宋"));
    QVERIFY(_screen->dynastyChips()[2]->isSelected());
    QVERIFY(!_screen->dynastyChips().first()->isSelected());
  }

  // The two filters combine, so a poem has to pass both. "明月" finds three poems under "全部" but
  // only "静夜思" under "唐", and none under "先秦". Results keep the order of the catalog.
  void poemsFilterByDynastyAndQuery_data() {
    QTest::addColumn<QString>("dynasty");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("titles");
    const QStringList all{"静夜思", "春晓", "水调歌头", "Lunar Song", "关雎"};
    QTest::newRow("everything") << "全部" << "" << all;
    // A query of spaces alone is trimmed to nothing and then counts as no query.
    QTest::newRow("spaces filter nothing") << "全部" << "   " << all;
    QTest::newRow("line fragment") << "全部" << "地上霜" << QStringList{"静夜思"};
    // "床前明月光" and "疑是地上霜" are matched as one run of text. With a separator between the lines,
    // "月光疑是" would not be found.
    QTest::newRow("fragment across two lines") << "全部" << "月光疑是" << QStringList{"静夜思"};
    QTest::newRow("author") << "全部" << "孟浩然" << QStringList{"春晓"};
    // No title, author or line contains "先秦", so this row passes only if the dynasty itself is
    // searched.
    QTest::newRow("dynasty named in the query") << "全部" << "先秦" << QStringList{"关雎"};
    QTest::newRow("form") << "全部" << "宋词" << QStringList{"水调歌头"};
    QTest::newRow("trimmed and any case") << "全部" << "  LUNAR song " << QStringList{"Lunar Song"};
    QTest::newRow("latin inside a line") << "全部" << "kITE" << QStringList{"Lunar Song"};
    QTest::newRow("query across dynasties") << "全部" << "明月"
                                            << QStringList{"静夜思", "水调歌头", "Lunar Song"};
    QTest::newRow("dynasty plus query") << "唐" << "明月" << QStringList{"静夜思"};
    QTest::newRow("dynasty alone") << "唐" << "" << QStringList{"静夜思", "春晓"};
    QTest::newRow("dynasty without a match") << "先秦" << "明月" << QStringList{};
    QTest::newRow("nothing found") << "全部" << "不存在" << QStringList{};
  }
  void poemsFilterByDynastyAndQuery() {
    QFETCH(QString, dynasty);
    QFETCH(QString, query);
    QFETCH(QStringList, titles);
    _screen->setTab(ChineseTab::poems);
    _screen->setDynasty(dynasty);
    _screen->searchField()->lineEdit()->setText(query);
    // The query is kept as typed, outer spaces included; trimming and case folding happen only in
    // the matching.
    QCOMPARE(_screen->query(), query);
    QStringList shown;
    for (PoemCard* card : _screen->shownPoemCards()) {
      shown.append(card->poem().title);
    }
    QCOMPARE(shown, titles);
    // Unlike the tab's badge, this line counts what is shown: "唐" with "明月" gives "共 1 首".
    QCOMPARE(_screen->poemCountLine()->text(),
             QStringLiteral("共 ") + QString::number(titles.size()) + QStringLiteral(" 首"));
    // The "nothing found" card has to be visible exactly when the list is empty, so both
    // directions are checked in every row.
    QCOMPARE(_screen->emptySearchCard()->isVisible(), titles.isEmpty());
  }

  void searchTakesInputMethodTextAndClears() {
    _screen->setTab(ChineseTab::poems);
    QLineEdit* edit = _screen->searchField()->lineEdit();
    edit->setFocus();
    // Preedit text is displayed in the field but is not part of its text(), so the filter must
    // still see an empty query. Filtering on "libai" would empty the list while the user is still
    // composing.
    QInputMethodEvent composing("libai", {});
    QCoreApplication::sendEvent(edit, &composing);
    QCOMPARE(_screen->shownPoemCards().size(), 5);  // composing does not filter yet
    // The commit ends the composition and replaces "libai" with the final characters, which match
    // the author of one poem.
    QInputMethodEvent commit;
    commit.setCommitString("李白");
    QCoreApplication::sendEvent(edit, &commit);
    QCOMPARE(_screen->query(), QStringLiteral("李白"));
    QCOMPARE(_screen->shownPoemCards().size(), 1);
    QVERIFY(_screen->searchField()->clearButton()->isVisible());
    // Clearing has to reset the query and the list as well as the field, and the button hides once
    // there is nothing left to clear.
    _screen->searchField()->clearButton()->click();
    QCOMPARE(_screen->query(), QString());
    QCOMPARE(_screen->shownPoemCards().size(), 5);
    QVERIFY(!_screen->searchField()->clearButton()->isVisible());
  }

  void cardsStartPracticeWithTheirLessonID() {
    // Saved while the basics tab is open; its card is looked up only after the switch to "mine".
    _screenHost->store().saveArticle({"42", "我的", "你好", 1, 1});
    // Each kind of card is started in a different way: Return on a lesson, a mouse click on a
    // poem, Space on an article.
    _screen->basicLessonCards()[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(_screen->basicLessonCards()[1], Qt::Key_Return);
    _screen->setTab(ChineseTab::poems);
    QTest::mouseClick(_screen->shownPoemCards()[2], Qt::LeftButton);
    _screen->setTab(ChineseTab::mine);
    QTest::keyClick(_screen->articleCards().first(), Qt::Key_Space);
    // A basic lesson passes its own id, a poem its "poem-" id, and an article its stored id behind
    // "custom-". Comparing the whole list also shows that each action started practice once, and
    // in order.
    QCOMPARE(_routes, (QList<AppRoute>{PracticeRoute{PracticeMode::chinese, "zh-b"},
                                       PracticeRoute{PracticeMode::chinese, "poem-p3"},
                                       PracticeRoute{PracticeMode::chinese, "custom-42"}}));
  }

  // Records reach a card through its lesson id: "custom-7" for article 7 and "poem-p2" for the
  // second poem. The best speed is an empty optional, not zero, as long as nothing was practised.
  void bestSpeedsFollowTheStore() {
    _screenHost->store().saveArticle({"7", "文", "春天来了", 1, 1});
    _screen->setTab(ChineseTab::mine);
    ArticleCard* card = _screen->articleCards().first();
    QVERIFY(!card->bestSpeed().has_value());
    // A change that touches no card keeps the cards, and the keyboard focus on them.
    QWidget* lesson = _screen->basicLessonCards().first();
    // Toggling pinyin changes the store but no card's data. The same pointers afterwards prove
    // that the cards were not rebuilt, which would have dropped the focus.
    _screenHost->store().setShowPinyin(!_screenHost->store().showPinyin());
    QCOMPARE(_screen->articleCards().first(), card);
    QCOMPARE(_screen->basicLessonCards().first(), lesson);
    QVERIFY(card->accessibleName().endsWith(QStringLiteral("尚未练习")));
    // A game run with the same id never counts as a best speed.
    _screenHost->store().addRecord(record(PracticeMode::game, "custom-7", 300, 1'765'800'000'000'001));
    QVERIFY(!_screen->articleCards().first()->bestSpeed().has_value());
    _screenHost->store().addRecord(record(PracticeMode::chinese, "custom-7", 45.5, 1'765'800'000'000'002));
    _screenHost->store().addRecord(record(PracticeMode::chinese, "poem-p2", 30.2, 1'765'800'000'000'003));
    // Fetched again, because a new record may replace the cards and leave the old pointer
    // dangling.
    card = _screen->articleCards().first();
    QCOMPARE(card->bestSpeed(), std::optional<double>(45.5));
    // The card keeps 45.5 while its spoken name rounds to a whole number, 46.
    QVERIFY(card->accessibleName().endsWith(QStringLiteral("最佳 46 字/分")));
    _screen->setTab(ChineseTab::poems);
    QCOMPARE(_screen->shownPoemCards()[1]->bestSpeed(), std::optional<double>(30.2));
    QCOMPARE(_screen->shownPoemCards()[0]->bestSpeed(), std::optional<double>());
  }

  void basicLessonsShowTheirMarks() {
    // The lessons come in the same order as the cards, so lessons[0] belongs to card 0.
    const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::chinese);
    auto* count = _screen->findChild<Pill*>(QStringLiteral("masteryCount"));
    QVERIFY(count != nullptr);
    QCOMPARE(count->label(), QStringLiteral("已掌握 0 / 2"));
    // Both records have an accuracy of 100, so speed alone separates them: 45 counts as mastered,
    // 12 only as practised. The pill therefore reads 1 of 2, not 2.
    _screenHost->store().addRecord(record(PracticeMode::chinese, lessons[0]->id, 45, 1'765'800'000'000'001));
    _screenHost->store().addRecord(record(PracticeMode::chinese, lessons[1]->id, 12, 1'765'800'000'000'002));
    // The pill was looked up before the records were added, so it has to be updated in place for
    // this pointer to stay good.
    QCOMPARE(count->label(), QStringLiteral("已掌握 1 / 2"));
    // Looks the card up anew at every call, so it does not hold on to one from before a change.
    // The cast relies on this list holding lesson cards only.
    const auto card = [&](int i) { return static_cast<LessonCard*>(_screen->basicLessonCards()[i]); };
    QCOMPARE(card(0)->mark(), LessonMark::mastered);
    QCOMPARE(card(1)->mark(), LessonMark::practised);
    QCOMPARE(card(1)->bestSpeed(), std::optional(12.0));
  }

  void savePractiseStoresThenStarts() {
    _screen->setTab(ChineseTab::mine);
    // Arranged before the click below, which does not return until the editor has closed. Spaces
    // and line breaks around the title and the text are typed on purpose, to be trimmed on saving.
    answerWhenShown<ArticleEditorDialog>(_screenHost->root(), [](ArticleEditorDialog* editor) {
      editor->titleField()->setText("  新文章  ");
      editor->bodyField()->setPlainText("  春眠不觉晓\n");
      editor->savePracticeButton()->click();
    });
    _screen->emptyArticlesCard()->findChild<PrimaryButton*>()->click();
    // The id is the clock's time in microseconds. The clock stands still, so the value read here
    // equals the one used while saving.
    const QString id = QString::number(_clock.nowMicros());
    QCOMPARE(_screenHost->store().articles().size(), 1);
    const CustomArticle saved = _screenHost->store().articles().first();
    // A new article has equal creation and change times.
    QCOMPARE(saved, (CustomArticle{id, "新文章", "春眠不觉晓", _clock.nowMicros(), _clock.nowMicros()}));
    QCOMPARE(_routes, (QList<AppRoute>{PracticeRoute{PracticeMode::chinese, "custom-" + id}}));
    QCOMPARE(_screen->articleCards().size(), 1);
    QVERIFY(_screen->addArticleCard() != nullptr);

    // A second article made at the same moment gets an id of its own.
    answerWhenShown<ArticleEditorDialog>(_screenHost->root(), [](ArticleEditorDialog* editor) {
      editor->titleField()->setText("第二篇");
      editor->bodyField()->setPlainText("夏");
      editor->saveButton()->click();
    });
    // With one article stored, the add card takes over from the card of the empty list as the way
    // to the editor.
    _screen->addArticleCard()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(_screen->addArticleCard(), Qt::Key_Return);
    QCOMPARE(_screenHost->store().articles().size(), 2);
    // The first article already holds the id for this moment, so the second gets the next number.
    // Reusing it would overwrite the first, since articles are saved under their id.
    QCOMPARE(_screenHost->store().articles()[1].id, QString::number(_clock.nowMicros() + 1));
    QCOMPARE(_routes.size(), 1);  // "保存" alone stays here
  }

  void editingKeepsIdAndCreation() {
    _screenHost->store().saveArticle({"5", "旧题", "旧文", 100, 100});
    // A second article, so the order can be checked: an edited article must not move to the end.
    _screenHost->store().saveArticle({"6", "别的", "别文", 100, 100});
    _screen->setTab(ChineseTab::mine);
    // Both answers wait at the same time, each for its own type. The editor's keeps polling until
    // the chosen menu entry opens the editor.
    answerWhenShown<QMenu>(_screenHost->root(), [](QMenu* menu) { chooseMenuEntry(menu, "edit"); });
    answerWhenShown<ArticleEditorDialog>(_screenHost->root(), [](ArticleEditorDialog* editor) {
      QCOMPARE(editor->titleField()->text(), QStringLiteral("旧题"));
      editor->titleField()->setText("新题");
      editor->saveButton()->click();
    });
    _screen->articleCards().first()->menuButton()->click();
    // Retries while the event loop runs, so the check does not depend on the menu and editor being
    // done when click() returns.
    QTRY_COMPARE(_screenHost->store().articles().first().title, QStringLiteral("新题"));
    const CustomArticle edited = _screenHost->store().articles().first();
    // Only the title and the change time differ. The id and the creation time of 100 stay, so
    // practice records under "custom-5" still belong to the article.
    QCOMPARE(edited, (CustomArticle{"5", "新题", "旧文", 100, _clock.nowMicros()}));
    QCOMPARE(_screenHost->store().articles()[1].id, QStringLiteral("6"));  // kept its place
    QVERIFY(_routes.isEmpty());
  }

  void deletingAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
  }
  void deletingAsksFirst() {
    QFETCH(bool, confirm);
    _screenHost->store().saveArticle({"9", "唯一", "一篇", 1, 1});
    _screenHost->store().addRecord(record(PracticeMode::chinese, "custom-9", 20, 1'765'800'000'000'001));
    _screen->setTab(ChineseTab::mine);
    // A failed check inside the lambda leaves only the lambda. The flag proves that the question
    // was really put, which "cancelled" needs: without it that row would pass even if no dialog
    // ever came.
    bool asked = false;
    answerWhenShown<QMenu>(_screenHost->root(), [](QMenu* menu) { chooseMenuEntry(menu, "delete"); });
    // The two buttons need one common pointer type in the conditional, hence the cast to
    // QAbstractButton.
    answerWhenShown<ConfirmDialog>(_screenHost->root(), [&asked, confirm](ConfirmDialog* dialog) {
      asked = true;
      QCOMPARE(dialog->accessibleName(), QStringLiteral("删除文章？"));
      QCOMPARE(dialog->accessibleDescription(),
               QStringLiteral("「唯一」删除后无法恢复，已有的练习记录会保留。"));
      (confirm ? static_cast<QAbstractButton*>(dialog->confirmButton()) : dialog->cancelButton())
          ->click();
    });
    _screen->articleCards().first()->menuButton()->click();
    QTRY_VERIFY(asked);
    // Cancelling leaves the article, its card and the hidden empty-list card as they were;
    // confirming changes all three.
    QCOMPARE(_screenHost->store().articles().size(), confirm ? 0 : 1);
    QCOMPARE(_screenHost->store().records().size(), 1);  // its practice records stay
    QCOMPARE(_screen->emptyArticlesCard()->isVisible(), confirm);
    QCOMPARE(_screen->articleCards().size(), confirm ? 0 : 1);
  }

  void confirmationAfterTheScreenWentChangesNothing() {
    _screenHost->store().saveArticle({"9", "唯一", "一篇", 1, 1});
    _screen->setTab(ChineseTab::mine);
    answerWhenShown<QMenu>(_screenHost->root(), [](QMenu* menu) { chooseMenuEntry(menu, "delete"); });
    bool asked = false;
    answerWhenShown<ConfirmDialog>(_screenHost->root(), [this, &asked](ConfirmDialog* dialog) {
      asked = true;
      // The dialog is used again on the next line, so it must not be a child of the screen. Its
      // code has to notice, after the answer, that the screen is gone.
      delete _screen;  // navigated away while the question was open
      dialog->confirmButton()->click();
    });
    _screen->articleCards().first()->menuButton()->click();
    // From here on only the host and its store are touched, as the screen pointer is stale until
    // the next init().
    QTRY_VERIFY(asked);
    QCOMPARE(_screenHost->store().articles().size(), 1);
  }

  void addCardDrawsItsDashedBorderOnlyWhenItChanges() {
    _screenHost->store().saveArticle({"1", "一", "一二三", 1, 1});
    _screen->setTab(ChineseTab::mine);
    // Delivers the pending layout requests now, so the card has its final size before the first
    // grab. A later resize could cause a border drawing that the test does not expect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    AddArticleCard* add = _screen->addArticleCard();
    QVERIFY(add != nullptr);
    QVERIFY(add->height() >= AddArticleCard::kMinimumHeight);
    // Two grabs in the same state may draw the border once only; the second has to reuse the first
    // result.
    add->grab();
    add->grab();
    QCOMPARE(add->borderPaintCount(), 1);
    ThemeTokens::setActiveSkinID("cute");  // another orange
    add->grab();
    // The skin is set for the whole process, so it goes back before the check, which would leave
    // the test on failure. Nothing is grabbed afterwards, so the count stays at 2.
    ThemeTokens::setActiveSkinID("default");
    QCOMPARE(add->borderPaintCount(), 2);
  }

  void keyboardReachesTabsChipsAndCards() {
    _screen->tabButton(ChineseTab::basics)->setFocus(Qt::TabFocusReason);
    // Keys go to whatever has the focus, so each step depends on where the one before it led, as
    // with a real keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), _screen->tabButton(ChineseTab::poems));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(_screen->tab(), ChineseTab::poems);

    // Tab walks on through the search field and the chips to the first poem card.
    QList<QWidget*> seen;
    // The limit of 12 ends the walk if no poem card can be reached; the check for a null card
    // below then fails instead of the loop running on.
    for (int i = 0; i < 12 && !qobject_cast<PoemCard*>(QApplication::focusWidget()); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // Recorded after the key, so the list holds the places reached, the poem card included.
      seen.append(QApplication::focusWidget());
    }
    QVERIFY(seen.contains(_screen->searchField()->lineEdit()));
    QVERIFY(seen.contains(_screen->dynastyChips()[1]));
    auto* card = qobject_cast<PoemCard*>(QApplication::focusWidget());
    QVERIFY(card != nullptr);
    QCOMPARE(card->accessibleName(), QStringLiteral("静夜思，唐 · 李白，五言绝句，0 字"));
    QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(_screen->dynastyChips()[1]);
    QCOMPARE(chip->text(QAccessible::Name), QStringLiteral("唐"));

    _screen->dynastyChips()[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(_screen->dynastyChips()[1], Qt::Key_Return);
    QCOMPARE(_screen->dynasty(), QStringLiteral("唐"));
    // Asked for again after the choice, so the state is read from the chip as it is now. A screen
    // reader learns of the selection through this flag.
    QVERIFY(QAccessible::queryAccessibleInterface(_screen->dynastyChips()[1])->state().checked);
  }

  void cardsOfferTheirCopybookInTheContextMenu() {
    QVERIFY2(testsupport::hasPdfTools(), "poppler-utils is not installed: run scripts/setup.sh");
    _screenHost->store().saveArticle({"7", "月光", "床前明月光", 1, 1});
    LibraryCopybook* copybook = _screen->copybook();
    int menus = 0;
    // Stands in for the popup: it counts the call and always answers that the entry was chosen, so
    // no menu opens and nothing blocks.
    copybook->setMenuPicker([&](QWidget*, QPoint) { return ++menus > 0; });
    QStringList subjects;
    QList<CopybookText> texts;
    // The poem and the lesson are cancelled; the article goes into a PDF.
    copybook->output().setAsker([&](ModalDialog& dialog) {
      subjects << dialog.accessibleName();
      if (subjects.size() < 3)
        return false;
      auto& options = static_cast<CopybookDialog&>(dialog);
      options.pdfButton()->click();
      return options.result() == QDialog::Accepted;
    });
    QTemporaryDir out;
    QString suggested;
    // Notes the suggested path but returns another, so the suggested name and the file really
    // written can be checked separately.
    copybook->output().setPdfChooser([&](const QString& path) {
      suggested = path;
      return out.filePath(QStringLiteral("月光.pdf"));
    });

    // The Menu key on the focused poem card.
    _screen->setTab(ChineseTab::poems);
    PoemCard* poem = _screen->shownPoemCards().first();
    poem->setFocus(Qt::TabFocusReason);
    // An event with the keyboard as its reason has no useful mouse position, so the menu cannot
    // depend on one.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), poem->mapToGlobal(QPoint()));
    QApplication::sendEvent(poem, &menuKey);
    QCOMPARE(LibraryCopybook::textOf(poem)->byline, QStringLiteral("唐 · 李白"));
    // Shift+F10 on a basic lesson.
    _screen->setTab(ChineseTab::basics);
    QWidget* lesson = _screen->basicLessonCards().first();
    lesson->setFocus(Qt::TabFocusReason);
    // Sent as a plain key press, not as a ready-made context menu event, so the step from key to
    // menu is tested as well.
    QTest::keyClick(lesson, Qt::Key_F10, Qt::ShiftModifier);
    // A right click on the article.
    _screen->setTab(ChineseTab::mine);
    ArticleCard* article = _screen->articleCards().first();
    // The event carries this point twice, local to the card and in screen coordinates, and the two
    // have to agree.
    const QPoint inside = article->rect().center() + QPoint(-40, 0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, article->mapToGlobal(inside));
    QApplication::sendEvent(article, &click);

    QCOMPARE(menus, 3);
    QCOMPARE(subjects, (QStringList{QStringLiteral("制作字帖：静夜思"),
                                    QStringLiteral("制作字帖：你好"),
                                    QStringLiteral("制作字帖：月光")}));
    // Only the file name is compared, as the folder depends on the machine.
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("月光 字帖.pdf"));
    const QString pdf = out.filePath(QStringLiteral("月光.pdf"));
    QCOMPARE(testsupport::pdfPageCount(pdf), 1);
    const QString text = testsupport::pdfText(pdf);
    QVERIFY2(text.startsWith(QStringLiteral("月光")) && text.contains(QStringLiteral("床")),
             qPrintable(text));
    // Nothing else of the library has a copybook.
    QVERIFY(!LibraryCopybook::textOf(_screen->tabButton(ChineseTab::mine)));
    // Opening the menu by key or by mouse must not start practice as a side effect.
    QCOMPARE(_routes.size(), 0);
  }

 private:
  // Declared before the host, so the folder and the clock outlive it.
  QTemporaryDir _assets;
  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
  // Not owned here: the host's root is its parent. One test deletes it early, and Qt then removes
  // it from its parent.
  ChineseLibraryScreen* _screen = nullptr;
  QList<AppRoute> _routes;
};

QTEST_MAIN(TestChineseLibraryScreen)
#include "test_chinese_library_screen.moc"
