#include "controls/writing/paper_output.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include "controls/common/modal_dialog.h"
#include "controls/common/primary_button.h"
#include "controls/writing/paper_sheets.h"

namespace {

// The notice of a failed export: the message and "知道了".
class FailureDialog final : public ModalDialog {
 public:
  FailureDialog(QWidget* context, const QString& message) : ModalDialog(context, QSize(440, 0)) {
    QHBoxLayout* buttons = layOutQuestion(QStringLiteral("没能导出 PDF"), message);
    auto* done = new PrimaryButton(QStringLiteral("知道了"), panel());
    done->setOnTap([this] { accept(); });
    buttons->addWidget(done);
    setInitialFocus(done);
  }
};

}  // namespace

PaperOutput::PaperOutput(QWidget* context) : _context(context) {}

bool PaperOutput::ask(ModalDialog& dialog) const {
  return _ask ? _ask(dialog) : dialog.exec() == QDialog::Accepted;
}

void PaperOutput::print(const QString& title, const Render& render) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title);
  QPrintPreviewDialog preview(&printer, _context);
  preview.setWindowTitle(QStringLiteral("打印预览 · %1").arg(title));
  // A page is tall: the preview gets most of the window rather than its own small default.
  if (_context != nullptr)
    preview.resize(_context->window()->size() * 0.9);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&render](QPrinter* target) { render(*target); });
  preview.exec();
}

QString PaperOutput::exportPdf(const QString& title, const Render& render) const {
  const QString suggested = suggestedPdfPath(title);
  QString path = _choose ? _choose(suggested)
                         : QFileDialog::getSaveFileName(_context, QStringLiteral("导出 PDF"),
                                                        suggested,
                                                        QStringLiteral("PDF 文件 (*.pdf)"));
  if (path.isEmpty())
    return {};
  // The file dialog asked before replacing the name as chosen, not with ".pdf" added:
  // an existing file of that name is never replaced unasked.
  if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) &&
      !QFileInfo::exists(path + QStringLiteral(".pdf")))
    path += QStringLiteral(".pdf");
  QString error;
  if (!PaperSheets::exportPdf(path, title, render, &error)) {
    if (_notice) {
      _notice(error);
    } else if (_context != nullptr) {
      QPointer<FailureDialog> dialog = new FailureDialog(_context, error);
      dialog->exec();
      if (dialog)
        dialog->deleteLater();
    }
    return {};
  }
  return path;
}

QString PaperOutput::suggestedPdfPath(const QString& title) {
  static const QRegularExpression refused(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
  QString name = QString(title).replace(refused, QStringLiteral(" ")).simplified();
  // A name of dots alone would be the folder itself or its parent.
  if (name.isEmpty() || name.count(u'.') == name.size())
    name = QStringLiteral("稿纸");
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).filePath(name + QStringLiteral(".pdf"));
}
