/*
 * Builds the contents of every step of the crash script from the round and step numbers alone, so
 * that another process can compute the same data again. runStep() takes a record, an article, a
 * writing entry and a level id from the builders, hands them to the store, and then lets
 * clearsRecords() decide whether the records go. Times and level ids change with each step, which
 * tells one snapshot from the next.
 */
#include "crash_script.h"

#include "store/app_store.h"

namespace crashscript {
namespace {

constexpr qint64 kEpoch = 1'765'800'000'000'000;  // microseconds
constexpr qint64 kSecond = 1'000'000;

// A distinct moment for every step of every round, later for later steps.
qint64 momentOf(int round, int step) {
  // Rounds lie 100,000 seconds apart, so moments stay distinct while steps stay below that number.
  // The cast keeps the product from overflowing int.
  return kEpoch + (qint64(round) * 100'000 + step) * kSecond;
}

// Texts of many sizes, so that writes of all lengths are interrupted.
QString bodyFor(int round, int step) {
  const QString verse = QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\n");
  // Gives 1 to 40 verses: round 1, step 1 makes 48 % 40 + 1 = 9.
  const int repeats = 1 + (round * 31 + step * 17) % 40;
  return verse.repeated(repeats) + QStringLiteral("第 %1 轮 第 %2 步").arg(round).arg(step);
}

}  // namespace

PracticeRecord recordFor(int round, int step) {
  PracticeRecord record;
  record.date = momentOf(round, step);
  record.id = RecordId::fromNumber(record.date);
  record.mode = step % 3 == 0 ? PracticeMode::game : PracticeMode::chinese;
  record.lessonID = QStringLiteral("lesson-%1").arg(step % 11);
  record.lessonTitle = QStringLiteral("课文 %1").arg(step % 11);
  record.speed = 20.0 + step * 0.25;
  record.accuracy = 100.0 - (step % 9) * 1.5;
  record.duration = 30.0 + round;
  record.characters = 10 + step;
  record.errors = step % 4;
  if (record.mode == PracticeMode::game)
    record.score = step * 10;
  return record;
}

CustomArticle articleFor(int round, int step) {
  CustomArticle article;
  // Step 8 lands in slot 1 again and rewrites the article of step 1: id and createdAt depend on
  // the slot alone, updatedAt on the step.
  const int slot = step % kArticleSlots;
  article.id = QString::number(kEpoch + slot);
  article.title = QStringLiteral("文章 %1-%2").arg(round).arg(step);
  article.text = bodyFor(round, step);
  article.createdAt = kEpoch + slot;
  article.updatedAt = momentOf(round, step);
  return article;
}

WritingEntry entryFor(int round, int step) {
  WritingEntry entry;
  const int slot = step % kEntrySlots;
  // The offset of 100 keeps entry ids apart from the article ids, which end at kEpoch + 6.
  entry.id = QString::number(kEpoch + 100 + slot);
  entry.title = step % 2 == 0 ? QString() : QStringLiteral("习作 %1-%2").arg(round).arg(step);
  entry.text = bodyFor(round + 1, step);
  entry.createdAt = kEpoch + 100 + slot;
  entry.updatedAt = momentOf(round, step);
  return entry;
}

QString levelIDFor(int round, int step) {
  return QStringLiteral("level-%1-%2").arg(round).arg(step);
}

bool clearsRecords(int step, qsizetype recordCount) {
  // The count includes the record just added, so the 121st brings a clearing. This limit matters
  // when rounds end before step 25 and leave their records to the next one.
  return step % kClearEvery == 0 || recordCount > kMaxRecords;
}

// ScriptModel in test_store_crash.cpp replays these calls by the same rules and in the same order,
// so a change here needs its counterpart there.
void runStep(AppStore& store, int round, int step) {
  store.addRecord(recordFor(round, step));
  store.saveArticle(articleFor(round, step));
  store.saveWritingEntry(entryFor(round, step));
  store.setGameLevelID(levelIDFor(round, step));
  if (clearsRecords(step, store.records().size()))
    store.clearRecords();
}

}  // namespace crashscript
