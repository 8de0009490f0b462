#pragma once
// The script of changes that the store crash test plays: store_crash_writer runs it on a
// real AppStore until it is killed, and the test replays it on a model to know every
// snapshot of the four files that the store may have written. Each step changes all
// four files, in a fixed order, with contents that depend only on the round and the
// step, and the records are cleared now and then so that no file grows without bound.

#include <QString>

#include "models/article.h"
#include "models/record.h"
#include "models/writing_entry.h"

class AppStore;

namespace crashscript {

// Every kWaitEvery steps the writer waits until the queue has drained and then prints
// "durable <step>": everything queued up to that step is on disk.
inline constexpr int kWaitEvery = 2;
// The records are cleared after every kClearEvery-th step, and after any step that
// leaves more than kMaxRecords of them.
inline constexpr int kClearEvery = 25;
inline constexpr int kMaxRecords = 120;
// Articles and writing entries are rewritten in these many slots.
inline constexpr int kArticleSlots = 7;
inline constexpr int kEntrySlots = 5;

PracticeRecord recordFor(int round, int step);
CustomArticle articleFor(int round, int step);
WritingEntry entryFor(int round, int step);
QString levelIDFor(int round, int step);
// True when the records are cleared after step `step`, given how many there are then.
bool clearsRecords(int step, qsizetype recordCount);

// Plays one step on the store: records, articles, writing entries, settings, and
// possibly the clearing of the records, each queueing one write in that order.
void runStep(AppStore& store, int round, int step);

}  // namespace crashscript
