// The typeloom executable: answers --version and --help on the terminal, backs the data
// up or restores it with --backup and --restore (without a window), otherwise creates
// the Qt application and the program's window and hands over to the application.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QThread>

#include <cstdio>
#include <future>
#include <optional>
#include <utility>

#include "host_window.h"
#include "main.h"
#include "services/asset_paths.h"
#include "services/clock.h"
#include "store/backup/backup_command.h"
#include "store/store_files.h"
#include "theme/app_logo.h"
#ifdef Q_OS_WIN
#include "win32/win32_frame.h"
#else
#include "portal_appearance.h"
#endif

namespace {

const QString kVersionText = QStringLiteral("键织 (Typeloom) " TYPELOOM_VERSION "\n");

const QString kHelpText = QStringLiteral(
    "用法：typeloom [选项]\n"
    "\n"
    "键织是中文界面的打字练习程序：分级练习指法、英文单词、英文文章和拼音输入，\n"
    "另有打字游戏、方格纸自由书写、诗词库和练习记录。直接运行即打开程序窗口。\n"
    "\n"
    "选项：\n"
    "  -h, --help       显示本帮助并退出\n"
    "  -v, --version    显示版本号并退出\n"
    "  --backup 文件     把全部数据备份到一个文件，不打开窗口\n"
    "  --restore 文件    从备份文件恢复数据（与现有数据合并），不打开窗口；\n"
    "                   加 --with-settings 同时恢复设置。程序运行时不能恢复\n"
    "\n"
    "设置、练习记录、文章和书写内容保存在 $XDG_DATA_HOME/Typeloom\n"
    "（通常为 ~/.local/share/Typeloom）。\n");

enum class Request { run, help, version, backup, restore, missingFile };

struct Invocation {
  Request request = Request::run;
  QString file;  // of --backup and --restore
  bool withSettings = false;
};

#ifndef Q_OS_WIN
// A running portal answers within milliseconds; one that must first be started gets
// this long before the window opens in the platform's colours.
constexpr int kPortalWaitMs = 200;
#endif

// Read before any toolkit object exists, so that both answers need no display. Qt's own
// options (-platform, -style …) are single-dash words that must not read as bundles of
// short options, and they are not ours to reject: they fall through to QApplication.
Invocation requestOf(int argc, char** argv) {
  QStringList arguments;
#ifdef Q_OS_WIN
  // The local code page cannot hold every argument; the wide command line can.
  arguments.append(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
  for (const std::string& argument : win32frame::commandLineArguments(GetCommandLineW())) {
    arguments.append(QString::fromStdString(argument));
  }
#else
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromLocal8Bit(argv[i]));
  }
#endif
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("显示本帮助并退出"));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("显示版本号并退出"));
  const QCommandLineOption backup(QStringLiteral("backup"), QString(), QStringLiteral("file"));
  const QCommandLineOption restore(QStringLiteral("restore"), QString(), QStringLiteral("file"));
  const QCommandLineOption withSettings(QStringLiteral("with-settings"));
  parser.addOptions({help, version, backup, restore, withSettings});
  parser.parse(arguments);
  // "--backup" as the last word has no file: that must not open the window instead.
  static const QStringList fileOptions{QStringLiteral("--backup"), QStringLiteral("-backup"),
                                       QStringLiteral("--restore"), QStringLiteral("-restore")};
  if (arguments.size() > 1 && fileOptions.contains(arguments.last())) {
    return Invocation{Request::missingFile, {}, false};
  }
  if (parser.isSet(help)) {
    return Invocation{Request::help, {}, false};
  }
  if (parser.isSet(version)) {
    return Invocation{Request::version, {}, false};
  }
  if (parser.isSet(backup)) {
    return Invocation{Request::backup, parser.value(backup), false};
  }
  if (parser.isSet(restore)) {
    return Invocation{Request::restore, parser.value(restore), parser.isSet(withSettings)};
  }
  return Invocation{};
}

// Backing up and restoring need no display: a core application, no window.
int runDataCommand(int argc, char** argv, const Invocation& invocation) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Typeloom"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TYPELOOM_VERSION));
  const QString folder = StoreFiles::defaultFolder();
  if (invocation.request == Request::backup) {
    return backupcommand::backUp(folder, invocation.file, Clock::system(), TYPELOOM_VERSION);
  }
  return backupcommand::restore(folder, invocation.file, invocation.withSettings, Clock::system(),
                                TYPELOOM_VERSION);
}

// The content is read while the toolkit connects to the display and opens the window,
// where the program's folder is known without an application object to ask. Elsewhere
// the application starts the read itself.
std::future<CatalogPtr> startContentEarly() {
#ifdef Q_OS_LINUX
  const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  if (!programFolder.isEmpty()) {
    return startContentLoad(AssetPaths::rootsBeside(programFolder));
  }
#endif
  return {};
}

int answer(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
  // A graphical program has no console of its own: answers go to the one it was
  // started from, diagnostics to a console of its own under a debugger.
  win32frame::attachConsole();
#endif
  const Invocation invocation = requestOf(argc, argv);
  switch (invocation.request) {
    case Request::help:
      return answer(kHelpText);
    case Request::version:
      return answer(kVersionText);
    case Request::backup:
    case Request::restore:
      if (!invocation.file.isEmpty()) {
        return runDataCommand(argc, argv, invocation);
      }
      [[fallthrough]];
    case Request::missingFile:
      std::fputs(QStringLiteral("typeloom：--backup 和 --restore 后面要写备份文件的路径\n")
                     .toLocal8Bit()
                     .constData(),
                 stderr);
      return 2;
    case Request::run:
      break;
  }
  limitHeapArenas();
#ifndef Q_OS_WIN
  const bool sessionBus = findSessionBus();
#endif
  // Qt takes the first thread that uses its objects for the main thread; this one
  // claims that before the content is read on a thread of its own.
  QThread::currentThread();
  std::future<CatalogPtr> content = startContentEarly();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Typeloom"));
  QApplication::setApplicationVersion(QStringLiteral(TYPELOOM_VERSION));
  // Ties the window to the installed menu entry (Wayland app id) and its themed icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.typeloom.Typeloom"));
  HostWindow window;
  // Looking the icon up in the icon themes takes a good part of a frame; the task bar
  // takes it a moment after the window is on screen.
  QObject::connect(&window, &HostWindow::firstFrameShown, &application, [] {
    // The logo file only where no icon is installed.
    QIcon icon = QIcon::fromTheme(QStringLiteral("io.typeloom.Typeloom"));
    if (icon.isNull())
      icon = QIcon(appLogo());
    QApplication::setWindowIcon(icon);
    returnFreedMemory();
  });
#ifndef Q_OS_WIN
  // Windows reads its dark preference from the registry (the host window does that).
  // Here the first frame waits briefly for the portal's answer, so a dark desktop does
  // not see the window open light and then fade to dark. Where no session bus can be
  // found there is no portal to wait for.
  std::optional<PortalAppearance> portal;
  if (sessionBus) {
    portal.emplace(QDBusConnection::sessionBus());
    window.holdFirstFrame(kPortalWaitMs);
    QObject::connect(&*portal, &PortalAppearance::settled, &window, &HostWindow::releaseFirstFrame);
    portal->start();
  }
#endif
  return typeloomMain(application, window, std::move(content));
}
