#pragma once
// The navigation column on the left of the root shell: the logo, one entry per
// destination in three sections, the user's practice streak and the version line.
// It highlights the entry of the current route and opens a destination by handing its
// route to the navigate callback. It refreshes the streak after every store change.

#include <QList>
#include <QWidget>

#include "routes.h"
#include "theme/icons.h"

class QScrollArea;
class SidebarItem;

// One destination of the sidebar.
struct SidebarEntry {
  Icon icon;
  QString label;
  AppRoute opens;
};

// The destinations, top to bottom (the section labels are not entries).
const QList<SidebarEntry>& sidebarEntries();
// The index in sidebarEntries() of the entry selected on `route`, or -1 for none.
int selectedSidebarEntry(const AppRoute& route);
// The streak card's two lines for a streak of `days`.
QStringList streakTexts(int days);

class Sidebar final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  Sidebar(const AppRoute& route, Navigate onNavigate, QWidget* parent);

  void setRoute(const AppRoute& route);
  // The entry widgets, in the order of sidebarEntries().
  const QList<SidebarItem*>& items() const { return _items; }
  // The streak card's texts as currently shown.
  QStringList streakLines() const;

  static constexpr int kWidth = 212;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<SidebarItem*> _items;
  QWidget* _streakCard = nullptr;
  Navigate _onNavigate;
};
