/*
 * Shows an `ImeSession` as a grid of character cells and feeds it what the user types. Input
 * arrives through `inputMethodEvent` or, for plain keys, `keyPressEvent`; both only change the
 * session, whose `changed` signal leads to `sessionChanged`, which refreshes the layout, the
 * picture and the input method's view of the widget. Painting and the input method's queries read
 * the session directly, so no copy of the text is kept here. The session is held by reference and
 * must outlive the widget.
 */
#include "controls/practice/ime_typing_area.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/focus_ring.h"
#include "engine/ime_session.h"
#include "services/typing_keys.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kCell = 46;
constexpr qreal kGap = 6;
constexpr qreal kPad = 14;
constexpr qreal kRadius = 8;

}  // namespace

ImeTypingArea::ImeTypingArea(ImeSession& session, QWidget* parent)
    : QWidget(parent), _session(session) {
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setAccessibleName(QStringLiteral("输入法练习区"));
  connect(&_session, &ImeSession::changed, this, &ImeTypingArea::sessionChanged);
  // Called once by hand so the accessible description is set before the first change.
  sessionChanged();
}

void ImeTypingArea::setFontName(const QString& fontName) {
  if (fontName != _fontName) {
    _fontName = fontName;
    update();
  }
}

// n cells need n * 46 + (n - 1) * 6, so one extra gap is added before dividing by 52. A width of
// 640 gives 618 / 52, thus 11 columns. At least one column is kept for narrow widths, since the
// result is used as a divisor.
int ImeTypingArea::columnsFor(int width) const {
  return std::max(1, static_cast<int>((width - 2 * kPad + kGap) / (kCell + kGap)));
}

int ImeTypingArea::heightForWidth(int width) const {
  const int columns = columnsFor(width);
  const auto count = static_cast<int>(std::max<qsizetype>(1, _session.cells().size()));
  // Rounds up: 25 cells in 11 columns make 35 / 11 = 3 rows, 178 high in all. An empty session
  // counts as one cell and keeps the height of one row, 74.
  const int rows = (count + columns - 1) / columns;
  return static_cast<int>(std::ceil(2 * kPad + rows * kCell + (rows - 1) * kGap));
}

QSize ImeTypingArea::sizeHint() const {
  return {640, heightForWidth(640)};
}

// Pure arithmetic on the current width, with no cell looked up, so it also gives a place for a
// cursor standing past the last cell. With 11 columns, index 12 is row 1, column 1, at (66, 66).
QRectF ImeTypingArea::cellRect(int index) const {
  const int columns = columnsFor(width());
  const int row = index / columns;
  const int column = index % columns;
  return {kPad + column * (kCell + kGap), kPad + row * (kCell + kGap), kCell, kCell};
}

// The input method sees the typed characters, right or wrong, as one string with the cursor at its
// end and nothing selected. Cells not typed yet add nothing to it.
QVariant ImeTypingArea::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QString committed = [this] {
    QString text;
    for (const ImeSession::Cell& cell : _session.cells()) {
      if (cell.typed) {
        text += *cell.typed;
      }
    }
    return text;
  }();
  switch (query) {
    case Qt::ImEnabled:
      // Turns the input method off for this widget once the session is finished.
      return !_session.finished();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return cellRect(_session.cursor()).toAlignedRect();
    case Qt::ImFont:
      return kaiText(22, _fontName);
    case Qt::ImSurroundingText:
      return committed;
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
      return static_cast<int>(committed.size());
    case Qt::ImCurrentSelection:
      return QString();
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImMaximumTextLength:
      return static_cast<int>(_session.cells().size());
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void ImeTypingArea::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) {
    // One event can carry both strings, and its preedit belongs after the committed text, so the
    // commit goes first. The preedit is passed on even when empty, which is how an ended
    // composition disappears from the session.
    _session.commit(event->commitString());
  }
  _session.setPreedit(event->preeditString());
  event->accept();
}

void ImeTypingArea::keyPressEvent(QKeyEvent* event) {
  // With an input method the keys of a composition never reach here; what does is
  // Backspace outside a composition, or text typed with the input method switched off.
  if (event->key() == Qt::Key_Backspace && _session.preedit().isEmpty()) {
    _session.backspace();
    event->accept();
    return;
  }
  // The restart key and Ctrl or Meta shortcuts must not be typed into a cell; they go to the base
  // class, which leaves them for the parent widget to handle.
  if (!TypingKeys::isRestart(*event) && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    if (const std::optional<QString> text = TypingKeys::typedCharacter(*event)) {
      _session.commit(*text);
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void ImeTypingArea::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ImeTypingArea::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ImeTypingArea::sessionChanged() {
  const int right = _session.rightCharacters();
  setAccessibleDescription(QStringLiteral("已输入 %1 / %2 字，正确 %3 字")
                               .arg(_session.cursor())
                               .arg(_session.cells().size())
                               .arg(right));
  // The height depends on the number of cells, which may differ after a change.
  updateGeometry();
  update();
  // The input method serves the focused widget, so another widget's state is not disturbed. The
  // flags name the answers of `inputMethodQuery` that depend on the session's progress.
  if (hasFocus()) {
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImSurroundingText |
                                           Qt::ImCursorPosition | Qt::ImEnabled);
  }
}

void ImeTypingArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QList<ImeSession::Cell>& cells = _session.cells();
  for (int i = 0; i < cells.size(); ++i) {
    const QRectF cell = cellRect(i);
    // The margin of 2 takes in the border's antialiased edge, which can reach slightly outside the
    // cell.
    if (event->rect().intersects(cell.toAlignedRect().adjusted(-2, -2, 2, 2))) {
      paintCell(painter, i, cell);
    }
  }
  // Drawn after all cells because the box may be wider than its cell and would otherwise be
  // covered by the next one. The bound check leaves it out when the cursor is past the last cell.
  if (!_session.preedit().isEmpty() && _session.cursor() < cells.size()) {
    paintPreedit(painter, cellRect(_session.cursor()));
  }
  if (hasFocus()) {
    paintFocusRing(painter, *this, QRectF(rect()).adjusted(2, 2, -2, -2), 12);
  }
}

void ImeTypingArea::paintCell(QPainter& painter, int index, const QRectF& box) const {
  const AppPalette& palette = AppPalette::of(this);
  const ImeSession::Cell& cell = _session.cells()[index];
  const bool current = index == _session.cursor() && !_session.finished();
  // Wrong is tested before current and right, so a mistake stays red even in the cell under the
  // cursor. A cell without typed text is never wrong.
  const bool wrong = cell.typed && !cell.right();
  QColor border = palette.border;
  QColor fill = palette.card;
  if (wrong) {
    border = withOpacity(ThemeTokens::red(), 0.6);
    fill = withOpacity(ThemeTokens::red(), 0.08);
  } else if (current) {
    border = ThemeTokens::accent();
    fill = withOpacity(ThemeTokens::accent(), 0.08);
  } else if (cell.right()) {
    fill = palette.subtle;
  }
  painter.setPen(QPen(border, current ? 1.6 : 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

  if (wrong) {
    painter.setFont(kaiText(24, _fontName));
    painter.setPen(ThemeTokens::red());
    painter.drawText(box, Qt::AlignCenter, *cell.typed);
    // The character that was due, small in the corner, so the learner sees the fix.
    painter.setFont(kaiText(11, _fontName));
    painter.setPen(palette.textMuted);
    painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop, cell.expected);
    return;
  }
  painter.setFont(kaiText(24, _fontName));
  // Until it is typed correctly, the expected character shows faintly as a model to copy.
  painter.setPen(cell.right() ? palette.text : palette.textFaint);
  painter.drawText(box, Qt::AlignCenter, cell.expected);
}

void ImeTypingArea::paintPreedit(QPainter& painter, const QRectF& cell) const {
  const QFont font = appText(this, 14, {.weight = 600});
  const QFontMetricsF metrics(font);
  const QString& text = _session.preedit();
  // Never narrower than the cell: an advance of 20 gives 46, while 60 gives 76. The box starts at
  // the cell's left edge, so extra width runs over the cells to its right.
  const qreal width = std::max(cell.width(), metrics.horizontalAdvance(text) + 16);
  const QRectF box(cell.left(), cell.bottom() - metrics.height() - 6, width, metrics.height() + 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppPalette::of(this).card);
  painter.drawRoundedRect(box, 5, 5);
  painter.setFont(font);
  painter.setPen(ThemeTokens::accent());
  painter.drawText(box, Qt::AlignCenter, text);
  painter.drawLine(QPointF(box.left() + 6, box.bottom() - 2), QPointF(box.right() - 6, box.bottom() - 2));
}
