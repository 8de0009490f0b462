#pragma once
// The Windows side of the program's caption-less window, in plain Win32: the frame
// (a 1-pixel top strip of non-client area, the maximised inset, the DWM shadow and
// rounded corners, a dark frame that follows the system), the hit test that makes the
// top 46 logical pixels a caption except the right-most 180 (the application's own
// buttons) with 6-pixel resize borders, the minimum tracking size, double-click
// maximising, DPI changes, the child-window subclass that lets the caption through
// native child windows, the system's dark and text-size settings, the command line as
// UTF-8 and the console of a graphical program. No Qt here: the host window calls
// `handleFrameMessage` from its native event hook, and a raw Win32 test window runs the
// same code. One thread (the window's).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win32frame {

inline constexpr int kCaptionHeight = 46;      // logical pixels
inline constexpr int kButtonStripWidth = 180;  // logical pixels, at the band's right end
inline constexpr int kResizeBorder = 6;        // logical pixels
inline constexpr LONG kMinTrackWidth = 960;    // physical pixels
inline constexpr LONG kMinTrackHeight = 640;

// `logical` pixels at `dpi`, truncated: int(logical × dpi ÷ 96).
int scaled(int logical, UINT dpi);

// The DPI of `window`'s monitor (96 when the system cannot say).
UINT windowDpi(HWND window);

// The hit-test code for the client point (x, y) of a client area width × height at
// `dpi` (the application's windowHitTest): HTCLIENT over the application's buttons,
// the resize borders of a window that is not maximised, HTCAPTION in the rest of the
// band, HTCLIENT below it.
LRESULT hitTest(int x, int y, int width, int height, UINT dpi, bool maximized);
// The same for a screen point over `window`.
LRESULT hitTestAt(HWND window, POINT screenPoint);

// WM_NCCALCSIZE: the whole window is client area except a 1-pixel strip at the top
// (which keeps the DWM shadow), and a maximised window, which Windows places with its
// borders beyond the monitor, is inset by the resize border on every side.
void clientRectFor(RECT& proposed, bool maximized, UINT dpi);

// The window style and DWM attributes of a caption-less window: WS_CAPTION cleared (the
// thick frame, system menu and min/max boxes stay for snapping and animations), the
// frame extended 1 pixel into the client area, rounded corners, the dark frame.
void prepareWindow(HWND window);
void extendFrame(HWND window);
// Sets the dark-frame attribute from the system setting; false when it is unreadable.
bool updateDarkFrame(HWND window);

// Whether the system's applications use the dark theme ("AppsUseLightTheme" is 0);
// nullopt when the value cannot be read.
std::optional<bool> appsUseDarkTheme();
// The accessibility text size as a factor (1.0 to 2.25); 1.0 when it cannot be read.
double accessibilityTextScale();

// Answers the frame messages of a top-level window (WM_NCCALCSIZE, WM_NCHITTEST,
// WM_GETMINMAXINFO, WM_NCLBUTTONDBLCLK on the caption) and keeps the DWM frame and the
// dark frame current (WM_ACTIVATE, WM_DWMCOLORIZATIONCOLORCHANGED, WM_SETTINGCHANGE,
// which are not answered, so the caller's own handling still runs). Returns whether
// the message was answered, with its result in `result`.
bool handleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// WM_DPICHANGED for a window that does not scale itself: moves and sizes it to the
// suggested rectangle.
LRESULT handleDpiChanged(HWND window, LPARAM lParam);

// Makes a native child window let the caption and borders through: its WM_NCHITTEST
// answers HTTRANSPARENT where its parent's hit test is not HTCLIENT. Once per child;
// undone when the child is destroyed. Returns whether the child is subclassed.
bool subclassChild(HWND child);
// Calls EnableNonClientDpiScaling where user32 has it (during WM_NCCREATE).
void enableNonClientDpiScaling(HWND window);

// The arguments of `commandLine` without the program path, as UTF-8: each at most its
// first 32,767 UTF-16 units, an invalid one empty; none when the line cannot be split.
std::vector<std::string> commandLineArguments(const wchar_t* commandLine);
// Strict UTF-16 to UTF-8 of at most 32,767 units; empty for invalid UTF-16.
std::string toUtf8(const wchar_t* text, size_t length);

// A graphical program has no console: writes to the parent's console when there is
// one; otherwise, under a debugger, to a console of its own. Returns whether standard
// output goes to a console now.
bool attachConsole();
bool openDebugConsole();

}  // namespace win32frame
