/*
 * Builds the restore question once and then refreshes it in place. The constructor asks the
 * preview callback for a result without settings and lays out the backup's lines, a pool of empty
 * change lines and, if the backup has settings, a switch. showPreview then fills the pool and sets
 * the confirm action. A tap on the switch goes through setIncludeSettings, which stores the flag
 * and runs showPreview again, so switch, change lines and confirm action follow the same flag.
 */
#include "controls/settings/restore_preview_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/settings/toggle_switch.h"

namespace {

// The kinds of change restoreplan::describeChanges names.
constexpr int kMostChangeLines = 12;

TextLine* paragraph(const QString& text, qreal size, QWidget* parent) {
  auto* line = new TextLine(text, size, 400, parent);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return line;
}

TextLine* label(const QString& text, QWidget* parent) {
  auto* line = new TextLine(text, 11.5, 600, parent);
  line->setTone(TextLine::Tone::muted);
  return line;
}

}  // namespace

// The callback runs twice before the constructor returns, here and in showPreview, so it must be
// usable from the start.
RestorePreviewDialog::RestorePreviewDialog(QWidget* context, Preview preview)
    : ModalDialog(context, QSize(500, 0)), _preview(std::move(preview)) {
  const RestorePreview first = _preview(false);
  setAccessibleName(QStringLiteral("从备份恢复"));
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(26, 24, 26, 22);
  layout->setSpacing(0);
  layout->addWidget(new TextLine(QStringLiteral("从备份恢复"), 16, 700, panel()));
  layout->addSpacing(8);
  auto* hint = paragraph(
      QStringLiteral("备份会与本机现有数据合并，现有的记录、文章、书写、词库和错题都会保留；恢复前会先把当前数据另存一份。"),
      11, panel());
  hint->setTone(TextLine::Tone::faint);
  layout->addWidget(hint);
  layout->addSpacing(16);

  layout->addWidget(label(QStringLiteral("备份中有"), panel()));
  layout->addSpacing(6);
  for (const QString& text : restoreplan::describeBackup(first)) {
    auto* line = paragraph(text, 12, panel());
    _backupLines.append(line);
    layout->addWidget(line);
    layout->addSpacing(3);
  }
  layout->addSpacing(13);
  layout->addWidget(label(QStringLiteral("恢复后"), panel()));
  layout->addSpacing(6);
  _changes = new QVBoxLayout();
  _changes->setContentsMargins(0, 0, 0, 0);
  _changes->setSpacing(3);
  // One line per kind of change at most; those not needed stay hidden.
  for (int i = 0; i < kMostChangeLines; ++i) {
    auto* line = paragraph(QString(), 12, panel());
    line->hide();
    _changeLines.append(line);
    _changes->addWidget(line);
  }
  layout->addLayout(_changes);

  // Without settings in the backup _settings stays null, which showPreview has to allow for.
  if (first.hasSettings) {
    layout->addSpacing(14);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _settings = new ToggleSwitch(QStringLiteral("同时恢复设置"), panel());
    // The stored flag decides the new value, not the switch's own state; showPreview then sets the
    // switch to match.
    _settings->setOnTap([this] { setIncludeSettings(!_includeSettings); });
    row->addWidget(_settings);
    auto* text = new TextLine(QStringLiteral("同时恢复设置（外观、皮肤、键盘和练习偏好）"), 12,
                              500, panel());
    row->addWidget(text, 1);
    layout->addLayout(row);
  }

  layout->addSpacing(22);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  _cancel->setOnTap([this] { reject(); });
  _confirm = new PrimaryButton(QStringLiteral("恢复"), panel());
  buttons->addWidget(_cancel);
  buttons->addWidget(_confirm);
  layout->addLayout(buttons);
  // A stray Enter keeps the data as it is.
  setInitialFocus(_cancel);
  // Has to come after the widgets are built, since it fills the change lines and uses _confirm
  // without a null check.
  showPreview();
}

void RestorePreviewDialog::setIncludeSettings(bool include) {
  if (include == _includeSettings)
    return;
  _includeSettings = include;
  showPreview();
}

QStringList RestorePreviewDialog::shownLines() const {
  QStringList lines;
  for (const TextLine* line : _backupLines) lines.append(line->text());
  // Goes by text, not visibility: Qt reports the children of a dialog not yet shown as invisible,
  // whereas unused lines have no text.
  for (const TextLine* line : _changeLines) {
    if (!line->text().isEmpty())
      lines.append(line->text());
  }
  return lines;
}

void RestorePreviewDialog::showPreview() {
  const RestorePreview preview = _preview(_includeSettings);
  if (_settings)
    _settings->setOn(_includeSettings);
  // Nothing to restore: only "取消" is left to choose.
  _confirm->setOnTap(preview.changesAnything() ? std::function<void()>([this] { accept(); })
                                               : std::function<void()>());
  const QStringList changes = restoreplan::describeChanges(preview);
  for (int i = 0; i < _changeLines.size(); ++i) {
    _changeLines[i]->setText(i < changes.size() ? QStringLiteral("· ") + changes[i] : QString());
    _changeLines[i]->setVisible(i < changes.size());
  }
  QStringList all = restoreplan::describeBackup(preview) + restoreplan::describeChanges(preview);
  setAccessibleDescription(all.join(QLatin1Char('\n')));
  // The panel takes its height from its content when the dialog is resized; the lines
  // have just changed under it, so it is fitted again as if it had been.
  panelLayout()->invalidate();
  // Old and new size are equal here; a plain resize() to the current size would deliver no event.
  // sendEvent finishes before it returns, so the event can live on the stack.
  QResizeEvent refit(size(), size());
  QCoreApplication::sendEvent(this, &refit);
}
