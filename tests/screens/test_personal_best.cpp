// A new personal best on the finished card: a run that beats the learner's best speed
// on the lesson says "新纪录" with the best before it; a first run, an equal one and a
// slower one say nothing of the kind.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "controls/common/pill.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/overlay_panel.h"
#include "data/catalog.h"
#include "engine/key_tally.h"
#include "engine/typing_session.h"
#include "models/record.h"
#include "screens/practice_overlays.h"
#include "screens/practice_screen.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

// Stands in for real audio output: setSource() accepts any path, so the player needs no sound
// file, and nothing is heard.
class SilentPlayer final : public SoundPlayer {
 public:
  void setVolume(double /*volume*/) override {}
  bool setSource(const QString& /*path*/) override { return true; }
  void stop() override {}
  void resume() override {}
};

PracticeUnit typed(const QString& c) {
  PracticeUnit unit;
  unit.setC(c);
  unit.setReq(c);
  return unit;
}

// Four units of one key each keep the speeds easy to work out: a run of s seconds gives 240 / s
// characters a minute.
LessonPtr lesson() {
  return std::make_shared<const LessonData>(
      QStringLiteral("t-best"), PracticeMode::words, QStringLiteral("Best words"), QString(), 1,
      QStringLiteral("abcd"), QList<PracticeUnit>{typed("a"), typed("b"), typed("c"), typed("d")});
}

// The "新纪录" line of a finished card, empty when it has none.
QString newRecordLine(QWidget* card) {
  // A missing card and a card without the pill both give an empty string, so a test that expects
  // no line has to make sure separately that the card is there.
  auto* pill = card != nullptr ? card->findChild<Pill*>(QStringLiteral("newRecord")) : nullptr;
  return pill != nullptr ? pill->label() : QString();
}

}  // namespace

// The first test hands showFinishedCard() a ready comparison. The second lets a practice screen
// find the earlier best in its store, run after run.
class TestPersonalBest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void cardSaysOnlyABetterRun_data() {
    QTest::addColumn<double>("speed");
    QTest::addColumn<std::optional<double>>("before");
    QTest::addColumn<QString>("line");
    QTest::newRow("first run") << 50.0 << std::optional<double>() << QString();
    // 52.3 is above 51.8, but both are shown as 52. The comparison goes by the figure the learner
    // sees, so this is no record.
    QTest::newRow("equal") << 52.3 << std::optional(51.8) << QString();
    QTest::newRow("slower") << 40.0 << std::optional(51.8) << QString();
    // The earlier best of 51.8 appears in the line as 52, rounded like the other speeds on show.
    QTest::newRow("better") << 60.0 << std::optional(51.8)
                            << QStringLiteral("新纪录 · 此前最佳 52 字/分");
  }
  void cardSaysOnlyABetterRun() {
    QFETCH(double, speed);
    QFETCH(std::optional<double>, before);
    QFETCH(QString, line);
    QWidget screen;
    screen.resize(900, 700);
    PracticeRecord record;
    record.speed = speed;
    record.accuracy = 100;
    // An empty next action stands for a lesson with none after it. The card is made under the
    // screen on the stack and is freed with it.
    OverlayPanel* card =
        showFinishedCard(*lesson(), record, KeyTally(), {.next = {}, .again = [] {}, .back = [] {}},
                         &screen, comparePersonalBest(speed, before));
    QCOMPARE(newRecordLine(card), line);
    QCOMPARE(card->accessibleName(),
             line.isEmpty() ? QStringLiteral("练习完成") : QStringLiteral("练习完成，新纪录"));
  }

  // The screen compares each stored run with the best before it.
  void practiceScreenComparesWithTheBestBefore() {
    ManualClock clock;
    testsupport::ScreenHost host(clock, QSize(1280, 720));
    host.store().setSoundEnabled(false);
    QTemporaryDir sounds;
    SoundService sound(
        clock, [](const QString&) { return std::make_unique<SilentPlayer>(); }, sounds.path());
    // Declared after the host, the screen is destroyed before it and takes itself out of the root,
    // which therefore does not delete it.
    PracticeScreen screen(
        lesson(), [](const AppRoute&) {}, host.root(), &clock, &sound);
    screen.resize(host.root()->size());
    host.root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.root()));
    QTRY_VERIFY(screen.keyboardFocus()->hasFocus());

    // The first key starts the run and the other three come at one instant after the clock has
    // moved, so the run lasts exactly the given seconds. The focus widget is asked for anew before
    // typing because the finished card takes the focus and restart() gives it back.
    const auto runIn = [&](double seconds) {
      screen.restart();
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
      clock.advanceSeconds(seconds);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bcd"));
      QVERIFY(screen.session().finished());
      QVERIFY(screen.finishedOverlay() != nullptr && screen.finishedOverlay()->isVisible());
    };
    runIn(4);  // 60 字/分, the first run
    QCOMPARE(newRecordLine(screen.finishedOverlay()), QString());
    // The line must name 60, the best before this run. If the new record were stored before the
    // comparison, the run would be measured against its own 120.
    runIn(2);  // 120
    QCOMPARE(newRecordLine(screen.finishedOverlay()), QStringLiteral("新纪录 · 此前最佳 60 字/分"));
    runIn(2);  // 120 again
    QCOMPARE(newRecordLine(screen.finishedOverlay()), QString());
    runIn(8);  // 30
    QCOMPARE(newRecordLine(screen.finishedOverlay()), QString());
    // Slower and equal runs are stored as well; the comparison decides the line on the card and
    // not whether a run is kept.
    QCOMPARE(host.store().records().size(), 4);
  }
};

QTEST_MAIN(TestPersonalBest)
#include "test_personal_best.moc"
