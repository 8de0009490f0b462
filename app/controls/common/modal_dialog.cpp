#include "controls/common/modal_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "app_scope.h"
#include "controls/common/card_painter.h"
#include "controls/common/focus_cycle.h"
#include "controls/common/text_line.h"
#include "theme.h"
#include "theme/app_palette.h"

namespace {

constexpr int kWindowMargin = 24;

// The widget the dialog covers and belongs to: the application's root, which fills the
// window and carries the theme's palette and the interface text scale (the window
// around it carries neither), or the window itself outside the application.
QWidget* coveredRoot(QWidget* context) {
  QWidget* root = AppScope::rootOf(context);
  return root != nullptr ? root : context->window();
}

// The dialog's card: the page background with a hairline border.
class Panel final : public QWidget {
 public:
  Panel(qreal radius, QWidget* parent) : QWidget(parent), _radius(radius) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), _radius, palette.background, palette.border);
  }

 private:
  qreal _radius = 22;
};

}  // namespace

ModalDialog::ModalDialog(QWidget* context, QSize panelSize, qreal panelRadius)
    : QDialog(coveredRoot(context)), _panelSize(panelSize) {
  // A child of the window, not a window of its own: it shares the window's frame,
  // palette, text scale and backing store (so the backdrop can be translucent without
  // a compositor), and it moves with the window.
  setWindowFlags(Qt::Widget);
  setAttribute(Qt::WA_NoSystemBackground);
  _panel = new Panel(panelRadius, this);
  _panelLayout = new QVBoxLayout(_panel);
  parentWidget()->installEventFilter(this);
  connect(&Theme::instance(), &Theme::changed, this, [this] { update(); });
  coverWindow();
}

void ModalDialog::coverWindow() {
  setGeometry(parentWidget()->rect());
}

void ModalDialog::showEvent(QShowEvent* event) {
  coverWindow();
  raise();
  QDialog::showEvent(event);
  QWidget* focused = QApplication::focusWidget();
  if (focused != nullptr && !isAncestorOf(focused)) {
    _returnFocus = focused;
  }
  if (_initialFocus != nullptr) {
    _initialFocus->setFocus(Qt::OtherFocusReason);
  } else {
    focusNextPrevChild(true);
  }
}

void ModalDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (_returnFocus != nullptr) {
    _returnFocus->setFocus(Qt::OtherFocusReason);
  }
}

void ModalDialog::resizeEvent(QResizeEvent* event) {
  const QRect area = rect().adjusted(kWindowMargin, kWindowMargin, -kWindowMargin, -kWindowMargin);
  const int width = std::min(_panelSize.width(), std::max(0, area.width()));
  const int wanted = _panelSize.height() > 0 ? _panelSize.height()
                     : _panelLayout->hasHeightForWidth()
                         ? _panelLayout->totalHeightForWidth(width)
                         : _panelLayout->totalSizeHint().height();
  const QSize size(width, std::min(wanted, std::max(0, area.height())));
  QRect box(QPoint(0, 0), size);
  box.moveCenter(rect().center());
  _panel->setGeometry(box);
  QDialog::resizeEvent(event);
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    coverWindow();
  }
  return QDialog::eventFilter(watched, event);
}

void ModalDialog::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, Theme::instance().isDark() ? 150 : 110));
}

bool ModalDialog::focusNextPrevChild(bool next) {
  return cycleFocusWithin(this, next);
}

void ModalDialog::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // A click on the backdrop is a dismissal, as Escape is; the panel's own empty parts
  // never answer.
  if (_backdropDismisses && !_panel->geometry().contains(event->position().toPoint()))
    reject();
}

QHBoxLayout* ModalDialog::layOutQuestion(const QString& title, const QString& message) {
  setAccessibleName(title);
  setAccessibleDescription(message);
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(26, 24, 26, 22);
  layout->setSpacing(0);
  layout->addWidget(new TextLine(title, 16, 700, panel()));
  layout->addSpacing(10);
  auto* text = new TextLine(message, 12.5, 400, panel());
  text->setTone(TextLine::Tone::muted);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(text);
  layout->addSpacing(22);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  return buttons;
}
