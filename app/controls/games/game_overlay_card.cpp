/*
 * Stacks the parts of a dark card in one vertical layout, in the order the add functions are
 * called. Each function that shows text also appends it to _texts, and addButtons() records its
 * buttons, so both lists follow what is on screen. There is no way to change or remove a part:
 * different content means a new card. Two small local widgets paint the round badge and the framed
 * row of figures.
 */
#include "controls/games/game_overlay_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "controls/common/card_painter.h"
#include "controls/common/focus_cycle.h"
#include "controls/games/game_board_paint.h"
#include "controls/games/game_text.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

const QColor kCardFill(0x12, 0x16, 0x2A);
constexpr qreal kRadius = 26;

class Badge final : public QWidget {
 public:
  Badge(Icon icon, GameOverlayCard::Hue hue, QWidget* parent)
      : QWidget(parent), _icon(icon), _hue(hue) {
    setFixedSize(68, 68);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor hue = _hue();
    painter.setPen(QPen(withOpacity(hue, 0.5), 1.5));
    painter.setBrush(withOpacity(hue, 0.18));
    // The ellipse is drawn one pixel in from the edges. Half of the 1.5 pixel pen lies outside the
    // shape, so on the full rectangle the outline would be clipped.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    drawIcon(painter, rect(), _icon, 34, hue);
  }

 private:
  Icon _icon;
  GameOverlayCard::Hue _hue;
};

// Figures side by side with thin dividers between them.
class Figures final : public QWidget {
 public:
  // Each pair holds the caption first and the value second, though the value is shown on top. The
  // equal stretch of 1 and zero spacing give columns of equal share, which paintEvent relies on to
  // place the dividers without asking the layout.
  Figures(const QList<QPair<QString, QString>>& figures, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(0);
    for (qsizetype i = 0; i < figures.size(); ++i) {
      auto* column = new QVBoxLayout();
      column->setSpacing(2);
      auto* value = new GameText(figures.at(i).second, 20, 700, GameText::white(), this);
      auto* caption = new GameText(figures.at(i).first, 11, 400, GameText::white(0.5), this);
      value->setAlignment(Qt::AlignCenter);
      caption->setAlignment(Qt::AlignCenter);
      column->addWidget(value);
      column->addWidget(caption);
      row->addLayout(column, 1);
    }
    _count = static_cast<int>(figures.size());
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoardBox(painter, rect(), 16, withOpacity(Qt::white, 0.05), withOpacity(Qt::white, 0.08));
    painter.setPen(QPen(withOpacity(Qt::white, 0.10), 1));
    for (int i = 1; i < _count; ++i) {
      // The product is divided as a real number, then rounded and moved by half a pixel so that a
      // one-pixel line fills a single pixel column. With a width of 400 and three figures, the
      // first divider is at 133.33, rounded to 133, drawn at 133.5. Starting at 1 means a single
      // figure gets no divider.
      const qreal x = std::round(width() * i / static_cast<qreal>(_count)) + 0.5;
      painter.drawLine(QPointF(x, 14), QPointF(x, height() - 14));
    }
  }

 private:
  int _count = 0;
};

}  // namespace

// The name given here is what GameOverlay copies as its own accessible name when the card becomes
// its content.
GameOverlayCard::GameOverlayCard(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
  setAccessibleName(accessibleName);
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(30, 28, 30, 26);
  _layout->setSpacing(8);
}

void GameOverlayCard::addBadge(Icon icon, Hue hue) {
  _layout->addWidget(new Badge(icon, hue, this), 0, Qt::AlignHCenter);
  _layout->addSpacing(6);
}

void GameOverlayCard::addHeading(const QString& text) {
  auto* heading = new GameText(text, 20, 700, GameText::white(), this);
  heading->setAlignment(Qt::AlignCenter);
  _layout->addWidget(heading);
  _texts.append(text);
}

void GameOverlayCard::addLine(const QString& text, qreal opacity, qreal size) {
  auto* line = new GameText(text, size, 400, GameText::white(opacity), this);
  line->setAlignment(Qt::AlignCenter);
  _layout->addWidget(line);
  _texts.append(text);
}

void GameOverlayCard::addScore(int score, const QString& caption) {
  auto* value = new GameText(QString::number(score), 44, 800, GameText::white(), this);
  value->setAlignment(Qt::AlignCenter);
  auto* label = new GameText(caption, 12, 500, GameText::white(0.55), this);
  label->setAlignment(Qt::AlignCenter);
  _layout->addWidget(value);
  _layout->addWidget(label);
  // The score goes before its caption here, as it is read from top to bottom. addFigures() stores
  // the caption first.
  _texts << QString::number(score) << caption;
}

void GameOverlayCard::addFigures(const QList<QPair<QString, QString>>& figures) {
  _layout->addSpacing(6);
  _layout->addWidget(new Figures(figures, this));
  for (const auto& [caption, value] : figures) _texts << caption << value;
}

void GameOverlayCard::addNote(const QString& text, Hue hue) {
  auto* note = new GameText(text, 12.5, 600, GameText::hue(hue), this);
  note->setAlignment(Qt::AlignCenter);
  _layout->addWidget(note);
  _texts.append(text);
}

// The primary button stands alone and centred, and the secondary ones share a centred row under
// it. It is returned so that the caller can use it further, for example to give it focus. An empty
// secondary list is allowed and leaves an empty row.
TapButton* GameOverlayCard::addButtons(
    const QString& primary, Icon icon, std::function<void()> onPrimary,
    const QList<QPair<QString, std::function<void()>>>& secondary) {
  _layout->addSpacing(12);
  auto* first = new PrimaryButton(primary, this);
  // The colour is read once, when the button is made, unlike the badge's hue, which is a function
  // called on each paint.
  first->setColor(ThemeTokens::pink());
  first->setIcon(icon);
  first->setOnTap(std::move(onPrimary));
  _buttons.append(first);
  _layout->addWidget(first, 0, Qt::AlignHCenter);
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  row->addStretch(1);
  for (const auto& [label, action] : secondary) {
    auto* button = new SecondaryButton(label, this);
    button->setOnTap(action);
    row->addWidget(button);
    _buttons.append(button);
  }
  row->addStretch(1);
  _layout->addSpacing(4);
  _layout->addLayout(row);
  return first;
}

void GameOverlayCard::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintCard(painter, rect(), kRadius, withOpacity(kCardFill, 0.97), withOpacity(Qt::white, 0.10),
            BoxShadow{});
}

// Qt calls this for Tab and Shift+Tab. Overriding it replaces the usual walk along the window's
// focus chain, which would lead out of the card to the widgets behind the overlay.
bool GameOverlayCard::focusNextPrevChild(bool next) {
  return cycleFocusWithin(this, next);
}
