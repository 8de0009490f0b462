/*
 * Looks up seven user32 functions once and issues the window commands through the stored pointers.
 * bind must succeed first, since _bound guards every call through a pointer. Each command then
 * asks rootWindow for its target, so no window handle is kept between commands.
 */
#include "services/window_controls_user32.h"

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// The published values of the constants the commands use.
constexpr std::uint32_t kGaRoot = 2;
constexpr std::int32_t kSwMaximize = 3;
constexpr std::int32_t kSwMinimize = 6;
constexpr std::int32_t kSwRestore = 9;
constexpr std::uint32_t kWmClose = 0x0010;
constexpr std::uint32_t kWmSysCommand = 0x0112;
constexpr std::uintptr_t kScMoveByCaption = 0xF012;  // SC_MOVE 0xF010 + HTCAPTION 2

// Writes the slot only on success; on failure the error text carries the export's name and the
// system's error code.
template <typename Function>
bool bindExport(HMODULE library, const char* name, Function& slot, std::string& error) {
  FARPROC found = GetProcAddress(library, name);
  if (found == nullptr) {
    error = std::string("user32.dll has no ") + name + " (error " + std::to_string(GetLastError()) +
            ")";
    return false;
  }
  // x64 has one calling convention, so the exports fit these plain signatures.
  slot = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
  return true;
}

}  // namespace

bool User32WindowCommands::bind(std::string& error) {
  if (_bound) {
    return true;
  }
  // The library handle is not freed, so the pointers taken from it stay valid.
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (user32 == nullptr) {
    error = "cannot open user32.dll (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  // The chain stops at the first missing export, so the error names that one. Slots filled before
  // it keep their pointers, but _bound stays false and they go unused.
  _bound = bindExport(user32, "GetForegroundWindow", _getForegroundWindow, error) &&
           bindExport(user32, "GetAncestor", _getAncestor, error) &&
           bindExport(user32, "ShowWindow", _showWindow, error) &&
           bindExport(user32, "IsZoomed", _isZoomed, error) &&
           bindExport(user32, "PostMessageW", _postMessage, error) &&
           bindExport(user32, "ReleaseCapture", _releaseCapture, error) &&
           bindExport(user32, "SendMessageW", _sendMessage, error);
  return _bound;
}

std::intptr_t User32WindowCommands::rootWindow() const {
  if (!_bound) {
    return 0;
  }
  const Handle foreground = _getForegroundWindow();
  return foreground == nullptr ? 0
                               : reinterpret_cast<std::intptr_t>(_getAncestor(foreground, kGaRoot));
}

bool User32WindowCommands::isMaximized() const {
  // Without a foreground window the handle is null, for which IsZoomed reports zero, giving false.
  return _bound && _isZoomed(reinterpret_cast<Handle>(rootWindow())) != 0;
}

void User32WindowCommands::minimize() const {
  if (_bound) {
    _showWindow(reinterpret_cast<Handle>(rootWindow()), kSwMinimize);
  }
}

void User32WindowCommands::toggleMaximize() const {
  if (_bound) {
    _showWindow(reinterpret_cast<Handle>(rootWindow()), isMaximized() ? kSwRestore : kSwMaximize);
  }
}

void User32WindowCommands::close() const {
  if (_bound) {
    // Posting returns at once, so the caller finishes its own event handling before the window
    // processes the close.
    _postMessage(reinterpret_cast<Handle>(rootWindow()), kWmClose, 0, 0);
  }
}

void User32WindowCommands::startDrag() const {
  if (!_bound) {
    return;
  }
  const std::intptr_t window = rootWindow();
  if (window == 0) {
    return;
  }
  // The button press that began the drag may have captured the mouse for the window; the capture
  // is released so that the system's move loop can take it over.
  _releaseCapture();
  _sendMessage(reinterpret_cast<Handle>(window), kWmSysCommand, kScMoveByCaption, 0);
}

#endif  // _WIN32
