// A Chinese lesson typed in a 双拼 scheme on the real practice screen: each character
// takes its two keys (the semicolon too in 微软双拼), the prompt shows them with the
// syllable they stand for, the keyboard carries the scheme's labels, a change of scheme
// in the settings starts the lesson over in it, and the finished lesson stores one
// record under the lesson's own id.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "controls/practice/display_settings.h"
#include "controls/common/tap_button.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/prompt_bar.h"
#include "controls/practice/virtual_keyboard.h"
#include "data/catalog.h"
#include "engine/typing_session.h"
#include "screens/practice_screen.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

class SilentPlayer final : public SoundPlayer {
 public:
  void setVolume(double /*volume*/) override {}
  bool setSource(const QString& /*path*/) override { return true; }
  void stop() override {}
  void resume() override {}
};

PracticeUnit unit(const QString& c, const std::optional<QString>& req, const QString& py = {}) {
  PracticeUnit u;
  u.setC(c);
  u.setReq(req);
  if (!py.isEmpty()) {
    u.setPy(py);
  }
  return u;
}

// 中国，明天 A: zh- and ing-syllables, a comma passed over and a Latin letter.
LessonPtr lesson() {
  return std::make_shared<const LessonData>(
      QStringLiteral("t-sp"), PracticeMode::chinese, QStringLiteral("中国明天"), QString(), 1,
      QStringLiteral("中国，明天A"),
      QList<PracticeUnit>{unit("中", "zhong", "zhōng"), unit("国", "guo", "guó"),
                          unit("，", std::nullopt), unit("明", "ming", "míng"),
                          unit("天", "tian", "tiān"), unit("A", "a")});
}

}  // namespace

class TestShuangpinPractice : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
    QVERIFY(_assets.isValid());
  }

  void init() {
    _host = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 720));
    _sound = std::make_unique<SoundService>(
        _clock, [](const QString&) { return std::make_unique<SilentPlayer>(); }, _assets.path());
    _sound->init();
  }

  void cleanup() {
    _screen.reset();
    _sound.reset();
    _host.reset();
  }

  void lessonTypedInASchemeStoresOneRecord_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("keys");
    QTest::newRow("小鹤双拼") << "xiaohe" << "vsgomktma";
    QTest::newRow("微软双拼") << "weiruan" << "vsgom;tma";
    QTest::newRow("自然码") << "ziranma" << "vsgomytma";
  }
  void lessonTypedInASchemeStoresOneRecord() {
    QFETCH(QString, scheme);
    QFETCH(QString, keys);
    _host->store().setShuangpinSchemeName(scheme);
    open();
    QCOMPARE(_screen->promptBar()->promptRest(), keys.left(2));
    QVERIFY(_screen->promptBar()->hint().startsWith(QStringLiteral("zhong · ")));
    type(keys.left(1));
    QCOMPARE(_screen->promptBar()->promptTyped(), keys.left(1));
    type(QStringLiteral("q"));  // wrong: counted, the cursor stays
    _clock.advanceSeconds(3);
    type(keys.mid(1));
    QVERIFY(_screen->session().finished());
    QCOMPARE(_host->store().records().size(), 1);
    const PracticeRecord& record = _host->store().records().first();
    QCOMPARE(record.lessonID, QStringLiteral("t-sp"));
    QCOMPARE(record.mode, PracticeMode::chinese);
    QCOMPARE(record.characters, 5);
    QCOMPARE(record.errors, 1);
    QCOMPARE(record.duration, 3.0);
  }

  // Full pinyin is untouched by the feature: the semicolon stays ignored there.
  void fullPinyinTypesAsBefore() {
    open();
    QCOMPARE(_screen->promptBar()->promptRest(), QStringLiteral("zhong"));
    QVERIFY(_screen->promptBar()->hint().isEmpty());
    QCOMPARE(_screen->session().input(QStringLiteral(";")), InputResult::ignored);
    QVERIFY(_screen->virtualKeyboard()->keyNote(QStringLiteral("v")).isEmpty());
  }

  void keyboardCarriesTheSchemesLabels() {
    _host->store().setShuangpinSchemeName(QStringLiteral("xiaohe"));
    open();
    VirtualKeyboard* keyboard = _screen->virtualKeyboard();
    QCOMPARE(keyboard->keyNote(QStringLiteral("v")), QStringLiteral("zh ui ü"));
    QCOMPARE(keyboard->keyNote(QStringLiteral("l")), QStringLiteral("iang uang"));
    QVERIFY(keyboard->keyNote(QStringLiteral("a")).isEmpty());  // a is just a
    QCOMPARE(keyboard->highlightedKeys(), QStringList{QStringLiteral("v")});
    _host->store().setShuangpinSchemeName(QStringLiteral("weiruan"));
    QCOMPARE(keyboard->keyNote(QStringLiteral(";")), QStringLiteral("ing"));
  }

  void changingTheSchemeStartsTheLessonOverInIt() {
    open();
    type(QStringLiteral("zhong"));
    QCOMPARE(_screen->session().typedCount(), 1);
    PracticeDisplaySettings settings(true, _host->root());
    QCOMPARE(settings.schemeChips().size(), 4);
    QVERIFY(settings.schemeChips().first()->isChecked());
    settings.schemeChips().at(1)->click();
    QCOMPARE(_host->store().shuangpinScheme(), QStringLiteral("xiaohe"));
    QVERIFY(settings.schemeChips().at(1)->isChecked());
    QCOMPARE(_screen->session().typedCount(), 0);
    QCOMPARE(_screen->session().phase(), SessionPhase::ready);
    settle();
    QCOMPARE(_screen->promptBar()->promptRest(), QStringLiteral("vs"));
    QVERIFY(_host->store().records().isEmpty());
  }

 private:
  void open() {
    _screen = std::make_unique<PracticeScreen>(lesson(), [](const AppRoute&) {}, _host->root(),
                                               &_clock, _sound.get());
    _screen->resize(_host->root()->size());
    _host->root()->show();
    _screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host->root()));
    QTRY_VERIFY(_screen->keyboardFocus()->hasFocus());
  }

  void type(const QString& text) {
    for (const QChar c : text) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : _screen.get();
      QTest::keyClicks(target, QString(c));
      settle();
    }
  }

  // The prompt and the keyboard follow the session in a posted refresh, as between keys.
  void settle() { QCoreApplication::sendPostedEvents(_screen.get()); }

  ManualClock _clock;
  QTemporaryDir _assets;
  std::unique_ptr<testsupport::ScreenHost> _host;
  std::unique_ptr<SoundService> _sound;
  std::unique_ptr<PracticeScreen> _screen;
};

QTEST_MAIN(TestShuangpinPractice)
#include "test_shuangpin_practice.moc"
