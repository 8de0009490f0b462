/*
 * Makes the text of the mastered count and wraps it in a pill whose colour is passed as a
 * function, so the green is looked up when called, not fixed here.
 */
#include "controls/home/mastery_pill.h"

#include "controls/common/pill.h"
#include "theme/tokens.h"

QString masteryCountText(int mastered, int total) {
  return QStringLiteral("已掌握 %1 / %2").arg(mastered).arg(total);
}

Pill* makeMasteryPill(int mastered, int total, QWidget* parent) {
  auto* pill = new Pill(
      masteryCountText(mastered, total), Icon::checkCircle, [] { return ThemeTokens::green(); },
      parent);
  pill->setObjectName(QStringLiteral("masteryCount"));
  pill->setAccessibleName(QStringLiteral("已掌握 %1 课，共 %2 课").arg(mastered).arg(total));
  return pill;
}
