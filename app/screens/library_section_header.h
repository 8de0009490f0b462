#pragma once
// The heading of a reading-library page: its title at the left and a faint hint on how
// to use the page at the right. The basic lessons and the learner's articles share it.

#include <QString>

class QWidget;

// A row of `title` (15, bold) and, right-aligned in the room left, `hint` (10.5, faint).
QWidget* makeLibrarySectionHeader(const QString& title, const QString& hint, QWidget* parent);
