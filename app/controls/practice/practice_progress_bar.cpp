#include "controls/practice/practice_progress_bar.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "theme/app_palette.h"
#include "theme/tokens.h"

PracticeProgressBar::PracticeProgressBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(5);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("练习进度"));
  _animation = new QVariantAnimation(this);
  _animation->setDuration(220);
  _animation->setEasingCurve(QEasingCurve::OutCubic);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    constexpr qreal kLeastShown = 0.25;  // of a device pixel
    const qreal pixels = width() * devicePixelRatioF();
    if (std::abs(_target - value.toDouble()) * pixels < kLeastShown) {
      // The rest of the easing would not show: end on the target now.
      _shown = _target;
      _animation->stop();
    } else {
      _shown = value.toDouble();
      if (std::abs(_shown - _painted) * pixels < kLeastShown) {
        return;
      }
    }
    _painted = _shown;
    update();
  });
}

void PracticeProgressBar::setProgress(double progress) {
  progress = std::clamp(progress, 0.0, 1.0);
  if (progress == _target) {
    return;
  }
  _target = progress;
  setAccessibleDescription(QString::number(qRound(progress * 100)) + QStringLiteral("%"));
  _animation->stop();
  // A key moves the fill's end by a few pixels: eased over 220 ms that cannot be seen,
  // and it would cost a dozen repaints per key. Steps that short are drawn at once.
  constexpr qreal kLeastEased = 8;  // device pixels
  const qreal pixels = width() * devicePixelRatioF();
  if (!isVisible() || std::abs(progress - _shown) * pixels < kLeastEased) {
    _shown = progress;
    _painted = progress;
    update();
    return;
  }
  _animation->setStartValue(_shown);
  _animation->setEndValue(progress);
  _animation->start();
}

void PracticeProgressBar::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = rect();
  const qreal radius = track.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(palette.border, 0.8));
  painter.drawRoundedRect(track, radius, radius);
  if (_shown <= 0) {
    return;
  }
  const QRectF fill(track.left(), track.top(), track.width() * _shown, track.height());
  QLinearGradient gradient(fill.topLeft(), fill.topRight());
  gradient.setColorAt(0, ThemeTokens::accent());
  gradient.setColorAt(1, ThemeTokens::indigo());
  painter.setBrush(gradient);
  painter.drawRoundedRect(fill, radius, radius);
}
