/*
 * Lets the player choose what to play and start it, without deciding anything itself. A tap calls
 * one of the callbacks, and the owner answers by passing a whole new model to setModel(), which
 * brings each part of the panel into line with it. The fixed parts are built once in the
 * constructor, while grade chips, term chips and level cards are replaced only when what they show
 * differs. That keeps keyboard focus and avoids needless rebuilding. Visibility and tab order are
 * settled last, since they depend on the chips and cards made by the earlier steps.
 */
#include "controls/games/game_setup_panel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/games/game_board_paint.h"
#include "controls/games/game_text.h"
#include "controls/common/pill.h"
#include "controls/common/primary_button.h"
#include "controls/common/responsive_grid.h"
#include "controls/games/setup_chip.h"
#include "controls/common/tap_button.h"
#include "data/catalog.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

const QColor kPanelFill(0x10, 0x14, 0x26);
constexpr qreal kPanelRadius = 24;
constexpr int kPadding = 24;
// One width for each row's caption, so that the chips of all the rows start at the same x.
constexpr int kCaptionWidth = 46;

Icon scriptIcon(GameScript script) {
  return script == GameScript::chinese ? Icon::book : Icon::letters;
}

// The round badge with the game's icon.
class KindBadge final : public QWidget {
 public:
  explicit KindBadge(QWidget* parent) : QWidget(parent) {
    setFixedSize(52, 52);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // A kind whose subject has no icon of its own falls back to the general games icon.
  void setKind(GameKind kind) {
    _icon = iconFromSubject(iconSubject(kind)).value_or(Icon::games);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor pink = ThemeTokens::pink();
    painter.setPen(QPen(withOpacity(pink, 0.45), 1));
    painter.setBrush(withOpacity(pink, 0.18));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    drawIcon(painter, rect(), _icon, 26, pink);
  }

 private:
  Icon _icon = Icon::games;
};

// One level of the chosen textbook: title, word count, subtitle and best score.
class LevelCard final : public TapButton {
 public:
  // The level must not be null: it is read here and again in each paint. The parameter has been
  // moved from by the time the body runs, so the member is used instead.
  LevelCard(GameLevelPtr level, qint64 best, QWidget* parent)
      : TapButton(parent), _level(std::move(level)), _best(best) {
    // With this attribute Qt repaints the card when the pointer enters or leaves, which the
    // underMouse() test in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(_level->title);
    setAccessibleName(_level->title);
    describe();
  }

  const GameLevelPtr& level() const { return _level; }
  // Selection and best score are both part of the accessible description, so each setter rebuilds
  // it through describe() as well as repainting. An unchanged value does neither, which matters
  // because setModel() calls both setters on each card.
  void setSelected(bool selected) {
    if (selected == _selected)
      return;
    _selected = selected;
    describe();
    update();
  }
  void setBest(qint64 best) {
    if (best == _best)
      return;
    _best = best;
    describe();
    update();
  }

  // The height is the two text lines with 6 between them and 14 above and below, but at least 68.
  // It follows the text scale through the fonts.
  QSize sizeHint() const override {
    const qreal height =
        QFontMetricsF(titleFont()).height() + QFontMetricsF(subtitleFont()).height() + 6 + 2 * 14;
    return {170, static_cast<int>(std::ceil(std::max<qreal>(68, height)))};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = ThemeTokens::activeMetrics().controlRadius + 4;
    const QColor pink = ThemeTokens::pink();
    if (_selected) {
      paintBoardBox(painter, box, radius, withOpacity(pink, 0.20), pink, 1.4);
    } else {
      paintBoardBox(painter, box, radius, withOpacity(Qt::white, underMouse() ? 0.09 : 0.05),
                    withOpacity(Qt::white, 0.10));
    }
    // The title line hangs from the top of its area and the subtitle line stands on the bottom of
    // its own, so extra height opens up between them.
    paintTitleLine(painter, box.adjusted(14, 14, -14, 0));
    paintSubtitleLine(painter, box.adjusted(14, 0, -14, -14));
    paintFocusRing(painter, box, radius);
  }

 private:
  QFont titleFont() const { return appText(this, 13, {.weight = 700}); }
  QFont subtitleFont() const { return appText(this, 11, {}); }

  // The word count is measured and drawn first, at the right, and the title is cut with an
  // ellipsis to whatever is left.
  void paintTitleLine(QPainter& painter, const QRectF& area) const {
    const QFont title = titleFont();
    const QFontMetricsF metrics(title);
    const QRectF line(area.left(), area.top(), area.width(), metrics.height());
    const QColor ink = _selected ? QColor(Qt::white) : withOpacity(Qt::white, 0.9);
    drawIcon(painter, QRectF(line.left(), line.top(), 16, line.height()),
             scriptIcon(_level->script), _level->script == GameScript::chinese ? 16 : 21,
             _selected ? ThemeTokens::pink() : withOpacity(Qt::white, 0.55));
    const QFont countFont = appText(this, 11, {.weight = 600});
    const QString count = QString::number(_level->words.size()) + QStringLiteral(" 词");
    const qreal countWidth = textWidth(countFont, count);
    painter.setFont(countFont);
    painter.setPen(withOpacity(Qt::white, 0.5));
    // The extra pixel of width is slack, so that rounding in the measured advance does not clip
    // the right-aligned text.
    painter.drawText(QRectF(line.right() - countWidth, line.top(), countWidth + 1, line.height()),
                     Qt::AlignVCenter | Qt::AlignRight, count);
    // The icon cell and its gap take 22 on the left, and the count with a gap of 8 is taken off
    // the right. On a card 170 wide the line is 142, so a count of 30 leaves 142 - 22 - 30 - 8 =
    // 82 for the title.
    const QRectF titleBox(line.left() + 22, line.top(), line.width() - 22 - countWidth - 8,
                          line.height());
    painter.setFont(title);
    painter.setPen(ink);
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(_level->title, Qt::ElideRight, titleBox.width()));
  }

  void paintSubtitleLine(QPainter& painter, const QRectF& area) const {
    const QFont font = subtitleFont();
    const QFontMetricsF metrics(font);
    const QRectF line(area.left(), area.bottom() - metrics.height(), area.width(),
                      metrics.height());
    // The right edge still free. The score and then the medal are placed from right to left, each
    // moving it inwards, and the subtitle gets the rest. On a card 170 wide it starts at 156; a
    // score 28 wide takes it to 126, and the 14 pixel medal with its gap of 8 to 104. The subtitle
    // then has 104 - 14 = 90.
    qreal right = line.right();
    // A best of zero stands for no score yet: no medal is drawn, and describe() leaves the score
    // out too.
    if (_best > 0) {
      const QFont bestFont = appText(this, 11, {.weight = 700});
      const QString best = QString::number(_best);
      const qreal bestWidth = textWidth(bestFont, best);
      painter.setFont(bestFont);
      painter.setPen(ThemeTokens::yellow());
      painter.drawText(QRectF(right - bestWidth, line.top(), bestWidth + 1, line.height()),
                       Qt::AlignVCenter | Qt::AlignRight, best);
      right -= bestWidth + 2;
      drawIcon(painter, QRectF(right - 14, line.top(), 14, line.height()), Icon::medal, 14,
               ThemeTokens::yellow());
      right -= 14 + 8;
    }
    painter.setFont(font);
    painter.setPen(withOpacity(Qt::white, 0.5));
    painter.drawText(QRectF(line.left(), line.top(), right - line.left(), line.height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(_level->subtitle, Qt::ElideRight, right - line.left()));
  }

  // Says in words what the card shows by colour and position: subtitle, word count, best score and
  // whether it is chosen.
  void describe() {
    QString text = _level->subtitle + QStringLiteral(" · ") +
                   QString::number(_level->words.size()) + QStringLiteral(" 个词语");
    if (_best > 0)
      text += QStringLiteral(" · 本关最高 ") + QString::number(_best) + QStringLiteral(" 分");
    text += _selected ? QStringLiteral(" · 已选择") : QString();
    setAccessibleDescription(text);
  }

  GameLevelPtr _level;
  qint64 _best = 0;
  bool _selected = false;
};

// The rules of the game with how to type them, on a soft bar.
class TipBar final : public QWidget {
 public:
  // Takes over a label made elsewhere by making it its child. The left margin of 44 leaves room
  // for the icon, which is painted in a box from 14 to 34.
  TipBar(GameText* text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(44, 11, 16, 11);
    text->setParent(this);
    row->addWidget(text, 1);
    // The tip wraps, so its height depends on the width it gets. Without this flag the layout
    // above would not ask for a height to match the width, and a wrapped second line could be cut
    // off.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = ThemeTokens::activeMetrics().controlRadius + 2;
    paintBoardBox(painter, rect(), radius, withOpacity(Qt::white, 0.05),
                  withOpacity(Qt::white, 0.08));
    // The icon's box is at most 42 high, so when the text runs to several lines the icon stays
    // level with the top of the bar instead of sliding to its middle.
    drawIcon(painter, QRectF(14, 0, 20, std::min(height(), 42)), Icon::keyboard, 18,
             withOpacity(Qt::white, 0.55));
  }
};

}  // namespace

// Rows are created from top to bottom, as each one is appended to the layout at once. Texts that
// depend on the model start empty and are filled by setModel().
GameSetupPanel::GameSetupPanel(GameSetupCallbacks callbacks, QWidget* parent)
    : QWidget(parent), _callbacks(std::move(callbacks)) {
  setAccessibleName(QStringLiteral("选择教材与关卡"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(14);
  buildHeader(layout);
  buildTabs(layout);
  _gradeRow = buildRow(layout, QStringLiteral("年级"));
  _termRow = buildRow(layout, QStringLiteral("学期"));
  _levelCount = new GameText({}, 11.5, 500, GameText::white(0.5), this);
  // Added after the row's stretch, so the count sits at the right edge while the chips gather at
  // the left.
  _termRow->addWidget(_levelCount);
  _listRow = buildRow(layout, QStringLiteral("词库"));
  // Each label is paired with a pointer to the callback member it triggers, so one loop can build
  // the three chips. refreshLists() refers to them by position: new, edit, delete.
  const std::pair<QString, std::function<void()> GameSetupCallbacks::*> listActions[] = {
      {QStringLiteral("新建词库"), &GameSetupCallbacks::onNewList},
      {QStringLiteral("编辑词库"), &GameSetupCallbacks::onEditList},
      {QStringLiteral("删除词库"), &GameSetupCallbacks::onDeleteList}};
  for (const auto& [label, action] : listActions) {
    auto* chip = new SetupChip(label, this);
    chip->setIcon(label == listActions[0].first ? Icon::add : label == listActions[1].first
                                                                 ? Icon::edit
                                                                 : Icon::close);
    // The callback is looked up when the chip is tapped, and an unset one makes the tap do
    // nothing. The action is copied into the lambda because the array ends with the constructor.
    chip->setOnTap([this, action = action] {
      if (_callbacks.*action)
        (_callbacks.*action)();
    });
    // At this point the stretch is the last item, so count() - 1 is its index and the chip lands
    // just before it. The hint for an empty list is therefore added only after this loop, as are
    // the count of levels and the textbook title in their rows.
    _listRow->insertWidget(_listRow->count() - 1, chip);
    _listChips.append(chip);
  }
  _noLists = new GameText(QStringLiteral("还没有自己的词库：新建一个，输入或导入要练的词语"), 11.5,
                          500, GameText::white(0.5), this);
  _listRow->addWidget(_noLists);
  _speedRow = buildRow(layout, QStringLiteral("速度"));
  // The chips are made in the order of kAllGameSpeeds, and refreshSpeeds() matches them to the
  // speeds by index.
  for (const GameSpeed speed : kAllGameSpeeds) {
    auto* chip = new SetupChip(title(speed), this);
    chip->setHue(&ThemeTokens::teal);
    chip->setOnTap([this, speed] {
      if (_callbacks.onSpeed)
        _callbacks.onSpeed(speed);
    });
    _speedRow->insertWidget(_speedRow->count() - 1, chip);
    _speeds.append(chip);
  }
  _textbookTitle = new GameText({}, 11.5, 500, GameText::white(0.5), this);
  _textbookTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _speedRow->addWidget(_textbookTitle);

  _levels = new ResponsiveGrid(170, 10, 4, this);
  layout->addSpacing(2);
  layout->addWidget(_levels);

  // Made without a parent because TipBar adopts it on the next step but one. The panel keeps the
  // pointer to change the text.
  _tip = new GameText({}, 12, 400, GameText::white(0.66));
  _tip->setWrap(true);
  _tipBar = new TipBar(_tip, this);
  layout->addWidget(_tipBar);
}

void GameSetupPanel::buildHeader(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout();
  row->setSpacing(14);
  _badge = new KindBadge(this);
  row->addWidget(_badge, 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  _title = new GameText({}, 19, 700, GameText::white(), this);
  _subtitle = new GameText({}, 12, 400, GameText::white(0.6), this);
  titles->addWidget(_title);
  titles->addWidget(_subtitle);
  row->addLayout(titles, 1);
  _best = new Pill({}, Icon::medal, &ThemeTokens::yellow, this);
  row->addWidget(_best, 0, Qt::AlignVCenter);
  // The start button heads the panel: below, the levels of a long textbook may need
  // scrolling in a small window, and starting must never be below the fold.
  _start = new PrimaryButton({}, this);
  _start->setColor(ThemeTokens::pink());
  _start->setIcon(Icon::play);
  // This handler is a starting value: refreshLists() sets the button's action again with each
  // model and takes it away when there is nothing to play.
  _start->setOnTap([this] {
    if (_callbacks.onStart)
      _callbacks.onStart();
  });
  row->addWidget(_start, 0, Qt::AlignVCenter);
  layout->addLayout(row);
}

void GameSetupPanel::buildTabs(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  // The order is relied on by refreshTabs(), which takes the tabs by index: Chinese, English, then
  // the player's own lists, added after the loop.
  const std::pair<GameScript, QString> tabs[] = {{GameScript::chinese, QStringLiteral("中文教材")},
                                                 {GameScript::english, QStringLiteral("英文教材")}};
  for (const auto& [script, label] : tabs) {
    auto* tab = new SetupChip(label, this);
    tab->setTab(true);
    tab->setIcon(scriptIcon(script));
    // The script is copied into the lambda, which outlives the local array it comes from.
    tab->setOnTap([this, script = script] {
      if (_callbacks.onScript)
        _callbacks.onScript(script);
    });
    row->addWidget(tab, 1);
    _tabs.append(tab);
  }
  auto* mine = new SetupChip(QStringLiteral("我的词库"), this);
  mine->setTab(true);
  mine->setIcon(Icon::notePencil);
  mine->setOnTap([this] {
    if (_callbacks.onMine)
      _callbacks.onMine();
  });
  row->addWidget(mine, 1);
  _tabs.append(mine);
  layout->addLayout(row);
}

// Returns a row holding the caption at index 0 and a stretch at index 1. The callers put chips
// between the two, which is what the index arithmetic in replaceChips() and the constructor
// assumes.
QHBoxLayout* GameSetupPanel::buildRow(QVBoxLayout* layout, const QString& caption) {
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  auto* label = new GameText(caption, 12, 600, GameText::white(0.5), this);
  label->setFixedWidth(kCaptionWidth);
  row->addWidget(label);
  row->addStretch(1);
  layout->addLayout(row);
  return row;
}

// Grade 0 stands for a mixed book. Grades 1 to 6 use Chinese numerals, so 3 gives "三年级", and
// others keep their digits, so 7 gives "7年级".
QString GameSetupPanel::gradeLabel(int grade) {
  static const QString numerals[] = {QStringLiteral("一"), QStringLiteral("二"),
                                     QStringLiteral("三"), QStringLiteral("四"),
                                     QStringLiteral("五"), QStringLiteral("六")};
  if (grade == 0)
    return QStringLiteral("综合");
  if (grade >= 1 && grade <= 6)
    return numerals[grade - 1] + QStringLiteral("年级");
  return QString::number(grade) + QStringLiteral("年级");
}

// Values other than 1 and 2 share one label, so two different terms can read the same.
// refreshTerms() compares the values as well for that reason.
QString GameSetupPanel::termLabel(int term) {
  if (term == 1)
    return QStringLiteral("上册");
  if (term == 2)
    return QStringLiteral("下册");
  return QStringLiteral("综合");
}

QList<QWidget*> GameSetupPanel::levelCards() const {
  QList<QWidget*> cards;
  for (int i = 0; i < _levels->count(); ++i) cards.append(_levels->tileAt(i));
  return cards;
}

// The model is stored first because each step reads it from _model. refreshLists() has to come
// after the grades and terms, since chips made there must be hidden when the player's own lists
// are shown. orderTabs() is last because it links the chips and cards that exist at the end.
void GameSetupPanel::setModel(const GameSetupModel& model) {
  _model = model;
  refreshHeader();
  refreshTabs();
  refreshGrades();
  refreshTerms();
  refreshSpeeds();
  refreshLevels();
  refreshLists();
  orderTabs();
}

void GameSetupPanel::refreshLists() {
  const bool mine = _model.mine;
  const bool hasLevel = _model.textbook && !_model.textbook->levels.isEmpty();
  // Own lists have neither grades nor terms; their row holds the list actions instead.
  for (QHBoxLayout* row : {_gradeRow, _termRow}) {
    // Layout items that are stretches have no widget, so a null result is skipped.
    for (int i = 0; i < row->count(); ++i) {
      if (QWidget* widget = row->itemAt(i)->widget())
        widget->setVisible(!mine);
    }
  }
  // This shows or hides the whole row at once. The lines after it then narrow the result: edit and
  // delete need a list to work on, and the hint appears only when there is none. In the other
  // order the loop would undo them.
  for (int i = 0; i < _listRow->count(); ++i) {
    if (QWidget* widget = _listRow->itemAt(i)->widget())
      widget->setVisible(mine);
  }
  _listChips.at(1)->setVisible(mine && hasLevel);
  _listChips.at(2)->setVisible(mine && hasLevel);
  _noLists->setVisible(mine && !hasLevel);
  // Nothing of one's own to play yet: the start button waits for a list.
  const bool playable = !mine || hasLevel;
  // An empty function takes the action off the button, so starting is impossible while the player
  // has no list. It is set on each refresh, as a list may have been added or deleted since.
  _start->setOnTap(playable ? std::function<void()>([this] {
    if (_callbacks.onStart)
      _callbacks.onStart();
  })
                            : std::function<void()>());
}

void GameSetupPanel::orderTabs() {
  // Chips made later than their neighbours would otherwise come last in the Tab chain.
  QList<QWidget*> chain;
  // The chain follows the panel from top to bottom, except that the start button comes last, after
  // the level cards, although it stands in the header. Hidden chips may be included, since Qt
  // passes over them when Tab is pressed.
  for (SetupChip* tab : _tabs) chain.append(tab);
  for (SetupChip* chip : _grades) chain.append(chip);
  for (SetupChip* chip : _terms) chain.append(chip);
  for (SetupChip* chip : _listChips) chain.append(chip);
  for (SetupChip* chip : _speeds) chain.append(chip);
  chain.append(levelCards());
  chain.append(_start);
  // setTabOrder() links one pair at a time, so going forward through neighbouring pairs joins the
  // whole chain.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));
}

void GameSetupPanel::refreshHeader() {
  static_cast<KindBadge*>(_badge)->setKind(_model.kind);
  _title->setText(title(_model.kind));
  _subtitle->setText(subtitle(_model.kind) + QStringLiteral(" · 选择教材与关卡"));
  // Without a chosen level or a bestFor callback the best counts as 0, and the pill is hidden
  // below.
  const qint64 best = _model.level && _callbacks.bestFor ? _callbacks.bestFor(*_model.level) : 0;
  auto* pill = static_cast<Pill*>(_best);
  pill->setLabel(QStringLiteral("本关最高 ") + QString::number(best) + QStringLiteral(" 分"));
  pill->setVisible(best > 0);
  const bool chinese = _model.script == GameScript::chinese;
  _tip->setText(rules(_model.kind) + QStringLiteral(" · ") +
                (chinese ? QStringLiteral("输入拼音字母，不用输入声调")
                         : QStringLiteral("直接敲出英文单词")) +
                QStringLiteral(" · Esc 暂停"));
  // The new tip may wrap to a different number of lines, so the layout has to ask for the bar's
  // height again.
  _tipBar->updateGeometry();
  _start->setLabel(QStringLiteral("开始 ") + title(_model.kind));
}

void GameSetupPanel::refreshTabs() {
  _tabs.at(0)->setSelected(!_model.mine && _model.script == GameScript::chinese);
  _tabs.at(1)->setSelected(!_model.mine && _model.script == GameScript::english);
  _tabs.at(2)->setSelected(_model.mine);
}

// Rebuilds the chips of one row when their labels differ, and returns whether it did. New chips
// have no tap action, so on true the caller must set one on each. Equal labels leave the chips,
// their actions and the focus alone.
bool GameSetupPanel::replaceChips(QHBoxLayout* row, QList<SetupChip*>& chips,
                                  const QStringList& labels) {
  QStringList current;
  for (const SetupChip* chip : chips) current.append(chip->text());
  if (current == labels)
    return false;
  // Asked before the chips are hidden, because hiding a widget takes the focus from it.
  const bool hadFocus = std::any_of(chips.cbegin(), chips.cend(),
                                    [](const SetupChip* chip) { return chip->hasFocus(); });
  // Old chips leave the row and the screen at once but are deleted later, when control is back in
  // the event loop. A tap can lead here through a callback and setModel(), and a chip must not be
  // destroyed while its own handler is still running.
  for (SetupChip* chip : chips) {
    row->removeWidget(chip);
    chip->hide();
    chip->deleteLater();
  }
  chips.clear();
  // After the caption, before the stretch.
  for (qsizetype i = 0; i < labels.size(); ++i) {
    auto* chip = new SetupChip(labels.at(i), this);
    // The caption holds index 0, so chip i goes to 1 + i and the stretch is pushed along behind
    // the chips.
    row->insertWidget(static_cast<int>(1 + i), chip);
    chips.append(chip);
  }
  // If one of the old chips had the focus, the first new one takes it, so a keyboard user stays in
  // the row.
  if (hadFocus && !chips.isEmpty())
    chips.first()->setFocus(Qt::TabFocusReason);
  return true;
}

void GameSetupPanel::refreshGrades() {
  const Catalog& catalog = Catalog::instance();
  const QList<int> grades = catalog.gradesFor(_model.script);
  QStringList labels;
  for (const int grade : grades) labels.append(gradeLabel(grade));
  // replaceChips() stands first so that it runs each time. The values are compared after it, for
  // the case where the labels stay but the numbers behind them differ, and the actions are then
  // set anew.
  if (replaceChips(_gradeRow, _grades, labels) || grades != _gradeValues) {
    _gradeValues = grades;
    for (qsizetype i = 0; i < _grades.size(); ++i) {
      const int grade = grades.at(i);
      _grades.at(i)->setOnTap([this, grade] {
        if (_callbacks.onGrade)
          _callbacks.onGrade(grade);
      });
    }
  }
  // By now _gradeValues has one entry for each chip, in the same order. With no textbook chosen no
  // grade is marked.
  for (qsizetype i = 0; i < _grades.size(); ++i)
    _grades.at(i)->setSelected(_model.textbook && _model.textbook->grade == _gradeValues.at(i));
}

void GameSetupPanel::refreshTerms() {
  const Catalog& catalog = Catalog::instance();
  // The terms offered are those of the books for the current textbook's grade, one chip for each
  // book. Without a textbook the list is empty and the row loses its chips.
  const QList<GameTextbookPtr> textbooks =
      _model.textbook ? catalog.textbooksForGrade(_model.script, _model.textbook->grade)
                      : QList<GameTextbookPtr>();
  QStringList labels;
  QList<int> terms;
  for (const GameTextbookPtr& book : textbooks) {
    labels.append(termLabel(book->term));
    terms.append(book->term);
  }
  // Terms 0 and 3 both read "综合", so a change from one to the other leaves the labels equal.
  // Comparing the values catches it, and the chips get actions that pass the new term.
  if (replaceChips(_termRow, _terms, labels) || terms != _termValues) {
    _termValues = terms;
    for (qsizetype i = 0; i < _terms.size(); ++i) {
      const int term = terms.at(i);
      _terms.at(i)->setOnTap([this, term] {
        if (_callbacks.onTerm)
          _callbacks.onTerm(term);
      });
    }
  }
  // Chip i belongs to textbooks.at(i), as the labels were made from that list. The mark goes by
  // the book's id, not its term, so books that share a term are told apart.
  for (qsizetype i = 0; i < _terms.size(); ++i)
    _terms.at(i)->setSelected(_model.textbook && textbooks.at(i)->id == _model.textbook->id);
  const int count = _model.textbook ? static_cast<int>(_model.textbook->levels.size()) : 0;
  _levelCount->setText(QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 关"));
}

void GameSetupPanel::refreshSpeeds() {
  for (qsizetype i = 0; i < _speeds.size(); ++i)
    _speeds.at(i)->setSelected(kAllGameSpeeds.at(static_cast<size_t>(i)) == _model.speed);
  _textbookTitle->setText(_model.textbook ? _model.textbook->title : QString());
}

void GameSetupPanel::refreshLevels() {
  // Own lists change under the same textbook id: their names and word counts are part
  // of what the cards show.
  QString key = _model.textbook ? _model.textbook->id : QString();
  // Each level adds a line with its id, title, subtitle and word count. Renaming a list or adding
  // one word to it changes the key, so the cards are built again.
  if (_model.textbook && _model.mine) {
    for (const GameLevelPtr& level : _model.textbook->levels)
      key += u'\n' + level->id + u'\t' + level->title + u'\t' + level->subtitle + u'\t' +
             QString::number(level->words.size());
  }
  // An empty grid is filled even when the key is the same, so equal keys cannot leave it blank
  // while the textbook has levels.
  if (key != _levelsKey || _levels->count() == 0) {
    // The focus is checked while the old cards still exist. After the rebuild it goes to the first
    // new card, if there is one.
    const QList<QWidget*> old = levelCards();
    const bool hadFocus =
        std::any_of(old.cbegin(), old.cend(), [](const QWidget* card) { return card->hasFocus(); });
    _levels->clear();
    _levelsKey = key;
    if (_model.textbook) {
      for (const GameLevelPtr& level : _model.textbook->levels) {
        // The best score starts at 0 here because the loop at the end sets it for new and kept
        // cards alike.
        auto* card = new LevelCard(level, 0, _levels);
        card->setOnTap([this, level] {
          if (_callbacks.onLevel)
            _callbacks.onLevel(level);
        });
        _levels->addTile(card);
      }
    }
    if (hadFocus && _levels->count() > 0)
      _levels->tileAt(0)->setFocus(Qt::TabFocusReason);
  }
  // Runs for each model, also when the cards were kept, so a new choice or a new best score shows
  // without a rebuild. The cast holds because the tiles added above are LevelCards.
  for (QWidget* tile : levelCards()) {
    auto* card = static_cast<LevelCard*>(tile);
    // Levels are matched by id, so the mark does not depend on the model holding the very same
    // level object as the card.
    card->setSelected(_model.level && card->level()->id == _model.level->id);
    card->setBest(_callbacks.bestFor ? _callbacks.bestFor(*card->level()) : 0);
  }
}

void GameSetupPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBoardBox(painter, rect(), kPanelRadius, kPanelFill, withOpacity(Qt::white, 0.10));
}
