#pragma once
// The options of a copybook (字帖) of a lesson, a poem or one of the learner's articles,
// asked before it is printed or exported: the square size, how many grey copies to
// trace follow each character, how many empty squares follow those, and the page
// size; a line says what they come to. "打印预览…" or "导出 PDF…" closes it with the
// choice of output.

#include <QList>
#include <QString>

#include "controls/common/modal_dialog.h"
#include "controls/writing/paper_sheets.h"
#include "models/lesson.h"
#include "models/poem.h"

class PaperChoiceRow;
class PrimaryButton;
class SecondaryButton;
class TextLine;

// What a copybook shows: the title and the line below it, and the units written.
struct CopybookText {
  QString title;
  QString byline;
  QList<PracticeUnit> units;

  // The number of characters written (the units with a reading).
  int characterCount() const;
};

// A poem under its dynasty and author; a lesson under its subtitle.
CopybookText copybookOf(const PoemData& poem);
CopybookText copybookOf(const LessonData& lesson);

class CopybookDialog final : public ModalDialog {
  Q_OBJECT

 public:
  enum class Output { print, pdf };
  // The choices offered: trace copies 0–8, empty squares (−1: the rest of the row).
  static const QList<int>& traceCounts();
  static const QList<int>& emptyCounts();

  CopybookDialog(QWidget* context, const CopybookText& text, const CopybookOptions& initial = {});

  const CopybookOptions& options() const { return _options; }
  // The output its button chose; print until one was pressed.
  Output output() const { return _output; }

  PaperChoiceRow* squareRow() const { return _square; }
  PaperChoiceRow* traceRow() const { return _trace; }
  PaperChoiceRow* emptyRow() const { return _empty; }
  PaperChoiceRow* pageSizeRow() const { return _pageSize; }
  TextLine* summaryLine() const { return _summary; }
  PrimaryButton* printButton() const { return _print; }
  SecondaryButton* pdfButton() const { return _pdf; }
  SecondaryButton* cancelButton() const { return _cancel; }

 private:
  void refresh();

  int _characters = 0;
  CopybookOptions _options;
  Output _output = Output::print;
  PaperChoiceRow* _square = nullptr;
  PaperChoiceRow* _trace = nullptr;
  PaperChoiceRow* _empty = nullptr;
  PaperChoiceRow* _pageSize = nullptr;
  TextLine* _summary = nullptr;
  PrimaryButton* _print = nullptr;
  SecondaryButton* _pdf = nullptr;
  SecondaryButton* _cancel = nullptr;
};
