// The settings screen on a real store: every control shows the store and changes it
// through its setter, from the mouse and from the keyboard; the records row and its
// confirmation; and the update card through the phases of its controller.

#include <QAccessible>
#include <QApplication>
#include <QTextBrowser>
#include <QLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app_scope.h"
#include "controls/settings/about_card.h"
#include "controls/updates/app_update_card.h"
#include "controls/common/confirm_dialog.h"
#include "controls/updates/download_progress_bar.h"
#include "controls/practice/keyboard_variant_picker.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/segmented_control.h"
#include "controls/settings/skin_choice_button.h"
#include "controls/common/tap_button.h"
#include "controls/common/text_line.h"
#include "controls/settings/text_scale_slider.h"
#include "controls/settings/tint_chip_button.h"
#include "controls/settings/toggle_switch.h"
#include "models/record.h"
#include "controls/practice/app_slider.h"
#include "controls/settings/daily_goal_control.h"
#include "screens/settings_screen.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "services/update_controller.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"
#include "theme/text_scaler.h"

namespace {

// A service that is configured and answers when the test says so.
class PendingService final : public UpdateService {
 public:
  // Version 1.1.9 lies below the 1.2.0 the tests offer. With `false` no endpoint address is handed
  // on, the state updateCardWithoutEndpoint looks at.
  explicit PendingService(bool enabled)
      : UpdateService(enabled ? QStringLiteral("https://updates.example.com/") : QString(),
                      QStringLiteral("1.1.9")) {}

  // Keeps the callback instead of calling it, so the busy phase lasts until the test calls
  // pendingCheck. The context is ignored: the test must answer while the controller is still
  // alive. A second check replaces the first callback.
  void check(QObject* /*context*/, std::function<void(UpdateCheckResult)> done) const override {
    pendingCheck = std::move(done);
  }
  void download(const UpdateRelease& /*release*/, const QString& /*folder*/, QObject* /*context*/,
                std::function<void(double)> onProgress,
                std::function<void(UpdateDownloadResult)> done) const override {
    progress = std::move(onProgress);
    pendingDownload = std::move(done);
  }

  // Mutable because check() and download() are const in the interface and still have to store
  // something. Calling an empty std::function throws, so the click that makes the request has to
  // come before the answer.
  mutable std::function<void(UpdateCheckResult)> pendingCheck;
  mutable std::function<void(double)> progress;
  mutable std::function<void(UpdateDownloadResult)> pendingDownload;
};

// Asks the accessibility interface rather than the widget's own property, so a name the interface
// derives, such as from a button's text, counts too. Without an interface the name is empty and
// the checks below fail.
QString accessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Answers the next confirmation that opens over `window`.
void answerNextConfirmation(QWidget* window, bool yes) {
  // Has to be queued before the click that opens the dialog: the timer fires on the next turn of
  // the event loop, while the dialog waits for its answer. `yes` is copied since this function has
  // returned by then.
  QTimer::singleShot(0, window, [window, yes] {
    auto* dialog = window->findChild<ConfirmDialog*>();
    QVERIFY(dialog != nullptr);
    if (yes) {
      dialog->confirmButton()->click();
    } else {
      dialog->cancelButton()->click();
    }
  });
}

}  // namespace

// Qt Test calls init() before and cleanup() after each test function and data row, so each gets a
// new store, window and controller. The data folder and the clock are shared: a setting left
// changed could be loaded by the next store, which is why tests put values back.
class TestSettingsScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void init();
  void cleanup();

  void appearanceAndSkin();
  void switchesSetStoreAndSound();
  void textScaleSliderTakesOnlyTheNineSteps();
  void dailyGoalMovesInFiveMinuteSteps();
  void keyboardReachesEveryControl();
  void clearRecordsAsksFirst_data();
  void clearRecordsAsksFirst();
  void updateCardFollowsItsController();
  void updateCardShowsTheInstallerOpening();
  void updateCardWithoutEndpoint();
  void aboutCardNamesVersionLicenceNoticesAndFolder();

 private:
  // Members are destroyed in reverse order, so the window goes before the store, and the store
  // before the clock and the folder it was given.
  QTemporaryDir _dir;
  ManualClock _clock;
  std::unique_ptr<AppStore> _store;
  std::unique_ptr<QWidget> _root;
  // Plain pointers into what _root owns: the controller and the screen are its children, and the
  // service belongs to the controller. They dangle from cleanup() until the next init() sets them.
  PendingService* _service = nullptr;
  UpdateController* _updates = nullptr;
  SettingsScreen* _screen = nullptr;
};

void TestSettingsScreen::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  testsupport::useStillLightTheme();
}

void TestSettingsScreen::init() {
  _store = std::make_unique<AppStore>(_clock, _dir.path());
  _store->load(testsupport::smallGameCatalog());
  _root = std::make_unique<QWidget>();
  _root->resize(900, 700);
  // The screen's constructor takes no store, so the scope has to be on its parent before the
  // screen is built.
  AppScope::install(_root.get(), _store.get());
  auto service = std::make_unique<PendingService>(true);
  _service = service.get();
  _updates = new UpdateController(std::move(service), _root.get());
  // Every check tidies the download folder: never the shared temporary one here.
  _updates->setDownloadFolder(_dir.filePath(QStringLiteral("downloads")));
  _screen = new SettingsScreen(*_updates, _root.get());
  _screen->setGeometry(_root->rect());
  _root->show();
  QVERIFY(QTest::qWaitForWindowExposed(_root.get()));
}

void TestSettingsScreen::cleanup() {
  // The order matters. Widgets that use the store go first, then the store finishes writing, so
  // that the next init() reads complete files from the same folder.
  _root.reset();
  _store->waitForPendingWrites();
  _store.reset();
}

void TestSettingsScreen::appearanceAndSkin() {
  SegmentedControl* appearance = _screen->appearanceSelector();
  QCOMPARE(appearance->selected(), 0);  // "跟随系统"
  QCOMPARE(appearance->count(), 3);
  // Index 2 is dark. After the click the store and the control are both read, so a segment that
  // lights up without storing, or the other way round, fails.
  appearance->segment(2)->click();
  QCOMPARE(_store->appearanceMode(), QStringLiteral("dark"));
  QCOMPARE(appearance->selected(), 2);
  QVERIFY(appearance->segment(2)->isChecked());
  QVERIFY(!appearance->segment(0)->isChecked());

  const QList<SkinChoiceButton*>& skins = _screen->skinChoices();
  QCOMPARE(skins.size(), 2);
  QVERIFY(skins[0]->isSelected());
  QCOMPARE(_screen->skinDescription()->text(), QStringLiteral("中性冷调，长时间练习不硌眼"));
  skins[1]->click();
  QCOMPARE(_store->skinId(), QStringLiteral("cute"));
  QVERIFY(skins[1]->isSelected());
  QVERIFY(!skins[0]->isSelected());
  QCOMPARE(_screen->skinDescription()->text(),
           QStringLiteral("天空蓝配奶油黄，圆角更软，像贴纸本"));
  _store->setAppearanceMode(AppearanceMode::system);
  _store->setSkinId(QStringLiteral("default"));
}

void TestSettingsScreen::switchesSetStoreAndSound() {
  ToggleSwitch* sound = _screen->soundSwitch();
  QVERIFY(sound->isOn());
  // The sound service is one instance for the process and is not renewed by init(). It is switched
  // on by hand so that the silence after the key press is a real change.
  SoundService::instance().setEnabled(true);
  sound->setFocus(Qt::TabFocusReason);
  QTest::keyClick(sound, Qt::Key_Space);
  QVERIFY(!_store->soundEnabled());
  QVERIFY(!SoundService::instance().isEnabled());  // silent at once
  QVERIFY(!sound->isOn());
  QTest::keyClick(sound, Qt::Key_Return);
  QVERIFY(_store->soundEnabled());
  QVERIFY(SoundService::instance().isEnabled());

  ToggleSwitch* keyboard = _screen->keyboardSwitch();
  QVERIFY(keyboard->isOn());
  QTest::mouseClick(keyboard, Qt::LeftButton);
  QVERIFY(!_store->showKeyboard());
  QVERIFY(!keyboard->isOn());
  // A change made elsewhere (the practice screen) shows here too.
  _store->setShowKeyboard(true);
  QVERIFY(keyboard->isOn());

  _store->setKeyboardVariant(KeyboardVariant::compact68);
  QCOMPARE(_screen->keyboardPicker()->variant(), KeyboardVariant::compact68);
  _store->setKeyboardVariant(KeyboardVariant::full104);
}

void TestSettingsScreen::textScaleSliderTakesOnlyTheNineSteps() {
  TextScaleSlider* slider = _screen->textScaleSlider();
  // The slider counts whole percent while the store keeps a factor: 100 here is 1.0 there, and one
  // step right gives 105 and 1.05.
  QCOMPARE(slider->value(), 100);
  slider->setFocus(Qt::TabFocusReason);
  QTest::keyClick(slider, Qt::Key_Right);
  QCOMPARE(_store->interfaceTextScale(), 1.05);
  QCOMPARE(slider->accessibleDescription(), QStringLiteral("界面文字大小 105%"));
  QTest::keyClick(slider, Qt::Key_End);
  // End has reached 125, so this extra step must be held at the limit. Home and Left do the same
  // at 85. From 85 to 125 in fives makes the nine steps.
  QTest::keyClick(slider, Qt::Key_Right);
  QCOMPARE(_store->interfaceTextScale(), 1.25);
  QTest::keyClick(slider, Qt::Key_Home);
  QTest::keyClick(slider, Qt::Key_Left);
  QCOMPARE(_store->interfaceTextScale(), 0.85);
  QCOMPARE(TextScaleSlider::percentText(slider->value()), QStringLiteral("85%"));

  // A press anywhere lands on the nearest of the nine steps; dragging follows.
  QList<double> seen;
  const int y = slider->height() - 14;
  // The middle of the track stands for the middle step, (85 + 125) / 2 = 105. Three pixels beside
  // it still round to 1.05.
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2 + 3, y));
  seen << _store->interfaceTextScale();
  QTest::mouseMove(slider, QPoint(slider->width() - 1, y));
  seen << _store->interfaceTextScale();
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, y));
  QCOMPARE(seen, (QList<double>{1.05, 1.25}));

  // A value from the settings file between two steps shows at the nearest step.
  _store->setInterfaceTextScale(0.93);
  // 0.93 is 93 percent, 2 away from 95 and 3 away from 90, so 95 wins.
  QCOMPARE(slider->value(), 95);
  _store->setInterfaceTextScale(1.0);
}

void TestSettingsScreen::dailyGoalMovesInFiveMinuteSteps() {
  DailyGoalControl* goal = _screen->dailyGoalControl();
  AppSlider* slider = goal->slider();
  QCOMPARE(goal->minutes(), 10);
  slider->setFocus(Qt::TabFocusReason);
  QTest::keyClick(slider, Qt::Key_Right);
  QCOMPARE(_store->dailyGoalMinutes(), 15);
  QCOMPARE(slider->accessibleDescription(), QStringLiteral("每日目标 15 分钟"));
  QTest::keyClick(slider, Qt::Key_End);
  QCOMPARE(_store->dailyGoalMinutes(), 120);
  QTest::keyClick(slider, Qt::Key_Home);
  QCOMPARE(_store->dailyGoalMinutes(), 5);
  // A change elsewhere shows here, in the same control.
  _store->setDailyGoalMinutes(30);
  // The same pointer shows that the screen updated its control rather than building a new one,
  // which would also leave `goal` and `slider` pointing at the old one.
  QCOMPARE(_screen->dailyGoalControl(), goal);
  QCOMPARE(goal->minutes(), 30);

  // At a large interface text the longest value still has all the room it needs.
  goal->setMinutes(120);
  setTextScaler(goal, std::make_shared<LinearTextScaler>(1.6));
  // Makes the layouts forget the size hints they cached at the former text size; without it the
  // sizeHint() below could still be the small one.
  for (QWidget* child : goal->findChildren<QWidget*>()) child->updateGeometry();
  goal->resize(goal->sizeHint());
  // Lays the children out now. Otherwise that waits for an event, and the width read below would
  // be out of date.
  goal->layout()->activate();
  const QList<TextLine*> values = goal->findChildren<TextLine*>();
  QCOMPARE(values.size(), 1);
  QCOMPARE(values.first()->text(), QStringLiteral("120 分钟"));
  QVERIFY(values.first()->width() >= values.first()->sizeHint().width());
}

void TestSettingsScreen::keyboardReachesEveryControl() {
  QList<QWidget*> expected;
  for (int i = 0; i < _screen->appearanceSelector()->count(); ++i) {
    expected << _screen->appearanceSelector()->segment(i);
  }
  for (SkinChoiceButton* skin : _screen->skinChoices()) {
    expected << skin;
  }
  expected << _screen->soundSwitch() << _screen->keyboardSwitch() << _screen->keyboardPicker()
           << _screen->dailyGoalControl()->slider() << _screen->textScaleSlider();
  for (QWidget* control : expected) {
    QVERIFY2(control->focusPolicy() & Qt::TabFocus, control->metaObject()->className());
    QVERIFY2(!accessibleName(control).isEmpty(), control->metaObject()->className());
  }
  QCOMPARE(accessibleName(_screen->soundSwitch()), QStringLiteral("按键音效"));
  QCOMPARE(accessibleName(_screen->appearanceSelector()->segment(1)), QStringLiteral("浅色"));
  // Tab visits them in reading order.
  QWidget* previous = nullptr;
  for (QWidget* control : expected) {
    if (previous != nullptr) {
      QWidget* next = previous->nextInFocusChain();
      // The focus chain also holds widgets that Tab skips; these are stepped over. The loop stops
      // at the first Tab stop, wanted or not, so a stray control in between fails the comparison.
      // The chain is a ring and `previous` is itself a Tab stop, so the walk ends.
      while (next != control && !(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
      }
      QCOMPARE(next, control);
    }
    previous = control;
  }

  // Arrows move along the appearance segments and choose.
  TapButton* system = _screen->appearanceSelector()->segment(0);
  system->setFocus(Qt::TabFocusReason);
  QTest::keyClick(system, Qt::Key_Right);
  QCOMPARE(_store->appearanceMode(), QStringLiteral("light"));
  QVERIFY(_screen->appearanceSelector()->segment(1)->hasFocus());
  _store->setAppearanceMode(AppearanceMode::system);
}

void TestSettingsScreen::clearRecordsAsksFirst_data() {
  QTest::addColumn<bool>("confirm");
  QTest::newRow("清空") << true;
  QTest::newRow("取消") << false;
}

void TestSettingsScreen::clearRecordsAsksFirst() {
  QFETCH(bool, confirm);
  TintChipButton* clear = _screen->clearRecordsButton();
  QVERIFY(!clear->isEnabled());  // nothing to clear
  QCOMPARE(_screen->recordCountLine()->text(),
           QStringLiteral("共 0 条记录 · 保存在本机应用数据目录"));

  _store->addRecord(
      PracticeRecord::make(_clock, PracticeMode::words, "w-1", "单词", 60, 100, 100, 0));
  _store->addRecord(
      PracticeRecord::make(_clock, PracticeMode::words, "w-2", "单词", 60, 100, 100, 0));
  QVERIFY(clear->isEnabled());
  QCOMPARE(_screen->recordCountLine()->text(),
           QStringLiteral("共 2 条记录 · 保存在本机应用数据目录"));
  // The click returns once the dialog has been answered, so the answer must be queued first; the
  // other way round the test would hang in the dialog.
  answerNextConfirmation(_root.get(), confirm);
  clear->click();
  QCOMPARE(_store->records().size(), confirm ? 0 : 2);
  QCOMPARE(clear->isEnabled(), !confirm);
  // The 取消 row still holds its two records here; left in place they would stay in the shared
  // folder for whatever runs next.
  _store->clearRecords();
}

void TestSettingsScreen::updateCardFollowsItsController() {
  auto* card = _screen->findChild<AppUpdateCard*>();
  QVERIFY(card != nullptr);
  PrimaryButton* action = card->actionButton();
  QVERIFY(!card->statusLine()->isVisibleTo(card));  // idle: no status
  QCOMPARE(action->label(), QStringLiteral("检查更新"));

  action->click();
  QCOMPARE(card->statusLine()->text(), QStringLiteral("正在检查更新…"));
  QVERIFY(!action->isEnabled());
  action->click();  // refused while busy
  _service->pendingCheck({UpdateRelease{"1.2.0", 100, QString(64, u'a'), {}}, {}});
  QCOMPARE(card->statusLine()->text(), QStringLiteral("发现新版本 v1.2.0"));
  QCOMPARE(action->label(), QStringLiteral("下载更新"));

  action->click();
  QCOMPARE(card->statusLine()->text(), QStringLiteral("正在下载 v1.2.0…"));
  QVERIFY(card->progressBar()->isVisibleTo(card));
  QCOMPARE(card->progressBar()->accessibleName(), QStringLiteral("安装包下载进度"));
  QVERIFY(!action->isEnabled());
  _service->progress(0.42);
  // The bar counts in thousandths: 0.42 × 1000 = 420.
  QCOMPARE(card->progressBar()->value(), 420);

  _service->pendingDownload({QStringLiteral("/tmp/x/typeloom-setup.exe"), {}});
  QCOMPARE(card->statusLine()->text(), QStringLiteral("v1.2.0 已下载 · 安装后将重新启动"));
  QCOMPARE(action->label(), QStringLiteral("安装并重新启动"));
  QVERIFY(card->postponeButton()->isVisibleTo(card));
  QVERIFY(!card->progressBar()->isVisibleTo(card));
  card->postponeButton()->click();
  QCOMPARE(_updates->phase(), UpdatePhase::idle);
  QVERIFY(!card->postponeButton()->isVisibleTo(card));
  QCOMPARE(action->label(), QStringLiteral("检查更新"));

  action->click();
  _service->pendingCheck({std::nullopt, QStringLiteral("Update request failed: HTTP 503")});
  QCOMPARE(card->statusLine()->text(), QStringLiteral("检查更新失败，请稍后重试。"));
}

// "安装并重新启动" shows its phase while the installer is checked a second time, and
// the screen goes on painting it; an installer that changed on disk must be downloaded
// again.
void TestSettingsScreen::updateCardShowsTheInstallerOpening() {
  auto* card = _screen->findChild<AppUpdateCard*>();
  PrimaryButton* action = card->actionButton();
  action->click();
  _service->pendingCheck({UpdateRelease{"1.2.0", 100, QString(64, u'a'), {}}, {}});
  action->click();
  const QString installer =
      _dir.filePath(QStringLiteral("downloads/typeloom-update-a/typeloom-setup.exe"));
  // 100 bytes, the same number as in the release, but their digest is not the 64 letters "a" given
  // there, so it is the content that gets refused.
  QVERIFY(testsupport::writeFile(installer, QByteArray(100, 'x')));  // not the digest
  _service->pendingDownload({installer, {}});
  QCOMPARE(action->label(), QStringLiteral("安装并重新启动"));

  action->click();
  QCOMPARE(card->statusLine()->text(), QStringLiteral("正在打开安装包…"));
  QCOMPARE(action->label(), QStringLiteral("正在安装…"));
  QVERIFY(!action->isEnabled());
  // The check finishes later, through the event loop: the opening state is read right after the
  // click, and QTRY_COMPARE then runs events until the text changes or its time is up.
  QTRY_COMPARE(card->statusLine()->text(), QStringLiteral("安装包下载或校验失败，请重试。"));
  QCOMPARE(action->label(), QStringLiteral("重试下载"));
}

void TestSettingsScreen::updateCardWithoutEndpoint() {
  // Declared before the card, so destroyed after it, as the card refers to it. The card lives on
  // the stack though it has a parent: it leaves _root's children when this test ends, before
  // cleanup() deletes the window.
  UpdateController updates(std::make_unique<PendingService>(false));
  AppUpdateCard card(updates, _root.get());
  QCOMPARE(card.statusLine()->text(), QStringLiteral("当前版本未配置在线更新"));
  QVERIFY(!card.actionButton()->isVisibleTo(&card));
  QVERIFY(!card.postponeButton()->isVisibleTo(&card));
}

void TestSettingsScreen::aboutCardNamesVersionLicenceNoticesAndFolder() {
  AboutCard* about = _screen->aboutCard();
  QVERIFY(about != nullptr);
  QCOMPARE(AboutCard::versionText(), QStringLiteral("键织 (Typeloom) 1.1.9"));
  // The notices travel inside the program: every carried work with its licence.
  const QString notices = about->notices()->toPlainText();
  for (const char* needle : {"GNU General Public License", "SIL Open Font License 1.1",
                             "Material Icons", "Apache License 2.0", "chinese-poetry",
                             "pinyin-pro", "opencc-js"}) {
    QVERIFY2(notices.contains(QLatin1String(needle)), needle);
  }
  QVERIFY(about->notices()->isReadOnly());
  QCOMPARE(about->dataFolderLine()->text(), _store->dataDirectory());
  QVERIFY(about->openDataFolderButton()->isEnabled());
  // Reachable from the keyboard, named for screen readers, and Tab leaves the notices.
  for (QWidget* control : {static_cast<QWidget*>(about->notices()),
                           static_cast<QWidget*>(about->openDataFolderButton()),
                           static_cast<QWidget*>(about->reportButton())}) {
    QVERIFY2(control->focusPolicy() & Qt::TabFocus, control->metaObject()->className());
    QVERIFY2(!accessibleName(control).isEmpty(), control->metaObject()->className());
  }
  // A widget has the keyboard focus only in the active window; without this hasFocus() could be
  // false from the start and the loop below would test nothing.
  _root->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(_root.get()));
  about->notices()->setFocus(Qt::TabFocusReason);
  // Tab walks the notices' links, then leaves them: the keyboard is never trapped.
  for (int press = 0; press < 20 && about->notices()->hasFocus(); ++press) {
    // Sent to the widget that has the focus now. The limit of 20 presses turns a trap into a
    // failed check below instead of an endless loop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QVERIFY(!about->notices()->hasFocus());
}

QTEST_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
