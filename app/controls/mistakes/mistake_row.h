#pragma once
// One entry of the mistake notebook as a row of its list: the character or word (with
// its pinyin above a Chinese one), how often and when it was last mistyped, what was
// typed instead, and two buttons: "标记为已掌握" and "删除". The row reads as a list item
// to screen readers; its buttons take the focus by Tab and act on Enter or Space.

#include <QWidget>

#include <functional>

#include "models/mistake_entry.h"

class IconBtn;

class MistakeRow final : public QWidget {
  Q_OBJECT

 public:
  // `practiceFont` names the face the characters are written in (a practice font).
  MistakeRow(const MistakeEntry& entry, const QString& practiceFont, QWidget* parent = nullptr);

  void setOnKnown(std::function<void()> onKnown);
  void setOnDelete(std::function<void()> onDelete);

  const MistakeEntry& entry() const { return _entry; }
  IconBtn* knownButton() const { return _known; }
  IconBtn* deleteButton() const { return _delete; }

  // "错 3 次 · 最近 3月7日 09:05".
  static QString countLine(const MistakeEntry& entry);
  // "敲成 jim、jn"; empty when nothing is remembered.
  static QString typedInsteadLine(const MistakeEntry& entry);

 private:
  MistakeEntry _entry;
  IconBtn* _known = nullptr;
  IconBtn* _delete = nullptr;
};
