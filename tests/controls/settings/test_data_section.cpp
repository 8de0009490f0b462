// The settings screen's data card on a real store: its buttons are named and reached
// from the keyboard; a backup made there restores into another store through the
// preview, with the settings only when the switch is on; a damaged backup is explained
// and never reaches the preview; the records export lands as a CSV file.

#include <QAccessible>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app_scope.h"
#include "controls/common/primary_button.h"
#include "controls/common/tap_button.h"
#include "controls/common/text_line.h"
#include "controls/settings/data_section.h"
#include "controls/settings/restore_preview_dialog.h"
#include "controls/settings/toggle_switch.h"
#include "screens/settings_screen.h"
#include "services/clock.h"
#include "services/update_controller.h"
#include "services/update_service.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// Drives the data card against real stores in temporary folders, with the file choice and the
// confirmation answered by callbacks, so no dialog waits for a person. A Desk stands for one
// computer: a store, a root widget and a card on it; the restore test builds two of them to carry
// a file from one to the other. The tests share one hand-driven clock and one folder for chosen
// files, so each uses a file name of its own. After a click or a direct call they read the status
// line, the store and the written file at once.
struct Desk {
  // Members are destroyed in reverse order: the widgets go first, then the store they use, and the
  // folder under the store's files last. Moving this line down would remove the folder while the
  // store still exists.
  QTemporaryDir folder;
  std::unique_ptr<AppStore> store;
  std::unique_ptr<QWidget> root;
  // Owned by root through the Qt parent, so it is not deleted here.
  DataSection* section = nullptr;

  explicit Desk(Clock& clock) {
    store = std::make_unique<AppStore>(clock, folder.path());
    store->load(smallGameCatalog());
    root = std::make_unique<QWidget>();
    root->resize(900, 700);
    // The card is handed only its parent, not a store, so the store is installed on that parent
    // before the card is built.
    AppScope::install(root.get(), store.get());
    section = new DataSection(root.get());
    section->resize(800, 200);
  }
};

// All fields but the title and the clock's moment are fixed, which is why the tests tell records
// apart by title.
PracticeRecord record(Clock& clock, const QString& title) {
  return PracticeRecord::make(clock, PracticeMode::chinese, QStringLiteral("zh-1"), title, 60, 30,
                              30, 1);
}

}  // namespace

class TestDataSection : public QObject {
  Q_OBJECT

 private:
  // Shared by all tests and never set back: a test may rely on the gaps it makes itself, not on a
  // starting moment.
  ManualClock _clock;
  QTemporaryDir _files;

 private Q_SLOTS:
  void initTestCase() {
    // Test mode points the per-user data and settings locations at separate test directories, so a
    // run leaves the real user's files alone.
    QStandardPaths::setTestModeEnabled(true);
    useStillLightTheme();
  }

  void theSettingsScreenCarriesTheCard() {
    Desk desk(_clock);
    UpdateController updates(std::make_unique<UpdateService>(QString(), QStringLiteral("1.1.9")));
    auto* screen = new SettingsScreen(updates, desk.root.get());
    screen->resize(900, 700);
    desk.root->show();
    DataSection* section = screen->dataSection();
    QVERIFY(section != nullptr);
    const QList<TapButton*> buttons{section->backupButton(), section->restoreButton(),
                                    section->exportRecordsButton(), section->exportWritingButton(),
                                    section->openFolderButton()};
    QStringList names;
    for (TapButton* button : buttons) {
      QVERIFY(button->isEnabled());
      // The mask keeps only the Tab bit, so a button with Qt::StrongFocus passes as well.
      QCOMPARE(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
      // Read through the accessibility interface, because that is the name a screen reader gets,
      // whatever the button paints.
      names.append(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
    }
    QCOMPARE(names, (QStringList{"备份全部数据…", "从备份恢复…", "导出记录为 CSV…",
                                 "导出书写为文本…", "打开数据文件夹"}));
    // Tab goes from one button to the next, in that order.
    for (int i = 1; i < buttons.size(); ++i) {
      // The focus chain also holds widgets that Tab skips, so the loop passes over them and stops
      // at the expected button or at the first other Tab stop, which then fails the comparison.
      // The chain is a ring, so the walk ends at the latest back at the starting button.
      QWidget* next = buttons[i - 1]->nextInFocusChain();
      while (next != buttons[i] && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
      QCOMPARE(next, buttons[i]);
    }
  }

  void aBackupRestoresIntoAnotherStoreThroughThePreview() {
    Desk school(_clock);
    school.store->addRecord(record(_clock, QStringLiteral("静夜思")));
    _clock.advanceSeconds(90);
    school.store->addRecord(record(_clock, QStringLiteral("春晓")));
    school.store->setSkinId(QStringLiteral("cute"));
    // Given without an extension: the card has to append .typeloom-backup itself, as the existence
    // check below confirms.
    const QString file = _files.filePath(QStringLiteral("desk"));
    school.section->setChooser([&](DataSection::Choice choice, const QString& suggested) {
      // On failure the check macros run a bare return, which does not compile in a lambda that
      // returns a QString. The inner void lambda takes that return; the failure is still recorded
      // and the file name is still given.
      [&] {
        QCOMPARE(choice, DataSection::Choice::backupFile);
        QVERIFY(suggested.endsWith(QStringLiteral(".typeloom-backup")));
      }();
      return file;
    });
    school.section->backupButton()->click();
    QVERIFY2(school.section->statusLine()->text().startsWith(QStringLiteral("已备份")),
             qPrintable(school.section->statusLine()->text()));
    QVERIFY(QFile::exists(file + QStringLiteral(".typeloom-backup")));

    // Makes the local record younger than both records in the backup, which is why it is expected
    // first in the list after the restore.
    _clock.advanceSeconds(90);
    Desk home(_clock);
    home.store->addRecord(record(_clock, QStringLiteral("本机")));
    home.section->setChooser(
        [&](DataSection::Choice, const QString&) { return file + QStringLiteral(".typeloom-backup"); });
    QStringList shown;
    bool confirmable = false;
    home.section->setConfirmer([&](RestorePreviewDialog& dialog) {
      // Without a switch the callback declines and leaves confirmable false, so the test fails at
      // a check instead of on a null pointer.
      if (dialog.settingsSwitch() == nullptr)
        return false;
      // Clicked before the lines are read, since the line about the settings is expected to show
      // the new state of the switch.
      dialog.settingsSwitch()->click();
      shown = dialog.shownLines();
      confirmable = dialog.confirmButton()->isEnabled();
      return true;
    });
    // Created after the local record was added, so only the restore is counted: two new records
    // and a new skin must arrive as one signal.
    QSignalSpy changed(home.store.get(), &AppStore::changed);
    home.section->restoreButton()->click();
    QVERIFY(confirmable);
    QVERIFY2(shown.join('\n').contains(QStringLiteral("练习记录：2 条")), qPrintable(shown.join('\n')));
    QVERIFY(shown.contains(QStringLiteral("· 新增 2 条练习记录")));
    QVERIFY(shown.contains(QStringLiteral("· 设置换成备份中的设置")));
    QCOMPARE(changed.count(), 1);
    // One local record plus two from the backup: the restore merges and does not replace.
    QCOMPARE(home.store->records().size(), 3);
    QCOMPARE(home.store->records().first().lessonTitle.text(), QStringLiteral("本机"));
    QCOMPARE(home.store->skinId(), QStringLiteral("cute"));
    QVERIFY(home.section->statusLine()->text().startsWith(QStringLiteral("已恢复")));
  }

  void aDamagedBackupIsExplainedAndChangesNothing() {
    Desk desk(_clock);
    desk.store->addRecord(record(_clock, QStringLiteral("本机")));
    const QString file = _files.filePath(QStringLiteral("cut.typeloom-backup"));
    // The text breaks off inside a key, after a readable format name and version, so this is a
    // backup cut short and not a file of some other kind.
    QVERIFY(writeFile(file, "{\n  \"format\": \"typeloom-backup\",\n  \"formatVersion\": 1,\n  \"progr"));
    desk.section->setChooser([&](DataSection::Choice, const QString&) { return file; });
    bool asked = false;
    // The assignment notes that the preview was reached and also answers yes.
    desk.section->setConfirmer([&](RestorePreviewDialog&) { return asked = true; });
    desk.section->restore();
    QVERIFY(!asked);
    QVERIFY(desk.section->statusLine()->text().contains(QStringLiteral("不完整")));
    QCOMPARE(desk.store->records().size(), 1);
  }

  void theRecordsExportAsATable() {
    Desk desk(_clock);
    desk.store->addRecord(record(_clock, QStringLiteral("静夜思")));
    const QString file = _files.filePath(QStringLiteral("records"));
    desk.section->setChooser([&](DataSection::Choice choice, const QString&) {
      // Another kind of request gets a null name, so records.csv would be missing from the checks
      // below.
      return choice == DataSection::Choice::csvFile ? file : QString();
    });
    desk.section->exportRecords();
    const QByteArray bytes = readFile(file + QStringLiteral(".csv"));
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; without it
    // Chinese titles may open garbled.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("静夜思")));
    QVERIFY(desk.section->statusLine()->text().startsWith(QStringLiteral("已导出 1 条记录")));
  }
};

QTEST_MAIN(TestDataSection)
#include "test_data_section.moc"
