#pragma once
// What the reading library's item cards (poems and the learner's articles) share: the
// hover look (border to orange at 45 %, the shadow deepening) and the parts of their
// bottom row, the best speed in teal and "开始" with an arrow, in the accent while the
// card is hovered.

#include <QRectF>
#include <QString>

#include "controls/hover_card.h"

class QPainter;
class QWidget;

HoverCardStyle libraryCardStyle();

// "开始" and a forward arrow, right-aligned in `row`.
void paintStartHint(QPainter& painter, const QWidget& card, const QRectF& row, bool hovered);
// A lightning icon and `label` (e.g. "最佳 42 字/分") in teal from `left`, centred in
// `row`; returns the x after it.
qreal paintBestSpeed(QPainter& painter, const QWidget& card, const QRectF& row, qreal left,
                     const QString& label);
