#include "theme/app_logo.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "data/catalog.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

const QPixmap& logoImage() {
  static const QPixmap image = [] {
    for (const QString& root : Catalog::defaultAssetRoots()) {
      const QString path = QDir(root).filePath(QStringLiteral("images/app_logo.png"));
      if (QFileInfo(path).isFile()) {
        QPixmap loaded(path);
        if (!loaded.isNull()) {
          return loaded;
        }
      }
    }
    return QPixmap();
  }();
  return image;
}

}  // namespace

void paintAppLogo(QPainter& painter, const QRectF& box, qreal radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(box, radius, radius);
  painter.setClipPath(clip, Qt::IntersectClip);
  const QPixmap& image = logoImage();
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
