/*
 * Turns the learner's picks into one set of choices and describes the resulting sheet in words.
 * The constructor first fits the initial choices to what the rows offer, then builds the rows;
 * each row's action writes its pick into the shared choices and calls refresh, which rewrites the
 * summary line. The summary goes through sheetOptionsFor, the same conversion that yields the
 * drawing options, and repeats the page arithmetic of PaperSheets.
 */
#include "controls/writing/paper_print_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/writing/paper_choice_row.h"
#include "controls/writing/writing_choice_chip.h"

namespace {

constexpr int kPanelWidth = 540;

// Three significant digits without trailing zeros: 8 gives "8", 9.5 gives "9.5".
QString millimetres(qreal mm) {
  return QStringLiteral("%1 毫米").arg(QString::number(mm, 'g', 3));
}

}  // namespace

SheetOptions sheetOptionsFor(const PaperPrintChoices& choices, const QString& fontName) {
  SheetOptions options;
  options.paper = choices.paper;
  options.squareMm = PaperSheets::squareMmForScale(choices.scale);
  options.pageSize = choices.pageSize;
  // An empty name keeps the default font of SheetOptions. refresh relies on this, as the summary
  // does not depend on the font.
  if (!fontName.isEmpty())
    options.fontName = fontName;
  return options;
}

QString sheetSummary(const SheetOptions& options) {
  const qreal width = QPageSize(options.pageSize).size(QPageSize::Millimeter).width();
  // Must stay the same formula as gridFrame in PaperSheets, or the line would promise another
  // number of squares than is drawn. If 170 mm are left between the margins, squares of 8 mm give
  // 21.25, so 21 whole ones, before the limit of kSquaresPerRow.
  const int columns =
      std::clamp(qFloor((width - 2 * PaperSheets::kMarginMm) / options.squareMm), 1,
                 PaperMetrics::kSquaresPerRow);
  if (isGridPaper(options.paper))
    return QStringLiteral("每格 %1，每行 %2 格，按实际尺寸打印")
        .arg(millimetres(options.squareMm))
        .arg(columns);
  const PaperMetrics metrics = paperMetrics(options.paper, 27);
  // The row pitch scaled from the desk's units to millimetres, as printWriting does it, then
  // rounded to a tenth: 11.26 becomes 11.3.
  return QStringLiteral("行距 %1，按实际尺寸打印")
      .arg(millimetres(std::round(options.squareMm * metrics.rowPitch / metrics.cellSize * 10) / 10));
}

const QList<int>& PaperPrintDialog::pageCounts() {
  static const QList<int> counts{1, 2, 3, 5, 10, 20};
  return counts;
}

PaperPrintDialog::PaperPrintDialog(QWidget* context, Purpose purpose,
                                   const QList<DeskSize>& sizes, const PaperPrintChoices& initial,
                                   bool hasEntry)
    : ModalDialog(context, QSize(kPanelWidth, 0)), _sizes(sizes), _choices(initial) {
  // Settled before the rows are built, because the content row takes its first selection from it.
  if (!hasEntry)
    _choices.blank = true;
  const QString title =
      purpose == Purpose::print ? QStringLiteral("打印稿纸") : QStringLiteral("导出 PDF");
  setAccessibleName(title);
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(26, 24, 26, 22);
  layout->setSpacing(0);
  layout->addWidget(new TextLine(title, 16, 700, panel()));
  layout->addSpacing(16);

  _content = new PaperChoiceRow(QStringLiteral("内容"),
                                {QStringLiteral("这篇记录"), QStringLiteral("空白练习纸")},
                                _choices.blank ? 1 : 0, panel());
  if (!hasEntry)
    _content->chips().first()->setOnTap({});
  _content->setOnChange([this](int index) {
    _choices.blank = index == 1;
    refresh();
  });
  layout->addWidget(_content);
  layout->addSpacing(14);

  QStringList papers;
  for (const WritingPaper paper : kAllWritingPapers)
    papers << ::title(paper);
  _paper = new PaperChoiceRow(QStringLiteral("稿纸"), papers,
                              int(std::find(kAllWritingPapers.begin(), kAllWritingPapers.end(),
                                            _choices.paper) -
                                  kAllWritingPapers.begin()),
                              panel());
  for (int i = 0; i < int(kAllWritingPapers.size()); ++i) {
    const PaperPalette& colors = paperPalette(kAllWritingPapers.at(i));
    _paper->chips().at(i)->setSwatch(colors.paper, colors.line);
  }
  _paper->setOnChange([this](int index) {
    _choices.paper = kAllWritingPapers.at(index);
    refresh();
  });
  layout->addWidget(_paper);
  layout->addSpacing(14);

  QStringList sizeLabels;
  int sizeIndex = 0;
  for (int i = 0; i < _sizes.size(); ++i) {
    sizeLabels << QStringLiteral("%1 · %2").arg(
        _sizes.at(i).label, millimetres(PaperSheets::squareMmForScale(_sizes.at(i).scale)));
    // Finds the offered size nearest to the initial scale; on a tie the earlier one stays. With
    // sizes 0.75, 1, 1.2 and 1.45, a scale of 1.3 selects 1.2, which is 0.1 away against 0.15 for
    // 1.45.
    if (std::abs(_sizes.at(i).scale - _choices.scale) <
        std::abs(_sizes.at(sizeIndex).scale - _choices.scale))
      sizeIndex = i;
  }
  // The choices take the chip's exact scale, so that confirming without touching the row returns
  // what was highlighted.
  if (!_sizes.isEmpty())
    _choices.scale = _sizes.at(sizeIndex).scale;
  _size = new PaperChoiceRow(QStringLiteral("格子大小"), sizeLabels, sizeIndex, panel());
  _size->setOnChange([this](int index) {
    // The chips were made in the order of _sizes, so the index fits both. Without sizes there are
    // no chips, and choose returns before this runs.
    _choices.scale = _sizes.at(index).scale;
    refresh();
  });
  layout->addWidget(_size);
  layout->addSpacing(14);

  // The row writes straight into _choices.pageSize, so its action only has to refresh.
  _pageSize = PaperChoiceRow::pageSizeRow(_choices.pageSize, [this] { refresh(); }, panel());
  layout->addWidget(_pageSize);
  layout->addSpacing(14);

  QStringList countLabels;
  int countIndex = 0;
  for (int i = 0; i < pageCounts().size(); ++i) {
    countLabels << QStringLiteral("%1 页").arg(pageCounts().at(i));
    // Takes the largest count not above the wanted one, which needs pageCounts in ascending order:
    // 7 pages become 5, and anything below 1 stays at the first entry, 1.
    if (pageCounts().at(i) <= _choices.pages)
      countIndex = i;
  }
  _choices.pages = pageCounts().at(countIndex);
  _pageCount = new PaperChoiceRow(QStringLiteral("页数"), countLabels, countIndex, panel());
  _pageCount->setOnChange([this](int index) {
    _choices.pages = pageCounts().at(index);
    refresh();
  });
  layout->addWidget(_pageCount);
  layout->addSpacing(16);

  _summary = new TextLine(QString(), 11.5, 400, panel());
  _summary->setTone(TextLine::Tone::muted);
  _summary->setWordWrap(true);
  layout->addWidget(_summary);
  layout->addSpacing(20);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  _cancel->setOnTap([this] { reject(); });
  _confirm = new PrimaryButton(
      purpose == Purpose::print ? QStringLiteral("打印预览…") : QStringLiteral("导出 PDF…"),
      panel());
  _confirm->setOnTap([this] { accept(); });
  buttons->addWidget(_cancel);
  buttons->addWidget(_confirm);
  layout->addLayout(buttons);
  setInitialFocus(_confirm);
  // Comes last because refresh uses the page count row and the summary line, which must exist by
  // then.
  refresh();
}

void PaperPrintDialog::refresh() {
  // Kept in its place while the entry is chosen, so that the panel never jumps.
  _pageCount->setEnabled(_choices.blank);
  const QString summary = sheetSummary(sheetOptionsFor(_choices, QString()));
  _summary->setText(_choices.blank
                        ? QStringLiteral("%1；%2 页空白练习纸。").arg(summary).arg(_choices.pages)
                        : QStringLiteral("%1；标题印在第一页，每页有页码。").arg(summary));
  // The dialog's description follows the visible line, so that assistive technology gets the
  // current summary too.
  setAccessibleDescription(_summary->text());
}
