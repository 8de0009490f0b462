// Start-up as the learner meets it: the real typeloom program, started again and again
// on the offscreen platform with a data folder of 10,000 records, a few articles and
// writing entries. Reported: the time from exec to the first painted frame of the home
// screen (the program says so on its "typeloom.host" log), and its resident memory two
// seconds later. The aggregates to read are the medians; on a real X server `xsb start`
// measures the same from the outside: `bench_startup --write-data DIR` lays the same data
// folder out under DIR (use it as XDG_DATA_HOME) and exits.
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "data/catalog.h"
#include "models/article.h"
#include "models/moment.h"
#include "models/record.h"
#include "models/writing_entry.h"
#include "services/clock.h"
#include "support/bench_support.h"
#include "support/process_usage.h"

namespace {

constexpr int kRecordCount = 10'000;
constexpr qint64 kMinuteMicros = 60'000'000;
constexpr int kFrameTimeoutMs = 30'000;
constexpr unsigned long kSettleMs = 2000;

void writeJson(const QString& path, const Json& value) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(value.dump(2))) < 0)
    qFatal("cannot write %s", qPrintable(path));
}

// A data folder with a long history over the shipped lessons, newest first.
class DataFolder {
 public:
  DataFolder() { write(_home.path()); }

  QString home() const { return _home.path(); }

  static void write(const QString& home) {
    const QString folder = QDir(home).filePath(QStringLiteral("Typeloom"));
    QDir().mkpath(folder);
    const qint64 now = localMoment(QDate::currentDate(), QTime(8, 0));
    const QList<LessonPtr>& lessons = Catalog::instance().lessons();
    Json records = Json::array();
    ManualClock clock(now);
    for (int i = 0; i < kRecordCount; ++i) {
      // Three runs a day, going back about nine years.
      clock.setWallMicros(now - qint64(i / 3) * 1440 * kMinuteMicros - (i % 3) * 97 * kMinuteMicros);
      const LessonPtr& lesson = lessons[i % lessons.size()];
      const bool game = i % 7 == 0;
      records.push_back(PracticeRecord::make(clock, game ? PracticeMode::game : lesson->mode,
                                             game ? QStringLiteral("game-en-3a-1") : lesson->id,
                                             game ? QStringLiteral("掉落单词 · 三年级上册")
                                                  : lesson->title,
                                             80 + i % 50, 150 + i % 90, 150 + i % 90, i % 6,
                                             game ? std::optional<qint64>(300 + i % 400)
                                                  : std::nullopt)
                            .toJson());
    }
    writeJson(folder + QStringLiteral("/records.json"), records);

    Json articles = Json::array();
    Json entries = Json::array();
    for (int i = 0; i < 3; ++i) {
      const qint64 at = now - qint64(i + 1) * 1440 * kMinuteMicros;
      const QString id = QString::number(at);
      const QString text =
          QStringLiteral("秋天到了，校园里的银杏叶变黄了，一阵风吹过，叶子像蝴蝶一样飞舞。\n").repeated(4 + i);
      articles.push_back(CustomArticle{id, QStringLiteral("我的文章 %1").arg(i + 1), text, at, at}.toJson());
      entries.push_back(WritingEntry{id, QStringLiteral("周记 %1").arg(i + 1), text, at, at}.toJson());
    }
    writeJson(folder + QStringLiteral("/articles.json"), articles);
    writeJson(folder + QStringLiteral("/writing_entries.json"), entries);
  }

 private:
  QTemporaryDir _home;
};

const DataFolder& dataFolder() {
  static const DataFolder instance;
  return instance;
}

struct Launch {
  double firstFrameSeconds = -1;
  qint64 residentKiB = -1;
};

// One start of the program: until its first frame, then two seconds of idle.
Launch launchOnce() {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("typeloom.host.info=true"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder().home());
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::SeparateChannels);
  program.setStandardOutputFile(QProcess::nullDevice());
  program.setReadChannel(QProcess::StandardError);

  Launch launch;
  QElapsedTimer clock;
  clock.start();
  program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/typeloom"), {});
  QByteArray log;
  while (program.waitForReadyRead(kFrameTimeoutMs - static_cast<int>(clock.elapsed()))) {
    log += program.readAllStandardError();
    if (log.contains("first frame painted")) {
      launch.firstFrameSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
      break;
    }
  }
  if (launch.firstFrameSeconds < 0)
    qWarning().noquote() << "no first frame:" << program.errorString() << log;
  if (launch.firstFrameSeconds >= 0) {
    QThread::msleep(kSettleMs);
    launch.residentKiB = benchsupport::residentKiB(program.processId());
  }
  program.kill();
  program.waitForFinished();
  return launch;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const Launch launch = launchOnce();
    if (launch.firstFrameSeconds < 0 || launch.residentKiB < 0) {
      state.SkipWithError("the program drew no first frame");
      return;
    }
    state.SetIterationTime(launch.firstFrameSeconds);
    state.counters["firstFrame_ms"] = launch.firstFrameSeconds * 1000;
    state.counters["rss_MB"] = static_cast<double>(launch.residentKiB) / 1024;
  }
}
BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  const QStringList arguments = application.arguments();
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--write-data"));
      at >= 0 && at + 1 < arguments.size()) {
    DataFolder::write(arguments[at + 1]);
    return 0;
  }
  dataFolder();
  launchOnce();  // the program and its files come from the disk cache from here on
  return benchsupport::runBenchmarks(argc, argv);
}
