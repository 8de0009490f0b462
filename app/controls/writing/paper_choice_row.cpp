/*
 * Builds the row's chips and keeps one index as the selection. A tap goes through choose, which
 * moves the highlight first and then runs the action given to setOnChange, so the action already
 * finds the new selection in place. The constructor selects a chip without running any action.
 * pageSizeRow ties such a row to a variable that belongs to the caller.
 */
#include "controls/writing/paper_choice_row.h"

#include <QVBoxLayout>

#include <algorithm>

#include "controls/common/flow_layout.h"
#include "controls/common/text_line.h"
#include "controls/writing/paper_sheets.h"
#include "controls/writing/writing_choice_chip.h"

PaperChoiceRow::PaperChoiceRow(const QString& caption, const QStringList& labels, int selected,
                               QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new TextLine(caption, 11, 600, this);
  title->setTone(TextLine::Tone::muted);
  column->addWidget(title);
  auto* flow = new FlowLayout(nullptr, 6, 6);
  for (int i = 0; i < labels.size(); ++i) {
    auto* chip = new WritingChoiceChip(labels.at(i), this);
    chip->setAccessibleName(QStringLiteral("%1：%2").arg(caption, labels.at(i)));
    chip->setOnTap([this, i] { choose(i); });
    _chips.append(chip);
    flow->addWidget(chip);
  }
  column->addLayout(flow);
  // An index out of range lands on the nearest chip: with three labels, 7 becomes 2. Without
  // labels it is -1, as clamp needs an upper bound not below the lower one.
  _selected = labels.isEmpty() ? -1 : std::clamp(selected, 0, int(labels.size()) - 1);
  for (int i = 0; i < _chips.size(); ++i)
    _chips.at(i)->setSelected(i == _selected);
}

void PaperChoiceRow::choose(int index) {
  if (_chips.isEmpty())
    return;
  index = std::clamp(index, 0, int(_chips.size()) - 1);
  if (index == _selected)
    return;
  _selected = index;
  for (int i = 0; i < _chips.size(); ++i)
    _chips.at(i)->setSelected(i == _selected);
  if (_onChange)
    _onChange(index);
}

PaperChoiceRow* PaperChoiceRow::pageSizeRow(QPageSize::PageSizeId& pageSize,
                                            std::function<void()> changed, QWidget* parent) {
  QStringList labels;
  int selected = 0;
  const QList<PaperSheets::PageChoice>& pages = PaperSheets::pageChoices();
  for (int i = 0; i < pages.size(); ++i) {
    labels << pages.at(i).title;
    if (pages.at(i).id == pageSize)
      selected = i;
  }
  // Written back at once, so that the caller's value matches the highlighted chip before any
  // choice.
  pageSize = pages.at(selected).id;
  auto* row = new PaperChoiceRow(QStringLiteral("纸张大小"), labels, selected, parent);
  // Holds a reference to pageSize, which must outlive the row's use; `changed` is called unchecked
  // and must not be empty.
  row->setOnChange([&pageSize, changed = std::move(changed)](int index) {
    pageSize = PaperSheets::pageChoices().at(index).id;
    changed();
  });
  return row;
}
