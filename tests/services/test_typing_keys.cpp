/*
 * Checks, table by table, how a Qt key event is turned into what typing needs: its kind, its
 * logical key, whether a command modifier is held, whether it asks for a restart, and which
 * character it types. Each slot ending in _data fills the rows for the slot of the same name,
 * which Qt Test then runs once per row. The events are built in memory and handed straight to the
 * TypingKeys functions; none is sent to a widget. The tests share no state and can run in any
 * order.
 */
#include <QtTest>

#include <QKeyEvent>

#include "services/typing_keys.h"

// The enums become column types of the test tables, which need a registered metatype. The macro
// has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(KeyEventKind)
Q_DECLARE_METATYPE(LogicalKey)

namespace {

// The key code and the text are passed separately, so a row can combine them as a keyboard layout
// would, for example Key_A with "A" and no Shift.
QKeyEvent press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString(), bool autoRepeat = false) {
  return QKeyEvent(QEvent::KeyPress, key, modifiers, text, autoRepeat);
}

}  // namespace

class TypingKeysTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void kind_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<KeyEventKind>("kind");
    QTest::newRow("first press") << int(QEvent::KeyPress) << false << KeyEventKind::down;
    QTest::newRow("held key repeats") << int(QEvent::KeyPress) << true << KeyEventKind::repeat;
    QTest::newRow("release") << int(QEvent::KeyRelease) << false << KeyEventKind::up;
    // Auto-repeat matters only for presses: a release carrying the flag is still `up`.
    QTest::newRow("auto-repeat release") << int(QEvent::KeyRelease) << true << KeyEventKind::up;
  }
  void kind() {
    QFETCH(int, type);
    QFETCH(bool, autoRepeat);
    const QKeyEvent event(QEvent::Type(type), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"),
                          autoRepeat);
    // QTEST fetches the expected value from the named column itself, so there is no QFETCH for it.
    QTEST(TypingKeys::kind(event), "kind");
  }

  void logicalKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<LogicalKey>("logical");
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << LogicalKey::escape;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << LogicalKey::backspace;
    QTest::newRow("r") << int(Qt::Key_R) << 0 << "r" << LogicalKey::r;
    QTest::newRow("shifted R") << int(Qt::Key_R) << int(Qt::ShiftModifier) << "R" << LogicalKey::r;
    // With Control held the text is a control character, not "r", so the logical key has to come
    // from the key code.
    QTest::newRow("control R") << int(Qt::Key_R) << int(Qt::ControlModifier) << "\x12"
                               << LogicalKey::r;
    QTest::newRow("other letter") << int(Qt::Key_T) << 0 << "t" << LogicalKey::other;
    // Only Backspace has a logical key of its own; Delete falls under `other`.
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << LogicalKey::other;
  }
  void logicalKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QTEST(TypingKeys::logicalKey(press(key, Qt::KeyboardModifiers(modifiers), text)), "logical");
  }

  void metaPressed_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("nothing held") << 0 << false;
    // Control and Meta count alike, and a further modifier does not cancel them. Shift, Alt and
    // the keypad flag do not count by themselves.
    QTest::newRow("control") << int(Qt::ControlModifier) << true;
    QTest::newRow("meta") << int(Qt::MetaModifier) << true;
    QTest::newRow("control and shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("shift alone") << int(Qt::ShiftModifier) << false;
    QTest::newRow("alt alone") << int(Qt::AltModifier) << false;
    QTest::newRow("keypad flag alone") << int(Qt::KeypadModifier) << false;
  }
  void metaPressed() {
    QFETCH(int, modifiers);
    QTEST(TypingKeys::metaPressed(Qt::KeyboardModifiers(modifiers)), "pressed");
  }

  void restartShortcut_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("restart");
    const int down = QEvent::KeyPress;
    const int ctrl = Qt::ControlModifier;
    const int meta = Qt::MetaModifier;
    const int shift = Qt::ShiftModifier;
    const int alt = Qt::AltModifier;
    // A restart takes the first press of R with Control or Meta held. Shift rules it out, as the
    // later rows show, while Alt does not.
    QTest::newRow("control+R") << down << int(Qt::Key_R) << ctrl << false << true;
    QTest::newRow("meta+R") << down << int(Qt::Key_R) << meta << false << true;
    QTest::newRow("control+meta+R") << down << int(Qt::Key_R) << (ctrl | meta) << false << true;
    QTest::newRow("control+alt+R") << down << int(Qt::Key_R) << (ctrl | alt) << false << true;
    QTest::newRow("control+shift+R") << down << int(Qt::Key_R) << (ctrl | shift) << false << false;
    QTest::newRow("meta+shift+R") << down << int(Qt::Key_R) << (meta | shift) << false << false;
    QTest::newRow("R alone") << down << int(Qt::Key_R) << 0 << false << false;
    QTest::newRow("shift+R") << down << int(Qt::Key_R) << shift << false << false;
    QTest::newRow("alt+R") << down << int(Qt::Key_R) << alt << false << false;
    QTest::newRow("control+T") << down << int(Qt::Key_T) << ctrl << false << false;
    // Holding the keys must not restart again and again, so a repeated press is refused.
    QTest::newRow("control+R held") << down << int(Qt::Key_R) << ctrl << true << false;
    QTest::newRow("control+R released")
        << int(QEvent::KeyRelease) << int(Qt::Key_R) << ctrl << false << false;
  }
  void restartShortcut() {
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    // The text is the same in all rows, those that restart and those that do not, so the result
    // can depend only on type, key, modifiers and auto-repeat.
    const QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers),
                          QStringLiteral("\x12"), autoRepeat);
    QTEST(TypingKeys::isRestart(event), "restart");
  }

  void typedCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // A null QString, written QString(), stands for "types nothing". An empty literal is not null
    // and would mean a typed empty text.
    QTest::addColumn<QString>("typed");  // null for none
    const int shift = Qt::ShiftModifier;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a"
                            << "a";
    QTest::newRow("shifted letter") << int(Qt::Key_A) << shift << "A"
                                    << "A";
    // Caps Lock is not among the modifiers, so the capital must be taken from the event's text as
    // it is, not worked out from key and Shift.
    QTest::newRow("caps lock letter as reported") << int(Qt::Key_A) << 0 << "A"
                                                  << "A";
    QTest::newRow("shifted digit") << int(Qt::Key_Exclam) << shift << "!"
                                   << "!";
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << " "
                           << " ";
    // The key code is unknown here; the text alone decides, so letters of other layouts get
    // through.
    QTest::newRow("layout letter") << int(Qt::Key_unknown) << 0 << "é"
                                   << "é";
    // The emoji is two UTF-16 units in one QString. A test for length 1 would drop it.
    QTest::newRow("surrogate pair passed whole") << 0 << 0 << "😀"
                                                 << "😀";
    // These keys do carry text, but a control character, which must not count as typed.
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << QString();
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "\t" << QString();
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << QString();
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << QString();
    // 0x7f lies above the space character, so a check for codes below 0x20 alone would let it
    // through.
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << QString();
    QTest::newRow("control+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << QString();
    // Shift, arrows and function keys come with empty text, which must give no value rather than
    // an empty string.
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << shift << "" << QString();
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << "" << QString();
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "" << QString();
  }
  void typedCharacter() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    const std::optional<QString> result =
        TypingKeys::typedCharacter(press(key, Qt::KeyboardModifiers(modifiers), text));
    // Checked on its own because QString treats null and empty as equal: a result holding an empty
    // string would pass the comparison below.
    QCOMPARE(result.has_value(), !typed.isNull());
    QCOMPARE(result.value_or(QString()), typed);
  }
};

// Key events are only built and read here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TypingKeysTest)
#include "test_typing_keys.moc"
