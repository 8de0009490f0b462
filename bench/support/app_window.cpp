/*
 * Fills the store before installing it on the window; folder and storeClock are declared first
 * because it uses them.
 */
#include "support/app_window.h"

#include "app_scope.h"
#include "data/catalog.h"

namespace benchsupport {

AppWindow::AppWindow() : store(storeClock, folder.path()) {
  store.load(Catalog::instance());
  AppScope::install(&window, &store);
  window.resize(1280, 720);
}

}  // namespace benchsupport
