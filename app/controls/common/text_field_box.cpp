/*
 * Draws a rounded frame around an input widget and lends it the behaviour of one control.
 * addField() strips the widget's own look and installs the filter; focus changes seen there
 * repaint the frame, whose border colour is chosen from the field's current focus.
 */
#include "controls/common/text_field_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

TextFieldBox::TextFieldBox(QWidget* parent, const QMargins& padding, qreal radius)
    : QWidget(parent), _layout(new QHBoxLayout(this)), _radius(radius) {
  _layout->setContentsMargins(padding);
  _layout->setSpacing(8);
  setCursor(Qt::IBeamCursor);
}

void TextFieldBox::addField(QWidget* field) {
  _field = field;
  if (auto* line = qobject_cast<QLineEdit*>(field)) {
    line->setFrame(false);
  } else if (auto* plain = qobject_cast<QAbstractScrollArea*>(field)) {
    // QPlainTextEdit is reached through QAbstractScrollArea, whose QFrame base holds the frame
    // shape.
    plain->setFrameShape(QFrame::NoFrame);
  }
  // Only the base is set here, so every other role keeps following the theme.
  QPalette clear;
  clear.setColor(QPalette::Base, Qt::transparent);
  field->setPalette(clear);
  // The field's focus events go to the field, not to this box, so they have to be filtered.
  field->installEventFilter(this);
  _layout->addWidget(field, 1);
}

bool TextFieldBox::fieldHasFocus() const {
  return _field != nullptr && _field->hasFocus();
}

qreal TextFieldBox::radius() const {
  // Read on each call, so a radius left below 0 follows a change of the active metrics; 0 itself
  // is a valid square corner.
  return _radius >= 0 ? _radius : ThemeTokens::activeMetrics().controlRadius;
}

void TextFieldBox::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor border = fieldHasFocus() ? ThemeTokens::accent() : palette.border;
  paintRoundedBox(painter, rect(), radius(), palette.subtle, border);
}

void TextFieldBox::mousePressEvent(QMouseEvent* event) {
  // Only clicks the field did not take arrive here, such as those on the padding.
  if (_field != nullptr && event->button() == Qt::LeftButton) {
    _field->setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

bool TextFieldBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    update();
  }
  return QWidget::eventFilter(watched, event);
}
