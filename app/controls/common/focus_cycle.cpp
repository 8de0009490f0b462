/*
 * Walks the window's focus chain from the focused control, or from the container when the focus is
 * elsewhere, until it meets an enabled, visible Tab stop inside.
 */
#include "controls/common/focus_cycle.h"

#include <QWidget>

bool cycleFocusWithin(QWidget* container, bool next) {
  QWidget* focused = container->focusWidget();
  QWidget* start = focused != nullptr && container->isAncestorOf(focused) ? focused : container;
  QWidget* candidate = start;
  do {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    const bool inside = candidate != container && container->isAncestorOf(candidate);
    // A focused starting control is tested last, so a lone Tab stop takes the focus again and the
    // result is still true.
    if (inside && candidate->isVisibleTo(container) && candidate->isEnabled() &&
        (candidate->focusPolicy() & Qt::TabFocus) != 0 && candidate->focusProxy() == nullptr) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  } while (candidate != start);
  return false;
}
