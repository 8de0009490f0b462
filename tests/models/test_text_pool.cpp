/*
 * Checks a text pool that gives each distinct string a small handle, and the practice units whose
 * texts are compared and saved. Equal texts must share a handle, and a handle must keep leading to
 * the same QString object, even while another thread adds texts. The pool is reached through
 * static calls and shared by all tests here, so sizes are compared with an earlier reading, not
 * with a fixed number.
 */
#include <QtTest>

#include <thread>
#include <vector>

#include "models/lesson.h"
#include "models/text_pool.h"

// A unit must stay a few integers: the catalog holds tens of thousands of them.
static_assert(sizeof(PracticeUnit) <= 12);

class TextPoolTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void internedTextsKeepTheirIdentity_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("same character") << "字"
                                    << "字";
    QTest::newRow("different characters") << "字"
                                          << "子";
    QTest::newRow("case differs") << "a"
                                  << "A";
    QTest::newRow("pinyin with and without tone") << "zhōng"
                                                  << "zhong";
    // This character takes two QChars, so it must be kept as a whole pair.
    QTest::newRow("outside the basic plane") << "𠀀"
                                             << "𠀀";
    QTest::newRow("empty and space") << ""
                                     << " ";
  }
  void internedTextsKeepTheirIdentity() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    const TextPool::Handle a = TextPool::intern(first);
    const TextPool::Handle b = TextPool::intern(QString(second));  // a copy of its own
    QVERIFY(a != TextPool::kNone && b != TextPool::kNone);
    // Works in both directions: equal texts must share a handle, and different ones must not.
    QCOMPARE(a == b, first == second);
    QCOMPARE(TextPool::text(a), first);
    QCOMPARE(TextPool::text(b), second);
    QCOMPARE(TextPool::intern(first), a);
    // Compares addresses, since equal contents would not show that both handles lead to one stored
    // string.
    QCOMPARE(&TextPool::text(a), &TextPool::text(TextPool::intern(first)));
  }

  void noneAndEmptyAreApart() {
    QCOMPARE(TextPool::intern(u""), TextPool::kEmpty);
    // Reading kNone gives an empty string as well, so only the handle can tell a missing text from
    // an empty one.
    QCOMPARE(TextPool::text(TextPool::kNone), QString());
    const PracticeUnit passedOver(QStringLiteral("。"), std::nullopt, std::nullopt, false);
    const PracticeUnit emptyTyped(QStringLiteral("。"), QString(), std::nullopt, false);
    QVERIFY(!passedOver.req());
    QVERIFY(emptyTyped.req() && emptyTyped.req()->isEmpty());
    QVERIFY(passedOver != emptyTyped);
    // JSON has to keep the difference between a missing and an empty required text, or a reloaded
    // unit would change its meaning.
    QCOMPARE(PracticeUnit::fromJson(emptyTyped.toJson()), emptyTyped);
    QCOMPARE(PracticeUnit::fromJson(passedOver.toJson()), passedOver);
  }

  void unitsAreEqualWhenTheirTextsAre_data() {
    QTest::addColumn<PracticeUnit>("a");
    QTest::addColumn<PracticeUnit>("b");
    QTest::addColumn<bool>("equal");
    const QString zhong = QStringLiteral("中");
    const PracticeUnit chinese(zhong, QStringLiteral("zhong"), QStringLiteral("zhōng"), false);
    QTest::newRow("texts built apart")
        << chinese << PracticeUnit(QString(zhong), u"zhong"_qs, u"zhōng"_qs, false) << true;
    QTest::newRow("pinyin differs")
        << chinese << PracticeUnit(zhong, u"zhong"_qs, u"zhòng"_qs, false) << false;
    QTest::newRow("pinyin missing")
        << chinese << PracticeUnit(zhong, u"zhong"_qs, std::nullopt, false) << false;
    QTest::newRow("line break flag")
        << PracticeUnit(u"\n", std::nullopt, std::nullopt, true)
        << PracticeUnit(u"\n", std::nullopt, std::nullopt, false) << false;
    // A default unit equals one with empty text, no required text, no pinyin and no break flag.
    QTest::newRow("default and empty text")
        << PracticeUnit() << PracticeUnit(u"", std::nullopt, std::nullopt, false) << true;
  }
  void unitsAreEqualWhenTheirTextsAre() {
    QFETCH(PracticeUnit, a);
    QFETCH(PracticeUnit, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(PracticeUnit::fromJson(a.toJson()), a);
  }

  // One thread interns thousands of new texts, enough to open new chunks, while the
  // other interns the same texts in the opposite order and reads one it interned
  // before: whatever the interleaving, both get the same handles and nothing moves.
  void handlesHoldWhileAnotherThreadInterns() {
    const TextPool::Handle before = TextPool::intern(u"先来的字");
    const QString& held = TextPool::text(before);
    // The object could stay in place while its characters moved, so the buffer address is watched
    // too.
    const QChar* heldData = held.constData();
    const qsizetype sizeBefore = TextPool::size();

    constexpr int kTexts = 5000;
    auto textOf = [](int i) { return QStringLiteral("并发-%1").arg(i); };
    // Sized in advance and written by one thread each, so the vectors need no lock; forward is
    // read only after the join.
    std::vector<TextPool::Handle> forward(kTexts);
    std::vector<TextPool::Handle> backward(kTexts);
    std::thread other([&] {
      for (int i = 0; i < kTexts; ++i) forward[i] = TextPool::intern(textOf(i));
    });
    bool heldStayed = true;
    for (int i = kTexts - 1; i >= 0; --i) {
      backward[i] = TextPool::intern(textOf(i));
      // Only noted here: a failing QVERIFY would return while the thread is still joinable, and
      // destroying it then ends the program.
      heldStayed = heldStayed && &TextPool::text(before) == &held && held.constData() == heldData;
    }
    other.join();

    QVERIFY(heldStayed);
    QCOMPARE(held, QStringLiteral("先来的字"));
    // Both threads add the same 5000 texts, so the pool must grow by 5000, not 10000.
    QCOMPARE(TextPool::size(), sizeBefore + kTexts);
    for (int i = 0; i < kTexts; ++i) {
      QCOMPARE(forward[i], backward[i]);
      QCOMPARE(TextPool::text(forward[i]), textOf(i));
    }
  }
};

QTEST_GUILESS_MAIN(TextPoolTest)
#include "test_text_pool.moc"
