#pragma once
// One lesson in a list to choose from: its title with a difficulty capsule and, once
// practised, the learner's mark ("已练习" or "已掌握"), subtitle, a one-line preview of
// its text, its number of characters, the learner's best speed and accuracy on it (when
// practised) and a "开始" hint that lights up on hover. The whole card is one button
// (click, Enter or Space) that runs the action given with `setOnTap`.

#include <QColor>
#include <QString>

#include <optional>

#include "controls/common/hover_card.h"
#include "models/lesson.h"
#include "store/lesson_progress.h"

// "入门" for difficulty 1, "进阶" for 2, "挑战" for any other value.
QString difficultyLabel(qint64 difficulty);
// Green, orange or pink of the active skin, as the label.
QColor difficultyHue(qint64 difficulty);
// The lesson's one-line preview cut to its first 46 UTF-16 code units when longer.
QString lessonPreviewText(const LessonData& lesson);

class LessonCard final : public HoverCard {
  Q_OBJECT

 public:
  LessonCard(LessonPtr lesson, std::optional<double> bestSpeed, QWidget* parent = nullptr);
  // With the learner's mark and bests; `figures` null for a lesson never practised.
  LessonCard(LessonPtr lesson, const LessonFigures* figures, QWidget* parent = nullptr);

  const LessonPtr& lesson() const { return _lesson; }
  std::optional<double> bestSpeed() const { return _bestSpeed; }
  std::optional<double> bestAccuracy() const { return _bestAccuracy; }
  LessonMark mark() const { return _mark; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Rows of the card, from its top edge.
  struct Rows {
    QRectF title;
    QRectF subtitle;
    QRectF preview;
    QRectF footer;
    qreal height = 0;
  };
  Rows rowsFor(qreal width) const;
  void paintTitleRow(QPainter& painter) const;
  // The mark's capsule at `left` on the title row; returns its width (0 without a mark).
  qreal paintMark(QPainter& painter, qreal left) const;
  qreal markWidth() const;
  void paintPreview(QPainter& painter) const;
  void paintFooter(QPainter& painter) const;
  void describe();

  LessonPtr _lesson;
  std::optional<double> _bestSpeed;
  std::optional<double> _bestAccuracy;
  LessonMark _mark = LessonMark::none;
  QString _preview;
  Rows _rows;
};
