#pragma once
// The download folders the updater leaves in the temporary folder. Every download gets a
// fresh "typeloom-update-…" folder; once its installer is no longer the one the updater
// would start (postponed and then overtaken by a newer check, skipped, or failed its
// second verification) the folder is only litter, some tens of megabytes each.

#include <QString>

// The name every download folder begins with.
inline constexpr char kUpdateFolderPrefix[] = "typeloom-update-";

// Removes every "typeloom-update-…" folder directly inside `folder` except the one that
// holds `keepInstaller` (none when it is empty), with its contents. A symbolic link of
// that name is left alone, so nothing outside `folder` is ever touched; what cannot be
// removed stays. Returns the number of folders removed.
int removeOldUpdateFolders(const QString& folder, const QString& keepInstaller);
