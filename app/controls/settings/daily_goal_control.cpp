/*
 * Pairs a slider with a text of its value in minutes. The slider holds the only copy of the
 * number: minutes() rounds it from there, and showMinutes writes it to the visible text and the
 * slider's accessible description. A move of the slider refreshes the text first and then runs the
 * callback, if one is set.
 */
#include "controls/settings/daily_goal_control.h"

#include <QFontMetricsF>
#include <QHBoxLayout>

#include <cmath>

#include "controls/common/text_line.h"
#include "controls/practice/app_slider.h"
#include "store/settings.h"
#include "theme/text_styles.h"

namespace {

QString minutesText(int minutes) {
  return QString::number(minutes) + QStringLiteral(" 分钟");
}

constexpr qreal kValueSize = 11.5;
constexpr int kValueWeight = 600;

// Keeps the room of the longest value at the current text size, so that no value is cut
// off and the slider beside it does not move as the value changes.
class WidestValueBox final : public QWidget {
 public:
  WidestValueBox(TextLine* value, QString widest, QWidget* parent)
      : QWidget(parent), _value(value), _widest(std::move(widest)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The line was created as a child of the control; from here on it belongs to this box.
    value->setParent(this);
    layout->addWidget(value);
  }

  QSize sizeHint() const override {
    // Measured on every call, so the width follows the current text style. It is rounded up, as a
    // fraction cut off could clip the last character, and 2 px are added as slack.
    const qreal width =
        QFontMetricsF(appText(this, kValueSize, {.weight = kValueWeight})).horizontalAdvance(_widest);
    return {static_cast<int>(std::ceil(width)) + 2, _value->sizeHint().height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  TextLine* _value = nullptr;
  QString _widest;
};

}  // namespace

DailyGoalControl::DailyGoalControl(QWidget* parent) : QWidget(parent) {
  const SettingRange range = settingvalues::kDailyGoalMinutes;
  // A range of 5 to 120 gives 115 / 5 = 23 steps, which is 24 positions with both ends.
  const int steps = static_cast<int>((range.max - range.min) / kStepMinutes);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  _slider = new AppSlider(range.min, range.max, steps, this);
  _slider->setFixedWidth(160);
  _slider->setAccessibleName(QStringLiteral("每日目标"));
  row->addWidget(_slider);
  _value = new TextLine(QString(), kValueSize, kValueWeight, this);
  _value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(new WidestValueBox(_value, minutesText(static_cast<int>(range.max)), this));
  setFocusProxy(_slider);
  connect(_slider, &AppSlider::realValueChanged, this, [this] {
    showMinutes();
    if (_onChange) {
      _onChange(minutes());
    }
  });
  showMinutes();
}

void DailyGoalControl::setMinutes(int minutes) {
  _slider->setRealValue(minutes);
  showMinutes();
}

int DailyGoalControl::minutes() const {
  // Rounding matters because the slider works in reals: 29.9999 becomes 30, where a plain cast
  // would give 29.
  return static_cast<int>(std::lround(_slider->realValue()));
}

void DailyGoalControl::showMinutes() {
  const QString text = minutesText(minutes());
  _value->setText(text);
  _slider->setAccessibleDescription(QStringLiteral("每日目标 ") + text);
}
