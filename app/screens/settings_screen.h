#pragma once
// Preferences in one place: the update card on top, then appearance (light, dark or the
// system's choice, and the skin), practice preferences (key sounds, the virtual
// keyboard and its type, the daily goal), the interface text size, the stored
// practice records with the button that clears them after a confirmation, the data
// card (back up, restore, export), and what the program is: its version, licence,
// notices and data folder. The screen keeps no state of its
// own: every control shows a value of the store and changes it only through the store's
// setters; when the store changes, the controls are updated in place (so the focus and
// a slider being dragged stay where they are) and the whole window takes on the new
// theme or text size at once.

#include <QList>
#include <QWidget>

class AboutCard;
class DailyGoalControl;
class DataSection;
class KeyboardVariantPicker;
class QScrollArea;
class SegmentedControl;
class SkinChoiceButton;
class TextLine;
class TextScaleSlider;
class TintChipButton;
class ToggleSwitch;
class UpdateController;

class SettingsScreen final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  SettingsScreen(UpdateController& updates, QWidget* parent);

  QScrollArea* scrollArea() const { return _scroll; }
  SegmentedControl* appearanceSelector() const { return _appearance; }
  const QList<SkinChoiceButton*>& skinChoices() const { return _skins; }
  TextLine* skinDescription() const { return _skinDescription; }
  ToggleSwitch* soundSwitch() const { return _sound; }
  ToggleSwitch* keyboardSwitch() const { return _keyboard; }
  KeyboardVariantPicker* keyboardPicker() const { return _keyboardPicker; }
  TextScaleSlider* textScaleSlider() const { return _textScale; }
  DailyGoalControl* dailyGoalControl() const { return _dailyGoal; }
  TextLine* recordCountLine() const { return _recordCount; }
  TintChipButton* clearRecordsButton() const { return _clearRecords; }
  DataSection* dataSection() const { return _dataSection; }
  AboutCard* aboutCard() const { return _about; }

  // "共 N 条记录 · 保存在本机应用数据目录".
  static QString recordCountText(int count);

 private:
  QWidget* makeAppearanceCard();
  QWidget* makePracticeCard();
  QWidget* makeTextSizeCard();
  QWidget* makeDataCard();
  void refresh();
  void confirmClearRecords();

  UpdateController& _updates;
  QScrollArea* _scroll = nullptr;
  SegmentedControl* _appearance = nullptr;
  QList<SkinChoiceButton*> _skins;
  TextLine* _skinDescription = nullptr;
  ToggleSwitch* _sound = nullptr;
  ToggleSwitch* _keyboard = nullptr;
  KeyboardVariantPicker* _keyboardPicker = nullptr;
  TextScaleSlider* _textScale = nullptr;
  DailyGoalControl* _dailyGoal = nullptr;
  TextLine* _recordCount = nullptr;
  TintChipButton* _clearRecords = nullptr;
  DataSection* _dataSection = nullptr;
  AboutCard* _about = nullptr;
};
