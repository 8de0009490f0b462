/*
 * Two steps take articles from disk to the caller: pickFiles returns paths, and importFiles parses
 * them one at a time in the order given and gathers the articles to keep. A file that fails to
 * parse or is declined is skipped without ending the run. Messages and questions are put over the
 * context widget, which may be destroyed while one is open, so importFiles watches it and returns
 * nothing once it is gone.
 */
#include "controls/library/article_file_import.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "controls/common/confirm_dialog.h"
#include "controls/common/notice_dialog.h"
#include "theme/tokens.h"

namespace articlefileimport {

QStringList pickFiles(QWidget* context, bool single) {
  const QString caption = QStringLiteral("从文件导入文章");
  const QString filter = QStringLiteral("文本文件 (%1)").arg(importableFilePatterns().join(u' '));
  // The program draws its own dialogs; the system's one would stand apart from them and,
  // on some desktops, from the window it belongs to.
  const QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
  if (single) {
    const QString path =
        QFileDialog::getOpenFileName(context, caption, QDir::homePath(), filter, nullptr, options);
    // Cancelling yields an empty path; it becomes an empty list here so that importFiles is not
    // handed a file with no name.
    return path.isEmpty() ? QStringList() : QStringList{path};
  }
  return QFileDialog::getOpenFileNames(context, caption, QDir::homePath(), filter, nullptr,
                                       options);
}

QList<ImportedArticle> importFiles(QWidget* context, const QStringList& paths) {
  const QPointer<QWidget> guard(context);
  QList<ImportedArticle> accepted;
  for (const QString& path : paths) {
    // Checked on each round, since the widget may have been destroyed during the previous file's
    // dialog, which leaves context dangling.
    if (guard == nullptr)
      break;
    const ArticleImport imported = importArticleFile(path);
    if (!imported.ok()) {
      qDebug().noquote() << QStringLiteral("无法导入 ") + QDir::toNativeSeparators(path) +
                                QStringLiteral("：") + *imported.problem;
      showProblem(context, *imported.problem);
      continue;
    }
    if (imported.split()) {
      qsizetype length = 0;
      // Summed over the parts, so the figure shown counts the UTF-16 units of the text to be
      // stored.
      for (const ImportedArticle& part : imported.parts) length += part.text.size();
      if (!askToSplit(context, imported.title, length, imported.parts.size()))
        continue;
    }
    accepted.append(imported.parts);
  }
  return guard == nullptr ? QList<ImportedArticle>() : accepted;
}

bool askToSplit(QWidget* context, const QString& title, qsizetype length, qsizetype partCount) {
  return ConfirmDialog::ask(
      context, QStringLiteral("分成 %1 篇导入？").arg(partCount),
      QStringLiteral("「%1」约有 %2 个字符，超过单篇文章的上限 %3 个字符。可以按段落分成 %4 篇，"
                     "标题依次为「%1（一）」「%1（二）」……")
          .arg(title)
          .arg(length)
          .arg(kArticleTextLimit)
          .arg(partCount),
      QStringLiteral("分成 %1 篇").arg(partCount), ThemeTokens::orange());
}

void showProblem(QWidget* context, const QString& problem) {
  NoticeDialog::show(context, QStringLiteral("无法导入文件"), problem);
}

}  // namespace articlefileimport
