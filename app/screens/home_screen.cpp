/*
 * Fills the home page: greeting and today's count, a large panel that starts the next lesson, four
 * figures, a card for each practice mode and the latest records. The constructor registers
 * rebuild() with AppScope and then runs it once; each run asks the page for a column and fills it
 * from top to bottom with what the make functions return. These read the store and the catalog
 * afresh, so the sections hold plain values and no state of their own. Taps leave through the
 * navigation callback, of which each handler holds its own copy. The panel measures its text for
 * the layout and paints it by hand, so both calculations have to agree.
 */
#include "screens/home_screen.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/capsule_button.h"
#include "controls/common/app_card.h"
#include "controls/common/figure_texts.h"
#include "controls/common/icon_view.h"
#include "controls/home/daily_goal_ring.h"
#include "controls/home/mastery_pill.h"
#include "controls/home/mode_card.h"
#include "controls/common/pill.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/shadow_layer.h"
#include "controls/stats/stat_tile.h"
#include "controls/common/text_line.h"
#include "data/catalog.h"
#include "screens/screen_column.h"
#include "screens/screen_parts.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/daily_goal.h"
#include "store/learning_path.h"
#include "store/lesson_progress.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/mode_tint.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// A lower bound, not a fixed height. It is an int because std::max in heightForWidth() compares it
// with an int and needs both arguments of one type.
constexpr int kHeroHeight = 210;
constexpr qreal kHeroRadius = 24;
constexpr qreal kHeroSide = 28;
constexpr qreal kHeroTopBottom = 22;
// Widest line of the body text. It limits both the measuring and the painting, so on a wide panel
// the text wraps at 430 instead of running under the icon on the right.
constexpr qreal kHeroLineWidth = 430;
// The large tilted icon is painted only on panels wider than this; at exactly 720 it is still left
// out.
constexpr qreal kHeroKeyboardFrom = 720;
constexpr qreal kBadgeIcon = 12.65;
// This gap and the two below enter the height sum in heightForWidth() and the positions in
// paintTexts(). A new gap used in only one of them would let the body text run short of room.
constexpr qreal kHeadingGap = 10;
constexpr qreal kBodyGap = 4;
constexpr qreal kButtonGap = 8;
// The lesson opened for a learner without a next lesson; it is passed together with
// PracticeMode::keyboard, so it has to be a lesson of that mode.
const QString kStartLessonID = QStringLiteral("kb-home");

// The order here is the order of the cards on the page. A mode missing from the list gets no card.
constexpr std::array kHomeModes = {PracticeMode::keyboard, PracticeMode::words,
                                   PracticeMode::articles, PracticeMode::chinese,
                                   PracticeMode::free};

// What the hero panel says and how it looks: the start of the course for a new
// learner, the lesson to go on with for one with a history.
struct HeroContent {
  QString badge;    // the daily goal ("每日十分钟")
  QString heading;  // "从基准键位开始", "继续：<lesson>"
  QString line;
  QString button;
  QString buttonDescription;
  QColor from;  // the gradient, top left to bottom right
  QColor to;
  Icon icon = Icon::keyboard;
  std::function<QColor()> hue;  // the button's text and the panel's shadow
};

// The panel that invites the learner to practise: at first the home-row lesson on a
// fixed blue gradient whatever the skin; later the next lesson in its mode's gradient.
class HeroPanel final : public QWidget {
 public:
  // The body reads `_content`, since `content` has already been moved from. The hue goes to the
  // shadow and the button as a function, so they can ask for the colour when they draw, while the
  // gradient colours are fixed values.
  HeroPanel(HeroContent content, std::function<void()> onStart, QWidget* parent)
      : QWidget(parent), _content(std::move(content)) {
    setObjectName(QStringLiteral("hero"));
    // 210 high, and taller when a large interface text needs the room.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    new ShadowLayer(
        this,
        [hue = _content.hue] { return BoxShadow{withOpacity(hue(), 0.22), 20, QPointF(0, 10)}; },
        [] { return kHeroRadius; }, true);
    _start = new CapsuleButton(_content.button,
                               {.fill = [] { return QColor(Qt::white); },
                                .foreground = _content.hue,
                                .icon = Icon::play,
                                .iconSize = 15,
                                .textSize = 13,
                                .weight = 600,
                                .paddingX = 18,
                                .paddingY = 9},
                               this);
    _start->setObjectName(QStringLiteral("heroStart"));
    _start->setOnTap(std::move(onStart));
    _start->setAccessibleDescription(_content.buttonDescription);
    // The panel paints its texts itself, so no child widget carries them; the accessible name and
    // description hand the same words to a screen reader.
    setAccessibleName(_content.badge + QStringLiteral("：") + _content.heading);
    setAccessibleDescription(_content.line);
  }

  QSize sizeHint() const override { return {static_cast<int>(kHeroLineWidth), kHeroHeight}; }
  bool hasHeightForWidth() const override { return true; }
  // Adds up the rows as they are painted: margins, badge, one heading line, wrapped body and
  // button with the gaps between. With a badge of 24, heading 36, body 40 and button 32 that is
  // 44+24+10+36+4+40+8+32 = 198, so the panel stays at 210; a body of 80 gives 238 and the panel
  // grows.
  int heightForWidth(int width) const override {
    // A panel 400 wide leaves 400 - 56 = 344 for the text; from 486 on the limit of 430 applies.
    const qreal lineWidth = std::min(kHeroLineWidth, width - 2 * kHeroSide);
    // Font, width and wrapping must be those of paintTexts(). The height of 1e6 only means
    // unlimited, so that the wrapped text is measured in full.
    const qreal body = QFontMetricsF(appText(this, 12.5))
                           .boundingRect(QRectF(0, 0, lineWidth, 1e6), Qt::TextWordWrap,
                                         _content.line)
                           .height();
    const qreal needed = 2 * kHeroTopBottom + badgeSize().height() + kHeadingGap +
                         QFontMetricsF(headingFont()).height() + kBodyGap + body + kButtonGap +
                         _start->sizeHint().height();
    // Rounded up, because cutting off the fraction could take the last pixel from the body text.
    return std::max(kHeroHeight, static_cast<int>(std::ceil(needed)));
  }

 protected:
  // Keeps the button at the bottom left, measured from the lower edge. In a panel 210 high a
  // button of 32 starts at 210 - 22 - 32 = 156. paintTexts() reads this position to know where the
  // body text has to end.
  void resizeEvent(QResizeEvent* /*event*/) override {
    const QSize size = _start->sizeHint();
    _start->setGeometry(static_cast<int>(kHeroSide),
                        static_cast<int>(height() - kHeroTopBottom - size.height()), size.width(),
                        size.height());
  }

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(rect(), kHeroRadius, kHeroRadius);
    // The clip has to be set before the background: it rounds the corners of the gradient and cuts
    // off the circles, which reach beyond the panel.
    painter.setClipPath(panel);
    paintBackground(painter);
    // The badge's height depends on its font, so its bottom edge is handed on as the start of the
    // texts.
    const qreal bottom = paintBadge(painter);
    paintTexts(painter, bottom);
  }

 private:
  // Paints from back to front: gradient, two faint circles, then the icon. The texts come later
  // and so lie above all of them, including a long heading that reaches the icon.
  void paintBackground(QPainter& painter) const {
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, _content.from);
    fill.setColorAt(1, _content.to);
    painter.fillRect(rect(), fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Qt::white, 0.08));
    // Written as right edge minus diameter: the circle ends 80 beyond the right side and begins
    // 110 above the top. In a panel 1000 wide it spans 780 to 1080.
    painter.drawEllipse(QRectF(width() + 80 - 300, -110, 300, 300));
    painter.setBrush(withOpacity(Qt::white, 0.06));
    // Ends 60 inside the right side and 70 below the bottom edge.
    painter.drawEllipse(QRectF(width() - 60 - 180, height() + 70 - 180, 180, 180));
    if (width() > kHeroKeyboardFrom) {
      const qreal size = 126;
      const QRectF box(width() - 34 - size, 44, size, size);
      painter.save();
      // Rotation turns about the origin, so the origin is moved to the icon's centre first and the
      // box is shifted back by the same amount. Without this the icon would swing around the
      // panel's top left corner.
      painter.translate(box.center());
      painter.rotate(-8);
      drawIcon(painter, box.translated(-box.center()), _content.icon, size,
               withOpacity(Qt::white, 0.16));
      painter.restore();
    }
  }

  QFont badgeFont() const { return appText(this, 11, {.weight = 500}); }
  QFont headingFont() const { return appText(this, 27, {.weight = 700}); }

  // Shared by the measuring and the painting of the badge. The width is padding, icon, gap, text
  // and padding: a label 100 wide gives 10 + 12.65 + 5 + 100 + 10 = 137.65. The height is the
  // font's plus 4 above and 4 below.
  QSizeF badgeSize() const {
    const QFontMetricsF metrics(badgeFont());
    return {10 + kBadgeIcon + 5 + metrics.horizontalAdvance(_content.badge) + 10,
            metrics.height() + 8};
  }

  // The small capsule of the daily goal; returns its bottom.
  qreal paintBadge(QPainter& painter) const {
    const QFont font = badgeFont();
    const qreal icon = kBadgeIcon;
    const QSizeF size = badgeSize();
    const QRectF box(QPointF(kHeroSide, kHeroTopBottom), size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Qt::white, 0.16));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = withOpacity(Qt::white, 0.85);
    drawIcon(painter, QRectF(box.left() + 10, box.top(), icon, box.height()), Icon::sparkle, icon,
             ink);
    painter.setFont(font);
    painter.setPen(ink);
    // The text box is as wide as the whole badge and so reaches past its right end; being
    // left-aligned, the label still ends 10 before the edge.
    painter.drawText(QRectF(box.left() + 10 + icon + 5, box.top(), size.width(), box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, _content.badge);
    return box.bottom();
  }

  // Stacks heading and body below `top`. The heading is cut with an ellipsis and never wraps,
  // which is why heightForWidth() counts a single line for it; the body wraps in the space left
  // above the button.
  void paintTexts(QPainter& painter, qreal top) const {
    const QFont heading = headingFont();
    const QFontMetricsF headingMetrics(heading);
    // The heading may use the full inner width; only the body is held to 430.
    const qreal room = width() - 2 * kHeroSide;
    QRectF headingBox(kHeroSide, top + kHeadingGap, room, headingMetrics.height());
    painter.setFont(heading);
    painter.setPen(Qt::white);
    painter.drawText(headingBox, Qt::AlignLeft | Qt::AlignVCenter,
                     headingMetrics.elidedText(_content.heading, Qt::ElideRight, room));
    const QFont body = appText(this, 12.5);
    const qreal bodyTop = headingBox.bottom() + kBodyGap;
    // Taken from the button's real position, so resizeEvent() must have placed it. With the button
    // at 156 the body ends at 148.
    const qreal bodyBottom = _start->geometry().top() - kButtonGap;
    painter.setFont(body);
    painter.setPen(withOpacity(Qt::white, 0.78));
    painter.drawText(
        QRectF(kHeroSide, bodyTop, std::min(kHeroLineWidth, room), bodyBottom - bodyTop),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _content.line);
  }

  HeroContent _content;
  // Owned by the panel as its Qt parent. Its size hint enters the panel's height and its position
  // bounds the body text.
  CapsuleButton* _start = nullptr;
};

// The start of the course, for a learner without a practice run.
HeroContent firstHero(int goalMinutes) {
  // The gradient is given as fixed colours, while the hue asks for the current accent each time it
  // is called.
  return {.badge = dailyGoalLabel(goalMinutes),
          .heading = QStringLiteral("从基准键位开始"),
          .line = QStringLiteral("双手归位，眼睛看屏幕。把每一个按键敲准，速度会自己长出来。"),
          .button = QStringLiteral("开始练习"),
          .buttonDescription = QStringLiteral("从基准键位开始第一课"),
          .from = QColor(0x2F, 0x6B, 0xFF),
          .to = QColor(0x6C, 0x5C, 0xE7),
          .icon = Icon::keyboard,
          .hue = [] { return ThemeTokens::accent(); }};
}

// "键位练习 · 已掌握 3 / 12。上次最佳 42 字/分 · 93%。掌握目标：60 字/分，正确率 95%。"
QString continueLine(const LessonData& lesson, const LessonProgress& progress) {
  // All lessons of this mode, not of the whole course, make up the total in the mastery count.
  const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(lesson.mode);
  QString line = title(lesson.mode) + QStringLiteral(" · ") +
                 masteryCountText(progress.masteredCount(lessons), static_cast<int>(lessons.size())) +
                 QStringLiteral("。");
  // A lesson without figures yet has no best values to show, so the sentence is left out and the
  // line goes straight on to the target.
  if (const LessonFigures* figures = progress.find(lesson.id)) {
    line += QStringLiteral("最佳 ") + speedText(figures->bestSpeed) + QStringLiteral(" · ") +
            accuracyText(figures->bestAccuracy) + QStringLiteral("。");
  }
  const MasteryTarget target = masteryTarget(lesson.mode);
  return line + QStringLiteral("掌握目标：") + speedText(target.speed) + QStringLiteral("，正确率 ") +
         accuracyText(target.accuracy) + QStringLiteral("。");
}

// Everything needed from `lesson` is copied into the result. The hue captures the mode by value,
// because the function is still called after the reference has ended.
HeroContent continueHero(const LessonData& lesson, const LessonProgress& progress,
                         int goalMinutes) {
  const auto [from, to] = gradient(lesson.mode);
  return {.badge = dailyGoalLabel(goalMinutes),
          .heading = QStringLiteral("继续：") + lesson.title,
          .line = continueLine(lesson, progress),
          .button = QStringLiteral("继续练习"),
          .buttonDescription = QStringLiteral("开始") + title(lesson.mode) + QStringLiteral("「") +
                               lesson.title + QStringLiteral("」"),
          .from = from,
          .to = to,
          .icon = modeIcon(lesson.mode),
          .hue = [mode = lesson.mode] { return tint(mode); }};
}

}  // namespace

// Picks the greeting by the local hour of the given clock, which lets a caller supply any time.
// The ranges include both ends: 10:59 is still morning, 12:59 still noon, 17:59 still afternoon;
// 18 to 23 and 0 to 4 fall through to the evening.
QString homeGreeting(const Clock& clock) {
  // The clock counts microseconds and Qt expects milliseconds, hence the division by 1000.
  const int hour = QDateTime::fromMSecsSinceEpoch(clock.nowMicros() / 1000).time().hour();
  if (hour >= 5 && hour <= 10) {
    return QStringLiteral("早上好");
  }
  if (hour >= 11 && hour <= 12) {
    return QStringLiteral("中午好");
  }
  if (hour >= 13 && hour <= 17) {
    return QStringLiteral("下午好");
  }
  return QStringLiteral("晚上好");
}

// Composes the small line on a mode card. For Chinese with 12 lessons, 30 poems and 2 articles it
// reads "12 课 · 30 首诗词 · 2 篇文章"; with no articles the last part is dropped. Free typing tells of
// saved entries instead of lessons, and the other modes show the lesson count alone.
QString homeModeMeta(PracticeMode mode, const Catalog& catalog, qsizetype articleCount,
                     qsizetype entryCount) {
  const QString lessons = QString::number(catalog.lessonsFor(mode).size()) + QStringLiteral(" 课");
  switch (mode) {
    case PracticeMode::chinese: {
      QString meta = lessons + QStringLiteral(" · ") + QString::number(catalog.poemCount()) +
                     QStringLiteral(" 首诗词");
      if (articleCount > 0) {
        meta += QStringLiteral(" · ") + QString::number(articleCount) + QStringLiteral(" 篇文章");
      }
      return meta;
    }
    case PracticeMode::free:
      return entryCount > 0
                 ? QStringLiteral("自动保存 · ") + QString::number(entryCount) + QStringLiteral(" 篇")
                 : QStringLiteral("自动保存 · 可续写");
    default:
      return lessons;
  }
}

HomeScreen::HomeScreen(Navigate onNavigate, QWidget* parent)
    : QWidget(parent), _onNavigate(std::move(onNavigate)) {
  setObjectName(QStringLiteral("home"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new ScreenColumn(this);
  layout->addWidget(_page);
  // The callback covers later changes only as far as this function is concerned; the direct call
  // below gives the page its first content.
  AppScope::watch(this, [this] { rebuild(); });
  rebuild();
}

// Replaces the whole content instead of updating single widgets. The make functions all use
// `_page->column()` as parent, so renew() comes before them, and present() follows once the last
// section is in place.
void HomeScreen::rebuild() {
  QVBoxLayout* column = _page->renew();
  column->addLayout(makeTitleRow());
  column->addSpacing(22);
  column->addWidget(makeHero());
  column->addSpacing(20);
  column->addWidget(makeStatTiles());
  column->addSpacing(28);
  column->addLayout(makeModesHeader());
  column->addSpacing(12);
  column->addWidget(makeModeCards());
  column->addSpacing(28);
  column->addLayout(makeRecentHeader());
  column->addSpacing(12);
  column->addWidget(makeRecent());
  _page->present();
}

QLayout* HomeScreen::makeTitleRow() {
  const AppStore& store = AppScope::of(this);
  QWidget* parent = _page->column();
  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  // The greeting is chosen when the row is built and stays until the next rebuild. The stretch of
  // 1 gives the title the spare width and pushes the ring and the pill to the right.
  row->addLayout(makePageTitle(homeGreeting(store.clock()) + QStringLiteral("，今天也来练一练"),
                               QStringLiteral("让指尖跟上思绪，从稳定的指法开始。"), parent),
                 1);
  const int today = store.todayCount();
  Pill* pill = nullptr;
  if (today == 0) {
    // The muted colour belongs to the palette of a widget, so the function needs `parent` to look
    // it up; the green of the other pill comes from the tokens and needs none.
    pill = new Pill(QStringLiteral("今天还没有练习"), Icon::sparkle,
                    [parent] { return AppPalette::of(parent).textMuted; }, parent);
  } else {
    pill = new Pill(QStringLiteral("今日已完成 %1 次练习").arg(today), Icon::check,
                    [] { return ThemeTokens::green(); }, parent);
  }
  pill->setObjectName(QStringLiteral("todayPill"));
  pill->setAccessibleName(pill->label());
  row->addWidget(new DailyGoalRing(dailyGoalProgress(store), parent), 0, Qt::AlignVCenter);
  row->addSpacing(4);
  row->addWidget(pill, 0, Qt::AlignVCenter);
  return row;
}

// Chooses between the two forms of the panel by whether there is a next lesson. The button opens
// exactly the lesson named in the heading.
QWidget* HomeScreen::makeHero() {
  const AppStore& store = AppScope::of(this);
  const LessonProgress& progress = store.lessonProgress();
  const LessonPtr next = nextLessonToPractise(
      progress, [](PracticeMode mode) { return Catalog::instance().lessonsFor(mode); });
  if (next == nullptr) {
    return new HeroPanel(
        firstHero(store.dailyGoalMinutes()),
        [navigate = _onNavigate] {
          navigate(PracticeRoute{PracticeMode::keyboard, kStartLessonID});
        },
        _page->column());
  }
  // The handler keeps the mode and the id by value; `next` is a local pointer and is gone by the
  // time of the tap.
  return new HeroPanel(
      continueHero(*next, progress, store.dailyGoalMinutes()),
      [navigate = _onNavigate, mode = next->mode, id = next->id] {
        navigate(PracticeRoute{mode, id});
      },
      _page->column());
}

// The texts are formed here from the store's present figures and handed over finished, so a new
// practice record shows only through a rebuild.
QWidget* HomeScreen::makeStatTiles() {
  const AppStore& store = AppScope::of(this);
  auto* grid = new ResponsiveGrid(170, 14, 4, _page->column());
  grid->setObjectName(QStringLiteral("statTiles"));
  grid->addTile(new StatTile(QStringLiteral("今日练习"), formatDurationShort(store.todayDuration()),
                             Icon::timer, [] { return ThemeTokens::accent(); }));
  grid->addTile(new StatTile(QStringLiteral("连续天数"),
                             QString::number(store.currentStreak()) + QStringLiteral(" 天"),
                             Icon::flame, [] { return ThemeTokens::orange(); }));
  grid->addTile(new StatTile(QStringLiteral("最佳速度"), bestSpeedTileText(store.bestSpeed()),
                             Icon::bolt, [] { return ThemeTokens::teal(); }));
  grid->addTile(new StatTile(QStringLiteral("平均正确率"),
                             averageAccuracyTileText(store.records().size(), store.averageAccuracy()),
                             Icon::target, [] { return ThemeTokens::indigo(); }));
  return grid;
}

QLayout* HomeScreen::makeModesHeader() {
  const AppStore& store = AppScope::of(this);
  const Catalog& catalog = Catalog::instance();
  // Counts lessons and poems of the catalog plus the learner's own articles and writing entries:
  // 40 + 30 + 2 + 3 would show 75. The number therefore grows with the learner's own texts.
  const qsizetype items = catalog.lessons().size() + catalog.poemCount() +
                          store.articles().size() + store.writingEntries().size();
  QWidget* parent = _page->column();
  return makeSectionHeader(QStringLiteral("选择练习模式"), 16,
                           makeSectionNote(QStringLiteral("%1 个练习").arg(items), 11, parent),
                           parent);
}

QWidget* HomeScreen::makeModeCards() {
  const AppStore& store = AppScope::of(this);
  const Catalog& catalog = Catalog::instance();
  const qsizetype entries = store.writingEntries().size();
  auto* grid = new ResponsiveGrid(320, 16, 2, _page->column());
  grid->setObjectName(QStringLiteral("modeCards"));
  for (const PracticeMode mode : kHomeModes) {
    // Stays empty for every mode but free typing, which shows its number of entries or that there
    // are none.
    std::optional<QString> extra;
    if (mode == PracticeMode::free) {
      extra = entries > 0 ? QString::number(entries) + QStringLiteral(" 篇记录")
                          : QStringLiteral("还没有记录");
    }
    auto* card = new ModeCard(mode, bestSpeedInMode(store.records(), mode),
                              homeModeMeta(mode, catalog, store.articles().size(), entries), extra);
    card->setOnTap([navigate = _onNavigate, mode] {
      // Free typing has no lesson to choose and opens directly; the other modes go to the picker
      // first.
      if (mode == PracticeMode::free) {
        navigate(FreeTypingRoute{});
      } else {
        navigate(PickerRoute{mode});
      }
    });
    grid->addTile(card);
  }
  return grid;
}

QLayout* HomeScreen::makeRecentHeader() {
  QWidget* parent = _page->column();
  // No fill and no side padding, so the button looks like plain text and its words end flush with
  // the edge of the section.
  auto* all = new CapsuleButton(QStringLiteral("查看全部"),
                                {.foreground = [] { return ThemeTokens::accent(); },
                                 .textSize = 11.5,
                                 .weight = 500,
                                 .paddingX = 0,
                                 .paddingY = 2},
                                parent);
  // The visible words say only "view all"; the accessible name adds that records are meant, which
  // a screen reader user can't tell from the heading beside it.
  all->setAccessibleName(QStringLiteral("查看全部记录"));
  all->setOnTap([navigate = _onNavigate] { navigate(StatsRoute{}); });
  return makeSectionHeader(QStringLiteral("最近记录"), 16, all, parent);
}

// Returns one of two widgets for the same place, the record list or a card with a hint. The object
// name tells which one is shown.
QWidget* HomeScreen::makeRecent() {
  const AppStore& store = AppScope::of(this);
  QWidget* parent = _page->column();
  if (!store.records().isEmpty()) {
    QWidget* list = makeRecordList(store.records(), 4, parent);
    list->setObjectName(QStringLiteral("recentRecords"));
    return list;
  }
  auto* card = new AppCard(parent, QMargins(16, 16, 16, 16));
  card->setRadius(14);
  card->setObjectName(QStringLiteral("noRecords"));
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  // The colour function captures the card itself, so the palette is looked up from the widget the
  // icon sits on.
  row->addWidget(new IconView(Icon::barChart, 20.7,
                              [card] { return AppPalette::of(card).textFaint; }, card));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  texts->addWidget(new TextLine(QStringLiteral("还没有练习记录"), 12.5, 600, card));
  auto* hint = new TextLine(QStringLiteral("完成一次练习后，速度和正确率会记录在这里。"), 11, 400, card);
  hint->setTone(TextLine::Tone::muted);
  texts->addWidget(hint);
  row->addLayout(texts, 1);
  card->contentLayout()->addLayout(row);
  card->setAccessibleName(QStringLiteral("还没有练习记录"));
  return card;
}
