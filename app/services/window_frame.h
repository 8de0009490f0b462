#pragma once
// The frame geometry that the host window and the application's title bar share: the
// caption band along the top (dragging, double-click maximising), the strip at its
// right end that belongs to the application's own buttons, and the resize borders.
// Sizes are logical pixels; `windowHitTest` scales them for a display and answers
// which part of the window a point is in. Pure functions in plain C++, without Qt, so
// that the Windows host's Win32 frame code answers its hit test with this same rule.

namespace window_frame {

inline constexpr int kCaptionHeight = 46;
// The theme button and the three window buttons (168 pixels) lie within this strip.
inline constexpr int kButtonStripWidth = 180;
inline constexpr int kResizeBorder = 6;

}  // namespace window_frame

enum class WindowRegion {
  client,
  caption,
  left,
  right,
  top,
  bottom,
  topLeft,
  topRight,
  bottomLeft,
  bottomRight,
};

// Which part of a window of width × height (client pixels) the point (x, y) (client
// pixels) is in, for a display scale of `scale` (DPI ÷ 96); each size is the logical
// size times `scale`, truncated. A maximised window has no borders.
WindowRegion windowHitTest(double x, double y, double width, double height, double scale,
                           bool maximized);

// Whether `region` is one of the eight resize borders.
bool isResizeRegion(WindowRegion region);
