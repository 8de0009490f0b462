#include "models/text_pool.h"

#include <QHashFunctions>
#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <atomic>
#include <bit>
#include <memory>
#include <new>
#include <vector>

namespace {

// Chunk k holds twice as many slots as chunk k - 1, the first 2^kFirstChunkBits, so a
// fixed table of chunk pointers covers every handle and a slot never moves once written.
// A chunk is reserved whole but only the slots in use are ever touched.
constexpr int kFirstChunkBits = 10;
constexpr int kChunkCount = 32 - kFirstChunkBits;

struct SlotPlace {
  int chunk = 0;
  quint64 offset = 0;
};

quint64 chunkSize(int chunk) {
  return quint64(1) << (chunk + kFirstChunkBits);
}

SlotPlace placeOf(TextPool::Handle handle) {
  const quint64 shifted = quint64(handle) + chunkSize(0);
  const int chunk = std::bit_width(shifted) - 1 - kFirstChunkBits;
  return {chunk, shifted - chunkSize(chunk)};
}

class Pool {
 public:
  Pool() {
    new (reserveSlot(TextPool::kNone)) QString();
    new (reserveSlot(TextPool::kEmpty)) QString();
  }

  TextPool::Handle intern(QStringView text) {
    if (text.isEmpty())
      return TextPool::kEmpty;
    const std::size_t hash = qHash(text);
    const QMutexLocker lock(&_mutex);
    const std::size_t place = findPlace(text, hash);
    if (_table[place] != TextPool::kNone)
      return _table[place];
    const TextPool::Handle handle = _count.load(std::memory_order_relaxed);
    if (handle > TextPool::kMaxHandle)
      qFatal("TextPool: more distinct texts than handles");
    new (reserveSlot(handle)) QString(text.toString());
    _count.store(handle + 1, std::memory_order_release);
    if (2 * (handle - 1) > _table.size())
      rehash(2 * _table.size());  // places every text, this one included
    else
      _table[place] = handle;
    return handle;
  }

  const QString& text(TextPool::Handle handle) const {
    Q_ASSERT(handle < _count.load(std::memory_order_acquire));
    const SlotPlace place = placeOf(handle);
    return _chunks[place.chunk].load(std::memory_order_acquire)[place.offset];
  }

  qsizetype size() const { return _count.load(std::memory_order_acquire) - 1; }

 private:
  // Where `text` is in the table, or the free place where it would go.
  std::size_t findPlace(QStringView text, std::size_t hash) const {
    const std::size_t mask = _table.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
      const TextPool::Handle handle = _table[place];
      if (handle == TextPool::kNone || this->text(handle) == text)
        return place;
    }
  }

  void rehash(std::size_t size) {
    _table.assign(size, TextPool::kNone);
    const TextPool::Handle count = _count.load(std::memory_order_relaxed);
    for (TextPool::Handle handle = TextPool::kEmpty + 1; handle < count; ++handle) {
      const QString& stored = text(handle);
      _table[findPlace(stored, qHash(stored))] = handle;
    }
  }

  // The raw slot of a new handle, its chunk reserved first when needed; called with the
  // mutex held (or from the constructor).
  QString* reserveSlot(TextPool::Handle handle) {
    const SlotPlace place = placeOf(handle);
    QString* chunk = _chunks[place.chunk].load(std::memory_order_relaxed);
    if (!chunk) {
      chunk = std::allocator<QString>().allocate(chunkSize(place.chunk));
      _chunks[place.chunk].store(chunk, std::memory_order_release);
    }
    return chunk + place.offset;
  }

  QMutex _mutex;
  // The handles of the non-empty texts, by hash of their text with linear probing; never
  // more than half full. A handle is four bytes where a hash node would be twenty-four.
  std::vector<TextPool::Handle> _table = std::vector<TextPool::Handle>(1024, TextPool::kNone);
  std::array<std::atomic<QString*>, kChunkCount> _chunks{};
  std::atomic<TextPool::Handle> _count = 2;  // kNone and kEmpty are there from the start
};

// The pool is never destroyed: a text must stay readable for the whole process, static
// destructors and threads still running at exit included.
Pool& pool() {
  static Pool* const instance = new Pool;
  return *instance;
}

}  // namespace

TextPool::Handle TextPool::intern(QStringView text) {
  return pool().intern(text);
}

const QString& TextPool::text(Handle handle) {
  return pool().text(handle);
}

qsizetype TextPool::size() {
  return pool().size();
}
