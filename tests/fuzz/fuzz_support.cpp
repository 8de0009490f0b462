/*
 * Shared machinery for the fuzz targets: process set-up, cached content files and the catalog
 * decoded from them, conversion of raw input bytes to text, and walks that exercise lessons and
 * catalogs. initialize() has to run first, because it creates the application object and installs
 * the handler that fills `messages`, which takeMessages() later drains. A failed check ends in
 * fail(), which aborts the process. exploreCatalog() queries a decoded catalog and passes its
 * lessons, and those made from its poems, to typeThrough().
 */
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include "data/catalog.h"
#include "models/game.h"
#include "models/poem.h"
#include "engine/typing_session.h"
#include "services/clock.h"

namespace fuzzsupport {
namespace {

QMutex messageMutex;
QStringList messages;  // guarded by messageMutex; the store's writer thread prints too

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  const QMutexLocker lock(&messageMutex);
  // At most 64 messages are held between two drains and later ones are lost, so a target that
  // doesn't call takeMessages() can't grow the list during a long run.
  if (messages.size() < 64)
    messages.append(message);
}

}  // namespace

void initialize(int* argc, char*** argv) {
  // Never destroyed: the fuzzer ends the process with exit(), after which Qt's own
  // statics may already be gone.
  static QCoreApplication* app = nullptr;
  if (app)
    return;
  app = new QCoreApplication(*argc, *argv);
  QStandardPaths::setTestModeEnabled(true);
  qInstallMessageHandler(keepMessage);
  // Decoding here makes a missing content file abort at start-up, before an input is run.
  contentCatalog();
}

const QByteArray& contentFile(const char* name) {
  static QHash<QString, QByteArray> files;
  const QString key = QString::fromLatin1(name);
  auto it = files.find(key);
  if (it == files.end()) {
    QFile file(QStringLiteral(TYPELOOM_FUZZ_CONTENT "/") + key);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "missing fuzz content %s\n", name);
      std::abort();
    }
    it = files.insert(key, file.readAll());
  }
  return *it;
}

const Catalog& contentCatalog() {
  static const CatalogPtr catalog =
      Catalog::decode(contentFile("catalog.json"), contentFile("pinyin.json"),
                      contentFile("game_textbooks.json"));
  return *catalog;
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  // The result points into the caller's buffer, so it must not be used after that buffer is gone.
  return QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                 static_cast<qsizetype>(size));
}

QString utf8Text(const std::uint8_t* data, std::size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString utf16Text(const std::uint8_t* data, std::size_t size) {
  // Halving rounds down, so an odd last byte is dropped. Pairs are read low byte first: 41 00 2D
  // 4E 7F gives U+0041 and U+4E2D. The loop fills every element, which is why the string may start
  // uninitialized.
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text[static_cast<qsizetype>(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
  return text;
}

QStringList takeMessages(const QStringList& prefixes) {
  const QMutexLocker lock(&messageMutex);
  QStringList kept;
  for (const QString& message : std::as_const(messages)) {
    for (const QString& prefix : prefixes) {
      if (message.startsWith(prefix)) {
        kept.append(message);
        break;
      }
    }
  }
  // Messages that matched no prefix go too, so a call with an empty prefix list simply discards
  // whatever has piled up.
  messages.clear();
  return kept;
}

void fail(const char* what, const QString& detail) {
  // Control characters (NUL above all) would cut or garble the report.
  QString shown;
  for (const QChar c : detail) {
    // NUL prints as \x00 and a tab as \x09, while a line feed stays. Surrogates are escaped even
    // when paired, since the loop sees one code unit at a time.
    if (c.unicode() < 0x20 && c != u'\n')
      shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else if (c.isSurrogate())
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      shown += c;
  }
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, qPrintable(shown));
  std::abort();
}

void typeThrough(const LessonPtr& lesson, bool mustFinish) {
  ManualClock clock;
  TypingSession session(lesson, clock);
  const bool chinese = lesson->mode == PracticeMode::chinese;
  // Every unit takes one step at most; a unit the keys cannot satisfy ends the walk.
  for (qsizetype step = 0; step <= lesson->units.size() && !session.finished(); ++step) {
    const PracticeUnit* unit = session.currentUnit();
    // While the session is unfinished, its current unit must be one that can be typed; units
    // without a typed form have to be passed over by the session itself.
    FUZZ_CHECK(unit && unit->req() && !unit->req()->isEmpty(), lesson->id);
    const int before = session.index();
    // Sent at the second step only, so a lesson finished in one step doesn't get it. `before` is
    // already taken, and the right keys still follow.
    if (step == 1)
      session.input(QStringLiteral("\u00A7"));  // one wrong key on the way
    clock.advanceMs(120);
    // Chinese units are typed letter by letter; in other modes the whole typed form goes in as one
    // input.
    if (chinese) {
      for (const QChar letter : *unit->req()) session.input(QString(letter));
    } else {
      session.input(*unit->req());
    }
    // No progress after the full typed form means further steps would only repeat it; whether that
    // is a fault is left to `mustFinish`.
    if (session.index() == before)
      break;
  }
  FUZZ_CHECK(!mustFinish || session.finished(), lesson->id);
  FUZZ_CHECK(session.progress() >= 0.0 && session.progress() <= 1.0, lesson->id);
  if (session.finished()) {
    const PracticeRecord record = session.makeRecord();
    FUZZ_CHECK(record.duration >= 1.0 && record.accuracy >= 0.0 && record.accuracy <= 100.0,
               lesson->id);
  }
  session.currentLineID();
}

void exploreCatalog(const Catalog& catalog) {
  FUZZ_CHECK(catalog.defaultLevel(), QStringLiteral("no default level"));
  FUZZ_CHECK(catalog.defaultTextbookFor(GameScript::english), QStringLiteral("no English book"));
  // The result is not checked: unlike the English default above, a Chinese one may be absent.
  catalog.defaultTextbookFor(GameScript::chinese);
  for (const GameScript script : {GameScript::english, GameScript::chinese}) {
    for (const int grade : catalog.gradesFor(script))
      FUZZ_CHECK(!catalog.textbooksForGrade(script, grade).isEmpty(), QString::number(grade));
  }
  for (const GameLevelPtr& level : catalog.levels()) FUZZ_CHECK(catalog.level(level->id), level->id);
  for (const auto* books : {&catalog.chineseTextbooks(), &catalog.englishTextbooks()}) {
    for (const GameTextbookPtr& book : *books) FUZZ_CHECK(catalog.textbook(book->id), book->id);
  }

  QList<LessonPtr> lessons = catalog.lessons();
  for (const PoemPtr& poem : catalog.poems()) {
    // Results are discarded here; the calls only have to survive whatever text the accepted file
    // held.
    poem->searchText();
    poem->preview();
    poem->meta();
    FUZZ_CHECK(catalog.poemByLessonID(poem->lessonID), poem->lessonID);
    lessons.append(poem->asLesson());
  }
  for (const LessonPtr& lesson : lessons) {
    const QList<LessonLine>& lines = lesson->lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const LessonLine& line = lines[i];
      // A line's id is its index, and its units are an exact slice of the lesson: a line with
      // start 3 and 4 units needs at least 7 units in the lesson and must equal units 3 to 6.
      FUZZ_CHECK(line.id == i && line.start >= 0 &&
                     line.start + line.units.size() <= lesson->units.size() &&
                     line.units == lesson->units.mid(line.start, line.units.size()),
                 lesson->id);
      line.text();
    }
    lesson->characterCount();
    lesson->preview();
    FUZZ_CHECK(catalog.resolveLesson(lesson->mode, lesson->id, {}), lesson->id);
    catalog.nextLesson(*lesson, {});
    // False, because a fuzzed catalog may hold typed forms the session does not accept as sent
    // here; such a lesson may stop early.
    typeThrough(lesson, false);
  }
}

}  // namespace fuzzsupport
