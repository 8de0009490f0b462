/*
 * Edits plain text in blocks set to the paper's row pitch, so a line's baseline is enough to find
 * its row of squares. setPaper stores the metrics and font that layout, measuring and painting
 * later read, then passes its part to the controller. Positions pass through three forms: document
 * positions, positions in a block's layout, which also count preedit text, and viewport
 * coordinates, which are document coordinates less the scroll offset. Painting goes from the paper
 * up through selection, placeholder and the base class's own drawing to the glyphs of the grid
 * papers.
 */
#include "controls/writing/writing_area.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

#include "controls/writing/grid_text_controller.h"
#include "theme/text_styles.h"

namespace {

// The caret of the writing desk.
const QColor kCaret = QColor::fromRgba(0xFF3F7D58);

}  // namespace

WritingArea::WritingArea(QWidget* parent) : QTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setAcceptRichText(false);
  setAccessibleName(QStringLiteral("正文"));
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
  // The hidden bar still holds the scroll offset, which scrollY reads; the paper, the selection
  // and the glyphs are all placed by it.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  viewport()->setAutoFillBackground(false);
  // With no margin the first row starts at document y 0, which dividing a baseline by the row
  // pitch relies on.
  document()->setDocumentMargin(0);
  // Must exist before setPaper runs, since that reaches it through applyColors and again to set or
  // clear the spec.
  _controller = new GridTextController(document());
  setPaper(paperMetrics(WritingPaper::tianzige, 27), QStringLiteral("kaiti"));
}

WritingArea::~WritingArea() = default;

void WritingArea::setPaper(const PaperMetrics& metrics, const QString& fontName) {
  _metrics = metrics;
  _font = kaiText(metrics.fontSize, fontName);
  // Kerning would make a character's width depend on its neighbour, while the squares need widths
  // that hold for each character alone.
  _font.setKerning(false);
  setFont(_font);
  document()->setDefaultFont(_font);
  setTabStopDistance(metrics.cellSize);
  // Measured from the baseline with y growing downwards, so a glyph reaching from -22 to 2 has its
  // middle at -10. glyphShift adds this to a baseline.
  _glyphMiddle = QFontMetricsF(_font).tightBoundingRect(QStringLiteral("国")).center().y();

  applyLayoutFormats();
  applyColors();
  if (metrics.isGrid()) {
    // The string joins font name, font size and cell size, so a change of any of them gives a
    // different one: kaiti at size 20 in cells of 36 gives "kaiti|20|36".
    _controller->setSpec(GridTextSpec{
        _font, metrics.unitWidth(),
        fontName + u'|' + QString::number(metrics.fontSize) + u'|' +
            QString::number(metrics.cellSize)});
  } else {
    _controller->clearSpec();
  }
  viewport()->update();
}

// Changes nothing when the inset and the row height of every block already fit, so setting the
// same paper again keeps the undo history. The first block that differs ends the check, and then
// the whole document is formatted.
void WritingArea::applyLayoutFormats() {
  QTextDocument* doc = document();
  QTextFrameFormat frame = doc->rootFrame()->frameFormat();
  bool uniform = frame.leftMargin() == _metrics.textInset;
  for (QTextBlock block = doc->begin(); block.isValid() && uniform; block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    uniform = format.lineHeightType() == QTextBlockFormat::FixedHeight &&
              format.lineHeight() == _metrics.rowPitch;
  }
  if (uniform)
    return;
  // The text's inset and row height are layout, not an edit: they stay out of the undo
  // history (which starts anew).
  const bool undo = doc->isUndoRedoEnabled();
  // Turning undo off is what empties the history; the former state is put back once the formats
  // are in.
  doc->setUndoRedoEnabled(false);
  frame.setLeftMargin(_metrics.textInset);
  doc->rootFrame()->setFrameFormat(frame);
  QTextCursor cursor(doc);
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setLineHeight(_metrics.rowPitch, QTextBlockFormat::FixedHeight);
  format.setTopMargin(0);
  format.setBottomMargin(0);
  cursor.mergeBlockFormat(format);
  doc->setUndoRedoEnabled(undo);
}

void WritingArea::applyColors() {
  const PaperPalette& paper = paperPalette(_metrics.paper);
  QPalette colors = palette();
  // The base class paints after the paper, so an opaque base colour would cover it.
  colors.setColor(QPalette::Base, Qt::transparent);
  // The text colour is the caret's; the text itself is coloured by the controller
  // (plain papers) or drawn here (grid papers). A preedit shows in the caret colour.
  colors.setColor(QPalette::Text, kCaret);
  const bool grid = _metrics.isGrid();
  // On grid papers paintEvent draws the selection square by square, and the base class must not
  // add its own highlight to it.
  colors.setColor(QPalette::Highlight, grid ? QColor(Qt::transparent) : _selectionColor);
  colors.setColor(QPalette::HighlightedText, grid ? QColor(Qt::transparent) : paper.ink);
  // This raises a palette change that comes back through changeEvent; the text colour is already
  // the caret's by then, so it ends there.
  setPalette(colors);
  _controller->setInk(paper.ink);
}

void WritingArea::setSelectionColor(const QColor& color) {
  if (_selectionColor == color)
    return;
  _selectionColor = color;
  applyColors();
  viewport()->update();
}

void WritingArea::setPlaceholder(const QString& placeholder) {
  _placeholder = placeholder;
  viewport()->update();
}

// The row formats are checked again after the text is set, because lines of another height would
// no longer meet the rows of the paper.
void WritingArea::replaceText(const QString& text) {
  setPlainText(text);
  applyLayoutFormats();
  moveCursor(QTextCursor::Start);
}

// Each paragraph separator is exchanged for one line feed, so the length stays the same and
// indexes into the result match document positions.
QString WritingArea::writtenText() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

// The pair "\r\n" has to go first: replacing "\r" before it would turn one break into two line
// feeds.
QString WritingArea::heldForm(const QString& text) {
  QString held = text;
  held.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  held.replace(u'\r', u'\n');
  held.replace(QChar::ParagraphSeparator, u'\n');
  return held;
}

void WritingArea::moveCaretToEnd() {
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
}

qreal WritingArea::scrollY() const { return verticalScrollBar()->value(); }

// Gives 0 while the block has no laid-out line. The document position is first made relative to
// its block, then moved past any preedit text, which the layout counts and the document does not.
qreal WritingArea::characterX(int position) const {
  const QTextBlock block = document()->findBlock(position);
  const QTextLayout* layout = block.layout();
  if (layout == nullptr || layout->lineCount() == 0)
    return 0;
  int at = position - block.position();
  if (const GridBlockData* data = GridTextController::blockData(block))
    at = data->layoutPosition(at);
  const QTextLine line = layout->lineForTextPosition(at);
  return layout->position().x() + (line.isValid() ? line.cursorToX(at) : 0);
}

qreal WritingArea::glyphShift(qreal baseline) const {
  // The small step back keeps a baseline lying exactly on a row's lower edge in that row: with a
  // pitch of 40, baseline 40 gives row 0 and not 1.
  const int row = qFloor((baseline - 0.01) / _metrics.rowPitch);
  const qreal middle = WritingPaperPainter::squareTop(_metrics, row) + _metrics.cellSize / 2.0;
  // Negative moves the glyph up. With a square's middle at 60, a baseline at 75 and a glyph middle
  // of -10, the shift is 60 - 65 = -5.
  return middle - (baseline + _glyphMiddle);
}

QTextBlock WritingArea::firstVisibleBlock(int top) const {
  // The point is in viewport coordinates, so the scroll offset must not be added here.
  return cursorForPosition(QPoint(0, qMax(0, top))).block();
}

QList<QRectF> WritingArea::selectionBoxes() const {
  QList<QRectF> boxes;
  const QTextCursor cursor = textCursor();
  if (!_metrics.isGrid() || !cursor.hasSelection())
    return boxes;
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  const qreal scroll = scrollY();
  const qreal bottom = scroll + viewport()->height();
  QTextBlock block = document()->findBlock(start);
  const QTextBlock firstShown = firstVisibleBlock(0);
  // A selection that begins above the view is taken up at the first block shown, which spares
  // walking a long text at each repaint.
  if (firstShown.isValid() && firstShown.position() > block.position())
    block = firstShown;
  for (; block.isValid() && block.position() < end; block = block.next()) {
    const QTextLayout* layout = block.layout();
    const GridBlockData* data = GridTextController::blockData(block);
    if (layout == nullptr || data == nullptr)
      continue;
    if (layout->position().y() > bottom)
      break;
    // Both ends are cut to the block, and the length less one leaves out its separator. For a
    // block at 10 with five characters and a selection from 12 to 30, this gives 2 to 5.
    const int from = qMax(start, block.position()) - block.position();
    const int to = qMin(end, block.position() + block.length() - 1) - block.position();
    for (int i = from; i < to; ++i) {
      const int at = data->layoutPosition(i);
      if (at >= data->layout.unitSlots.size())
        break;
      const GridPiece& piece = data->layout.pieceAt(at);
      // A piece of several characters gets one box, added at its first character; pieces without
      // width get none.
      if (piece.units <= 0 || piece.start != at)
        continue;
      const QTextLine line = layout->lineForTextPosition(at);
      if (!line.isValid())
        continue;
      const qreal baseline = layout->position().y() + line.y() + line.ascent();
      const int row = qFloor((baseline - 0.01) / _metrics.rowPitch);
      const qreal x = layout->position().x() + line.cursorToX(at);
      boxes.append(QRectF(x - horizontalScrollBar()->value(),
                          WritingPaperPainter::squareTop(_metrics, row) - scroll,
                          piece.advance() * _metrics.unitWidth(), _metrics.cellSize));
    }
  }
  return boxes;
}

void WritingArea::paintEvent(QPaintEvent* event) {
  {
    // This painter's scope must close before the base class opens its own on the same viewport.
    QPainter painter(viewport());
    _paperPainter.paint(painter, _metrics, paperPalette(_metrics.paper), scrollY(),
                        viewport()->height(), viewport()->devicePixelRatioF());
    if (_metrics.isGrid() && hasFocus())
      WritingPaperPainter::paintSelection(painter, selectionBoxes(), _selectionColor);
    paintPlaceholder(painter);
  }
  QTextEdit::paintEvent(event);
  if (_controller->spec()) {
    QPainter painter(viewport());
    paintGlyphs(painter, event->rect());
  }
}

void WritingArea::paintGlyphs(QPainter& painter, const QRect& clip) const {
  const QPointF offset(-horizontalScrollBar()->value(), -scrollY());
  painter.setPen(paperPalette(_metrics.paper).ink);
  QAbstractTextDocumentLayout* documentLayout = document()->documentLayout();
  for (QTextBlock block = firstVisibleBlock(clip.top()); block.isValid(); block = block.next()) {
    const QRectF box = documentLayout->blockBoundingRect(block).translated(offset);
    // Blocks run from top to bottom, so the first one below the clip ends the walk.
    if (box.top() > clip.bottom())
      break;
    const QTextLayout* layout = block.layout();
    const GridBlockData* data = GridTextController::blockData(block);
    if (layout == nullptr || data == nullptr || box.bottom() < clip.top())
      continue;
    const QPointF origin = layout->position() + offset;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const qreal shift = glyphShift(layout->position().y() + line.y() + line.ascent());
      const int end = line.textStart() + line.textLength();
      // Characters with equal spacing are centred by the same shift: one run each.
      for (int at = line.textStart(); at < end;) {
        // Preedit text is left to the base class, which has already painted it.
        if (data->isPreedit(at) || at >= data->spacings.size()) {
          ++at;
          continue;
        }
        const qreal spacing = data->spacings.at(at);
        // Spacings of 6, 6 and 0 give two runs, the first holding two characters.
        int next = at + 1;
        while (next < end && !data->isPreedit(next) && next < data->spacings.size() &&
               data->spacings.at(next) == spacing)
          ++next;
        // The spacing follows the glyph, so moving right by half of it leaves equal room on both
        // sides: 6 of spacing moves the glyph by 3.
        for (const QGlyphRun& run : line.glyphRuns(at, next - at))
          painter.drawGlyphRun(origin + QPointF(spacing / 2, shift), run);
        at = next;
      }
    }
  }
}

void WritingArea::paintPlaceholder(QPainter& painter) const {
  const QTextBlock first = document()->begin();
  // An empty document still counts one character, its closing separator. A preedit hides the
  // placeholder too, though the document is still empty then.
  if (_placeholder.isEmpty() || document()->characterCount() > 1 ||
      (first.layout() != nullptr && !first.layout()->preeditAreaText().isEmpty()))
    return;
  painter.setFont(_font);
  painter.setPen(paperPalette(_metrics.paper).hint);
  const QFontMetricsF metrics(_font);
  // Before the first line is laid out, the font's ascent stands in for its baseline.
  const qreal baseline = first.layout() != nullptr && first.layout()->lineCount() > 0
                             ? first.layout()->lineAt(0).y() + first.layout()->lineAt(0).ascent()
                             : metrics.ascent();
  const qreal top = -scrollY();
  if (!_metrics.isGrid()) {
    painter.drawText(QPointF(_metrics.textInset, top + baseline), _placeholder);
    return;
  }
  // Each character in its own square, like the text will be.
  const qreal y = top + baseline + glyphShift(baseline);
  qreal x = 0;
  for (const QChar c : _placeholder) {
    const qreal width = metrics.horizontalAdvance(c);
    // Half the room left over goes before the character: a width of 28 in a cell of 40 starts 6
    // in.
    painter.drawText(QPointF(x + (_metrics.cellSize - width) / 2, y), QString(c));
    x += _metrics.cellSize;
  }
}

void WritingArea::inputMethodEvent(QInputMethodEvent* event) {
  // The base class goes first, so that the block's layout holds the new preedit when the
  // controller plans it.
  QTextEdit::inputMethodEvent(event);
  // A changed preedit changes no text, so the block is planned again here: the
  // neighbours of a word being composed lose their gaps until it is committed.
  const QTextBlock block = textCursor().block();
  _controller->rehighlightBlock(block);
  _controller->keepPreeditUnspaced(block);
}

void WritingArea::insertFromMimeData(const QMimeData* source) {
  // Pasted and dropped text arrives as plain text typed at the caret: the new
  // paragraphs take the block format of the caret's (one row of the paper high) and
  // the paste stays one step of the undo history. A text fragment would bring blocks
  // of the default format, whose rows the grid would draw over each other.
  if (source == nullptr || !source->hasText())
    return;
  // textCursor returns a copy, so the caret moves past the inserted text when the cursor is set
  // back.
  QTextCursor cursor = textCursor();
  cursor.insertText(source->text());
  setTextCursor(cursor);
  ensureCursorVisible();
}

void WritingArea::focusInEvent(QFocusEvent* event) {
  // The selection squares are painted while the field has focus, so gaining or losing it needs a
  // repaint of the whole viewport.
  QTextEdit::focusInEvent(event);
  viewport()->update();
}

void WritingArea::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  viewport()->update();
}

void WritingArea::changeEvent(QEvent* event) {
  QTextEdit::changeEvent(event);
  // The style may hand the field a new palette; the paper's colours stay.
  if (event->type() == QEvent::PaletteChange && palette().color(QPalette::Text) != kCaret)
    applyColors();
}
