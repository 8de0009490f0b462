/*
 * Keeps the desktop's colour preference and text scale, and emits changed() only when an effective
 * value differs. A scale set by a source wins over the one derived from the primary screen, and
 * both routes end in refreshTextScale().
 */
#include "services/system_appearance.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

double screenTextScale() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const QScreen* screen = app != nullptr ? QGuiApplication::primaryScreen() : nullptr;
  if (screen == nullptr || screen->logicalDotsPerInch() <= 0) {
    return 1.0;
  }
  // 96 dots per inch is normal size, so 144 gives 1.5.
  return screen->logicalDotsPerInch() / 96.0;
}

}  // namespace

SystemAppearance& SystemAppearance::instance() {
  static SystemAppearance* appearance = new SystemAppearance();  // lives until the process ends
  return *appearance;
}

SystemAppearance::SystemAppearance() {
  _lastTextScale = textScale();
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    watchScreen();
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
      watchScreen();
      refreshTextScale();
    });
  }
}

void SystemAppearance::watchScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // This runs again at each change of primary screen; without the unique connection, returning
    // to an earlier screen would connect it twice.
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &SystemAppearance::refreshTextScale,
            Qt::UniqueConnection);
  }
}

void SystemAppearance::setPrefersDark(std::optional<bool> dark) {
  if (dark == _prefersDark) {
    return;
  }
  _prefersDark = dark;
  Q_EMIT changed();
}

double SystemAppearance::textScale() const {
  return _textScale ? *_textScale : screenTextScale();
}

void SystemAppearance::setTextScale(std::optional<double> scale) {
  // Written as a negation so that NaN is dropped along with zero and negative numbers.
  if (scale && !(*scale > 0)) {
    scale.reset();
  }
  _textScale = scale;
  refreshTextScale();
}

void SystemAppearance::refreshTextScale() {
  const double now = textScale();
  if (now == _lastTextScale) {
    return;
  }
  _lastTextScale = now;
  Q_EMIT changed();
}
