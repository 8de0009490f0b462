#include "theme/app_logo.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "services/asset_paths.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

const QPixmap& appLogo() {
  static const QPixmap image = [] {
    const QString path = AssetPaths::find(QStringLiteral("images/app_logo.png"));
    if (path.isEmpty())
      return QPixmap();
    // Told the format, the reader decodes the file itself; left to guess, it would
    // first load every image-format plug-in there is and the libraries they need.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
  }();
  return image;
}

void paintAppLogo(QPainter& painter, const QRectF& box, qreal radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(box, radius, radius);
  painter.setClipPath(clip, Qt::IntersectClip);
  const QPixmap& image = appLogo();
  if (!image.isNull()) {
    painter.drawPixmap(box, image, image.rect());
  } else {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, ThemeTokens::accent());
    fill.setColorAt(1, ThemeTokens::indigo());
    painter.fillRect(box, fill);
    painter.setPen(Qt::white);
    painter.setFont(fontFromStack(interfaceFontStack(), box.height() * 0.56, 700));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("键"));
  }
  painter.restore();
}
