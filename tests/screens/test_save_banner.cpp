// The learner is told when results cannot be saved: the banner under the title bar
// (its line, its retry, its keyboard and screen-reader access, gone once saved), and
// the question when the window is closed with results unsaved. In the same place, once,
// a file that could not be read at start and was moved aside, with the records that
// can be recovered from it.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "controls/shell/app_title_bar.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/shell/save_banner.h"
#include "controls/shell/set_aside_notice.h"
#include "controls/shell/unsaved_close_question.h"
#include "data/catalog.h"
#include "screens/root_shell.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"
#include "theme.h"
#include "typeloom_app.h"

using namespace testsupport;

namespace {

// Names both the file whose saving is made to fail and the one readRecordCount() reads back.
const QString kRecords = QStringLiteral("records.json");

// Builds one record as JSON text. The day is 10 minus the id, padded to two digits, so id 1 gives
// 2026-12-09 and id 3 gives 2026-12-07: a higher id is an older record. Ids from 1 to 9 give valid
// days.
QByteArray recordText(int id) {
  return QStringLiteral(R"({"id": "%1", "date": "2026-12-%2T08:00:00.000", "mode": "words",
    "lessonID": "w-1", "lessonTitle": "w-1", "speed": 40.0, "accuracy": 95.0,
    "duration": 60.0, "characters": 40, "errors": 2, "score": null})")
      .arg(id)
      .arg(10 - id, 2, 10, QLatin1Char('0'))
      .toUtf8();
}

}  // namespace

// Runs the app over a store whose file system can be told to fail at a given step for a given
// file. A test arms a failure, adds a record, lets the background write finish and then looks at
// the shell; lifting the failure and retrying shows the recovery. Tests that need damaged files
// prepare the folder first and call start(false), which keeps it.
class TestSaveBanner : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({sourceAssetsPath()});
    useStillLightTheme();
  }

  // The app goes before the store it refers to, and the store before its folder. The file system
  // is shared by all tests, so a write failure still armed, such as a count of 100, has to be
  // cleared for the next one.
  void cleanup() {
    _app.reset();
    _store.reset();
    _dir.reset();
    _fileSystem.failNext(RecordingFileSystem::Step::write, QString(), 0);
  }

  void bannerFollowsTheSaveHealth() {
    start();
    SaveBanner* banner = _app->shell()->saveBanner();
    QVERIFY(!banner->isVisible());
    QCOMPARE(banner->message(), QString());

    // A count of 100 is far more than the test uses up, so every attempt fails until the count is
    // set to 0.
    _fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 100,
                         QStringLiteral("No space left on device"), SaveCause::diskFull);
    addRecord();
    // Saving goes on in the background; without this wait the banner could be checked before the
    // failure is known.
    _store->waitForPendingWrites();
    QVERIFY(banner->isVisible());
    const QString folder = QDir::toNativeSeparators(dataFolder());
    QCOMPARE(banner->message(),
             QStringLiteral("成绩暂时无法保存：磁盘空间已满　数据文件夹 ") + folder);
    // The name stays short for a screen reader, while the full line with cause and folder is the
    // description of the retry button.
    QCOMPARE(banner->accessibleName(), QStringLiteral("成绩暂时无法保存"));
    QCOMPARE(banner->retryButton()->accessibleName(), QStringLiteral("重试"));
    QCOMPARE(banner->retryButton()->accessibleDescription(), banner->message());
    // Right under the title bar, across the window.
    QCOMPARE(banner->y(), _app->shell()->titleBar()->geometry().bottom() + 1);
    // Equal widths together with the position above make the banner fill the strip directly below
    // the title bar.
    QCOMPARE(banner->width(), _app->shell()->titleBar()->width());

    // A retry while the disk is still full leaves it up, ready for the next one.
    QSignalSpy retried(_store.get(), &AppStore::saveRetried);
    banner->retryButton()->click();
    // Checked right after the click, before any events run: the busy text appears at once, and the
    // outcome comes later with saveRetried.
    QCOMPARE(banner->retryButton()->text(), QStringLiteral("正在重试…"));
    QVERIFY(retried.wait(5000));
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->retryButton()->text(), QStringLiteral("重试"));

    _fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 0);
    banner->retryButton()->click();
    QVERIFY(retried.wait(5000));
    QVERIFY(!banner->isVisible());
    // The record added while the disk was full was kept in memory and reaches the file with the
    // successful retry.
    QCOMPARE(readRecordCount(), 1);
  }

  void retryIsReachedWithTheKeyboard() {
    start();
    // Fails the rename instead of the write, and only once, so the retry below succeeds without
    // lifting anything.
    _fileSystem.failNext(RecordingFileSystem::Step::rename, kRecords, 1);
    addRecord();
    _store->waitForPendingWrites();
    QAbstractButton* retry = _app->shell()->saveBanner()->retryButton();
    _app->activateWindow();
    // Focus is only reported for the active window, so the Tab check has to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(_app.get()));
    // The banner comes first in the Tab order: the title bar's buttons take no focus.
    if (QWidget* focused = QApplication::focusWidget())
      focused->clearFocus();
    QTest::keyClick(_app.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), retry);
    QSignalSpy retried(_store.get(), &AppStore::saveRetried);
    QTest::keyClick(retry, Qt::Key_Space);
    QVERIFY(retried.wait(5000));
    QVERIFY(!_app->shell()->saveBanner()->isVisible());
  }

  void unusableFolderShowsTheBannerFromTheStart() {
    _dir = std::make_unique<QTemporaryDir>();
    // A plain file takes the path of the data folder, so the store cannot use it. This must happen
    // before start(false), as start() would swap in a new temporary folder.
    QVERIFY(writeFile(dataFolder(), "a file where the folder belongs"));
    start(false);
    SaveBanner* banner = _app->shell()->saveBanner();
    QVERIFY(banner->isVisible());
    QVERIFY(banner->message().startsWith(
        QStringLiteral("成绩暂时无法保存：数据文件夹的位置被同名文件占用")));
    // Nothing is lost yet, so closing asks nothing.
    QVERIFY(_app->confirmClose());
  }

  // "recovered" tells whether writing works again by the time an answer is given, and "closes" is
  // what confirmClose() must return. Quitting is the one row that closes with the record still
  // unsaved.
  void closingWithUnsavedResultsAsksOnce_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<bool>("closes");
    QTest::newRow("quit anyway") << "quit" << false << true;
    QTest::newRow("retry that saves") << "retry" << true << true;
    QTest::newRow("retry that fails again") << "retry" << false << false;
    QTest::newRow("escape stays") << "escape" << false << false;
  }
  void closingWithUnsavedResultsAsksOnce() {
    QFETCH(QString, answer);
    QFETCH(bool, recovered);
    QFETCH(bool, closes);
    start();
    QVERIFY(_app->confirmClose());  // everything saved: no question

    _fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 100,
                         QStringLiteral("Permission denied"), SaveCause::noPermission);
    // There is no wait for the write here, so confirmClose() itself has to find out that this
    // result did not reach the disk.
    addRecord();
    int asked = 0;
    bool focusedAnswer = false;
    QString text;
    QString detail;
    // Must be set up before confirmClose(), which blocks while the question is open. For the same
    // reason the handler may capture these locals by reference.
    answerNextQuestion([&](UnsavedCloseQuestion* question) {
      ++asked;
      text = question->accessibleName();
      detail = question->accessibleDescription();
      focusedAnswer = question->focusWidget() == question->retryButton();
      // The failure is lifted while the question is open, before retry is pressed, so the same
      // click can save.
      if (recovered)
        _fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 0);
      if (answer == QLatin1String("quit"))
        question->quitButton()->click();
      else if (answer == QLatin1String("retry"))
        question->retryButton()->click();
      else
        QTest::keyClick(question->retryButton(), Qt::Key_Escape);
    });
    QCOMPARE(_app->confirmClose(), closes);
    // A retry that fails again must not ask a second time within the same call; it just keeps the
    // window open.
    QCOMPARE(asked, 1);
    QVERIFY2(focusedAnswer, "the safe answer has the focus");
    QCOMPARE(text, QStringLiteral("仍有成绩未保存"));
    QVERIFY(detail.startsWith(QStringLiteral("没有写入数据文件夹的权限（数据文件夹 ") +
                              QDir::toNativeSeparators(dataFolder())));
    // Reads the file itself: one record after a retry that worked, none after quitting, escaping
    // or a failed retry.
    QCOMPARE(readRecordCount(), recovered ? 1 : 0);
    QCOMPARE(_app->shell()->saveBanner()->isVisible(), !recovered);
  }

  void setAsideRecordsAreToldOnceAndRecovered() {
    _dir = std::make_unique<QTemporaryDir>();
    // Three records, the middle one with a mode the app does not know. That one makes the whole
    // file unreadable at start, yet leaves 1 and 3 recoverable.
    const QByteArray damaged = "[" + recordText(1) + ",\n" +
                               recordText(2).replace("\"words\"", "\"from-a-newer-version\"") +
                               ",\n" + recordText(3) + "]";
    QVERIFY(writeFile(dataFolder() + QStringLiteral("/records.json"), damaged));
    start(false);
    SetAsideNotice* notice = _app->shell()->setAsideNotice();
    QVERIFY(notice->isVisible());
    QVERIFY(!_app->shell()->saveBanner()->isVisible());
    // The new name is picked by the store, so it is read back and not assumed.
    const QString aside = _store->setAsideFiles().at(0).asideName;
    const QString told = QStringLiteral("有一份记录文件无法读取，已另存为 ") + aside;
    QCOMPARE(notice->message(), told);
    QCOMPARE(notice->accessibleName(), told);
    QCOMPARE(notice->recoverButton()->accessibleName(), QStringLiteral("恢复可读的记录"));
    QCOMPARE(notice->openFolderButton()->accessibleName(), QStringLiteral("打开文件夹"));
    QCOMPARE(notice->dismissButton()->accessibleName(), QStringLiteral("知道了"));
    // Nothing is taken over silently: the two good records appear only after the learner asks for
    // them.
    QVERIFY(_store->records().isEmpty());

    // Everything from the keyboard: recover, open the folder, put it away.
    _app->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_app.get()));
    if (QWidget* focused = QApplication::focusWidget())
      focused->clearFocus();
    QTest::keyClick(_app.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), notice->recoverButton());
    QTest::keyClick(notice->recoverButton(), Qt::Key_Space);
    QCOMPARE(notice->message(), QStringLiteral("已恢复 2 条记录，1 条无法读取"));
    QCOMPARE(_store->records().size(), 2);
    QVERIFY(notice->recoverButton()->isHidden());
    // The button that had the focus has just been hidden, so the focus must move on or the
    // keyboard user would lose their place.
    QCOMPARE(QApplication::focusWidget(), notice->dismissButton());

    // Qt calls the handler by its slot name, so openUrl() has to remain a slot with this name and
    // a QUrl parameter.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    QTest::keyClick(notice->openFolderButton(), Qt::Key_Return);
    // The handler is registered for the whole process and points at this object, so it is removed
    // as soon as the key press is done.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(_opened, QList<QUrl>{QUrl::fromLocalFile(dataFolder())});
    QVERIFY(notice->isVisible());

    QTest::keyClick(notice->dismissButton(), Qt::Key_Space);
    QVERIFY(!notice->isVisible());
    _store->waitForPendingWrites();
    QCOMPARE(readRecordCount(), 2);
    // Recovery copies from the file set aside; its bytes must stay exactly as they were,
    // unreadable record included.
    QCOMPARE(readFile(dataFolder() + QLatin1Char('/') + aside), damaged);

    // The next start is not told again.
    _app.reset();
    // The folder is kept on purpose: the second start reads what the first one left there.
    _store.reset();
    start(false);
    QVERIFY(!_app->shell()->setAsideNotice()->isVisible());
    QCOMPARE(_app->shell()->setAsideNotice()->shownFile(), std::nullopt);
    QCOMPARE(_store->records().size(), 2);
  }

  // Both messages share one place. The save banner hides the notice while saving fails, and the
  // notice returns afterwards because it was never dismissed.
  void saveBannerComesBeforeTheNotice() {
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(writeFile(dataFolder() + QStringLiteral("/settings.json"), "{not json"));
    start(false);
    SetAsideNotice* notice = _app->shell()->setAsideNotice();
    QVERIFY(notice->isVisible());
    QVERIFY(notice->message().startsWith(
        QStringLiteral("有一份设置文件无法读取，已另存为 settings.json.unreadable-")));
    // Recovery is offered for records; a settings file only gets the message, the folder and the
    // dismissal.
    QVERIFY(notice->recoverButton()->isHidden());

    _fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 100);
    addRecord();
    _store->waitForPendingWrites();
    QVERIFY(_app->shell()->saveBanner()->isVisible());
    QVERIFY(!notice->isVisible());

    QSignalSpy retried(_store.get(), &AppStore::saveRetried);
    _fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 0);
    _app->shell()->saveBanner()->retryButton()->click();
    QVERIFY(retried.wait(5000));
    QVERIFY(!_app->shell()->saveBanner()->isVisible());
    QVERIFY(notice->isVisible());

    // Escape inside the notice puts it away too.
    notice->dismissButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(notice->dismissButton(), Qt::Key_Escape);
    QVERIFY(!notice->isVisible());
  }

 public Q_SLOTS:
  // Stands in for the desktop's file manager.
  void openUrl(const QUrl& url) { _opened.append(url); }

 private:
  // Only a path inside the temporary folder, not yet created, which lets a test put a file of its
  // own there. Needs _dir to be set.
  QString dataFolder() const { return _dir->filePath(QStringLiteral("Typeloom")); }

  // Pass false to keep the folder a test has filled or an earlier start has left; _dir must then
  // already exist.
  void start(bool freshFolder = true) {
    if (freshFolder)
      _dir = std::make_unique<QTemporaryDir>();
    _store = std::make_unique<AppStore>(_clock, dataFolder(), &_fileSystem);
    _store->load(Catalog::instance());
    _app = std::make_unique<TypeloomApp>(*_store);
    _app->resize(1280, 720);
    _app->show();
  }

  void addRecord() {
    // Moves the clock on before each record, so that two records do not get the same time.
    _clock.advanceSeconds(90);
    _store->addRecord(PracticeRecord::make(_clock, PracticeMode::words, QStringLiteral("w-1"),
                                           QStringLiteral("w-1"), 60, 40, 40, 0));
  }

  int readRecordCount() const {
    const QByteArray bytes = readFile(dataFolder() + QLatin1Char('/') + kRecords);
    // Parsing with exceptions off turns bad JSON into a value that is not an array, so the count
    // is 0. A result of 0 therefore means no readable list as well as an empty one.
    const Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    return json.is_array() ? static_cast<int>(json.size()) : 0;
  }

  // Answers the modal question that the next call opens, from inside its event loop.
  void answerNextQuestion(std::function<void(UnsavedCloseQuestion*)> answer) {
    // A zero timer fires when events are next processed, which is inside the question's own loop.
    // If no question is open by then, the check fails and the answer is not given.
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
      auto* question = _app->findChild<UnsavedCloseQuestion*>();
      QVERIFY(question != nullptr);
      answer(question);
    });
  }

  ManualClock _clock;
  // The store holds a pointer to this, so it is declared first and outlives the store.
  RecordingFileSystem _fileSystem;
  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<AppStore> _store;
  std::unique_ptr<TypeloomApp> _app;
  // Filled by openUrl() and not cleared between tests.
  QList<QUrl> _opened;
};

QTEST_MAIN(TestSaveBanner)
#include "test_save_banner.moc"
