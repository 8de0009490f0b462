/*
 * Paints a keyboard that lights the key to press next and reddens the one pressed by mistake, with
 * a header, a finger legend and optional scheme labels under the letters. A new state goes from
 * setState() to applyState(), which picks the caps whose look must change; the animation then
 * moves their values and asks for repaints of those caps alone. paintEvent() lays lit and red cap
 * pictures over a resting board kept in a layer of its own. Those pictures depend on the geometry,
 * fonts and notes set in relayout(), so a change of size, variant or scheme has to pass through
 * it, which also drops the old pictures.
 */
#include "controls/practice/virtual_keyboard.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "controls/common/card_painter.h"
#include "controls/practice/keyboard_variant_picker.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kUnit = kVirtualKeyUnit;
constexpr qreal kFullWidth = 782;   // 23 units of the 104-key board
constexpr qreal kFullHeight = 221;  // 6.5 units
// The margins, header and legend heights are in plain widget units and do not grow with the
// board's scale, so virtualKeyboardScale() subtracts them before it divides.
constexpr qreal kMarginX = 14;
constexpr qreal kMarginY = 8;
constexpr qreal kHeaderHeight = 24;
constexpr qreal kLegendGap = 6;
constexpr qreal kLegendHeight = 18;
constexpr int kTransitionMs = 120;
constexpr qreal kNoteSize = 6.5;  // the 双拼 label under a letter, at scale 1

// A hint from the layout takes precedence: the Shift reminder is added only when the key has no
// hint. No key and an empty key give the same "nothing to press" text.
QString fingerHintText(const std::optional<QString>& next, bool needsShift) {
  if (!next || next->isEmpty()) {
    return QStringLiteral("没有要按的键");
  }
  const QString key = *next == QStringLiteral(" ") ? QStringLiteral("空格") : next->toUpper();
  QString text = QStringLiteral("下一个按键：") + key;
  if (const auto hint = KeyboardLayout::hint(*next)) {
    text += QStringLiteral("，") + *hint;
  } else if (needsShift) {
    text += QStringLiteral("，按住 Shift");
  }
  return text;
}

}  // namespace

// The scale is measured against the full 104-key board whichever variant is shown, so a smaller
// variant keeps the same key size instead of growing to fill the space. A space of 810 × 285 gives
// exactly 1: (810 − 28) / 782 and (285 − 64) / 221.
qreal virtualKeyboardScale(const QSizeF& space) {
  const qreal byWidth = std::max(20.0, space.width() - 2 * kMarginX) / kFullWidth;
  const qreal byHeight =
      std::max(20.0, space.height() - 2 * kMarginY - kHeaderHeight - kLegendHeight - kLegendGap) /
      kFullHeight;
  // The lower bound also catches a widget that has no real size yet: the 20 above keeps the
  // quotients positive and the clamp lifts them to 0.28. Below that bound the board no longer
  // shrinks and can be larger than its space.
  return std::clamp(std::min(byWidth, byHeight), 0.28, 1.3);
}

// Sizes are for scale 1; relayout() multiplies them and shrinks further any label that still does
// not fit. The length counts UTF-16 units, and an empty label gets the largest size.
qreal virtualKeyLabelSize(const QString& label) {
  switch (label.size()) {
    case 0:
    case 1:
    case 2:
      return 10.5;
    case 3:
      return 9;
    case 4:
      return 8;
    default:
      return 7;
  }
}

// Key positions are in units from the board's corner. Each side is inset by 2 × scale, so at scale
// 1 a one-unit key has a 34 pitch and a 30 wide cap, leaving 4 between neighbours.
QRectF virtualKeyCapRect(const KeyDef& key, const QPointF& board, qreal scale) {
  const qreal u = kUnit * scale;
  return QRectF(board.x() + key.x * u + 2 * scale, board.y() + key.y * u + 2 * scale,
                key.width * u - 4 * scale, key.height * u - 4 * scale);
}

// Shift lights up along with the target key only if the caller asks for it and the key information
// says the character is shifted; either one alone leaves it dark. Every key with the id "shift"
// matches, not just one.
bool isKeyHighlighted(const KeyDef& key, const std::optional<KeyInfo>& next, bool needsShift) {
  if (next && next->keyId == key.id) {
    return true;
  }
  if (!needsShift) {
    return false;
  }
  return key.id == QStringLiteral("shift") && next && next->shifted;
}

VirtualKeyboard::VirtualKeyboard(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("虚拟键盘"));
  _picker = new KeyboardVariantPicker(this);
  _transition = new QVariantAnimation(this);
  _transition->setDuration(kTransitionMs);
  _transition->setStartValue(0.0);
  _transition->setEndValue(1.0);
  connect(_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    const qreal t = value.toReal();
    // The first step shows what is already on screen: the key's own repaint need not
    // wait for the keyboard.
    if (t <= 0) {
      return;
    }
    // Each step is computed from the values stored when the fade began, not from the previous
    // step, so steps that are skipped do no harm. A cap that starts at 0.25 and is to be lit
    // stands at 0.25 + 0.75 × 0.5 = 0.625 halfway.
    for (const int i : _changing) {
      Cap& cap = _caps[i];
      cap.highlightValue = cap.highlightFrom + ((cap.highlighted ? 1 : 0) - cap.highlightFrom) * t;
      cap.wrongValue = cap.wrongFrom + ((cap.wrong ? 1 : 0) - cap.wrongFrom) * t;
      update(capArea(cap));
    }
  });
  // Comes last because it stops the transition and places the picker, so both must exist by now.
  rebuildCaps();
}

VirtualKeyboard::~VirtualKeyboard() = default;

void VirtualKeyboard::setOnVariantChanged(std::function<void(KeyboardVariant)> onChanged) {
  _picker->setOnVariantChanged(std::move(onChanged));
}

void VirtualKeyboard::setVariant(KeyboardVariant variant) {
  // The picker is told even when the board already shows this variant, so its choice cannot drift
  // from the board's.
  _picker->setVariant(variant);
  if (variant == _variant) {
    return;
  }
  _variant = variant;
  rebuildCaps();
  update();
}

void VirtualKeyboard::setState(const std::optional<QString>& nextKey, bool needsShift,
                               const std::optional<QString>& wrongCharacter) {
  // Without this check a repeated call with the same state would restart a running fade and
  // stretch it by another 120 ms.
  if (nextKey == _nextKey && needsShift == _needsShift && wrongCharacter == _wrongCharacter) {
    return;
  }
  _nextKey = nextKey;
  _needsShift = needsShift;
  _wrongCharacter = wrongCharacter;
  applyState();
  updateAccessibleText();
}

void VirtualKeyboard::rebuildCaps() {
  _layout = keyboardLayoutFor(_variant);
  _caps.clear();
  _caps.reserve(_layout.keys.size());
  for (const KeyDef& key : _layout.keys) {
    Cap cap;
    cap.key = key;
    _caps.push_back(cap);
  }
  // The entries are indexes into the old caps and could point past the end of a shorter new board.
  _changing.clear();
  _transition->stop();
  // Needed before the state is applied: the new caps have no rectangles or fonts until this has
  // run.
  relayout();
  applyState();
  // A fresh board shows its state at once.
  for (Cap& cap : _caps) {
    cap.highlightValue = cap.highlighted ? 1 : 0;
    cap.wrongValue = cap.wrong ? 1 : 0;
  }
  updateAccessibleText();
}

// Works out which caps are lit or wrong and gathers those that must move in _changing. Characters
// are first turned into key ids, so one the layout does not know marks nothing.
void VirtualKeyboard::applyState() {
  const std::optional<KeyInfo> next =
      _nextKey ? KeyboardLayout::keyInfo(*_nextKey) : std::optional<KeyInfo>();
  std::optional<QString> wrongId;
  if (_wrongCharacter) {
    if (const auto info = KeyboardLayout::keyInfo(*_wrongCharacter)) {
      wrongId = info->keyId;
    }
  }
  // Caps still fading keep their painted values as the new starting point.
  _transition->stop();
  _changing.clear();
  for (int i = 0; i < static_cast<int>(_caps.size()); ++i) {
    Cap& cap = _caps[i];
    const bool highlighted = isKeyHighlighted(cap.key, next, _needsShift);
    const bool wrong = wrongId && *wrongId == cap.key.id;
    // A cap caught in mid-fade has to join the new run even if its target is unchanged, because
    // the transition was just stopped. One at 0.6 on its way to 1 would otherwise stay at 0.6;
    // instead it goes on from there over a full new run.
    const bool settled = cap.highlightValue == (cap.highlighted ? 1 : 0) &&
                         cap.wrongValue == (cap.wrong ? 1 : 0);
    if (highlighted == cap.highlighted && wrong == cap.wrong && settled) {
      continue;
    }
    cap.highlighted = highlighted;
    cap.wrong = wrong;
    cap.highlightFrom = cap.highlightValue;
    cap.wrongFrom = cap.wrongValue;
    _changing.push_back(i);
  }
  if (_changing.empty()) {
    return;
  }
  if (isVisible()) {
    _transition->start();
  } else {
    // A hidden board skips the fade and takes the final values. No update is requested, since the
    // widget is painted when it is shown.
    for (const int i : _changing) {
      _caps[i].highlightValue = _caps[i].highlighted ? 1 : 0;
      _caps[i].wrongValue = _caps[i].wrong ? 1 : 0;
    }
    _changing.clear();
  }
}

void VirtualKeyboard::updateAccessibleText() {
  setAccessibleDescription(title(_variant) + QStringLiteral("；") +
                           fingerHintText(_nextKey, _needsShift));
}

// Reports the target state, not the painted one: a key counts as soon as its fade begins and stops
// counting as soon as it starts to fade out. An id shared by two lit keys is listed twice.
QStringList VirtualKeyboard::highlightedKeys() const {
  QStringList ids;
  for (const Cap& cap : _caps) {
    if (cap.highlighted) {
      ids << cap.key.id;
    }
  }
  return ids;
}

QStringList VirtualKeyboard::wrongKeys() const {
  QStringList ids;
  for (const Cap& cap : _caps) {
    if (cap.wrong) {
      ids << cap.key.id;
    }
  }
  return ids;
}

// If several keys share the id, the first in layout order wins; an unknown id gives an empty
// rectangle.
QRectF VirtualKeyboard::keyRect(const QString& keyId) const {
  for (const Cap& cap : _caps) {
    if (cap.key.id == keyId) {
      return cap.rect;
    }
  }
  return {};
}

// Copies the labels and the title out of the scheme and keeps no pointer to it; null removes them
// from the board.
void VirtualKeyboard::setShuangpinScheme(const ShuangpinScheme* scheme) {
  QHash<QString, QString> notes;
  if (scheme != nullptr) {
    for (const QChar key : QStringLiteral("abcdefghijklmnopqrstuvwxyz;")) {
      const QStringList labels = scheme->labelsOf(key);
      // A key whose only label is its own letter gets no note, as the cap shows that already. For
      // "q", the labels {"q"} add nothing, while {"q", "iu"} give the note "q iu".
      if (!labels.isEmpty() && labels != QStringList{QString(key)}) {
        notes.insert(QString(key), labels.join(u' '));
      }
    }
  }
  const QString title = scheme != nullptr ? scheme->title() : QString();
  if (notes == _notes && title == _schemeTitle) {
    return;
  }
  _notes = std::move(notes);
  _schemeTitle = title;
  // Notes change the fonts and are part of the stored pictures, so a repaint alone would show the
  // old ones.
  relayout();
  update();
}

void VirtualKeyboard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// The margin of 8 covers the glow of paintCap(), 6 in size and shifted down by 2, all times the
// scale. The same rectangle serves as the repaint area and as the bounds of the cap's pictures, so
// a larger glow needs a larger margin here.
QRect VirtualKeyboard::capArea(const Cap& cap) const {
  return cap.rect.adjusted(-8 * _scale, -8 * _scale, 8 * _scale, 8 * _scale).toAlignedRect();
}

void VirtualKeyboard::relayout() {
  _rest.invalidate();
  _scale = virtualKeyboardScale(size());
  const qreal s = _scale;
  const qreal u = kUnit * s;
  // Half a pixel inwards puts a one-pixel outline on whole pixels and keeps it inside the widget.
  _frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QRectF content = QRectF(rect()).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  _header = QRectF(content.left(), content.top(), content.width(), kHeaderHeight);
  _legend = QRectF(content.left(), content.bottom() - kLegendHeight, content.width(), kLegendHeight);
  const QRectF middle(content.left(), _header.bottom(), content.width(),
                      _legend.top() - kLegendGap - _header.bottom());
  const QSizeF boardSize(_layout.width * u, _layout.height * u);
  _board = QRectF(middle.center().x() - boardSize.width() / 2,
                  middle.center().y() - boardSize.height() / 2, boardSize.width(),
                  boardSize.height());
  // Fonts are made here, once per kind of label, not per paint: looking up the text
  // scale walks every parent.
  _headerFont = appText(this, 10.5, {.weight = 600});
  _legendFont = appText(this, 9 * s, {.weight = 500});
  std::map<std::tuple<qreal, bool, bool>, QFont> made;
  for (Cap& cap : _caps) {
    cap.rect = virtualKeyCapRect(cap.key, _board.topLeft(), s);
    const bool mono = cap.key.finger.has_value();
    const qreal size = virtualKeyLabelSize(cap.key.label) * s;
    const qreal room = cap.rect.width() - 4 * s;
    // Regular and bold are fitted separately, because bold text can be wider and overflow where
    // the regular fits.
    for (const bool bold : {false, true}) {
      const auto key = std::make_tuple(size, bold, mono);
      auto found = made.find(key);
      if (found == made.end()) {
        found =
            made.emplace(key, appText(this, size, {.weight = bold ? 700 : 500, .mono = mono})).first;
      }
      // A copy, so that shrinking it for one long label leaves the shared font in the map
      // untouched. With room for 26 and a label 39 wide, the size becomes two thirds.
      QFont font = found->second;
      const qreal natural = QFontMetricsF(font).horizontalAdvance(cap.key.label);
      if (natural > room && natural > 0 && room > 0) {
        setPixelSizeF(font, pixelSizeF(font) * room / natural);
      }
      (bold ? cap.boldFont : cap.font) = font;
    }
    cap.lit.invalidate();
    cap.red.invalidate();
    // Notes are stored under lower-case letters and ";", so only a key with exactly that id finds
    // one.
    cap.note = _notes.value(cap.key.id);
    if (!cap.note.isEmpty()) {
      cap.noteFont = appText(this, kNoteSize * s, {.weight = 500});
      const qreal natural = QFontMetricsF(cap.noteFont).horizontalAdvance(cap.note);
      if (natural > room && natural > 0 && room > 0) {
        setPixelSizeF(cap.noteFont, pixelSizeF(cap.noteFont) * room / natural);
      }
    }
  }
  const QSize pickerSize = _picker->sizeHint();
  _picker->setGeometry(static_cast<int>(_header.right()) - pickerSize.width(),
                       static_cast<int>(_header.center().y() - pickerSize.height() / 2.0),
                       pickerSize.width(), pickerSize.height());
}

void VirtualKeyboard::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& damage = event->region();
  _rest.draw(painter, *this, size(), damage, [this](QPainter& painter) { paintRest(painter); });
  // Lit and red caps over the resting board, in the board's order as at rest.
  const QRect bounds = damage.boundingRect();
  for (Cap& cap : _caps) {
    if (cap.highlightValue <= 0 && cap.wrongValue <= 0) {
      continue;
    }
    const QRect area = capArea(cap);
    const QRegion part = damage & area;
    if (!bounds.intersects(area) || part.isEmpty()) {
      continue;
    }
    // The damage in the picture's own coordinates, whose origin is the corner of the cap's area;
    // paintLook shifts the painter by the same amount so that paintCap() can go on using widget
    // coordinates.
    const QRegion inLayer = part.translated(-area.topLeft());
    const auto paintLook = [this, &cap, area](qreal lit, qreal wrong) {
      return [this, &cap, area, lit, wrong](QPainter& painter) {
        painter.translate(-area.topLeft());
        // The resting cap's outline reaches past the lit one's fill: covered with the
        // board's own (opaque) card, so that the picture replaces the cap when laid on.
        painter.fillRect(cap.rect.adjusted(-1, -1, 1, 1), AppPalette::of(this).card);
        paintCap(painter, cap, lit, wrong, true);
      };
    };
    if (cap.highlightValue > 0) {
      // The fade is done by opacity over one fully lit picture, so its steps need no picture of
      // their own. At 0.4 the resting cap still shows through at 0.6; the red picture is laid on
      // after the lit one and covers it when both apply.
      painter.setOpacity(std::min(1.0, cap.highlightValue));
      cap.lit.draw(painter, *this, area.size(), inLayer, paintLook(1, 0), area.topLeft());
    }
    if (cap.wrongValue > 0) {
      painter.setOpacity(std::min(1.0, cap.wrongValue));
      cap.red.draw(painter, *this, area.size(), inLayer, paintLook(0, 1), area.topLeft());
    }
    painter.setOpacity(1);
  }
}

// The frame has to come first, since its filled card would cover everything painted before it.
void VirtualKeyboard::paintRest(QPainter& painter) const {
  paintFrame(painter);
  paintHeader(painter);
  for (const Cap& cap : _caps) {
    paintCap(painter, cap, 0, 0, false);
  }
  paintLegend(painter);
}

void VirtualKeyboard::paintFrame(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal s = _scale;
  const BoxShadow shadow{QColor(0, 0, 0, qRound(255 * 0.04)), 12 * s, QPointF(0, 5 * s)};
  paintBoxShadow(painter, _frame, 16 * s, shadow, true);
  painter.setPen(QPen(palette.border, std::max(1.0, 0.9 * s)));
  painter.setBrush(palette.card);
  painter.drawRoundedRect(_frame, 16 * s, 16 * s);
}

void VirtualKeyboard::paintHeader(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal iconSize = 14;
  drawIcon(painter, QRectF(_header.left(), _header.top(), iconSize, _header.height()),
           Icon::keyboard, iconSize, palette.textFaint);
  painter.setFont(_headerFont);
  painter.setPen(palette.textMuted);
  const qreal left = _header.left() + iconSize + 6;
  // The title ends 8 short of the picker, so it relies on relayout() having placed the picker.
  drawCachedText(painter, QRectF(left, _header.top(), _picker->x() - 8 - left, _header.height()),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 group(_variant) + QStringLiteral(" · ") + title(_variant) +
                     (_schemeTitle.isEmpty() ? QString() : QStringLiteral(" · ") + _schemeTitle));
}

void VirtualKeyboard::paintCap(QPainter& painter, const Cap& cap, qreal lit, qreal wrong,
                               bool bold) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal s = _scale;
  const bool hasFinger = cap.key.finger.has_value();
  const QColor tint = hasFinger ? color(*cap.key.finger) : palette.textFaint;
  const QColor accent = ThemeTokens::accent();
  const QColor red = ThemeTokens::red();
  const qreal h = lit;
  const qreal w = wrong;
  // The wrong colour is mixed in last, so at full strength it hides the lit colour completely.
  const auto blend = [&](const QColor& base, const QColor& lit, const QColor& wrong) {
    return lerpColor(lerpColor(base, lit, h), wrong, w);
  };
  const QColor label =
      blend(withOpacity(tint, hasFinger ? 0.85 : 0.72), Qt::white, Qt::white);
  const QColor fill = blend(withOpacity(tint, hasFinger ? 0.09 : 0.055), accent, red);
  const QColor border = blend(withOpacity(tint, hasFinger ? 0.22 : 0.16), withOpacity(accent, 0),
                              withOpacity(Qt::white, 0.55));
  const qreal radius = virtualKeyCapRadius(s);
  const qreal glow = std::max(h, w);
  if (glow > 0) {
    const QColor glowColor = lerpColor(withOpacity(accent, 0.45), withOpacity(red, 0.45), w);
    paintBoxShadow(painter, cap.rect, radius,
                   {withOpacity(glowColor, glowColor.alphaF() * glow), 6 * s, QPointF(0, 2 * s)});
  }
  const qreal borderWidth = std::max(0.8, s);
  // A fully lit cap has a transparent border and gets no pen at all. Otherwise the outline is
  // drawn half its width inwards, to stay within the cap's rectangle.
  painter.setPen(border.alpha() > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
  painter.setBrush(fill);
  painter.drawRoundedRect(cap.rect.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                            -borderWidth / 2),
                          radius, radius);

  QRectF textBox = cap.rect.adjusted(2 * s, 0, -2 * s, 0);
  if (!cap.note.isEmpty()) {
    // The scheme's label sits under the letter, which moves up to make room.
    const QRectF noteBox(textBox.left(), textBox.top() + textBox.height() * 0.55, textBox.width(),
                         textBox.height() * 0.4);
    // The two boxes overlap slightly. On a cap 30 high at scale 1 the note starts at 16.5 and the
    // letter's box ends at 18.5, so the letter is centred at 9.25 instead of 15.
    textBox.setBottom(noteBox.top() + 2 * s);
    painter.setFont(cap.noteFont);
    painter.setPen(blend(withOpacity(tint, 0.95), Qt::white, Qt::white));
    painter.drawText(noteBox, Qt::AlignHCenter | Qt::AlignTop, cap.note);
  }
  painter.setFont(bold ? cap.boldFont : cap.font);
  painter.setPen(label);
  drawCachedText(painter, textBox, Qt::AlignCenter, cap.key.label);
}

void VirtualKeyboard::paintLegend(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal s = _scale;
  const QFont& font = _legendFont;
  const QFontMetricsF metrics(font);
  const qreal dot = std::max(3.0, 5 * s);
  struct Entry {
    QString label;
    QColor color;
  };
  std::vector<Entry> entries;
  for (const Finger finger : kAllFingers) {
    entries.push_back({label(finger), color(finger)});
  }
  entries.push_back({QStringLiteral("功能键"), withOpacity(palette.textFaint, 0.55)});
  qreal total = 0;
  for (const Entry& entry : entries) {
    total += dot + 4 * s + metrics.horizontalAdvance(entry.label);
  }
  // There is one gap fewer than there are entries. The function-key entry is always present, so
  // the unsigned subtraction cannot wrap.
  total += 9 * s * (entries.size() - 1);
  painter.save();
  // A row too wide for the legend is scaled down as a whole: 500 into 400 gives 0.8. The offset
  // uses the shrunken width to keep it centred, and entries are then drawn around y = 0, the
  // legend's middle.
  const qreal shrink = total > _legend.width() ? _legend.width() / total : 1.0;
  painter.translate(_legend.center().x() - total * shrink / 2, _legend.center().y());
  painter.scale(shrink, shrink);
  painter.setFont(font);
  qreal x = 0;
  for (const Entry& entry : entries) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(entry.color);
    painter.drawEllipse(QRectF(x, -dot / 2, dot, dot));
    x += dot + 4 * s;
    const qreal width = metrics.horizontalAdvance(entry.label);
    painter.setPen(palette.textFaint);
    drawCachedText(painter, QRectF(x, -metrics.height() / 2, width + 1, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, entry.label);
    x += width + 9 * s;
  }
  painter.restore();
}
