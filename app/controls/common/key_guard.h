#pragma once
// A short deaf spell for a card that appears while the learner is typing: keys that
// reach the card's controls within a few hundred milliseconds of its showing are
// dropped, so that a space or Enter typed on the heels of a lesson's or a game's last
// key does not press the button that just took the focus. Time comes from a Clock.
// UI thread only.

#include <QObject>

class Clock;
class QWidget;

class KeyGuard final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kQuietMs = 500;

  KeyGuard(const Clock& clock, QObject* parent, int quietMs = kQuietMs);

  // Starts the quiet time now, over every widget below `within`.
  void arm(QWidget* within);
  // Whether keys are dropped now.
  bool quiet() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const Clock& _clock;
  int _quietMs = kQuietMs;
  qint64 _armedAt = 0;  // monotonic microseconds
  bool _armed = false;
};
