/*
 * Wraps the Fusion style and replaces only its scroll bars. subControlRect() computes the slider
 * and the track around it, and drawComplexControl() paints the slider from that same rectangle, so
 * the picture and the clickable area agree. Colours are read from the current theme palette at
 * each paint, so the bars follow a theme change when they are repainted. Other controls go to the
 * base style.
 */
#include "theme/app_style.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

#include "theme/app_palette.h"

namespace {

constexpr int kScrollBarExtent = 10;
constexpr int kSliderMinimum = 32;
// Taken off each side when painting: a bar 10 wide shows a capsule 6 wide.
constexpr qreal kSliderInset = 2;

}  // namespace

// QProxyStyle takes ownership of the base style, so it is not deleted here.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent:
      return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
      return kSliderMinimum;
    case PM_ScrollView_ScrollBarSpacing:
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
    return 1;  // clicking the track jumps there
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QScrollBar*>(widget) != nullptr) {
    // Makes Qt repaint the bar when the pointer enters or leaves; otherwise the hover colour could
    // stay stale.
    widget->setAttribute(Qt::WA_Hover);  // the slider darkens under the pointer
  }
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl subControl, const QWidget* widget) const {
  if (control != CC_ScrollBar) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (bar == nullptr) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  const QRect track = bar->rect;
  const bool horizontal = bar->orientation == Qt::Horizontal;
  const int length = horizontal ? track.width() : track.height();
  const int range = bar->maximum - bar->minimum;
  // With nothing to scroll the slider fills the track.
  int sliderLength = length;
  if (range > 0) {
    // The slider's share of the track equals the visible share of the content: page 200, range 800
    // and length 300 give 60. The product is taken in 64 bits because large documents could
    // overflow an int.
    sliderLength = static_cast<int>(static_cast<qint64>(bar->pageStep) * length /
                                    std::max(1, range + bar->pageStep));
    // Long content would shrink the slider to a sliver, so it stops at 32. On a track shorter than
    // that the lower bound drops to the track's length, since std::clamp needs low <= high.
    sliderLength = std::clamp(sliderLength, std::min(kSliderMinimum, length), length);
  }
  // The slider travels only the space it leaves free: 60 of 300 leaves 240, so the middle value
  // starts at 120 and the maximum ends flush with the track.
  const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                            length - sliderLength, bar->upsideDown);
  const QRect slider = horizontal
                           ? QRect(track.left() + start, track.top(), sliderLength, track.height())
                           : QRect(track.left(), track.top() + start, track.width(), sliderLength);
  switch (subControl) {
    case SC_ScrollBarSlider:
      return slider;
    case SC_ScrollBarGroove:
      return track;
    case SC_ScrollBarSubPage:
      // QRect corners are inclusive, so the page areas stop one pixel short of the slider; at the
      // very start this one is empty.
      return horizontal ? QRect(track.topLeft(), QPoint(slider.left() - 1, track.bottom()))
                        : QRect(track.topLeft(), QPoint(track.right(), slider.top() - 1));
    case SC_ScrollBarAddPage:
      return horizontal ? QRect(QPoint(slider.right() + 1, track.top()), track.bottomRight())
                        : QRect(QPoint(track.left(), slider.bottom() + 1), track.bottomRight());
    default:
      return {};  // no arrow buttons
  }
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
  if (control != CC_ScrollBar) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  // A bar that cannot scroll paints nothing.
  if (bar == nullptr || bar->maximum <= bar->minimum) {
    return;
  }
  const AppPalette& palette = AppPalette::of(widget);
  const bool hot = (bar->state & State_MouseOver) != 0;
  const bool pressed = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
  const QRectF slider = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget))
                            .adjusted(kSliderInset, kSliderInset, -kSliderInset, -kSliderInset);
  // Half the shorter side gives fully round ends in either orientation.
  const qreal radius = std::min(slider.width(), slider.height()) / 2;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  // Pressed is tested first because the pointer is usually over the slider then too.
  painter->setBrush(pressed ? palette.textMuted : hot ? palette.textFaint : palette.border);
  painter->drawRoundedRect(slider, radius, radius);
  painter->restore();
}
