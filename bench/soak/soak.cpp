// The soak: a long session of scripted use on the offscreen platform, to show that
// nothing piles up. It types every catalog lesson, every poem and a few articles of
// the user's own through TypingSession, plays runs of every game engine frame by frame
// on a ManualClock, and keeps a real AppStore in a temporary data folder busy with the
// records, articles and settings that this produces. Time inside the sessions and
// games is the ManualClock's; only the length of the soak is wall-clock time.
//
//   soak [seconds]     (default 1800: half an hour)
//
// It prints the resident memory (VmRSS) and the number of live QObjects at the start,
// after one warm-up pass over everything (the baseline: caches, lazily built lines and
// the allocator's pools are full by then), every minute, and at the end. It fails
// (exit code 1) when the resident memory at the end exceeds the baseline by more than
// 5 MB or when more QObjects are alive at the end than at the baseline. The records
// are cleared every few hundred runs, as their growth is data, not a leak.

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "data/catalog.h"
#include "engine/game_base.h"
#include "engine/game_engine.h"
#include "engine/mole_engine.h"
#include "engine/speed_run_engine.h"
#include "engine/tile_engine.h"
#include "engine/typing_session.h"
#include "object_census.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/process_usage.h"

namespace {

constexpr qint64 kAllowedGrowthKb = 5 * 1024;
constexpr int kRecordsKept = 300;

struct Figures {
  qint64 residentKb = 0;
  qint64 liveObjects = 0;
};

Figures measure() {
  return Figures{benchsupport::residentKiB(), objectcensus::liveObjects()};
}

void report(const char* moment, const Figures& figures, double seconds, int lessons, int games) {
  std::printf("%-9s %7.0f s  VmRSS %7lld kB  live QObjects %5lld  lessons %7d  games %6d\n",
              moment, seconds, static_cast<long long>(figures.residentKb),
              static_cast<long long>(figures.liveObjects), lessons, games);
  std::fflush(stdout);
}

// How the scripted player finds the word to type in one kind of game.
struct GameDriver {
  const char* name;
  std::function<std::unique_ptr<GameEngineBase>(GameLevelPtr, Clock&, quint32)> make;
  // The pinyin of the word the player aims at, or empty when there is none yet.
  std::function<QString(const GameEngineBase&)> target;
};

QList<GameDriver> gameDrivers() {
  return {
      {"falling",
       [](GameLevelPtr level, Clock& clock, quint32 seed) {
         return std::make_unique<GameEngine>(std::move(level), clock, seed);
       },
       [](const GameEngineBase& base) {
         const auto& engine = static_cast<const GameEngine&>(base);
         if (const auto active = engine.activeWord())
           return active->pinyin;
         return engine.fallingWords().isEmpty() ? QString() : engine.fallingWords().first().pinyin;
       }},
      {"speed",
       [](GameLevelPtr level, Clock& clock, quint32 seed) {
         return std::make_unique<SpeedRunEngine>(std::move(level), clock, seed);
       },
       [](const GameEngineBase& base) {
         const auto& engine = static_cast<const SpeedRunEngine&>(base);
         return engine.current() ? engine.current()->pinyin : QString();
       }},
      {"mole",
       [](GameLevelPtr level, Clock& clock, quint32 seed) {
         return std::make_unique<MoleEngine>(std::move(level), clock, seed);
       },
       [](const GameEngineBase& base) {
         const auto& engine = static_cast<const MoleEngine&>(base);
         if (const auto active = engine.activeMole())
           return active->word.pinyin;
         return engine.moles().isEmpty() ? QString() : engine.moles().first().word.pinyin;
       }},
      {"tiles",
       [](GameLevelPtr level, Clock& clock, quint32 seed) {
         return std::make_unique<TileEngine>(std::move(level), clock, seed);
       },
       [](const GameEngineBase& base) {
         const auto& engine = static_cast<const TileEngine&>(base);
         if (const auto active = engine.activeTileWord())
           return active->pinyin;
         return engine.tiles().isEmpty() ? QString() : engine.tiles().first().word.pinyin;
       }},
  };
}

class Soak {
 public:
  Soak(const Catalog& catalog, AppStore& store, ManualClock& clock)
      : _catalog(catalog), _store(store), _clock(clock) {}

  int lessons() const { return _lessons; }
  int games() const { return _games; }

  // One pass: every lesson and poem, the user's articles, and a run of every game on
  // a few levels, with settings changed on the way.
  void pass(const std::function<bool()>& timeIsUp) {
    QList<LessonPtr> all = _catalog.lessons();
    for (const PoemPtr& poem : _catalog.poems()) all.append(poem->asLesson());
    for (const CustomArticle& article : _store.articles())
      all.append(_catalog.lessonFromArticle(article));
    const QList<GameDriver> drivers = gameDrivers();
    const QList<GameLevelPtr>& levels = _catalog.levels();
    for (qsizetype i = 0; i < all.size() && !timeIsUp(); ++i) {
      typeLesson(all[i]);
      if (i % 25 == 0) {
        const GameLevelPtr level = levels[(i / 25) % levels.size()];
        for (const GameDriver& driver : drivers) playGame(driver, level);
        changeSettings();
      }
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  void writeArticles() {
    const QStringList texts = {
        QStringLiteral("春天来了，小草从地下探出头来。\n柳树发芽了，桃花也开了。"),
        QStringLiteral("我的家乡在江南，那里有小桥流水，also some English words 2026。"),
        QStringLiteral("床前明月光，疑是地上霜。举头望明月，低头思故乡。")};
    for (int i = 0; i < texts.size(); ++i) {
      const qint64 now = _clock.nowMicros();
      _store.saveArticle(CustomArticle{QString::number(now + i),
                                       QStringLiteral("我的文章 %1").arg(i + 1), texts[i], now,
                                       now});
    }
  }

 private:
  // Types the lesson to its end as a learner would, with a wrong key now and then.
  void typeLesson(const LessonPtr& lesson) {
    TypingSession session(lesson, _clock);
    int notifications = 0;
    QObject::connect(&session, &TypingSession::changed, &session, [&] { ++notifications; });
    const bool chinese = lesson->mode == PracticeMode::chinese;
    while (!session.finished()) {
      const PracticeUnit* unit = session.currentUnit();
      if (!unit || !unit->req())
        return;  // a unit no key can type: the learner gives up on this lesson
      const int before = session.index();
      if (_random() % 30 == 0)
        session.input(QStringLiteral("#"));
      const QStringList keys =
          chinese ? unit->req()->split(QString(), Qt::SkipEmptyParts) : QStringList{*unit->req()};
      for (const QString& key : keys) {
        _clock.advanceMs(180);
        session.input(key);
      }
      if (session.index() == before)
        return;
    }
    _store.addRecord(session.makeRecord());
    session.dispose();
    ++_lessons;
    afterRun();
  }

  // Plays one run to its end: a frame every 16 ms, the aimed word typed a letter every
  // fourth frame, a wrong letter now and then.
  void playGame(const GameDriver& driver, const GameLevelPtr& level) {
    std::unique_ptr<GameEngineBase> engine = driver.make(level, _clock, _random());
    int notifications = 0;
    QObject::connect(engine.get(), &GameEngineBase::changed, engine.get(),
                     [&] { ++notifications; });
    engine->start();
    // At most ten minutes of game time, which no run of any game reaches.
    for (int frame = 0; frame < 37'500 && engine->state() == GameState::playing; ++frame) {
      _clock.advanceMs(GameEngineBase::kFrameIntervalMs);
      engine->tick();
      engine->runDueTasks();
      if (frame % 4 != 0)
        continue;
      if (_random() % 40 == 0) {
        engine->type(QStringLiteral("q"));
        continue;
      }
      const QString target = driver.target(*engine);
      const qsizetype typed = engine->input().size();
      if (target.size() > typed && target.startsWith(engine->input()))
        engine->type(target.mid(typed, 1));
      else if (typed > 0)
        engine->backspace();
    }
    if (engine->finished())
      _store.addRecord(engine->makeRecord());
    engine->dispose();
    ++_games;
    afterRun();
  }

  void changeSettings() {
    const double scale = 0.75 + static_cast<double>(_random() % 85) / 100.0;
    _store.setPracticeTextScale(scale);
    _store.setPracticeKeyboardHeight(150 + static_cast<double>(_random() % 370));
    _store.setShowPinyin(_random() % 2 == 0);
    const WritingEntry entry = _store.createWritingEntry();
    _store.saveWritingEntry(entry.copyWith(QStringLiteral("随笔"),
                                           QStringLiteral("今天练习了打字。\n").repeated(20),
                                           _clock.nowMicros()));
    if (_store.writingEntries().size() > 20)
      _store.deleteWritingEntry(_store.writingEntries().last().id);
  }

  // The queue is not allowed to run ahead of the disk: a learner cannot finish runs
  // faster than the store writes them.
  void afterRun() {
    if (_store.records().size() >= kRecordsKept)
      _store.clearRecords();
    _store.waitForPendingWrites();
  }

  const Catalog& _catalog;
  AppStore& _store;
  ManualClock& _clock;
  std::mt19937 _random{20251215u};
  int _lessons = 0;
  int _games = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!objectcensus::install()) {
    std::fprintf(stderr, "this Qt does not report QObjects; cannot count them\n");
    return 2;
  }
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1800.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: soak [seconds]\n");
    return 2;
  }

  const auto began = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };
  const Figures atStart = measure();

  CatalogPtr catalog;
  try {
    catalog = Catalog::load();
  } catch (const CatalogError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  QTemporaryDir temp;
  ManualClock clock;
  auto store = std::make_unique<AppStore>(clock, temp.filePath(QStringLiteral("Typeloom")));
  store->load(*catalog);

  Soak soak(*catalog, *store, clock);
  report("start", atStart, 0, 0, 0);
  soak.writeArticles();
  soak.pass([] { return false; });
  const Figures baseline = measure();
  report("baseline", baseline, elapsed(), soak.lessons(), soak.games());

  double nextReport = 60;
  while (elapsed() < seconds) {
    soak.pass([&] {
      if (elapsed() >= nextReport) {
        report("running", measure(), elapsed(), soak.lessons(), soak.games());
        nextReport += 60;
      }
      return elapsed() >= seconds;
    });
  }
  store->waitForPendingWrites();
  const Figures atEnd = measure();
  report("end", atEnd, elapsed(), soak.lessons(), soak.games());

  const qint64 growth = atEnd.residentKb - baseline.residentKb;
  const bool held = growth <= kAllowedGrowthKb && atEnd.liveObjects <= baseline.liveObjects;
  std::printf("growth since the baseline: %+lld kB resident (allowed %lld), %+lld QObjects: %s\n",
              static_cast<long long>(growth), static_cast<long long>(kAllowedGrowthKb),
              static_cast<long long>(atEnd.liveObjects - baseline.liveObjects),
              held ? "held" : "FAILED");
  return held ? 0 : 1;
}
