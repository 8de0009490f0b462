#pragma once
// The lesson text of the practice screen, following a typing session: Chinese lessons
// as rows of character cells, each Chinese character in its field grid (田字格) with its
// pinyin above on request; English lessons on four-line paper. Done, current, passed-over
// and pending characters have their own colours, the current one turns red while the
// session flashes an error, and the line being typed is kept in the vertical middle of
// the panel (animated over 220 ms, only when the line changes).
//
// One widget paints the whole panel. Geometry (cell and line positions, fonts, laid-out
// English lines) is computed when the size, the display settings or the lesson change,
// never per key; a key repaints only the cells or line it changed, and painting covers
// only the rows inside the damaged rectangle, so a lesson of thousands of characters
// costs what its visible rows cost.
//
// What stands still is kept as pixels: the panel card, and the card with the ruled
// lines or field grids of the rows in view. A key's repaint copies those and draws the
// characters, the cursor and the current cell's grid over them. While the text scrolls
// to a new line, the rows it passes over are painted once into a strip that each frame
// copies at its offset; the frame the scroll comes to rest on is painted as at rest.
//
// After each key the view paints ahead what the next correct key will change, so that
// key's repaint is a copy. The view is opaque: its pictures start with the screen's
// background, which is all there is behind it.

#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <vector>

#include "models/practice_display.h"
#include "theme/painted_layer.h"
#include "theme/prepared_frame.h"

class QVariantAnimation;
class TypingSession;

// How the lesson text is shown, from the learner's settings.
struct TextDisplay {
  double textScale = 1.0;  // used within 0.75 … 1.6
  double textWidth = 1.0;  // share of the width, used within 0.55 … 1.0
  bool showPinyin = true;  // Chinese lessons only
  PracticeFont font = PracticeFont::kaiti;

  bool operator==(const TextDisplay&) const = default;
};

// The sizes of the text for a lesson shown in a panel; pure, for the view and its tests.
struct TextMetrics {
  qreal scale = 1;
  qreal panelWidth = 0;
  qreal available = 0;      // the width a line may take
  qreal cellWidth = 0;      // Chinese: every cell of the lesson
  qreal cellHeight = 0;
  qreal lineSpacing = 0;
  qreal squareSide = 0;     // Chinese: the field grid
  qreal chineseFontSize = 0;
  qreal otherFontSize = 0;  // Chinese: characters that are not Chinese
  qreal handFontSize = 0;   // English: after fitting the widest line
  qreal fitFactor = 1;      // English: 0.4 … 1

  // `widestLine`: Chinese, the largest number of units in a line; English, the width of
  // the widest line at the base handwriting size.
  static TextMetrics compute(bool chinese, const TextDisplay& display, qreal width,
                             qreal widestLine);
};

class TypingTextView final : public QWidget {
  Q_OBJECT

 public:
  // The session must outlive the view.
  explicit TypingTextView(const TypingSession& session, QWidget* parent = nullptr);
  ~TypingTextView() override;

  void setDisplay(const TextDisplay& display);
  const TextDisplay& display() const { return _display; }

  const TextMetrics& metrics() const { return _metrics; }
  // The panel in widget coordinates.
  QRectF panelRect() const;
  // The height from one line's top to the next one's.
  qreal lineExtent() const;
  // The scroll offset of the text and the offset that centres `line`.
  qreal scrollOffset() const { return _scroll; }
  qreal scrollTargetFor(int line) const;
  qreal maxScroll() const;
  bool isScrolling() const;
  // Chinese: the cell of the unit at `unitIndex`; English: the box of its line. In
  // widget coordinates at the current scroll offset; empty for units that are not drawn.
  QRectF unitRect(int unitIndex) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Row {
    int line = 0;      // ordinal among the lesson's lines
    qreal top = 0;     // in content coordinates
    qreal left = 0;    // of the first cell (Chinese) or the line box (English)
    int first = 0;     // index of the line's first unit
    int count = 0;     // units in the line
    std::unique_ptr<QTextLayout> layout;  // English only
    std::vector<qreal> edges;             // English: x of each unit's start, then the end
    std::vector<int> offsets;             // English: each unit's position in the line text
    QList<int> spaces;                    // English only
  };

  // What of the session the text shows.
  struct TextState {
    int index = 0;
    bool flash = false;
    bool finished = false;

    bool operator==(const TextState&) const = default;
  };

  bool isChinese() const;
  TextState sessionState() const;
  void relayout();
  void sessionChanged();
  void scrollToCurrentLine(bool animate);
  void setScroll(qreal offset);
  void invalidateUnit(int unitIndex);
  // The units from `from` to `to` as they are repainted, within the panel.
  QRegion unitsDamage(int from, int to) const;
  // Paints what the next correct key will show (asked for once this key's repaint is out).
  void prepareNextKey();
  // Whether the prepared picture shows `state` at the current scroll and covers `area`.
  bool isPreparedFor(const TextState& state, const QRegion& area) const;
  int rowOfUnit(int unitIndex) const;
  qreal contentTop() const;

  // `top` below is the y of the content's top edge (the rows are placed from it): the
  // widget's at the current scroll offset, or the scroll strip's.
  QRectF unitRectAt(int unitIndex, qreal top) const;
  QRect unitDamageAt(int unitIndex, qreal top) const;
  // The rows reaching into `area`, as a range of indexes.
  std::pair<std::size_t, std::size_t> rowsIn(const QRect& area, qreal top) const;

  void paintResting(QPainter& painter, const QRegion& region, const TextState& state);
  void paintScrolling(QPainter& painter, const QRegion& region);
  // The screen's background and, on it, the panel card with its shadow.
  void paintPanelCard(QPainter& painter) const;
  // What stands still in a row: the ruled lines (English) or the field grids (Chinese),
  // the current cell's own grid or box only `withCurrent`.
  void paintRuling(QPainter& painter, const QRect& area, qreal top, const TextState& state,
                   bool withCurrent) const;
  // What a key changes, over the ruling: at rest (`overLayer`) the current cell's grid is
  // painted again on a clean card first.
  void paintContent(QPainter& painter, const QRect& area, qreal top, const TextState& state,
                    bool overLayer);
  void paintChineseRuling(QPainter& painter, const Row& row, const QRect& area, qreal top,
                          const TextState& state, bool withCurrent) const;
  void paintChineseContent(QPainter& painter, const Row& row, const QRect& area, qreal top,
                           const TextState& state, bool overLayer);
  void paintEnglishContent(QPainter& painter, const Row& row, const QRect& area, qreal top,
                           const TextState& state) const;
  // Whether `damage` lies clear of the panel's rounded corners and outline.
  bool insidePanel(const QRect& damage) const;
  void clipToPanel(QPainter& painter, const QRect& damage) const;
  // The scroll strip: the rows between the animation's ends, painted at its lower offset.
  bool ensureScrollStrip();
  void repaintStrip(int unitIndex);

  const TypingSession& _session;
  TextDisplay _display;
  TextMetrics _metrics;
  std::vector<Row> _rows;
  std::vector<int> _unitRow;  // unit index → row, -1 for line breaks
  QFont _chineseFont;
  QFont _otherFont;
  QFont _pinyinFont;
  QFont _handFont;
  qreal _englishLineHeight = 0;
  qreal _contentHeight = 0;
  qreal _scroll = 0;
  int _scrolledLine = 0;
  bool _firstShow = true;
  // What the last change showed of the session, to repaint only what a change touched.
  TextState _shown;
  QVariantAnimation* _scrollAnimation = nullptr;
  PaintedLayer _cardLayer;    // the panel card and its shadow
  PaintedLayer _rulingLayer;  // the card with the ruling of the rows in view
  qreal _rulingScroll = 0;    // the scroll offset the ruling layer shows
  QPixmap _scrollStrip;
  qreal _stripScroll = 0;     // the scroll offset the strip's top shows
  PreparedFrame _prepared;    // the next correct key's repaint
  TextState _preparedState;   // what it shows
  qreal _preparedScroll = 0;  // at this scroll offset
};
