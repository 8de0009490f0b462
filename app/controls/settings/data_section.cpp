/*
 * Offers backup, restore, two exports and a way to open the data folder, each as a button whose
 * action runs in the same order: ask for a path, do the work, report in one shared status line.
 * Paths come through _choose and the consent to a restore through _confirm, so the actions
 * themselves do not name a dialog function. An empty path means the learner cancelled; the action
 * then ends quietly and the status line keeps its earlier message. The data is reached through
 * AppScope when an action runs, not when the card is built.
 */
#include "controls/settings/data_section.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/flow_layout.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/settings/restore_preview_dialog.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "store/backup/backup_document.h"
#include "store/backup/data_backup.h"
#include "store/backup/data_restore.h"
#include "store/backup/record_csv.h"
#include "store/backup/writing_export.h"
#include "theme/tokens.h"

namespace {

QString systemChooser(QWidget* parent, DataSection::Choice choice, const QString& suggested) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the system names no documents folder or names one that does
  // not exist.
  const QString start =
      !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
  const QString backups = QStringLiteral("键织备份 (*.typeloom-backup)");
  // Each of these dialogs returns an empty string on cancel, the same value as the fallthrough at
  // the end, so callers need a single test.
  switch (choice) {
    case DataSection::Choice::backupFile:
      return QFileDialog::getSaveFileName(parent, QStringLiteral("备份全部数据"),
                                          start + QLatin1Char('/') + suggested, backups);
    case DataSection::Choice::restoreFile:
      return QFileDialog::getOpenFileName(parent, QStringLiteral("从备份恢复"), start,
                                          backups + QStringLiteral(";;所有文件 (*)"));
    case DataSection::Choice::csvFile:
      return QFileDialog::getSaveFileName(parent, QStringLiteral("导出练习记录"),
                                          start + QLatin1Char('/') + suggested,
                                          QStringLiteral("CSV 表格 (*.csv)"));
    case DataSection::Choice::writingFolder:
      return QFileDialog::getExistingDirectory(parent, QStringLiteral("选择导出书写的文件夹"),
                                               start);
  }
  return {};
}

bool askPreview(RestorePreviewDialog& dialog) {
  return dialog.exec() == QDialog::Accepted;
}

// Button comes first among the template arguments because it cannot be deduced; callers name it,
// as in addButton<PrimaryButton>. The label doubles as the accessible name.
template <typename Button>
Button* addButton(FlowLayout* flow, const QString& label, QWidget* parent,
                  std::function<void()> action) {
  auto* button = new Button(label, parent);
  button->setAccessibleName(label);
  button->setOnTap(std::move(action));
  flow->addWidget(button);
  return button;
}

}  // namespace

DataSection::DataSection(QWidget* parent) : AppCard(parent) {
  const int padding = static_cast<int>(ThemeTokens::activeMetrics().cardPadding);
  setPadding(QMargins(padding, padding, padding, padding));
  // These defaults open real dialogs. Any replacement for _choose must keep the rule that an empty
  // string means cancelled.
  _choose = [this](Choice choice, const QString& suggested) {
    return systemChooser(this, choice, suggested);
  };
  _confirm = askPreview;

  QVBoxLayout* layout = contentLayout();
  layout->addWidget(new TextLine(QStringLiteral("数据"), 13.5, 600, this));
  layout->addSpacing(4);
  auto* hint = new TextLine(
      QStringLiteral("把设置、练习记录、文章、书写、词库和错题本备份成一个文件，换电脑或重装后从备份恢复；"
                     "也可以把记录导出为表格，把书写导出为文本文件。"),
      10, 400, this);
  hint->setTone(TextLine::Tone::faint);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  layout->addSpacing(12);

  // Backing up and restoring on the first row, taking things out on the second.
  auto* keeping = new QWidget(this);
  auto* keepingFlow = new FlowLayout(keeping, 10, 10);
  keepingFlow->setContentsMargins(0, 0, 0, 0);
  _backup = addButton<PrimaryButton>(keepingFlow, QStringLiteral("备份全部数据…"), keeping,
                                     [this] { backUp(); });
  _restore = addButton<SecondaryButton>(keepingFlow, QStringLiteral("从备份恢复…"), keeping,
                                        [this] { restore(); });
  layout->addWidget(keeping);
  layout->addSpacing(10);
  auto* taking = new QWidget(this);
  auto* takingFlow = new FlowLayout(taking, 10, 10);
  takingFlow->setContentsMargins(0, 0, 0, 0);
  _exportRecords = addButton<SecondaryButton>(takingFlow, QStringLiteral("导出记录为 CSV…"),
                                              taking, [this] { exportRecords(); });
  _exportWriting = addButton<SecondaryButton>(takingFlow, QStringLiteral("导出书写为文本…"),
                                              taking, [this] { exportWriting(); });
  _openFolder = addButton<SecondaryButton>(takingFlow, QStringLiteral("打开数据文件夹"), taking,
                                           [this] { openDataFolder(); });
  layout->addWidget(taking);

  _status = new TextLine(QString(), 10.5, 500, this);
  _status->setWordWrap(true);
  _status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Hidden until the first result; showStatus brings it back, and nothing here hides it again.
  _status->hide();
  layout->addSpacing(10);
  layout->addWidget(_status);
}

void DataSection::showStatus(bool ok, const QString& message) {
  _status->setText(message);
  _status->setAccessibleName(message);
  // The colour is handed over as a function, not a fixed value, so it is looked up in the theme
  // when called.
  if (ok)
    _status->setColor([] { return ThemeTokens::green(); });
  else
    _status->setColor([] { return ThemeTokens::red(); });
  _status->show();
}

void DataSection::backUp() {
  AppStore& store = AppScope::of(this);
  // Tested before the chooser opens, so nobody picks a file for a backup that has no source.
  if (store.dataDirectory().isEmpty()) {
    showStatus(false, QStringLiteral("没有备份：用户数据目录不可用。"));
    return;
  }
  // Read once, so that the suggested file name and the backup itself carry the same moment.
  const qint64 now = store.clock().nowMicros();
  QString target = _choose(Choice::backupFile, databackup::suggestedFileName(now));
  if (target.isEmpty())
    return;
  if (!target.endsWith(backupformat::kExtension))
    target += backupformat::kExtension;
  // The files on the disk are what is backed up: every change made so far first.
  store.waitForPendingWrites();
  const BackupOutcome outcome = databackup::backUp(store.dataDirectory(), target, now,
                                                   QCoreApplication::applicationVersion());
  QString message = outcome.message;
  // A change that could not be saved is missing from the files just copied. The backup still
  // counts as a success, and the message gains a warning.
  if (outcome.ok && !store.saveHealth().unsavedFiles().isEmpty())
    message += QStringLiteral("。注意：有更改尚未保存，备份中是它们上次保存的样子。");
  showStatus(outcome.ok, message);
}

void DataSection::restore() {
  const QString source = _choose(Choice::restoreFile, QString());
  if (source.isEmpty())
    return;
  BackupDocument backup;
  try {
    // The file is read in full before the store is touched or a preview shown, so an unreadable
    // backup ends here with the data as it was.
    backup = datarestore::readBackupFile(source);
  } catch (const BackupError& e) {
    showStatus(false, QStringLiteral("没有恢复，数据没有改动：") + e.message());
    return;
  }
  AppStore& store = AppScope::of(this);
  const DataSet current = datarestore::currentData(store);
  // The preview is worked out anew for either choice of includeSettings. The lambda refers to
  // `current` and `backup`, which is sound because both are declared before the dialog and so
  // outlive it.
  RestorePreviewDialog dialog(this, [&current, &backup](bool includeSettings) {
    return restoreplan::make(current, backup, includeSettings).preview;
  });
  if (!_confirm(dialog))
    return;
  // The dialog has closed but still exists, so it can be asked for the settings choice the learner
  // confirmed.
  const RestoreOutcome outcome = datarestore::restoreIntoStore(
      store, backup, dialog.includeSettings(),
      QCoreApplication::applicationVersion());
  // The sound service is told its state separately from the store, so restored settings have to be
  // passed on to it here.
  if (outcome.ok && outcome.preview.settingsChange)
    SoundService::instance().setEnabled(store.soundEnabled());
  showStatus(outcome.ok, outcome.message);
}

void DataSection::exportRecords() {
  AppStore& store = AppScope::of(this);
  QString target =
      _choose(Choice::csvFile, recordcsv::suggestedFileName(store.clock().nowMicros()));
  if (target.isEmpty())
    return;
  // The test ignores case: "log.CSV" stays as it is, while "log" becomes "log.csv".
  if (!target.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
    target += QStringLiteral(".csv");
  const QByteArray bytes = recordcsv::encode(store.records());
  QSaveFile file(target);
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure at any
  // of the three steps leaves an existing file of that name intact. The steps stop at the first
  // failure, and errorString then describes it.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    showStatus(false, QStringLiteral("无法写入 ") + QDir::toNativeSeparators(target) +
                          QStringLiteral("：") + file.errorString());
    return;
  }
  // The count is filled in before the path, so a "%1" inside a folder name is left as it is.
  showStatus(true, QStringLiteral("已导出 %1 条记录到 %2")
                       .arg(store.records().size())
                       .arg(QDir::toNativeSeparators(target)));
}

void DataSection::exportWriting() {
  const QString folder = _choose(Choice::writingFolder, QString());
  if (folder.isEmpty())
    return;
  const WritingExportOutcome outcome =
      writingexport::exportEntries(AppScope::of(this).writingEntries(), folder);
  showStatus(outcome.ok, outcome.message);
}

void DataSection::openDataFolder() {
  const QString folder = AppScope::of(this).dataDirectory();
  if (folder.isEmpty()) {
    showStatus(false, QStringLiteral("用户数据目录不可用。"));
    return;
  }
  // Success shows no message, since the opened folder is the answer; only a refusal by the desktop
  // is reported.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    showStatus(false, QStringLiteral("无法打开文件夹 ") + QDir::toNativeSeparators(folder));
}
