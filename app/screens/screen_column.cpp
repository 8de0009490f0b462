#include "screens/screen_column.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMaxWidth = 1080;
constexpr int kSide = 28;
constexpr int kTop = 30;
constexpr int kBottom = 32;

}  // namespace

ScreenColumn::ScreenColumn(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);
  _page = new QWidget();
  _page->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(_page);
  layout->setContentsMargins(0, kTop, 0, kBottom);
  layout->setSpacing(0);
  layout->addStretch(1);
  setWidget(_page);
}

QVBoxLayout* ScreenColumn::renew() {
  _column = new QWidget(_page);
  _column->hide();
  _column->setMaximumWidth(kMaxWidth + 2 * kSide);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  _column->setSizePolicy(policy);
  auto* column = new QVBoxLayout(_column);
  // The side room is inside the column, so that the shadows of its children have
  // somewhere to fall.
  column->setContentsMargins(kSide, 0, kSide, 0);
  column->setSpacing(0);
  return column;
}

void ScreenColumn::present() {
  auto* layout = static_cast<QVBoxLayout*>(_page->layout());
  const int scroll = verticalScrollBar()->value();
  if (_shown != nullptr) {
    // Later, not now: the change that renews the column may come from a click inside
    // it. Hidden at once, it no longer takes focus or answers screen readers.
    layout->removeWidget(_shown);
    _shown->hide();
    _shown->deleteLater();
  }
  _shown = _column;
  layout->insertWidget(0, _shown);
  // Shown now, with everything in it, rather than piece by piece on the next pass.
  _shown->setVisible(true);
  layout->activate();
  verticalScrollBar()->setValue(scroll);
}

bool ScreenColumn::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // A box layout leaves a column narrower than its row at the left: the room beside a
    // full-width column goes to both sides instead.
    const int side = std::max(0, (viewport()->width() - kMaxWidth - 2 * kSide) / 2);
    _page->layout()->setContentsMargins(side, kTop, side, kBottom);
  }
  return QScrollArea::viewportEvent(event);
}
