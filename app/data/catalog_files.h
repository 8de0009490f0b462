#pragma once
// Where the catalog's content files lie and how they are told apart. Each of the three
// files is taken from the first asset root that holds it; their names, sizes and times
// make the stamp a content image carries, so that an image stands in for exactly the
// files it was made from. The shipped files are only ever mapped, never copied.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "services/mapped_file.h"

// The three files a catalog is read from (Catalog::kCatalogFile and the others).
struct CatalogFiles {
  QString catalog;
  QString pinyin;
  QString games;

  // Each file below "data/" in the first of `roots` that holds it; in the first root when
  // none does, so that an error names the place it was looked for first.
  explicit CatalogFiles(const QStringList& roots);

  // What an image made from these files names as its sources: each file's name, size
  // and modification time in whole seconds (what an archive keeps of it), or "-" for a
  // file that does not exist.
  QByteArray sources() const;
};

// The file, mapped: the shipped content is read-only. Null when it cannot be read, with
// the reason in `error` where one is given.
std::unique_ptr<MappedFile> readAsset(const QString& path, std::string* error);
