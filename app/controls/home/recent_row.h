#pragma once
// One record in a list: the mode's tinted icon box, the lesson title over the mode and
// the date, the main figure (speed, or a game's score in points) and the accuracy,
// green from 95 % up and orange below. A list item for screen readers.

#include <QWidget>

#include "models/record.h"

class RecentRow final : public QWidget {
  Q_OBJECT

 public:
  explicit RecentRow(const PracticeRecord& record, QWidget* parent = nullptr);

  const PracticeRecord& record() const { return _record; }
  // "42 字/分", or for a game "1200 分".
  QString figureText() const;
  // Green when the accuracy is at least 95, else orange (the unrounded value decides).
  QColor accuracyColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString detailText() const;

  PracticeRecord _record;
};
