// The desktop's appearance reaching the theme: the settings portal's colour scheme on a
// private session bus (a fake portal served by this test), in its modern and its older
// form, answers that leave the choice to the platform, a bus without a portal, a live
// change, a change signalled by someone who is not the portal; where the session bus is
// looked for; and the desktop's text size from the logical DPI.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "portal_appearance.h"
#include "services/system_appearance.h"
#include "theme.h"

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// A portal before version 2: only Read, whose answer is wrapped in one variant too many.
class OldSettingsPortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  QVariant colorScheme;

 public Q_SLOTS:
  QDBusVariant Read(const QString& nameSpace, const QString& key) {
    return QDBusVariant(QVariant::fromValue(QDBusVariant(valueOf(nameSpace, key))));
  }

 protected:
  QVariant valueOf(const QString& nameSpace, const QString& key) const {
    return nameSpace == QLatin1String("org.freedesktop.appearance") &&
                   key == QLatin1String("color-scheme")
               ? colorScheme
               : QVariant(0u);
  }
};

class SettingsPortal : public OldSettingsPortal {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public Q_SLOTS:
  QDBusVariant ReadOne(const QString& nameSpace, const QString& key) {
    return QDBusVariant(valueOf(nameSpace, key));
  }
};

QDBusMessage settingChanged(const QString& nameSpace, const QString& key, const QVariant& value) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
  signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
  return signal;
}

}  // namespace

class TestPortalAppearance : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Theme::instance().setAnimationsEnabled(false);
    // A private session bus, so the test neither needs nor touches the desktop's; it
    // starts no services of its own, so nothing answers for a portal this test does
    // not serve.
    QVERIFY(_busDir.isValid());
    const QString config = _busDir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                   "<auth>EXTERNAL</auth><policy context=\"default\"><allow "
                   "send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                   "<allow own=\"*\"/></policy></busconfig>\n")
                   .arg(_busDir.path())
                   .toUtf8());
    file.close();
    _daemon.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
    QVERIFY2(_daemon.waitForStarted(), "dbus-daemon is missing: run scripts/setup.sh");
    while (!_daemon.canReadLine()) {
      QVERIFY2(_daemon.waitForReadyRead(10000), "dbus-daemon printed no address");
    }
    _address = QString::fromUtf8(_daemon.readLine().trimmed());
    QVERIFY(!_address.isEmpty());
  }

  void cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
    for (int i = 0; i < _buses; ++i) {
      QDBusConnection::disconnectFromBus(QStringLiteral("app%1").arg(i));
    }
    _daemon.kill();
    _daemon.waitForFinished();
  }

  void init() {
    SystemAppearance::instance().setPrefersDark(std::nullopt);
    Theme::instance().setSystemDarkOverride(std::nullopt);
    Theme::instance().apply(QStringLiteral("default"), AppearanceMode::system);
  }

  void cleanup() {
    portalBus().unregisterObject(kPath);
    portalBus().unregisterService(kService);
    _watcher.reset();
    SystemAppearance::instance().setPrefersDark(std::nullopt);
  }

  void portalAnswer_data() {
    QTest::addColumn<bool>("oldPortal");
    QTest::addColumn<QVariant>("colorScheme");
    QTest::addColumn<std::optional<bool>>("before");
    QTest::addColumn<std::optional<bool>>("expected");
    QTest::newRow("prefer dark") << false << QVariant(1u) << std::optional<bool>()
                                 << std::optional<bool>(true);
    QTest::newRow("prefer light") << false << QVariant(2u) << std::optional<bool>(true)
                                  << std::optional<bool>(false);
    QTest::newRow("no preference leaves it to the platform")
        << false << QVariant(0u) << std::optional<bool>(true) << std::optional<bool>();
    QTest::newRow("answer of another shape leaves it to the platform")
        << false << QVariant(QStringLiteral("dark")) << std::optional<bool>(true)
        << std::optional<bool>();
    QTest::newRow("portal before version 2 answers through Read")
        << true << QVariant(1u) << std::optional<bool>() << std::optional<bool>(true);
  }
  void portalAnswer() {
    QFETCH(bool, oldPortal);
    QFETCH(QVariant, colorScheme);
    QFETCH(std::optional<bool>, before);
    QFETCH(std::optional<bool>, expected);
    std::unique_ptr<OldSettingsPortal> portal =
        oldPortal ? std::make_unique<OldSettingsPortal>() : std::make_unique<SettingsPortal>();
    portal->colorScheme = colorScheme;
    servePortal(portal.get());
    SystemAppearance::instance().setPrefersDark(before);

    startWatcher();
    QSignalSpy settled(_watcher.get(), &PortalAppearance::settled);
    QTRY_COMPARE(settled.count(), 1);
    QCOMPARE(SystemAppearance::instance().prefersDark(), expected);
    QCOMPARE(Theme::instance().isDark(), expected.value_or(false));
  }

  void settlesWithoutPortal_data() {
    QTest::addColumn<bool>("busConnected");
    QTest::newRow("bus without a portal") << true;
    QTest::newRow("no bus at all") << false;
  }
  void settlesWithoutPortal() {
    QFETCH(bool, busConnected);
    if (busConnected) {
      startWatcher();
    } else {
      _watcher = std::make_unique<PortalAppearance>(QDBusConnection(QStringLiteral("none")));
      _watcher->start();
    }
    QSignalSpy settled(_watcher.get(), &PortalAppearance::settled);
    QCOMPARE(settled.count(), 0);  // never from within start
    QTRY_COMPARE(settled.count(), 1);
    QCOMPARE(SystemAppearance::instance().prefersDark(), std::optional<bool>());
    QVERIFY(!Theme::instance().isDark());  // the platform palette (light offscreen)
  }

  // The bus is looked for where a desktop puts it; elsewhere the portal is not asked.
  void findSessionBus_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("runtimeSocket");
    QTest::addColumn<bool>("found");
    QTest::newRow("address in the environment") << QByteArray("unix:path=/run/x") << false << true;
    QTest::newRow("socket in the runtime folder") << QByteArray() << true << true;
    QTest::newRow("neither") << QByteArray() << false << false;
  }
  // Where no bus can be found, the environment says so, and the address stays as it was
  // where one can.
  void findSessionBus() {
    QFETCH(QByteArray, address);
    QFETCH(bool, runtimeSocket);
    QFETCH(bool, found);
    const auto setVariable = [](const char* name, const QByteArray& value) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    };
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    if (runtimeSocket) {
      QFile socket(runtime.filePath(QStringLiteral("bus")));
      QVERIFY(socket.open(QIODevice::WriteOnly));
    }
    setVariable("DBUS_SESSION_BUS_ADDRESS", address.isEmpty() ? QByteArray() : address);
    setVariable("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const bool bus = ::findSessionBus();
    const QByteArray addressAfter = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    setVariable("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    setVariable("XDG_RUNTIME_DIR", savedRuntime);
    QCOMPARE(bus, found);
    QCOMPARE(addressAfter, found ? address : QByteArray("disabled:"));
  }

  void portalChangeSwitchesThemeLive() {
    SettingsPortal portal;
    portal.colorScheme = 2u;
    servePortal(&portal);
    SystemAppearance::instance().setPrefersDark(true);
    startWatcher();
    QTRY_VERIFY(!Theme::instance().isDark());

    const QString appearance = QStringLiteral("org.freedesktop.appearance");
    QVERIFY(portalBus().send(settingChanged(appearance, QStringLiteral("color-scheme"), 1u)));
    QTRY_VERIFY(Theme::instance().isDark());
    QCOMPARE(Theme::instance().palette().background.rgba(), 0xFF0E1016u);

    // Only the portal speaks for the desktop: the same signal from another connection
    // changes nothing. Then a setting of no interest, then the portal turns light; the
    // light theme proves both earlier signals were delivered in order and ignored.
    QDBusConnection stranger = QDBusConnection::connectToBus(_address, QStringLiteral("stranger"));
    QVERIFY(stranger.send(settingChanged(appearance, QStringLiteral("color-scheme"), 2u)));
    QVERIFY(portalBus().send(settingChanged(appearance, QStringLiteral("accent-color"), 2u)));
    QVERIFY(portalBus().send(settingChanged(appearance, QStringLiteral("color-scheme"), 2u)));
    QTRY_VERIFY(!Theme::instance().isDark());
    QVERIFY(SystemAppearance::instance().prefersDark().has_value());

    // A forced mode ignores the desktop.
    Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
    QVERIFY(portalBus().send(settingChanged(appearance, QStringLiteral("color-scheme"), 1u)));
    QTRY_COMPARE(SystemAppearance::instance().prefersDark(), std::optional<bool>(true));
    QVERIFY(!Theme::instance().isDark());
  }

  void textScaleFollowsLogicalDpi() {
    // main() set QT_FONT_DPI with Qt's display scaling off: the desktop's font scaling
    // as Qt reports it, through the logical DPI.
    QCOMPARE(SystemAppearance::instance().textScale(), 1.5);
    SystemAppearance::instance().setTextScale(1.25);  // the Windows host's answer
    QCOMPARE(SystemAppearance::instance().textScale(), 1.25);
    SystemAppearance::instance().setTextScale(std::nullopt);
    QCOMPARE(SystemAppearance::instance().textScale(), 1.5);
  }

 private:
  QDBusConnection portalBus() const {
    return QDBusConnection::connectToBus(_address, QStringLiteral("portal"));
  }
  void servePortal(QObject* portal) {
    QVERIFY(portalBus().isConnected());
    QVERIFY(portalBus().registerObject(kPath, portal, QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus().registerService(kService));
  }
  // Each watcher gets a connection of its own, so no subscription outlives its row.
  void startWatcher() {
    const QString name = QStringLiteral("app%1").arg(_buses++);
    _watcher = std::make_unique<PortalAppearance>(QDBusConnection::connectToBus(_address, name));
    _watcher->start();
  }

  QTemporaryDir _busDir;
  QProcess _daemon;
  QString _address;
  int _buses = 0;
  std::unique_ptr<PortalAppearance> _watcher;
};

int main(int argc, char** argv) {
  qputenv("QT_FONT_DPI", "144");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  TestPortalAppearance test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_portal_appearance.moc"
