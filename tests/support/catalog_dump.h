#pragma once
// Every field of a catalog as lines of text, so that two catalogs compare whole and a
// difference shows where it is.

#include <QStringList>

class Catalog;

namespace testsupport {

QStringList dumpCatalog(const Catalog& catalog);

}  // namespace testsupport
