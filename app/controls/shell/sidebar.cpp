/*
 * Builds the navigation column from a single table of entries and maps a route back to a row of
 * that table. sidebarEntries() fixes the order, and the constructor makes one SidebarItem per
 * entry in the same order, so the index from selectedSidebarEntry() also addresses _items. A tap
 * only hands the entry's route to the callback; the highlight moves when setRoute() is called with
 * the new route. The streak card is filled once during construction and again from the store
 * watch. The logo, card and version line paint themselves and keep a fixed height, while the
 * entries scroll in between.
 */
#include "controls/shell/sidebar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "app_scope.h"
#include "controls/shell/section_label.h"
#include "controls/shell/sidebar_item.h"
#include "models/mistake_entry.h"
#include "store/app_store.h"
#include "theme/app_logo.h"
#include "theme/app_palette.h"
#include "theme/mode_tint.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

const QString kVersionLine = QStringLiteral("键织 · 版本 1.1.9");

// Logo, product name and the line under it.
class LogoHeader final : public QWidget {
 public:
  explicit LogoHeader(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // The height is 28 above the logo, 34 for the logo and 20 below it, 82 in all. The first two
  // numbers must stay equal to those of the logo rectangle in paintEvent().
  QSize sizeHint() const override { return {Sidebar::kWidth, 28 + 34 + 20}; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF logo(18, 28, 34, 34);
    paintAppLogo(painter, logo, 9);

    const qreal x = logo.right() + 11;
    // The text keeps the same 18 pixel margin on the right as the logo has on the left. In a 211
    // pixel wide header the logo ends at 52, x is 63 and 130 pixels remain before a line is
    // elided.
    const qreal room = width() - 18 - x;
    const QFont nameFont = appText(this, 17, {.weight = 700});
    const QFont tagFont = appText(this, 8, {.weight = 600, .letterSpacing = 1.2});
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF tagMetrics(tagFont);
    const qreal total = nameMetrics.height() + tagMetrics.height();
    // Both lines are centred as one block on the middle of the logo, so a larger text scale grows
    // them equally up and down.
    const qreal top = logo.center().y() - total / 2;
    painter.setFont(nameFont);
    painter.setPen(palette.text);
    painter.drawText(QRectF(x, top, room, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(QStringLiteral("键织"), Qt::ElideRight, room));
    painter.setFont(tagFont);
    painter.setPen(palette.textFaint);
    painter.drawText(QRectF(x, top + nameMetrics.height(), room, tagMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     tagMetrics.elidedText(QStringLiteral("TYPE PRACTICE"), Qt::ElideRight, room));
  }
};

// The practice streak: a flame badge and two lines of text in a soft box.
class StreakCard final : public QWidget {
 public:
  explicit StreakCard(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  // The store watch may deliver the same texts again, so only a real change repaints. The size
  // does not depend on the texts, and the layout needs no notice.
  void setLines(const QStringList& lines) {
    if (lines != _lines) {
      _lines = lines;
      update();
    }
  }
  const QStringList& lines() const { return _lines; }

  QSize sizeHint() const override {
    // The taller of the 30 pixel badge and the two text lines decides, plus 10 above and 10 below.
    // Lines of 27 pixels together give max(30, 27) + 20 = 50; larger text makes the card grow. The
    // fonts must match those in paintEvent().
    const qreal text = QFontMetricsF(appText(this, 11, {.weight = 600})).height() +
                       QFontMetricsF(appText(this, 9)).height();
    return {Sidebar::kWidth - 28, static_cast<int>(std::ceil(std::max<qreal>(30, text) + 20))};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    const QColor orange = ThemeTokens::orange();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.subtle);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);

    const QRectF badge(10, height() / 2.0 - 15, 30, 30);
    painter.setBrush(withOpacity(orange, 0.14));
    painter.drawEllipse(badge);
    drawIcon(painter, badge, Icon::flame, 16.1, orange);

    const QFont titleFont = appText(this, 11, {.weight = 600});
    const QFont hintFont = appText(this, 9);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF hintMetrics(hintFont);
    const qreal x = badge.right() + 9;
    const qreal room = width() - 10 - x;
    const qreal top = height() / 2.0 - (titleMetrics.height() + hintMetrics.height()) / 2;
    painter.setFont(titleFont);
    painter.setPen(palette.text);
    // value() yields an empty string for a missing index, so the card can be painted before
    // setLines() has run.
    painter.drawText(QRectF(x, top, room, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(_lines.value(0), Qt::ElideRight, room));
    painter.setFont(hintFont);
    painter.setPen(palette.textFaint);
    painter.drawText(QRectF(x, top + titleMetrics.height(), room, hintMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     hintMetrics.elidedText(_lines.value(1), Qt::ElideRight, room));
  }

 private:
  QStringList _lines;
};

// The version at the foot of the column.
class VersionLine final : public QWidget {
 public:
  explicit VersionLine(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    return {Sidebar::kWidth,
            static_cast<int>(std::ceil(QFontMetricsF(appText(this, 10)).height()))};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const QFont font = appText(this, 10);
    painter.setFont(font);
    painter.setPen(AppPalette::of(this).textFaint);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(kVersionLine, Qt::ElideRight, width()));
  }
};

}  // namespace

// The list is built on the first call and kept, so the returned reference stays usable and the
// indexes never shift. The constructor derives the section labels from this order, so moving an
// entry can move or repeat a label.
const QList<SidebarEntry>& sidebarEntries() {
  static const QList<SidebarEntry> entries = [] {
    QList<SidebarEntry> list{{Icon::home, QStringLiteral("首页"), HomeRoute{}}};
    for (PracticeMode mode : kAllPracticeModes) {
      // The game mode gets no entry of its own; each game kind is listed separately below.
      if (mode == PracticeMode::game) {
        continue;
      }
      // Free typing opens its own route instead of a picker, which is why selectedSidebarEntry()
      // has a separate test for this mode.
      if (mode == PracticeMode::free) {
        list.append({modeIcon(mode), title(mode), FreeTypingRoute{}});
      } else {
        list.append({modeIcon(mode), title(mode), PickerRoute{mode}});
      }
    }
    for (GameKind kind : kAllGameKinds) {
      list.append(
          {iconFromSubject(iconSubject(kind)).value_or(Icon::games), title(kind), GameRoute{kind}});
    }
    list.append({Icon::barChart, QStringLiteral("成绩统计"), StatsRoute{}});
    list.append({Icon::book, QStringLiteral("错题本"), MistakesRoute{}});
    list.append({Icon::gear, QStringLiteral("设置"), SettingsRoute{}});
    return list;
  }();
  return entries;
}

// A route that carries a mode is matched by that mode, and any other route by equality with the
// route an entry opens. A picker route for the game mode matches nothing and gives -1, because the
// table skips that mode.
int selectedSidebarEntry(const AppRoute& route) {
  // Practice and picker routes select their mode's entry; free-typing mode counts as
  // the free-typing destination.
  std::optional<PracticeMode> mode;
  if (const auto* picker = std::get_if<PickerRoute>(&route)) {
    mode = picker->mode;
  } else if (const auto* practice = std::get_if<PracticeRoute>(&route)) {
    mode = practice->mode;
    // The notebook's review lessons belong to the notebook.
    if (mistakeReviewScript(practice->lessonID)) {
      // This goes only one level deep: MistakesRoute carries no mode, so the inner call compares
      // by equality. It has to come before the loop, or the lesson would select the entry of its
      // practice mode.
      return selectedSidebarEntry(MistakesRoute{});
    }
  }
  const QList<SidebarEntry>& entries = sidebarEntries();
  for (int i = 0; i < entries.size(); ++i) {
    const AppRoute& opens = entries[i].opens;
    if (mode) {
      const auto* picker = std::get_if<PickerRoute>(&opens);
      if ((picker != nullptr && picker->mode == *mode) ||
          (*mode == PracticeMode::free && std::holds_alternative<FreeTypingRoute>(opens))) {
        return i;
      }
      // Once a mode is known, equality must not be tried as well: a PracticeRoute is not among the
      // routes that entries open.
      continue;
    }
    // Equality covers the kind of route and its contents, so a game route selects the entry of its
    // own game and not simply the first one.
    if (opens == route) {
      return i;
    }
  }
  return -1;
}

// Zero and negative counts get the invitation to start; a single day already counts as a streak.
// Both branches return exactly two strings, the title and the hint that StreakCard draws.
QStringList streakTexts(int days) {
  if (days < 1) {
    return {QStringLiteral("今天开始练习"), QStringLiteral("每天十分钟就很好")};
  }
  return {QStringLiteral("连续练习 %1 天").arg(days), QStringLiteral("保持手感，别停下来")};
}

Sidebar::Sidebar(const AppRoute& route, Navigate onNavigate, QWidget* parent)
    : QWidget(parent), _onNavigate(std::move(onNavigate)) {
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 1, 0);  // the border line on the right
  column->setSpacing(0);

  auto* header = new LogoHeader(this);
  column->addWidget(header);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // the entries take the focus, not their frame
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(scroll);
  list->setAutoFillBackground(false);
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(10, 0, 10, 8);
  entries->setSpacing(0);

  const auto addSection = [&](const QString& label) {
    entries->addSpacing(14);
    auto* section = new SectionLabel(label, list);
    section->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    // The side margins of 11 equal the inner padding of a SidebarItem, so the label starts on the
    // same left edge as the badges below it.
    row->setContentsMargins(11, 0, 11, 6);
    row->addWidget(section);
    entries->addLayout(row);
  };
  const QList<SidebarEntry>& all = sidebarEntries();
  for (int i = 0; i < all.size(); ++i) {
    // Labels are placed by looking at the entries: the first entry stands alone, and the second
    // opens the practice section. The games label appears only where a game follows an entry that
    // is not one, so later games do not repeat it. Reading all[i - 1] is fine because entry 0 is
    // the home route and fails the first half of that test.
    if (i == 1) {
      addSection(QStringLiteral("打字练习"));
    } else if (std::holds_alternative<GameRoute>(all[i].opens) &&
               !std::holds_alternative<GameRoute>(all[i - 1].opens)) {
      addSection(QStringLiteral("娱乐"));
    } else if (std::holds_alternative<StatsRoute>(all[i].opens)) {
      // The notebook and the settings follow the statistics in the table, so they fall under this
      // label too.
      addSection(QStringLiteral("记录"));
    }
    auto* item = new SidebarItem(all[i].icon, all[i].label, list);
    const AppRoute opens = all[i].opens;
    // The route is captured by value, and an empty callback makes the tap do nothing.
    item->setOnTap([this, opens] {
      if (_onNavigate) {
        _onNavigate(opens);
      }
    });
    entries->addWidget(item);
    _items.append(item);
  }
  // Takes up spare height when the list is shorter than the visible area, so the entries stay
  // together at the top.
  entries->addStretch(1);
  scroll->setWidget(list);
  // Only the scroll area has a stretch factor, so in a short window it is the entries that shrink
  // and scroll, while the streak and version stay in view.
  column->addWidget(scroll, 1);

  auto* streak = new StreakCard(this);
  // Kept as a plain QWidget pointer because StreakCard is local to this file; streakLines() casts
  // it back.
  _streakCard = streak;
  auto* streakRow = new QHBoxLayout();
  streakRow->setContentsMargins(14, 4, 14, 12);
  streakRow->addWidget(streak);
  column->addLayout(streakRow);

  auto* version = new VersionLine(this);
  auto* versionRow = new QHBoxLayout();
  versionRow->setContentsMargins(20, 0, 20, 16);
  versionRow->addWidget(version);
  column->addLayout(versionRow);

  AppStore& store = AppScope::watch(
      this, [this, streak] { streak->setLines(streakTexts(AppScope::of(this).currentStreak())); });
  // Fills the card now, so that its first texts do not depend on a later store change.
  streak->setLines(streakTexts(store.currentStreak()));
  // Must come after the loop above, since it walks _items.
  setRoute(route);
}

// Every item is told its state, but SidebarItem ignores an unchanged one, so only the old and the
// new entry animate. With -1 no index matches and all of them are cleared.
void Sidebar::setRoute(const AppRoute& route) {
  const int selected = selectedSidebarEntry(route);
  for (int i = 0; i < _items.size(); ++i) {
    _items[i]->setSelected(i == selected);
  }
}

QStringList Sidebar::streakLines() const {
  // The cast holds because the constructor assigns nothing but a StreakCard to this pointer.
  return static_cast<StreakCard*>(_streakCard)->lines();
}

void Sidebar::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), palette.surface);
  // The line takes the last pixel column, which the layout's right margin of 1 keeps free of child
  // widgets.
  painter.fillRect(QRectF(width() - 1, 0, 1, height()), palette.border);
}
