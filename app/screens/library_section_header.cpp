/*
 * Puts title and hint in one row where the hint takes the remaining width and aligns right, so it
 * ends at the row's edge; the given parent owns the result.
 */
#include "screens/library_section_header.h"

#include <QHBoxLayout>
#include <QWidget>

#include "controls/common/text_line.h"

QWidget* makeLibrarySectionHeader(const QString& title, const QString& hint, QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(new TextLine(title, 15, 700, header));
  auto* hintLine = new TextLine(hint, 10.5, 400, header);
  hintLine->setTone(TextLine::Tone::faint);
  hintLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(hintLine, 1);
  return header;
}
