/*
 * A signal travels as one byte from onSignal through the socket pair to _read, which emits
 * quitRequested with its number on the notifier's thread. The sockets are process-wide because a
 * signal handler gets no object pointer.
 */
#include "services/quit_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int signalSockets[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls here: one write, errno kept.
void onSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
  errno = saved;
}
#endif

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
#ifdef Q_OS_UNIX
  // Non-blocking at both ends: a full buffer cannot stall the handler, and the loop in _read ends
  // when the bytes run out. On failure no handler is installed, and _notifier stays null for the
  // destructor to see.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
    return;
  _notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
  connect(_notifier, &QSocketNotifier::activated, this, &QuitSignals::_read);
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kSignals) ::sigaction(number, &action, nullptr);
#endif
}

QuitSignals::~QuitSignals() {
#ifdef Q_OS_UNIX
  if (_notifier == nullptr)
    return;
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Default handling returns before the sockets close, so no later signal writes to a closed
  // descriptor.
  for (const int number : kSignals) ::sigaction(number, &action, nullptr);
  ::close(signalSockets[0]);
  ::close(signalSockets[1]);
  signalSockets[0] = signalSockets[1] = -1;
#endif
}

void QuitSignals::_read() {
#ifdef Q_OS_UNIX
  unsigned char byte = 0;
  while (::read(signalSockets[1], &byte, 1) == 1) Q_EMIT quitRequested(byte);
#endif
}
