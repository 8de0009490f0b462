#pragma once
// One row of a settings card: a tinted icon tile, 12 pixels, the title with an optional
// detail line below it taking the remaining width, 10 pixels, and the row's control at
// the end. The control keeps its own size; the texts give way.

#include <QColor>
#include <QWidget>

#include <functional>

#include "theme/icons.h"

class TextLine;

class SettingRow final : public QWidget {
  Q_OBJECT

 public:
  SettingRow(Icon icon, std::function<QColor()> tint, const QString& title, const QString& detail,
             QWidget* control, QWidget* parent = nullptr);

  QWidget* control() const { return _control; }
  // Replaces the control (the old one is deleted).
  void setControl(QWidget* control);

 private:
  QWidget* _control = nullptr;
};
