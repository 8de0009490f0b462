#pragma once
// The navigation column on the left of the root shell: the logo, one entry per
// destination in three sections, the user's practice streak and the version line.
// It highlights the entry of the current route and opens a destination by handing its
// route to the navigate callback. It refreshes the streak after every store change.
// In a short window the entries close up; when even then they do not all fit, the list
// scrolls and a cue at its bottom edge says that more follows.

#include <QList>
#include <QWidget>

#include "routes.h"
#include "theme/icons.h"

class QHBoxLayout;
class QScrollArea;
class QSpacerItem;
class SectionLabel;
class SidebarItem;
class SidebarScrollCue;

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
  // The list of entries and the cue that shows while it goes on below its fold.
  QScrollArea* entryList() const { return _scroll; }
  SidebarScrollCue* scrollCue() const { return _scrollCue; }
  // Whether the entries are closed up for a short window.
  bool isCompact() const { return _compact; }

  static constexpr int kWidth = 212;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Section {
    QSpacerItem* gap = nullptr;
    QHBoxLayout* row = nullptr;
    SectionLabel* label = nullptr;
  };

  // The height the entries and section labels take, compact or not.
  int listHeight(bool compact) const;
  void fitEntries();

  QList<SidebarItem*> _items;
  QList<Section> _sections;
  QScrollArea* _scroll = nullptr;
  SidebarScrollCue* _scrollCue = nullptr;
  bool _compact = false;
  QWidget* _streakCard = nullptr;
  Navigate _onNavigate;
};
