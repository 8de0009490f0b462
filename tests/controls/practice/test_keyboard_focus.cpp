// The typing area keeps the keys: handed to the screen while typing is on, passed on
// while it is off, and the focus comes back after clicks and token bumps.
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include "controls/practice/keyboard_focus.h"
#include "services/typing_keys.h"

namespace {

// The screen around the typing area: records the keys that travel past it.
class Screen final : public QWidget {
 public:
  QStringList passedOn;

 protected:
  // Qt hands an ignored key press on to the parent widget, so a key lands here only if nothing
  // below the screen accepted it.
  void keyPressEvent(QKeyEvent* event) override { passedOn << event->text(); }
};

// One window per test: the typing area fills the screen and holds a button that can compete for
// the focus. Characters the callback accepts end in `typed`, keys that get past the typing area in
// `screen.passedOn`, so a test can tell where a key went.
struct Fixture {
  Screen screen;
  KeyboardFocus* focus = nullptr;
  QPushButton* button = nullptr;
  QStringList typed;
  bool exposed = false;

  Fixture() {
    screen.resize(300, 200);
    focus = new KeyboardFocus(&screen);
    focus->setGeometry(0, 0, 300, 200);
    auto* content = new QWidget;
    button = new QPushButton(QStringLiteral("按钮"), content);
    button->setGeometry(10, 10, 80, 30);
    focus->setChild(content);
    // Returning true claims the key. Anything but a key-down event, and a press that yields no
    // character, is left unclaimed.
    focus->setOnKey([this](QKeyEvent& event) {
      if (TypingKeys::kind(event) != KeyEventKind::down) {
        return false;
      }
      const auto character = TypingKeys::typedCharacter(event);
      if (character) {
        typed << *character;
      }
      return character.has_value();
    });
    screen.show();
    exposed = QTest::qWaitForWindowExposed(&screen);
    QCoreApplication::processEvents();  // the focus request after the first layout
  }
};

}  // namespace

class TestKeyboardFocus : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void takesFocusOnFirstDisplayWithInputMethodsOff() {
    Fixture f;
    QVERIFY(f.exposed);
    // The window system may activate the window late, so the focus is polled for, not checked
    // once.
    QTRY_VERIFY(f.focus->hasFocus());
    QVERIFY(!f.focus->testAttribute(Qt::WA_InputMethodEnabled));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QCOMPARE(f.typed, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(f.screen.passedOn.isEmpty());
  }

  void disabledTypingPassesKeysOn() {
    Fixture f;
    QTRY_VERIFY(f.focus->hasFocus());
    f.focus->setTypingEnabled(false);
    QTest::keyClick(f.focus, Qt::Key_X, Qt::NoModifier);
    QVERIFY(f.typed.isEmpty());
    QCOMPARE(f.screen.passedOn, QStringList(QStringLiteral("x")));
  }

  void pressOnAButtonGivesTheFocusBack() {
    Fixture f;
    QTRY_VERIFY(f.focus->hasFocus());
    // Makes sure a click can move the focus to the button whatever the platform's default policy;
    // otherwise its return would prove nothing.
    f.button->setFocusPolicy(Qt::StrongFocus);
    QSignalSpy clicked(f.button, &QPushButton::clicked);
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);  // the press still reached the button
    QTRY_VERIFY(f.focus->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
    QCOMPARE(f.typed, QStringList(QStringLiteral("q")));
  }

  void keysAFocusedButtonDoesNotUseStillType() {
    Fixture f;
    // A push button has no use for the letter K, so the press must still end in `typed` although
    // the button keeps the focus.
    f.button->setFocus();
    QTest::keyClick(f.button, Qt::Key_K);
    QCOMPARE(f.typed, QStringList(QStringLiteral("k")));
  }

  void tokenAndReenablingTakeTheFocusBack() {
    Fixture f;
    f.button->setFocus();
    f.focus->setFocusToken(f.focus->focusToken());  // same token: nothing
    QVERIFY(f.button->hasFocus());
    // One more than the current token is sure to differ from it, whatever its value.
    f.focus->setFocusToken(f.focus->focusToken() + 1);
    QVERIFY(f.focus->hasFocus());

    // Typing goes off first so that switching it on again is a real change.
    f.focus->setTypingEnabled(false);
    f.button->setFocus();
    f.focus->setTypingEnabled(true);
    QVERIFY(f.focus->hasFocus());
  }
};

QTEST_MAIN(TestKeyboardFocus)
#include "test_keyboard_focus.moc"
