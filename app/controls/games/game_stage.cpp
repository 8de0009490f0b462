#include "controls/games/game_stage.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "controls/games/game_board.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

const QColor kTopLeft(0x0B, 0x12, 0x26);
const QColor kBottomRight(0x1B, 0x12, 0x33);
constexpr qreal kGridStep = 48;

// The border sits above the board (which may paint up to the edge), so it is its own
// transparent layer that the stage raises over the board. Its antialiased outline is
// rendered once per size, skin and flash, and a repaint copies only the parts of it
// that fall in the damaged area: stroking the whole outline again for every frame
// that reaches an edge cost more than the rest of the frame.
class StageFrame final : public QWidget {
 public:
  explicit StageFrame(GameStage* stage) : QWidget(stage), _stage(stage) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // A board's repaint away from the edge does not touch the border.
    const int band = static_cast<int>(std::ceil(GameStage::kRadius)) + 2;
    if (rect().adjusted(band, band, -band, -band).contains(event->rect()))
      return;
    prepare();
    QPainter painter(this);
    const QPixmap& outline = _outlines[_stage->flash() ? 1 : 0];
    const qreal ratio = outline.devicePixelRatio();
    for (const QRect& part : event->region() & outlineArea()) {
      painter.drawPixmap(QRectF(part), outline,
                         QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
  }

 public:
  // Repaints the outline alone (and what lies under it), not the whole stage.
  void updateOutline() { update(outlineArea()); }

  // Renders the outline, calm and flashing, for the current size and skin unless it is
  // ready: an error flash then only swaps the image it copies from.
  void prepare() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QColor red = ThemeTokens::red();
    if (!_outlines[0].isNull() && _outlines[0].size() == pixels &&
        _outlines[0].devicePixelRatio() == ratio && _outlineRed == red)
      return;
    _outlineRed = red;
    for (const bool flash : {false, true}) {
      QPixmap& outline = _outlines[flash ? 1 : 0];
      outline = QPixmap(pixels);
      outline.setDevicePixelRatio(ratio);
      outline.fill(Qt::transparent);
      QPainter painter(&outline);
      painter.setRenderHint(QPainter::Antialiasing);
      const qreal width = flash ? 2 : 1;
      painter.setPen(QPen(flash ? withOpacity(red, 0.6) : withOpacity(Qt::white, 0.08), width));
      painter.setBrush(Qt::NoBrush);
      const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
      painter.drawRoundedRect(box, GameStage::kRadius - width / 2,
                              GameStage::kRadius - width / 2);
    }
  }

 private:
  // Where the outline has pixels: a strip along each edge and the rounded corners.
  QRegion outlineArea() const {
    const int edge = 3;
    const int corner = static_cast<int>(std::ceil(GameStage::kRadius)) + 2;
    const QRect box = rect();
    QRegion area = QRegion(box) - QRegion(box.adjusted(edge, edge, -edge, -edge));
    area += QRect(box.topLeft(), QSize(corner, corner));
    area += QRect(QPoint(box.right() - corner + 1, box.top()), QSize(corner, corner));
    area += QRect(QPoint(box.left(), box.bottom() - corner + 1), QSize(corner, corner));
    area += QRect(QPoint(box.right() - corner + 1, box.bottom() - corner + 1),
                  QSize(corner, corner));
    return area;
  }

  GameStage* _stage;
  QPixmap _outlines[2];  // calm, flashing
  QColor _outlineRed;
};

// A soft disc: full strength in the middle, fading out towards its rim.
void paintGlow(QPainter& painter, const QRectF& box, const QColor& color) {
  QRadialGradient gradient(box.center(), box.width() / 2);
  gradient.setColorAt(0, color);
  gradient.setColorAt(0.45, color);
  gradient.setColorAt(1, withOpacity(color, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(box);
}

void paintGrid(QPainter& painter, const QSizeF& size) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(withOpacity(Qt::white, 0.032), 1));
  for (qreal x = 0; x <= size.width(); x += kGridStep)
    painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
  for (qreal y = 0; y <= size.height(); y += kGridStep)
    painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
}

}  // namespace

GameStage::GameStage(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("游戏区域"));
  _frame = new StageFrame(this);
}

void GameStage::setBoard(QWidget* board) {
  if (_board == board)
    return;
  if (_board != nullptr)
    _board->deleteLater();
  _board = board;
  if (_board != nullptr) {
    _board->setParent(this);
    _board->setGeometry(rect());
    _board->show();
  }
  _frame->raise();
}

void GameStage::setFlash(bool flash) {
  if (flash == _flash)
    return;
  _flash = flash;
  static_cast<StageFrame*>(_frame)->updateOutline();
}

QPainterPath GameStage::outline(const QSizeF& size) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), size), kRadius, kRadius);
  return path;
}

void GameStage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_board != nullptr)
    _board->setGeometry(rect());
  _frame->setGeometry(rect());
  // A hidden stage hears of its size only when first painted: the background rendered
  // for that size before is still good.
  if (_background.deviceIndependentSize() != QSizeF(size()))
    _background = QPixmap();
}

bool GameStage::event(QEvent* event) {
  // The board asks to be laid out again when the interface's text scale changes (and
  // the stage, without a layout of its own, hears of it this way).
  if (event->type() == QEvent::LayoutRequest) {
    if (auto* board = qobject_cast<GameBoard*>(_board))
      board->textScaleMayHaveChanged();
  }
  return QWidget::event(event);
}

void GameStage::prepareBackground() {
  if (_background.isNull() || _backgroundSkin != ThemeTokens::activeSkinID() ||
      _background.devicePixelRatio() != devicePixelRatioF())
    renderBackground();
  static_cast<StageFrame*>(_frame)->prepare();
}

void GameStage::paintEvent(QPaintEvent* event) {
  prepareBackground();
  QPainter painter(this);
  const qreal ratio = _background.devicePixelRatio();
  // Rectangle by rectangle: the bounding box of a board's scattered repaints would copy
  // most of the stage.
  for (const QRect& damaged : event->region()) {
    painter.drawPixmap(QRectF(damaged), _background,
                       QRectF(QPointF(damaged.topLeft()) * ratio, QSizeF(damaged.size()) * ratio));
  }
}

void GameStage::renderBackground() {
  const qreal ratio = devicePixelRatioF();
  _background = QPixmap((QSizeF(size()) * ratio).toSize());
  _background.setDevicePixelRatio(ratio);
  _background.fill(Qt::transparent);
  _backgroundSkin = ThemeTokens::activeSkinID();
  const QSizeF box = size();
  QPainter painter(&_background);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(outline(box));
  QLinearGradient gradient(QPointF(0, 0), QPointF(box.width(), box.height()));
  gradient.setColorAt(0, kTopLeft);
  gradient.setColorAt(1, kBottomRight);
  painter.fillRect(QRectF(QPointF(0, 0), box), gradient);
  paintGlow(painter, QRectF(-160, -160, 420, 420), withOpacity(ThemeTokens::pink(), 0.16));
  paintGlow(painter, QRectF(box.width() + 180 - 460, box.height() + 180 - 460, 460, 460),
            withOpacity(ThemeTokens::accent(), 0.16));
  paintGrid(painter, box);
}
