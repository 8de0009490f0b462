// The notice that today's goal is reached: said once over the shown screen, without
// taking the keyboard from the lesson being typed, above screens opened after it, and
// gone by itself.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "controls/practice/keyboard_focus.h"
#include "controls/shell/notice_toast.h"
#include "data/catalog.h"
#include "models/moment.h"
#include "screens/practice_screen.h"
#include "screens/root_shell.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

// Plays one simulated day in a shown window: a practice screen takes the keyboard, records are put
// straight into the store, and the notice answers to their total. The records are built by hand,
// so a test picks their moment and length without typing a lesson. It is one long sequence in
// which later steps lean on earlier ones, so their order matters.
PracticeRecord runOf(qint64 date, double seconds) {
  PracticeRecord record;
  record.id = RecordId::fromNumber(date);
  record.date = date;
  record.mode = PracticeMode::game;
  record.lessonID = QStringLiteral("game-level");
  record.lessonTitle = QStringLiteral("游戏");
  record.duration = seconds;
  record.score = 10;
  return record;
}

// Qt moves a raised widget to the end of its parent's child list, so the last child is the one on
// top. The widget must have a parent.
bool isTopmost(const QWidget* widget) {
  return widget->parentWidget()->children().last() == widget;
}

}  // namespace

class TestNoticeToast : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void goalReachedWhileTyping() {
    // Noon, so that advancing the clock by a minute cannot cross midnight and split the runs over
    // two days.
    ManualClock clock(localMoment(QDate(2026, 12, 15), QTime(12, 0)));
    testsupport::ScreenHost host(clock, QSize(1200, 800));
    auto* shell = new RootShell(host.root());
    shell->resize(host.root()->size());
    host.root()->show();
    // A widget has keyboard focus only in an active window, so the window must be on screen before
    // focus is checked.
    QVERIFY(QTest::qWaitForWindowExposed(host.root()));
    shell->navigate(PracticeRoute{PracticeMode::keyboard, QStringLiteral("kb-home")});
    auto* practice = qobject_cast<PracticeScreen*>(shell->currentScreen());
    QVERIFY(practice != nullptr);
    QTRY_VERIFY(practice->keyboardFocus()->hasFocus());
    NoticeToast* notice = shell->notice();
    QVERIFY(!notice->isVisible());

    AppStore& store = host.store();
    // 540 seconds are 9 minutes, still short of the goal; the 60 seconds added next make 600, the
    // 10 minutes the notice names.
    store.addRecord(runOf(clock.nowMicros(), 540));
    QVERIFY(!notice->isVisible());
    clock.advanceSeconds(60);
    store.addRecord(runOf(clock.nowMicros(), 60));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("今日目标已完成 · 10 分钟"));
    QCOMPARE(notice->accessibleName(), notice->text());
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QVERIFY(practice->keyboardFocus()->hasFocus());
    QVERIFY(isTopmost(notice));
    QVERIFY(notice->hideTimer()->isActive());
    QCOMPARE(notice->hideTimer()->interval(), NoticeToast::kShownMs);

    // It stays above the next screen, and it is said once a day.
    shell->navigate(HomeRoute{});
    // Polled, because the notice may be raised only after navigate() has returned.
    QTRY_VERIFY(isTopmost(notice));
    // Hidden by hand, so that a second announcement would show up as the notice becoming visible
    // again.
    notice->hide();
    store.addRecord(runOf(clock.nowMicros(), 600));
    QVERIFY(!notice->isVisible());
  }
};

QTEST_MAIN(TestNoticeToast)
#include "test_notice_toast.moc"
