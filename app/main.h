#pragma once
// The application's entry point, called by the host program. Reads the content catalog
// (on a thread of its own) while the store reads the learner's files, lets the store
// check its settings against the catalog, and only then hands the root view to the
// host's window. After the first frame the window commands are bound and the sound
// players prepared.
// Returns the process exit code: 0 after a normal close, 1 when a required content
// file is missing or broken (the user sees a short message first).

#include <QStringList>

#include <future>

#include "data/catalog.h"

class QApplication;
class TypeloomApp;

// The program's window, as the application sees it.
class RootHost {
 public:
  virtual ~RootHost() = default;
  // Takes `root` into the window and shows the window once `root` has drawn its first
  // frame (TypeloomApp::firstFramePainted).
  virtual void showRoot(TypeloomApp* root) = 0;
};

// Starts reading the content catalog from `assetRoots` on a thread of its own. Needs no
// application object, so a host that knows its folder starts it before the toolkit
// connects to the display.
std::future<CatalogPtr> startContentLoad(const QStringList& assetRoots);

// Called before any thread starts. The allocator would give each thread that allocates
// an arena of its own, each keeping freed pages of its own; the program's few worker
// threads share one arena instead.
void limitHeapArenas();

// Start-up leaves freed memory scattered through the heap, which keeps its pages unless
// asked to give them back; the host asks once the window is on screen with its icon.
void returnFreedMemory();

// `content` is the read started by startContentLoad; when none was started, the read
// starts here, from the program's asset roots.
int typeloomMain(QApplication& application, RootHost& host,
                 std::future<CatalogPtr> content = {});
