#pragma once
// Follows the desktop's dark preference through the freedesktop settings portal: asks
// once for `org.freedesktop.appearance` `color-scheme` (ReadOne, or Read on portals
// older than version 2) and then listens for SettingChanged, passing every answer to
// SystemAppearance. "Prefer dark" is dark, "prefer light" light; "no preference", an
// answer of another shape and a bus without a portal leave the choice to the platform
// palette. Every call is asynchronous, so start-up never waits for the bus. UI thread.

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusVariant;

// Whether the session bus can be found without starting one: its address is in the
// environment, or its standard socket is in the runtime folder. A desktop that runs the
// portal always provides one of the two. Without either, connecting would only have
// libdbus fork to launch a bus of its own, and Qt's accessibility bridge connects while
// the first window is built: the environment then says there is no bus
// (DBUS_SESSION_BUS_ADDRESS "disabled:"), and every connection fails at once. Changes
// the environment, so it runs before any other thread starts.
bool findSessionBus();

class PortalAppearance final : public QObject {
  Q_OBJECT

 public:
  explicit PortalAppearance(const QDBusConnection& bus, QObject* parent = nullptr);

  // Subscribes to changes and asks for the current value. On a bus that is not
  // connected it only reports `settled`.
  void start();

 Q_SIGNALS:
  // The first answer has arrived and been applied, or there will be none (no bus, no
  // portal, an error). Emitted once, never from within `start`.
  void settled();

 private Q_SLOTS:
  void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  void read(const QString& method);
  void answered(QDBusPendingCallWatcher* call, const QString& method);
  void take(const QVariant& value);

  QDBusConnection _bus;
};
