#pragma once
// Turns the signals that end a desktop session's programs (SIGTERM at logout or
// shutdown, SIGINT from a terminal, SIGHUP when the terminal goes) into a quit request
// on the UI thread, so that the program ends as when its window is closed: open texts
// saved, the store's queue written. The handler only writes one byte to a socket pair;
// a QSocketNotifier reads it on the UI thread. One instance per process.

#include <QObject>

class QSocketNotifier;

class QuitSignals final : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

 Q_SIGNALS:
  // `signal` is the number of the signal received.
  void quitRequested(int signal);

 private:
  void _read();

  QSocketNotifier* _notifier = nullptr;
};
