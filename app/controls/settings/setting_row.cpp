/*
 * Lays out a tile, the texts and a control in one horizontal row, and lets the control be
 * exchanged later. Only the texts stretch, and they give up their own width first. setControl
 * relies on the layout the constructor installed.
 */
#include "controls/settings/setting_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/settings/icon_tile.h"
#include "controls/common/text_line.h"

SettingRow::SettingRow(Icon icon, std::function<QColor()> tint, const QString& title,
                       const QString& detail, QWidget* control, QWidget* parent)
    : QWidget(parent), _control(control) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  row->setSpacing(0);
  row->addWidget(new IconTile(icon, std::move(tint), this), 0, Qt::AlignVCenter);
  row->addSpacing(12);
  auto* texts = new QVBoxLayout();
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  auto* titleLine = new TextLine(title, 12.5, 500, this);
  // Ignored lets the line become narrower than its text, so a long title cannot widen the row.
  titleLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts->addWidget(titleLine);
  if (!detail.isEmpty()) {
    auto* detailLine = new TextLine(detail, 10, 400, this);
    detailLine->setTone(TextLine::Tone::faint);
    detailLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts->addWidget(detailLine);
  }
  row->addLayout(texts, 1);
  row->addSpacing(10);
  _control->setParent(this);
  row->addWidget(_control, 0, Qt::AlignVCenter);
}

void SettingRow::setControl(QWidget* control) {
  auto* row = static_cast<QHBoxLayout*>(layout());
  control->setParent(this);
  row->replaceWidget(_control, control);
  // Deletion waits for the event loop, so the old control may itself trigger its replacement.
  _control->deleteLater();
  _control = control;
  // Reparenting hides a widget, so it needs showing again.
  _control->show();
}
