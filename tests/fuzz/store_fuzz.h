#pragma once
// One start of the store on a data folder whose file `fileName` holds the fuzzer's
// bytes, and what must follow. A file the store reads without a diagnostic must survive
// being written back: after `resave` has made the store rewrite it, a second start
// reads it again, without a diagnostic, to the same content (`same`). A collection file
// the store cannot read must come back as an empty collection and, once the store
// writes that collection, be found byte for byte beside it under an ".unreadable-"
// name. No ".save-" folder may be left behind.

#include <QByteArray>
#include <QString>

#include <functional>

class AppStore;

namespace fuzzsupport {

void fuzzStoreFile(const QString& fileName, const QByteArray& bytes,
                   const std::function<void(AppStore&)>& resave,
                   const std::function<bool(const AppStore& first, const AppStore& second)>& same);

}  // namespace fuzzsupport
