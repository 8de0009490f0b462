#pragma once
// One tab of the reading library's tab bar: an icon, a label and a count badge. The
// open tab is filled with the library's amber gradient and lettered white (the badge
// white at 22 %); the others are muted with a soft badge. A checkable button, so
// screen readers hear which tab is open and how many items it holds.

#include "controls/common/tap_button.h"
#include "theme/icons.h"

class LibraryTabButton final : public TapButton {
  Q_OBJECT

 public:
  // `unit` follows the count in the accessible name ("首" for "诗词库，609 首").
  LibraryTabButton(Icon icon, const QString& label, const QString& unit,
                   QWidget* parent = nullptr);

  void setCount(int count);
  int count() const { return _count; }
  void setOpen(bool open);
  bool isOpen() const { return isChecked(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}

 private:
  QFont labelFont() const;
  QFont badgeFont() const;
  qreal badgeWidth() const;
  void paintFace(QPainter& painter, const QRectF& box) const;

  Icon _icon;
  QString _unit;
  int _count = 0;
};
