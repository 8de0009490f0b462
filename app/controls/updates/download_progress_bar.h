#pragma once
// A slim linear progress bar in the skin's accent on the soft fill, for the installer
// download. It is a QProgressBar underneath, so assistive technology reads its value.

#include <QProgressBar>

class DownloadProgressBar final : public QProgressBar {
  Q_OBJECT

 public:
  explicit DownloadProgressBar(QWidget* parent = nullptr);

  // 0 … 1.
  void setFraction(double fraction);

  QSize sizeHint() const override { return {120, 6}; }
  QSize minimumSizeHint() const override { return {24, 6}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
