/*
 * Builds a strip of exclusive buttons in which a click reports an index but does not change the
 * selection. The tap runs the owner's callback, and the owner answers with setSelected(), which
 * updates each segment's check state and starts its change of look. The strip paints the
 * background, and each segment paints its own raised card, icon and label on top.
 */
#include "controls/common/segmented_control.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#include "controls/common/animated_flag.h"
#include "controls/common/card_painter.h"
#include "controls/common/tap_button.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kIconSize = 14.95;
constexpr qreal kIconGap = 6;
constexpr int kStripPadding = 4;

// Slightly tighter than the strip's own corner, since the segment sits inside it: a control radius
// of 12 gives 9.
qreal segmentRadius() {
  return ThemeTokens::activeMetrics().controlRadius - 3;
}

class SegmentButton final : public TapButton {
 public:
  SegmentButton(const Segment& segment, QWidget* parent)
      : TapButton(parent), _icon(segment.icon), _flag(new AnimatedFlag(this, 150)) {
    setText(segment.label);
    setAccessibleName(segment.label);
    setCheckable(true);
    // Exclusive siblings under one parent also get Qt's arrow-key movement, which clicks the
    // segment it reaches.
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  // The check state serves Qt's exclusivity and keyboard handling, while the painted look follows
  // _flag, so both are set together.
  void select(bool selected) {
    setChecked(selected);
    _flag->set(selected);
  }

  QSize sizeHint() const override {
    // Measured at the selected weight, so the segment need not grow when its label turns bolder. A
    // label 40 wide gives 14.95 + 6 + 40 + 28 = 88.95, rounded up to 89.
    const QFontMetricsF metrics(labelFont(600));
    const qreal width = kIconSize + kIconGap + metrics.horizontalAdvance(text()) + 2 * 14;
    const qreal height = std::max<qreal>(34, metrics.height() + 14);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // The store decides what is selected; a click only asks.
  void nextCheckState() override {}

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    // Space and the arrow keys are left to the base class.
    TapButton::keyPressEvent(event);
  }

  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = _flag->value();
    const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -2);  // room for the shadow
    if (t > 0) {
      painter.setOpacity(t);
      paintCard(painter, box, segmentRadius(), palette.card, palette.border,
                BoxShadow{QColor(0, 0, 0, 15), 6, QPointF(0, 2)});
      // Restores full opacity, so that the fade of the card does not carry over to the icon and
      // label.
      painter.setOpacity(1);
    }
    const QColor ink = lerpColor(palette.textMuted, ThemeTokens::accent(), t);
    // The ink blends gradually but the weight switches halfway, so the text is measured again in
    // the current weight to stay centred.
    const QFont font = labelFont(t >= 0.5 ? 600 : 500);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text());
    const qreal left = box.center().x() - (kIconSize + kIconGap + textWidth) / 2;
    drawIcon(painter, QRectF(left, box.top(), kIconSize, box.height()), _icon, kIconSize, ink);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left + kIconSize + kIconGap, box.top(), textWidth + 1, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    paintFocusRing(painter, box, segmentRadius());
  }

 private:
  QFont labelFont(int weight) const { return appText(this, 11.5, {.weight = weight}); }

  Icon _icon;
  AnimatedFlag* _flag = nullptr;
};

}  // namespace

SegmentedControl::SegmentedControl(const QList<Segment>& segments, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kStripPadding, kStripPadding, kStripPadding, kStripPadding);
  row->setSpacing(4);
  for (const Segment& segment : segments) {
    auto* button = new SegmentButton(segment, this);
    // Taken before the append, so it equals the position the button is about to get.
    const int index = static_cast<int>(_buttons.size());
    button->setOnTap([this, index] {
      // Looked up at the time of the tap, so the callback may be set or replaced after
      // construction; without one the tap does nothing.
      if (_onSelect) {
        _onSelect(index);
      }
    });
    row->addWidget(button, 1);
    _buttons.append(button);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Does not run the callback, so an owner can call it from there without a loop. An index that
// matches no segment leaves all of them drawn as unselected.
void SegmentedControl::setSelected(int index) {
  _selected = index;
  for (int i = 0; i < count(); ++i) {
    static_cast<SegmentButton*>(_buttons[i])->select(i == index);
  }
}

void SegmentedControl::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, rect(), ThemeTokens::activeMetrics().controlRadius, palette.subtle,
                  palette.border);
}
