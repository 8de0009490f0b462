/*
 * Dims what lies beneath it and shows one content widget in a scroll area that fills the overlay.
 * setContent() wraps the widget in stretches that centre it while there is room and let it scroll
 * when there is not. The content's width is fixed by fitContent(), which runs after each change of
 * content and each resize. The scrim itself is drawn in paintEvent, so the scroll area, its
 * viewport and the host must all stay unfilled.
 */
#include "controls/games/game_overlay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/games/game_stage.h"
#include "theme/app_palette.h"

GameOverlay::GameOverlay(qreal scrimOpacity, QWidget* parent)
    : QWidget(parent), _scrim(scrimOpacity) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setAutoFillBackground(false);
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(_scroll);
}

// The pointer moves to the new content before setWidget() deletes the old host, so _content does
// not point at a deleted widget.
void GameOverlay::setContent(QWidget* content, int minWidth, int maxWidth, int inset) {
  _minWidth = minWidth;
  _maxWidth = maxWidth;
  _inset = inset;
  auto* host = new QWidget();
  host->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 12, 0, 12);
  column->addStretch(1);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(content);
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  _content = content;
  // The overlay answers screen readers as what it shows (the pause card, the results).
  setAccessibleName(content->accessibleName());
  // Replacing the scroll area's widget deletes the old host with its content.
  _scroll->setWidget(host);
  host->setAutoFillBackground(false);  // setWidget turns it on; the scrim must show
  fitContent();
}

void GameOverlay::setScrimOpacity(qreal opacity) {
  _scrim = opacity;
  update();
}

void GameOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitContent();
}

void GameOverlay::fitContent() {
  if (_content == nullptr)
    return;
  const QScrollBar* bar = _scroll->verticalScrollBar();
  // A visible scroll bar takes its width from the room for the content.
  const int available = width() - (bar->isVisible() ? bar->width() : 0);
  // With an inset of 16 and limits of 320 and 460, an overlay of 800 gives 460 and one of 300
  // gives 320. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  _content->setFixedWidth(
      std::clamp(available - _inset, _minWidth, std::max(_minWidth, _maxWidth)));
}

void GameOverlay::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(GameStage::outline(size()));
  painter.fillRect(rect(), withOpacity(Qt::black, _scrim));
}
