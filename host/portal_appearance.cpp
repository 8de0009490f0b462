/*
 * Carries the desktop's colour scheme from D-Bus to SystemAppearance. Starting subscribes to
 * changes and sends a ReadOne call; its reply either settles the matter or leads to one more call,
 * Read, whose reply does. Replies and later change signals share one path, which strips the
 * variant layers and turns the number into dark, light or no preference.
 */
#include "portal_appearance.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDebug>
#include <QFileInfo>

#include <optional>

#include "services/system_appearance.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read wraps its answer in one more variant than ReadOne; peel every layer.
QVariant unwrapped(QVariant value) {
  // A layer arrives as a QDBusVariant or still undecoded inside a QDBusArgument. The loop peels
  // the first kind and the recursion the second, so mixed nestings also end at the plain value.
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = value.value<QDBusVariant>().variant();
  }
  if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentType() == QDBusArgument::VariantType) {
      QDBusVariant inner;
      argument >> inner;
      return unwrapped(inner.variant());
    }
  }
  return value;
}

std::optional<bool> darkOf(const QVariant& value) {
  // Nothing is converted: a signed 1 or the text "1" counts as no preference.
  if (value.metaType() != QMetaType::fromType<uint>()) {
    return std::nullopt;
  }
  switch (value.toUInt()) {
    case 1:
      return true;  // prefer dark
    case 2:
      return false;  // prefer light
    default:
      return std::nullopt;  // no preference
  }
}

}  // namespace

bool findSessionBus() {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
    return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
    return true;
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  return false;
}

PortalAppearance::PortalAppearance(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), _bus(bus) {}

void PortalAppearance::start() {
  if (!_bus.isConnected()) {
    QMetaObject::invokeMethod(this, &PortalAppearance::settled, Qt::QueuedConnection);
    return;
  }
  // Subscribed before the question is sent, so a change made while the answer is under way is not
  // missed.
  _bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
               SLOT(settingChanged(QString, QString, QDBusVariant)));
  read(QStringLiteral("ReadOne"));
}

void PortalAppearance::read(const QString& method) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call << kNamespace << kKey;
  auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, method](QDBusPendingCallWatcher* finished) { answered(finished, method); });
}

void PortalAppearance::answered(QDBusPendingCallWatcher* call, const QString& method) {
  // This runs inside the watcher's own signal, so it may only be deleted once control is back in
  // the event loop.
  call->deleteLater();
  const QDBusPendingReply<QDBusVariant> reply = *call;
  if (reply.isError()) {
    // The fallback cannot repeat, because a failed Read no longer matches this name.
    if (method == QLatin1String("ReadOne") && reply.error().type() == QDBusError::UnknownMethod) {
      read(QStringLiteral("Read"));
      return;
    }
    // No portal, or no such setting: the platform palette decides.
    Q_EMIT settled();
    return;
  }
  take(reply.value().variant());
  Q_EMIT settled();
}

void PortalAppearance::settingChanged(const QString& nameSpace, const QString& key,
                                      const QDBusVariant& value) {
  if (nameSpace == kNamespace && key == kKey) {
    take(value.variant());
  }
}

void PortalAppearance::take(const QVariant& value) {
  // An empty result is passed on too, so going back to "no preference" replaces an earlier dark or
  // light.
  SystemAppearance::instance().setPrefersDark(darkOf(unwrapped(value)));
}
