#pragma once
// A PDF read back with poppler's tools (pdfinfo, pdftotext), for tests of exports.

#include <QSizeF>
#include <QString>

namespace testsupport {

// Whether pdfinfo and pdftotext can be run.
bool hasPdfTools();
// pdfinfo's page count; -1 when it cannot read the file.
int pdfPageCount(const QString& pdf);
// pdfinfo's page size in points; empty when it cannot read the file.
QSizeF pdfPageSize(const QString& pdf);
// pdftotext -raw of the whole document, white space removed.
QString pdfText(const QString& pdf);

}  // namespace testsupport
