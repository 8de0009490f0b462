#include "main.h"

#include <QApplication>
#include <QLabel>

int typeloomMain(QApplication& application) {
  QLabel root(QStringLiteral("键织"));
  root.resize(1280, 720);
  root.show();
  return application.exec();
}
