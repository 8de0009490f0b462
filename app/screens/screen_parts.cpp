/*
 * Assembles the shared pieces from TextLine labels, AppCard and RecentRow. The title and the
 * header come back as layouts with no parent yet, for the caller to add to its own layout, while
 * the labels in them already belong to `parent`. makeRecordList fills its card through
 * extendRecordList starting at 0, so the first fill and later growth follow the same rules for
 * limit, dividers and accessible name.
 */
#include "screens/screen_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/common/accessible_role.h"
#include "controls/common/app_card.h"
#include "controls/home/recent_row.h"
#include "controls/common/text_line.h"
#include "theme/app_palette.h"

namespace {

// A 1-pixel line in the palette's border colour.
class Divider final : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), AppPalette::of(this).border);
  }
};

}  // namespace

QLayout* makePageTitle(const QString& title, const QString& line, QWidget* parent) {
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  auto* heading = new TextLine(title, 26, 700, parent);
  heading->setAccessibleName(title);
  column->addWidget(heading);
  auto* below = new TextLine(line, 12.5, 400, parent);
  below->setTone(TextLine::Tone::muted);
  column->addWidget(below);
  return column;
}

QHBoxLayout* makeSectionHeader(const QString& title, qreal size, QWidget* trailing,
                               QWidget* parent) {
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  auto* heading = new TextLine(title, size, 700, parent);
  heading->setAccessibleName(title);
  // The stretch of 1 gives the heading the spare width, which keeps `trailing` at the right edge.
  row->addWidget(heading, 1);
  if (trailing != nullptr) {
    row->addWidget(trailing, 0, Qt::AlignRight | Qt::AlignVCenter);
  }
  return row;
}

QWidget* makeSectionNote(const QString& text, qreal size, QWidget* parent) {
  auto* note = new TextLine(text, size, 400, parent);
  note->setTone(TextLine::Tone::faint);
  note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  note->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  note->setAccessibleName(text);
  return note;
}

QWidget* makeRecordList(const RecordList& records, qsizetype limit, QWidget* parent) {
  auto* card = new AppCard(parent, QMargins(4, 4, 4, 4));
  card->setRadius(16);
  setAccessibleRole(card, QAccessible::List);
  extendRecordList(card, records, 0, limit);
  return card;
}

void extendRecordList(QWidget* list, const RecordList& records, qsizetype from, qsizetype to) {
  auto* card = static_cast<AppCard*>(list);
  // `to` may lie past the end: with 8 records, `from` 5 and `to` 10, `shown` is 8 and rows 5, 6
  // and 7 are appended.
  const qsizetype shown = std::min(to, records.size());
  card->setAccessibleName(QStringLiteral("%1 条记录").arg(shown));
  for (qsizetype i = from; i < shown; ++i) {
    // Tests the index in the whole list, not the distance from `from`: the first row of an
    // extension also needs a line between it and the rows already there.
    if (i > 0) {
      card->contentLayout()->addWidget(new Divider(card));
    }
    card->contentLayout()->addWidget(new RecentRow(records[i], card));
  }
}
