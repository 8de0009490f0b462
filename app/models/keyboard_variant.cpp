/*
 * Builds the key geometry of the keyboard variants from constant tables and tells which key and
 * finger type a character. `keyboardLayoutFor` picks the variant's row of settings and appends the
 * clusters it has, each shifted to its place. In the other direction `hint` turns a character into
 * a key id with `keyInfo`, then looks the id up in one shared full-size layout to get the finger.
 * The two halves meet in the key ids: those `keyInfo` returns must be the ones in the main block's
 * table.
 */
#include "models/keyboard_variant.h"

#include <span>

#include "models/enum_names.h"

namespace {

using enum Finger;

// One key of a geometry table. Cluster tables hold coordinates relative to where the
// cluster is placed, so one table serves every variant that has the cluster.
struct KeySeed {
  // Not unique within a layout: "shift", "ctrl", "alt" and "win" each stand twice in the main
  // block.
  const char* id;
  const char* label;
  double x;
  double y;
  std::optional<Finger> finger = std::nullopt;
  // In key units: a key covers x to x + width, so "backspace" at 13 with width 2 ends at the
  // block's edge, 15.
  double width = 1;
  double height = 1;
};

constexpr std::optional<Finger> kNoFinger = std::nullopt;

// The typing area, 15 units wide and 5 rows high; y is relative to its top row.
constexpr KeySeed kMainBlock[] = {
    {"`", "`", 0, 0, leftPinky},
    {"1", "1", 1, 0, leftPinky},
    {"2", "2", 2, 0, leftRing},
    {"3", "3", 3, 0, leftMiddle},
    {"4", "4", 4, 0, leftIndex},
    {"5", "5", 5, 0, leftIndex},
    {"6", "6", 6, 0, rightIndex},
    {"7", "7", 7, 0, rightIndex},
    {"8", "8", 8, 0, rightMiddle},
    {"9", "9", 9, 0, rightRing},
    {"0", "0", 10, 0, rightPinky},
    {"-", "-", 11, 0, rightPinky},
    {"=", "=", 12, 0, rightPinky},
    {"backspace", "⌫", 13, 0, kNoFinger, 2},

    {"tab", "Tab", 0, 1, kNoFinger, 1.5},
    {"q", "Q", 1.5, 1, leftPinky},
    {"w", "W", 2.5, 1, leftRing},
    {"e", "E", 3.5, 1, leftMiddle},
    {"r", "R", 4.5, 1, leftIndex},
    {"t", "T", 5.5, 1, leftIndex},
    {"y", "Y", 6.5, 1, rightIndex},
    {"u", "U", 7.5, 1, rightIndex},
    {"i", "I", 8.5, 1, rightMiddle},
    {"o", "O", 9.5, 1, rightRing},
    {"p", "P", 10.5, 1, rightPinky},
    {"[", "[", 11.5, 1, rightPinky},
    {"]", "]", 12.5, 1, rightPinky},
    {"\\", "\\", 13.5, 1, rightPinky, 1.5},

    {"caps", "Caps", 0, 2, kNoFinger, 1.75},
    {"a", "A", 1.75, 2, leftPinky},
    {"s", "S", 2.75, 2, leftRing},
    {"d", "D", 3.75, 2, leftMiddle},
    {"f", "F", 4.75, 2, leftIndex},
    {"g", "G", 5.75, 2, leftIndex},
    {"h", "H", 6.75, 2, rightIndex},
    {"j", "J", 7.75, 2, rightIndex},
    {"k", "K", 8.75, 2, rightMiddle},
    {"l", "L", 9.75, 2, rightRing},
    {";", ";", 10.75, 2, rightPinky},
    {"'", "'", 11.75, 2, rightPinky},
    {"enter", "Enter", 12.75, 2, kNoFinger, 2.25},

    {"shift", "⇧", 0, 3, leftPinky, 2.25},
    {"z", "Z", 2.25, 3, leftPinky},
    {"x", "X", 3.25, 3, leftRing},
    {"c", "C", 4.25, 3, leftMiddle},
    {"v", "V", 5.25, 3, leftIndex},
    {"b", "B", 6.25, 3, leftIndex},
    {"n", "N", 7.25, 3, rightIndex},
    {"m", "M", 8.25, 3, rightIndex},
    {",", ",", 9.25, 3, rightMiddle},
    {".", ".", 10.25, 3, rightRing},
    {"/", "/", 11.25, 3, rightPinky},
    {"shift", "⇧", 12.25, 3, rightPinky, 2.75},

    {"ctrl", "Ctrl", 0, 4, kNoFinger, 1.25},
    {"win", "Win", 1.25, 4, kNoFinger, 1.25},
    {"alt", "Alt", 2.5, 4, kNoFinger, 1.25},
    {"space", "空格", 3.75, 4, thumb, 6.25},
    {"alt", "Alt", 10, 4, kNoFinger, 1.25},
    {"win", "Win", 11.25, 4, kNoFinger, 1.25},
    {"menu", "Menu", 12.5, 4, kNoFinger, 1.25},
    {"ctrl", "Ctrl", 13.75, 4, kNoFinger, 1.25},
};

// Escape and the function keys in groups of four with quarter-unit gaps, then the
// print/scroll/pause trio. Every full-like variant has the whole row.
constexpr KeySeed kFunctionRow[] = {
    {"esc", "Esc", 0, 0},        {"f1", "F1", 1.5, 0},        {"f2", "F2", 2.5, 0},
    {"f3", "F3", 3.5, 0},        {"f4", "F4", 4.5, 0},        {"f5", "F5", 5.75, 0},
    {"f6", "F6", 6.75, 0},       {"f7", "F7", 7.75, 0},       {"f8", "F8", 8.75, 0},
    {"f9", "F9", 10, 0},         {"f10", "F10", 11, 0},       {"f11", "F11", 12, 0},
    {"f12", "F12", 13, 0},       {"print", "PrtSc", 15.5, 0}, {"scroll", "ScrLk", 16.5, 0},
    {"pause", "Pause", 17.5, 0},
};

// Placed without an offset: the y values already hold the main block's top of 1.5, as do those of
// the arrows and the numeric pad. Changing kFullLikeMainTop alone would shift the letter rows away
// from these clusters.
constexpr KeySeed kEditingCluster[] = {
    {"insert", "Ins", 15.5, 1.5}, {"home", "Home", 16.5, 1.5}, {"pageup", "PgUp", 17.5, 1.5},
    {"delete", "Del", 15.5, 2.5}, {"end", "End", 16.5, 2.5},   {"pagedown", "PgDn", 17.5, 2.5},
};

// x relative to the arrow column.
constexpr KeySeed kArrows[] = {
    {"up", "↑", 1, 4.5},
    {"left", "←", 0, 5.5},
    {"down", "↓", 1, 5.5},
    {"right", "→", 2, 5.5},
};

// x relative to the numeric pad's column.
constexpr KeySeed kNumericPad[] = {
    {"numlock", "Num", 0, 1.5},
    {"numdivide", "/", 1, 1.5},
    {"nummultiply", "*", 2, 1.5},
    {"numsubtract", "-", 3, 1.5},
    {"num7", "7", 0, 2.5},
    {"num8", "8", 1, 2.5},
    {"num9", "9", 2, 2.5},
    {"numadd", "+", 3, 2.5, kNoFinger, 1, 2},
    {"num4", "4", 0, 3.5},
    {"num5", "5", 1, 3.5},
    {"num6", "6", 2, 3.5},
    {"num1", "1", 0, 4.5},
    {"num2", "2", 1, 4.5},
    {"num3", "3", 2, 4.5},
    {"numenter", "↵", 3, 4.5, kNoFinger, 1, 2},
    {"num0", "0", 0, 5.5, kNoFinger, 2},
    {"numdecimal", ".", 2, 5.5},
};

// The 65% board's column of editing and arrow keys right of the main block.
constexpr KeySeed kCompactSide[] = {
    {"delete", "Del", 17.25, 0}, {"home", "Home", 17.25, 1}, {"pageup", "PgUp", 17.25, 2},
    {"up", "↑", 16.25, 3},       {"left", "←", 15.25, 4},    {"down", "↓", 16.25, 4},
    {"right", "→", 17.25, 4},
};

// The main block's top plus its five rows, 1.5 + 5; the lowest arrow row, at 5.5, ends at the same
// edge.
constexpr double kFullLikeHeight = 6.5;
constexpr double kFullLikeMainTop = 1.5;  // half a unit below the function row
constexpr double kCompactWidth = 18.25;
constexpr double kCompactHeight = 5;

struct VariantSpec {
  const char* name;
  const char* title;
  const char* group;
  const char* description;
  // Full-like geometry; unused for the 65% board.
  bool editingCluster;
  bool numericPad;
  // The right edge of the rightmost cluster, kept by hand: the pad is 4 wide, so at 19 it makes 23
  // for `full104` and at 18.5 it makes 22.5 for `compact98`. Without a pad, `compact87` ends at
  // the arrows, 15.5 + 3 = 18.5.
  double width;
  double arrowColumn;
  // Read only when `numericPad` is set, so the 0 of `compact87` places nothing.
  double numericPadColumn;
};

// Indexed by the enumerator's value: the rows must follow the order of KeyboardVariant, as those
// of kFingers must follow Finger. `specOf` does no range check.
constexpr VariantSpec kVariants[] = {
    {"full104", "104 键", "全尺寸", "标准全尺寸 · 含数字小键盘与独立编辑区", true, true, 23, 15.5,
     19},
    {"compact98", "98 键", "紧凑", "去掉独立编辑区，保留数字小键盘", false, true, 22.5, 15.25,
     18.5},
    {"compact87", "87 键", "紧凑", "无数字小键盘（TKL）", true, false, 18.5, 15.5, 0},
    {"compact68", "68 键", "紧凑", "65% 配列 · 无 F 区与数字区", false, false, kCompactWidth, 0, 0},
};

const VariantSpec& specOf(KeyboardVariant variant) {
  return kVariants[static_cast<int>(variant)];
}

struct FingerSpec {
  const char* label;
  // Laid out as 0xAARRGGBB. The alpha byte must stay FF, since `color` reads it through fromRgba
  // and a value without it would be transparent.
  QRgb color;
};

// Mid-tone hues of similar luminance (about 0.19 … 0.25): each keeps a contrast of
// at least 3.5:1 against white and 4:1 against a near-black background, so the same
// colour serves as a key tint at low opacity and as legend text in both appearances.
constexpr FingerSpec kFingers[] = {
    {"左小指", 0xFFE0457B},    // rose
    {"左无名指", 0xFFD9600B},  // orange
    {"左中指", 0xFF9C8500},    // gold
    {"左食指", 0xFF3A9A44},    // green
    {"右食指", 0xFF14998F},    // teal
    {"右中指", 0xFF2F86D6},    // blue
    {"右无名指", 0xFF6366F1},  // indigo
    {"右小指", 0xFF9B59D9},    // violet
    {"拇指", 0xFF7E8794},      // slate
};

void append(QList<KeyDef>& keys, std::span<const KeySeed> seeds, double dx, double dy) {
  for (const KeySeed& seed : seeds) {
    keys.append(KeyDef{QString::fromUtf8(seed.id), QString::fromUtf8(seed.label), seed.x + dx,
                       seed.y + dy, seed.width, seed.height, seed.finger});
  }
}

KeyboardLayoutData buildFullLike(const VariantSpec& spec) {
  KeyboardLayoutData layout;
  // The largest variant's count: 16 + 61 + 6 + 4 + 17 keys make 104. Without the editing cluster
  // that is 98, without the pad 87.
  layout.keys.reserve(104);
  append(layout.keys, kFunctionRow, 0, 0);
  append(layout.keys, kMainBlock, 0, kFullLikeMainTop);
  if (spec.editingCluster) {
    append(layout.keys, kEditingCluster, 0, 0);
  }
  append(layout.keys, kArrows, spec.arrowColumn, 0);
  if (spec.numericPad) {
    append(layout.keys, kNumericPad, spec.numericPadColumn, 0);
  }
  layout.width = spec.width;
  layout.height = kFullLikeHeight;
  return layout;
}

KeyboardLayoutData buildCompact68() {
  KeyboardLayoutData layout;
  layout.keys.reserve(68);
  // No function row lies above it, so the main block starts at y 0; its 61 keys and the 7 of the
  // side column make the 68.
  append(layout.keys, kMainBlock, 0, 0);
  append(layout.keys, kCompactSide, 0, 0);
  layout.width = kCompactWidth;
  layout.height = kCompactHeight;
  return layout;
}

// The symbol keys of the US layout: the character typed without and with Shift.
struct ShiftPair {
  // Also the id of the key in the main block's table, which lets `keyInfo` build a key id from it;
  // a plain character without a key there would get no finger.
  char16_t plain;
  char16_t shifted;
};

constexpr ShiftPair kShiftPairs[] = {
    {u'`', u'~'}, {u'1', u'!'}, {u'2', u'@'}, {u'3', u'#'},  {u'4', u'$'}, {u'5', u'%'},
    {u'6', u'^'}, {u'7', u'&'}, {u'8', u'*'}, {u'9', u'('},  {u'0', u')'}, {u'-', u'_'},
    {u'=', u'+'}, {u'[', u'{'}, {u']', u'}'}, {u'\\', u'|'}, {u';', u':'}, {u'\'', u'"'},
    {u',', u'<'}, {u'.', u'>'}, {u'/', u'?'},
};

}  // namespace

QString label(Finger finger) {
  return QString::fromUtf8(kFingers[static_cast<int>(finger)].label);
}

QColor color(Finger finger) {
  return QColor::fromRgba(kFingers[static_cast<int>(finger)].color);
}

QString name(KeyboardVariant variant) {
  return QString::fromUtf8(specOf(variant).name);
}

QString title(KeyboardVariant variant) {
  return QString::fromUtf8(specOf(variant).title);
}

QString group(KeyboardVariant variant) {
  return QString::fromUtf8(specOf(variant).group);
}

QString description(KeyboardVariant variant) {
  return QString::fromUtf8(specOf(variant).description);
}

KeyboardVariant keyboardVariantFromName(QStringView name) {
  return memberNamed(kAllKeyboardVariants, name,
                     [](KeyboardVariant variant) { return specOf(variant).name; })
      .value_or(KeyboardVariant::full104);
}

std::optional<Finger> KeyboardLayoutData::fingerFor(QStringView keyId) const {
  // Both Shift keys carry a finger, but a key id cannot say which of them is meant.
  if (keyId == u"shift") {
    return std::nullopt;
  }
  // The other ids that occur twice, "ctrl", "alt" and "win", carry no finger on either side, so
  // the first match answers for both.
  for (const KeyDef& key : keys) {
    if (key.id == keyId) {
      return key.finger;
    }
  }
  return std::nullopt;
}

KeyboardLayoutData keyboardLayoutFor(KeyboardVariant variant) {
  // The 65% board has no function row and a different side column, so its geometry is built apart
  // and its spec row supplies only the texts.
  if (variant == KeyboardVariant::compact68) {
    return buildCompact68();
  }
  return buildFullLike(specOf(variant));
}

std::optional<KeyInfo> KeyboardLayout::keyInfo(QStringView character) {
  // Counts UTF-16 code units: an empty string, two letters or a surrogate pair all give nothing.
  if (character.size() != 1) {
    return std::nullopt;
  }
  const char16_t c = character.front().unicode();
  if (c == u' ') {
    return KeyInfo{QStringLiteral("space"), false};
  }
  if (c >= u'a' && c <= u'z') {
    return KeyInfo{QString(QChar(c)), false};
  }
  if (c >= u'A' && c <= u'Z') {
    // Both cases of a letter share one key, whose id is the small letter: "Q" gives "q" with
    // Shift.
    return KeyInfo{QString(QChar(static_cast<char16_t>(c - u'A' + u'a'))), true};
  }
  for (const ShiftPair& pair : kShiftPairs) {
    if (c == pair.plain) {
      return KeyInfo{QString(QChar(pair.plain)), false};
    }
    if (c == pair.shifted) {
      return KeyInfo{QString(QChar(pair.plain)), true};
    }
  }
  return std::nullopt;
}

std::optional<QString> KeyboardLayout::hint(QStringView character) {
  const std::optional<KeyInfo> info = keyInfo(character);
  if (!info) {
    return std::nullopt;
  }
  if (info->keyId == u"space") {
    return QStringLiteral("空格键 · 拇指");
  }
  // Any variant would answer the same, since each contains the main block and the keys `keyInfo`
  // names lie there. For "A" the id is "a", the finger the left little one, and the result "左小指 ·
  // 按住 Shift".
  const std::optional<Finger> finger = _reference().fingerFor(info->keyId);
  if (!finger) {
    return std::nullopt;
  }
  return info->shifted ? label(*finger) + QStringLiteral(" · 按住 Shift") : label(*finger);
}

const KeyboardLayoutData& KeyboardLayout::_reference() {
  // Built on the first call and kept for the program's life; C++ runs the initialisation of a
  // function's static once, even when several threads arrive together.
  static const KeyboardLayoutData reference = keyboardLayoutFor(KeyboardVariant::full104);
  return reference;
}
