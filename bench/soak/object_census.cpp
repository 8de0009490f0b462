#include "object_census.h"

#include <QObject>

#include <atomic>

// The hook table that Qt exports for debugging tools. Its layout is versioned by its
// first entries and has kept these indices since Qt 5.4.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace objectcensus {
namespace {

enum HookIndex { kHookDataVersion = 0, kHookDataSize = 1, kAddQObject = 3, kRemoveQObject = 4 };
using ObjectHook = void (*)(QObject*);

std::atomic<qint64> live{0};
ObjectHook previousAdd = nullptr;
ObjectHook previousRemove = nullptr;

void added(QObject* object) {
  live.fetch_add(1, std::memory_order_relaxed);
  if (previousAdd)
    previousAdd(object);
}

void removed(QObject* object) {
  live.fetch_sub(1, std::memory_order_relaxed);
  if (previousRemove)
    previousRemove(object);
}

}  // namespace

bool install() {
  if (qtHookData[kHookDataVersion] < 1 || qtHookData[kHookDataSize] <= kRemoveQObject)
    return false;
  previousAdd = reinterpret_cast<ObjectHook>(qtHookData[kAddQObject]);
  previousRemove = reinterpret_cast<ObjectHook>(qtHookData[kRemoveQObject]);
  qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
  qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
  return true;
}

qint64 liveObjects() {
  return live.load(std::memory_order_relaxed);
}

}  // namespace objectcensus
