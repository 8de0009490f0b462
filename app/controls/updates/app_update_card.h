#pragma once
// The update card at the top of the settings screen: the product and its version, the
// status of the update controller in words (announced to assistive technology as it
// changes), the one action that fits the phase ("检查更新", "下载更新", "安装并重新启动" …)
// with "稍后安装" beside it once an installer is ready, and the download's progress bar.
// It follows every change of the controller and changes it only through its operations.

#include "controls/common/app_card.h"

class DownloadProgressBar;
class PrimaryButton;
class SecondaryButton;
class TextLine;
class UpdateController;
enum class UpdatePhase;

class AppUpdateCard final : public AppCard {
  Q_OBJECT

 public:
  AppUpdateCard(UpdateController& controller, QWidget* parent = nullptr);

  // The status line for the controller's state; empty when there is none.
  static QString statusText(const UpdateController& controller);
  // The action button's label in `phase`.
  static QString actionLabel(UpdatePhase phase);

  TextLine* statusLine() const { return _status; }
  PrimaryButton* actionButton() const { return _action; }
  SecondaryButton* postponeButton() const { return _postpone; }
  DownloadProgressBar* progressBar() const { return _progress; }

 private:
  void refresh();
  void act();

  UpdateController& _controller;
  TextLine* _status = nullptr;
  PrimaryButton* _action = nullptr;
  SecondaryButton* _postpone = nullptr;
  QWidget* _progressRow = nullptr;
  DownloadProgressBar* _progress = nullptr;
};
