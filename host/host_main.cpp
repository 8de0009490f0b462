// The typeloom executable: creates the Qt application and the program's window, and
// hands over to the application.
#include <QApplication>

#include "host_window.h"
#include "main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Typeloom"));
  HostWindow window;
  return typeloomMain(application, window);
}
