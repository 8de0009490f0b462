#pragma once
// Counts the QObjects alive in the process, every one of them: the application's own
// and those Qt creates for itself. Qt exports a versioned table of hooks (qtHookData) for
// debugging tools, through which it reports each QObject's construction and
// destruction; the census installs itself there. Call install() before the
// application object exists, so that no object escapes the count. Thread-safe.

#include <QtGlobal>

namespace objectcensus {

// Hooks the census into Qt; false when this Qt does not offer the hooks.
bool install();
// QObjects constructed and not yet destroyed since install().
qint64 liveObjects();

}  // namespace objectcensus
