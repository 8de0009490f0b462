#pragma once
// The tiles of the writing desk's entry list, in a scroll area of their own: one tile
// per entry in the store's order, the open one selected. The tiles are made anew only
// when that order changes, and then each goes into the tab order with its delete icon,
// between the widgets the desk names. A tile's tap and its delete icon hand the desk
// the entry as the store holds it then. UI thread only.

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

#include "models/writing_entry.h"

class AppStore;
class QVBoxLayout;
class QWidget;
class WritingEntryTile;

class WritingEntryTiles final {
 public:
  using EntryAction = std::function<void(const WritingEntry&)>;

  WritingEntryTiles(QPointer<AppStore> store, EntryAction onSelect, EntryAction onDelete);

  // The scroll area the tiles are laid out in, made in `parent`; built once.
  QWidget* build(QWidget* parent);

  // Brings the tiles in step with the store's entries, the one `openId` names selected;
  // new tiles go into the tab order after `before` and before `after`.
  void refresh(const QString& openId, QWidget* before, QWidget* after);

  const QList<WritingEntryTile*>& tiles() const { return _tiles; }

 private:
  QPointer<AppStore> _store;
  EntryAction _onSelect;
  EntryAction _onDelete;
  QVBoxLayout* _tileColumn = nullptr;
  QList<WritingEntryTile*> _tiles;
};
