#pragma once
// The application's entry point, called by the host program with its arguments.
// Brings up the catalog, the store and the sound service in that order and only then
// shows the root window. Returns the process exit code.

class QApplication;

int typeloomMain(QApplication& application);
