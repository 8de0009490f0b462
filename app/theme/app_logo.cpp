#include "theme/app_logo.h"

#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

#include "services/asset_paths.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

QString logoPath() {
  return AssetPaths::find(QStringLiteral("images/app_logo.png"));
}

// Told the format, the reader decodes the file itself; left to guess, it would first
// load every image-format plug-in there is and the libraries they need.
QImage readLogo(const QString& path, QSize scaledSize = {}) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  if (scaledSize.isValid())
    reader.setScaledSize(scaledSize);  // an area-averaging scale, sharper than a draw's
  return reader.read();
}

struct RoundedLogo {
  QSizeF box;
  qreal radius = 0;
  qreal ratio = 1;
  QPixmap pixmap;  // at the device's pixels per point; null when the file is missing
};

// The chrome draws the logo at two or three sizes; a paint is then one plain copy, and
// no smooth scale or rounded clip over a large source runs again.
const QPixmap& roundedLogo(QSizeF box, qreal radius, qreal ratio) {
  static std::vector<RoundedLogo> made;
  for (const RoundedLogo& logo : made) {
    if (logo.box == box && logo.radius == radius && logo.ratio == ratio)
      return logo.pixmap;
  }
  QPixmap pixmap;
  const QSize pixels(qRound(box.width() * ratio), qRound(box.height() * ratio));
  const QString path = pixels.isEmpty() ? QString() : logoPath();
  if (!path.isEmpty()) {
    const QImage scaled = readLogo(path, pixels);
    if (!scaled.isNull()) {
      QImage rounded(pixels, QImage::Format_ARGB32_Premultiplied);
      rounded.fill(Qt::transparent);
      QPainter painter(&rounded);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(scaled);
      painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), radius * ratio,
                              radius * ratio);
      painter.end();
      pixmap = QPixmap::fromImage(std::move(rounded));
      pixmap.setDevicePixelRatio(ratio);
    }
  }
  made.push_back({box, radius, ratio, std::move(pixmap)});
  return made.back().pixmap;
}

}  // namespace

QPixmap appLogo() {
  const QString path = logoPath();
  return path.isEmpty() ? QPixmap() : QPixmap::fromImage(readLogo(path));
}

void paintAppLogo(QPainter& painter, const QRectF& box, qreal radius) {
  const QPixmap& logo =
      roundedLogo(box.size(), radius, painter.device()->devicePixelRatioF());
  if (!logo.isNull()) {
    painter.drawPixmap(box.topLeft(), logo);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(box, radius, radius);
  painter.setClipPath(clip, Qt::IntersectClip);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, ThemeTokens::accent());
  fill.setColorAt(1, ThemeTokens::indigo());
  painter.fillRect(box, fill);
  painter.setPen(Qt::white);
  painter.setFont(fontFromStack(interfaceFontStack(), box.height() * 0.56, 700));
  painter.drawText(box, Qt::AlignCenter, QStringLiteral("键"));
  painter.restore();
}
