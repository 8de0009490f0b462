// The typeloom executable: creates the Qt application and hands over to the app.
#include <QApplication>

#include "main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return typeloomMain(application);
}
