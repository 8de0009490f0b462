/*
 * Picks the path of each content file once, on construction, from the asset roots. sources()
 * describes the chosen files in a text that an image must match to be used, and readAsset() opens
 * one of them.
 */
#include "data/catalog_files.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <filesystem>

#include "data/catalog.h"
#include "models/json_fields.h"

using namespace jsonfields;

namespace {

// When no root holds the file, the path below the first root is returned, or "data/…" without
// roots, so that the later error can name a path.
QString assetPath(const QStringList& roots, const char* name) {
  const QString relative = QStringLiteral("/data/") + QString::fromLatin1(name);
  for (const QString& root : roots) {
    if (QFileInfo(root + relative).isFile())
      return root + relative;
  }
  return roots.isEmpty() ? relative.mid(1) : roots.first() + relative;
}

}  // namespace

CatalogFiles::CatalogFiles(const QStringList& roots)
    : catalog(assetPath(roots, Catalog::kCatalogFile)),
      pinyin(assetPath(roots, Catalog::kPinyinFile)),
      games(assetPath(roots, Catalog::kGameTextbooksFile)) {}

QByteArray CatalogFiles::sources() const {
  QByteArray sources;
  for (const QString* path : {&catalog, &pinyin, &games}) {
    const std::filesystem::path file(path->toStdU16String());
    std::error_code sizeError;
    std::error_code timeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    const auto modified = std::filesystem::last_write_time(file, timeError);
    sources += QFileInfo(*path).fileName().toUtf8();
    // A file whose size or time cannot be read still gets its line, as in "pinyin.json -".
    if (sizeError || timeError) {
      sources += " -\n";
    } else {
      // Fractions of a second are dropped, so only whole seconds are compared.
      const auto seconds = std::chrono::floor<std::chrono::seconds>(modified.time_since_epoch());
      sources += ' ' + QByteArray::number(quint64(size)) + ' ' +
                 QByteArray::number(qint64(seconds.count())) + '\n';
    }
  }
  return sources;
}

std::unique_ptr<MappedFile> readAsset(const QString& path, std::string* error) {
  auto file = std::make_unique<MappedFile>(path);
  if (!file->isOpen()) {
    if (error)
      *error = "cannot read " + toStd(QDir::toNativeSeparators(path)) + ": " +
               toStd(file->errorString());
    return nullptr;
  }
  return file;
}
