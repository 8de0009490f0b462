/*
 * Builds the whole settings page once, in the constructor, as cards stacked in a scrolling column,
 * and afterwards only updates the controls in it. Data runs in a circle: a control's callback
 * calls a setter of the store, the watch registered through AppScope runs refresh(), and refresh()
 * writes the stored values back into the controls. The make functions fill the member pointers
 * that refresh() uses without null checks, so they must all have run before its first call. Two
 * actions do more than set a value: the sound switch also tells SoundService, and clearing the
 * records asks first.
 */
#include "screens/settings_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/app_card.h"
#include "controls/settings/about_card.h"
#include "controls/updates/app_update_card.h"
#include "controls/common/confirm_dialog.h"
#include "controls/settings/daily_goal_control.h"
#include "controls/settings/data_section.h"
#include "controls/settings/icon_tile.h"
#include "controls/practice/keyboard_variant_picker.h"
#include "controls/common/segmented_control.h"
#include "controls/settings/setting_row.h"
#include "controls/settings/skin_choice_button.h"
#include "controls/common/text_line.h"
#include "controls/settings/text_scale_slider.h"
#include "controls/settings/tint_chip_button.h"
#include "controls/settings/toggle_switch.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

constexpr int kMaxContentWidth = 820;
constexpr int kBlockGap = 16;

// A hairline in the border colour across the middle of its height.
class Divider final : public QWidget {
 public:
  Divider(int height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // The integer division picks the row: a height of 26 puts the line at y = 13, with 13 pixels
    // above and 12 below, and a height of 1 puts it at 0, where it fills the widget.
    painter.fillRect(QRect(0, height() / 2, width(), 1), AppPalette::of(this).border);
  }
};

// The theme's padding is cut to whole pixels and used on all four sides. The make functions pass
// the screen as parent; the card moves under the column when the constructor adds it to that
// column's layout.
AppCard* makeCard(QWidget* parent) {
  const int padding = static_cast<int>(ThemeTokens::activeMetrics().cardPadding);
  return new AppCard(parent, QMargins(padding, padding, padding, padding));
}

TextLine* heading(const QString& text, QWidget* parent) {
  return new TextLine(text, 13.5, 600, parent);
}

}  // namespace

// `updates` is kept as a reference and handed on to the update card, so the controller must
// outlive this screen.
SettingsScreen::SettingsScreen(UpdateController& updates, QWidget* parent)
    : QWidget(parent), _updates(updates) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  // The page follows the viewport's width, so with the horizontal bar switched off the content is
  // laid out to fit and only scrolls vertically.
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Neither the viewport nor the page fills its background, so what lies behind the screen shows
  // between the cards.
  _scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(_scroll);

  auto* page = new QWidget();
  page->setAutoFillBackground(false);
  auto* centring = new QHBoxLayout(page);
  centring->setContentsMargins(28, 24, 28, 32);
  auto* column = new QWidget(page);
  column->setMaximumWidth(kMaxContentWidth);
  centring->addWidget(column, 1, Qt::AlignTop | Qt::AlignHCenter);

  auto* blocks = new QVBoxLayout(column);
  blocks->setContentsMargins(0, 0, 0, 0);
  blocks->setSpacing(kBlockGap);
  auto* title = new TextLine(QStringLiteral("设置"), 26, 700, column);
  blocks->addWidget(title);
  // Qt adds no layout spacing around a spacer item, so the title is followed by the usual 16 plus
  // these 4 pixels, 20 in all.
  blocks->addSpacing(20 - kBlockGap);
  blocks->addWidget(new AppUpdateCard(_updates, column));
  blocks->addWidget(makeAppearanceCard());
  blocks->addWidget(makePracticeCard());
  blocks->addWidget(makeTextSizeCard());
  blocks->addWidget(makeDataCard());
  _dataSection = new DataSection(column);
  blocks->addWidget(_dataSection);
  // Starts without a folder; refresh() fills it in from the store.
  _about = new AboutCard(QString(), column);
  blocks->addWidget(_about);
  // Takes up the spare height when the column is taller than its blocks, which keeps the cards at
  // the top at their own height.
  blocks->addStretch(1);
  _scroll->setWidget(page);

  // Registered and first run last, when every control exists. The direct call is what gives the
  // controls their initial values.
  AppScope::watch(this, [this] { refresh(); });
  refresh();
}

QWidget* SettingsScreen::makeAppearanceCard() {
  AppCard* card = makeCard(this);
  QVBoxLayout* layout = card->contentLayout();
  layout->addWidget(heading(QStringLiteral("外观"), card));
  layout->addSpacing(4);
  auto* hint = new TextLine(
      QStringLiteral(
          "浅色、深色或跟随系统；皮肤决定配色与圆角。切换后即时生效，练习数据不受影响。"),
      10, 400, card);
  hint->setTone(TextLine::Tone::faint);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  layout->addSpacing(12);

  // The segments must stand in the numeric order of AppearanceMode: the callback casts the index
  // straight to the enum, and refresh() casts the enum back to an index. Reordering one side alone
  // would select the wrong mode.
  _appearance = new SegmentedControl({{Icon::brightnessAuto, title(AppearanceMode::system)},
                                      {Icon::sun, title(AppearanceMode::light)},
                                      {Icon::moon, title(AppearanceMode::dark)}},
                                     card);
  _appearance->setAccessibleName(QStringLiteral("外观"));
  _appearance->setOnSelect([this](int index) {
    AppScope::of(this).setAppearanceMode(static_cast<AppearanceMode>(index));
  });
  layout->addWidget(_appearance);
  layout->addSpacing(4);
  layout->addWidget(new Divider(26, card));
  auto* skinLabel = new TextLine(QStringLiteral("皮肤"), 11.5, 600, card);
  skinLabel->setTone(TextLine::Tone::muted);
  layout->addWidget(skinLabel);
  layout->addSpacing(10);

  auto* skins = new QHBoxLayout();
  skins->setContentsMargins(0, 0, 0, 0);
  skins->setSpacing(10);
  for (const ThemeSkin& skin : ThemeTokens::skins()) {
    auto* choice = new SkinChoiceButton(skin, card);
    // Each callback captures its own copy of the id, so it does not depend on the loop's reference
    // once the loop has ended.
    const QString id = skin.id;
    choice->setOnTap([this, id] { AppScope::of(this).setSkinId(id); });
    skins->addWidget(choice);
    // Kept in a list so that refresh() can mark the chosen skin.
    _skins.append(choice);
  }
  skins->addStretch(1);
  layout->addLayout(skins);
  layout->addSpacing(10);
  // Empty until refresh() puts in the description of the current skin.
  _skinDescription = new TextLine(QString(), 10, 400, card);
  _skinDescription->setTone(TextLine::Tone::faint);
  _skinDescription->setWordWrap(true);
  layout->addWidget(_skinDescription);
  return card;
}

QWidget* SettingsScreen::makePracticeCard() {
  AppCard* card = makeCard(this);
  QVBoxLayout* layout = card->contentLayout();
  layout->addWidget(heading(QStringLiteral("练习偏好"), card));
  layout->addSpacing(6);

  _sound = new ToggleSwitch(QStringLiteral("按键音效"));
  _sound->setOnTap([this] {
    AppStore& store = AppScope::of(this);
    // The new value is the opposite of the stored one, not of what the switch shows. With sound on
    // in the store, a tap sends false to both the service and the store, and refresh() sets the
    // switch from the store.
    const bool enabled = !store.soundEnabled();
    // The service keeps its own flag: it falls silent at once, not at the next start.
    SoundService::instance().setEnabled(enabled);
    store.setSoundEnabled(enabled);
  });
  layout->addWidget(new SettingRow(
      Icon::volumeUp, [] { return ThemeTokens::accent(); }, QStringLiteral("按键音效"),
      QStringLiteral("敲击正确与错误时播放轻提示音"), _sound, card));
  layout->addWidget(new Divider(1, card));

  _keyboard = new ToggleSwitch(QStringLiteral("显示虚拟键盘"));
  _keyboard->setOnTap([this] {
    AppStore& store = AppScope::of(this);
    store.setShowKeyboard(!store.showKeyboard());
  });
  layout->addWidget(new SettingRow(
      Icon::keyboard, [] { return ThemeTokens::teal(); }, QStringLiteral("显示虚拟键盘"),
      QStringLiteral("练习时显示指法键盘并高亮下一个按键"), _keyboard, card));
  layout->addWidget(new Divider(1, card));

  _keyboardPicker = new KeyboardVariantPicker();
  _keyboardPicker->setAccessibleName(QStringLiteral("键盘类型"));
  _keyboardPicker->setOnVariantChanged(
      [this](KeyboardVariant variant) { AppScope::of(this).setKeyboardVariant(variant); });
  layout->addWidget(new SettingRow(
      Icon::keyboard, [] { return ThemeTokens::indigo(); }, QStringLiteral("键盘类型"),
      QStringLiteral("练习时也可在虚拟键盘右上角随时切换"), _keyboardPicker, card));
  layout->addWidget(new Divider(1, card));

  _dailyGoal = new DailyGoalControl();
  _dailyGoal->setOnMinutesChanged(
      [this](int minutes) { AppScope::of(this).setDailyGoalMinutes(minutes); });
  layout->addWidget(new SettingRow(
      Icon::timer, [] { return ThemeTokens::green(); }, QStringLiteral("每日目标"),
      QStringLiteral("每天练习多少分钟；首页显示今天的进度，练习与游戏都计入"), _dailyGoal, card));
  return card;
}

QWidget* SettingsScreen::makeTextSizeCard() {
  AppCard* card = makeCard(this);
  _textScale = new TextScaleSlider();
  // The chosen scale goes to the store, and refresh() hands the stored scale back to this same
  // slider.
  _textScale->setOnScaleChanged(
      [this](double scale) { AppScope::of(this).setInterfaceTextScale(scale); });
  card->contentLayout()->addWidget(new SettingRow(
      Icon::textSize, [] { return ThemeTokens::accent(); }, QStringLiteral("界面文字大小"),
      QString(), _textScale, card));
  return card;
}

QWidget* SettingsScreen::makeDataCard() {
  AppCard* card = makeCard(this);
  QVBoxLayout* layout = card->contentLayout();
  layout->addWidget(heading(QStringLiteral("用户数据"), card));
  layout->addSpacing(12);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(new IconTile(
                     Icon::storage, [] { return ThemeTokens::orange(); }, card),
                 0, Qt::AlignVCenter);
  row->addSpacing(12);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* name = new TextLine(QStringLiteral("本地练习记录"), 12.5, 500, card);
  // Ignored leaves the text's own width out of the layout, here and for the count below. The texts
  // take what the icon and button leave over, so a long line cannot widen the card or push the
  // button out.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts->addWidget(name);
  _recordCount = new TextLine(QString(), 10, 400, card);
  _recordCount->setTone(TextLine::Tone::faint);
  _recordCount->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts->addWidget(_recordCount);
  row->addLayout(texts, 1);
  row->addSpacing(10);
  // Gets no tap handler here: whether it has one depends on the number of records, which refresh()
  // decides.
  _clearRecords = new TintChipButton(
      QStringLiteral("清空记录"), [] { return ThemeTokens::red(); }, card);
  row->addWidget(_clearRecords, 0, Qt::AlignVCenter);
  layout->addLayout(row);
  return card;
}

QString SettingsScreen::recordCountText(int count) {
  return QStringLiteral("共 %1 条记录 · 保存在本机应用数据目录").arg(count);
}

// Creates nothing and reads only the store and the theme tables, so it can run after any change,
// whichever value changed.
void SettingsScreen::refresh() {
  const AppStore& store = AppScope::of(this);
  // The store holds the mode as an id; it is turned into the enum, whose number is the segment's
  // index.
  _appearance->setSelected(
      static_cast<int>(ThemeTokens::appearanceModeFromID(store.appearanceMode())));
  for (SkinChoiceButton* choice : _skins) {
    // Sets every button, not just the chosen one, so the previous skin loses its mark in the same
    // pass.
    choice->setSelected(choice->skinId() == store.skinId());
  }
  _skinDescription->setText(ThemeTokens::skin(store.skinId()).description);
  _sound->setOn(store.soundEnabled());
  _keyboard->setOn(store.showKeyboard());
  _keyboardPicker->setVariant(store.keyboardVariantOption());
  _textScale->setScale(store.interfaceTextScale());
  _dailyGoal->setMinutes(store.dailyGoalMinutes());
  const int records = static_cast<int>(store.records().size());
  _recordCount->setText(recordCountText(records));
  // Set again with each new text, so that screen readers hear the current count.
  _recordCount->setAccessibleName(_recordCount->text());
  _about->setDataFolder(store.dataDirectory());
  // With no records an empty function replaces the handler, so the button no longer leads to the
  // question; from one record on the handler is put back.
  _clearRecords->setOnTap(records > 0 ? [this] { confirmClearRecords(); }
                                      : std::function<void()>());
}

void SettingsScreen::confirmClearRecords() {
  // The screen can be destroyed while the question is open. The pointer then turns null, which is
  // why it is tested before isVisible() and why `this` is not used after the answer.
  QPointer<SettingsScreen> self(this);
  const bool yes = ConfirmDialog::ask(this, QStringLiteral("清空所有练习记录？"),
                                      QStringLiteral("该操作不可撤销，练习成绩会被永久删除。"),
                                      QStringLiteral("清空"), ThemeTokens::red());
  // The window may have moved on to another screen while the question was open.
  if (yes && self && self->isVisible()) {
    AppScope::of(self).clearRecords();
  }
}
