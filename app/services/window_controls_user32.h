#pragma once
// The Windows half of the window commands: seven functions of user32.dll looked up by
// name when the commands are bound, acting on the root of the window in the
// foreground, looked up anew for every command. Plain C++ without Qt or <windows.h> in
// this header, so the Qt side includes it freely and the mingw-w64 check builds it
// alone. Windows only (the source is empty elsewhere); UI thread only.

#include <cstdint>
#include <string>

class User32WindowCommands {
 public:
  // Opens user32.dll and binds the seven exports; false with `error` set when the
  // library or an export is missing (every command then does nothing).
  bool bind(std::string& error);
  bool isBound() const { return _bound; }

  // GetAncestor(GetForegroundWindow(), GA_ROOT), or 0 without a foreground window.
  std::intptr_t rootWindow() const;
  bool isMaximized() const;
  void minimize() const;
  void toggleMaximize() const;
  // Posts WM_CLOSE; the window closes through its usual path.
  void close() const;
  // Hands the window to the system's move loop (SC_MOVE with HTCAPTION), which returns
  // when the button is released; a maximised window is restored under the pointer by
  // the system.
  void startDrag() const;

 private:
  using Handle = void*;
  bool _bound = false;
  Handle (*_getForegroundWindow)() = nullptr;
  Handle (*_getAncestor)(Handle, std::uint32_t) = nullptr;
  std::int32_t (*_showWindow)(Handle, std::int32_t) = nullptr;
  std::int32_t (*_isZoomed)(Handle) = nullptr;
  std::int32_t (*_postMessage)(Handle, std::uint32_t, std::uintptr_t, std::intptr_t) = nullptr;
  std::int32_t (*_releaseCapture)() = nullptr;
  std::intptr_t (*_sendMessage)(Handle, std::uint32_t, std::uintptr_t, std::intptr_t) = nullptr;
};
