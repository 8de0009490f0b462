#include "controls/common/card_painter.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The blur of the designs is a blur radius; the Gaussian's sigma follows the usual
// conversion, and three sigmas hold all of the visible shadow.
qreal sigmaFor(qreal blur) {
  return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

int reachFor(qreal blur) {
  return blur > 0 ? static_cast<int>(std::ceil(sigmaFor(blur) * 3)) : 0;
}

// The radii of three box blurs that, run one after another, come within a few percent
// of a Gaussian of `sigma`: boxes of two neighbouring odd widths, as many of the
// narrower as make the variances add up.
std::array<int, 3> boxRadiiFor(qreal sigma) {
  int narrow = static_cast<int>(std::floor(std::sqrt(4 * sigma * sigma + 1)));
  if (narrow % 2 == 0)
    --narrow;
  const double narrowCount =
      (12 * sigma * sigma - 3.0 * narrow * narrow - 12.0 * narrow - 9) / (-4.0 * narrow - 4);
  const long count = std::clamp(std::lround(narrowCount), 0L, 3L);
  std::array<int, 3> radii{};
  for (int i = 0; i < 3; ++i) radii[i] = ((i < count ? narrow : narrow + 2) - 1) / 2;
  return radii;
}

// One box blur of `size` values `step` apart, with nothing (zero) beyond the ends: a
// running sum, so the cost does not grow with the radius.
void boxBlur(float* values, int size, qsizetype step, int radius, std::vector<float>& scratch) {
  if (radius <= 0)
    return;
  scratch.resize(size);
  for (int i = 0; i < size; ++i) scratch[i] = values[i * step];
  const float scale = 1.0F / static_cast<float>(2 * radius + 1);
  float sum = 0;
  for (int i = 0; i < std::min(radius, size); ++i) sum += scratch[i];
  for (int i = 0; i < size; ++i) {
    if (i + radius < size)
      sum += scratch[i + radius];
    values[i * step] = sum * scale;
    if (i - radius >= 0)
      sum -= scratch[i - radius];
  }
}

// Gaussian blur of an 8-bit alpha image, in place, as three box blurs along each axis.
// A new shadow is blurred during a paint (the first frame has a dozen of them), so this
// is on the way to the screen.
void blurAlpha(QImage& image, qreal sigma) {
  if (sigma <= 0) {
    return;
  }
  const int w = image.width();
  const int h = image.height();
  std::vector<float> values(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uchar* row = image.constScanLine(y);
    std::copy(row, row + w, values.begin() + static_cast<qsizetype>(y) * w);
  }
  std::vector<float> scratch;
  for (const int radius : boxRadiiFor(sigma)) {
    for (int y = 0; y < h; ++y)
      boxBlur(values.data() + static_cast<qsizetype>(y) * w, w, 1, radius, scratch);
    for (int x = 0; x < w; ++x) boxBlur(values.data() + x, h, w, radius, scratch);
  }
  for (int y = 0; y < h; ++y) {
    uchar* row = image.scanLine(y);
    const float* blurred = values.data() + static_cast<qsizetype>(y) * w;
    for (int x = 0; x < w; ++x)
      row[x] = static_cast<uchar>(std::clamp(std::lround(blurred[x]), 0L, 255L));
  }
}

// The cached shadow of a small box whose corners are `radius`: the middle row and
// column are plain and get stretched to the real box.
struct ShadowTile {
  QPixmap pixmap;    // device pixels
  qreal reach = 0;   // logical pixels between the pixmap's edge and the box
  qreal corner = 0;  // logical size of each slice's fixed part (reach + radius + 1)
};

QCache<QString, ShadowTile>& shadowCache() {
  static QCache<QString, ShadowTile> cache(64);
  return cache;
}

const ShadowTile* shadowTile(qreal radius, const BoxShadow& shadow, qreal dpr) {
  const QString key =
      QStringLiteral("%1/%2/%3/%4").arg(radius).arg(shadow.blur).arg(shadow.color.rgba()).arg(dpr);
  if (ShadowTile* cached = shadowCache().object(key)) {
    return cached;
  }
  const int reach = reachFor(shadow.blur);
  const qreal corner = reach + std::ceil(radius) + 1;
  const qreal logicalSide = 2 * corner + 1;
  const int side = static_cast<int>(std::ceil(logicalSide * dpr));

  QImage mask(side, side, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpr, dpr);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 255));
    p.drawRoundedRect(QRectF(reach, reach, logicalSide - 2 * reach, logicalSide - 2 * reach),
                      radius, radius);
  }
  blurAlpha(mask, sigmaFor(shadow.blur) * dpr);

  QImage tinted(side, side, QImage::Format_ARGB32_Premultiplied);
  tinted.fill(Qt::transparent);
  {
    QPainter p(&tinted);
    p.drawImage(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(tinted.rect(), shadow.color);
  }
  auto* tile = new ShadowTile{QPixmap::fromImage(tinted), static_cast<qreal>(reach), corner};
  tile->pixmap.setDevicePixelRatio(dpr);
  shadowCache().insert(key, tile);
  return tile;
}

}  // namespace

QMarginsF shadowExtent(const BoxShadow& shadow) {
  if (!shadow.isVisible()) {
    return {};
  }
  const qreal reach = reachFor(shadow.blur);
  return QMarginsF(
      std::max<qreal>(0, reach - shadow.offset.x()), std::max<qreal>(0, reach - shadow.offset.y()),
      std::max<qreal>(0, reach + shadow.offset.x()), std::max<qreal>(0, reach + shadow.offset.y()));
}

void paintBoxShadow(QPainter& painter, const QRectF& box, qreal radius, const BoxShadow& shadow,
                    bool boxIsOpaque) {
  if (!shadow.isVisible() || box.isEmpty()) {
    return;
  }
  const qreal r = std::min({radius, box.width() / 2, box.height() / 2});
  const qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  const ShadowTile* tile = shadowTile(r, shadow, dpr);
  const QRectF target =
      box.translated(shadow.offset)
          .marginsAdded(QMarginsF(tile->reach, tile->reach, tile->reach, tile->reach));

  // Nine slices: fixed corners, edges stretched along one axis, centre stretched both.
  const qreal c = tile->corner;
  const qreal side = 2 * c + 1;
  const qreal xs[] = {0, c, c + 1, side};
  const qreal ys[] = {0, c, c + 1, side};
  const qreal tx[] = {target.left(), target.left() + c, target.right() - c, target.right()};
  const qreal ty[] = {target.top(), target.top() + c, target.bottom() - c, target.bottom()};
  if (tx[2] < tx[1] || ty[2] < ty[1]) {
    return;  // smaller than the tile's corners: nothing sensible to draw
  }
  // The middle slice lies inside the box when the offset is smaller than the corner:
  // under an opaque box it would never be seen.
  const bool skipMiddle =
      boxIsOpaque && std::abs(shadow.offset.x()) <= r + 1 && std::abs(shadow.offset.y()) <= r + 1;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (skipMiddle && row == 1 && col == 1) {
        continue;
      }
      const QRectF dst(QPointF(tx[col], ty[row]), QPointF(tx[col + 1], ty[row + 1]));
      const QRectF src(QPointF(xs[col] * dpr, ys[row] * dpr),
                       QPointF(xs[col + 1] * dpr, ys[row + 1] * dpr));
      if (!dst.isEmpty()) {
        painter.drawPixmap(dst, tile->pixmap, src);
      }
    }
  }
}

void paintRoundedBox(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
                     const QColor& border) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal r = std::min({radius, box.width() / 2, box.height() / 2});
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, r, r);
  if (border.alpha() > 0) {
    const QRectF line = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(line, std::max<qreal>(0, r - 0.5), std::max<qreal>(0, r - 0.5));
  }
  painter.restore();
}

void paintCard(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
               const QColor& border, const BoxShadow& shadow) {
  paintBoxShadow(painter, box, radius, shadow, fill.alpha() == 255);
  paintRoundedBox(painter, box, radius, fill, border);
}

int cachedShadowCount() {
  return shadowCache().count();
}
