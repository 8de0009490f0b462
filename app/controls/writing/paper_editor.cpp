/*
 * Shows the writing area through a clip widget: moving the area left inside the clip is the
 * sideways scroll, while vertical scrolling stays with the area's own scroll bar, which the
 * visible one mirrors. layoutSheet sets all the geometry, and runs again after a new paper, a
 * resize or a move of the horizontal bar.
 */
#include "controls/writing/paper_editor.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

#include "controls/writing/writing_area.h"

namespace {

constexpr int kHorizontalStrip = 12;
constexpr int kBarGap = 4;

}  // namespace

PaperEditor::PaperEditor(QWidget* parent) : QWidget(parent) {
  _clip = new QWidget(this);
  _area = new WritingArea(_clip);
  _vertical = new QScrollBar(Qt::Vertical, this);
  _horizontal = new QScrollBar(Qt::Horizontal, this);
  _horizontal->hide();

  QScrollBar* own = _area->verticalScrollBar();
  connect(own, &QScrollBar::rangeChanged, _vertical, [this, own](int min, int max) {
    _vertical->setRange(min, max);
    _vertical->setPageStep(own->pageStep());
    _vertical->setSingleStep(own->singleStep());
    _vertical->setEnabled(max > min);
  });
  // The two bars drive each other. A scroll bar signals only when its value really changes, so the
  // exchange ends once both agree.
  connect(own, &QScrollBar::valueChanged, _vertical, &QScrollBar::setValue);
  connect(_vertical, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
  connect(_horizontal, &QScrollBar::valueChanged, this, [this] { layoutSheet(); });
  _vertical->setEnabled(false);
}

void PaperEditor::setPaper(const PaperMetrics& metrics, const QString& fontName) {
  _area->setPaper(metrics, fontName);
  layoutSheet();
}

void PaperEditor::resetScroll() {
  _area->verticalScrollBar()->setValue(0);
  _horizontal->setValue(0);
}

void PaperEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutSheet();
}

void PaperEditor::wheelEvent(QWheelEvent* event) {
  // Sideways scrolling reaches the sheet here; the text scrolls itself vertically.
  if (_horizontal->isVisible() && event->angleDelta().x() != 0) {
    _horizontal->setValue(_horizontal->value() - event->angleDelta().x() / 2);
    event->accept();
    return;
  }
  QWidget::wheelEvent(event);
}

void PaperEditor::layoutSheet() {
  const int barWidth = _vertical->sizeHint().width();
  const int clipWidth = qMax(0, width() - barWidth - kBarGap);
  const int box = qCeil(_area->metrics().boxWidth);
  const bool sideways = box > clipWidth;
  const int clipHeight = qMax(0, height() - (sideways ? kHorizontalStrip : 0));
  _clip->setGeometry(0, 0, clipWidth, clipHeight);
  _vertical->setGeometry(width() - barWidth, 0, barWidth, clipHeight);
  if (sideways) {
    // A new range can clamp the value and emit valueChanged, which would enter layoutSheet again
    // halfway through; the clamped value is read below instead.
    _horizontal->blockSignals(true);
    _horizontal->setRange(0, box - clipWidth);
    _horizontal->setPageStep(clipWidth);
    _horizontal->blockSignals(false);
    _horizontal->setGeometry(0, height() - kHorizontalStrip + 2, clipWidth, kHorizontalStrip - 2);
  }
  _horizontal->setVisible(sideways);
  // A box of 800 in a clip of 600 gives the range 0 to 200, and value 50 puts the sheet at -50. A
  // box of 500 does not scroll and is centred at 50.
  const int x = sideways ? -_horizontal->value() : (clipWidth - box) / 2;
  _area->setGeometry(x, 0, box, clipHeight);
}
