#pragma once
// How practice text is shown, changed without leaving a lesson: the text size, the
// width of the text area and, for Chinese lessons, pinyin on or off and the practice
// font. `PracticeDisplaySettings` reads the store in scope and writes every change back
// at once (so the lesson behind the dialog follows live); `DisplaySettingsDialog` is the
// small modal card around it that the practice screen opens. Nothing needs confirming.

#include <QDialog>
#include <QWidget>

#include <functional>

class AppSlider;
class AppSwitch;
class QLabel;
class TapButton;

// One labelled slider with a caption and a value pill, stepping over a range.
class SliderRow final : public QWidget {
  Q_OBJECT

 public:
  SliderRow(const QString& label, const QString& caption, double minimum, double maximum,
            int steps, QWidget* parent = nullptr);

  // Shows `value` in the pill (as a percentage) and, clamped, on the slider.
  void setValue(double value);
  void setOnChanged(std::function<void(double)> onChanged);
  AppSlider* slider() const { return _slider; }
  QString valueText() const { return _valueText; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString _label;
  QString _caption;
  QString _valueText;
  AppSlider* _slider = nullptr;
  std::function<void(double)> _onChanged;
};

class PracticeDisplaySettings final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads and writes the store).
  explicit PracticeDisplaySettings(bool isChinese, QWidget* parent);

  SliderRow* sizeRow() const { return _size; }
  SliderRow* widthRow() const { return _width; }
  // Chinese lessons only; null otherwise.
  AppSwitch* pinyinSwitch() const { return _pinyin; }
  const QList<TapButton*>& fontChips() const { return _fontChips; }
  // Chinese lessons only: 全拼 and the 双拼 schemes, in the order of the settings' names.
  const QList<TapButton*>& schemeChips() const { return _schemeChips; }

 private:
  void refresh();

  bool _isChinese = false;
  SliderRow* _size = nullptr;
  SliderRow* _width = nullptr;
  AppSwitch* _pinyin = nullptr;
  QList<TapButton*> _fontChips;
  QList<TapButton*> _schemeChips;
};

class DisplaySettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  DisplaySettingsDialog(bool isChinese, QWidget* parent);

  PracticeDisplaySettings* settings() const { return _settings; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PracticeDisplaySettings* _settings = nullptr;
};
