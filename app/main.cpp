#include "main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>

#include <future>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "data/catalog.h"
#include "services/asset_paths.h"
#include "services/clock.h"
#include "services/instance_handover.h"
#include "services/instance_lock.h"
#include "services/quit_signals.h"
#include "services/sound_service.h"
#include "services/window_controls.h"
#include "store/app_store.h"
#include "theme.h"
#include "theme/app_style.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "typeloom_app.h"

namespace {

// The stock controls (dialogs, menus, sliders, scroll bars) share one style on every
// platform and take their colours from the theme.
void prepareToolkit(QApplication& application) {
  application.setStyle(new AppStyle());
  application.setFont(appText(12));
  application.setApplicationDisplayName(QStringLiteral("键织"));
}

int showStartupFailure(const CatalogError& error) {
  qWarning().noquote() << error.what();
  Theme::instance().apply(QStringLiteral("default"), AppearanceMode::system);
  QMessageBox box(QMessageBox::Critical, QStringLiteral("键织"), error.userMessage(),
                  QMessageBox::Close);
  box.setPalette(Theme::instance().qtPalette());
  box.button(QMessageBox::Close)->setText(QStringLiteral("退出"));
  box.exec();
  return 1;
}

}  // namespace

void limitHeapArenas() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 2);
#endif
}

void returnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

std::future<CatalogPtr> startContentLoad(const QStringList& assetRoots) {
  return std::async(std::launch::async, [assetRoots] { return Catalog::load(assetRoots); });
}

int typeloomMain(QApplication& application, RootHost& host, std::future<CatalogPtr> content) {
  // The content and the learner's files do not depend on each other until the store
  // checks its settings against the content: both are read at once.
  if (!content.valid())
    content = startContentLoad(AssetPaths::roots());
  // Listing the system's fonts and adding the program's own (icons, interface faces) is
  // a good part of the first frame's work; the font database is thread-safe, so it
  // happens beside the reads.
  std::future<void> fonts = std::async(std::launch::async, [] {
    // Adding fonts empties the family list: add them first.
    iconFontFamily();
    addInterfaceFaces();
    QFontDatabase::families();
  });
  // A logout ends the program as closing its window does, without a question nobody is
  // there to answer; from before the folder is claimed, so that a signal at any moment
  // after that lets go of the lock.
  QuitSignals quitSignals;
  QObject::connect(&quitSignals, &QuitSignals::quitRequested, &application,
                   [] { QCoreApplication::exit(0); });
  // One copy per data folder: a second one hands over to the first and ends.
  const QString dataFolder = AppStore::defaultDataFolder();
  InstanceLock lock(dataFolder);
  if (!lock.acquire()) {
    if (!InstanceHandover::askRunningCopyToShow(dataFolder))
      qWarning().noquote() << QStringLiteral("键织已在运行，但没有回应显示窗口的请求");
    return 0;
  }
  InstanceHandover handover(dataFolder);
  handover.listen();

  prepareToolkit(application);
  AppStore store(Clock::system());
  store.readFiles();
  fonts.wait();
  try {
    content.get();
  } catch (const CatalogError& error) {
    return showStartupFailure(error);
  }
  store.load(Catalog::instance());

  SoundService& sound = SoundService::instance();
  sound.setEnabled(store.soundEnabled());

  QPointer<TypeloomApp> root = new TypeloomApp(store);
  QObject::connect(root, &TypeloomApp::firstFramePainted, root,
                   [] { WindowControls::instance().initialize(); });
  host.showRoot(root);
  QObject::connect(&handover, &InstanceHandover::showRequested, root, [root] {
    QWidget* window = root->window();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    qInfo().noquote() << QStringLiteral("再次启动的键织已转到这个窗口");
  });
  const int code = application.exec();
  // The views go before the store they read.
  delete root.data();
  return code;
}
