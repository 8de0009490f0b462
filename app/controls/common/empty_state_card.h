#pragma once
// The card a screen shows in place of content it does not have yet: a round badge
// (the icon in its hue over a faint disc of the same hue), a title and a muted line,
// all centred. Screen readers read the title as the card's name and the line as its
// description. Used by the statistics screen before the first record and by the
// mistake notebook while it is empty.

#include <QColor>
#include <QString>

#include <functional>

#include "controls/common/app_card.h"
#include "theme/icons.h"

struct EmptyStateLook {
  Icon icon = Icon::sparkle;
  std::function<QColor()> hue;  // the icon and, faintly, the disc behind it
  qreal discOpacity = 0.10;
};

class EmptyStateCard final : public AppCard {
  Q_OBJECT

 public:
  EmptyStateCard(const EmptyStateLook& look, const QString& title, const QString& line,
                 QWidget* parent = nullptr);
};
