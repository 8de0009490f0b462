#pragma once
// A thin progress bar across the practice screen: a faint track and a rounded fill
// from the accent to indigo, its width easing to a new value over 220 ms. A step shorter
// than eight pixels (one key in most lessons) is drawn at once. Frames that would move
// the fill's end by less than a quarter of a pixel are not painted, and the easing ends
// as soon as what is left of it would not show.

#include <QWidget>

class QVariantAnimation;

class PracticeProgressBar final : public QWidget {
  Q_OBJECT

 public:
  explicit PracticeProgressBar(QWidget* parent = nullptr);

  // 0 … 1; animated when shown.
  void setProgress(double progress);
  double progress() const { return _target; }
  double shownProgress() const { return _shown; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double _target = 0;
  double _shown = 0;
  double _painted = 0;  // the value the last repaint showed
  QVariantAnimation* _animation = nullptr;
};
