#pragma once
// Every icon of the interface, by subject. An icon is one glyph of the embedded
// Material Icons font; this is the only place that knows the code points, so screens
// name what they show ("flame", "bolt", "trophy") and never a glyph.

#include <QChar>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringView>

#include <optional>

class QPainter;

enum class Icon {
  home,
  keyboard,
  letters,  // the letters abc
  document,
  documentAdd,  // document with a plus
  translate,
  notePencil,  // note with a pencil
  arrowCircleDown,
  bolt,
  tapFinger,
  tiles,  // grid of tiles
  barChart,
  gear,
  flame,
  sun,
  moon,
  brightnessAuto,  // sun with an A: brightness follows the system
  storage,         // stacked drives: data kept on this computer
  minimize,  // horizontal bar
  maximize,  // one square
  restore,   // two stacked squares
  close,
  trophy,
  medal,
  star,
  heart,
  heartBroken,
  check,
  checkCircle,
  refresh,
  replay,
  pause,
  play,
  stop,
  search,
  add,
  edit,
  trash,
  timer,
  speed,
  trendingUp,
  volumeUp,
  volumeOff,
  download,
  update,
  history,
  book,
  library,
  school,
  target,
  chevronRight,
  chevronLeft,
  chevronDown,
  unfoldMore,  // up and down arrows
  arrowBack,
  arrowForward,
  info,
  warning,
  error,
  textSize,
  palette,
  tune,
  lightbulb,
  calendar,
  today,
  quote,
  celebration,
  sparkle,
  person,
  games,
  lock,
  visibility,
  visibilityOff,
  openExternal,
  more,
  flag,
  heartOutline,
};

// The glyph of `icon` in the icon font.
QChar iconGlyph(Icon icon);

// The icon whose member name is `subject` ("flame", "arrowCircleDown" …), for models
// that name their icon without depending on the interface.
std::optional<Icon> iconFromSubject(QStringView subject);

// The icon font at a pixel size (icons sizes are final sizes, never scaled by appText).
QFont iconFont(qreal size);

// Draws `icon` at `size` in `color`, centred in `box`.
void drawIcon(QPainter& painter, const QRectF& box, Icon icon, qreal size, const QColor& color);

// The family name under which the embedded icon font is registered; empty when the
// resource could not be loaded.
QString iconFontFamily();
