/*
 * Keeps scalers and content marks as dynamic properties on widgets and finds the one in effect by
 * walking from a widget up through its parents. The walk ends at the first installed scaler or
 * mark. A mark resolves the scaler above its widget and then adjusts it, so nested marks build on
 * one another.
 */
#include "theme/text_scaler.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char kScalerProperty[] = "typeloomTextScaler";
constexpr char kContentProperty[] = "typeloomTextContent";
constexpr double kGameFactor = 1.12;

enum class ContentKind { none = 0, practice = 1, game = 2 };

// The scaler is kept as a QVariant holding the shared pointer; widgets own a copy.
struct ScalerBox {
  TextScalerPtr scaler;
};

}  // namespace

Q_DECLARE_METATYPE(ScalerBox)

bool LinearTextScaler::equals(const TextScaler& other) const {
  const auto* linear = dynamic_cast<const LinearTextScaler*>(&other);
  return linear != nullptr && linear->_factor == _factor;
}

TextScalerPtr LinearTextScaler::none() {
  static const TextScalerPtr scaler = std::make_shared<LinearTextScaler>(1.0);
  return scaler;
}

// A null base becomes the factor-1 scaler, so scale and equals can use _base unchecked.
InterfaceTextScaler::InterfaceTextScaler(TextScalerPtr base, double factor)
    : _base(base ? std::move(base) : LinearTextScaler::none()), _factor(factor) {}

// Bases are compared by value, not by pointer, so a rebuilt scaler with the same numbers counts as
// equal and TypeloomApp skips the relayout.
bool InterfaceTextScaler::equals(const TextScaler& other) const {
  const auto* wrapped = dynamic_cast<const InterfaceTextScaler*>(&other);
  return wrapped != nullptr && wrapped->_base->equals(*_base) && wrapped->_factor == _factor;
}

void setTextScaler(QWidget* widget, TextScalerPtr scaler) {
  widget->setProperty(kScalerProperty, QVariant::fromValue(ScalerBox{std::move(scaler)}));
}

void markPracticeContent(QWidget* widget) {
  widget->setProperty(kContentProperty, static_cast<int>(ContentKind::practice));
}

void markGameContent(QWidget* widget) {
  widget->setProperty(kContentProperty, static_cast<int>(ContentKind::game));
}

TextScalerPtr textScalerOf(const QWidget* context) {
  for (const QWidget* w = context; w != nullptr; w = w->parentWidget()) {
    const QVariant installed = w->property(kScalerProperty);
    // Tested before the mark, so a scaler installed on a marked widget wins over the mark.
    if (installed.isValid()) {
      return installed.value<ScalerBox>().scaler;
    }
    // An unset property converts to 0, so none has to keep the value 0.
    switch (static_cast<ContentKind>(w->property(kContentProperty).toInt())) {
      case ContentKind::practice:
        // The lookup restarts at the parent; from w itself it would meet this same mark again
        // without end.
        return practiceContentMedia(w->parentWidget());
      case ContentKind::game:
        return gameContentMedia(w->parentWidget());
      case ContentKind::none:
        break;
    }
  }
  return LinearTextScaler::none();
}

TextScalerPtr withoutInterfaceScale(const TextScalerPtr& scaler) {
  if (const auto* wrapped = dynamic_cast<const InterfaceTextScaler*>(scaler.get())) {
    return wrapped->base();
  }
  return scaler ? scaler : LinearTextScaler::none();
}

TextScalerPtr withGameScale(const TextScalerPtr& scaler) {
  // With an interface scale of 1.25 over a plain base, size 20 becomes 25 and then 28.
  return std::make_shared<InterfaceTextScaler>(scaler, kGameFactor);
}

TextScalerPtr practiceContentMedia(const QWidget* context) {
  return withoutInterfaceScale(textScalerOf(context));
}

TextScalerPtr gameContentMedia(const QWidget* context) {
  return withGameScale(textScalerOf(context));
}
