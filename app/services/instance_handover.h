#pragma once
// How a second copy of the program hands over to the one already running on the same
// data folder: the first listens on a local socket named after the folder, and a second
// copy connects and asks it to show its window; the first then raises and activates it.
// Lives on the UI thread.

#include <QObject>
#include <QString>

class QLocalServer;

class InstanceHandover final : public QObject {
  Q_OBJECT

 public:
  explicit InstanceHandover(const QString& dataFolder, QObject* parent = nullptr);

  // The socket's name for `dataFolder`: the same for every copy on that folder.
  static QString serverName(const QString& dataFolder);
  // Starts listening; false when the name cannot be taken.
  bool listen();
  // Asks the copy running on `dataFolder` to show its window, waiting at most
  // `timeoutMs`. Returns whether it was asked.
  static bool askRunningCopyToShow(const QString& dataFolder, int timeoutMs = 3000);

 Q_SIGNALS:
  void showRequested();

 private:
  void _accept();

  QString _name;
  QLocalServer* _server = nullptr;
};
