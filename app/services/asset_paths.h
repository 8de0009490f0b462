#pragma once
// The one look-up for the program's read-only assets (content, sounds, images). The build
// copies them beside the executable as "data/assets"; an installed program finds them in
// "../share/typeloom/assets" next to its "bin" folder. Every reader of an asset asks here,
// so a program that runs from the build tree and one installed under any prefix see the
// same files.

#include <QString>
#include <QStringList>

namespace AssetPaths {

// The asset roots in the order they are searched: "<program folder>/data/assets", then
// "<program folder>/../share/typeloom/assets".
QStringList roots();
// The same roots for a program in `programFolder`, for use before the application
// object that knows the folder exists.
QStringList rootsBeside(const QString& programFolder);

// The absolute path of `relativePath` (a file or folder, such as "sounds/click.wav")
// below the first root that holds it; empty when no root does.
QString find(const QString& relativePath);

}  // namespace AssetPaths
