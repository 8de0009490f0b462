#pragma once
// How much interface text is enlarged, and where. The root installs an
// `InterfaceTextScaler` (the system's text scaling times the user's interface scale);
// the practice area takes the interface scale out again and the game screen adds 12 %.
// A widget finds its scaler by walking up its parents (`textScalerOf`). Immutable
// values, shared by pointer; UI thread only.

#include <memory>

class QWidget;

class TextScaler {
 public:
  virtual ~TextScaler() = default;

  // The size at which text of nominal size `fontSize` is drawn.
  virtual double scale(double fontSize) const = 0;
  // scale(14) ÷ 14.
  double textScaleFactor() const { return scale(14) / 14; }
  virtual bool equals(const TextScaler& other) const = 0;
};

using TextScalerPtr = std::shared_ptr<const TextScaler>;

// Multiplies every size by one factor; factor 1 is "no scaling".
class LinearTextScaler final : public TextScaler {
 public:
  explicit LinearTextScaler(double factor = 1.0) : _factor(factor) {}

  double scale(double fontSize) const override { return fontSize * _factor; }
  bool equals(const TextScaler& other) const override;
  double factor() const { return _factor; }

  static TextScalerPtr none();

 private:
  double _factor = 1.0;
};

// `base` (the system's text scaling) times `factor` (the user's interface scale).
class InterfaceTextScaler final : public TextScaler {
 public:
  InterfaceTextScaler(TextScalerPtr base, double factor);

  double scale(double fontSize) const override { return _base->scale(fontSize) * _factor; }
  // Equal when `other` is an InterfaceTextScaler with an equal base and the same factor
  // (a NaN factor is never equal).
  bool equals(const TextScaler& other) const override;

  const TextScalerPtr& base() const { return _base; }
  double factor() const { return _factor; }

 private:
  TextScalerPtr _base;
  double _factor = 1.0;
};

// Installs `scaler` on `widget` for it and everything below it.
void setTextScaler(QWidget* widget, TextScalerPtr scaler);
// Marks `widget` as practice content: below it the interface scale is taken out.
void markPracticeContent(QWidget* widget);
// Marks `widget` as game content: below it text is 12 % larger than the interface.
void markGameContent(QWidget* widget);

// The scaler in effect at `context`; no scaling when nothing is installed above it.
TextScalerPtr textScalerOf(const QWidget* context);
// The scaler at `context` with the interface scale removed: an InterfaceTextScaler is
// replaced by its base, any other scaler stays.
TextScalerPtr practiceContentMedia(const QWidget* context);
// The scaler at `context` wrapped in an InterfaceTextScaler of factor 1.12.
TextScalerPtr gameContentMedia(const QWidget* context);

// The same two steps on a given scaler, for code that already holds one.
TextScalerPtr withoutInterfaceScale(const TextScalerPtr& scaler);
TextScalerPtr withGameScale(const TextScalerPtr& scaler);
