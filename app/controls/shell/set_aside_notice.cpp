/*
 * Walks through the store's list of set-aside files, one notice at a time. `_index` points at the
 * current file, `_outcome` holds the result of the last action on it, and `_recovered` records
 * that its records were taken in. The button actions change these fields and then call `refresh`,
 * which derives the message, the visible buttons and the visibility of the strip from them.
 * `dismiss` moves on to the next file, and the notice disappears when the list is used up. As in
 * any hand-laid strip, `layoutLine` must run after a button is shown or hidden.
 */
#include "controls/shell/set_aside_notice.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>

#include "app_scope.h"
#include "controls/shell/banner_button.h"
#include "store/app_store.h"
#include "store/recovery/record_recovery.h"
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
constexpr int kButtonGap = 8;
constexpr qreal kPieceGap = 14;
constexpr qreal kTextSize = 11.5;

const QString kRecover = QStringLiteral("恢复可读的记录");
const QString kOpenFolder = QStringLiteral("打开文件夹");
const QString kDismiss = QStringLiteral("知道了");

// A note, calmer than the save banner's warning, and apart from the accent of the
// focus ring that its buttons show.
QColor noticeHue() {
  return ThemeTokens::teal();
}

// Builds the line shown after a recovery; counts of zero are left out. With 12 added, 3 unreadable
// and no duplicates it reads "已恢复 12 条记录，3 条无法读取".
QString recoveryOutcome(const RecordRecovery& recovery, const QString& asideName) {
  if (!recovery.error.isEmpty()) {
    return QStringLiteral("无法打开 ") + asideName + QStringLiteral("，它可能已被移动或删除");
  }
  QString line = QStringLiteral("已恢复 %1 条记录").arg(recovery.added);
  if (recovery.unreadable > 0)
    line += QStringLiteral("，%1 条无法读取").arg(recovery.unreadable);
  if (recovery.duplicates > 0)
    line += QStringLiteral("，%1 条已在记录中").arg(recovery.duplicates);
  return line;
}

}  // namespace

SetAsideNotice::SetAsideNotice(QWidget* parent) : QWidget(parent), _store(AppScope::of(parent)) {
  setObjectName(QStringLiteral("setAsideNotice"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setToolTip(QStringLiteral("另存的文件留在数据文件夹里，不会被删除。"));

  _recoverButton = new BannerButton(kRecover, &noticeHue, this);
  _recoverButton->setOnTap([this] { recover(); });
  _openFolderButton = new BannerButton(kOpenFolder, &noticeHue, this);
  _openFolderButton->setOnTap([this] { openFolder(); });
  _dismissButton = new BannerButton(kDismiss, &noticeHue, this);
  _dismissButton->setOnTap([this] { dismiss(); });
  // Tab follows the buttons from left to right as `layoutLine` places them.
  setTabOrder(_recoverButton, _openFolderButton);
  setTabOrder(_openFolderButton, _dismissButton);

  // The save banner takes the place first; the notice follows once it is gone.
  connect(&_store, &AppStore::saveHealthChanged, this, &SetAsideNotice::refresh);
  AppScope::watch(this, [this] { refresh(); });
  connect(&Theme::instance(), &Theme::changed, this, [this] { update(); });
  refresh();
}

std::optional<SetAsideFile> SetAsideNotice::shownFile() const {
  const std::vector<SetAsideFile>& files = _store.setAsideFiles();
  // An index past the end is the normal finish, not an error. Since `_index` only moves forward,
  // the walk relies on the store keeping the order of its list. The file is returned as a copy, so
  // it stays valid if the list changes during an action.
  if (_index >= files.size())
    return std::nullopt;
  return files[_index];
}

QAbstractButton* SetAsideNotice::recoverButton() const {
  return _recoverButton;
}

QAbstractButton* SetAsideNotice::openFolderButton() const {
  return _openFolderButton;
}

QAbstractButton* SetAsideNotice::dismissButton() const {
  return _dismissButton;
}

QString SetAsideNotice::fileKind(const QString& name) {
  // A prefix test, so longer names that begin this way also count as records, while the other
  // kinds need an exact match. Unknown names fall through to the general wording.
  if (name.startsWith(QLatin1String("records.json")))
    return QStringLiteral("记录文件");
  if (name == QLatin1String("settings.json"))
    return QStringLiteral("设置文件");
  if (name == QLatin1String("key_stats.json"))
    return QStringLiteral("按键统计文件");
  if (name == QLatin1String("mistakes.json"))
    return QStringLiteral("错题本文件");
  if (name == QLatin1String("articles.json"))
    return QStringLiteral("文章文件");
  if (name == QLatin1String("writing_entries.json"))
    return QStringLiteral("书写文件");
  if (name == QLatin1String("word_lists.json"))
    return QStringLiteral("词库文件");
  return QStringLiteral("数据文件");
}

QSize SetAsideNotice::sizeHint() const {
  return {800, kHeight};
}

QSize SetAsideNotice::minimumSizeHint() const {
  return {0, kHeight};
}

void SetAsideNotice::refresh() {
  const std::optional<SetAsideFile> file = shownFile();
  // `isHidden` reports the notice's own flag. `isVisible` would also be false while a parent is
  // not shown yet, and the alert could then be repeated.
  const bool wasShown = !isHidden();
  if (file) {
    // The result of an action replaces the first message and stays until the notice is dismissed,
    // even if the store triggers further refreshes.
    _message = _outcome.isEmpty() ? QStringLiteral("有一份") + fileKind(file->name) +
                                        QStringLiteral("无法读取，已另存为 ") + file->asideName
                                  : _outcome;
  } else {
    _message.clear();
  }
  // Only the records file itself can be read leniently; the journal's readable lines
  // were already taken in at start.
  _recoverButton->setVisible(file && file->name == QLatin1String("records.json") && !_recovered);
  setAccessibleName(_message);
  for (BannerButton* button : {_recoverButton, _openFolderButton, _dismissButton})
    button->setAccessibleDescription(_message);

  const bool show = file && !_store.saveHealth().leadingProblem();
  setVisible(show);
  // Comes after the recover button's visibility is set, because hidden buttons take no room in the
  // line.
  layoutLine();
  update();
  if (show && !wasShown) {
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
  }
}

void SetAsideNotice::recover() {
  const std::optional<SetAsideFile> file = shownFile();
  if (!file || _recovered)
    return;
  // Read before `refresh`, which hides the recover button after a success; a hidden widget loses
  // the focus, and keyboard users would lose their place.
  const bool hadFocus = _recoverButton->hasFocus();
  const RecordRecovery recovery = _store.recoverRecords(file->asideName);
  // A failed attempt leaves this false, so the recover button stays and can be pressed again.
  _recovered = recovery.error.isEmpty();
  _outcome = recoveryOutcome(recovery, file->asideName);
  refresh();
  if (hadFocus)
    _dismissButton->setFocus(Qt::TabFocusReason);
  // Sent after `refresh`, which has put the outcome into the accessible name. The notice was
  // already on screen, so no alert goes out for it there.
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void SetAsideNotice::openFolder() {
  const QString folder = _store.dataDirectory();
  // Success says nothing in the notice. An empty path or a refused request falls through to a
  // message that spells out the folder, so it can be found by hand.
  if (!folder.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    return;
  _outcome = QStringLiteral("无法打开文件夹，文件在 ") + QDir::toNativeSeparators(folder);
  refresh();
}

void SetAsideNotice::dismiss() {
  const bool hadFocus = isAncestorOf(QWidget::focusWidget());
  ++_index;
  // Both fields belong to the file being left. Kept, they would show its outcome for the next file
  // and hide that file's recover button.
  _recovered = false;
  _outcome.clear();
  refresh();
  // Focus returns to the dismiss button only if another file is now shown, so several notices can
  // be dismissed in a row from the keyboard.
  if (hadFocus && isVisible())
    _dismissButton->setFocus(Qt::TabFocusReason);
}

void SetAsideNotice::keyPressEvent(QKeyEvent* event) {
  // Key presses that a focused button ignores travel up to this parent, so Escape works from the
  // buttons too.
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SetAsideNotice::layoutLine() {
  int right = static_cast<int>(width() - kPadding);
  // Goes from right to left and closes the gap of a hidden button. With a width of 800, dismiss 60
  // wide and open folder 90 wide, they start at 724 and 626, and `right` ends at 618.
  for (BannerButton* button : {_dismissButton, _openFolderButton, _recoverButton}) {
    if (button->isHidden())
      continue;
    const QSize size = button->sizeHint();
    button->resize(size);
    right -= size.width();
    button->move(right, (height() - size.height()) / 2);
    right -= kButtonGap;
  }
  const qreal mid = height() / 2.0;
  _iconBox = QRectF(kPadding, mid - kIconSize / 2, kIconSize, kIconSize);
  const QFontMetricsF metrics(appText(this, kTextSize));
  const qreal left = _iconBox.right() + kIconGap;
  // The loop has taken one button gap too many after the leftmost button; it is added back before
  // the wider gap to the text is taken off. From 618 that gives 618 + 8 - 14 = 612, which is 14
  // short of the button at 626.
  _textBox = QRectF(left, mid - metrics.height() / 2,
                    std::max(0.0, right + kButtonGap - kPieceGap - left), metrics.height());
}

void SetAsideNotice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutLine();
}

void SetAsideNotice::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange)
    layoutLine();
  QWidget::changeEvent(event);
}

void SetAsideNotice::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), palette.surface);
  painter.fillRect(rect(), withOpacity(noticeHue(), Theme::instance().isDark() ? 0.16 : 0.10));
  painter.fillRect(QRect(0, height() - 1, width(), 1), withOpacity(noticeHue(), 0.35));
  painter.setRenderHint(QPainter::Antialiasing);
  drawIcon(painter, _iconBox, Icon::info, kIconSize, noticeHue());
  painter.setPen(palette.text);
  painter.setFont(appText(this, kTextSize));
  const QFontMetricsF metrics(painter.font());
  // Elided in the middle so that the start of the sentence and the file name or folder at its end
  // both stay readable.
  painter.drawText(_textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(_message, Qt::ElideMiddle, _textBox.width()));
}
