/*
 * Loads a temporary store against the shared catalog, then builds the root widget that hands it to
 * the views.
 */
#include "support/screen_host.h"

#include "app_scope.h"
#include "data/catalog.h"

namespace testsupport {

ScreenHost::ScreenHost(Clock& clock, QSize size)
    : _store(std::make_unique<AppStore>(clock, _folder.path())), _size(size) {
  _store->load(Catalog::instance());
  renewRoot();
}

void ScreenHost::renewRoot() {
  // The old views go first, so two trees never stand over the store together.
  _root.reset();
  _root = std::make_unique<QWidget>();
  AppScope::install(_root.get(), _store.get());
  _root->resize(_size);
}

}  // namespace testsupport
