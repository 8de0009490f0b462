#include "controls/writing/grid_text_controller.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// A font that lays characters out one by one: kerning would move letters out of their
// squares. (With letter spacing set, the text engine leaves ligatures out by itself.)
QFont measuringFont(QFont font) {
  font.setKerning(false);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  font.setWordSpacing(0);
  return font;
}

}  // namespace

GridTextController::GridTextController(QTextDocument* document) : QSyntaxHighlighter(document) {}

GridTextController::~GridTextController() = default;

void GridTextController::setSpec(const GridTextSpec& spec) {
  if (_spec == spec)
    return;
  _spec = spec;
  _measureCache.clear();
  _metrics = std::make_unique<QFontMetricsF>(measuringFont(spec.font));
  rehighlight();
}

void GridTextController::clearSpec() {
  if (!_spec)
    return;
  _spec.reset();
  _measureCache.clear();
  _metrics.reset();
  if (QTextDocument* doc = document()) {
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
      block.setUserData(nullptr);
  }
  rehighlight();
}

void GridTextController::setInk(const QColor& ink) {
  if (_ink == ink)
    return;
  _ink = ink;
  if (!_spec)
    rehighlight();
}

void GridTextController::keepPreeditUnspaced(const QTextBlock& block) {
  QTextLayout* layout = block.layout();
  if (!_spec || layout == nullptr || layout->preeditAreaText().isEmpty())
    return;
  const int start = layout->preeditAreaPosition();
  const int end = start + static_cast<int>(layout->preeditAreaText().size());
  QList<QTextLayout::FormatRange> ranges;
  for (const QTextLayout::FormatRange& range : layout->formats()) {
    const int rangeEnd = range.start + range.length;
    if (range.start < start && rangeEnd > start) {
      ranges.append({range.start, start - range.start, range.format});
      if (rangeEnd > end)
        ranges.append({end, rangeEnd - end, range.format});
    } else {
      ranges.append(range);  // the input method's own, or clear of the preedit
    }
  }
  layout->setFormats(ranges);
  document()->markContentsDirty(block.position(), block.length());
}

const GridBlockData* GridTextController::blockData(const QTextBlock& block) {
  return dynamic_cast<const GridBlockData*>(block.userData());
}

qreal GridTextController::measure(const QString& text) {
  if (!_metrics)
    return 0;
  const QString key = _spec->fontKey + QChar(u'\0') + text;
  const auto found = _measureCache.constFind(key);
  if (found != _measureCache.constEnd())
    return *found;
  const qreal width = _metrics->horizontalAdvance(text);
  _measureCache.insert(key, width);
  return width;
}

QTextCharFormat GridTextController::_spacedFormat(qreal spacing) const {
  QTextCharFormat format;
  format.setFontKerning(false);
  format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  format.setFontLetterSpacing(spacing);
  // The editor draws these glyphs itself, centred in their squares.
  format.setForeground(Qt::transparent);
  return format;
}

void GridTextController::highlightBlock(const QString& text) {
  if (!_spec) {
    if (_ink.isValid() && !text.isEmpty()) {
      QTextCharFormat ink;
      ink.setForeground(_ink);
      setFormat(0, static_cast<int>(text.size()), ink);
    }
    return;
  }

  // The preedit is not part of the document; plan the block as it is shown.
  const QTextLayout* shown = currentBlock().layout();
  const QString preedit = shown != nullptr ? shown->preeditAreaText() : QString();
  const int preeditStart =
      preedit.isEmpty() ? -1 : qBound(0, shown->preeditAreaPosition(), int(text.size()));
  const int preeditLength = static_cast<int>(preedit.size());
  const QString planned =
      preeditStart < 0 ? text : text.left(preeditStart) + preedit + text.mid(preeditStart);

  auto* data = dynamic_cast<GridBlockData*>(currentBlockUserData());
  if (data == nullptr) {
    data = new GridBlockData;  // the block takes ownership
    setCurrentBlockUserData(data);
  }
  data->layout = planGridText(planned, preeditStart, preeditStart + preeditLength);
  data->preeditStart = preeditStart;
  data->preeditLength = preeditLength;
  data->spacings.fill(0, planned.size());

  // Consecutive characters with equal spacing share one format range; all Chinese
  // characters of one font are equally wide, so a Chinese line is usually one range.
  int runStart = -1;
  int runLength = 0;
  qreal runSpacing = 0;
  const auto closeRun = [&] {
    if (runStart >= 0 && runLength > 0)
      setFormat(runStart, runLength, _spacedFormat(runSpacing));
    runStart = -1;
    runLength = 0;
  };
  for (const GridPiece& piece : std::as_const(data->layout.pieces)) {
    if (piece.units == 0 || data->isPreedit(piece.start)) {
      closeRun();
      continue;
    }
    // A tab advances to the next tab stop, which the editor puts at every square.
    const qreal spacing = piece.text == u"\t"
                              ? 0
                              : piece.advance() * _spec->unitWidth - measure(piece.text);
    for (int k = 0; k < piece.length; ++k)
      data->spacings[piece.start + k] = spacing;
    const int textStart =
        preeditStart >= 0 && piece.start >= preeditStart ? piece.start - preeditLength
                                                         : piece.start;
    if (runStart >= 0 && runSpacing == spacing && runStart + runLength == textStart) {
      runLength += piece.length;
    } else {
      closeRun();
      runStart = textStart;
      runLength = piece.length;
      runSpacing = spacing;
    }
  }
  closeRun();
}
