/*
 * Reads and writes whole files for tests, resolves the fixture and asset folders from paths
 * compiled in as macros, and puts the process-wide theme into a fixed state.
 */
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "theme.h"

namespace testsupport {

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  // A short write counts as failure too, not just an error.
  return file.write(bytes) == bytes.size();
}

QString fixturePath(const QString& name) {
  return QStringLiteral(TYPELOOM_TEST_FIXTURES) + QLatin1Char('/') + name;
}

QString sourceAssetsPath() {
  return QStringLiteral(TYPELOOM_SOURCE_ASSETS);
}

void useStillLightTheme() {
  // Animations go off first, so the two changes after it are not animated.
  Theme::instance().setAnimationsEnabled(false);
  Theme::instance().setSystemDarkOverride(false);
  Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
}

}  // namespace testsupport
