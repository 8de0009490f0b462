// Key sounds: preparation, the shared 25 ms throttle, the user's switch, failures, and
// the application's audio back end, loaded on first use.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "services/clock.h"
#include "services/sound_service.h"
#include "support/test_support.h"

namespace {

// Both players write to one log, so the order of events between them can be checked too.
struct PlayerLog {
  QStringList events;  // "kw-click:play", "kw-error:volume 0.7" …
};

class FakePlayer final : public SoundPlayer {
 public:
  // Keeps a reference to the log, so the log must outlive the player. The tests declare it before
  // the service for this reason.
  FakePlayer(QString id, PlayerLog& log) : _id(std::move(id)), _log(log) {}
  void setVolume(double volume) override { record(QStringLiteral("volume %1").arg(volume)); }
  bool setSource(const QString& path) override {
    // Logs only the last two parts of the path, for example "sounds/click.wav", so the expected
    // text does not depend on the temporary folder.
    record(QStringLiteral("source ") + path.section(QLatin1Char('/'), -2));
    // Loading succeeds exactly when the file exists; this is how a folder without error.wav makes
    // the preparation fail.
    return QFileInfo::exists(path);
  }
  void stop() override { record(QStringLiteral("stop")); }
  void resume() override { record(QStringLiteral("play")); }

 private:
  void record(const QString& what) { _log.events.append(_id + QLatin1Char(':') + what); }
  QString _id;
  PlayerLog& _log;
};

}  // namespace

class TestSoundService : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_assets.isValid());
    // Four bytes are enough, because the fake player looks only for the file and does not read it.
    QVERIFY(testsupport::writeFile(_assets.filePath("sounds/click.wav"), "RIFF"));
    QVERIFY(testsupport::writeFile(_assets.filePath("sounds/error.wav"), "RIFF"));
    QVERIFY(testsupport::writeFile(_onlyClick.filePath("sounds/click.wav"), "RIFF"));
  }

  void initPreparesBothPlayers() {
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _assets.path());
    service.init();
    QVERIFY(service.isReady());
    // The order is part of the check: both volumes are set before the first sound is loaded.
    QCOMPARE(log.events,
             (QStringList{"kw-click:volume 0.5", "kw-error:volume 0.7",
                          "kw-click:source sounds/click.wav", "kw-error:source sounds/error.wav"}));
    service.init();  // already ready: nothing again
    QCOMPARE(log.events.size(), 4);
  }

  void throttle_data() {
    QTest::addColumn<qint64>("gapMicros");
    QTest::addColumn<bool>("secondCorrect");
    QTest::addColumn<QStringList>("played");
    // The rows close in on the limit: 24'900 µs is still dropped, while exactly 25'000 µs plays.
    // The error rows show that a click also holds back an error sound, so the two share one limit.
    QTest::newRow("two clicks 20 ms apart: one")
        << qint64(20'000) << true << QStringList{"kw-click:play"};
    QTest::newRow("two clicks 24.9 ms apart: one")
        << qint64(24'900) << true << QStringList{"kw-click:play"};
    QTest::newRow("two clicks 25 ms apart: two")
        << qint64(25'000) << true << QStringList{"kw-click:play", "kw-click:play"};
    QTest::newRow("error 10 ms after a click: silent")
        << qint64(10'000) << false << QStringList{"kw-click:play"};
    QTest::newRow("error 30 ms after a click: plays")
        << qint64(30'000) << false << QStringList{"kw-click:play", "kw-error:play"};
  }
  void throttle() {
    QFETCH(qint64, gapMicros);
    QFETCH(bool, secondCorrect);
    QFETCH(QStringList, played);
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _assets.path());
    service.init();
    // Drops what init() logged, so only the events of the two calls remain.
    log.events.clear();
    service.play(true);
    clock.advanceMicros(gapMicros);
    service.play(secondCorrect);
    QCOMPARE(plays(log), played);
    // Every sound restarts its player from the beginning.
    QCOMPARE(log.events.filter(":stop").size(), played.size());
  }

  void throttleDropsRatherThanQueues() {
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _assets.path());
    service.init();
    service.play(true);
    // The gap counts from the last sound played, not from the last call. After the sound at 0, the
    // calls at 10 and 20 ms are dropped, 30 plays, and 40 is only 10 ms later: two in all. Counted
    // from the last call, nothing after the first would play.
    for (int i = 0; i < 4; ++i) {
      clock.advanceMs(10);
      service.play(true);  // 10, 20, 30 (plays), 40
    }
    QCOMPARE(plays(log).size(), 2);
  }

  void silentWhenOffOrNotReady() {
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _assets.path());
    // This call must be forgotten, not made up for once init() has run.
    service.play(true);  // not prepared yet
    service.init();
    service.setEnabled(false);
    service.play(true);
    QVERIFY(plays(log).isEmpty());
    service.setEnabled(true);
    // The clock has not moved since the silent calls, yet this one plays: a call that made no
    // sound does not start the throttle.
    service.play(true);
    QCOMPARE(plays(log).size(), 1);
  }

  void missingErrorSoundSilencesEverything() {
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _onlyClick.path());
    service.init();
    // Both sounds are needed. With one missing the service is not ready, and even the click, whose
    // file exists, stays silent.
    QVERIFY(!service.isReady());
    service.play(true);
    service.play(false);
    QVERIFY(plays(log).isEmpty());
  }

  void playerFailureLaterSilences() {
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _assets.path());
    service.init();
    // Here the preparation has succeeded, so the silence comes from the reported failure alone.
    service.playerFailed();
    service.play(true);
    QVERIFY(plays(log).isEmpty());
  }

  // The application's audio back end is found beside the program and makes players.
  // (No sound is loaded: Qt Multimedia cannot be left in the middle of loading one when
  // the test ends.)
  void audioBackEndMakesPlayers() {
    MakeSoundPlayer* make = audioBackEnd();
    QVERIFY(make != nullptr);
    PlayerLog log;
    ManualClock clock;
    SoundService service(clock, factory(log), _assets.path());
    // Declared after the service it is given, so the player is destroyed first.
    const std::unique_ptr<SoundPlayer> player(make(&service));
    QVERIFY(player != nullptr);
    player->setVolume(0.5);
  }

 private:
  // The returned function holds a reference to `log`, so the log must live as long as the service
  // that uses the factory.
  static SoundService::PlayerFactory factory(PlayerLog& log) {
    return [&log](const QString& id) { return std::make_unique<FakePlayer>(id, log); };
  }
  // The filter matches part of the text; the colon ties it to the event, so an id containing
  // "play" would not count.
  static QStringList plays(const PlayerLog& log) { return log.events.filter(":play"); }

  QTemporaryDir _assets;
  QTemporaryDir _onlyClick;
};

// No widget is used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestSoundService)
#include "test_sound_service.moc"
