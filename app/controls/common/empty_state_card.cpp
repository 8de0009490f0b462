/*
 * Builds a placeholder card once, in its constructor: a painted badge, a heading and a muted line
 * stacked in the layout that AppCard hands out. The badge holds its own copy of the look and asks
 * it for the hue at each paint, so a change of colour needs only a repaint.
 */
#include "controls/common/empty_state_card.h"

#include <QPainter>
#include <QVBoxLayout>

#include "controls/common/text_line.h"
#include "theme/app_palette.h"

namespace {

constexpr int kBadge = 62;
constexpr qreal kBadgeIcon = 27.6;

class RoundBadge final : public QWidget {
 public:
  RoundBadge(EmptyStateLook look, QWidget* parent) : QWidget(parent), _look(std::move(look)) {
    setFixedSize(kBadge, kBadge);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // `hue` must hold a callable, because calling an empty std::function throws. One call serves
    // disc and icon, so the two match within a paint.
    const QColor hue = _look.hue();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(hue, _look.discOpacity));
    painter.drawEllipse(rect());
    drawIcon(painter, rect(), _look.icon, kBadgeIcon, hue);
  }

 private:
  EmptyStateLook _look;
};

}  // namespace

EmptyStateCard::EmptyStateCard(const EmptyStateLook& look, const QString& title,
                               const QString& line, QWidget* parent)
    : AppCard(parent, QMargins(24, 60, 24, 60)) {
  setRadius(18);
  setAccessibleName(title);
  setAccessibleDescription(line);
  QVBoxLayout* layout = contentLayout();
  layout->addWidget(new RoundBadge(look, this), 0, Qt::AlignHCenter);
  layout->addSpacing(12);
  auto* heading = new TextLine(title, 15, 600, this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  layout->addSpacing(4);
  auto* text = new TextLine(line, 11.5, 400, this);
  text->setTone(TextLine::Tone::muted);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
}
