/*
 * Shows the current keyboard variant as a rounded chip and lets the learner pick another one in a
 * popup. A tap builds a new menu, which lays out its rows once and lets pointer and keys move the
 * same highlight. A choice closes the menu first and then comes back to the chip, which stores the
 * variant and after that tells its owner. The menu deletes itself on closing, so the chip's
 * guarded pointer to it also says whether one is open.
 */
#include "controls/practice/keyboard_variant_picker.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPadX = 9;
constexpr qreal kPadY = 3;
constexpr qreal kArrowSize = 13;
constexpr int kMenuWidth = 250;
constexpr int kMenuMargin = 8;
constexpr int kHeaderHeight = 26;
constexpr int kItemHeight = 48;
constexpr int kDividerHeight = 16;
constexpr int kMenuOffset = 30;

QFont chipFont(const QWidget* context) {
  return appText(context, 10.5, {.weight = 600});
}

}  // namespace

// The menu of variants: a popup painted as one card, with rows for the two group
// headers, the divider and the four variants.
class VariantMenu final : public QWidget {
 public:
  // `kind` decides what counts: `variant` has a meaning for items alone, and headers and the
  // divider carry full104 as a filler.
  struct Row {
    enum Kind { header, item, divider } kind;
    QString text;
    KeyboardVariant variant = KeyboardVariant::full104;
    QRect rect;
  };

  VariantMenu(KeyboardVariant current, std::function<void(KeyboardVariant)> onChoose,
              QWidget* parent)
      : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint),
        _current(current),
        _onChoose(std::move(onChoose)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, moves arrive only while a button is held, and the highlight would not
    // follow a hovering pointer.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("键盘类型"));
    const auto addGroup = [this](const QString& name, bool full) {
      _rows.push_back({Row::header, name, KeyboardVariant::full104, QRect()});
      for (const KeyboardVariant variant : kAllKeyboardVariants) {
        // True when the variant belongs to the group being added; a variant with any other group
        // name lands under the second header, so none is left out.
        if ((group(variant) == QStringLiteral("全尺寸")) == full) {
          _rows.push_back({Row::item, title(variant), variant, QRect()});
        }
      }
    };
    addGroup(QStringLiteral("全尺寸"), true);
    _rows.push_back({Row::divider, QString(), KeyboardVariant::full104, QRect()});
    addGroup(QStringLiteral("紧凑"), false);
    int y = kMenuMargin;
    for (Row& row : _rows) {
      const int height = row.kind == Row::header  ? kHeaderHeight
                         : row.kind == Row::item ? kItemHeight
                                                 : kDividerHeight;
      row.rect = QRect(kMenuMargin, y, kMenuWidth - 2 * kMenuMargin, height);
      y += height;
      if (row.kind == Row::item && row.variant == current) {
        _active = static_cast<int>(&row - _rows.data());
      }
    }
    // Two headers, four variants, the divider and both margins add up to 2 * 26 + 4 * 48 + 16 + 2
    // * 8 = 276.
    setFixedSize(kMenuWidth, y + kMenuMargin);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    // Cuts the window itself to the card's shape, as the corners outside the rounding would
    // otherwise belong to a square popup.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
  }

  const std::vector<Row>& rows() const { return _rows; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(parentWidget());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.card);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
      paintRow(painter, _rows[i], i == _active);
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const int row = rowAt(event->position().toPoint());
    // Off the items the row is -1 and the last highlight stays, so that Enter still has a target.
    if (row >= 0 && row != _active) {
      _active = row;
      update();
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) {
      choose(row);
    } else if (!rect().contains(event->position().toPoint())) {
      close();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Backtab:
        step(-1);
        break;
      case Qt::Key_Down:
      case Qt::Key_Tab:
        step(1);
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        if (_active >= 0) {
          choose(_active);
        }
        break;
      case Qt::Key_Escape:
        close();
        break;
      default:
        QWidget::keyPressEvent(event);
    }
  }

 private:
  int rowAt(const QPoint& point) const {
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
      if (_rows[i].kind == Row::item && _rows[i].rect.contains(point)) {
        return i;
      }
    }
    return -1;
  }

  // Moves the highlight to the next item in the given direction, passing over headers and the
  // divider and wrapping at the ends. Adding `count` keeps the remainder from going negative: with
  // seven rows, Up from row 1 meets the header at 0 and then lands on (0 - 1 + 7) % 7 = 6. The
  // loop ends after one round even if there is no item.
  void step(int direction) {
    const int count = static_cast<int>(_rows.size());
    int i = _active;
    for (int n = 0; n < count; ++n) {
      i = (i + direction + count) % count;
      if (_rows[i].kind == Row::item) {
        _active = i;
        update();
        return;
      }
    }
  }

  void choose(int row) {
    const KeyboardVariant variant = _rows[row].variant;
    // Copied out first: close() gives this menu up for deletion, and the callback may run any code
    // of the owner, so no member is touched after it.
    auto onChoose = _onChoose;
    close();
    onChoose(variant);
  }

  void paintRow(QPainter& painter, const Row& row, bool active) const {
    const AppPalette& palette = AppPalette::of(parentWidget());
    const QRectF box = row.rect;
    if (row.kind == Row::divider) {
      painter.setPen(QPen(palette.border, 1));
      painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
      return;
    }
    if (row.kind == Row::header) {
      painter.setFont(appText(parentWidget(), 10, {.weight = 700}));
      painter.setPen(palette.textFaint);
      painter.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, row.text);
      return;
    }
    if (active) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette.subtle);
      painter.drawRoundedRect(box, 8, 8);
    }
    const bool current = row.variant == _current;
    const QRectF slot(box.left() + 8, box.top(), 18, box.height());
    if (current) {
      drawIcon(painter, slot, Icon::check, 16, ThemeTokens::accent());
    }
    const qreal left = slot.right() + 8;
    // In a row 48 high the title takes 6 to 24 and the description 25 to 43.
    const QRectF titleBox(left, box.top() + 6, box.right() - 8 - left, box.height() / 2 - 6);
    painter.setFont(appText(parentWidget(), 11.5, {.weight = current ? 700 : 500}));
    painter.setPen(current ? ThemeTokens::accent() : palette.text);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignBottom, row.text);
    const QFont small = appText(parentWidget(), 9.5);
    painter.setFont(small);
    painter.setPen(palette.textFaint);
    const QRectF descriptionBox(left, box.center().y() + 1, titleBox.width(), box.height() / 2 - 6);
    painter.drawText(descriptionBox, Qt::AlignLeft | Qt::AlignTop,
                     QFontMetricsF(small).elidedText(description(row.variant), Qt::ElideRight,
                                                     descriptionBox.width()));
  }

  KeyboardVariant _current;
  std::function<void(KeyboardVariant)> _onChoose;
  std::vector<Row> _rows;
  // Index into `_rows` of the highlighted item, or -1 when there is none. It never points at a
  // header or the divider.
  int _active = -1;
};

KeyboardVariantPicker::KeyboardVariantPicker(QWidget* parent) : TapButton(parent) {
  setToolTip(QStringLiteral("切换键盘类型"));
  setAccessibleName(QStringLiteral("切换键盘类型"));
  setAccessibleDescription(title(_variant));
  setOnTap([this] { openMenu(); });
}

KeyboardVariantPicker::~KeyboardVariantPicker() = default;

// Does not call the change callback, so the owner can set the variant without hearing its own
// change back.
void KeyboardVariantPicker::setVariant(KeyboardVariant variant) {
  if (variant == _variant) {
    return;
  }
  _variant = variant;
  setAccessibleDescription(title(variant));
  // The width follows the title, so the layout has to ask for the size again.
  updateGeometry();
  update();
}

void KeyboardVariantPicker::setOnVariantChanged(std::function<void(KeyboardVariant)> onChanged) {
  _onChanged = std::move(onChanged);
}

QWidget* KeyboardVariantPicker::menu() const {
  return _menu;
}

void KeyboardVariantPicker::openMenu() {
  if (_menu != nullptr) {
    return;
  }
  // The chip is the menu's parent, which lends it colours and fonts and ends its life with the
  // chip, so the callback's `this` stays valid.
  _menu = new VariantMenu(
      _variant, [this](KeyboardVariant variant) { choose(variant); }, this);
  const QPoint anchor = mapToGlobal(QPoint(width(), kMenuOffset));
  // The right edges line up: for a chip ending at x 900 the menu runs from 650 to 900.
  _menu->move(anchor.x() - _menu->width(), anchor.y());
  _menu->show();
  _menu->setFocus(Qt::PopupFocusReason);
}

void KeyboardVariantPicker::choose(KeyboardVariant variant) {
  if (variant == _variant) {
    return;
  }
  setVariant(variant);
  if (_onChanged) {
    // A copy, because the owner may replace the callback or delete the chip while it runs.
    auto onChanged = _onChanged;
    onChanged(variant);
  }
}

QSize KeyboardVariantPicker::sizeHint() const {
  const QFontMetricsF metrics(chipFont(this));
  // The same split as in paintEvent(): a title 60 wide gives 93, with the text at 9 to 69 and the
  // arrow at 71 to 84.
  const qreal width = 2 * kPadX + metrics.horizontalAdvance(title(_variant)) + 2 + kArrowSize;
  const qreal height = 2 * kPadY + std::max(metrics.height(), kArrowSize);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void KeyboardVariantPicker::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(palette.border, 1));
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(chipFont(this));
  painter.setPen(palette.textMuted);
  const QRectF text = QRectF(rect()).adjusted(kPadX, 0, -kPadX - kArrowSize - 2, 0);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title(_variant));
  drawIcon(painter, QRectF(text.right() + 2, 0, kArrowSize, height()), Icon::chevronDown,
           kArrowSize, palette.textMuted);
  paintFocusRing(painter, QRectF(rect()), height() / 2.0);
}
