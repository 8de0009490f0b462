/*
 * Turns the store's save health into one painted line and a retry button. `refresh` is the centre:
 * it copies the leading problem's reason and the folder out of the store, relabels the button,
 * shows or hides the strip and lays it out again. `retry` sets `_retrying` and calls the store,
 * and the store's `saveRetried` signal clears the flag, so the button stays idle until that signal
 * comes. `layoutLine` computes the boxes that `paintLine` draws into, so whatever changes the
 * width, font or text must run it first.
 */
#include "controls/shell/save_banner.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "app_scope.h"
#include "controls/shell/banner_button.h"
#include "store/app_store.h"
#include "theme.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr int kHeight = 40;
constexpr qreal kPadding = 16;
constexpr qreal kIconSize = 17;
constexpr qreal kIconGap = 8;
constexpr qreal kPieceGap = 14;
constexpr qreal kTextSize = 11.5;

const QString kTitle = QStringLiteral("成绩暂时无法保存");
const QString kFolderLabel = QStringLiteral("数据文件夹 ");
const QString kRetry = QStringLiteral("重试");
const QString kRetrying = QStringLiteral("正在重试…");

// The banner's hue: a warm note, not an alarm.
QColor bannerHue() {
  return ThemeTokens::orange();
}

}  // namespace

SaveBanner::SaveBanner(QWidget* parent) : QWidget(parent), _store(AppScope::of(parent)) {
  setObjectName(QStringLiteral("saveBanner"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(kTitle);
  setToolTip(QStringLiteral("这段时间的成绩都先留在程序里，问题解决后点“重试”就会保存。"));

  auto* button = new BannerButton(kRetry, &bannerHue, this);
  button->setObjectName(QStringLiteral("saveRetryButton"));
  button->setOnTap([this] { retry(); });
  _retryButton = button;

  connect(&_store, &AppStore::saveHealthChanged, this, &SaveBanner::refresh);
  connect(&_store, &AppStore::saveRetried, this, [this] {
    // Cleared before `refresh`, which picks the button label from this flag.
    _retrying = false;
    refresh();
  });
  // The interface text scale lives in the store; the line is laid out again with it.
  AppScope::watch(this, [this] { layoutLine(); });
  connect(&Theme::instance(), &Theme::changed, this, [this] { update(); });
  refresh();
}

// `_reason` doubles as the sign that there is a problem: when empty, the accessible descriptions
// are emptied too.
QString SaveBanner::message() const {
  if (_reason.isEmpty())
    return {};
  return kTitle + QStringLiteral("：") + _reason + QStringLiteral("　") + kFolderLabel + _folder;
}

QAbstractButton* SaveBanner::retryButton() const {
  return static_cast<QAbstractButton*>(_retryButton);
}

QSize SaveBanner::sizeHint() const {
  return {800, kHeight};
}

QSize SaveBanner::minimumSizeHint() const {
  // A minimum width of zero keeps a long folder path from setting the least width of the window;
  // the text is elided instead.
  return {0, kHeight};
}

void SaveBanner::refresh() {
  const SaveHealth& health = _store.saveHealth();
  const std::optional<SaveProblem> problem = health.leadingProblem();
  // Read before `_reason` is overwritten. Comparing the old and new state limits the alert to the
  // moment the banner appears, so a changed reason or a retry does not announce it again.
  const bool wasShown = !_reason.isEmpty();
  _reason = problem ? describe(*problem) : QString();
  _folder = health.folder();

  // The button stays enabled while a retry runs, so that it keeps the keyboard focus;
  // a click then does nothing.
  auto* button = static_cast<BannerButton*>(_retryButton);
  button->setLabel(_retrying ? kRetrying : kRetry);
  button->setAccessibleDescription(message());
  setAccessibleDescription(message());

  setVisible(problem.has_value());
  // Has to come after `setLabel`: the two labels differ in width, and the button is placed by hand
  // from its size hint.
  layoutLine();
  update();
  if (problem && !wasShown) {
    // Screen readers announce the banner when it appears.
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
  }
}

void SaveBanner::retry() {
  if (_retrying)
    return;
  _retrying = true;
  // Runs before the store call so that the label says a retry is under way. If the store reports
  // the end within `retrySaving` itself, that later refresh still has the last word on the label.
  refresh();
  _store.retrySaving();
}

// Places the button at the right, the icon at the left, and fits the text between them. With a
// width of 800 and a 70 wide button, the button starts at 714, the text must end by 700 and begins
// at 16 + 17 + 8 = 41.
void SaveBanner::layoutLine() {
  auto* button = static_cast<BannerButton*>(_retryButton);
  const QSize buttonSize = button->sizeHint();
  button->resize(buttonSize);
  button->move(static_cast<int>(width() - kPadding - buttonSize.width()),
               (height() - buttonSize.height()) / 2);

  const qreal mid = height() / 2.0;
  _iconBox = QRectF(kPadding, mid - kIconSize / 2, kIconSize, kIconSize);
  const QFontMetricsF bold(appText(this, kTextSize, {.weight = 600}));
  const QFontMetricsF plain(appText(this, kTextSize));
  const qreal lineHeight = std::max(bold.height(), plain.height());
  const qreal top = mid - lineHeight / 2;
  const qreal right = button->x() - kPieceGap;

  qreal x = _iconBox.right() + kIconGap;
  const QString title = kTitle + QStringLiteral("：");
  _titleBox = QRectF(x, top, bold.horizontalAdvance(title), lineHeight);
  x = _titleBox.right();
  // The reason gets its natural width, cut only when it alone would reach past `right`. With a
  // title 120 wide it starts at 161; if it needs 200 it ends at 361, and the folder gets 375 to
  // 700. The clamps to zero keep a narrow window from producing negative widths.
  const qreal reasonWidth = std::min(plain.horizontalAdvance(_reason), std::max(0.0, right - x));
  _reasonBox = QRectF(x, top, reasonWidth, lineHeight);
  x = _reasonBox.right() + kPieceGap;
  // The path gives way first, from its middle, so both its ends stay readable.
  const qreal folderWidth = std::max(0.0, right - x);
  _shownFolder =
      plain.elidedText(kFolderLabel + _folder, Qt::ElideMiddle, folderWidth);
  _folderBox = QRectF(x, top, folderWidth, lineHeight);
}

void SaveBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutLine();
}

void SaveBanner::changeEvent(QEvent* event) {
  // A new font changes the text widths and the button's size hint, so the stored boxes would no
  // longer fit.
  if (event->type() == QEvent::FontChange)
    layoutLine();
  QWidget::changeEvent(event);
}

void SaveBanner::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), palette.surface);
  // The hue is translucent, so it goes over the opaque surface fill; a dark theme gets a slightly
  // stronger tint.
  painter.fillRect(rect(), withOpacity(bannerHue(), Theme::instance().isDark() ? 0.16 : 0.11));
  painter.fillRect(QRect(0, height() - 1, width(), 1), withOpacity(bannerHue(), 0.35));
  paintLine(painter);
}

void SaveBanner::paintLine(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.setRenderHint(QPainter::Antialiasing);
  drawIcon(painter, _iconBox, Icon::warning, kIconSize, bannerHue());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.setPen(palette.text);
  painter.setFont(appText(this, kTextSize, {.weight = 600}));
  painter.drawText(_titleBox, flags, kTitle + QStringLiteral("："));
  painter.setFont(appText(this, kTextSize));
  const QFontMetricsF plain(painter.font());
  // The reason is elided here because `layoutLine` stores only its box, while the folder arrives
  // already shortened in `_shownFolder`.
  painter.drawText(_reasonBox, flags, plain.elidedText(_reason, Qt::ElideRight, _reasonBox.width()));
  painter.setPen(palette.textMuted);
  painter.drawText(_folderBox, flags, _shownFolder);
}
