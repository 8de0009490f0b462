// The victim of the quit-signal test: the program's own entry point (typeloomMain, with
// its signal handling and shutdown) under a window host that, once the root is on
// screen, opens the writing desk, starts an entry and types into it as a learner would,
// then prints "typed". The test then sends the signal. The data folder comes from
// XDG_DATA_HOME, as for the program.
//
//   writing_desk_victim <text>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>

#include "main.h"
#include "routes.h"
#include "screens/free_typing_screen.h"
#include "screens/root_shell.h"
#include "controls/writing/writing_area.h"
#include "typeloom_app.h"

namespace {

class TypingHost final : public RootHost {
 public:
  explicit TypingHost(QString text) : _text(std::move(text)) {}

  void showRoot(TypeloomApp* root) override {
    root->resize(1280, 720);
    root->show();
    QTimer::singleShot(0, root, [this, root] {
      root->shell()->navigate(FreeTypingRoute{});
      QTimer::singleShot(0, root, [this, root] {
        auto* desk = root->findChild<FreeTypingScreen*>();
        if (desk == nullptr) {
          std::fprintf(stderr, "no writing desk\n");
          QCoreApplication::exit(3);
          return;
        }
        desk->newEntry();
        // One key event per character, as the keyboard (or an input method's commit)
        // delivers them.
        for (const QChar character : _text) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
          QCoreApplication::sendEvent(desk->writingArea(), &press);
          QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
          QCoreApplication::sendEvent(desk->writingArea(), &release);
        }
        std::printf("typed\n");
        std::fflush(stdout);
      });
    });
  }

 private:
  QString _text;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: writing_desk_victim <text>\n");
    return 2;
  }
  TypingHost host(QString::fromLocal8Bit(argv[1]));
  return typeloomMain(application, host);
}
