/*
 * Draws a card in one of two states chosen by ready(): an invitation to start, listing the chosen
 * keys with their error rates, or a note on how much typing data is still needed. The constructor
 * settles hover style, focus and accessible text for the state, and painting asks ready() again.
 * paintContent sets out the rows and hands them to the paint helpers; the keys and the start hint
 * share the last row, working from opposite ends.
 */
#include "controls/stats/weak_keys_card.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/figure_texts.h"
#include "controls/stats/heat_key.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPadding = 18;
constexpr qreal kBadge = 46;
constexpr qreal kBadgeGap = 16;
constexpr qreal kTitleHeight = 24;
constexpr qreal kLineHeight = 20;
constexpr qreal kRowGap = 6;
constexpr qreal kKeysGap = 12;
constexpr qreal kCap = 30;
constexpr qreal kProgressWidth = 220;
// 18 + 24 + 6 + 20 + 12 + 30 + 18 = 128 px, the same steps paintContent takes downwards: title at
// 18, line at 48, keys from 80 to 110.
constexpr qreal kHeight =
    kPadding + kTitleHeight + kRowGap + kLineHeight + kKeysGap + kCap + kPadding;

// A card that is not a button keeps its look under the pointer.
HoverCardStyle cardStyle(bool ready, const QWidget* self) {
  return {.radius = 16,
          .hoverBorder =
              [ready, self] {
                // self is dereferenced only when the colour is requested: the constructor passes
                // this before its QWidget base exists, so cardStyle itself must not use it.
                return ready ? withOpacity(ThemeTokens::accent(), 0.40)
                             : AppPalette::of(self).border;
              },
          .restShadow = {QColor(0, 0, 0, qRound(255 * 0.04)), 11, QPointF(0, 5)},
          .hoverShadow = {QColor(0, 0, 0, qRound(255 * (ready ? 0.09 : 0.04))), ready ? 16.0 : 11.0,
                          QPointF(0, ready ? 8 : 5)}};
}

qreal advance(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

// Rounds to a whole percent, halves away from zero: 0.126 becomes 13%.
QString percent(double rate) {
  return QString::number(std::llround(rate * 100)) + QStringLiteral("%");
}

// Samples needed for a full set of drill keys, the total against which paintProgress measures what
// is missing.
const qint64 kDrillKeystrokes = WeakKeyChoice::kDrillKeys * KeyStats::kEnoughSamples;

}  // namespace

// _errorRates runs parallel to _choice.keys. Both are read by the same index, and value(i) yields
// 0 past the end, so a shorter list shows 0% rather than failing.
WeakKeysCard::WeakKeysCard(const WeakKeyChoice& choice, const QList<double>& errorRates,
                           std::optional<double> bestSpeed, QWidget* parent)
    : HoverCard(cardStyle(choice.ready(), this), parent),
      _choice(choice),
      _errorRates(errorRates),
      _bestSpeed(bestSpeed) {
  setObjectName(QStringLiteral("weakKeysCard"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("薄弱键强化"));
  if (ready()) {
    QStringList keys;
    for (qsizetype i = 0; i < _choice.keys.size(); ++i) {
      keys << _choice.keys[i].toUpper() + QStringLiteral(" ") + percent(_errorRates.value(i));
    }
    setAccessibleDescription(QStringLiteral("练习你最易错的 6 个键：") +
                             keys.join(QStringLiteral("、")) + QStringLiteral("，配合基准键"));
  } else {
    // Nothing to start yet: not a button, only a note to read.
    setFocusPolicy(Qt::NoFocus);
    // Falls back to the parent's cursor, so the pointer does not hint at a click.
    unsetCursor();
    setAccessibleDescription(waitingText());
  }
}

QString WeakKeysCard::waitingText() const {
  return QStringLiteral("再练习约 %1 次字母按键就能生成：已有 %2 / %3 个字母的数据足够。")
      .arg(_choice.keystrokesMissing)
      .arg(_choice.lettersWithEnough)
      .arg(WeakKeyChoice::kDrillKeys);
}

QSize WeakKeysCard::sizeHint() const {
  return {660, static_cast<int>(kHeight)};
}

QSize WeakKeysCard::minimumSizeHint() const {
  return {0, static_cast<int>(kHeight)};
}

void WeakKeysCard::paintContent(QPainter& painter) {
  const AppPalette& palette = AppPalette::of(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBadge(painter, QRectF(kPadding, kPadding, kBadge, kBadge));
  const qreal left = kPadding + kBadge + kBadgeGap;
  // Zero rather than negative when the card is narrower than 98 px, the sum of badge, gap and both
  // paddings.
  const qreal inner = std::max<qreal>(0, width() - left - kPadding);
  paintTitle(painter, QRectF(left, kPadding, inner, kTitleHeight));

  const QRectF line(left, kPadding + kTitleHeight + kRowGap, inner, kLineHeight);
  const QFont lineFont = appText(this, 11);
  const QString text =
      ready() ? QStringLiteral(
                    "按你的按键统计挑出错误率最高的 6 个字母，与基准键组成字母组合和单词反复练习。")
              : waitingText();
  painter.setFont(lineFont);
  painter.setPen(palette.textMuted);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(lineFont).elidedText(text, Qt::ElideRight, line.width()));

  const QRectF row(left, line.bottom() + kKeysGap, inner, kCap);
  if (ready()) {
    paintKeys(painter, row);
    paintStart(painter, row);
  } else {
    paintProgress(painter, row);
  }
}

void WeakKeysCard::paintBadge(QPainter& painter, const QRectF& box) const {
  painter.setPen(Qt::NoPen);
  if (ready()) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, ThemeTokens::orange());
    fill.setColorAt(1, ThemeTokens::red());
    painter.setBrush(fill);
  } else {
    painter.setBrush(AppPalette::of(this).subtle);
  }
  painter.drawRoundedRect(box, 13, 13);
  drawIcon(painter, box, Icon::target, 22,
           ready() ? QColor(Qt::white) : AppPalette::of(this).textFaint);
}

void WeakKeysCard::paintTitle(QPainter& painter, const QRectF& row) const {
  const AppPalette& palette = AppPalette::of(this);
  const QFont title = appText(this, 15, {.weight = 700});
  const QString name = QStringLiteral("薄弱键强化");
  painter.setFont(title);
  painter.setPen(palette.text);
  painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, name);

  const QFont capsuleFont = appText(this, 9.5, {.weight = 600});
  const QString label = ready() ? QStringLiteral("为你生成") : QStringLiteral("数据收集中");
  const QColor hue = ready() ? ThemeTokens::orange() : palette.textFaint;
  // Leaves 7 px at each end of the label and 3 px above and below; the corner radius of half the
  // height makes it a pill.
  const QSizeF capsule(advance(capsuleFont, label) + 14, QFontMetricsF(capsuleFont).height() + 6);
  const QRectF box(
      QPointF(row.left() + advance(title, name) + 8, row.center().y() - capsule.height() / 2),
      capsule);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(hue, 0.12));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(capsuleFont);
  painter.setPen(hue);
  painter.drawText(box, Qt::AlignCenter, label);
}

void WeakKeysCard::paintKeys(QPainter& painter, const QRectF& row) const {
  const AppPalette& palette = AppPalette::of(this);
  const QFont capFont = appText(this, 12, {.weight = 700, .mono = true});
  const QFont rateFont = appText(this, 10, {.weight = 500});
  qreal x = row.left();
  for (qsizetype i = 0; i < _choice.keys.size(); ++i) {
    const double rate = _errorRates.value(i);
    // Scales the rate against the alarming one: half of it gives level 0.5 and an opacity of 0.22
    // + 0.3 = 0.52, while rates at or beyond it stop at level 1 and 0.82.
    const double level = std::clamp(rate / kAlarmingErrorRate, 0.0, 1.0);
    const QRectF cap(x, row.top(), kCap, kCap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(heatColor(level), 0.22 + 0.6 * level));
    painter.drawRoundedRect(cap, 7, 7);
    painter.setFont(capFont);
    // Above level 0.55 the fill is more than half opaque, so the letter turns white to stand out.
    painter.setPen(level > 0.55 ? QColor(Qt::white) : palette.text);
    painter.drawText(cap, Qt::AlignCenter, _choice.keys[i].toUpper());
    // x walks along the row: cap 30, gap 5, percentage, gap 14. With a percentage 22 px wide the
    // next cap starts 71 px after this one.
    x = cap.right() + 5;
    const QString shown = percent(rate);
    painter.setFont(rateFont);
    painter.setPen(palette.textFaint);
    painter.drawText(QRectF(x, row.top(), advance(rateFont, shown) + 1, kCap),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
    x += advance(rateFont, shown) + 14;
  }
}

void WeakKeysCard::paintStart(QPainter& painter, const QRectF& row) const {
  const AppPalette& palette = AppPalette::of(this);
  const QColor startColor = lerpColor(palette.textFaint, ThemeTokens::accent(), hoverValue());
  const QFont startFont = appText(this, 10.5, {.weight = 600});
  const QString start = QStringLiteral("开始");
  const qreal arrow = 11.5;
  // The free edge, moving left as each piece is placed. From 600 the arrow and its gap take it to
  // 584.5, and a 21 px word plus the 16 px gap to 547.5, where the best speed ends if there is
  // one.
  qreal right = row.right();
  drawIcon(painter, QRectF(right - arrow, row.top(), arrow, row.height()), Icon::arrowForward,
           arrow, startColor);
  right -= arrow + 4;
  painter.setFont(startFont);
  painter.setPen(startColor);
  const qreal startWidth = advance(startFont, start);
  painter.drawText(QRectF(right - startWidth - 1, row.top(), startWidth + 1, row.height()),
                   Qt::AlignRight | Qt::AlignVCenter, start);
  right -= startWidth + 16;
  if (_bestSpeed) {
    const QFont bestFont = appText(this, 10, {.weight = 500});
    const QString best = QStringLiteral("最佳 ") + speedText(*_bestSpeed);
    const qreal bestWidth = advance(bestFont, best);
    painter.setFont(bestFont);
    painter.setPen(ThemeTokens::teal());
    painter.drawText(QRectF(right - bestWidth - 1, row.top(), bestWidth + 1, row.height()),
                     Qt::AlignRight | Qt::AlignVCenter, best);
    drawIcon(painter, QRectF(right - bestWidth - 15, row.top(), 11.5, row.height()), Icon::bolt,
             11.5, ThemeTokens::teal());
  }
}

void WeakKeysCard::paintProgress(QPainter& painter, const QRectF& row) const {
  const AppPalette& palette = AppPalette::of(this);
  // Share of the samples already collected: a quarter still missing gives 0.75, filling 165 of 220
  // px. The casts avoid integer division, and the clamp holds the bar within its track.
  const qreal done = std::clamp(
      1.0 - static_cast<double>(_choice.keystrokesMissing) / static_cast<double>(kDrillKeystrokes),
      0.0, 1.0);
  const QRectF track(row.left(), row.center().y() - 3, std::min(kProgressWidth, row.width()), 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(palette.border, 0.8));
  painter.drawRoundedRect(track, 3, 3);
  if (done > 0) {
    QRectF filled = track;
    // At least as wide as the track is high: 1% of 220 would be 2.2 px, too narrow for the 3 px
    // corners, so it is drawn 6 px wide. Zero progress draws no fill.
    filled.setWidth(std::max(track.height(), track.width() * done));
    QLinearGradient fill(filled.topLeft(), filled.topRight());
    fill.setColorAt(0, ThemeTokens::accent());
    fill.setColorAt(1, ThemeTokens::indigo());
    painter.setBrush(fill);
    painter.drawRoundedRect(filled, 3, 3);
  }
  const QFont hintFont = appText(this, 10);
  const QString hint = QStringLiteral("先完成几课键位或单词练习，这里会为你生成专属练习。");
  // The hint gets whatever lies right of the track, down to zero width on narrow cards, where the
  // track may take the full row.
  const QRectF hintBox(track.right() + 14, row.top(),
                       std::max<qreal>(0, row.right() - track.right() - 14), row.height());
  painter.setFont(hintFont);
  painter.setPen(palette.textFaint);
  painter.drawText(hintBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(hintFont).elidedText(hint, Qt::ElideRight, hintBox.width()));
}
