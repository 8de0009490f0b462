/*
 * Both copies derive the same socket name from the data folder, which is how they meet without
 * other arrangement. The running copy answers in _accept, which emits showRequested and hangs up.
 * The second copy retries in askRunningCopyToShow until it connects or its time is up. listen()
 * may be called only by the copy that holds the folder's lock, because it removes an existing
 * socket of that name.
 */
#include "services/instance_handover.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");

}  // namespace

InstanceHandover::InstanceHandover(const QString& dataFolder, QObject* parent)
    : QObject(parent), _name(serverName(dataFolder)), _server(new QLocalServer(this)) {
  connect(_server, &QLocalServer::newConnection, this, &InstanceHandover::_accept);
}

QString InstanceHandover::serverName(const QString& dataFolder) {
  // Cleaning makes "/a/b/" and "/a/./b" one name; symbolic links are not resolved.
  const QByteArray folder = QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8();
  return QStringLiteral("typeloom-") +
         QString::fromLatin1(
             QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

bool InstanceHandover::listen() {
  // This copy holds the data folder's lock, so a socket of that name is left over from
  // a copy that crashed.
  QLocalServer::removeServer(_name);
  _server->setSocketOptions(QLocalServer::UserAccessOption);
  return _server->listen(_name);
}

void InstanceHandover::_accept() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QLocalSocket* socket = _server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->readAll().contains(kShowRequest.trimmed()))
        Q_EMIT showRequested();
      socket->disconnectFromServer();
    });
  }
}

bool InstanceHandover::askRunningCopyToShow(const QString& dataFolder, int timeoutMs) {
  const QString name = serverName(dataFolder);
  QDeadlineTimer deadline(timeoutMs);
  // The running copy may still be starting and not listen yet.
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(name);
    // At least 1 ms, as the deadline may pass after the loop's check.
    if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
      socket.write(kShowRequest);
      const bool sent = socket.waitForBytesWritten(1000);
      // _accept hangs up after reading, so this keeps the socket alive until then.
      socket.waitForDisconnected(1000);
      return sent;
    }
    QThread::msleep(50);
  }
  return false;
}
