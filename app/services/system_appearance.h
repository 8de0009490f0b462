#pragma once
// What the desktop asks of applications: a dark or a light appearance, and how large
// text should be. The theme follows `prefersDark` in the "system" appearance mode and
// the root multiplies interface text by `textScale`. Platform sources feed it: the
// Windows host from the registry, the settings portal watcher elsewhere; where no source
// has spoken, dark follows the platform palette and the text scale is the screen's
// logical DPI ÷ 96, which is how the desktop's font scaling reaches Qt. One instance,
// UI thread only.

#include <QObject>

#include <optional>

class SystemAppearance final : public QObject {
  Q_OBJECT

 public:
  static SystemAppearance& instance();

  // Whether the desktop prefers dark applications; nullopt when no source knows.
  std::optional<bool> prefersDark() const { return _prefersDark; }
  void setPrefersDark(std::optional<bool> dark);

  // The desktop's text size as a factor of the normal size (1 = 100 %).
  double textScale() const;
  // A source's text size; nullopt returns to the screen's logical DPI.
  void setTextScale(std::optional<double> scale);

 Q_SIGNALS:
  // `prefersDark` or `textScale` changed.
  void changed();

 private:
  SystemAppearance();
  void watchScreen();
  void refreshTextScale();

  std::optional<bool> _prefersDark;
  std::optional<double> _textScale;
  double _lastTextScale = 1.0;
};
