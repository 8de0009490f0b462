// Makes the content image at build time: typeloom_content_image ASSET_ROOT IMAGE decodes
// the JSON content files below ASSET_ROOT/data/ and writes the image that stands in for
// them at start-up (Catalog::buildImage).
#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

#include "data/catalog.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: typeloom_content_image ASSET_ROOT IMAGE\n");
    return 2;
  }
  QByteArray image;
  try {
    image = Catalog::buildImage({arguments[1]});
  } catch (const CatalogError& error) {
    std::fprintf(stderr, "typeloom_content_image: %s\n", error.what());
    return 1;
  }
  // Written whole and renamed into place: the program maps the image it reads.
  QSaveFile file(arguments[2]);
  if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
    std::fprintf(stderr, "typeloom_content_image: cannot write %s: %s\n", qPrintable(arguments[2]),
                 qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
