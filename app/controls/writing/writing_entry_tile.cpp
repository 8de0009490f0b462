/*
 * Draws a list tile from its own copy of an entry and manages the child icon that deletes it. The
 * hover, selection and focus changes each call updateDeleteButton, which works out afresh whether
 * the icon is shown; two animated flags supply the tints that paintEvent blends. sizeHint,
 * resizeEvent and paintEvent repeat one vertical layout from shared constants, so they must change
 * together. A click on the icon and the Delete key on the tile end in the same callback, which the
 * icon holds.
 */
#include "controls/writing/writing_entry_tile.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include "controls/common/animated_flag.h"
#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr int kAnimationMs = 120;
constexpr qreal kRadius = 11;
constexpr int kMarginX = 7;
constexpr int kMarginY = 3;
constexpr int kPadX = 12;
constexpr int kPadY = 9;
constexpr int kDeleteSize = 22;
constexpr qreal kPreviewLineHeight = 1.35;

// The small red delete icon of a tile.
class DeleteIcon final : public TapButton {
 public:
  explicit DeleteIcon(QWidget* parent) : TapButton(parent) {
    setFixedSize(kDeleteSize, kDeleteSize);
    setAttribute(Qt::WA_Hover);
  }
  void setStrong(bool strong) {
    _strong = strong;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // The icon darkens with the tile's hover, passed in through setStrong, or when the pointer or
    // the keyboard is on the icon itself.
    const bool strong = _strong || underMouse() || hasFocus();
    drawIcon(painter, rect(), Icon::trash, 15, withOpacity(ThemeTokens::red(), strong ? 0.85 : 0.45));
    paintFocusRing(painter, rect(), 6);
  }

 private:
  bool _strong = false;
};

// `text` wrapped into at most `lines` lines of `width`, the last one elided.
QStringList wrapLines(const QString& text, const QFont& font, qreal width, int lines) {
  QStringList result;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (result.size() < lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid())
      break;
    // The width has to be set first: it decides how many characters the line takes, which
    // textStart and textLength then report.
    line.setLineWidth(width);
    result.append(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  // One further line is requested past the limit; if the layout can give it, text is left over.
  // After an early break this request is invalid as well.
  const bool more = layout.createLine().isValid();
  layout.endLayout();
  if (more && !result.isEmpty()) {
    const QFontMetricsF metrics(font);
    // The added mark shows the cut even when the last line fits by itself; if line and mark are
    // too wide together, elidedText shortens them to `width`.
    result.last() = metrics.elidedText(result.last() + QStringLiteral("…"), Qt::ElideRight, width);
  }
  return result;
}

}  // namespace

WritingEntryTile::WritingEntryTile(const WritingEntry& entry, QWidget* parent)
    : TapButton(parent),
      _entry(entry),
      _hover(new AnimatedFlag(this, kAnimationMs)),
      _select(new AnimatedFlag(this, kAnimationMs)) {
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* remove = new DeleteIcon(this);
  // The member has the base type because DeleteIcon is local to this file; updateDeleteButton may
  // cast it back since _delete is assigned nowhere else. Both update calls below use it, so it is
  // set before them.
  _delete = remove;
  updateAccessibleText();
  updateDeleteButton();
}

void WritingEntryTile::setEntry(const WritingEntry& entry) {
  if (entry == _entry)
    return;
  _entry = entry;
  updateAccessibleText();
  // No new geometry is needed: the height depends on fonts and constants, not on the entry.
  update();
}

void WritingEntryTile::setSelected(bool selected) {
  if (_selected == selected)
    return;
  _selected = selected;
  _select->set(selected);
  updateDeleteButton();
  updateAccessibleText();
  update();
}

void WritingEntryTile::setOnDelete(std::function<void()> onDelete) {
  _delete->setOnTap(std::move(onDelete));
}

void WritingEntryTile::updateAccessibleText() {
  setAccessibleName(_entry.displayTitle());
  setAccessibleDescription((_selected ? QStringLiteral("正在编辑。") : QString()) +
                           _entry.preview() + QStringLiteral("。") + metaText());
  _delete->setAccessibleName(QStringLiteral("删除「%1」").arg(_entry.displayTitle()));
  _delete->setToolTip(QStringLiteral("删除"));
}

void WritingEntryTile::updateDeleteButton() {
  // Shown while hovered or selected, and whenever the keyboard is on the tile, so
  // that Tab reaches it right after the tile.
  const bool shown = _hovered || _selected || hasFocus() || _delete->hasFocus();
  static_cast<DeleteIcon*>(_delete)->setStrong(_hovered);
  _delete->setVisible(shown);
  // The title's width depends on the icon's visibility, so the tile repaints too.
  update();
}

QFont WritingEntryTile::titleFont() const { return appText(this, 12.5, {.weight = 600}); }
QFont WritingEntryTile::previewFont() const { return appText(this, 10.5); }
QFont WritingEntryTile::metaFont() const { return appText(this, 9.5); }

QString WritingEntryTile::metaText() const {
  // updatedAt counts microseconds: 5,000,000 becomes 5,000 ms, that is 5 s after the epoch.
  return QString::number(_entry.characterCount()) + QStringLiteral(" 字符 · ") +
         formatRecordDate(QDateTime::fromMSecsSinceEpoch(_entry.updatedAt / 1000));
}

QSize WritingEntryTile::sizeHint() const {
  const qreal title = QFontMetricsF(titleFont()).height();
  const qreal previewLines = 2 * pixelSizeF(previewFont()) * kPreviewLineHeight;
  const qreal meta = QFontMetricsF(metaFont()).height();
  const int height = qCeil(2 * kMarginY + 2 * kPadY + qMax<qreal>(title, kDeleteSize) + 4 +
                           previewLines + 4 + meta);
  return {240, height};
}

QSize WritingEntryTile::minimumSizeHint() const { return {120, sizeHint().height()}; }

void WritingEntryTile::resizeEvent(QResizeEvent* event) {
  TapButton::resizeEvent(event);
  const qreal title = QFontMetricsF(titleFont()).height();
  const int top = kMarginY + kPadY + qRound((qMax<qreal>(title, kDeleteSize) - kDeleteSize) / 2);
  // At a width of 240 the icon starts at 203 and ends at 225, 4 past the text's right edge at 221.
  _delete->move(width() - kMarginX - kPadX - kDeleteSize + 4, top);
}

void WritingEntryTile::enterEvent(QEnterEvent* event) {
  _hovered = true;
  _hover->set(true);
  updateDeleteButton();
  TapButton::enterEvent(event);
}

void WritingEntryTile::leaveEvent(QEvent* event) {
  _hovered = false;
  _hover->set(false);
  updateDeleteButton();
  TapButton::leaveEvent(event);
}

void WritingEntryTile::focusInEvent(QFocusEvent* event) {
  TapButton::focusInEvent(event);
  updateDeleteButton();
}

void WritingEntryTile::focusOutEvent(QFocusEvent* event) {
  TapButton::focusOutEvent(event);
  // Qt has already moved the focus when this runs, so when Tab goes on to the icon,
  // _delete->hasFocus() keeps it visible.
  updateDeleteButton();
}

void WritingEntryTile::keyPressEvent(QKeyEvent* event) {
  // Without a delete callback the key goes on to the base class.
  if (event->key() == Qt::Key_Delete && _delete->hasOnTap()) {
    _delete->click();
    return;
  }
  TapButton::keyPressEvent(event);
}

void WritingEntryTile::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor green = ThemeTokens::green();
  const qreal selected = _select->value();
  // Hover yields to selection: fully hovered and a quarter selected gives 1 × 0.75 = 0.75, and a
  // fully selected tile shows no hover tint.
  const qreal hovered = _hover->value() * (1 - selected);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  QColor fill = withOpacity(palette.subtle, hovered);
  fill = lerpColor(fill, withOpacity(green, 0.1), selected);
  paintRoundedBox(painter, box, kRadius, fill, withOpacity(green, 0.35 * selected));

  const QRectF inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const QFontMetricsF titleMetrics(titleFont());
  // At a width of 240 the shortened title ends at 199, leaving 4 before the icon at 203.
  const qreal titleWidth = inner.width() - (_delete->isVisible() ? kDeleteSize : 0);
  const qreal titleHeight = qMax<qreal>(titleMetrics.height(), kDeleteSize);
  painter.setFont(titleFont());
  painter.setPen(lerpColor(palette.text, green, selected));
  painter.drawText(QRectF(inner.left(), inner.top(), titleWidth, titleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(_entry.displayTitle(), Qt::ElideRight, titleWidth));

  const QFont preview = previewFont();
  const qreal lineHeight = pixelSizeF(preview) * kPreviewLineHeight;
  qreal y = inner.top() + titleHeight + 4;
  painter.setFont(preview);
  painter.setPen(palette.textFaint);
  for (const QString& line : wrapLines(_entry.preview(), preview, inner.width(), 2)) {
    painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    y += lineHeight;
  }
  // Counted from two full lines, not from where the loop stopped, so the meta line stays put under
  // a short or empty preview.
  y = inner.top() + titleHeight + 4 + 2 * lineHeight + 4;
  const QFontMetricsF metaMetrics(metaFont());
  painter.setFont(metaFont());
  painter.drawText(QRectF(inner.left(), y, inner.width(), metaMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metaMetrics.elidedText(metaText(), Qt::ElideRight, inner.width()));
  paintFocusRing(painter, box, kRadius);
}
