/*
 * Checks each keyboard variant against fixed expectations: its names and texts, the geometry of
 * its layout, the finger given to a key id, and the way a typed character leads to a key, a shift
 * state and a hint. Qt Test runs a slot once for each row filled in by the function of the same
 * name ending in _data, so the column names there and the names in QFETCH and QTEST must agree.
 * Geometry is measured in key units, with a plain letter cap 1 by 1 and y growing downwards. Each
 * slot builds the layouts it needs, so the slots share no state and can run alone.
 */
#include <QtTest>

#include <cmath>

#include "models/keyboard_variant.h"

// The test tables carry their values by meta type, so addColumn and QFETCH need both types known.
// The macro has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(KeyboardVariant)
Q_DECLARE_METATYPE(std::optional<Finger>)

namespace {

// kFull doubles as the expected result for every name that is not recognised.
constexpr KeyboardVariant kFull = KeyboardVariant::full104;
constexpr KeyboardVariant kK98 = KeyboardVariant::compact98;
constexpr KeyboardVariant kK87 = KeyboardVariant::compact87;
constexpr KeyboardVariant kK68 = KeyboardVariant::compact68;

// WCAG contrast ratio of two opaque colours.
double relativeLuminance(const QColor& c) {
  // Turns a gamma-encoded channel in the range 0 to 1 into linear light. Dark values take the
  // straight branch: 10 of 255 is about 0.0392 and is divided by 12.92, while 11 of 255 is about
  // 0.0431 and goes through the power.
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1. Alpha is not read, so the result
  // means something for opaque colours only.
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Puts the lighter colour on top, so the order of the arguments does not matter and the result is
// at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21; the added 0.05 also keeps the
// divisor above zero.
double contrast(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Two caps overlap only if they share more than eps on both axes. Neighbours that merely touch do
// not count: a cap at x 0 with width 1 and one at x 1 give 1 > 1 + eps, which is false. The margin
// also absorbs rounding in the sums.
bool overlaps(const KeyDef& a, const KeyDef& b) {
  constexpr double eps = 1e-9;
  return a.x + a.width > b.x + eps && b.x + b.width > a.x + eps && a.y + a.height > b.y + eps &&
         b.y + b.height > a.y + eps;
}

}  // namespace

class KeyboardVariantTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Points QStandardPaths at its test locations before the first test, so that nothing resolved
  // through it lands in the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void variantFromName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<KeyboardVariant>("expected");
    QTest::newRow("full104") << "full104" << kFull;
    QTest::newRow("compact98") << "compact98" << kK98;
    QTest::newRow("compact87") << "compact87" << kK87;
    QTest::newRow("compact68") << "compact68" << kK68;
    // Names match exactly: another case, the displayed title or a trailing space all lead to the
    // full layout instead of an error.
    QTest::newRow("other case falls back") << "Compact87" << kFull;
    QTest::newRow("title is not a name") << "87 键" << kFull;
    QTest::newRow("empty falls back") << "" << kFull;
    // A literal "" becomes an empty but non-null string, so the null string needs a row of its
    // own.
    QTest::newRow("null falls back") << QString() << kFull;
    QTest::newRow("trailing space falls back") << "compact68 " << kFull;
  }
  void variantFromName() {
    QFETCH(QString, name);
    QFETCH(KeyboardVariant, expected);
    QCOMPARE(keyboardVariantFromName(name), expected);
  }

  void variantTexts_data() {
    QTest::addColumn<KeyboardVariant>("variant");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("description");
    QTest::newRow("full104") << kFull << "full104"
                             << "104 键"
                             << "全尺寸"
                             << "标准全尺寸 · 含数字小键盘与独立编辑区";
    QTest::newRow("compact98") << kK98 << "compact98"
                               << "98 键"
                               << "紧凑"
                               << "去掉独立编辑区，保留数字小键盘";
    QTest::newRow("compact87") << kK87 << "compact87"
                               << "87 键"
                               << "紧凑"
                               << "无数字小键盘（TKL）";
    QTest::newRow("compact68") << kK68 << "compact68"
                               << "68 键"
                               << "紧凑"
                               << "65% 配列 · 无 F 区与数字区";
  }
  void variantTexts() {
    QFETCH(KeyboardVariant, variant);
    QFETCH(QString, name);
    // The fetched local called name hides the free function, hence the leading colons. Title,
    // group and description are not fetched into locals, so their functions can be called plainly
    // while QTEST reads the columns.
    QCOMPARE(::name(variant), name);
    QCOMPARE(keyboardVariantFromName(name), variant);
    QTEST(title(variant), "title");
    QTEST(group(variant), "group");
    QTEST(description(variant), "description");
  }

  void layoutShape_data() {
    QTest::addColumn<KeyboardVariant>("variant");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // The sizes follow from the outermost keys. On full104 the tall pad keys start at x 22 and are
    // 1 wide, giving 23, and the bottom row starts at y 5.5, giving 6.5. On compact68 the bottom
    // row starts at y 4, giving 5.
    QTest::newRow("full104") << kFull << 104 << 23.0 << 6.5;
    QTest::newRow("compact98") << kK98 << 98 << 22.5 << 6.5;
    QTest::newRow("compact87") << kK87 << 87 << 18.5 << 6.5;
    QTest::newRow("compact68") << kK68 << 68 << 18.25 << 5.0;
  }
  // Besides the counts: every key lies inside the board and no two caps overlap, which
  // catches a cluster placed at the wrong column or a key listed twice.
  void layoutShape() {
    QFETCH(KeyboardVariant, variant);
    QFETCH(int, keyCount);
    QFETCH(double, width);
    QFETCH(double, height);
    const KeyboardLayoutData layout = keyboardLayoutFor(variant);
    QCOMPARE(layout.keys.size(), keyCount);
    // QCOMPARE allows doubles a tiny relative difference, but the bounds check below has no
    // tolerance: a key that sticks out by even a rounding error fails.
    QCOMPARE(layout.width, width);
    QCOMPARE(layout.height, height);
    for (qsizetype i = 0; i < layout.keys.size(); ++i) {
      const KeyDef& key = layout.keys[i];
      QVERIFY2(
          key.x >= 0 && key.y >= 0 && key.x + key.width <= width && key.y + key.height <= height,
          qPrintable(key.id));
      // Starting at i + 1 looks at each pair once and never compares a key with itself; 104 keys
      // make 5356 pairs.
      for (qsizetype j = i + 1; j < layout.keys.size(); ++j) {
        QVERIFY2(!overlaps(key, layout.keys[j]),
                 qPrintable(key.id + QStringLiteral(" overlaps ") + layout.keys[j].id));
      }
    }
  }

  void keyPositions_data() {
    QTest::addColumn<KeyboardVariant>("variant");
    QTest::addColumn<QString>("id");
    // Ids are not unique within a layout: shift and ctrl each appear at least twice on full104, so
    // a row also says which of them it means.
    QTest::addColumn<int>("occurrence");  // 0 for the first key with the id
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<std::optional<Finger>>("finger");
    // A typed empty optional, because a bare std::nullopt would not have the type of the finger
    // column.
    const std::optional<Finger> none;
    QTest::newRow("full104 esc first")
        << kFull << "esc" << 0 << "Esc" << QRectF(0, 0, 1, 1) << none;
    QTest::newRow("full104 f5 after gap")
        << kFull << "f5" << 0 << "F5" << QRectF(5.75, 0, 1, 1) << none;
    QTest::newRow("full104 backquote")
        << kFull << "`" << 0 << "`" << QRectF(0, 1.5, 1, 1) << std::optional(Finger::leftPinky);
    // The rows of the main block end flush at x 15: backspace 13 + 2, backslash 13.5 + 1.5, enter
    // 12.75 + 2.25, right shift 12.25 + 2.75 and right ctrl 13.75 + 1.25.
    QTest::newRow("full104 backspace")
        << kFull << "backspace" << 0 << "⌫" << QRectF(13, 1.5, 2, 1) << none;
    QTest::newRow("full104 q") << kFull << "q" << 0 << "Q" << QRectF(1.5, 2.5, 1, 1)
                               << std::optional(Finger::leftPinky);
    QTest::newRow("full104 backslash") << kFull << "\\" << 0 << "\\" << QRectF(13.5, 2.5, 1.5, 1)
                                       << std::optional(Finger::rightPinky);
    QTest::newRow("full104 a") << kFull << "a" << 0 << "A" << QRectF(1.75, 3.5, 1, 1)
                               << std::optional(Finger::leftPinky);
    QTest::newRow("full104 enter")
        << kFull << "enter" << 0 << "Enter" << QRectF(12.75, 3.5, 2.25, 1) << none;
    // The two shift caps share an id but belong to different little fingers, so the finger has to
    // be read from the key itself; fingerFor gives no answer for this id.
    QTest::newRow("full104 left shift") << kFull << "shift" << 0 << "⇧" << QRectF(0, 4.5, 2.25, 1)
                                        << std::optional(Finger::leftPinky);
    QTest::newRow("full104 right shift")
        << kFull << "shift" << 1 << "⇧" << QRectF(12.25, 4.5, 2.75, 1)
        << std::optional(Finger::rightPinky);
    // The left shift is 2.25 wide and seven letters come before the comma, so it sits at 2.25 + 7
    // = 9.25.
    QTest::newRow("full104 comma") << kFull << "," << 0 << "," << QRectF(9.25, 4.5, 1, 1)
                                   << std::optional(Finger::rightMiddle);
    QTest::newRow("full104 space") << kFull << "space" << 0 << "空格" << QRectF(3.75, 5.5, 6.25, 1)
                                   << std::optional(Finger::thumb);
    QTest::newRow("full104 right ctrl")
        << kFull << "ctrl" << 1 << "Ctrl" << QRectF(13.75, 5.5, 1.25, 1) << none;
    QTest::newRow("full104 pagedown")
        << kFull << "pagedown" << 0 << "PgDn" << QRectF(17.5, 2.5, 1, 1) << none;
    QTest::newRow("full104 up") << kFull << "up" << 0 << "↑" << QRectF(16.5, 4.5, 1, 1) << none;
    // The tall plus spans y 2.5 to 4.5 and the tall enter 4.5 to 6.5. They touch without
    // overlapping, and enter ends exactly at the bottom of the board.
    QTest::newRow("full104 numadd tall")
        << kFull << "numadd" << 0 << "+" << QRectF(22, 2.5, 1, 2) << none;
    QTest::newRow("full104 numenter tall")
        << kFull << "numenter" << 0 << "↵" << QRectF(22, 4.5, 1, 2) << none;
    QTest::newRow("full104 num0 wide")
        << kFull << "num0" << 0 << "0" << QRectF(19, 5.5, 2, 1) << none;
    QTest::newRow("compact98 left")
        << kK98 << "left" << 0 << "←" << QRectF(15.25, 5.5, 1, 1) << none;
    QTest::newRow("compact98 numlock")
        << kK98 << "numlock" << 0 << "Num" << QRectF(18.5, 1.5, 1, 1) << none;
    // Losing the editing cluster does not take pause with it: compact98 has no insert, yet pause
    // stays in the top row.
    QTest::newRow("compact98 keeps pause")
        << kK98 << "pause" << 0 << "Pause" << QRectF(17.5, 0, 1, 1) << none;
    QTest::newRow("compact87 insert")
        << kK87 << "insert" << 0 << "Ins" << QRectF(15.5, 1.5, 1, 1) << none;
    QTest::newRow("compact87 right")
        << kK87 << "right" << 0 << "→" << QRectF(17.5, 5.5, 1, 1) << none;
    // Without a function row the digit row starts at y 0 instead of 1.5, and the rows below move
    // up by the same amount: the row with the letter m goes from 4.5 to 3 and the bottom row from
    // 5.5 to 4.
    QTest::newRow("compact68 backquote on top")
        << kK68 << "`" << 0 << "`" << QRectF(0, 0, 1, 1) << std::optional(Finger::leftPinky);
    QTest::newRow("compact68 m") << kK68 << "m" << 0 << "M" << QRectF(8.25, 3, 1, 1)
                                 << std::optional(Finger::rightIndex);
    // Delete sits in the last column, and 17.25 + 1 is the full board width of 18.25.
    QTest::newRow("compact68 delete")
        << kK68 << "delete" << 0 << "Del" << QRectF(17.25, 0, 1, 1) << none;
    QTest::newRow("compact68 up") << kK68 << "up" << 0 << "↑" << QRectF(16.25, 3, 1, 1) << none;
    QTest::newRow("compact68 left") << kK68 << "left" << 0 << "←" << QRectF(15.25, 4, 1, 1) << none;
  }
  void keyPositions() {
    QFETCH(KeyboardVariant, variant);
    QFETCH(QString, id);
    QFETCH(int, occurrence);
    QFETCH(QString, label);
    QFETCH(QRectF, rect);
    QFETCH(std::optional<Finger>, finger);
    const KeyboardLayoutData layout = keyboardLayoutFor(variant);
    // Points into layout.keys, so the layout has to outlive the comparisons below.
    const KeyDef* found = nullptr;
    int seen = 0;
    for (const KeyDef& key : layout.keys) {
      // The counter moves only when the id matches, because && stops early otherwise. For shift
      // with occurrence 1 the first cap compares 0 with 1 and raises the counter, and the second
      // compares 1 with 1 and is taken.
      if (key.id == id && seen++ == occurrence) {
        found = &key;
        break;
      }
    }
    // Leaves the slot when no such key exists, before the pointer is dereferenced.
    QVERIFY(found);
    QCOMPARE(found->label, label);
    QCOMPARE(QRectF(found->x, found->y, found->width, found->height), rect);
    QVERIFY(found->finger == finger);
  }

  void keysLeftOut_data() {
    QTest::addColumn<KeyboardVariant>("variant");
    QTest::addColumn<QString>("id");
    QTest::newRow("compact98 has no editing cluster") << kK98 << "insert";
    QTest::newRow("compact87 has no numeric pad") << kK87 << "numlock";
    QTest::newRow("compact68 has no escape") << kK68 << "esc";
    QTest::newRow("compact68 has no function keys") << kK68 << "f1";
    // The right-hand column of compact68 keeps delete but not end.
    QTest::newRow("compact68 has no end key") << kK68 << "end";
  }
  void keysLeftOut() {
    QFETCH(KeyboardVariant, variant);
    QFETCH(QString, id);
    const KeyboardLayoutData layout = keyboardLayoutFor(variant);
    // An empty layout would pass here too; the key counts in layoutShape rule that out.
    QVERIFY(std::none_of(layout.keys.cbegin(), layout.keys.cend(),
                         [&](const KeyDef& key) { return key.id == id; }));
  }

  void fingerFor_data() {
    QTest::addColumn<QString>("keyId");
    QTest::addColumn<std::optional<Finger>>("finger");
    QTest::newRow("home row letter") << "f" << std::optional(Finger::leftIndex);
    QTest::newRow("right index digit") << "6" << std::optional(Finger::rightIndex);
    QTest::newRow("symbol") << "/" << std::optional(Finger::rightPinky);
    QTest::newRow("space bar") << "space" << std::optional(Finger::thumb);
    // Shift has a cap for each hand, so no single finger is right and the lookup stays empty. A
    // key without a finger and an unknown id give the same empty result, so a caller cannot tell
    // them apart.
    QTest::newRow("shift never matches") << "shift" << std::optional<Finger>();
    QTest::newRow("key without finger") << "tab" << std::optional<Finger>();
    QTest::newRow("unknown id") << "nosuchkey" << std::optional<Finger>();
  }
  void fingerFor() {
    QFETCH(QString, keyId);
    QFETCH(std::optional<Finger>, finger);
    // The answer must not depend on the variant, so each row is tried on all of them.
    for (KeyboardVariant variant : kAllKeyboardVariants) {
      QVERIFY(keyboardLayoutFor(variant).fingerFor(keyId) == finger);
    }
  }

  // Every printable ASCII character a lesson can ask for maps to a key with a finger
  // on every variant, so the virtual keyboard can always highlight the next key.
  void everyTypeableCharacterHasAKey() {
    for (KeyboardVariant variant : kAllKeyboardVariants) {
      const KeyboardLayoutData layout = keyboardLayoutFor(variant);
      // Runs from the space, 32, to the tilde, 126, which makes 95 characters; 127 is a control
      // character and stays out.
      for (char16_t c = 32; c < 127; ++c) {
        const QString character(QChar{c});
        const std::optional<KeyInfo> info = KeyboardLayout::keyInfo(character);
        QVERIFY2(info, qPrintable(character));
        // The check asks whether the optional holds a value, so a finger whose enumerator is 0
        // still counts as found.
        QVERIFY2(layout.fingerFor(info->keyId), qPrintable(name(variant) + character));
        QVERIFY2(KeyboardLayout::hint(character), qPrintable(character));
      }
    }
  }

  void keyInfo_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("keyId");
    QTest::addColumn<bool>("shifted");
    QTest::newRow("lower-case letter") << "a" << true << "a" << false;
    // A shifted character reports the id of the key it sits on, not its own: G gives g, and the
    // question mark gives the slash.
    QTest::newRow("upper-case letter") << "G" << true << "g" << true;
    QTest::newRow("space") << " " << true << "space" << false;
    QTest::newRow("digit") << "7" << true << "7" << false;
    QTest::newRow("slash") << "/" << true << "/" << false;
    QTest::newRow("question mark") << "?" << true << "/" << true;
    QTest::newRow("tilde") << "~" << true << "`" << true;
    QTest::newRow("double quote") << "\"" << true << "'" << true;
    QTest::newRow("pipe") << "|" << true << "\\" << true;
    QTest::newRow("right paren") << ")" << true << "0" << true;
    QTest::newRow("Chinese character") << "中" << false << "" << false;
    QTest::newRow("full-width full stop") << "。" << false << "" << false;
    // QChar's own letter and digit tests accept full-width letters and Arabic-Indic digits, so
    // these rows fail if the lookup relies on such tests instead of on the keys of the layout.
    QTest::newRow("full-width letter") << "Ａ" << false << "" << false;
    QTest::newRow("line break") << "\n" << false << "" << false;
    QTest::newRow("Arabic-Indic digit") << "٣" << false << "" << false;
    QTest::newRow("two letters") << "ab" << false << "" << false;
    QTest::newRow("empty") << "" << false << "" << false;
  }
  void keyInfo() {
    QFETCH(QString, character);
    QFETCH(bool, present);
    const std::optional<KeyInfo> info = KeyboardLayout::keyInfo(character);
    QCOMPARE(info.has_value(), present);
    // In rows without a key the last two columns only fill up the table and are not compared.
    if (info) {
      QTEST(info->keyId, "keyId");
      QTEST(info->shifted, "shifted");
    }
  }

  void hint_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("hint");  // null for none
    // A hint is the finger's label, followed by the shift part when the character needs it. The
    // space bar differs: its hint names the key before the thumb.
    QTest::newRow("space") << " "
                           << "空格键 · 拇指";
    QTest::newRow("upper-case G") << "G"
                                  << "左食指 · 按住 Shift";
    QTest::newRow("upper-case A") << "A"
                                  << "左小指 · 按住 Shift";
    QTest::newRow("lower-case k") << "k"
                                  << "右中指";
    QTest::newRow("semicolon") << ";"
                               << "右小指";
    QTest::newRow("colon needs shift") << ":"
                                       << "右小指 · 按住 Shift";
    QTest::newRow("digit 2") << "2"
                             << "左无名指";
    // The at sign shares its key with the digit 2, so the finger stays the same and only the shift
    // part is added.
    QTest::newRow("at sign") << "@"
                             << "左无名指 · 按住 Shift";
    QTest::newRow("period") << "."
                            << "右无名指";
    QTest::newRow("Chinese character") << "国" << QString();
    QTest::newRow("full-width full stop") << "。" << QString();
    QTest::newRow("empty") << "" << QString();
  }
  void hint() {
    QFETCH(QString, character);
    QFETCH(QString, hint);
    QCOMPARE(KeyboardLayout::hint(character).value_or(QString()), hint);
    // QCOMPARE treats a null and an empty string as equal, so the line above would let an empty
    // hint pass as no hint. This one checks the presence itself.
    QCOMPARE(KeyboardLayout::hint(character).has_value(), !hint.isNull());
  }

  void fingerTexts() {
    // Indexed by the numeric value of Finger, so the order must follow the enumerators and a new
    // one needs its label at the matching place.
    const QStringList labels = {"左小指", "左无名指", "左中指", "左食指", "右食指",
                                "右中指", "右无名指", "右小指", "拇指"};
    for (Finger finger : kAllFingers) {
      QCOMPARE(label(finger), labels[static_cast<int>(finger)]);
    }
  }

  // The nine colours must be told apart on the keys and in the legend, and stay legible
  // as text on both a white card and a near-black one.
  void fingerColoursAreDistinctAndReadable() {
    const QColor light(0xFF, 0xFF, 0xFF);
    const QColor dark(0x1E, 0x1F, 0x24);
    for (Finger finger : kAllFingers) {
      const QColor c = color(finger);
      // The contrast formula ignores alpha, so a translucent colour would make the two checks
      // below meaningless.
      QCOMPARE(c.alpha(), 255);
      // With white, 1.05 / (L + 0.05) >= 3 limits the luminance L to 0.30; the dark card asks for
      // at least about 0.14. Every finger colour has to fit between the two.
      QVERIFY2(contrast(c, light) >= 3.0, qPrintable(label(finger)));
      QVERIFY2(contrast(c, dark) >= 3.0, qPrintable(label(finger)));
      for (Finger other : kAllFingers) {
        // Visits each pair once and skips a colour against itself; nine fingers make 36 pairs.
        if (other <= finger) {
          continue;
        }
        const QColor o = color(other);
        // Straight-line distance in RGB with channels from 0 to 255. Colours 35 apart in every
        // channel are about 60.6 apart and pass, while 34 in every channel gives about 58.9 and
        // fails.
        const double distance =
            std::hypot(c.red() - o.red(), c.green() - o.green(), c.blue() - o.blue());
        QVERIFY2(distance >= 60, qPrintable(label(finger) + label(other)));
      }
    }
  }
};

// Starts without a GUI application, which QColor does not need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(KeyboardVariantTest)
#include "test_keyboard_variant.moc"
