#include "controls/settings/daily_goal_control.h"

#include <QHBoxLayout>

#include <cmath>

#include "controls/common/text_line.h"
#include "controls/practice/app_slider.h"
#include "store/settings.h"

namespace {

QString minutesText(int minutes) {
  return QString::number(minutes) + QStringLiteral(" 分钟");
}

}  // namespace

DailyGoalControl::DailyGoalControl(QWidget* parent) : QWidget(parent) {
  const SettingRange range = settingvalues::kDailyGoalMinutes;
  const int steps = static_cast<int>((range.max - range.min) / kStepMinutes);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  _slider = new AppSlider(range.min, range.max, steps, this);
  _slider->setFixedWidth(160);
  _slider->setAccessibleName(QStringLiteral("每日目标"));
  row->addWidget(_slider);
  _value = new TextLine(minutesText(static_cast<int>(range.max)), 11.5, 600, this);
  // As wide as the longest value at the current text size, so none is cut off.
  _value->setFixedWidth(_value->sizeHint().width());
  _value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(_value);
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
  return static_cast<int>(std::lround(_slider->realValue()));
}

void DailyGoalControl::showMinutes() {
  const QString text = minutesText(minutes());
  _value->setText(text);
  _slider->setAccessibleDescription(QStringLiteral("每日目标 ") + text);
}
