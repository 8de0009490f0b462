#pragma once
// The on-screen keyboard under the lesson text: the chosen keyboard variant drawn with
// every key tinted in the colour of the finger that presses it, the key to press next
// lit in the accent (both Shift keys too for an upper-case letter), a wrong key red for
// as long as the session flashes it, and a legend of the finger colours. Its corner
// carries the variant picker. Every variant is drawn at the scale that would fit the
// full 104-key board, so smaller boards come out smaller, centred.
//
// The key geometry is computed on resize and on a variant change; a change of the next
// or wrong key repaints only the caps whose state changed (fading over 120 ms). The board
// at rest is kept as one picture, and each cap's lit and red looks as small ones, so a
// repaint copies pixels: a fade blends the cap's lit or red picture over the resting one.

#include <QFont>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "models/keyboard_variant.h"
#include "theme/painted_layer.h"

class KeyboardVariantPicker;
class ShuangpinScheme;
class QVariantAnimation;

// The keyboard's scale for the space it is given: 34 px per key unit at scale 1, the
// full 104-key board fitted into the space less the frame, top row and legend, within
// 0.28 … 1.3.
qreal virtualKeyboardScale(const QSizeF& space);

// One key unit in pixels at scale 1: the width of a letter key.
inline constexpr qreal kVirtualKeyUnit = 34;
// A key cap's rectangle on a board whose top-left corner is `board`, at `scale`: its
// place in key units, inset by 2·scale on every side so that neighbours keep a gap.
QRectF virtualKeyCapRect(const KeyDef& key, const QPointF& board, qreal scale);
// The corner radius of a key cap at `scale`.
inline qreal virtualKeyCapRadius(qreal scale) {
  return 5.5 * scale;
}

// The label size of a cap at scale 1 by the label's length: 10.5 up to two characters,
// then 9, 8 and 7.
qreal virtualKeyLabelSize(const QString& label);

// Whether `key` is lit for the next key `next` (its key info) when `needsShift`: the
// next key itself, and both Shift keys when the next character needs Shift.
bool isKeyHighlighted(const KeyDef& key, const std::optional<KeyInfo>& next, bool needsShift);

class VirtualKeyboard final : public QWidget {
  Q_OBJECT

 public:
  explicit VirtualKeyboard(QWidget* parent = nullptr);
  ~VirtualKeyboard() override;

  // The session's next key, whether it needs Shift, and the wrong character (if any).
  void setState(const std::optional<QString>& nextKey, bool needsShift,
                const std::optional<QString>& wrongCharacter);
  void setVariant(KeyboardVariant variant);
  // Labels the letter keys with what they stand for in a 双拼 scheme (zh, ui, ü on V in
  // 小鹤双拼) and names the scheme in the top row; null takes the labels away. The
  // scheme must outlive the keyboard (the shipped schemes live for the whole run).
  void setShuangpinScheme(const ShuangpinScheme* scheme);
  // The scheme's label of a key ("zh ui ü"); empty without a scheme or for other keys.
  QString keyNote(const QString& keyId) const { return _notes.value(keyId); }
  KeyboardVariant variant() const { return _variant; }
  // Called with a variant the learner picked in the corner menu.
  void setOnVariantChanged(std::function<void(KeyboardVariant)> onChanged);

  qreal scale() const { return _scale; }
  // The ids of the caps lit and red right now (the targets of the transitions).
  QStringList highlightedKeys() const;
  QStringList wrongKeys() const;
  // A cap's rectangle in widget coordinates (the first key with this id).
  QRectF keyRect(const QString& keyId) const;
  KeyboardVariantPicker* picker() const { return _picker; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Cap {
    KeyDef key;
    QRectF rect;
    bool highlighted = false;
    bool wrong = false;
    qreal highlightFrom = 0;  // the transition's start values, 0 … 1
    qreal wrongFrom = 0;
    qreal highlightValue = 0;  // what is painted now
    qreal wrongValue = 0;
    QFont font;      // the label, fitted to the cap
    QFont boldFont;  // the same, lit or wrong
    QString note;    // the 双拼 scheme's initial and finals on this key
    QFont noteFont;
    PaintedLayer lit;    // the cap lit in the accent, with its glow
    PaintedLayer red;    // the cap of a wrong key
  };

  void rebuildCaps();
  void relayout();
  void applyState();
  void updateAccessibleText();
  void paintFrame(QPainter& painter) const;
  void paintHeader(QPainter& painter) const;
  // The cap with `lit` and `wrong` (0 … 1) as it is painted at rest (both 0), lit or red.
  void paintCap(QPainter& painter, const Cap& cap, qreal lit, qreal wrong, bool bold) const;
  void paintRest(QPainter& painter) const;
  QRect capArea(const Cap& cap) const;  // the cap with room for its glow
  void paintLegend(QPainter& painter) const;

  KeyboardVariant _variant = KeyboardVariant::full104;
  std::optional<QString> _nextKey;
  bool _needsShift = false;
  std::optional<QString> _wrongCharacter;
  KeyboardLayoutData _layout;
  std::vector<Cap> _caps;
  std::vector<int> _changing;  // caps in the running transition
  qreal _scale = 1;
  QRectF _frame;
  QRectF _board;
  QRectF _header;
  QRectF _legend;
  QFont _headerFont;
  QFont _legendFont;
  QHash<QString, QString> _notes;  // key id → the scheme's label
  QString _schemeTitle;
  KeyboardVariantPicker* _picker = nullptr;
  QVariantAnimation* _transition = nullptr;
  PaintedLayer _rest;  // frame, top row, every cap unlit, legend
};
