// Reading "settings.json" and what every setter changes, saves and notifies.

#include <QtTest>

#include <functional>

#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

using StoreChange = std::function<void(AppStore&)>;
// Qt Test keeps each data column as a meta-type value, so the alias has to be declared as one
// before setters_data() can use it as a column and setters() can fetch it. The macro must stand at
// global scope, outside the namespace below.
Q_DECLARE_METATYPE(StoreChange)

namespace {

// Marks a row of readingSettings() for which no file is written at all. It is compared as a whole,
// so an empty or broken file can still be tested as content.
const QByteArray kNoFile = "<no file>";

// Exceptions are switched off by the last argument: malformed text gives a discarded value instead
// of a throw.
Json parse(const QByteArray& bytes) {
  return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

// The settings a fresh store has after loading with the small catalog.
Json loadedDefaults() {
  // Only the three ids are set by hand, because load() picks them from the catalog; the other
  // values come from a default-constructed Settings, so a changed default needs no edit here.
  Settings settings;
  settings.gameLevelID = QStringLiteral("en-3a-1");
  settings.gameChineseTextbookID = QStringLiteral("zh-3a");
  settings.gameEnglishTextbookID = QStringLiteral("en-3a");
  return settings.toJson();
}

// The three entries share one createdAt and differ in updatedAt, and the newest is neither first
// nor last in the file. Sorted by updatedAt, newest first, the order is 2, 3, 1, so a store that
// kept the file order or sorted by id would be noticed.
QByteArray entriesFile() {
  return R"([
    {"id": "1", "title": "旧", "text": "", "createdAt": "2026-01-01T08:00:00.000",
     "updatedAt": "2026-01-01T08:00:00.000"},
    {"id": "2", "title": "新", "text": "", "createdAt": "2026-01-01T08:00:00.000",
     "updatedAt": "2026-03-01T08:00:00.000"},
    {"id": "3", "title": "中", "text": "", "createdAt": "2026-01-01T08:00:00.000",
     "updatedAt": "2026-02-01T08:00:00.000"}
  ])";
}

}  // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that test once
// for each row. Every run builds its own folder, clock and store, so no row depends on what
// another one saved.
class StoreSettingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Sends QStandardPaths to test locations for the whole run, so a path looked up there does not
  // lead to the user's own data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A row gives the file's bytes and only those keys whose loaded value should differ from
  // loadedDefaults(). An expected "{}" therefore means that nothing in the file had an effect.
  void readingSettings_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");  // the keys that differ from the defaults

    QTest::newRow("no file") << kNoFile << QByteArray("{}");
    QTest::newRow("invalid json") << QByteArray("{\"soundEnabled\": fal") << QByteArray("{}");
    QTest::newRow("top level not an object")
        << QByteArray("[{\"soundEnabled\": false}]") << QByteArray("{}");
    // The expected object repeats the file except for unknownKey: a key the settings do not know
    // is ignored when read and does not come back from toJson().
    QTest::newRow("every value taken")
        << QByteArray(R"({"appearanceMode": "dark", "skinId": "cute", "soundEnabled": false,
             "showKeyboard": false, "keyboardVariant": "compact68",
             "practiceKeyboardHeight": 300.5, "interfaceTextScale": 0.9,
             "practiceTextScale": 1.5, "practiceTextWidth": 0.8, "showPinyin": false,
             "practiceFont": "songti", "writingPaper": "letter", "writingTextScale": 0.8,
             "writingFont": "yuanti", "gameLevelID": "zh-3a-1",
             "gameChineseTextbookID": "zh-4a", "gameEnglishTextbookID": "en-4a",
             "gameSpeed": "fast", "gameKind": "mole", "unknownKey": [1, 2]})")
        << QByteArray(R"({"appearanceMode": "dark", "skinId": "cute", "soundEnabled": false,
             "showKeyboard": false, "keyboardVariant": "compact68",
             "practiceKeyboardHeight": 300.5, "interfaceTextScale": 0.9,
             "practiceTextScale": 1.5, "practiceTextWidth": 0.8, "showPinyin": false,
             "practiceFont": "songti", "writingPaper": "letter", "writingTextScale": 0.8,
             "writingFont": "yuanti", "gameLevelID": "zh-3a-1",
             "gameChineseTextbookID": "zh-4a", "gameEnglishTextbookID": "en-4a",
             "gameSpeed": "fast", "gameKind": "mole"})");
    // A value outside its range moves to the nearest bound: 2 becomes 1.25, the first 0.1 becomes
    // 0.75 and the second 0.55. The integer 1 must come back as 1.0, which the test can tell apart
    // because it compares printed JSON.
    QTest::newRow("scales clamped, integers read as reals")
        << QByteArray(R"({"interfaceTextScale": 2, "practiceTextScale": 0.1,
             "practiceTextWidth": 0.1, "writingTextScale": 1})")
        << QByteArray(R"({"interfaceTextScale": 1.25, "practiceTextScale": 0.75,
             "practiceTextWidth": 0.55, "writingTextScale": 1.0})");
    // Reading keeps 40 as it is, while setPracticeKeyboardHeight(40) in setters_data() stores 150.
    // The range is applied by the setter, not by load().
    QTest::newRow("keyboard height taken unclamped")
        << QByteArray(R"({"practiceKeyboardHeight": 40})")
        << QByteArray(R"({"practiceKeyboardHeight": 40.0})");
    // An unknown name falls back to its default without ending the reading. The valid gameKind
    // proves this, since it is still taken after the unknown ones.
    QTest::newRow("unknown names read as defaults")
        << QByteArray(R"({"appearanceMode": "sepia", "skinId": "neon", "keyboardVariant": "split",
             "practiceFont": "comic", "writingPaper": "graph", "writingFont": "",
             "gameSpeed": "warp", "gameKind": "tiles"})")
        << QByteArray(R"({"gameKind": "tiles"})");
    // Ids are checked against the catalog, and one that is not found, the empty string included,
    // leaves the id that load() chose.
    QTest::newRow("unknown game ids dropped")
        << QByteArray(R"({"gameLevelID": "zz-1", "gameChineseTextbookID": "zh-9z",
             "gameEnglishTextbookID": ""})")
        << QByteArray("{}");
    // The look-up asks only whether the textbook exists, not whether its script fits the key, so
    // swapped ids are accepted.
    QTest::newRow("textbook ids looked up across both scripts")
        << QByteArray(R"({"gameChineseTextbookID": "en-4a", "gameEnglishTextbookID": "zh-4a"})")
        << QByteArray(R"({"gameChineseTextbookID": "en-4a", "gameEnglishTextbookID": "zh-4a"})");
    // A null counts as an absent key: the reading goes on, and showKeyboard is still taken.
    QTest::newRow("null keeps the default")
        << QByteArray(R"({"appearanceMode": null, "soundEnabled": null, "showKeyboard": false})")
        << QByteArray(R"({"showKeyboard": false})");
    // A value of the wrong type ends the reading at that point. What was read before it stays
    // (appearanceMode, skinId), and what would come after it keeps its default (showKeyboard,
    // showPinyin). The order in which the store reads its keys thus decides the result, and
    // reordering them can break these rows.
    QTest::newRow("wrong type stops the reading")
        << QByteArray(R"({"appearanceMode": "dark", "skinId": "cute", "soundEnabled": "yes",
             "showKeyboard": false, "showPinyin": false})")
        << QByteArray(R"({"appearanceMode": "dark", "skinId": "cute"})");
    QTest::newRow("number where a name belongs stops the reading")
        << QByteArray(R"({"soundEnabled": false, "keyboardVariant": 68, "showPinyin": false})")
        << QByteArray(R"({"soundEnabled": false})");
    QTest::newRow("string where a scale belongs stops the reading")
        << QByteArray(R"({"practiceTextScale": 1.2, "practiceTextWidth": "wide",
             "gameKind": "speed"})")
        << QByteArray(R"({"practiceTextScale": 1.2})");
    // With gameKind read before the bad writingEntryID, nothing that was already taken is lost.
    QTest::newRow("wrong type at the last key keeps the rest")
        << QByteArray(R"({"gameKind": "speed", "writingEntryID": 5})")
        << QByteArray(R"({"gameKind": "speed"})");
    QTest::newRow("daily goal taken")
        << QByteArray(R"({"dailyGoalMinutes": 25})") << QByteArray(R"({"dailyGoalMinutes": 25})");
    // The goal is held between 5 and 120 minutes, so 600 becomes 120 here and 0 becomes 5 in the
    // next row.
    QTest::newRow("daily goal clamped above")
        << QByteArray(R"({"dailyGoalMinutes": 600})")
        << QByteArray(R"({"dailyGoalMinutes": 120})");
    QTest::newRow("daily goal clamped below")
        << QByteArray(R"({"dailyGoalMinutes": 0})") << QByteArray(R"({"dailyGoalMinutes": 5})");
    // A half is rounded up: 12.5 gives 13, where cutting off the fraction would give 12.
    QTest::newRow("daily goal of a real rounded")
        << QByteArray(R"({"dailyGoalMinutes": 12.5})")
        << QByteArray(R"({"dailyGoalMinutes": 13})");
    QTest::newRow("daily goal of a string keeps the default")
        << QByteArray(R"({"dailyGoalMinutes": "lots"})") << QByteArray("{}");
  }
  void readingSettings() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QTemporaryDir temp;
    ManualClock clock;
    if (file != kNoFile)
      QVERIFY(writeFile(temp.filePath(QStringLiteral("settings.json")), file));
    // Must exist before the store is built, so that messages printed during construction or load()
    // are caught too.
    MessageCatcher messages;
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());

    Json want = loadedDefaults();
    // update() overwrites just the keys named in the row and leaves the other defaults in place.
    want.update(parse(expected));
    // The printed forms are compared, not the Json values, because 1 and 1.0 are equal as values
    // but differ in print. A failure also shows both objects as text.
    QCOMPARE(QString::fromStdString(store.settings().toJson().dump()),
             QString::fromStdString(want.dump()));
    // Even a broken or partly read file must be handled without printing a message.
    QCOMPARE(messages.messages(), QStringList());
  }

  // Each row stores an entry id and names the entry that should be active after loading. Entry 2
  // is the most recently updated one in entriesFile(), so it is the fallback for an unknown or
  // empty id.
  void activeEntryFromSettings_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("active");
    QTest::newRow("known entry taken") << "3"
                                       << "3";
    QTest::newRow("unknown entry keeps the most recent") << "99"
                                                         << "2";
    QTest::newRow("empty keeps the most recent") << ""
                                                 << "2";
  }
  void activeEntryFromSettings() {
    QFETCH(QString, stored);
    QFETCH(QString, active);
    QTemporaryDir temp;
    ManualClock clock;
    // Both files have to be in place before load(), since the stored id is checked against the
    // entries.
    QVERIFY(writeFile(temp.filePath(QStringLiteral("writing_entries.json")), entriesFile()));
    Json settings = Json::object();
    settings["writingEntryID"] = stored.toStdString();
    QVERIFY(writeFile(temp.filePath(QStringLiteral("settings.json")),
                      QByteArray::fromStdString(settings.dump())));
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());
    QCOMPARE(store.writingEntryID(), active);
    // The list stays sorted by latest update whichever entry is active: with "3" active, "2" is
    // still first.
    QCOMPARE(store.writingEntries()[0].id, QStringLiteral("2"));
  }

  // Each row makes one setter call on a freshly loaded store and says whether it emits changed(),
  // whether it writes the file, and which value the key then has. The value is JSON text, so names
  // carry their own quotes.
  void setters_data() {
    QTest::addColumn<StoreChange>("change");
    QTest::addColumn<bool>("notifies");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");  // in memory, and in the file when saved

    // Gives the lambdas a StoreChange type and keeps the cells in the order of the columns above.
    auto row = [](const char* name, StoreChange change, bool notifies, bool saves, const char* key,
                  const char* value) {
      QTest::newRow(name) << change << notifies << saves << QString::fromLatin1(key)
                          << QByteArray(value);
    };
    row(
        "appearance mode changed", [](AppStore& s) { s.setAppearanceMode(AppearanceMode::dark); },
        true, true, "appearanceMode", "\"dark\"");
    // Setting the current value does nothing for this setter: no signal and no file. Other setters
    // skip this check, as the rows "set to its value" show, so the difference is part of what is
    // tested.
    row(
        "appearance mode unchanged",
        [](AppStore& s) { s.setAppearanceMode(AppearanceMode::system); }, false, false,
        "appearanceMode", "\"system\"");
    // An unknown name leaves the current value alone; it does not reset it or cause a save.
    row(
        "appearance mode by an unknown name", [](AppStore& s) { s.setAppearanceModeName("sepia"); },
        false, false, "appearanceMode", "\"system\"");
    row(
        "skin changed", [](AppStore& s) { s.setSkinId("cute"); }, true, true, "skinId", "\"cute\"");
    row(
        "skin unchanged", [](AppStore& s) { s.setSkinId("default"); }, false, false, "skinId",
        "\"default\"");
    row(
        "skin unknown", [](AppStore& s) { s.setSkinId("neon"); }, false, false, "skinId",
        "\"default\"");
    // Sound is already on, yet the call still notifies and saves.
    row(
        "sound set to its value", [](AppStore& s) { s.setSoundEnabled(true); }, true, true,
        "soundEnabled", "true");
    row(
        "keyboard hidden", [](AppStore& s) { s.setShowKeyboard(false); }, true, true,
        "showKeyboard", "false");
    row(
        "keyboard variant changed",
        [](AppStore& s) { s.setKeyboardVariant(KeyboardVariant::compact87); }, true, true,
        "keyboardVariant", "\"compact87\"");
    row(
        "keyboard variant unchanged",
        [](AppStore& s) { s.setKeyboardVariant(KeyboardVariant::full104); }, false, false,
        "keyboardVariant", "\"full104\"");
    // The height is the one setting here that is saved without a changed() signal. It is clamped
    // to 150 through 520, so 600 is stored as 520.0 and 40 as 150.0.
    row(
        "keyboard height above the range", [](AppStore& s) { s.setPracticeKeyboardHeight(600); },
        false, true, "practiceKeyboardHeight", "520.0");
    row(
        "keyboard height below the range", [](AppStore& s) { s.setPracticeKeyboardHeight(40); },
        false, true, "practiceKeyboardHeight", "150.0");
    // The value is clamped before it is stored, to the same upper bound as on reading: 2 becomes
    // 1.25.
    row(
        "interface scale clamped", [](AppStore& s) { s.setInterfaceTextScale(2); }, true, true,
        "interfaceTextScale", "1.25");
    row(
        "interface scale in range", [](AppStore& s) { s.setInterfaceTextScale(0.9); }, true, true,
        "interfaceTextScale", "0.9");
    row(
        "practice scale clamped", [](AppStore& s) { s.setPracticeTextScale(0.2); }, true, true,
        "practiceTextScale", "0.75");
    row(
        "practice width clamped", [](AppStore& s) { s.setPracticeTextWidth(3); }, true, true,
        "practiceTextWidth", "1.0");
    row(
        "pinyin hidden", [](AppStore& s) { s.setShowPinyin(false); }, true, true, "showPinyin",
        "false");
    row(
        "practice font", [](AppStore& s) { s.setPracticeFontName("heiti"); }, true, true,
        "practiceFont", "\"heiti\"");
    row(
        "practice font set to its value", [](AppStore& s) { s.setPracticeFontName("kaiti"); }, true,
        true, "practiceFont", "\"kaiti\"");
    row(
        "writing paper", [](AppStore& s) { s.setWritingPaperName("mizige"); }, true, true,
        "writingPaper", "\"mizige\"");
    row(
        "writing paper unknown", [](AppStore& s) { s.setWritingPaperName("graph"); }, false, false,
        "writingPaper", "\"tianzige\"");
    row(
        "writing scale clamped", [](AppStore& s) { s.setWritingTextScale(0.1); }, true, true,
        "writingTextScale", "0.7");
    row(
        "writing font", [](AppStore& s) { s.setWritingFontName("songti"); }, true, true,
        "writingFont", "\"songti\"");
    // The setter takes any id, even one that is not in the catalog, whereas load() drops unknown
    // ids.
    row(
        "game level without a look-up", [](AppStore& s) { s.setGameLevelID("any-level"); }, true,
        true, "gameLevelID", "\"any-level\"");
    row(
        "chinese textbook", [](AppStore& s) { s.setChineseTextbookID("zh-4a"); }, true, true,
        "gameChineseTextbookID", "\"zh-4a\"");
    row(
        "english textbook", [](AppStore& s) { s.setEnglishTextbookID("en-4a"); }, true, true,
        "gameEnglishTextbookID", "\"en-4a\"");
    // The script picks the key: chinese writes gameChineseTextbookID, and english in the next row
    // writes gameEnglishTextbookID.
    row(
        "textbook for chinese",
        [](AppStore& s) { s.setTextbookIDFor(GameScript::chinese, "zh-4a"); }, true, true,
        "gameChineseTextbookID", "\"zh-4a\"");
    row(
        "textbook for english",
        [](AppStore& s) { s.setTextbookIDFor(GameScript::english, "en-4a"); }, true, true,
        "gameEnglishTextbookID", "\"en-4a\"");
    row(
        "game speed", [](AppStore& s) { s.setGameSpeed(GameSpeed::relaxed); }, true, true,
        "gameSpeed", "\"relaxed\"");
    row(
        "game speed set to its value", [](AppStore& s) { s.setGameSpeed(GameSpeed::standard); },
        true, true, "gameSpeed", "\"standard\"");
    row(
        "game kind", [](AppStore& s) { s.setGameKind(GameKind::tiles); }, true, true, "gameKind",
        "\"tiles\"");
    // Without a stored id the store starts on entry 2, the latest. An id that matches no entry
    // leaves it there, with no signal and no save.
    row(
        "active entry unknown", [](AppStore& s) { s.setWritingEntryID("99"); }, false, false,
        "writingEntryID", "\"2\"");
    row(
        "active entry unchanged", [](AppStore& s) { s.setWritingEntryID("2"); }, false, false,
        "writingEntryID", "\"2\"");
    row(
        "active entry changed", [](AppStore& s) { s.setWritingEntryID("1"); }, true, true,
        "writingEntryID", "\"1\"");
    row(
        "daily goal", [](AppStore& s) { s.setDailyGoalMinutes(30); }, true, true,
        "dailyGoalMinutes", "30");
    row(
        "daily goal clamped", [](AppStore& s) { s.setDailyGoalMinutes(1000); }, true, true,
        "dailyGoalMinutes", "120");
    row(
        "daily goal unchanged", [](AppStore& s) { s.setDailyGoalMinutes(10); }, false, false,
        "dailyGoalMinutes", "10");
  }
  void setters() {
    QFETCH(StoreChange, change);
    QFETCH(bool, notifies);
    QFETCH(bool, saves);
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QTemporaryDir temp;
    ManualClock clock;
    // The rows on the active entry need these entries; for the other rows they change nothing that
    // is checked.
    QVERIFY(writeFile(temp.filePath(QStringLiteral("writing_entries.json")), entriesFile()));
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());
    // Attached after load(), so that only signals from the tested call are counted.
    QSignalSpy changed(&store, &AppStore::changed);

    change(store);
    // Saving may finish on the store's writer thread. Without this wait the file could be read
    // before it is written.
    store.waitForPendingWrites();
    const Json expected = parse(value);
    // Exactly one signal is expected, so a setter that notifies twice fails as well.
    QCOMPARE(changed.count(), notifies ? 1 : 0);
    QCOMPARE(QString::fromStdString(store.settings().toJson()[key.toStdString()].dump()),
             QString::fromStdString(expected.dump()));
    const QByteArray file = readFile(temp.filePath(QStringLiteral("settings.json")));
    // The folder starts without a settings file, so any content found now comes from this call. It
    // also shows that load() alone does not write one.
    QCOMPARE(!file.isEmpty(), saves);
    if (saves) {
      // The whole object is written, with the new value and the value in memory.
      QCOMPARE(QString::fromUtf8(file), QString::fromStdString(store.settings().toJson().dump(2)));
      QCOMPARE(QString::fromStdString(parse(file)[key.toStdString()].dump()),
               QString::fromStdString(expected.dump()));
    }
  }

  // Checks that stored names reach callers as enum values and as a skin. The mode, skin, keyboard
  // and speed chosen here all differ from their defaults, so a silent fallback would fail the
  // test.
  void optionsFollowTheStoredNames() {
    QTemporaryDir temp;
    ManualClock clock;
    QVERIFY(writeFile(temp.filePath(QStringLiteral("settings.json")),
                      R"({"appearanceMode": "light", "skinId": "cute",
                          "keyboardVariant": "compact98", "gameSpeed": "fast",
                          "gameKind": "mole"})"));
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());
    QCOMPARE(store.appearanceModeOption(), AppearanceMode::light);
    QCOMPARE(store.activeSkin().id, QStringLiteral("cute"));
    QCOMPARE(store.keyboardVariantOption(), KeyboardVariant::compact98);
    QCOMPARE(store.speedOption(), GameSpeed::fast);
    QCOMPARE(store.gameKindOption(), GameKind::mole);
  }
};

// Runs the tests on a QCoreApplication, without a display. The moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(StoreSettingsTest)
#include "test_store_settings.moc"
