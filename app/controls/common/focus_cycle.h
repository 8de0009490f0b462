#pragma once
// Keeps Tab and Shift+Tab inside one part of a window: a dialog or a card drawn over a
// screen is not a window of its own, so Qt's Tab chain would otherwise wander into the
// screens behind it. Containers call this from their focusNextPrevChild.

class QWidget;

// Moves the focus to the next (or, with `next` false, the previous) control inside
// `container` that takes the focus by Tab, going round at the end; true when a control
// took the focus.
bool cycleFocusWithin(QWidget* container, bool next);
