#pragma once
// The command-line forms of backing up and restoring, for scripts and for moving to
// another computer: `typeloom --backup FILE` and `typeloom --restore FILE` (with
// `--with-settings` to take the backup's settings too). They work on the learner's
// data folder without opening a window or needing a display, print one line (the
// summary on standard output, a problem on standard error) and return the process's
// exit code: 0 when it worked, 1 when it did not.

#include <QString>

class Clock;

namespace backupcommand {

// `folder` is the data folder; `programVersion` goes into the backup's manifest.
int backUp(const QString& folder, const QString& target, const Clock& clock,
           const QString& programVersion);
int restore(const QString& folder, const QString& source, bool includeSettings, Clock& clock,
            const QString& programVersion);

}  // namespace backupcommand
