#pragma once
// Painted controls tell screen readers what they are: `setAccessibleRole` gives a plain
// QWidget the role of what it shows or does (a button, a list item, a figure), read by
// the accessibility factory installed on first use. A widget with the button role also
// offers the "press" action, delivered to it as the Space key.

#include <QAccessible>

class QWidget;

void setAccessibleRole(QWidget* widget, QAccessible::Role role);
