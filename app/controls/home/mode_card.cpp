/*
 * Draws one practice mode as a card whose height does not depend on its width. The constructor
 * decides once whether there is a pill, and statusText(), the accessible name, the height and the
 * bottom row all follow from that choice. titleTop(), descriptionTop() and bottomRowTop() each
 * build on the one before, so a change to an upper row moves those below it. The pill is a child
 * widget placed in resizeEvent(), while paintContent() paints the badge, the texts and the meta
 * around it.
 */
#include "controls/home/mode_card.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "controls/common/card_painter.h"
#include "controls/common/figure_texts.h"
#include "controls/common/pill.h"
#include "theme/app_palette.h"
#include "theme/mode_tint.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kPadding = 17;
constexpr qreal kBadge = 42;
constexpr qreal kChip = 28;
constexpr qreal kChipIcon = 12.65;
constexpr qreal kTitleGap = 11;
constexpr qreal kDescriptionGap = 4;
constexpr qreal kBottomGap = 11;
// Used both for the height reserved in bottomRowTop() and for the cut in wrappedLines(), so the
// painted text cannot take more lines than were reserved.
constexpr int kDescriptionLines = 2;

HoverCardStyle modeCardStyle(PracticeMode mode) {
  // The border colour is a function, so the tint is looked up at each call; the shadow colours are
  // fixed here, 0.045 giving an alpha of 11 out of 255.
  return {.radius = 18,
          .hoverBorder = [mode] { return withOpacity(tint(mode), 0.45); },
          .restShadow = {QColor(0, 0, 0, qRound(255 * 0.045)), 12, QPointF(0, 5)},
          .hoverShadow = {QColor(0, 0, 0, qRound(255 * 0.10)), 18, QPointF(0, 9)}};
}

QFont titleFont(const QWidget* w) { return appText(w, 15, {.weight = 600}); }
QFont descriptionFont(const QWidget* w) { return appText(w, 11.5); }
QFont smallFont(const QWidget* w) { return appText(w, 10.5); }

// `text` laid out in lines of `width`, at most `maxLines`, the last one cut with an
// ellipsis when the text goes on.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    // The line breaks at this width, so its textLength() means something only after this call.
    line.setLineWidth(width);
    lines.append(text.mid(line.textStart(), line.textLength()));
    // On the last permitted line with text left over, the whole remainder from the line's start is
    // elided. Eliding just the wrapped part would find that it fits and show no ellipsis.
    if (lines.size() == maxLines && line.textStart() + line.textLength() < text.size()) {
      lines.last() = QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight,
                                                    width);
    }
  }
  layout.endLayout();
  return lines;
}

}  // namespace

QString modeDescription(PracticeMode mode) {
  switch (mode) {
    case PracticeMode::keyboard:
      return QStringLiteral("从基准键位开始，建立正确的指法记忆");
    case PracticeMode::words:
      return QStringLiteral("常用单词与编程词汇，提升连续输入手感");
    case PracticeMode::articles:
      return QStringLiteral("整段英文输入，练习节奏与准确率");
    case PracticeMode::chinese:
      return QStringLiteral("短文、诗词与自建文章，看汉字敲拼音");
    case PracticeMode::free:
      return QStringLiteral("想到什么就写什么，每次录入都会自动保存");
    case PracticeMode::game:
      return QStringLiteral("英文单词与小学语文词语，落地前敲出它");
  }
  // Reached only by a value outside the cases above. Without a default case, a compiler can warn
  // when a new mode has no text here.
  return {};
}

void paintModeBadge(QPainter& painter, const QRectF& box, PracticeMode mode,
                    const ModeBadgeLook& look) {
  const QColor hue = tint(mode);
  // The shadow goes down first so that the badge is painted over it.
  paintBoxShadow(painter, box, look.radius,
                 {withOpacity(hue, look.shadowOpacity), look.shadowBlur,
                  QPointF(0, look.shadowOffset)},
                 true);
  const auto [from, to] = gradient(mode);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, from);
  fill.setColorAt(1, to);
  // Keeps the pen, brush and antialiasing of the badge out of the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, look.radius, look.radius);
  painter.restore();
  drawIcon(painter, box, modeIcon(mode), look.iconSize, Qt::white);
}

ModeCard::ModeCard(PracticeMode mode, double bestSpeed, const QString& meta,
                   std::optional<QString> extra, QWidget* parent)
    : HoverCard(modeCardStyle(mode), parent),
      _mode(mode),
      _bestSpeed(bestSpeed),
      _meta(meta),
      _extra(std::move(extra)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A given text wins over the best speed; with neither, _pill stays null. The member is tested
  // because the parameter has been moved from.
  if (_extra) {
    _pill = new Pill(*_extra, modeIcon(mode), [mode] { return tint(mode); }, this);
  } else if (_bestSpeed > 0) {
    _pill = new Pill(QStringLiteral("最佳 ") + speedText(_bestSpeed), Icon::bolt,
                     [mode] { return tint(mode); }, this);
  }
  // Comes after the pill is made, because statusText() reads its label. A best speed is named in
  // full as "最佳速度", where the pill has only "最佳".
  setAccessibleName(title(mode) + QStringLiteral("，") +
                    (_extra || _bestSpeed <= 0 ? statusText()
                                               : QStringLiteral("最佳速度 ") + speedText(_bestSpeed)));
  setAccessibleDescription(modeDescription(mode) + QStringLiteral("。") + meta);
}

QString ModeCard::statusText() const {
  return _pill != nullptr ? _pill->label() : QStringLiteral("尚未练习");
}

qreal ModeCard::titleTop() const {
  // 17 + 42 + 11 puts the title 70 px below the top edge.
  return kPadding + kBadge + kTitleGap;
}

qreal ModeCard::descriptionTop() const {
  return titleTop() + QFontMetricsF(titleFont(this)).height() + kDescriptionGap;
}

qreal ModeCard::bottomRowTop() const {
  // Room for two lines is kept even when the description fits on one, so the card needs no height
  // that varies with its width.
  return descriptionTop() + kDescriptionLines * QFontMetricsF(descriptionFont(this)).lineSpacing() +
         kBottomGap;
}

QSize ModeCard::sizeHint() const {
  // The literal 0.0 turns the pill's integer height into a floating-point value, so both arguments
  // of std::max have the same type.
  const qreal row = std::max(_pill != nullptr ? _pill->sizeHint().height() : 0.0,
                             QFontMetricsF(smallFont(this)).height());
  // Rounded up so that fractional font heights do not cost the bottom row its last pixel.
  return {320, static_cast<int>(std::ceil(bottomRowTop() + row + kPadding))};
}

QSize ModeCard::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

void ModeCard::resizeEvent(QResizeEvent* event) {
  if (_pill != nullptr) {
    const QSize size = _pill->sizeHint();
    // Measured from the bottom edge, as in paintBottomRow(), so pill and meta text stay on one row
    // if the card is given more height than its hint.
    _pill->setGeometry(static_cast<int>(kPadding),
                       static_cast<int>(height() - kPadding - size.height()), size.width(),
                       size.height());
  }
  HoverCard::resizeEvent(event);
}

void ModeCard::paintContent(QPainter& painter) {
  paintTopRow(painter);
  paintTexts(painter);
  paintBottomRow(painter);
}

void ModeCard::paintTopRow(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  paintModeBadge(painter, QRectF(kPadding, kPadding, kBadge, kBadge), _mode, {});
  const QRectF chip(width() - kPadding - kChip, kPadding, kChip, kChip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.subtle);
  painter.drawEllipse(chip);
  const QColor rest = withOpacity(palette.textFaint, 0.5);
  // The arrow's colour is mixed from faint grey to the mode's tint by hoverValue().
  drawIcon(painter, chip, Icon::openExternal, kChipIcon,
           lerpColor(rest, tint(_mode), hoverValue()));
}

void ModeCard::paintTexts(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal inner = width() - 2 * kPadding;
  const QFont title = titleFont(this);
  painter.setFont(title);
  painter.setPen(palette.text);
  // The local font named title hides the free function, hence the :: before the call.
  painter.drawText(QRectF(kPadding, titleTop(), inner, QFontMetricsF(title).height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(title).elidedText(::title(_mode), Qt::ElideRight, inner));

  const QFont description = descriptionFont(this);
  const QFontMetricsF metrics(description);
  painter.setFont(description);
  painter.setPen(palette.textMuted);
  qreal y = descriptionTop();
  for (const QString& line :
       wrappedLines(modeDescription(_mode), description, inner, kDescriptionLines)) {
    painter.drawText(QRectF(kPadding, y, inner, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     line);
    y += metrics.lineSpacing();
  }
}

void ModeCard::paintBottomRow(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QFont font = smallFont(this);
  const QFontMetricsF metrics(font);
  const qreal rowHeight = std::max(_pill != nullptr ? _pill->height() : 0.0, metrics.height());
  const QRectF row(kPadding, height() - kPadding - rowHeight, width() - 2 * kPadding, rowHeight);
  painter.setFont(font);
  painter.setPen(palette.textFaint);
  qreal left = row.left();
  if (_pill == nullptr) {
    const QString status = statusText();
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, status);
    left += metrics.horizontalAdvance(status);
  } else {
    left += _pill->width();
  }
  // The meta text is right-aligned in the whole row but cut to what the left side leaves, less a
  // 12 px gap. In a 320 px card with a 90 px pill, the row ends at 303, the pill at 107, and 184
  // px remain.
  const qreal room = std::max<qreal>(0, row.right() - left - 12);
  painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter,
                   metrics.elidedText(_meta, Qt::ElideRight, room));
}
