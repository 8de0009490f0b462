/*
 * Lets Windows treat a window without a caption as a normal framed one. prepareWindow sets up the
 * style, corners and dark frame; after that handleFrameMessage is given the window's messages and
 * reports whether it has answered each one. Child windows handed to subclassChild share a static
 * registry with childProc, which passes caption and border hits through to the parent. The
 * remaining functions read appearance settings from the registry, convert the command line to
 * UTF-8 and connect the standard streams to a console.
 */
#include "win32_frame.h"

#include <dwmapi.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unordered_map>

#include "services/window_frame.h"

namespace win32frame {

namespace {

// DWM attributes of Windows 10 and 11 that older SDK headers do not name.
constexpr DWORD kDarkFrameAttribute = 20;    // DWMWA_USE_IMMERSIVE_DARK_MODE
constexpr DWORD kCornerAttribute = 33;       // DWMWA_WINDOW_CORNER_PREFERENCE
constexpr DWORD kRoundCorners = 2;           // DWMWCP_ROUND
constexpr size_t kMaxArgumentUnits = 32767;  // the longest command line Windows takes

const wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t kAccessibilityKey[] = L"Software\\Microsoft\\Accessibility";

// Each subclassed child's previous window procedure.
std::unordered_map<HWND, WNDPROC>& subclassRegistry() {
  static std::unordered_map<HWND, WNDPROC> registry;
  return registry;
}

// An export of user32 that older systems lack, looked up when first needed.
template <typename Function>
Function user32Export(const char* name) {
  // The module handle is borrowed, not counted, so there is nothing to release. A missing export
  // comes back as null, which the callers test before use.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) {
    return nullptr;
  }
  // The cast through a generic function pointer is how GetProcAddress results are used.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

std::optional<DWORD> readUserDword(const wchar_t* key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // The type filter makes a value stored as anything but a DWORD fail just like a missing one.
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

LRESULT CALLBACK childProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& registry = subclassRegistry();
  const auto found = registry.find(child);
  if (found == registry.end()) {
    return DefWindowProcW(child, message, wParam, lParam);
  }
  const WNDPROC previous = found->second;
  // The last message a window receives. Dropping the entry lets a later window with the same
  // handle value be subclassed afresh; `previous` was copied out above because erasing invalidates
  // `found`.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    registry.erase(found);
  } else if (message == WM_NCHITTEST) {
    const HWND parent = GetParent(child);
    // The coordinates are signed: on a monitor left of the primary one, a low word of 0xFFF6 means
    // -10, not 65526.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (parent != nullptr && hitTestAt(parent, point) != HTCLIENT) {
      return HTTRANSPARENT;  // the top-level window answers with the caption or border
    }
  }
  return CallWindowProcW(previous, child, message, wParam, lParam);
}

// Points `stream` at the console when it goes nowhere yet (a graphical program starts
// without standard streams; a redirected one keeps its file or pipe).
bool reopenOnConsole(FILE* stream, int fallbackDescriptor) {
  // Both calls report a stream without an open file as a negative number.
  if (_fileno(stream) >= 0 && _get_osfhandle(_fileno(stream)) >= 0) {
    return true;
  }
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stream) == 0) {
    return true;
  }
  return _dup2(_fileno(stdout), fallbackDescriptor) == 0;
}

}  // namespace

int scaled(int logical, UINT dpi) {
  // The cast drops the fraction: 6 logical pixels are 9 at 144 dpi, and 7.5 becomes 7 at 120 dpi.
  return static_cast<int>(logical * (dpi / 96.0));
}

UINT windowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up once and kept, null included. Without the export, or when it answers 0, the screen's
  // resolution stands in, and 96 if that is unavailable too.
  static const auto getDpiForWindow = user32Export<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
      return dpi;
    }
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

LRESULT hitTest(int x, int y, int width, int height, UINT dpi, bool maximized) {
  switch (windowHitTest(x, y, width, height, dpi / 96.0, maximized)) {
    case WindowRegion::caption:
      return HTCAPTION;
    case WindowRegion::left:
      return HTLEFT;
    case WindowRegion::right:
      return HTRIGHT;
    case WindowRegion::top:
      return HTTOP;
    case WindowRegion::bottom:
      return HTBOTTOM;
    case WindowRegion::topLeft:
      return HTTOPLEFT;
    case WindowRegion::topRight:
      return HTTOPRIGHT;
    case WindowRegion::bottomLeft:
      return HTBOTTOMLEFT;
    case WindowRegion::bottomRight:
      return HTBOTTOMRIGHT;
    case WindowRegion::client:
      break;
  }
  return HTCLIENT;
}

LRESULT hitTestAt(HWND window, POINT screenPoint) {
  POINT point = screenPoint;
  ScreenToClient(window, &point);
  RECT client{};
  GetClientRect(window, &client);
  return hitTest(point.x, point.y, client.right - client.left, client.bottom - client.top,
                 windowDpi(window), IsZoomed(window) != FALSE);
}

void clientRectFor(RECT& proposed, bool maximized, UINT dpi) {
  // What is left of the proposed window rectangle becomes client area, so the sides and bottom
  // show no system frame and the top keeps one row of it.
  proposed.top += 1;
  // A maximised window reaches past its monitor's edges by the frame's width; the inset brings the
  // content back. With an inset of 6, a top of 0 ends at 7.
  if (maximized) {
    const int inset = scaled(window_frame::kResizeBorder, dpi);
    InflateRect(&proposed, -inset, -inset);
  }
}

void extendFrame(HWND window) {
  // The order is left, right, top, bottom, so the single pixel is at the top.
  const MARGINS margins{0, 0, 1, 0};
  DwmExtendFrameIntoClientArea(window, &margins);
}

void prepareWindow(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // The thick frame keeps system resizing and snapping. The caption bits are masked out last, so
  // they are cleared even if the window had them.
  SetWindowLongPtrW(window, GWL_STYLE,
                    (style | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX) &
                        ~static_cast<LONG_PTR>(WS_CAPTION));
  extendFrame(window);
  const DWORD corners = kRoundCorners;
  DwmSetWindowAttribute(window, kCornerAttribute, &corners, sizeof(corners));
  // Windows caches the frame, so the new style counts only after SWP_FRAMECHANGED makes it
  // calculate the client area again. The zeros are ignored because of the no-move and no-size
  // flags.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  updateDarkFrame(window);
}

std::optional<bool> appsUseDarkTheme() {
  const std::optional<DWORD> light = readUserDword(kPersonalizeKey, L"AppsUseLightTheme");
  if (!light) {
    return std::nullopt;
  }
  // The setting names the light theme, so 0 means dark.
  return *light == 0;
}

bool updateDarkFrame(HWND window) {
  const std::optional<bool> dark = appsUseDarkTheme();
  // Without the setting the frame keeps the attribute it has.
  if (!dark) {
    return false;
  }
  const BOOL value = *dark ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kDarkFrameAttribute, &value, sizeof(value));
  return true;
}

double accessibilityTextScale() {
  const std::optional<DWORD> percent = readUserDword(kAccessibilityKey, L"TextScaleFactor");
  if (!percent) {
    return 1.0;
  }
  // 150 gives 1.5, while 300 is held to 2.25 and 50 to 1.0.
  return std::clamp<DWORD>(*percent, 100, 225) / 100.0;
}

// True means `result` is the final answer. False means default handling must still run, even where
// a case has already done something.
bool handleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_NCCALCSIZE:
      // Only in this form does lParam hold the parameters whose first rectangle enters as the
      // window and leaves as the client area. Otherwise the rectangle stays untouched, making the
      // whole window client area.
      if (wParam == TRUE) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        clientRectFor(params->rgrc[0], IsZoomed(window) != FALSE, windowDpi(window));
      }
      *result = 0;
      return true;
    case WM_NCHITTEST:
      *result = hitTestAt(
          window, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return true;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // The other fields keep what the system filled in, such as the maximised size.
      info->ptMinTrackSize = POINT{kMinTrackWidth, kMinTrackHeight};
      *result = 0;
      return true;
    }
    case WM_NCLBUTTONDBLCLK:
      // Double clicks on other parts, such as a border, keep their system meaning.
      if (wParam != HTCAPTION) {
        return false;
      }
      ShowWindow(window, IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE);
      *result = 0;
      return true;
    case WM_ACTIVATE:
      // The message is still passed on, because default handling gives the window keyboard focus.
      extendFrame(window);
      return false;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
    case WM_SETTINGCHANGE:
      updateDarkFrame(window);
      return false;
    default:
      return false;
  }
}

LRESULT handleDpiChanged(HWND window, LPARAM lParam) {
  const auto* suggested = reinterpret_cast<const RECT*>(lParam);
  // Windows works out this rectangle for the new resolution, so both its position and its size are
  // taken over.
  SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

bool subclassChild(HWND child) {
  auto& registry = subclassRegistry();
  // Subclassing twice would record childProc as its own predecessor, and each message would then
  // call it without end.
  if (registry.count(child) != 0) {
    return true;
  }
  const LONG_PTR previous =
      SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&childProc));
  if (previous == 0) {
    return false;  // the child hit-tests as plain client area
  }
  registry.emplace(child, reinterpret_cast<WNDPROC>(previous));
  return true;
}

void enableNonClientDpiScaling(HWND window) {
  using EnableFn = BOOL(WINAPI*)(HWND);
  static const auto enable = user32Export<EnableFn>("EnableNonClientDpiScaling");
  if (enable != nullptr) {
    enable(window);
  }
}

std::string toUtf8(const wchar_t* text, size_t length) {
  // Limiting the length first keeps the conversion to int in range.
  const int units = static_cast<int>(std::min(length, kMaxArgumentUnits));
  if (text == nullptr || units == 0) {
    return {};
  }
  // The first call only measures and the second writes: "键" is one unit and three bytes. An
  // unpaired surrogate makes the measurement 0, so such text gives an empty string.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) {
    return {};
  }
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), bytes, nullptr,
                      nullptr);
  return utf8;
}

std::vector<std::string> commandLineArguments(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(commandLine, &count);
  if (split == nullptr) {
    return arguments;
  }
  // Entry 0 is the program's name. An argument that cannot be converted still takes its place as
  // an empty string, so the later ones keep their order.
  for (int i = 1; i < count; ++i) {
    arguments.push_back(toUtf8(split[i], wcslen(split[i])));
  }
  // The array and its strings are one allocation, freed together.
  LocalFree(split);
  return arguments;
}

bool openDebugConsole() {
  // Fails when the process already has a console.
  if (!AllocConsole()) {
    return false;
  }
  reopenOnConsole(stdout, 1);
  reopenOnConsole(stderr, 2);
  std::ios::sync_with_stdio();
  return true;
}

bool attachConsole() {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
    return true;
  }
  // Reached when the parent process has no console to share; a new one is opened only under a
  // debugger.
  return IsDebuggerPresent() && openDebugConsole();
}

}  // namespace win32frame
