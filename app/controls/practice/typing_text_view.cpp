/*
 * Shows a lesson's lines as scrolling rows in a rounded panel and marks the unit to type next.
 * relayout() turns the lesson, the display settings and the width into rows, and hit boxes, damage
 * and painting all derive from those rows plus the scroll offset. A session change repaints just
 * the units whose look changed, then schedules a picture of what the next right key will show. A
 * paint event copies that picture if it fits, paints text over a cached ruling layer, or, during a
 * scroll animation, copies a shifted strip of prepainted rows.
 */
#include "controls/practice/typing_text_view.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLine>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "controls/common/card_painter.h"
#include "controls/practice/four_line_grid_painter.h"
#include "controls/practice/tian_zi_ge_painter.h"
#include "engine/typing_session.h"
#include "theme/app_palette.h"
#include "theme/banded_paint.h"
#include "theme/cached_text.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Must not exceed kPad: while scrolling, the rows are clipped to a rectangle set in by this
// radius. They start 22 in and the clip 18 in, so the text's edge stays visible.
constexpr qreal kPanelRadius = 18;
constexpr qreal kPad = 22;  // the text's inner margin on every side of the panel
constexpr int kScrollMs = 220;

enum class UnitState { current, done, automatic, pending };

// Looks at the first code point only, joined from its surrogates if need be, and accepts two
// ranges of ideographs. Chinese punctuation such as U+3002 fails the test, so it gets no field
// grid and is drawn in the other font.
bool isChineseCharacter(const QString& text) {
  if (text.isEmpty()) {
    return false;
  }
  const char32_t first = text.toUcs4().value(0);
  return (first >= 0x4E00 && first <= 0x9FFF) || (first >= 0x3400 && first <= 0x4DBF);
}

BoxShadow panelShadow() {
  return {QColor(0, 0, 0, qRound(255 * 0.04)), 14, QPointF(0, 6)};
}

}  // namespace

// `widestLine` is a number of units in a Chinese lesson and a pixel width in an English one.
// Example for Chinese: width 1000, share 0.8 and scale 1 give a panel of 800 with 756 available;
// 20 units would allow 37.8 each, so cells stop at 35, while 30 units shrink them to 25.2 and the
// characters to about 21.2.
TextMetrics TextMetrics::compute(bool chinese, const TextDisplay& display, qreal width,
                                 qreal widestLine) {
  TextMetrics m;
  const qreal s = std::clamp(display.textScale, 0.75, 1.6);
  const qreal share = std::clamp(display.textWidth, 0.55, 1.0);
  m.scale = s;
  // The panel keeps at least 240 even at a small share, but never grows wider than the view
  // itself: a view of 200 gets a panel of 200.
  m.panelWidth = std::min(width, std::max(240.0, share * width));
  m.available = std::max(0.0, m.panelWidth - 2 * kPad);
  if (chinese) {
    const qreal n = std::max(1.0, widestLine);
    m.cellWidth = std::min(35 * s, std::max(6.0, m.available / n));
    m.cellHeight = display.showPinyin ? 59 * s : 44 * s;
    m.lineSpacing = 10 * s;
    m.squareSide = std::min(m.cellWidth, 38 * s);
    m.chineseFontSize = std::min(30 * s, 0.84 * m.squareSide);
    m.otherFontSize = 28 * s;
  } else {
    const qreal widest = std::max(1.0, widestLine);
    // The widest line must have been measured at the unshrunk size of 23 * s, because the factor
    // is applied to that size. With 756 available and a line of 1008 the factor is 0.75 and the
    // font 17.25; below 0.4 it shrinks no further.
    m.fitFactor = widest > m.available ? std::clamp(m.available / widest, 0.4, 1.0) : 1.0;
    m.handFontSize = 23 * s * m.fitFactor;
    m.cellHeight = 37 * s;
    m.lineSpacing = 26 * s;
  }
  return m;
}

TypingTextView::TypingTextView(const TypingSession& session, QWidget* parent)
    : QWidget(parent), _session(session) {
  // Qt no longer clears the background before a paint event, so each path through paintEvent() has
  // to cover its whole region, including the strips beside the panel and its corners.
  // paintPanelCard() does this by filling the full widget before it draws the card.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(QStringLiteral("练习文本"));
  _scrollAnimation = new QVariantAnimation(this);
  _scrollAnimation->setDuration(kScrollMs);
  _scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);
  connect(_scrollAnimation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setScroll(value.toReal()); });
  // The frame at rest is painted from the rows themselves, not from the strip.
  connect(_scrollAnimation, &QAbstractAnimation::stateChanged, this,
          [this](QAbstractAnimation::State state) {
            if (state == QAbstractAnimation::Stopped && !_scrollStrip.isNull()) {
              _scrollStrip = QPixmap();
              update(panelRect().toAlignedRect());
            }
            // prepareNextKey() gives up while a scroll runs, so it has to be asked again once the
            // offset has settled.
            if (state == QAbstractAnimation::Stopped) {
              _prepared.schedule(*this);
            }
          });
  connect(&session, &TypingSession::changed, this, &TypingTextView::sessionChanged);
  // sessionChanged() compares against these values, so they have to match the session before the
  // first change arrives.
  _shown = sessionState();
  _scrolledLine = session.currentLineID();
  relayout();
}

TypingTextView::~TypingTextView() {
  // A scroll still running stops when its animation is deleted with the children, after
  // this view's members are gone: what it reports then must not reach them.
  _scrollAnimation->disconnect(this);
}

bool TypingTextView::isChinese() const {
  return _session.lesson().mode == PracticeMode::chinese;
}

TypingTextView::TextState TypingTextView::sessionState() const {
  return {_session.index(), _session.errorFlash(), _session.finished()};
}

// The rows must be laid out before the scroll target is computed, since the target depends on the
// row height and the content height. The final update() is needed because setScroll() stays silent
// when the offset happens to be the same.
void TypingTextView::setDisplay(const TextDisplay& display) {
  if (display == _display) {
    return;
  }
  _display = display;
  relayout();
  scrollToCurrentLine(false);
  update();
}

QRectF TypingTextView::panelRect() const {
  const qreal left = (width() - _metrics.panelWidth) / 2;
  return {left, 0, _metrics.panelWidth, qreal(height())};
}

// The distance from one row's top to the next. It has to equal the step relayout() uses between
// rows, or scroll targets drift further off with each line. A Chinese row with pinyin at scale 1
// gives 10 + 59 = 69.
qreal TypingTextView::lineExtent() const {
  if (isChinese()) {
    return _metrics.lineSpacing + _metrics.cellHeight;
  }
  return _metrics.lineSpacing + (_englishLineHeight > 0 ? _englishLineHeight : _metrics.cellHeight);
}

qreal TypingTextView::maxScroll() const {
  return std::max(0.0, _contentHeight - height());
}

qreal TypingTextView::scrollTargetFor(int line) const {
  const qreal extent = lineExtent();
  return std::clamp(line * extent - height() / 2.0 + extent / 2, 0.0, maxScroll());
}

bool TypingTextView::isScrolling() const {
  return _scrollAnimation->state() == QAbstractAnimation::Running;
}

// The y of the first row in widget coordinates. Geometry and painting take such a top as a
// parameter, so the same code also serves the scroll strip, which has a top of its own.
qreal TypingTextView::contentTop() const {
  return kPad - _scroll;
}

// Rebuilds metrics, fonts and rows, in that order, as each step reads the one before. It has to
// run after any change of width or display settings. At the end it drops everything painted from
// the old rows, but it does not ask for a repaint; that is left to the callers.
void TypingTextView::relayout() {
  const LessonData& lesson = _session.lesson();
  const QList<LessonLine>& lines = lesson.lines();
  const bool chinese = isChinese();
  qreal widest = 0;
  if (chinese) {
    for (const LessonLine& line : lines) {
      widest = std::max<qreal>(widest, line.units.size());
    }
  } else {
    // Measured with the same size and clamp that TextMetrics::compute() starts from; another size
    // here would make its fit factor wrong.
    const QFontMetricsF base(handText(23 * std::clamp(_display.textScale, 0.75, 1.6)));
    for (const LessonLine& line : lines) {
      widest = std::max(widest, base.horizontalAdvance(line.text()));
    }
  }
  _metrics = TextMetrics::compute(chinese, _display, width(), widest);
  const QRectF panel = panelRect();
  if (chinese) {
    const QString fontName = name(_display.font);
    _chineseFont = kaiText(_metrics.chineseFontSize, fontName);
    _otherFont = kaiText(_metrics.otherFontSize, fontName);
    _pinyinFont = fontFromStack(interfaceFontStack(), 10.5 * _metrics.scale, 500);
    _englishLineHeight = 0;
  } else {
    _handFont = handText(_metrics.handFontSize);
    _englishLineHeight = _metrics.handFontSize * 1.45;
  }

  _rows.clear();
  _rows.reserve(lines.size());
  // Units that no line holds keep -1, which rowOfUnit() passes on.
  _unitRow.assign(lesson.units.size(), -1);
  const qreal rowHeight = chinese ? _metrics.cellHeight : _englishLineHeight;
  qreal top = 0;
  for (const LessonLine& line : lines) {
    Row row;
    row.line = line.id;
    row.top = top;
    row.first = line.start;
    row.count = static_cast<int>(line.units.size());
    if (chinese) {
      row.left = panel.left() + (panel.width() - row.count * _metrics.cellWidth) / 2;
    } else {
      row.left = panel.left() + kPad;
      row.layout = std::make_unique<QTextLayout>(line.text(), _handFont);
      row.layout->beginLayout();
      QTextLine textLine = row.layout->createLine();
      // A width no line reaches keeps the whole text in one QTextLine, so cursorToX() can give the
      // position of every unit in the row.
      textLine.setLineWidth(1e6);
      textLine.setPosition(QPointF(0, 0));
      row.layout->endLayout();
      row.layout->setCacheEnabled(true);
      // Offsets count UTF-16 units, as QTextLayout does, and not practice units. The units "a", "
      // " and "b" give offsets 0, 1, 2 and then 3 as the closing entry, with a space at 1. This
      // relies on line.text() being the units joined in order.
      int offset = 0;
      for (int i = 0; i < row.count; ++i) {
        if (line.units[i].c() == QStringLiteral(" ")) {
          row.spaces.append(offset);
        }
        row.offsets.push_back(offset);
        row.edges.push_back(textLine.cursorToX(offset));
        offset += static_cast<int>(line.units[i].c().size());
      }
      // One entry more than there are units: the last unit's right edge and length are read from
      // index i + 1.
      row.offsets.push_back(offset);
      row.edges.push_back(textLine.cursorToX(offset));
    }
    for (int i = 0; i < row.count; ++i) {
      if (row.first + i < static_cast<int>(_unitRow.size())) {
        // The row is appended only after this loop, so the current size is the index it will get.
        _unitRow[row.first + i] = static_cast<int>(_rows.size());
      }
    }
    _rows.push_back(std::move(row));
    top += rowHeight + _metrics.lineSpacing;
  }
  // The loop adds spacing after the last row too, which is taken off again. Three rows of 59 with
  // a spacing of 10 end at 207, so the rows take 197 and the content 241 with its padding.
  const qreal rowsHeight = _rows.empty() ? 0 : top - _metrics.lineSpacing;
  _contentHeight = rowsHeight + 2 * kPad;
  // The content may have become shorter than the old offset allows.
  _scroll = std::clamp(_scroll, 0.0, maxScroll());
  _cardLayer.invalidate();
  _rulingLayer.invalidate();
  _scrollStrip = QPixmap();
  _prepared.clear();
}

// Gives -1 for an index outside the lesson or in no line. unitRectAt() turns that into an empty
// rectangle and the damage functions skip it, so callers may pass an index past the last unit.
int TypingTextView::rowOfUnit(int unitIndex) const {
  if (unitIndex < 0 || unitIndex >= static_cast<int>(_unitRow.size())) {
    return -1;
  }
  return _unitRow[unitIndex];
}

QRectF TypingTextView::unitRect(int unitIndex) const {
  return unitRectAt(unitIndex, contentTop());
}

QRectF TypingTextView::unitRectAt(int unitIndex, qreal top) const {
  const int rowIndex = rowOfUnit(unitIndex);
  if (rowIndex < 0) {
    return {};
  }
  const Row& row = _rows[rowIndex];
  const qreal y = top + row.top;
  if (isChinese()) {
    return {row.left + (unitIndex - row.first) * _metrics.cellWidth, y, _metrics.cellWidth,
            _metrics.cellHeight};
  }
  // The character's box, widened for the slant of the handwriting and the cursor.
  const int i = unitIndex - row.first;
  // Must match the margin in paintEnglishContent(), which uses it to decide which characters a
  // damaged area touches. For a font of 23 it is 8.9 on each side.
  const qreal margin = 2 + 0.3 * _metrics.handFontSize;
  // In right-to-left text the edge after a character lies left of the one before it, hence the
  // minimum and maximum.
  const qreal left = std::min(row.edges[i], row.edges[i + 1]);
  const qreal right = std::max(row.edges[i], row.edges[i + 1]);
  return {row.left + left - margin, y, right - left + 2 * margin, _englishLineHeight};
}

QRect TypingTextView::unitDamageAt(int unitIndex, qreal top) const {
  QRectF rect = unitRectAt(unitIndex, top);
  if (rect.isEmpty()) {
    return {};
  }
  if (isChinese()) {
    // Pinyin may reach beyond its cell into the neighbours.
    rect.adjust(-_metrics.cellWidth, 0, _metrics.cellWidth, 0);
  } else {
    // The cursor's outline reaches half its width above and below the line.
    rect.adjust(0, -1, 0, 1);
  }
  return rect.toAlignedRect();
}

// Joins the same rectangles that invalidateUnit() requests for these units. The two must stay
// alike: a prepared picture is used only if it covers the region of the paint event that the key
// causes.
QRegion TypingTextView::unitsDamage(int from, int to) const {
  const QRect panel = panelRect().toAlignedRect();
  QRegion damage;
  for (int unit = from; unit <= to; ++unit) {
    damage += unitDamageAt(unit, contentTop()) & panel;
  }
  return damage;
}

// Also brings the strip up to date, since a key may arrive while a scroll is running and the
// frames still to come are copied from it. The strip is redrawn from the live session, which by
// now holds the new state.
void TypingTextView::invalidateUnit(int unitIndex) {
  const QRect damage = unitDamageAt(unitIndex, contentTop());
  if (damage.isEmpty()) {
    return;
  }
  update(damage.intersected(panelRect().toAlignedRect()));
  repaintStrip(unitIndex);
}

// Finds what changed by comparing the session with the state last handled, so `_shown` may be
// overwritten only after the damage has been worked out from both.
void TypingTextView::sessionChanged() {
  const TextState now = sessionState();
  if (now == _shown) {
    // A pinyin letter inside a syllable: the text stays as it is.
    return;
  }
  if (now.index != _shown.index) {
    // Units passed over on the way (punctuation) change colour too.
    const int from = std::min(now.index, _shown.index);
    const int to = std::max(now.index, _shown.index);
    // Going from unit 10 to 12 repaints 10, 11 and 12: the old cursor, the unit passed over and
    // the new cursor. A jump of more than 64, in either direction, repaints the whole view instead
    // of gathering that many rectangles.
    if (to - from > 64) {
      update();
    } else {
      for (int unit = from; unit <= to; ++unit) {
        invalidateUnit(unit);
      }
    }
  } else {
    // With the index unchanged, only the error flash or the finished state can differ, and both
    // show at the current unit.
    invalidateUnit(now.index);
  }
  _shown = now;
  _prepared.schedule(*this);

  const int line = _session.currentLineID();
  // The view follows the session only when the line changes, so an offset chosen with the wheel
  // stays while the user types on in the same line.
  if (line != _scrolledLine) {
    _scrolledLine = line;
    scrollToCurrentLine(true);
  }
}

void TypingTextView::scrollToCurrentLine(bool animate) {
  _scrolledLine = _session.currentLineID();
  const qreal target = scrollTargetFor(_scrolledLine);
  // Stopping runs the stateChanged handler at once, which drops the strip of the scroll that was
  // under way. The new scroll then starts from the offset reached so far.
  _scrollAnimation->stop();
  if (!animate || !isVisible()) {
    setScroll(target);
    return;
  }
  // qFuzzyCompare() is relative and finds no match between 0 and a tiny number, so both sides are
  // raised by 1. Offsets are never negative, which keeps the sums at 1 or more.
  if (qFuzzyCompare(target + 1, _scroll + 1)) {
    return;
  }
  // A strip covers only the offsets between one animation's start and end. The first frame that
  // needs one builds it from the two values set below.
  _scrollStrip = QPixmap();
  _scrollAnimation->setStartValue(_scroll);
  _scrollAnimation->setEndValue(target);
  _scrollAnimation->start();
}

void TypingTextView::setScroll(qreal offset) {
  const qreal clamped = std::clamp(offset, 0.0, maxScroll());
  if (qFuzzyCompare(clamped + 1, _scroll + 1)) {
    return;
  }
  _scroll = clamped;
  update(panelRect().toAlignedRect());
}

// The target needs the new rows, so relayout() comes first. A scroll still running would carry on
// to an offset of the old layout and is stopped. The offset is set directly, without asking for a
// repaint.
void TypingTextView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
  _scrollAnimation->stop();
  _scroll = scrollTargetFor(_session.currentLineID());
  _prepared.schedule(*this);
}

void TypingTextView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show jumps to the current line; later ones keep the offset the view had.
  if (_firstShow) {
    _firstShow = false;
    scrollToCurrentLine(false);
  }
  // prepareNextKey() drops its picture while the view is hidden, so each show asks for a new one.
  _prepared.schedule(*this);
}

void TypingTextView::wheelEvent(QWheelEvent* event) {
  // A running animation would overwrite the wheel's offset with its next frame. One notch of a
  // common wheel reports 120 and moves the text by 60 pixels; turning it away from the user gives
  // a positive delta and scrolls back.
  _scrollAnimation->stop();
  setScroll(_scroll - event->angleDelta().y() / 2.0);
  _prepared.schedule(*this);
  event->accept();
}

// The work asked for with schedule() arrives here as an event, so the next key's picture is
// painted apart from the repaint of the key before it.
bool TypingTextView::event(QEvent* event) {
  if (_prepared.takeRequest(*event)) {
    prepareNextKey();
    return true;
  }
  return QWidget::event(event);
}

// Paints ahead what the units from the current one to the next will look like after a right key,
// so that key's paint event can be a copy. Where that can't be foretold from these units alone,
// the old picture is dropped.
void TypingTextView::prepareNextKey() {
  const TextState now = sessionState();
  const int next = _session.indexAfterCurrent();
  // A key that ends the lesson or moves to another line repaints more than its units.
  if (!isVisible() || isScrolling() || now.finished ||
      next >= static_cast<int>(_session.lesson().units.size()) ||
      rowOfUnit(next) != rowOfUnit(now.index) || rowOfUnit(next) < 0) {
    _prepared.clear();
    return;
  }
  // Assumes a right key: the index moves on, with no flash and the lesson still running. After a
  // wrong key the states differ, and paintEvent() paints from the rows instead.
  const TextState expected{next, false, false};
  const QRegion area = unitsDamage(now.index, next);
  if (isPreparedFor(expected, area)) {
    return;
  }
  _prepared.prepare(*this, area, [this, expected](QPainter& painter, const QRegion& region) {
    paintResting(painter, region, expected);
  });
  // Recorded next to the picture because isPreparedFor() compares both: the same units at another
  // offset would put the letters in the wrong place.
  _preparedState = expected;
  _preparedScroll = _scroll;
}

bool TypingTextView::isPreparedFor(const TextState& state, const QRegion& area) const {
  return state == _preparedState && qFuzzyCompare(_scroll + 1, _preparedScroll + 1) &&
         _prepared.covers(*this, area);
}

void TypingTextView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TextState now = sessionState();
  // An animation that has not moved the offset yet still fits the ruling layer. Such a frame is
  // painted as if at rest, and the strip is built only once the text really moves.
  const bool atRest = !isScrolling() ||
                      (_rulingLayer.isValid() && qFuzzyCompare(_scroll + 1, _rulingScroll + 1));
  if (atRest && isPreparedFor(now, event->region())) {
    _prepared.draw(painter, event->region());
  } else if (atRest || !ensureScrollStrip()) {
    paintResting(painter, event->region(), now);
  } else {
    paintScrolling(painter, event->region());
  }
}

// Returns a half-open range of row indices. With rows 59 high every 69, top 22 and an area from
// 200 to 300, the search looks for a row top of at least 200 - 22 - 59 = 119 and finds row 2 at
// 138. Row 4 starts at 298 and is still in, so the result is 2 to 5.
std::pair<std::size_t, std::size_t> TypingTextView::rowsIn(const QRect& area, qreal top) const {
  const qreal rowHeight = isChinese() ? _metrics.cellHeight : _englishLineHeight;
  // Rows are in order: find the first one reaching into the area and stop after it.
  auto first = std::lower_bound(_rows.begin(), _rows.end(), area.top() - top - rowHeight,
                                [](const Row& row, qreal y) { return row.top < y; });
  auto last = first;
  // QRectF's bottom is the true lower edge, while QRect's lies one pixel above it and could miss a
  // row that starts there.
  while (last != _rows.end() && top + last->top < QRectF(area).bottom()) {
    ++last;
  }
  return {static_cast<std::size_t>(first - _rows.begin()),
          static_cast<std::size_t>(last - _rows.begin())};
}

void TypingTextView::paintPanelCard(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.fillRect(rect(), palette.background);
  paintCard(painter, panelRect().adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius, palette.card,
            palette.border, panelShadow());
}

// Paints in two steps: the card and the ruling come from a cached layer, and the text goes on top
// for each damaged rectangle. The state is a parameter because prepareNextKey() paints one that
// the session has not reached yet.
void TypingTextView::paintResting(QPainter& painter, const QRegion& region,
                                  const TextState& state) {
  // The layer holds the ruling at one offset. The comparison has to come before the new offset is
  // stored, or a stale layer would go unnoticed.
  if (!qFuzzyCompare(_scroll + 1, _rulingScroll + 1)) {
    _rulingLayer.invalidate();
  }
  _rulingScroll = _scroll;
  const qreal top = contentTop();
  _rulingLayer.draw(painter, *this, size(), region, [this, top, &state](QPainter& layer) {
    paintPanelCard(layer);
    QPainterPath clip;
    clip.addRoundedRect(panelRect(), kPanelRadius, kPanelRadius);
    layer.setClipPath(clip);
    // Leaving out the current unit's mark lets the layer outlive key presses;
    // paintChineseContent() adds the mark afterwards.
    paintRuling(layer, rect(), top, state, false);
  });
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const QRect& damage : region) {
    painter.save();
    clipToPanel(painter, damage);
    paintContent(painter, damage, top, state, true);
    painter.restore();
  }
}

// Builds one picture of all rows that come into view during the scroll, so each frame is a copy.
// It may be called only while the animation has its start and end values. Scrolling from 455.5 to
// 524.5 in a view 400 high needs 400 + 69 + 1 = 470 pixels. Returns false if no strip is made, and
// the caller then paints from the rows.
bool TypingTextView::ensureScrollStrip() {
  if (!_scrollStrip.isNull()) {
    return true;
  }
  const qreal from = _scrollAnimation->startValue().toReal();
  const qreal to = _scrollAnimation->endValue().toReal();
  const qreal low = std::min(from, to);
  const qreal distance = std::max(from, to) - low;
  // A long jump (back to the start of a long lesson) paints its frames directly.
  if (distance > 2 * height() || size().isEmpty()) {
    return false;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize logical(width(), height() + static_cast<int>(std::ceil(distance)) + 1);
  _scrollStrip = QPixmap((QSizeF(logical) * ratio).toSize());
  _scrollStrip.setDevicePixelRatio(ratio);
  // The strip holds only ruling and text. The card has to stand still behind the moving rows, so
  // it is drawn separately and shows through.
  _scrollStrip.fill(Qt::transparent);
  _stripScroll = low;
  QPainter strip(&_scrollStrip);
  strip.setRenderHint(QPainter::Antialiasing);
  strip.setRenderHint(QPainter::TextAntialiasing);
  const QRect area(QPoint(0, 0), logical);
  // No ruling layer lies under the strip, so the current unit's mark is painted here, and the text
  // is told not to patch that layer.
  paintRuling(strip, area, kPad - low, sessionState(), true);
  paintContent(strip, area, kPad - low, sessionState(), false);
  return true;
}

void TypingTextView::repaintStrip(int unitIndex) {
  if (_scrollStrip.isNull()) {
    return;
  }
  const qreal top = kPad - _stripScroll;
  const QRect area = unitDamageAt(unitIndex, top);
  if (area.isEmpty()) {
    return;
  }
  QPainter strip(&_scrollStrip);
  strip.setClipRect(area);
  // The old pixels must be wiped to transparent first. Many of the colours are translucent, and
  // painting them over the old ones would darken the unit with each change.
  strip.setCompositionMode(QPainter::CompositionMode_Clear);
  strip.fillRect(area, Qt::transparent);
  strip.setCompositionMode(QPainter::CompositionMode_SourceOver);
  strip.setRenderHint(QPainter::Antialiasing);
  strip.setRenderHint(QPainter::TextAntialiasing);
  paintRuling(strip, area, top, sessionState(), true);
  paintContent(strip, area, top, sessionState(), false);
}

void TypingTextView::paintScrolling(QPainter& painter, const QRegion& region) {
  _cardLayer.draw(painter, *this, size(), region,
                  [this](QPainter& layer) { paintPanelCard(layer); });
  // The rows keep inside the panel's padding, clear of its rounded corners: a plain
  // rectangle clips them.
  const QRect inner =
      panelRect().adjusted(kPanelRadius, 0, -kPanelRadius, 0).toAlignedRect() & rect();
  const qreal ratio = _scrollStrip.devicePixelRatio();
  // Rounded to whole device pixels so that the rows are not copied from between two of them. At a
  // ratio of 2, an offset 30.3 past the strip's start gives 60.6 and so a shift of 61.
  const int shift = qRound((_scroll - _stripScroll) * ratio);
  for (const QRect& damage : region) {
    const QRect target = damage & inner;
    if (target.isEmpty()) {
      continue;
    }
    const QRectF source(target.left() * ratio, target.top() * ratio + shift,
                        target.width() * ratio, target.height() * ratio);
    painter.drawPixmap(QRectF(target), _scrollStrip, source);
  }
}

// Tests two overlapping rectangles, one leaving out the panel's top and bottom and one its sides.
// A damaged part inside either of them cannot touch a rounded corner.
bool TypingTextView::insidePanel(const QRect& damage) const {
  const QRectF panel = panelRect();
  return panel.adjusted(1, kPanelRadius, -1, -kPanelRadius).contains(damage) ||
         panel.adjusted(kPanelRadius, 1, -kPanelRadius, -1).contains(damage);
}

// Uses a plain rectangle where it can, as clipping to an antialiased path costs more, and adds the
// rounded outline only for damage near a corner or edge. Both intersect with the clip already set,
// so a caller's clip still holds.
void TypingTextView::clipToPanel(QPainter& painter, const QRect& damage) const {
  if (insidePanel(damage)) {
    painter.setClipRect(damage, Qt::IntersectClip);
    return;
  }
  QPainterPath clip;
  clip.addRoundedRect(panelRect(), kPanelRadius, kPanelRadius);
  painter.setClipRect(damage, Qt::IntersectClip);
  painter.setClipPath(clip, Qt::IntersectClip);
}

// In an English lesson the state and `withCurrent` change nothing here: the rules look the same
// for every key, and the cursor belongs to paintEnglishContent().
void TypingTextView::paintRuling(QPainter& painter, const QRect& area, qreal top,
                                 const TextState& state, bool withCurrent) const {
  const auto [first, last] = rowsIn(area, top);
  if (isChinese()) {
    for (std::size_t i = first; i < last; ++i) {
      paintChineseRuling(painter, _rows[i], area, top, state, withCurrent);
    }
    return;
  }
  const AppPalette& palette = AppPalette::of(this);
  FourLineGridPainter grid;
  grid.lineHeight = _englishLineHeight;
  grid.outerLineColor = withOpacity(palette.textFaint, 0.58);
  grid.innerLineColor = withOpacity(palette.textFaint, 0.45);
  const qreal width = panelRect().width() - 2 * kPad;
  for (std::size_t i = first; i < last; ++i) {
    const Row& row = _rows[i];
    grid.text = row.layout.get();
    grid.paintRules(painter, QPointF(row.left, top + row.top), width);
  }
}

void TypingTextView::paintContent(QPainter& painter, const QRect& area, qreal top,
                                  const TextState& state, bool overLayer) {
  const auto [first, last] = rowsIn(area, top);
  for (std::size_t i = first; i < last; ++i) {
    if (isChinese()) {
      paintChineseContent(painter, _rows[i], area, top, state, overLayer);
    } else {
      paintEnglishContent(painter, _rows[i], area, top, state);
    }
  }
}

namespace {

// The top of a cell's pinyin, when shown.
qreal pinyinTopOf(const QRectF& cell, qreal scale, bool showPinyin) {
  // At scale 1 a cell with pinyin is 59 high and holds 15 + 40 = 55, which leaves 2 above. Without
  // pinyin it is 44 high, holds 40 and leaves 2 as well.
  const qreal contentHeight = (showPinyin ? 15 * scale : 0) + 40 * scale;
  return cell.top() + (cell.height() - contentHeight) / 2;
}

// Where a cell's character (and its field grid) sits below its pinyin.
QRectF glyphAreaOf(const QRectF& cell, qreal scale, bool showPinyin) {
  qreal y = pinyinTopOf(cell, scale, showPinyin);
  if (showPinyin) {
    y += 15 * scale;
  }
  return {cell.left(), y, cell.width(), 40 * scale};
}

}  // namespace

void TypingTextView::paintChineseRuling(QPainter& painter, const Row& row, const QRect& area,
                                        qreal top, const TextState& state, bool withCurrent) const {
  const AppPalette& palette = AppPalette::of(this);
  const LessonData& lesson = _session.lesson();
  // No unit has index -1, so a finished lesson shows no current mark.
  const int current = state.finished ? -1 : state.index;
  const bool flash = state.flash;
  const QColor accent = ThemeTokens::accent();
  const QColor red = ThemeTokens::red();
  const qreal y = top + row.top;
  const QRectF pixels(area);  // the pixels' whole extent, not their centres
  for (int i = 0; i < row.count; ++i) {
    const QRectF cell(row.left + i * _metrics.cellWidth, y, _metrics.cellWidth,
                      _metrics.cellHeight);
    if (cell.right() < pixels.left() || cell.left() > pixels.right()) {
      continue;
    }
    const int unitIndex = row.first + i;
    const bool isCurrent = withCurrent && unitIndex == current;
    const bool chineseGlyph = isChineseCharacter(lesson.units[unitIndex].c());
    // The current unit gets a rounded box with a bar below if it is no Chinese character, such as
    // punctuation. Other units of that kind get no ruling, and Chinese characters get a field
    // grid. On a flash just the box's border turns red.
    if (isCurrent && !chineseGlyph) {
      const QRectF box = cell.adjusted(0, 1, 0, -1);
      painter.setPen(QPen(flash ? red : withOpacity(accent, 0.5), 1.5));
      painter.setBrush(withOpacity(accent, 0.14));
      painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
      const qreal barWidth = 0.55 * cell.width();
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawRoundedRect(
          QRectF(cell.center().x() - barWidth / 2, cell.bottom() - 2 - 2, barWidth, 2), 2, 2);
      continue;
    }
    if (!chineseGlyph) {
      continue;
    }
    const QRectF glyphArea = glyphAreaOf(cell, _metrics.scale, _display.showPinyin);
    const qreal q = _metrics.squareSide;
    const QRectF square(glyphArea.center().x() - q / 2, glyphArea.center().y() - q / 2, q, q);
    TianZiGePainter grid;
    if (isCurrent) {
      grid.borderColor = flash ? withOpacity(red, 0.85) : withOpacity(accent, 0.8);
      grid.strokeWidth = 1.6;
      grid.guideColor = withOpacity(accent, 0.35);
      grid.fillColor = withOpacity(flash ? red : accent, 0.07);
    } else {
      grid.borderColor = withOpacity(palette.textFaint, 0.45);
      grid.strokeWidth = 1.0;
      grid.guideColor = withOpacity(palette.textFaint, 0.3);
    }
    grid.paint(painter, square);
  }
}

void TypingTextView::paintChineseContent(QPainter& painter, const Row& row, const QRect& area,
                                         qreal top, const TextState& state, bool overLayer) {
  const AppPalette& palette = AppPalette::of(this);
  const LessonData& lesson = _session.lesson();
  const int index = state.index;
  const bool finished = state.finished;
  const QColor accent = ThemeTokens::accent();
  const qreal s = _metrics.scale;
  const qreal y = top + row.top;

  // The layer holds every grid as if no cell were current: the current cell's part goes
  // back to the bare card and the grids reaching into it are painted again, in order.
  if (overLayer && !finished && index >= row.first && index < row.first + row.count) {
    const QRectF cell(row.left + (index - row.first) * _metrics.cellWidth, y,
                      _metrics.cellWidth, _metrics.cellHeight);
    // Must enclose what paintChineseRuling() draws for the current unit: the box of a cell, or the
    // square around a Chinese character. If the two drift apart, parts of the plain grid remain
    // beside the mark.
    QRectF mark = cell.adjusted(0, 1, 0, -1);
    if (isChineseCharacter(lesson.units[index].c())) {
      const QRectF glyphArea = glyphAreaOf(cell, s, _display.showPinyin);
      const qreal q = _metrics.squareSide;
      mark = QRectF(glyphArea.center().x() - q / 2, glyphArea.center().y() - q / 2, q, q);
    }
    const QRegion fix = QRegion(mark.toAlignedRect()) & area;
    if (!fix.isEmpty()) {
      // The card is copied back first because the mark's colours are translucent and the plain
      // grid would show through them.
      _cardLayer.draw(painter, *this, size(), fix,
                      [this](QPainter& layer) { paintPanelCard(layer); });
      paintInBands(painter, fix, [this, top, &state](QPainter& banded, const QRect& band) {
        paintRuling(banded, band, top, state, true);
      });
    }
  }

  const qreal reach = _metrics.cellWidth;  // pinyin overflow
  for (int i = 0; i < row.count; ++i) {
    const QRectF cell(row.left + i * _metrics.cellWidth, y, _metrics.cellWidth,
                      _metrics.cellHeight);
    // Pinyin is centred in a strip three cells wide, so a cell just outside the area can still
    // have letters inside it.
    if (cell.right() + reach < area.left() || cell.left() - reach > area.right()) {
      continue;
    }
    const int unitIndex = row.first + i;
    const PracticeUnit& unit = lesson.units[unitIndex];
    // Hides the TextState parameter from here on; its index and finished flag were read before the
    // loop. The order of the tests matters: a unit behind the index counts as done even when req()
    // is false.
    UnitState state = UnitState::pending;
    if (unitIndex == index && !finished) {
      state = UnitState::current;
    } else if (unitIndex < index) {
      state = UnitState::done;
    } else if (!unit.req()) {
      state = UnitState::automatic;
    }
    QColor character;
    QColor pinyin;
    switch (state) {
      case UnitState::current:
        character = accent;
        pinyin = accent;
        break;
      case UnitState::automatic:
        character = withOpacity(palette.textFaint, 0.55);
        pinyin = withOpacity(palette.textFaint, 0.35);
        break;
      case UnitState::done:
        character = withOpacity(palette.textFaint, 0.8);
        pinyin = withOpacity(palette.textFaint, 0.5);
        break;
      case UnitState::pending:
        character = withOpacity(palette.text, 0.88);
        pinyin = withOpacity(palette.textFaint, 0.72);
        break;
    }
    const QRectF glyphArea = glyphAreaOf(cell, s, _display.showPinyin);
    if (_display.showPinyin) {
      painter.setFont(_pinyinFont);
      painter.setPen(pinyin);
      const QRectF strip(cell.left() - cell.width(), pinyinTopOf(cell, s, true),
                         3 * cell.width(), 15 * s);
      drawCachedText(painter, strip, Qt::AlignCenter | Qt::TextDontClip,
                     unit.py() ? *unit.py() : QStringLiteral(" "));
    }
    QString shown = unit.c();
    // A space would leave the user nothing to see, so it is drawn as a dot. Its opacity replaces
    // the one chosen above, whatever the unit's state.
    if (unit.c() == QStringLiteral(" ")) {
      shown = QStringLiteral("·");
      character.setAlphaF(0.65);
    }
    painter.setFont(isChineseCharacter(unit.c()) ? _chineseFont : _otherFont);
    painter.setPen(character);
    drawCachedText(painter, glyphArea, Qt::AlignCenter | Qt::TextDontClip, shown);
  }
}

// First collects the colours and spaces of the units that reach into the area, then paints. The
// cursor comes before the characters so that its fill lies behind them.
void TypingTextView::paintEnglishContent(QPainter& painter, const Row& row, const QRect& area,
                                         qreal top, const TextState& state) const {
  const AppPalette& palette = AppPalette::of(this);
  const LessonData& lesson = _session.lesson();
  const int index = state.index;
  const bool finished = state.finished;
  const QColor accent = ThemeTokens::accent();
  const QColor red = ThemeTokens::red();
  const qreal margin = 2 + 0.3 * _metrics.handFontSize;

  FourLineGridPainter grid;
  grid.text = row.layout.get();
  grid.lineHeight = _englishLineHeight;
  for (int i = 0; i < row.count; ++i) {
    const int unitIndex = row.first + i;
    const bool current = unitIndex == index && !finished;
    // Set before units outside the area are skipped, so a cursor whose outline alone reaches into
    // the area is still considered.
    if (current) {
      grid.cursorIndex = row.offsets[i];
    }
    // Only the characters inside the damaged part are drawn again.
    const qreal left = row.left + std::min(row.edges[i], row.edges[i + 1]) - margin;
    const qreal right = row.left + std::max(row.edges[i], row.edges[i + 1]) + margin;
    if (right < area.left() || left > area.right()) {
      continue;
    }
    const PracticeUnit& unit = lesson.units[unitIndex];
    QColor color;
    if (current) {
      color = accent;
    } else if (unitIndex < index) {
      color = withOpacity(palette.textFaint, 0.8);
    } else if (!unit.req()) {
      color = withOpacity(palette.textFaint, 0.5);
    } else {
      color = withOpacity(palette.text, 0.88);
    }
    QTextCharFormat format;
    format.setForeground(color);
    // The range runs from this unit's offset to the next one's, so a unit of two UTF-16 units is
    // coloured as a whole.
    grid.colors.append({row.offsets[i], row.offsets[i + 1] - row.offsets[i], format});
    if (unit.c() == QStringLiteral(" ")) {
      grid.spaceIndexes.append(row.offsets[i]);
    }
  }
  const bool flashHere = grid.cursorIndex && state.flash;
  grid.cursorFill = withOpacity(flashHere ? red : accent, 0.1);
  grid.cursorStroke = flashHere ? withOpacity(red, 0.85) : withOpacity(accent, 0.55);
  grid.dotColor = withOpacity(palette.textFaint, 0.3);
  const QPointF origin(row.left, top + row.top);
  // One pixel is added on each side for the part of the outline that lies outside the box,
  // matching the extra pixel in unitDamageAt(). Damage that misses the cursor skips painting it.
  const QRect cursor = grid.cursorBox().translated(origin).adjusted(-1, -1, 1, 1).toAlignedRect();
  if (cursor.intersects(area)) {
    // A shape this tall would wake the raster engine's threads; bands keep it small.
    paintInBands(painter, QRegion(cursor & area), [&grid, origin](QPainter& banded, const QRect&) {
      grid.paintCursor(banded, origin);
    });
  }
  grid.paintCharacters(painter, origin);
  grid.paintDots(painter, origin);
}
