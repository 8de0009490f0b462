/*
 * Lays out one mistake as a row: the entry painted by EntryFace, two lines of figures beside it,
 * and two icon buttons at the end. The static line builders feed both the visible labels and the
 * accessible description, so what is seen and what is spoken agree. The row is filled once in the
 * constructor from its own copy of the entry; nothing here updates it later, so a changed entry
 * needs a new row. The buttons do nothing to the entry themselves but pass taps to the callbacks
 * the owner sets.
 */
#include "controls/mistakes/mistake_row.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/common/accessible_role.h"
#include "controls/common/icon_btn.h"
#include "controls/common/text_line.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPinyinSize = 11;
constexpr qreal kHanSize = 26;
constexpr qreal kWordSize = 17;
// Wide enough for most entries, so that the figures of the rows line up.
constexpr int kHanMinWidth = 96;
constexpr int kWordMinWidth = 150;

// The entry itself: a Chinese text in the practice face under its pinyin, an English
// word in the typing face.
class EntryFace final : public QWidget {
 public:
  EntryFace(const MistakeEntry& entry, const QString& practiceFont, QWidget* parent)
      : QWidget(parent), _entry(entry), _font(practiceFont) {
    // Clicks and hovering over the entry go to the row beneath, as if this widget were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  // The wider of text and pinyin, rounded up, plus 12, but at least the minimum for the script. An
  // English word 130.4 wide gives 131 + 12 = 143 and is raised to 150; one 160.2 wide gets 173.
  QSize sizeHint() const override {
    const qreal text = QFontMetricsF(textFont()).horizontalAdvance(_entry.text);
    const qreal pinyin = QFontMetricsF(pinyinFont()).horizontalAdvance(_entry.pinyin);
    const int width = static_cast<int>(std::ceil(std::max(text, pinyin))) + 12;
    return {std::max(chinese() ? kHanMinWidth : kWordMinWidth, width), 52};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppPalette& palette = AppPalette::of(this);
    if (chinese()) {
      painter.setFont(pinyinFont());
      painter.setPen(ThemeTokens::accent());
      // The pinyin takes the top 18 of the 52 pixels and the characters the remaining 34.
      painter.drawText(QRectF(0, 0, width(), 18), Qt::AlignLeft | Qt::AlignVCenter, _entry.pinyin);
      painter.setFont(textFont());
      painter.setPen(palette.text);
      painter.drawText(QRectF(0, 18, width(), height() - 18), Qt::AlignLeft | Qt::AlignVCenter,
                       _entry.text);
    } else {
      painter.setFont(textFont());
      painter.setPen(palette.text);
      painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, _entry.text);
    }
  }

 private:
  bool chinese() const { return _entry.script == GameScript::chinese; }
  // Used for measuring as well as painting, so the width from sizeHint() matches what is drawn.
  QFont textFont() const {
    return chinese() ? kaiText(kHanSize, _font) : appText(this, kWordSize, {.weight = 600, .mono = true});
  }
  QFont pinyinFont() const { return appText(this, kPinyinSize, {.weight = 500}); }

  MistakeEntry _entry;
  QString _font;
};

// The accessible name of the row; the pinyin follows the text only where the entry has one, which
// avoids a trailing space.
QString spoken(const MistakeEntry& entry) {
  return entry.pinyin.isEmpty() ? entry.text : entry.text + QStringLiteral(" ") + entry.pinyin;
}

}  // namespace

// lastMissed is divided by 1000 to get the milliseconds QDateTime expects, so it counts
// microseconds: 1,500,000 becomes 1500 ms.
QString MistakeRow::countLine(const MistakeEntry& entry) {
  return QStringLiteral("错 %1 次 · 最近 %2")
      .arg(entry.count)
      .arg(formatRecordDate(QDateTime::fromMSecsSinceEpoch(entry.lastMissed / 1000)));
}

QString MistakeRow::typedInsteadLine(const MistakeEntry& entry) {
  if (entry.typedInstead.isEmpty())
    return {};
  QStringList shown;
  for (const QString& text : entry.typedInstead) {
    QString visible = text;
    // A typed space would be invisible in the list, so it is shown as a sign: "a b" becomes "a␣b".
    // The replacement works on a copy, leaving the entry as it was.
    visible.replace(u' ', QStringLiteral("␣"));
    shown << visible;
  }
  return QStringLiteral("敲成 ") + shown.join(QStringLiteral("、"));
}

MistakeRow::MistakeRow(const MistakeEntry& entry, const QString& practiceFont, QWidget* parent)
    : QWidget(parent), _entry(entry) {
  setAccessibleRole(this, QAccessible::ListItem);
  // Parts with nothing to tell are left out together with their comma. Three mistakes, "jim" typed
  // instead and two clean runs give the count line, then "，敲成 jim", then "，已连续全对 2 次".
  QString description = countLine(entry);
  const QString instead = typedInsteadLine(entry);
  if (!instead.isEmpty())
    description += QStringLiteral("，") + instead;
  if (entry.cleanRuns > 0)
    description += QStringLiteral("，已连续全对 %1 次").arg(entry.cleanRuns);
  setAccessibleName(spoken(entry));
  setAccessibleDescription(description);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 12, 8);
  row->setSpacing(14);
  row->addWidget(new EntryFace(entry, practiceFont, this), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  auto* count = new TextLine(countLine(entry), 11.5, 500, this);
  texts->addWidget(count);
  QString detail = instead;
  if (entry.cleanRuns > 0) {
    // The separator appears only when the typed-instead text comes before it; with neither part
    // the detail line is an empty string.
    detail += (detail.isEmpty() ? QString() : QStringLiteral(" · ")) +
              QStringLiteral("已连续全对 %1 次").arg(entry.cleanRuns);
  }
  auto* below = new TextLine(detail, 10.5, 400, this);
  below->setTone(TextLine::Tone::faint);
  texts->addWidget(below);
  // The only item with a stretch: the texts take up the spare width, which keeps the buttons at
  // the right edge.
  row->addLayout(texts, 1);

  const QString name = entry.text;
  _known = new IconBtn(Icon::check, QStringLiteral("标记为已掌握"), this);
  // The entry's text goes into the name because the buttons of all rows would otherwise sound
  // alike.
  _known->setAccessibleName(QStringLiteral("将 %1 标记为已掌握").arg(name));
  _delete = new IconBtn(Icon::trash, QStringLiteral("删除"), this);
  _delete->setAccessibleName(QStringLiteral("删除 %1").arg(name));
  row->addWidget(_known, 0, Qt::AlignVCenter);
  row->addWidget(_delete, 0, Qt::AlignVCenter);
}

void MistakeRow::setOnKnown(std::function<void()> onKnown) {
  _known->setOnTap(std::move(onKnown));
}

void MistakeRow::setOnDelete(std::function<void()> onDelete) {
  _delete->setOnTap(std::move(onDelete));
}
