#pragma once
// A practice mode as a card to open: the mode's gradient badge with its icon, its
// title and description, and at the bottom either a pill (the learner's best speed, or
// a given text such as the number of writing entries) or "尚未练习", with a short meta
// text at the right. Lifts on hover; one button for mouse and keyboard.

#include <QString>

#include <optional>

#include "controls/common/hover_card.h"
#include "models/practice_mode.h"
#include "theme/icons.h"
#include "theme/mode_tint.h"

class Pill;

// "从基准键位开始，建立正确的指法记忆" …
QString modeDescription(PracticeMode mode);

// The mode's badge: its gradient from top left to bottom right, corners rounded by
// `radius`, a shadow of the mode's tint and the mode's icon in white.
struct ModeBadgeLook {
  qreal radius = 11;
  qreal iconSize = 19.55;
  qreal shadowOpacity = 0.25;
  qreal shadowOffset = 3;
  qreal shadowBlur = 6;
};
void paintModeBadge(QPainter& painter, const QRectF& box, PracticeMode mode,
                    const ModeBadgeLook& look);

class ModeCard final : public HoverCard {
  Q_OBJECT

 public:
  ModeCard(PracticeMode mode, double bestSpeed, const QString& meta,
           std::optional<QString> extra = std::nullopt, QWidget* parent = nullptr);

  PracticeMode mode() const { return _mode; }
  // What the bottom row shows at the left: the pill's text, or "尚未练习".
  QString statusText() const;
  QString meta() const { return _meta; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  qreal titleTop() const;
  qreal descriptionTop() const;
  qreal bottomRowTop() const;
  void paintTopRow(QPainter& painter) const;
  void paintTexts(QPainter& painter) const;
  void paintBottomRow(QPainter& painter) const;

  PracticeMode _mode;
  double _bestSpeed = 0;
  QString _meta;
  std::optional<QString> _extra;
  Pill* _pill = nullptr;
};
