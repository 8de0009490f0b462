/*
 * Shows the heatmap to assistive technology as a table with one cell per walkable key. Qt asks the
 * factory for the table; the table creates a cell when it is first requested, registers it and
 * keeps only its id. Cells read label, text and rectangle from the heatmap at each call, by their
 * index among the walkable keys. announceKeyHeatmapFocus uses that same index to report a move.
 */
#include "controls/stats/key_heatmap_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

#include "controls/stats/key_heatmap.h"

namespace {

class KeyCellAccessible final : public QAccessibleInterface {
 public:
  KeyCellAccessible(KeyHeatmap* heatmap, int index) : _heatmap(heatmap), _index(index) {}

  // A variant with fewer walkable keys can leave a cell past the end, so the index is checked
  // against the present count each time.
  bool isValid() const override { return _heatmap && _index < _heatmap->walkableKeyCount(); }
  // A cell has no QObject behind it, which is why the table has to track it by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return _heatmap ? _heatmap->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(_heatmap.data());
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) {
      return {};
    }
    switch (t) {
      case QAccessible::Name:
        return _heatmap->walkableKeyLabel(_index) + QStringLiteral(" 键");
      case QAccessible::Description:
        return _heatmap->walkableKeyDescription(_index);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
  QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QRect local = _heatmap->walkableKeyRect(_index).toAlignedRect();
    // Only the corner needs mapping to the screen; the size is the same in both systems.
    return QRect(_heatmap->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = isValid() && _heatmap->hasFocus() && _heatmap->currentWalkableKey() == _index;
    return state;
  }

 private:
  // Becomes null when the widget is destroyed, which isValid then reports.
  QPointer<KeyHeatmap> _heatmap;
  int _index = 0;
};

class KeyHeatmapAccessible final : public QAccessibleWidget {
 public:
  explicit KeyHeatmapAccessible(KeyHeatmap* heatmap)
      : QAccessibleWidget(heatmap, QAccessible::Table) {}
  ~KeyHeatmapAccessible() override {
    // Qt's registry holds the cells, so the table has to delete them by id; 0 marks a slot never
    // filled.
    for (const QAccessible::Id id : _cells) {
      if (id != 0) {
        QAccessible::deleteAccessibleInterface(id);
      }
    }
  }

  int childCount() const override { return heatmap()->walkableKeyCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) {
      return nullptr;
    }
    if (static_cast<std::size_t>(index) >= _cells.size()) {
      // Asking for cell 5 first creates slots 0 to 5, of which only the last gets an id below.
      _cells.resize(static_cast<std::size_t>(index) + 1, 0);
    }
    QAccessible::Id& id = _cells[static_cast<std::size_t>(index)];
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(new KeyCellAccessible(heatmap(), index));
    }
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < _cells.size(); ++i) {
      // Looks only at cells already handed out; a slot of 0 has no interface to compare.
      if (_cells[i] != 0 && QAccessible::accessibleInterface(_cells[i]) == child) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    const int current = heatmap()->currentWalkableKey();
    return heatmap()->hasFocus() && current >= 0 ? child(current) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Assistive technology asks in screen coordinates, while the key rectangles are relative to
    // the widget.
    const QPoint local = heatmap()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i) {
      if (heatmap()->walkableKeyRect(i).contains(local)) {
        return child(i);
      }
    }
    return nullptr;
  }

 private:
  KeyHeatmap* heatmap() const { return static_cast<KeyHeatmap*>(widget()); }

  mutable std::vector<QAccessible::Id> _cells;  // 0 until a cell is first asked for
};

QAccessibleInterface* heatmapFactory(const QString& /*className*/, QObject* object) {
  if (auto* heatmap = qobject_cast<KeyHeatmap*>(object)) {
    return new KeyHeatmapAccessible(heatmap);
  }
  // Null lets Qt go on to its other factories for objects of other classes.
  return nullptr;
}

}  // namespace

void installKeyHeatmapAccessible() {
  // The static initialiser runs once per process, so further heatmaps do not install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(&heatmapFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void announceKeyHeatmapFocus(KeyHeatmap* heatmap, int index) {
  // Spares building the event when no assistive technology is listening.
  if (!QAccessible::isActive() || index < 0) {
    return;
  }
  QAccessibleEvent event(heatmap, QAccessible::Focus);
  // Qt resolves this number through the table's `child`, so it has to be the walkable index, not
  // the index of the cap.
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}
