// The tab of own word lists in the game setup: a list made in its dialog (with a reading
// corrected in the table) is chosen and played, remembered for the next screen, edited in
// place, and deleted after a question.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "controls/common/confirm_dialog.h"
#include "controls/common/primary_button.h"
#include "controls/games/game_setup_panel.h"
#include "controls/games/setup_chip.h"
#include "controls/games/word_list_editor_dialog.h"
#include "data/catalog.h"
#include "engine/game_base.h"
#include "screens/game_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

// Drives the setup's dialogs from outside: a test first arms answerWhenShown and then clicks the
// chip that opens the dialog, whose answer must be complete when the click returns. The helper
// polls each millisecond from a timer under the root, which also fires in a dialog's own event
// loop, and skips hidden widgets. It stops before it calls the answer, so one call answers one
// dialog. Arming it after the click would be too late. The single test then follows one list
// through editor, store, engine and panel, each step building on the one before.
template <typename T>
void answerWhenShown(QWidget* root, std::function<void(T*)> answer) {
  auto* poll = new QTimer(root);
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, root, [poll, root, answer] {
    for (T* each : root->findChildren<T*>()) {
      if (each->isVisible()) {
        poll->stop();
        poll->deleteLater();
        answer(each);
        return;
      }
    }
  });
  poll->start();
}

}  // namespace

class TestGameWordLists : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
    testsupport::useStillLightTheme();
  }
  void init() { _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 760)); }
  void cleanup() { _screenHost.reset(); }

  // The tabs go by position: 2 is the own lists, 0 is Chinese. The chips do too: 0 makes a list, 1
  // edits the chosen one, 2 deletes it.
  void makeCorrectPlayEditAndDeleteAList() {
    GameScreen* screen = makeScreen();
    GameSetupPanel* panel = screen->setupPanel();
    panel->scriptTabs().at(2)->click();
    QVERIFY(screen->showsOwnLists());
    QVERIFY(panel->model().mine);
    QVERIFY(panel->levelCards().isEmpty());
    QVERIFY(!panel->startButton()->isEnabled());  // nothing of one's own to play yet

    answerWhenShown<WordListEditorDialog>(_screenHost->root(), [](WordListEditorDialog* editor) {
      editor->titleField()->setText(QStringLiteral("本周听写"));
      editor->wordsField()->setPlainText(QStringLiteral("银行"));
      QTableWidget* table = editor->readingTable();
      // 银行 is first read as "yín xíng"; the correction to "yín háng" is what has to reach the
      // store, where it stands without tone marks and space as "yinhang".
      QCOMPARE(table->item(0, 1)->text(), QStringLiteral("yín xíng"));
      table->item(0, 1)->setText(QStringLiteral("yín háng"));
      editor->saveButton()->click();
    });
    panel->listChips().at(0)->click();

    QCOMPARE(_screenHost->store().wordLists().size(), 1);
    // A copy, so its id can still be compared whatever happens to the store's list.
    const WordList list = _screenHost->store().wordLists().first();
    QCOMPARE(list.words.first().pinyin, QStringLiteral("yinhang"));
    GameEngineBase& engine = screen->engine();
    // Own lists take part as levels; the prefix and the list's id make up the level id, which is
    // also what the store remembers.
    QCOMPARE(engine.level().id, QStringLiteral("mine-") + list.id);
    QCOMPARE(_screenHost->store().gameLevelID(), engine.level().id);
    QCOMPARE(panel->levelCards().size(), 1);
    QVERIFY(panel->startButton()->isEnabled());

    // Another screen opens on the remembered list, on its tab.
    auto* again = makeScreen();
    QVERIFY(again->showsOwnLists());
    QCOMPARE(again->engine().level().id, engine.level().id);
    // Takes the second screen away before the next dialogs, so the following steps concern the
    // first screen alone.
    delete again;

    // Editing the list being played gives the engine its new words.
    answerWhenShown<WordListEditorDialog>(_screenHost->root(), [](WordListEditorDialog* editor) {
      QCOMPARE(editor->readingTable()->item(0, 1)->text(), QStringLiteral("yín háng"));
      editor->wordsField()->setPlainText(QStringLiteral("银行 apple"));
      editor->saveButton()->click();
    });
    panel->listChips().at(1)->click();
    QCOMPARE(engine.level().words.size(), 2);
    // The words were typed anew with "apple" added, yet the corrected reading of the first word
    // must survive the edit.
    QCOMPARE(engine.level().words.first().pinyin, QStringLiteral("yinhang"));

    answerWhenShown<ConfirmDialog>(_screenHost->root(),
                                   [](ConfirmDialog* dialog) { dialog->confirmButton()->click(); });
    panel->listChips().at(2)->click();
    QVERIFY(_screenHost->store().wordLists().isEmpty());
    // Deleting the last list leaves the tab open and empty; it does not jump back to a textbook.
    QVERIFY(screen->showsOwnLists());
    QVERIFY(panel->levelCards().isEmpty());

    // The textbook tabs leave the own lists.
    panel->scriptTabs().at(0)->click();
    QVERIFY(!screen->showsOwnLists());
    QCOMPARE(engine.level().script, GameScript::chinese);
  }

 private:
  // The kind is fixed and routes are dropped, since these tests look at the setup alone.
  GameScreen* makeScreen() {
    auto* screen = new GameScreen([](const AppRoute&) {}, GameKind::falling, _screenHost->root(),
                                  &_clock);
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    screen->show();
    return screen;
  }

  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
};

QTEST_MAIN(TestGameWordLists)
#include "test_game_word_lists.moc"
