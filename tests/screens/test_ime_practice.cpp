// The input-method practice driven by QInputMethodEvents through its typing area, as an
// input method delivers them: compositions shown inline, commits laid over the text
// right or wrong, Backspace correcting; the live figures, the input method's cursor
// rectangle, and the one record a finished run stores.
#include <QApplication>
#include <QInputMethodEvent>
#include <QStandardPaths>
#include <QTest>

#include "controls/practice/header_stat.h"
#include "controls/practice/ime_typing_area.h"
#include "controls/practice/overlay_panel.h"
#include "data/catalog.h"
#include "engine/ime_session.h"
#include "screens/ime_practice_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

PracticeUnit unit(const QString& c, const std::optional<QString>& req, bool nl = false) {
  PracticeUnit u;
  u.setC(c);
  u.setReq(req);
  u.setNl(nl);
  return u;
}

// 你好，/世界: a comma the input method types too, and a line break it does not.
LessonPtr lesson() {
  return std::make_shared<const LessonData>(
      QStringLiteral("t-ime"), PracticeMode::chinese, QStringLiteral("你好世界"), QString(), 1,
      QStringLiteral("你好，\n世界"),
      QList<PracticeUnit>{unit("你", "ni"), unit("好", "hao"), unit("，", std::nullopt),
                          unit("\n", std::nullopt, true), unit("世", "shi"), unit("界", "jie")});
}

}  // namespace

class TestImePractice : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void init() {
    _host = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 720));
    _screen = std::make_unique<ImePracticeScreen>(lesson(), [this](const AppRoute& route) {
      _routes.append(route);
    }, _host->root(), &_clock);
    _screen->resize(_host->root()->size());
    _host->root()->show();
    _screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host->root()));
    QTRY_VERIFY(_screen->typingArea()->hasFocus());
    _routes.clear();
  }

  void cleanup() {
    _screen.reset();
    _host.reset();
  }

  void takesInputMethodText() {
    ImeTypingArea* area = _screen->typingArea();
    QVERIFY(area->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(area->inputMethodQuery(Qt::ImEnabled).toBool());
    const ImeSession& session = _screen->session();
    QCOMPARE(session.cells().size(), 5);  // 你 好 ， 世 界

    preedit(QStringLiteral("ni"));
    QCOMPARE(session.preedit(), QStringLiteral("ni"));
    QVERIFY(session.started());
    QCOMPARE(area->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
             area->cellRect(0).toAlignedRect());
    _clock.advanceSeconds(2);
    commit(QStringLiteral("你"));
    QVERIFY(session.preedit().isEmpty());
    QCOMPARE(area->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
             area->cellRect(1).toAlignedRect());
    QCOMPARE(area->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("你"));

    // A wrong candidate: it stays, marked, and the figures count it.
    preedit(QStringLiteral("hao"));
    commit(QStringLiteral("号"));
    QCOMPARE(session.cursor(), 2);
    QVERIFY(!session.cells()[1].right());
    QCOMPARE(*session.cells()[1].typed, QStringLiteral("号"));
    QCOMPARE(_screen->accuracyStat()->value(), QStringLiteral("50%"));

    // Backspace corrects; a composition in progress keeps Backspace for itself.
    preedit(QStringLiteral("h"));
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(session.cursor(), 2);
    preedit(QString());
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(session.cursor(), 1);
    QVERIFY(!session.cells()[1].typed);
    QCOMPARE(_screen->correctionsStat()->value(), QStringLiteral("1"));

    // One commit may carry several characters, the comma included.
    commit(QStringLiteral("好，"));
    _clock.advanceSeconds(1);
    QVERIFY(!session.finished());
    QVERIFY(_host->store().records().isEmpty());
    preedit(QStringLiteral("shijie"));
    commit(QStringLiteral("世界"));

    QVERIFY(session.finished());
    QCOMPARE(session.rightCharacters(), 5);
    QCOMPARE(session.rightCommits(), 5);
    QCOMPARE(session.wrongCommits(), 1);
    QCOMPARE(session.corrections(), 1);
    QCOMPARE(session.elapsed(), 3.0);
    QCOMPARE(_screen->speedStat()->value(), QStringLiteral("100"));
    QCOMPARE(_screen->accuracyStat()->value(), QStringLiteral("83%"));
    QVERIFY(_screen->finishedOverlay() != nullptr && _screen->finishedOverlay()->isVisible());
    QVERIFY(!area->inputMethodQuery(Qt::ImEnabled).toBool());

    QCOMPARE(_host->store().records().size(), 1);
    const PracticeRecord record = _host->store().records().first();
    QCOMPARE(record.mode, PracticeMode::chinese);
    QCOMPARE(record.lessonID, QStringLiteral("ime:t-ime"));
    QCOMPARE(record.lessonTitle, QStringLiteral("你好世界 · 输入法"));
    QCOMPARE(record.characters, 5);
    QCOMPARE(record.errors, 1);
    QCOMPARE(record.duration, 3.0);
    QCOMPARE(record.speed, 100.0);
    QCOMPARE(qRound(record.accuracy * 100), 8333);
    QVERIFY(record.score == std::nullopt);
    // An ordinary Chinese practice record: the statistics count it, any reader reads it.
    QCOMPARE(_host->store().practiceRecords().size(), 1);
    const PracticeRecord reread = PracticeRecord::fromJson(record.toJson());
    QCOMPARE(reread.lessonID, record.lessonID);
    QCOMPARE(reread.mode, PracticeMode::chinese);

    // Later events store nothing more; a second run stores a second record.
    commit(QStringLiteral("多"));
    QCOMPARE(_host->store().records().size(), 1);
    _screen->restart();
    QVERIFY(_screen->finishedOverlay() == nullptr);
    commit(QStringLiteral("你好，世界"));
    QCOMPARE(_host->store().records().size(), 2);
  }

  // A wrong last character ends the run too; it counts as an error, not as typed.
  void endsAtTheLastCharacterEvenWhenWrong() {
    commit(QStringLiteral("你好，世介"));
    QVERIFY(_screen->session().finished());
    const PracticeRecord record = _host->store().records().first();
    QCOMPARE(record.characters, 4);
    QCOMPARE(record.errors, 1);
    QCOMPARE(record.duration, 1.0);  // a run within a moment is stored as one second
  }

  void routesNameTheLessonWithAPrefix() {
    const PracticeRoute route = ImePracticeScreen::routeFor(QStringLiteral("poem-1"));
    QCOMPARE(route.mode, PracticeMode::chinese);
    QCOMPARE(route.lessonID, QStringLiteral("ime:poem-1"));
    QCOMPARE(ImePracticeScreen::lessonIDOf(route.lessonID).value_or(QString()),
             QStringLiteral("poem-1"));
    QVERIFY(!ImePracticeScreen::lessonIDOf(QStringLiteral("poem-1")));
  }

 private:
  void preedit(const QString& text) {
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(_screen->typingArea(), &event);
  }
  void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(_screen->typingArea(), &event);
  }

  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _host;
  std::unique_ptr<ImePracticeScreen> _screen;
  QList<AppRoute> _routes;
};

QTEST_MAIN(TestImePractice)
#include "test_ime_practice.moc"
