/*
 * Collects the layout choices for a copybook and explains their effect in one line. The
 * constructor first fits the initial options to the choices on offer, then builds a row for each;
 * a change goes into the shared options and refresh rewrites the summary from them. Two buttons
 * store the kind of output and accept, the third rejects. The dialog prints and exports nothing
 * itself: the caller reads options and output once it has closed.
 */
#include "controls/writing/copybook_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/writing/paper_choice_row.h"

namespace {

constexpr int kPanelWidth = 540;

// The index of `value` in `values`, else of the first.
template <typename T>
int indexOf(const QList<T>& values, const T& value) {
  const qsizetype index = values.indexOf(value);
  return index < 0 ? 0 : int(index);
}

}  // namespace

// Units without a reading and line breaks are both left out, so the summary does not count them as
// characters.
int CopybookText::characterCount() const {
  return int(std::count_if(units.begin(), units.end(), [](const PracticeUnit& unit) {
    return unit.py() != nullptr && !unit.nl();
  }));
}

CopybookText copybookOf(const PoemData& poem) {
  return {poem.title, poem.meta(), poem.units};
}

CopybookText copybookOf(const LessonData& lesson) {
  return {lesson.title, lesson.subtitle, lesson.units};
}

const QList<int>& CopybookDialog::traceCounts() {
  static const QList<int> counts{0, 1, 2, 3, 4, 5, 6, 7, 8};
  return counts;
}

// The position in this list is the index of the choice in its row, and the labels are built in the
// same order. −1 comes last, at index 4.
const QList<int>& CopybookDialog::emptyCounts() {
  static const QList<int> counts{0, 1, 2, 3, -1};
  return counts;
}

CopybookDialog::CopybookDialog(QWidget* context, const CopybookText& text,
                               const CopybookOptions& initial)
    : ModalDialog(context, QSize(kPanelWidth, 0)),
      _characters(text.characterCount()),
      _options(initial) {
  const QString title = QStringLiteral("制作字帖");
  // Both values go into one arg call, which fills the markers in a single pass, so a title that
  // itself contains %2 stays as it is.
  setAccessibleName(QStringLiteral("%1：%2").arg(title, text.title));
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(26, 24, 26, 22);
  layout->setSpacing(0);
  layout->addWidget(new TextLine(title, 16, 700, panel()));
  layout->addSpacing(6);
  auto* subject = new TextLine(
      text.byline.isEmpty() ? text.title : QStringLiteral("%1　%2").arg(text.title, text.byline),
      12.5, 400, panel());
  subject->setTone(TextLine::Tone::muted);
  layout->addWidget(subject);
  layout->addSpacing(16);

  const QList<qreal>& squares = PaperSheets::copybookSquareSizes();
  QStringList squareLabels;
  // Three significant digits without trailing zeros: 12.0 is shown as 12 and 12.5 as 12.5.
  for (const qreal mm : squares)
    squareLabels << QStringLiteral("%1 毫米").arg(QString::number(mm, 'g', 3));
  const int squareIndex = indexOf(squares, _options.squareMm);
  // Writes the fitted size back. Otherwise an initial size that is not on offer would stay in the
  // options while the row shows the first choice.
  _options.squareMm = squares.at(squareIndex);
  _square = new PaperChoiceRow(QStringLiteral("田字格大小"), squareLabels, squareIndex, panel());
  _square->setOnChange([this](int index) {
    _options.squareMm = PaperSheets::copybookSquareSizes().at(index);
    refresh();
  });
  layout->addWidget(_square);
  layout->addSpacing(14);

  QStringList traceLabels;
  for (const int count : traceCounts())
    traceLabels << (count == 0 ? QStringLiteral("不描红") : QStringLiteral("%1 个").arg(count));
  const int traceIndex = indexOf(traceCounts(), _options.traceCopies);
  // The same fitting as for the size: 12 initial copies are not on offer, so both the row and the
  // options start at 0.
  _options.traceCopies = traceCounts().at(traceIndex);
  _trace = new PaperChoiceRow(QStringLiteral("描红字"), traceLabels, traceIndex, panel());
  _trace->setOnChange([this](int index) {
    _options.traceCopies = traceCounts().at(index);
    refresh();
  });
  layout->addWidget(_trace);
  layout->addSpacing(14);

  QStringList emptyLabels;
  for (const int count : emptyCounts())
    emptyLabels << (count < 0    ? QStringLiteral("留到行尾")
                    : count == 0 ? QStringLiteral("不留")
                                 : QStringLiteral("%1 格").arg(count));
  // Any negative count means the rest of the row, so it is first made −1, the form in the list: −3
  // becomes −1 and selects index 4, where a plain lookup would fall back to 0.
  const int emptyIndex = indexOf(emptyCounts(), _options.emptySquares < 0 ? -1 : _options.emptySquares);
  _options.emptySquares = emptyCounts().at(emptyIndex);
  _empty = new PaperChoiceRow(QStringLiteral("空格练写"), emptyLabels, emptyIndex, panel());
  _empty->setOnChange([this](int index) {
    _options.emptySquares = emptyCounts().at(index);
    refresh();
  });
  layout->addWidget(_empty);
  layout->addSpacing(14);

  // Unlike the rows above, this callback stores nothing; refresh reads the page size from the
  // options, so it has to be there before the callback runs.
  _pageSize = PaperChoiceRow::pageSizeRow(_options.pageSize, [this] { refresh(); }, panel());
  layout->addWidget(_pageSize);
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
  _pdf = new SecondaryButton(QStringLiteral("导出 PDF…"), panel());
  _pdf->setOnTap([this] {
    // Set before accept, so that code reacting to the closing already finds the right output.
    // After a cancel the output is still print, so the dialog's result has to be checked first.
    _output = Output::pdf;
    accept();
  });
  _print = new PrimaryButton(QStringLiteral("打印预览…"), panel());
  _print->setOnTap([this] {
    _output = Output::print;
    accept();
  });
  buttons->addWidget(_cancel);
  buttons->addWidget(_pdf);
  buttons->addWidget(_print);
  layout->addLayout(buttons);
  setInitialFocus(_print);
  // Comes last because refresh writes to the summary line, which must exist by then.
  refresh();
}

void CopybookDialog::refresh() {
  const qreal width = QPageSize(_options.pageSize).size(QPageSize::Millimeter).width();
  // Whole squares that fit between the two margins: 182 mm of usable width at 12 mm gives 15, and
  // the remaining 2 mm stay unused. A row has at least one square, even if none would fit.
  const int columns = qMax(1, qFloor((width - 2 * PaperSheets::kMarginMm) / _options.squareMm));
  QString after = _options.traceCopies == 0
                      ? QStringLiteral("每个字不描红")
                      : QStringLiteral("每个字后 %1 个描红字").arg(_options.traceCopies);
  // Zero empty squares add nothing to the sentence. With 3 copies and 2 squares it reads 每个字后 3
  // 个描红字、2 个空格.
  if (_options.emptySquares < 0)
    after += QStringLiteral("，余下的格子留空");
  else if (_options.emptySquares > 0)
    after += QStringLiteral("、%1 个空格").arg(_options.emptySquares);
  _summary->setText(QStringLiteral("共 %1 个字；每格 %2 毫米，每行 %3 格；%4。")
                        .arg(_characters)
                        .arg(QString::number(_options.squareMm, 'g', 3))
                        .arg(columns)
                        .arg(after));
  // Kept equal to the summary, so assistive technology gets the new result after each change as
  // well.
  setAccessibleDescription(_summary->text());
}
