/*
 * Builds a static card once in the constructor: a pill, then the title, the summary and the route
 * key as painted lines that end in an ellipsis when the card is too narrow. The texts do not
 * change afterwards; a repaint reads the palette anew and so picks up its current colours.
 */
#include "screens/placeholder_screen.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "controls/app_card.h"
#include "controls/pill.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// A line of painted text in one interface style.
class TextLine final : public QWidget {
 public:
  TextLine(const QString& text, qreal size, int weight, bool muted, QWidget* parent)
      : QWidget(parent), _text(text), _size(size), _weight(weight), _muted(muted) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // Rounds up, so that a text 80.2 wide asks for 81 and is not elided for lack of a fraction. A
  // layout may still give less width, and paintEvent() then shortens the text to what there is.
  QSize sizeHint() const override {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(_text))),
            static_cast<int>(std::ceil(metrics.height()))};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(_muted ? palette.textMuted : palette.text);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font()).elidedText(_text, Qt::ElideRight, width()));
  }

 private:
  // Hides QWidget::font(). Measuring and painting both go through it, so the size hint belongs to
  // the font that is drawn.
  QFont font() const { return appText(this, _size, {.weight = _weight}); }
  QString _text;
  qreal _size = 12;
  int _weight = 400;
  bool _muted = false;
};

}  // namespace

PlaceholderScreen::PlaceholderScreen(const QString& title, const QString& routeKey,
                                     const QString& summary, QWidget* parent)
    : QWidget(parent), _title(title), _routeKey(routeKey) {
  setObjectName(QStringLiteral("placeholder-") + routeKey);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(28, 24, 28, 28);
  page->setSpacing(0);

  auto* card = new AppCard(this, QMargins(28, 26, 28, 28));
  QVBoxLayout* content = card->contentLayout();
  content->setSpacing(0);
  auto* badgeRow = new QHBoxLayout();
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->addWidget(
      new Pill(QStringLiteral("即将上线"), Icon::sparkle, &ThemeTokens::accent, card));
  badgeRow->addStretch(1);
  content->addLayout(badgeRow);
  content->addSpacing(14);
  content->addWidget(new TextLine(title, 22, 700, false, card));
  content->addSpacing(6);
  content->addWidget(new TextLine(summary, 12.5, 400, true, card));
  content->addSpacing(16);
  content->addWidget(new TextLine(QStringLiteral("页面标识：") + routeKey, 10.5, 400, true, card));

  page->addWidget(card);
  // The stretch takes the spare height, which keeps the card at the top.
  page->addStretch(1);
}
