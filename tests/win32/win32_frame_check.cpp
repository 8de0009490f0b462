// The Win32 frame module in a raw Win32 window (no Qt), built with mingw-w64 and run
// under wine: the hit-test table at 96 and 144 DPI and on a live window, the maximised
// inset, the minimum tracking size, a double click on the caption, the child window
// that lets the caption through, the window commands bound from user32 acting on the
// foreground window, the command line as UTF-8, and the program's
// resources (linked in from typeloom.rc): version block, icon group 101, manifest.
// Prints one line per check; the exit code is the number of failures.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "services/window_controls_user32.h"
#include "win32_frame.h"

namespace {

// Runs the frame module first as plain functions on tables of numbers, then behind a real window
// whose procedure offers it each message before the system default. check reports each result and
// raises the one shared failure counter, which main returns at the end. The window part is a fixed
// sequence on one handle: styles and hit tests, a child window, maximising and restoring, and last
// the window commands, whose close destroys the window.
int failures = 0;

// A failed check does not stop the run, so callers must guard whatever depends on it themselves.
void check(bool ok, const char* name, const std::string& detail = {}) {
  std::printf("%s - %s%s%s\n", ok ? "ok" : "FAIL", name, detail.empty() ? "" : ": ",
              detail.c_str());
  if (!ok) {
    ++failures;
  }
}

std::string number(long long value) {
  return std::to_string(value);
}

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // Has to happen during WM_NCCREATE, when the non-client area has not been laid out yet;
    // Windows expects the call at this point.
    win32frame::enableNonClientDpiScaling(window);
  }
  LRESULT result = 0;
  // The frame module comes first. When it claims a message its result is final, and the default
  // procedure, which would bring back the standard frame, does not see it.
  if (win32frame::handleFrameMessage(window, message, wParam, lParam, &result)) {
    return result;
  }
  if (message == WM_DPICHANGED) {
    return win32frame::handleDpiChanged(window, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// One call of hitTest: a point in client pixels, the DPI and window state, and the hit code
// expected for it.
struct HitCase {
  const char* name;
  int x, y;
  UINT dpi;
  bool maximized;
  LRESULT expected;
};

// Many cases sit on both sides of a limit. At 144 DPI sizes are 1.5 times those at 96: the 46 px
// band becomes 69, so y = 68 is caption and 69 is content. The 270 px strip begins at 1920 - 270 =
// 1650, so x = 1649 is still caption. Where areas overlap the order matters: the buttons beat the
// right border, and a maximised window has no border.
void hitTable() {
  // A 1280 × 720 client area at 96 DPI, 1920 × 1080 at 144 DPI.
  const HitCase cases[] = {
      {"96: top-left corner", 5, 5, 96, false, HTTOPLEFT},
      {"96: top border", 640, 3, 96, false, HTTOP},
      {"96: caption band", 640, 20, 96, false, HTCAPTION},
      {"96: application buttons", 1200, 20, 96, false, HTCLIENT},
      {"96: buttons win over the right border", 1277, 20, 96, false, HTCLIENT},
      {"96: right border", 1277, 300, 96, false, HTRIGHT},
      {"96: content", 640, 300, 96, false, HTCLIENT},
      {"96: bottom-right corner", 1279, 719, 96, false, HTBOTTOMRIGHT},
      {"96 maximised: no border, caption", 5, 5, 96, true, HTCAPTION},
      {"144: band is 69 high", 960, 68, 144, false, HTCAPTION},
      {"144: below the band", 960, 69, 144, false, HTCLIENT},
      {"144: button strip is 270 wide", 1650, 30, 144, false, HTCLIENT},
      {"144: left of the strip", 1649, 30, 144, false, HTCAPTION},
      {"144: border is 9 wide", 9, 500, 144, false, HTLEFT},
      {"144: past the border", 10, 500, 144, false, HTCLIENT},
      {"144 maximised: border is content", 5, 500, 144, true, HTCLIENT},
  };
  for (const HitCase& c : cases) {
    // The client size follows the case's DPI, so a third DPI value in the table would need its own
    // size here.
    const int width = c.dpi == 96 ? 1280 : 1920;
    const int height = c.dpi == 96 ? 720 : 1080;
    const LRESULT got = win32frame::hitTest(c.x, c.y, width, height, c.dpi, c.maximized);
    check(got == c.expected, c.name, got == c.expected ? "" : "got " + number(got));
  }
}

void insetTable() {
  for (const UINT dpi : {96u, 144u}) {
    // clientRectFor changes the rectangle in place, from window to client. The normal one loses a
    // single pixel at the top at either DPI.
    RECT normal{100, 100, 1380, 820};
    win32frame::clientRectFor(normal, false, dpi);
    check(normal.top == 101 && normal.left == 100 && normal.right == 1380 && normal.bottom == 820,
          dpi == 96 ? "96: normal client loses the top pixel"
                    : "144: normal client loses the top pixel");
    // A maximised window hangs over the screen edges, here by 8 px. At 96 DPI the inset 6 gives
    // left -2, top -8 + 1 + 6 = -1, right 1922 and bottom 1042. At 144 the inset is 9, and the top
    // pixel is still 1, not scaled.
    RECT maximized{-8, -8, 1928, 1048};
    win32frame::clientRectFor(maximized, true, dpi);
    const int inset = dpi == 96 ? 6 : 9;
    check(maximized.left == -8 + inset && maximized.top == -8 + 1 + inset &&
              maximized.right == 1928 - inset && maximized.bottom == 1048 - inset,
          dpi == 96 ? "96: maximised client inset by 6" : "144: maximised client inset by 9");
  }
}

// Mouse messages of the non-client area carry screen coordinates, packed as two 16-bit halves. The
// casts to short keep the sign of points left of or above the primary screen when they are
// unpacked.
LPARAM screenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return MAKELPARAM(static_cast<short>(point.x), static_cast<short>(point.y));
}

// Handles what is waiting in the queue and returns when it is empty, without blocking for more.
void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The title bar's commands through user32, on the window in the foreground.
void windowCommands(HWND window) {
  User32WindowCommands commands;
  // Runs before bind on purpose: without the user32 functions the queries must answer 0 and false.
  check(commands.rootWindow() == 0 && !commands.isMaximized(), "unbound commands do nothing");
  std::string error;
  check(commands.bind(error), "user32 exports bound", error);
  // The commands take no handle and act on whatever window is in front, so this one has to be
  // there.
  SetForegroundWindow(window);
  check(commands.rootWindow() == reinterpret_cast<std::intptr_t>(window),
        "commands address the foreground window");
  commands.toggleMaximize();
  // Asks Windows as well as the commands, so a wrong isMaximized cannot vouch for itself.
  check(IsZoomed(window) != FALSE && commands.isMaximized(), "maximise command");
  commands.toggleMaximize();
  check(IsZoomed(window) == FALSE && !commands.isMaximized(), "restore command");
  commands.minimize();
  check(IsIconic(window) != FALSE, "minimise command");
  // A minimised window is not in front any more; it is restored and brought back before close,
  // which would otherwise miss it.
  ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  commands.close();
  // The handle is still valid because the message waits in the queue. Closing straight away would
  // destroy the window while its own code was still running the command.
  check(IsWindow(window) != FALSE, "close is posted, not sent");
  pumpMessages();
  // From here on the handle is dead, and the caller has to test it before use.
  check(IsWindow(window) == FALSE, "close command closes the window");
}

void liveWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = hostProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = L"HOST_MAIN_WINDOW";
  // Later steps refer to the class by this name, and creating the window fails without it.
  check(RegisterClassExW(&windowClass) != 0, "window class registered");

  const HWND window =
      CreateWindowExW(0, L"HOST_MAIN_WINDOW", L"\u952e\u7ec7",
                      WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 10, 10, 1280,
                      720, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  check(window != nullptr, "window created");
  // The rest needs a real handle, so the checks end here with the failure already counted.
  if (window == nullptr) {
    return;
  }
  win32frame::prepareWindow(window);
  ShowWindow(window, SW_SHOWNORMAL);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // WS_CAPTION is two bits, and comparing with 0 demands that both are gone. The thick frame must
  // stay, as it lets the system resize the window.
  check((style & WS_CAPTION) == 0 && (style & WS_THICKFRAME) != 0,
        "no caption style, thick frame kept");

  RECT frame{};
  RECT client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so right and bottom are its width and height. A window of
  // 1280 × 720 must have a client area of 1280 × 719.
  check(client.right == frame.right - frame.left && client.bottom == frame.bottom - frame.top - 1,
        "client area is the window less the top pixel",
        number(client.right) + "x" + number(client.bottom) + " in " +
            number(frame.right - frame.left) + "x" + number(frame.bottom - frame.top));

  // The live points are derived from the window's own DPI and size, so the checks do not assume a
  // certain display setting.
  const UINT dpi = win32frame::windowDpi(window);
  const auto hit = [window](int x, int y) {
    // Sent to the window procedure instead of calling hitTest, so this covers the conversion from
    // screen to client coordinates and the state lookup too.
    return SendMessageW(window, WM_NCHITTEST, 0, screenPoint(window, x, y));
  };
  const int band = win32frame::scaled(46, dpi);
  check(hit(client.right / 2, band / 2) == HTCAPTION, "live: caption band");
  check(hit(client.right - 10, band / 2) == HTCLIENT, "live: application buttons");
  check(hit(client.right / 2, band + 10) == HTCLIENT, "live: content");
  check(hit(client.right - 2, client.bottom / 2) == HTRIGHT, "live: right border");

  // A native child window over the whole client area lets the caption and borders
  // through and keeps the content.
  WNDCLASSEXW childClass{};
  childClass.cbSize = sizeof(childClass);
  childClass.lpfnWndProc = DefWindowProcW;
  childClass.hInstance = GetModuleHandleW(nullptr);
  childClass.lpszClassName = L"FRAME_CHECK_CHILD";
  RegisterClassExW(&childClass);
  const HWND child =
      CreateWindowExW(0, L"FRAME_CHECK_CHILD", L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                      client.bottom, window, nullptr, GetModuleHandleW(nullptr), nullptr);
  check(child != nullptr && win32frame::subclassChild(child), "child subclassed");
  // The second call must report success as well, since a child may be offered more than once.
  check(win32frame::subclassChild(child), "subclassing twice is harmless");
  const auto childHit = [window, child](int x, int y) {
    return SendMessageW(child, WM_NCHITTEST, 0, screenPoint(window, x, y));
  };
  // HTTRANSPARENT tells Windows to ask the window beneath in the same thread, so the parent gets
  // to answer caption or border.
  check(childHit(client.right / 2, band / 2) == HTTRANSPARENT, "child: caption passes through");
  check(childHit(client.right - 2, client.bottom / 2) == HTTRANSPARENT,
        "child: border passes through");
  check(childHit(client.right / 2, band + 10) == HTCLIENT, "child: content stays the child's");
  // Windows refuses to unregister a class while a window of it exists, so the child goes first.
  DestroyWindow(child);
  UnregisterClassW(L"FRAME_CHECK_CHILD", GetModuleHandleW(nullptr));

  // Starts zeroed, so the minimum read below was filled in while the message was handled.
  MINMAXINFO info{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  check(info.ptMinTrackSize.x == 960 && info.ptMinTrackSize.y == 640,
        "minimum tracking size 960 x 640",
        number(info.ptMinTrackSize.x) + "x" + number(info.ptMinTrackSize.y));

  const LPARAM caption = screenPoint(window, client.right / 2, band / 2);
  // The double click is sent as a message with its hit code, so no real mouse input is needed.
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  check(IsZoomed(window) != FALSE, "double click on the caption maximises");
  // Measured only when really maximised; otherwise one failure would drag these checks along with
  // it.
  if (IsZoomed(window)) {
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    const int inset = win32frame::scaled(6, dpi);
    // The inset counts on both sides, and the top loses one more pixel: at 96 DPI the client is 12
    // px narrower and 13 px lower than the window.
    check(client.right == frame.right - frame.left - 2 * inset &&
              client.bottom == frame.bottom - frame.top - 1 - 2 * inset,
          "maximised client is inset by the border",
          number(client.right) + "x" + number(client.bottom) + " in " +
              number(frame.right - frame.left) + "x" + number(frame.bottom - frame.top));
    // The same point is the top-left resize corner while the window is not maximised.
    check(hit(3, 3) == HTCAPTION, "maximised: the top-left corner is caption, not border");
  }
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, screenPoint(window, 300, band / 2));
  check(IsZoomed(window) == FALSE, "double click on the caption restores");
  // Sent after the restore, so a wrong reaction would show as a maximised window.
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCLIENT, screenPoint(window, 300, band + 20));
  check(IsZoomed(window) == FALSE, "double click on the content does nothing");

  windowCommands(window);
  // The close command has normally destroyed the window already. This cleans up only if it did
  // not, so that the class can be unregistered.
  if (IsWindow(window)) {
    DestroyWindow(window);
  }
  UnregisterClassW(L"HOST_MAIN_WINDOW", GetModuleHandleW(nullptr));
}

void commandLine() {
  // The program path is dropped, the quotes group two words into one argument, and the two Chinese
  // characters become three UTF-8 bytes each.
  const auto args = win32frame::commandLineArguments(
      L"C:\\Typeloom\\typeloom.exe --flag \"two words\" \u952e\u7ec7");
  check(args.size() == 3 && args[0] == "--flag" && args[1] == "two words" &&
            args[2] == "\xe9\x94\xae\xe7\xbb\x87",
        "arguments without the program, as UTF-8");

  // 0xD800 is the first half of a surrogate pair and needs a second half, but 'b' follows. The
  // length 3 leaves out the terminator.
  const wchar_t lone[] = {L'a', 0xD800, L'b', 0};
  check(win32frame::toUtf8(lone, 3).empty(), "invalid UTF-16 gives an empty argument");

  // 40,000 units are over the limit. Each x takes one byte in UTF-8, so the byte count of the
  // result equals the units kept.
  const std::wstring longArgument(40000, L'x');
  const auto capped = win32frame::commandLineArguments((L"p.exe " + longArgument).c_str());
  check(capped.size() == 1 && capped[0].size() == 32767, "an argument is cut at 32,767 units",
        capped.empty() ? "none" : number(static_cast<long long>(capped[0].size())));

  check(win32frame::commandLineArguments(L"p.exe").empty(), "no arguments");
}

std::string versionString(const std::vector<char>& block, const wchar_t* name) {
  // The folder name is the language and code page in hex, the same pair that resources() checks in
  // the translation entry.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
  void* value = nullptr;
  UINT length = 0;
  // A length of 0 is turned away here, since length - 1 below would wrap around to a huge number.
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) {
    return "(missing)";
  }
  // The length counts the closing zero, which is left off. The value points into the block, so the
  // block must live until the text is converted.
  return win32frame::toUtf8(static_cast<const wchar_t*>(value), length - 1);
}

void resources() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const DWORD size = GetFileVersionInfoSizeW(self, nullptr);
  std::vector<char> block(size);
  // The && skips the read when there is no version data, and the return below keeps the empty
  // block from being queried.
  check(size > 0 && GetFileVersionInfoW(self, 0, size, block.data()), "version block present");
  if (size == 0) {
    return;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength);
  // MAKELONG takes the low word first: (1, 1) is 1.1, and (0, 9) puts 9 in the high word, which
  // reads 9.0.
  check(fixed != nullptr && fixed->dwFileVersionMS == MAKELONG(1, 1) &&
            fixed->dwFileVersionLS == MAKELONG(0, 9) &&
            fixed->dwProductVersionMS == MAKELONG(1, 1) &&
            fixed->dwProductVersionLS == MAKELONG(0, 9),
        "file and product version 1.1.9.0");
  const struct {
    const wchar_t* name;
    const char* expected;
  } strings[] = {{L"CompanyName", "com.tervalk"},
                 {L"FileDescription", "Typeloom"},
                 {L"FileVersion", "1.1.9"},
                 {L"InternalName", "typeloom"},
                 {L"OriginalFilename", "typeloom.exe"},
                 {L"ProductName", "Typeloom"},
                 {L"ProductVersion", "1.1.9"}};
  for (const auto& entry : strings) {
    const std::string got = versionString(block, entry.name);
    check(got == entry.expected, "version string",
          win32frame::toUtf8(entry.name, wcslen(entry.name)) + " = " + got);
  }
  WORD* translation = nullptr;
  UINT translationLength = 0;
  VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                 reinterpret_cast<void**>(&translation), &translationLength);
  // The length is in bytes, so at least 4 are needed before both words may be read.
  check(translation != nullptr && translationLength >= 4 && translation[0] == 0x0409 &&
            translation[1] == 0x04e4,
        "translation 0x0409 0x04e4");

  const HMODULE module = GetModuleHandleW(nullptr);
  check(FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)) != nullptr,
        "icon group 101");  // RT_GROUP_ICON
  for (const int pixels : {16, 24, 32, 48, 64, 128, 256}) {
    const HICON icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, pixels, pixels, 0));
    ICONINFO info{};
    BITMAP bitmap{};
    // Each step runs only if the one before it worked, so bitmap details are read from a real
    // icon. Both the size and the 32-bit depth must match.
    const bool ok = icon != nullptr && GetIconInfo(icon, &info) &&
                    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap) != 0 &&
                    bitmap.bmWidth == pixels && bitmap.bmBitsPixel == 32;
    check(ok, "icon image", number(pixels) + " px, 32-bit");
    // GetIconInfo makes copies of both bitmaps that the caller has to delete, besides the icon
    // itself. The zeroed info makes the tests for null valid when it failed or was skipped.
    if (info.hbmColor != nullptr)
      DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
      DeleteObject(info.hbmMask);
    if (icon != nullptr)
      DestroyIcon(icon);
  }

  const HRSRC manifestResource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  check(manifestResource != nullptr,
        "manifest");  // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
  if (manifestResource != nullptr) {
    const char* text =
        static_cast<const char*>(LockResource(LoadResource(module, manifestResource)));
    // Resource data has no closing zero, so the length comes from SizeofResource.
    const std::string manifest(text, SizeofResource(module, manifestResource));
    check(manifest.find("level=\"asInvoker\"") != std::string::npos &&
              manifest.find("uiAccess=\"false\"") != std::string::npos,
          "manifest: as invoker");
    check(manifest.find(">PerMonitorV2<") != std::string::npos, "manifest: per-monitor v2 DPI");
    check(manifest.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a") != std::string::npos,
          "manifest: Windows 10 and later");
  }
}

}  // namespace

int main() {
  resources();
  hitTable();
  insetTable();
  commandLine();
  liveWindow();
  std::printf("%d failure(s)\n", failures);
  return failures;
}
