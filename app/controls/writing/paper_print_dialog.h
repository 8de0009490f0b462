#pragma once
// The options of a sheet for the printer or a PDF, asked before the writing desk prints
// or exports: what goes on it (the open entry, or blank practice sheets and how many),
// the paper, the square size (the desk's four text sizes, each with its millimetres)
// and the page size. A line below the choices says what they come to on the page. The
// dialog only collects the choices; `sheetOptionsFor` turns them into what PaperSheets
// draws.

#include <QList>
#include <QPageSize>
#include <QString>

#include "controls/common/modal_dialog.h"
#include "controls/writing/paper_sheets.h"
#include "models/writing_paper.h"

class PaperChoiceRow;
class PrimaryButton;
class SecondaryButton;
class TextLine;

struct PaperPrintChoices {
  bool blank = false;  // blank practice sheets instead of the entry's text
  WritingPaper paper = WritingPaper::tianzige;
  qreal scale = 1;  // one of the desk's text sizes
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  int pages = 1;  // of blank sheets

  bool operator==(const PaperPrintChoices&) const = default;
};

// What PaperSheets draws for `choices`, in the desk's font `fontName`.
SheetOptions sheetOptionsFor(const PaperPrintChoices& choices, const QString& fontName);
// "每格 8 毫米，每行 20 格" (grid papers) or "行距 … 毫米" (the others), for `options`.
QString sheetSummary(const SheetOptions& options);

class PaperPrintDialog final : public ModalDialog {
  Q_OBJECT

 public:
  enum class Purpose { print, pdf };
  struct DeskSize {
    QString label;  // "标准"
    qreal scale = 1;
  };
  // The numbers of blank pages offered.
  static const QList<int>& pageCounts();

  // `sizes`: the desk's text sizes; `hasEntry`: whether an entry is open to print
  // (without one only blank sheets are offered).
  PaperPrintDialog(QWidget* context, Purpose purpose, const QList<DeskSize>& sizes,
                   const PaperPrintChoices& initial, bool hasEntry);

  const PaperPrintChoices& choices() const { return _choices; }

  PaperChoiceRow* contentRow() const { return _content; }
  PaperChoiceRow* paperRow() const { return _paper; }
  PaperChoiceRow* sizeRow() const { return _size; }
  PaperChoiceRow* pageSizeRow() const { return _pageSize; }
  PaperChoiceRow* pageCountRow() const { return _pageCount; }
  TextLine* summaryLine() const { return _summary; }
  PrimaryButton* confirmButton() const { return _confirm; }
  SecondaryButton* cancelButton() const { return _cancel; }

 private:
  void refresh();

  QList<DeskSize> _sizes;
  PaperPrintChoices _choices;
  PaperChoiceRow* _content = nullptr;
  PaperChoiceRow* _paper = nullptr;
  PaperChoiceRow* _size = nullptr;
  PaperChoiceRow* _pageSize = nullptr;
  PaperChoiceRow* _pageCount = nullptr;
  TextLine* _summary = nullptr;
  PrimaryButton* _confirm = nullptr;
  SecondaryButton* _cancel = nullptr;
};
