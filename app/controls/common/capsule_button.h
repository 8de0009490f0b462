#pragma once
// A fully rounded button of an icon and a label, in colours read at paint time: the
// white "开始练习" capsule on the hero panel, the red "清空记录" capsule, and, with a
// transparent fill and no padding, the text links ("首页", "查看全部"). It takes the
// focus by Tab and shows the shared focus ring; Space and Enter press it.

#include <QColor>

#include <functional>
#include <optional>

#include "controls/common/tap_button.h"
#include "theme/icons.h"

struct CapsuleStyle {
  std::function<QColor()> fill = {};        // transparent when empty
  std::function<QColor()> foreground = {};  // icon and label
  std::optional<Icon> icon = {};
  qreal iconSize = 12.65;
  qreal textSize = 11;  // appText size
  int weight = 500;
  qreal paddingX = 12;
  qreal paddingY = 7;
  qreal iconGap = 6;

  // The red capsule with a bin of the actions that remove a list ("清空记录").
  static CapsuleStyle clearing();
};

class CapsuleButton final : public TapButton {
  Q_OBJECT

 public:
  CapsuleButton(const QString& label, CapsuleStyle style, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  CapsuleStyle _style;
};
