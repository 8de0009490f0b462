/*
 * Shows the state of the update controller and passes presses back to it. The constructor builds
 * the widgets once, and refresh then derives all that changes (texts, visibility, tap handler,
 * progress) from the controller's current state. A press goes through act to the controller, whose
 * changed signal brings control back to refresh, so the card keeps no copy of the phase. The
 * controller is held by reference and must outlive the card.
 */
#include "controls/updates/app_update_card.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/updates/download_progress_bar.h"
#include "controls/common/icon_view.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "services/update_controller.h"
#include "theme/tokens.h"

AppUpdateCard::AppUpdateCard(UpdateController& controller, QWidget* parent)
    : AppCard(parent), _controller(controller) {
  const int padding = static_cast<int>(ThemeTokens::activeMetrics().cardPadding);
  setPadding(QMargins(padding, padding, padding, padding));

  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(new IconView(
                     Icon::update, 24, [] { return ThemeTokens::accent(); }, this),
                 0, Qt::AlignVCenter);
  row->addSpacing(12);
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(new TextLine(
      QStringLiteral("键织 v") + controller.service().currentVersionText(), 14, 700, this));
  _status = new TextLine(QString(), 12, 400, this);
  _status->setTone(TextLine::Tone::muted);
  column->addWidget(_status);
  row->addLayout(column, 1);

  _postpone = new SecondaryButton(QStringLiteral("稍后安装"), this);
  _postpone->setOnTap([this] { _controller.postpone(); });
  row->addSpacing(12);
  row->addWidget(_postpone, 0, Qt::AlignVCenter);
  row->addSpacing(4);
  // The label stays empty here; the refresh at the end of the constructor fills it in.
  _action = new PrimaryButton(QString(), this);
  row->addWidget(_action, 0, Qt::AlignVCenter);
  contentLayout()->addLayout(row);

  // The bar sits in a widget of its own so that hiding it also removes the 12 pixel gap above it.
  _progressRow = new QWidget(this);
  auto* progressLayout = new QVBoxLayout(_progressRow);
  progressLayout->setContentsMargins(0, 12, 0, 0);
  _progress = new DownloadProgressBar(_progressRow);
  _progress->setAccessibleName(QStringLiteral("安装包下载进度"));
  progressLayout->addWidget(_progress);
  contentLayout()->addWidget(_progressRow);

  // Connected with the card as receiver, so the link ends with the card. The direct call after it
  // is needed because the signal reports later changes only, and it comes last because refresh
  // uses all the widgets built above.
  connect(&_controller, &UpdateController::changed, this, &AppUpdateCard::refresh);
  refresh();
}

QString AppUpdateCard::statusText(const UpdateController& controller) {
  if (!controller.isEnabled()) {
    return QStringLiteral("当前版本未配置在线更新");
  }
  // Before a release is known the version is an empty string, which avoids reading through a null
  // release.
  const QString version = controller.release() ? controller.release()->version : QString();
  switch (controller.phase()) {
    case UpdatePhase::idle:
      return {};
    case UpdatePhase::checking:
      return QStringLiteral("正在检查更新…");
    case UpdatePhase::current:
      return QStringLiteral("已是最新版本");
    case UpdatePhase::available:
      return QStringLiteral("发现新版本 v") + version;
    case UpdatePhase::downloading:
      return QStringLiteral("正在下载 v") + version + QStringLiteral("…");
    case UpdatePhase::ready:
      return QStringLiteral("v") + version + QStringLiteral(" 已下载 · 安装后将重新启动");
    case UpdatePhase::opening:
      return QStringLiteral("正在打开安装包…");
    case UpdatePhase::checkFailed:
      return QStringLiteral("检查更新失败，请稍后重试。");
    case UpdatePhase::downloadFailed:
      return QStringLiteral("安装包下载或校验失败，请重试。");
    case UpdatePhase::openFailed:
      return QStringLiteral("无法打开安装包，请重试。");
  }
  return {};
}

// The phases are grouped as in act, so that the label names the operation a press starts; change
// both together. The phases that break out of the switch share the label for checking.
QString AppUpdateCard::actionLabel(UpdatePhase phase) {
  switch (phase) {
    case UpdatePhase::available:
    case UpdatePhase::downloading:
      return QStringLiteral("下载更新");
    case UpdatePhase::downloadFailed:
      return QStringLiteral("重试下载");
    case UpdatePhase::ready:
      return QStringLiteral("安装并重新启动");
    case UpdatePhase::opening:
      return QStringLiteral("正在安装…");
    case UpdatePhase::openFailed:
      return QStringLiteral("重试安装");
    case UpdatePhase::idle:
    case UpdatePhase::checking:
    case UpdatePhase::current:
    case UpdatePhase::checkFailed:
      break;
  }
  return QStringLiteral("检查更新");
}

// Reads the phase at the moment of the press, not the one from the last refresh. There is no
// default case, so a compiler that warns about unhandled enum values points here when a phase is
// added.
void AppUpdateCard::act() {
  switch (_controller.phase()) {
    case UpdatePhase::available:
    case UpdatePhase::downloading:
    case UpdatePhase::downloadFailed:
      _controller.download();
      return;
    case UpdatePhase::ready:
    case UpdatePhase::opening:
    case UpdatePhase::openFailed:
      _controller.installAndRestart();
      return;
    case UpdatePhase::idle:
    case UpdatePhase::checking:
    case UpdatePhase::current:
    case UpdatePhase::checkFailed:
      _controller.check();
      return;
  }
}

void AppUpdateCard::refresh() {
  const UpdatePhase phase = _controller.phase();
  const bool enabled = _controller.isEnabled();
  const QString status = statusText(_controller);
  // Only a changed text is set and announced. While a download runs the text holds no percentage,
  // so a refresh that only moves the bar does not make a screen reader repeat the line.
  if (status != _status->text()) {
    _status->setText(status);
    _status->setAccessibleName(status);
    // A live region: the new status is read out without moving the focus.
    QAccessibleEvent event(_status, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  _status->setVisible(!status.isEmpty());
  // Postponing is offered in the ready phase only; without online updates both buttons are hidden
  // and just the status line explains why.
  _postpone->setVisible(enabled && phase == UpdatePhase::ready);
  _action->setVisible(enabled);
  _action->setLabel(actionLabel(phase));
  _action->setAccessibleName(actionLabel(phase));
  // While the controller is busy the handler is an empty function, so a press cannot reach act and
  // start a second operation. The empty one is spelled out as std::function to give both branches
  // a common type.
  _action->setOnTap(_controller.isBusy() ? std::function<void()>() : [this] { act(); });
  _progressRow->setVisible(phase == UpdatePhase::downloading);
  _progress->setFraction(_controller.progress());
}
