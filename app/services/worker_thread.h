#pragma once
// One piece of slow work at a time (hashing a large file) on a thread of its own, with
// its answer handed back to the thread of a context object through that thread's event
// loop, so the window keeps painting meanwhile. The destructor waits for running work
// to end: the work may use whatever outlives this object, and the context must outlive
// it too (declare the WorkerThread after the context). The answer is never delivered
// once the context is destroyed. Start and destroy it on the context's thread.

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <thread>
#include <utility>

template <class Answer>
class WorkerThread final {
 public:
  WorkerThread() = default;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  ~WorkerThread() { wait(); }

  // Runs `work` on a new thread (after the previous work has ended) and then `done` with
  // its answer on the thread of `context`.
  void run(std::function<Answer()> work, QObject* context, std::function<void(Answer)> done) {
    wait();
    _thread = std::thread([work = std::move(work), context, done = std::move(done)] {
      Answer answer = work();
      QMetaObject::invokeMethod(
          context, [done, answer = std::move(answer)] { done(answer); }, Qt::QueuedConnection);
    });
  }

  // Blocks until the running work, if any, has ended (its answer may still be queued).
  void wait() {
    if (_thread.joinable())
      _thread.join();
  }

 private:
  std::thread _thread;
};
