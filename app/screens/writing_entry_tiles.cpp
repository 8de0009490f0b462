/*
 * Keeps a column of tiles matched to the store's writing entries. build() makes the scroll area
 * and the column and must come before the first refresh(), which inserts into that column.
 * refresh() remakes the tiles when the sequence of ids differs and otherwise updates them in
 * place.
 */
#include "screens/writing_entry_tiles.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/writing/writing_entry_tile.h"
#include "store/app_store.h"

WritingEntryTiles::WritingEntryTiles(QPointer<AppStore> store, EntryAction onSelect,
                                     EntryAction onDelete)
    : _store(std::move(store)), _onSelect(std::move(onSelect)), _onDelete(std::move(onDelete)) {}

QWidget* WritingEntryTiles::build(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(scroll);
  list->setAutoFillBackground(false);
  _tileColumn = new QVBoxLayout(list);
  _tileColumn->setContentsMargins(0, 6, 0, 6);
  _tileColumn->setSpacing(0);
  // The stretch stays last, since tiles are inserted ahead of it; a short list thus keeps to the
  // top.
  _tileColumn->addStretch(1);
  scroll->setWidget(list);
  return scroll;
}

void WritingEntryTiles::refresh(const QString& openId, QWidget* before, QWidget* after) {
  if (!_store)
    return;
  const WritingEntryList& entries = _store->writingEntries();
  // Compares ids alone: an edited entry keeps its tile, while one added, removed or moved causes
  // all to be remade.
  bool sameOrder = _tiles.size() == entries.size();
  for (int i = 0; sameOrder && i < entries.size(); ++i)
    sameOrder = _tiles.at(i)->entry().id == entries.at(i).id;
  if (!sameOrder) {
    // Deletion waits for the event loop, so a tile whose own handler led here is not destroyed
    // while that handler runs.
    for (WritingEntryTile* tile : std::as_const(_tiles))
      tile->deleteLater();
    _tiles.clear();
    QWidget* list = _tileColumn->parentWidget();
    for (int i = 0; i < entries.size(); ++i) {
      auto* tile = new WritingEntryTile(entries.at(i), list);
      const QString id = entries.at(i).id;
      // Captures the id and looks the entry up at tap time, so edits are included and a vanished
      // entry does nothing.
      tile->setOnTap([this, id] {
        if (_store)
          if (const std::optional<WritingEntry> entry = _store->writingEntryByID(id))
            _onSelect(*entry);
      });
      tile->setOnDelete([this, id] {
        if (_store)
          if (const std::optional<WritingEntry> entry = _store->writingEntryByID(id))
            _onDelete(*entry);
      });
      _tileColumn->insertWidget(i, tile);
      _tiles.append(tile);
    }
  }
  // Runs for kept tiles too, as their text or selection may have changed.
  for (int i = 0; i < entries.size(); ++i) {
    _tiles.at(i)->setEntry(entries.at(i));
    _tiles.at(i)->setSelected(entries.at(i).id == openId);
  }
  if (!sameOrder) {
    // Tiles made now would come last in the tab order: put them after `before`, each
    // followed by its delete icon, and ahead of `after`.
    QWidget* previous = before;
    for (WritingEntryTile* tile : std::as_const(_tiles)) {
      QWidget::setTabOrder(previous, tile);
      QWidget::setTabOrder(tile, tile->deleteButton());
      previous = tile->deleteButton();
    }
    // With no entries this links `before` straight to `after`.
    QWidget::setTabOrder(previous, after);
  }
}
