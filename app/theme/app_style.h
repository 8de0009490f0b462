#pragma once
// The style of the stock controls: Fusion, coloured by the theme's palette, with
// slim rounded scroll bars without arrow buttons (a capsule that darkens under the
// pointer) so that scrolling lists sit quietly beside the painted views.

#include <QProxyStyle>

class AppStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  AppStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};
