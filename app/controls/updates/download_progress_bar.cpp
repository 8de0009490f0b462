/*
 * Maps a fraction to the integer range of the progress bar and paints the track and the filled
 * part itself instead of leaving it to the style.
 */
#include "controls/updates/download_progress_bar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

// QProgressBar counts in integers, so a fraction is kept in thousandths: 0.1234 becomes 123, and
// 1.7 is clamped to 1000.
constexpr int kSteps = 1000;

}  // namespace

DownloadProgressBar::DownloadProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, kSteps);
  setValue(0);
  setTextVisible(false);
  setAccessibleName(QStringLiteral("下载进度"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DownloadProgressBar::setFraction(double fraction) {
  setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kSteps)));
}

void DownloadProgressBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = rect();
  const qreal radius = track.height() / 2;
  paintRoundedBox(painter, track, radius, AppPalette::of(this).subtle);
  const qreal done = track.width() * (value() - minimum()) / std::max(1, maximum() - minimum());
  if (done > 0) {
    // The fill is at least as wide as it is high, so its round ends keep their shape: on a 120 by
    // 6 track, 1% would be 1.2 wide and is drawn 6 wide. At zero nothing is drawn.
    paintRoundedBox(
        painter, QRectF(track.left(), track.top(), std::max(done, track.height()), track.height()),
        radius, ThemeTokens::accent());
  }
}
