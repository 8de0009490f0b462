#pragma once
// Shared helpers for the test executables: temporary data folders, file reading.

#include <QByteArray>
#include <QString>

namespace testsupport {

// Reads a whole file; an empty array when it cannot be read.
QByteArray readFile(const QString& path);
// Writes a whole file, creating missing folders; returns true on success.
bool writeFile(const QString& path, const QByteArray& bytes);
// The folder of the shared fixtures (tests/fixtures).
QString fixturePath(const QString& name);
// The source assets folder (assets/), for tests of the shipped content.
QString sourceAssetsPath();
// The default skin in light mode, with the platform taken as light and no colour
// animation, so that widgets paint their final colours at once.
void useStillLightTheme();

}  // namespace testsupport
