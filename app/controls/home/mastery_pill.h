#pragma once
// The capsule over a list of lessons that says how many of them the learner has
// mastered: "已掌握 3 / 12", in green, with a check mark. Read by screen readers as
// "已掌握 3 课，共 12 课".

#include <QString>

class Pill;
class QWidget;

// "已掌握 3 / 12".
QString masteryCountText(int mastered, int total);
Pill* makeMasteryPill(int mastered, int total, QWidget* parent);
