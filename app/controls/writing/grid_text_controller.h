#pragma once
// Puts the characters of a text document into the squares of grid paper. It is the
// document's syntax highlighter: for every block that changes it plans the block's
// text with planGridText (the input method's preedit in place, so that no gap is made
// next to a word being composed) and gives each character an absolute letter spacing
// that makes it advance by exactly its half-squares. The text itself is never changed:
// copying, saving and counting see exactly what was typed. Each character's width is
// measured once per font and size. The plan of every block stays with the block
// (GridBlockData) for the editor, which draws the glyphs centred in their squares and
// the selection square by square. Without a spec the text is laid out normally.
// UI thread only.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSyntaxHighlighter>
#include <QTextBlockUserData>

#include <memory>
#include <optional>

#include "models/grid_typography.h"

class QFontMetricsF;
class QTextBlock;

struct GridTextSpec {
  QFont font;            // the writing font at its size
  qreal unitWidth = 18;  // half a square
  // Font member name, "|", font size, "|", square size: the measurement cache's key.
  QString fontKey;

  bool operator==(const GridTextSpec&) const = default;
};

// The plan of one block, in the positions of its layout (the block's text with the
// preedit inserted at preeditStart).
class GridBlockData final : public QTextBlockUserData {
 public:
  GridLayout layout;
  // The letter spacing given to each code unit (0 for preedit and line breaks).
  QList<qreal> spacings;
  int preeditStart = -1;
  int preeditLength = 0;

  bool isPreedit(int position) const {
    return preeditStart >= 0 && position >= preeditStart &&
           position < preeditStart + preeditLength;
  }
  // The layout position of a position of the block's own text.
  int layoutPosition(int textPosition) const {
    return preeditStart >= 0 && textPosition >= preeditStart ? textPosition + preeditLength
                                                             : textPosition;
  }
};

class GridTextController final : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit GridTextController(QTextDocument* document);
  ~GridTextController() override;

  // Grid mode on with `spec`; an equal spec changes nothing (the cache stays).
  void setSpec(const GridTextSpec& spec);
  // Grid mode off: the cache and every block's plan are dropped.
  void clearSpec();
  const std::optional<GridTextSpec>& spec() const { return _spec; }

  // The colour of the text that the editor leaves to the document to draw (every
  // character without a spec; none with one, where the editor draws the glyphs).
  void setInk(const QColor& ink);

  // Takes the letter spacing off the input method's preedit in `block`, after the block
  // was planned: the text engine stretches the format of the character before a
  // preedit over it, which would put the composed letters into squares.
  void keepPreeditUnspaced(const QTextBlock& block);

  // The plan of `block`, or null when it has none (no spec).
  static const GridBlockData* blockData(const QTextBlock& block);

  // The width of `text` alone in the font of the grid settings (`GridTextSpec`), without spacing, from the cache.
  qreal measure(const QString& text);
  int measureCacheSize() const { return static_cast<int>(_measureCache.size()); }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat _spacedFormat(qreal spacing) const;

  std::optional<GridTextSpec> _spec;
  QHash<QString, qreal> _measureCache;
  std::unique_ptr<QFontMetricsF> _metrics;
  QColor _ink;
};
