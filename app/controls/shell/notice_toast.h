#pragma once
// A short notice near the bottom of the screen area ("今日目标已完成 · 10 分钟") that
// goes away by itself after a few seconds. It never takes the focus or a click, so it
// can appear while the learner types; screen readers are told of it as an alert. It
// follows its parent's size and stays above the screens put into that parent later.

#include <QString>
#include <QWidget>

class QTimer;

class NoticeToast final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShownMs = 4000;

  explicit NoticeToast(QWidget* parent);

  // Shows `text` for kShownMs, replacing a notice still shown.
  void showNotice(const QString& text);
  const QString& text() const { return _text; }
  // The timer that hides the notice, for tests that run it by hand.
  QTimer* hideTimer() const { return _hide; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QString _text;
  QTimer* _hide = nullptr;
};

// "今日目标已完成 · 10 分钟".
QString dailyGoalReachedText(int goalMinutes);
