#pragma once
// The text field of the writing desk, laid over its paper. It paints the paper behind
// the text (only the visible rows, at the text's scroll offset), and on the grid papers
// it lets a GridTextController give every character its half-squares, draws each glyph
// centred in its square and paints the selection square by square. Every line is
// exactly one row of the paper high. An input method works as in any text field; its
// preedit takes no square until it is committed. The text is plain text only.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QTextEdit>

#include "controls/writing/writing_paper_painter.h"
#include "models/writing_paper.h"

class GridTextController;
class QMimeData;
class QTextBlock;

class WritingArea final : public QTextEdit {
  Q_OBJECT

 public:
  explicit WritingArea(QWidget* parent = nullptr);
  ~WritingArea() override;

  GridTextController* controller() const { return _controller; }

  // Lays the text out for `metrics` in the practice font named `fontName` (of the
  // paper's size). Grid papers get the grid controller's spec; the others plain text.
  void setPaper(const PaperMetrics& metrics, const QString& fontName);
  const PaperMetrics& metrics() const { return _metrics; }
  // The text's font as laid out.
  const QFont& writingFont() const { return _font; }

  void setSelectionColor(const QColor& color);
  void setPlaceholder(const QString& placeholder);
  const QString& placeholder() const { return _placeholder; }

  // Replaces the whole text (the undo history starts anew) and puts the caret at the
  // start.
  void replaceText(const QString& text);
  // The text exactly as written: no-break spaces and line separators stay what they
  // are (toPlainText() would make them spaces and line feeds); paragraphs are joined
  // by "\n".
  QString writtenText() const;
  // `text` as the area holds it once given to replaceText: its paragraph breaks
  // ("\r\n", "\r", U+2029) are "\n", all else unchanged.
  static QString heldForm(const QString& text);
  // The caret at the end of the text, shown.
  void moveCaretToEnd();

  // Where the character at document position `position` starts, in the document's
  // coordinates (the left edge of its square on grid papers).
  qreal characterX(int position) const;
  // The rectangles the selection is painted as on grid papers (viewport coordinates):
  // one square, or half-square, per selected character, with the gap after it.
  QList<QRectF> selectionBoxes() const;
  // The vertical shift that centres a glyph in the squares of the line whose baseline
  // lies at document y `baseline`.
  qreal glyphShift(qreal baseline) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void applyLayoutFormats();
  void applyColors();
  qreal scrollY() const;
  QTextBlock firstVisibleBlock(int top) const;
  void paintGlyphs(QPainter& painter, const QRect& clip) const;
  void paintPlaceholder(QPainter& painter) const;

  GridTextController* _controller = nullptr;
  WritingPaperPainter _paperPainter;
  PaperMetrics _metrics;
  QFont _font;
  // Where, relative to the baseline, the middle of a Chinese glyph lies.
  qreal _glyphMiddle = 0;
  QColor _selectionColor;
  QString _placeholder;
};
