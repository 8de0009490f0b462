#pragma once
// What a screen under test stands in: a store on a fresh temporary data folder, loaded
// against the current catalog, and a root widget of the given size that hands the store
// to every view below it. Dropping the host closes the root first, then the store, then
// removes the folder.

#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "store/app_store.h"

class Clock;

namespace testsupport {

class ScreenHost {
 public:
  ScreenHost(Clock& clock, QSize size);

  AppStore& store() { return *_store; }
  QWidget* root() { return _root.get(); }
  // Closes the root with every view in it and puts a new one of the same size in its
  // place, over the same store: a screen opened again.
  void renewRoot();
  // The path of `fileName` in the store's data folder.
  QString dataFile(const QString& fileName) const { return _folder.filePath(fileName); }

 private:
  QTemporaryDir _folder;
  std::unique_ptr<AppStore> _store;
  std::unique_ptr<QWidget> _root;
  QSize _size;
};

}  // namespace testsupport
