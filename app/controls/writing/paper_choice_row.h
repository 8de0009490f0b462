#pragma once
// One question of the paper dialogs: a muted caption ("纸张", "格子大小" …) over a
// flowing row of the desk's choice chips, exactly one of them selected. A chip chosen
// by a click, Enter or Space becomes the selection and runs the row's action; each chip
// reads to screen readers as its caption and label ("纸张：田字格").

#include <QList>
#include <QPageSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class WritingChoiceChip;

class PaperChoiceRow final : public QWidget {
  Q_OBJECT

 public:
  PaperChoiceRow(const QString& caption, const QStringList& labels, int selected,
                 QWidget* parent);

  int selected() const { return _selected; }
  // Selects chip `index` (clamped to the chips), runs the action when it changed.
  void choose(int index);
  void setOnChange(std::function<void(int)> onChange) { _onChange = std::move(onChange); }

  const QList<WritingChoiceChip*>& chips() const { return _chips; }

  // The "纸张大小" row of PaperSheets' page choices. `pageSize` selects its chip (one
  // that is not offered becomes the first) and follows the choice; `changed` runs after.
  static PaperChoiceRow* pageSizeRow(QPageSize::PageSizeId& pageSize,
                                     std::function<void()> changed, QWidget* parent);

 private:
  QList<WritingChoiceChip*> _chips;
  int _selected = -1;
  std::function<void(int)> _onChange;
};
