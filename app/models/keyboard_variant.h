#pragma once
// The physical keyboards that the virtual keyboard can show, held as data: the four
// variants with their texts, the place and size of every key in key units (one unit is
// the width of a letter key; x grows to the right, y downwards, rows are one unit
// high), the finger that types each key, and the look-ups that turn a character to be
// typed into its key and into the finger hint of the practice prompt. Everything here
// is immutable; the functions are safe to call from any thread.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The fingers of touch typing, left pinky to right pinky, then both thumbs as one.
enum class Finger {
  leftPinky,
  leftRing,
  leftMiddle,
  leftIndex,
  rightIndex,
  rightMiddle,
  rightRing,
  rightPinky,
  thumb,
};

inline constexpr std::array<Finger, 9> kAllFingers = {
    Finger::leftPinky, Finger::leftRing,   Finger::leftMiddle,
    Finger::leftIndex, Finger::rightIndex, Finger::rightMiddle,
    Finger::rightRing, Finger::rightPinky, Finger::thumb};

// The Chinese name of the finger ("左小指" …).
QString label(Finger finger);
// The finger's display colour, the same in every skin and appearance. The nine colours
// are told apart at a glance and stay readable both as a light tint behind a key's
// legend and as text on light and dark backgrounds.
QColor color(Finger finger);

// The keyboard sizes the virtual keyboard offers.
enum class KeyboardVariant { full104, compact98, compact87, compact68 };

inline constexpr std::array<KeyboardVariant, 4> kAllKeyboardVariants = {
    KeyboardVariant::full104, KeyboardVariant::compact98, KeyboardVariant::compact87,
    KeyboardVariant::compact68};

// The member name, the variant's stored form ("full104" …).
QString name(KeyboardVariant variant);
// "104 键" …
QString title(KeyboardVariant variant);
// "全尺寸" or "紧凑".
QString group(KeyboardVariant variant);
// One line on what the variant leaves out.
QString description(KeyboardVariant variant);
// The variant whose member name equals `name` exactly; full104 for any other text,
// the empty one included.
KeyboardVariant keyboardVariantFromName(QStringView name);

// One key cap. Both Shift keys share the id "shift", likewise "ctrl", "alt" and "win".
struct KeyDef {
  QString id;     // lower case: "a", "1", "[", "backspace", "numenter" …
  QString label;  // what is printed on the cap
  double x = 0;   // top-left corner, key units
  double y = 0;
  double width = 1;
  double height = 1;
  std::optional<Finger> finger;  // none for keys that lessons never ask for

  bool operator==(const KeyDef&) const = default;
};

struct KeyboardLayoutData {
  QList<KeyDef> keys;  // main block, then the other clusters, in drawing order
  double width = 0;    // of the whole keyboard, key units
  double height = 0;

  // The finger of the first key with this id. The Shift keys are never matched, so
  // "shift", like an id the layout lacks, gives none.
  std::optional<Finger> fingerFor(QStringView keyId) const;
};

// The geometry of a variant, built fresh on each call: 104, 98, 87 or 68 keys.
KeyboardLayoutData keyboardLayoutFor(KeyboardVariant variant);

// The key that types a character and whether Shift must be held for it.
struct KeyInfo {
  QString keyId;
  bool shifted = false;

  bool operator==(const KeyInfo&) const = default;
};

// Character look-ups for the US layout that the lessons are written for. Hints always
// refer to the full 104-key layout, whatever variant is on screen.
class KeyboardLayout {
 public:
  KeyboardLayout() = delete;

  // The key of a space, an ASCII letter or an ASCII symbol; none for an empty text,
  // Chinese characters, full-width punctuation, line breaks and anything else.
  static std::optional<KeyInfo> keyInfo(QStringView character);
  // The finger hint shown under the next key: "右小指", "左小指 · 按住 Shift",
  // "空格键 · 拇指"; none when the character has no key.
  static std::optional<QString> hint(QStringView character);

 private:
  static const KeyboardLayoutData& _reference();
};
