/*
 * Sorts a point into a window region by testing the button strip, then the resize borders, then
 * the caption, so that the earlier test wins where areas overlap.
 */
#include "services/window_frame.h"

WindowRegion windowHitTest(double x, double y, double w, double h, double scale, bool maximized) {
  using namespace window_frame;
  // At scale 1.25 the band is 57 pixels (57.5 cut) and the edge 7 (7.5 cut).
  const int band = static_cast<int>(kCaptionHeight * scale);
  const int edge = static_cast<int>(kResizeBorder * scale);
  const bool inBand = y >= 0 && y < band;

  if (inBand && x >= w - static_cast<int>(kButtonStripWidth * scale)) {
    return WindowRegion::client;  // the application's own buttons
  }
  if (!maximized) {
    const bool left = x <= edge;
    const bool right = x >= w - edge;
    const bool top = y <= edge;
    const bool bottom = y >= h - edge;
    // Corners come before sides, since a corner point also satisfies both side tests.
    if (top && left)
      return WindowRegion::topLeft;
    if (top && right)
      return WindowRegion::topRight;
    if (bottom && left)
      return WindowRegion::bottomLeft;
    if (bottom && right)
      return WindowRegion::bottomRight;
    if (left)
      return WindowRegion::left;
    if (right)
      return WindowRegion::right;
    if (top)
      return WindowRegion::top;
    if (bottom)
      return WindowRegion::bottom;
  }
  return inBand ? WindowRegion::caption : WindowRegion::client;
}

bool isResizeRegion(WindowRegion region) {
  return region != WindowRegion::client && region != WindowRegion::caption;
}
