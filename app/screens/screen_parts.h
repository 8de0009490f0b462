#pragma once
// Pieces the home, picker and statistics screens share: the page title with its line
// below, a section header with a trailing text or link, and the card listing records.

#include <QString>

#include "models/record.h"

class QHBoxLayout;
class QLayout;
class QWidget;

// A title (`appText` 26, bold) over a muted line (12.5).
QLayout* makePageTitle(const QString& title, const QString& line, QWidget* parent);

// A row of a bold title of `size` and, at the right, `trailing` (may be null).
QHBoxLayout* makeSectionHeader(const QString& title, qreal size, QWidget* trailing,
                               QWidget* parent);
// A faint text for the right end of a section header.
QWidget* makeSectionNote(const QString& text, qreal size, QWidget* parent);

// A card (radius 16, 4 of inner room) with the first `limit` records, one row each,
// separated by 1-pixel lines. A list for screen readers.
QWidget* makeRecordList(const RecordList& records, qsizetype limit, QWidget* parent);
// Appends the rows of `records` from `from` up to (not including) `to` to a card made
// by makeRecordList that shows the first `from` of them.
void extendRecordList(QWidget* list, const RecordList& records, qsizetype from, qsizetype to);
