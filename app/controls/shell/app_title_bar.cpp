/*
 * Builds the bar from four child buttons placed by hand and paints the rest directly on the
 * widget. State flows one way: a tap calls the store or `WindowControls`, and the icons are set
 * later by `refresh`, which runs on a theme change, on a show and on a state change of the watched
 * top-level window. `resizeEvent` positions the buttons, and `paintEvent` depends on that, because
 * the version and title are measured back from the theme button. The mouse handlers share
 * `_pressed` and `_pressPos` to tell a drag from a plain press.
 */
#include "controls/shell/app_title_bar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <cmath>

#include "app_scope.h"
#include "controls/common/animated_flag.h"
#include "controls/common/tap_button.h"
#include "services/window_controls.h"
#include "services/window_frame.h"
#include "store/app_store.h"
#include "theme.h"
#include "theme/app_logo.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr int kButtonWidth = 44;
constexpr int kThemeGap = 4;  // between the theme button and the window buttons
constexpr qreal kLeftPadding = 14;
constexpr qreal kVersionGap = 12;
const QString kVersion = QStringLiteral("v1.1.9");

// A button of the title bar whose fill fades in while the pointer is over it.
class ChromeButton : public TapButton {
 public:
  ChromeButton(QWidget* parent, int hoverMs) : TapButton(parent), _hover(this, hoverMs) {
    // Keeps keyboard focus where it was when a title bar button is clicked, and leaves these
    // buttons out of the Tab order.
    setFocusPolicy(Qt::NoFocus);
  }

  void setIcon(Icon icon, qreal size) {
    _icon = icon;
    _iconSize = size;
    update();
  }
  void setTip(const QString& tip) {
    setToolTip(tip);
    // An icon alone gives a screen reader nothing to say, so the tip doubles as the accessible
    // name and the two stay in step.
    setAccessibleName(tip);
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    _hover.set(true);
    TapButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    _hover.set(false);
    TapButton::leaveEvent(event);
  }

  Icon _icon = Icon::close;
  qreal _iconSize = 16;
  AnimatedFlag _hover;
};

// The light/dark switch: a small rounded box that fills on hover.
class HoverBox final : public ChromeButton {
 public:
  explicit HoverBox(QWidget* parent) : ChromeButton(parent, 120) {
    setObjectName(QStringLiteral("themeButton"));
    setFixedSize(32, 28);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The hover value becomes the opacity of the fill, so at 0 the box shows only its icon on the
    // bar.
    painter.setBrush(withOpacity(palette.subtle, _hover.value()));
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
    drawIcon(painter, rect(), _icon, _iconSize, palette.textMuted);
  }
};

// Minimise, maximise/restore and close: full-height buttons at the right edge.
class WinWindowButton final : public ChromeButton {
 public:
  WinWindowButton(QWidget* parent, bool closeStyle)
      : ChromeButton(parent, 110), _close(closeStyle) {
    setFixedSize(kButtonWidth, window_frame::kCaptionHeight);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    const QColor hoverFill = _close ? ThemeTokens::red() : palette.subtle;
    const QColor hoverIcon = _close ? QColor(Qt::white) : palette.text;
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(hoverFill, _hover.value()));
    // The fill fades, but the icon colour follows the target state and switches at once. Close
    // turns white over red; the other buttons go from muted to full text colour.
    const QColor icon = _hover.isOn() ? hoverIcon : palette.textMuted;
    drawIcon(painter, rect(), _icon, _iconSize, icon);
  }

 private:
  bool _close = false;
};

}  // namespace

AppTitleBar::AppTitleBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(window_frame::kCaptionHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  // The theme and maximise buttons get no icon or tip here because theirs depend on state; the
  // `refresh` at the end of the constructor supplies them.
  auto* theme = new HoverBox(this);
  theme->setOnTap([this] { toggleTheme(); });
  _themeButton = theme;

  auto* minimize = new WinWindowButton(this, false);
  minimize->setObjectName(QStringLiteral("minimizeButton"));
  minimize->setIcon(Icon::minimize, 16);
  minimize->setTip(QStringLiteral("最小化"));
  minimize->setOnTap([] { WindowControls::instance().minimize(); });
  _minimizeButton = minimize;

  auto* maximize = new WinWindowButton(this, false);
  maximize->setObjectName(QStringLiteral("maximizeButton"));
  maximize->setOnTap([] { WindowControls::instance().toggleMaximize(); });
  _maximizeButton = maximize;

  auto* close = new WinWindowButton(this, true);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setIcon(Icon::close, 16);
  close->setTip(QStringLiteral("关闭"));
  close->setOnTap([] { WindowControls::instance().close(); });
  _closeButton = close;

  connect(&Theme::instance(), &Theme::changed, this, &AppTitleBar::refresh);
  refresh();
}

QSize AppTitleBar::sizeHint() const {
  return {800, window_frame::kCaptionHeight};
}

void AppTitleBar::setTitle(const QString& title) {
  if (title != _title) {
    _title = title;
    update();
  }
}

void AppTitleBar::refresh() {
  const bool dark = Theme::instance().isDark();
  // The button classes are local to this source, so the header keeps plain `QWidget` pointers. The
  // casts hold as long as the constructor puts a `HoverBox` in `_themeButton` and a
  // `WinWindowButton` in `_maximizeButton`.
  auto* theme = static_cast<HoverBox*>(_themeButton);
  theme->setIcon(dark ? Icon::sun : Icon::moon, 16);
  theme->setTip(dark ? QStringLiteral("切换到浅色") : QStringLiteral("切换到深色"));

  const bool maximized = WindowControls::instance().isMaximized();
  auto* maximize = static_cast<WinWindowButton*>(_maximizeButton);
  maximize->setIcon(maximized ? Icon::restore : Icon::maximize, maximized ? 12 : 14);
  maximize->setTip(maximized ? QStringLiteral("还原") : QStringLiteral("最大化"));
  update();
}

void AppTitleBar::toggleTheme() {
  // A click always leaves the follow-system mode.
  const AppearanceMode next =
      Theme::instance().isDark() ? AppearanceMode::light : AppearanceMode::dark;
  // Only the store is told. The theme button's icon is left alone here and changes when
  // `Theme::changed` leads to `refresh`.
  AppScope::of(this).setAppearanceModeName(name(next));
}

// Packs the buttons from the right edge inwards. At a width of 800, close lands at 756, maximise
// at 712, minimise at 668, and the 32 wide theme button at 668 - 4 - 32 = 632, centred vertically
// because it is lower than the bar.
void AppTitleBar::layoutButtons() {
  int x = width();
  for (QWidget* button : {_closeButton, _maximizeButton, _minimizeButton}) {
    x -= button->width();
    button->move(x, 0);
  }
  x -= kThemeGap + _themeButton->width();
  _themeButton->move(x, (height() - _themeButton->height()) / 2);
}

void AppTitleBar::resizeEvent(QResizeEvent* event) {
  layoutButtons();
  QWidget::resizeEvent(event);
}

void AppTitleBar::showEvent(QShowEvent* event) {
  // The maximise button shows the window's state: follow it.
  QWidget* top = window();
  // The top-level window is looked up on show because the bar may have been put under another
  // parent since construction. The filter moves only when that window differs from the one already
  // watched.
  if (top != _watchedWindow) {
    if (_watchedWindow != nullptr) {
      _watchedWindow->removeEventFilter(this);
    }
    _watchedWindow = top;
    top->installEventFilter(this);
  }
  refresh();
  QWidget::showEvent(event);
}

bool AppTitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedWindow && event->type() == QEvent::WindowStateChange) {
    refresh();
  }
  // The event is only observed; the base result lets the window go on handling its own state
  // change.
  return QWidget::eventFilter(watched, event);
}

void AppTitleBar::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), palette.surface);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), palette.border);
  painter.setRenderHint(QPainter::Antialiasing);

  // The bottom pixel row is the border, so the content is centred in the height above it.
  const qreal mid = (height() - 1) / 2.0;
  qreal x = kLeftPadding;
  paintAppLogo(painter, QRectF(x, mid - 10, 20, 20), 6);
  x += 20 + 9;

  const QFont nameFont = appText(this, 12.5, {.weight = 600});
  painter.setFont(nameFont);
  painter.setPen(palette.text);
  const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(QStringLiteral("键织"));
  painter.drawText(QRectF(x, 0, nameWidth + 1, height() - 1), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("键织"));
  x += nameWidth;

  const QFont versionFont = appText(this, 10);
  const qreal versionWidth = QFontMetricsF(versionFont).horizontalAdvance(kVersion);
  // The right-hand side is fixed first: with the theme button at 632 the version ends at 620. The
  // title then takes what is left, so a narrow window shortens the title and not the version.
  const qreal versionRight = _themeButton->x() - kVersionGap;

  if (!_title.isEmpty()) {
    x = std::round(x + 10);  // a crisp one-pixel rule
    painter.fillRect(QRectF(x, std::round(mid - 6), 1, 12), palette.border);
    x += 1 + 10;
    const QFont titleFont = appText(this, 11.5);
    // Room between the rule and the version, less a gap of 12. When it is zero or negative the
    // title text is skipped, though the short rule before it is still drawn.
    const qreal room = versionRight - versionWidth - kVersionGap - x;
    if (room > 0) {
      painter.setFont(titleFont);
      painter.setPen(palette.textMuted);
      const QString shown = QFontMetricsF(titleFont).elidedText(_title, Qt::ElideRight, room);
      painter.drawText(QRectF(x, 0, room, height() - 1), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
  }

  painter.setFont(versionFont);
  painter.setPen(palette.textFaint);
  painter.drawText(QRectF(versionRight - versionWidth - 1, 0, versionWidth + 1, height() - 1),
                   Qt::AlignVCenter | Qt::AlignRight, kVersion);
}

// A press only records where it happened. Starting the window move here would get in the way of a
// double click.
void AppTitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _pressed = true;
    _pressPos = event->position().toPoint();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void AppTitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (_pressed && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - _pressPos).manhattanLength() >=
          QApplication::startDragDistance()) {
    // Cleared before the drag starts, so one press starts at most one drag, even if further moves
    // arrive or the release never reaches the bar.
    _pressed = false;
    WindowControls::instance().startDrag();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void AppTitleBar::mouseReleaseEvent(QMouseEvent* event) {
  _pressed = false;
  QWidget::mouseReleaseEvent(event);
}

// Qt sends the second press of a double click here instead of to `mousePressEvent`. `_pressed`
// therefore stays false, and moving with the button still held does not start a drag after the
// toggle.
void AppTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _pressed = false;
    WindowControls::instance().toggleMaximize();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}
