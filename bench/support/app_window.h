#pragma once
// A window for a screen under measure: 1280 × 720, with the app's store (on a fresh
// temporary data folder, holding the shipped catalog) installed for the screens in it.
// The catalog must be loaded first (see bench_support.h).

#include <QTemporaryDir>
#include <QWidget>

#include "services/clock.h"
#include "store/app_store.h"

namespace benchsupport {

struct AppWindow {
  AppWindow();

  QTemporaryDir folder;
  ManualClock storeClock;
  AppStore store;
  QWidget window;
};

}  // namespace benchsupport
