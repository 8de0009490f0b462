/*
 * Builds the two cards laid over a practice screen, one for a pause and one for a finished run,
 * from small painted widgets and the shared panel and buttons. The pause card is returned unshown
 * with an empty text line for the caller to fill, while the finished card is filled, shown and
 * focused before it is returned. Neither card decides what happens next: the caller's callbacks
 * are moved into the buttons. Nothing is stored here, so the record and personal best must be
 * settled before the finished card is made.
 */
#include "screens/practice_overlays.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "controls/common/figure_texts.h"
#include "controls/common/pill.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_label.h"
#include "controls/practice/overlay_panel.h"
#include "engine/key_tally.h"
#include "models/lesson.h"
#include "models/record.h"
#include "store/key_stats.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// A round badge with an icon: a soft fill (or a diagonal gradient) behind it.
class Badge final : public QWidget {
 public:
  // The icon colour is a function called at each paint, so a repaint picks up whatever colour it
  // then gives.
  Badge(int diameter, Icon icon, std::function<QColor()> iconColor, bool gradient, QWidget* parent)
      : QWidget(parent), _icon(icon), _iconColor(std::move(iconColor)), _gradient(gradient) {
    setFixedSize(diameter, diameter);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = rect();
    if (_gradient) {
      QLinearGradient fill(box.topLeft(), box.bottomRight());
      fill.setColorAt(0, withOpacity(ThemeTokens::accent(), 0.18));
      fill.setColorAt(1, withOpacity(ThemeTokens::indigo(), 0.12));
      painter.setBrush(fill);
    } else {
      painter.setBrush(withOpacity(ThemeTokens::accent(), 0.12));
    }
    painter.drawEllipse(box);
    // The icon scales with the badge: a diameter of 58 gives an icon of 26.68, and 66 gives 30.36.
    drawIcon(painter, box, _icon, width() * 0.46, _iconColor());
  }

 private:
  Icon _icon;
  std::function<QColor()> _iconColor;
  bool _gradient = false;
};

// A large figure with a small unit on its baseline and a caption below.
class Figure final : public QWidget {
 public:
  // The figure is painted, not built from labels, so its accessible name has to carry the caption,
  // value and unit as text. Unlike the badge's icon, the colour is fixed when the figure is made.
  Figure(const QString& value, const QString& unit, const QString& caption, QColor color,
         QWidget* parent)
      : QWidget(parent), _value(value), _unit(unit), _caption(caption), _color(color) {
    setAccessibleName(caption + QStringLiteral(" ") + value + unit);
    setMinimumSize(90, 64);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont big = appText(this, 26, {.weight = 700});
    const QFont small = appText(this, 11, {.weight = 600});
    const QFont caption = appText(this, 10.5);
    const QFontMetricsF bigMetrics(big);
    const QFontMetricsF smallMetrics(small);
    // Value, gap and unit are centred as one group. A value 40 wide and a unit 20 wide make 63, so
    // in a width of 90 drawing starts at 13.5. Without a unit the gap is left out too, or the
    // value would sit off centre.
    const qreal total = bigMetrics.horizontalAdvance(_value) +
                        (_unit.isEmpty() ? 0 : 3 + smallMetrics.horizontalAdvance(_unit));
    // Drawing text at a point places its baseline there, so value and unit share this one number
    // despite their different sizes. The 2 leaves a little room above the tallest glyphs.
    const qreal baseline = bigMetrics.ascent() + 2;
    qreal x = (width() - total) / 2;
    painter.setFont(big);
    painter.setPen(_color);
    painter.drawText(QPointF(x, baseline), _value);
    // The 3 must match the gap counted in `total`.
    x += bigMetrics.horizontalAdvance(_value) + 3;
    if (!_unit.isEmpty()) {
      painter.setFont(small);
      painter.drawText(QPointF(x, baseline), _unit);
    }
    painter.setFont(caption);
    painter.setPen(palette.textFaint);
    // The caption hangs from the descent of the large font, so it follows the value's size rather
    // than a fixed position.
    painter.drawText(QRectF(0, baseline + bigMetrics.descent() + 4, width(), 20),
                     Qt::AlignHCenter | Qt::AlignTop, _caption);
  }

 private:
  QString _value;
  QString _unit;
  QString _caption;
  QColor _color;
};

class VerticalRule final : public QWidget {
 public:
  explicit VerticalRule(QWidget* parent) : QWidget(parent) { setFixedSize(1, 40); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    // The painter is a temporary that ends with this statement, before paintEvent returns, as Qt
    // requires.
    QPainter(this).fillRect(rect(), AppPalette::of(this).border);
  }
};

// "本次易错键：R 3 次 · U 2 次": the run's three most missed keys; empty without a miss.
QString weakestKeysLine(const KeyTally& tally) {
  QStringList parts;
  for (const char16_t key : tally.weakestKeys(3)) {
    // find() is dereferenced without a check, relying on weakestKeys() naming only keys this tally
    // holds. Fewer than three missed keys simply give a shorter line.
    parts << keyDisplayName(QString(QChar(key))) + QStringLiteral(" ") +
                 QString::number(tally.find(key)->misses) + QStringLiteral(" 次");
  }
  // The heading is added only when there are parts, so callers can test for an empty string to
  // leave the line out.
  return parts.isEmpty() ? QString()
                         : QStringLiteral("本次易错键：") + parts.join(QStringLiteral(" · "));
}

// Returns the label it was given, so a label can be made, centred and added in one expression.
TextLabel* centred(TextLabel* label) {
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// The bound is inclusive and applies to the unrounded value: 95 is green and 94.9 is orange,
// whatever figure roundedText() prints beside it.
QColor accuracyColor(double accuracy) {
  return accuracy >= 95 ? ThemeTokens::green() : ThemeTokens::orange();
}

QString roundedText(double value) {
  return QString::number(roundedFigure(value));
}

// Each callback is moved into its button and may be called many times, since the panel can be
// shown for more than one pause. The panel is not shown here.
PausedCard makePausedCard(std::function<void()> onResume, std::function<void()> onRestart,
                          std::function<void()> onBack, QWidget* screen) {
  auto* paused = new OverlayPanel(0.22, 390, screen);
  paused->setAccessibleName(QStringLiteral("练习已暂停"));
  QVBoxLayout* column = paused->contentLayout();
  column->addWidget(
      new Badge(
          58, Icon::pause, [] { return ThemeTokens::accent(); }, false, paused->card()),
      0, Qt::AlignHCenter);
  column->addSpacing(14);
  column->addWidget(centred(new TextLabel(QStringLiteral("练习已暂停"), 20, 700,
                                          TextLabel::textColor(), paused->card())));
  column->addSpacing(6);
  // Left empty on purpose and returned as `text`, so the caller can write the state of the run
  // each time it pauses.
  auto* text =
      centred(new TextLabel(QString(), 11.5, 400, TextLabel::mutedColor(), paused->card()));
  column->addWidget(text);
  column->addSpacing(20);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  // This stretch and the equal one after the last button share the spare width, which keeps the
  // buttons centred.
  buttons->addStretch(1);
  auto* resume = new PrimaryButton(QStringLiteral("继续练习"), paused->card());
  resume->setOnTap(std::move(onResume));
  auto* again = new SecondaryButton(QStringLiteral("重新开始"), paused->card());
  again->setOnTap(std::move(onRestart));
  auto* back = new SecondaryButton(QStringLiteral("返回课程"), paused->card());
  back->setOnTap(std::move(onBack));
  buttons->addWidget(resume);
  buttons->addWidget(again);
  buttons->addWidget(back);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return {.panel = paused, .text = text};
}

// Takes the best from before this run, so the learner sees what was beaten; the new speed stands
// in the figures below.
QString newRecordText(double previousBest) {
  return QStringLiteral("新纪录 · 此前最佳 ") + roundedText(previousBest) + QStringLiteral(" 字/分");
}

// Builds the card top to bottom, leaving out the record pill and the missed-keys line when they do
// not apply. `actions` is taken by value because its callbacks are moved into the buttons; an
// empty `next` means there is no following lesson to offer.
OverlayPanel* showFinishedCard(const LessonData& lesson, const PracticeRecord& record,
                               const KeyTally& tally, FinishedCardActions actions, QWidget* screen,
                               const PersonalBest& best) {
  const bool chinese = lesson.mode == PracticeMode::chinese;
  auto* finished = new OverlayPanel(0.3, 420, screen);
  QWidget* card = finished->card();
  QVBoxLayout* column = finished->contentLayout();
  column->addWidget(new Badge(
                        66, Icon::trophy, [] { return ThemeTokens::orange(); }, true, card),
                    0, Qt::AlignHCenter);
  column->addSpacing(14);
  column->addWidget(
      centred(new TextLabel(QStringLiteral("练习完成"), 22, 700, TextLabel::textColor(), card)));
  column->addSpacing(6);
  // The text says the result is saved, but this function only displays it, so the caller has to
  // store the record itself.
  column->addWidget(centred(new TextLabel(lesson.title + QStringLiteral(" · 成绩已保存"), 11.5, 400,
                                          TextLabel::mutedColor(), card)));
  if (best.isNewRecord()) {
    column->addSpacing(10);
    // `previous` is dereferenced here, so isNewRecord() must be true only when an earlier best
    // exists. A first run therefore has to count as no new record.
    auto* pill = new Pill(newRecordText(*best.previous), Icon::trophy,
                          [] { return ThemeTokens::orange(); }, card);
    pill->setObjectName(QStringLiteral("newRecord"));
    pill->setAccessibleName(pill->label());
    column->addWidget(pill, 0, Qt::AlignHCenter);
  }
  column->addSpacing(18);

  auto* figures = new QHBoxLayout();
  figures->setSpacing(12);
  figures->addWidget(new Figure(roundedText(record.speed), QStringLiteral("字/分"),
                                QStringLiteral("速度"), ThemeTokens::accent(), card),
                     1);
  figures->addWidget(new VerticalRule(card), 0, Qt::AlignVCenter);
  figures->addWidget(new Figure(roundedText(record.accuracy), QStringLiteral("%"),
                                QStringLiteral("正确率"), accuracyColor(record.accuracy), card),
                     1);
  figures->addWidget(new VerticalRule(card), 0, Qt::AlignVCenter);
  // The clock text needs no unit, and the empty string makes Figure centre it alone.
  figures->addWidget(new Figure(formatClock(record.duration), QString(), QStringLiteral("用时"),
                                ThemeTokens::indigo(), card),
                     1);
  column->addLayout(figures);
  column->addSpacing(10);
  // Only the counting word depends on the mode: Chinese lessons count characters of text, the
  // others typed characters.
  column->addWidget(
      centred(new TextLabel(QStringLiteral("错按 ") + QString::number(record.errors) +
                                QStringLiteral(" 次 · 完成 ") + QString::number(record.characters) +
                                (chinese ? QStringLiteral(" 字") : QStringLiteral(" 字符")),
                            10.5, 400, TextLabel::faintColor(), card)));
  const QString weakest = weakestKeysLine(tally);
  // The spacing is added together with the line, so a run without a miss leaves no gap.
  if (!weakest.isEmpty()) {
    column->addSpacing(4);
    auto* line = centred(new TextLabel(weakest, 10.5, 400, TextLabel::faintColor(), card));
    line->setObjectName(QStringLiteral("weakestKeys"));
    column->addWidget(line);
  }
  column->addSpacing(20);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  buttons->addStretch(1);
  PrimaryButton* primary = nullptr;
  // The main button is the next lesson when there is one, with repeating beside it; otherwise
  // repeating becomes the main button. Each branch moves `again` exactly once and sets `primary`,
  // which is therefore not null below.
  if (actions.next) {
    primary = new PrimaryButton(QStringLiteral("下一课"), card);
    primary->setOnTap(std::move(actions.next));
    buttons->addWidget(primary);
    auto* again = new SecondaryButton(QStringLiteral("再练一次"), card);
    again->setOnTap(std::move(actions.again));
    buttons->addWidget(again);
  } else {
    primary = new PrimaryButton(QStringLiteral("再练一次"), card);
    primary->setOnTap(std::move(actions.again));
    buttons->addWidget(primary);
  }
  auto* back = new SecondaryButton(QStringLiteral("返回课程"), card);
  back->setOnTap(std::move(actions.back));
  buttons->addWidget(back);
  buttons->addStretch(1);
  column->addLayout(buttons);
  finished->setAccessibleName(best.isNewRecord() ? QStringLiteral("练习完成，新纪录")
                                                : QStringLiteral("练习完成"));
  // The card is shown first and focus set last, so it rests on the main button whichever branch
  // made it.
  finished->showOver();
  primary->setFocus(Qt::OtherFocusReason);
  return finished;
}
