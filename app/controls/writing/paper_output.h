#pragma once
// Where sheets of paper go once their options are chosen: to the printer through the
// print preview (whose print button opens the system's print dialog), or into a PDF
// file the learner names. A failed export is shown to the learner in Chinese and
// nothing is left behind. The questions asked on the way — the options dialog, the
// file name, the failure notice — go through replaceable functions, so tests run
// every path without a system dialog. UI thread only.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ModalDialog;
class QPagedPaintDevice;

class PaperOutput final {
 public:
  // Draws the sheets on a device and returns the number of pages drawn.
  using Render = std::function<int(QPagedPaintDevice&)>;
  // Returns true when the dialog was confirmed.
  using Asker = std::function<bool(ModalDialog& dialog)>;
  // Returns the chosen path, or the empty text when the learner cancelled.
  using PdfChooser = std::function<QString(const QString& suggestedPath)>;
  using Notice = std::function<void(const QString& message)>;

  // `context`: the widget whose window the dialogs cover.
  explicit PaperOutput(QWidget* context);

  void setAsker(Asker ask) { _ask = std::move(ask); }
  void setPdfChooser(PdfChooser choose) { _choose = std::move(choose); }
  void setFailureNotice(Notice notice) { _notice = std::move(notice); }

  // Runs `dialog` modally (or the asker set instead).
  bool ask(ModalDialog& dialog) const;
  // Shows `render` in the print preview, from where it is printed.
  void print(const QString& title, const Render& render) const;
  // Asks for a file (suggesting `title`.pdf in the Documents folder) and writes the PDF
  // there; the path written, or the empty text when cancelled or failed.
  QString exportPdf(const QString& title, const Render& render) const;

  // `title` made a file name: without the characters file systems refuse, "稿纸" when
  // nothing is left, with ".pdf", in the Documents folder.
  static QString suggestedPdfPath(const QString& title);

 private:
  QPointer<QWidget> _context;
  Asker _ask;
  PdfChooser _choose;
  Notice _notice;
};
