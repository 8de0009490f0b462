/*
 * Feeds the catalog code small hand-made documents and checks what it decodes, what it refuses and
 * which source wins when several could serve. Builders at the top return JSON trees; tests alter a
 * place in them, then pass the bytes to Catalog::decode or write them under a temporary root for
 * Catalog::load. Table-driven slots get their rows from the slot of the same name ending in _data,
 * which Qt Test runs first. Expected counts, titles and indexes come from the fixtures, so
 * changing a fixture affects many tests. The content image tests also rely on its byte layout,
 * which they walk by hand.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>

#include "data/article_lesson.h"
#include "data/catalog.h"
#include "support/catalog_dump.h"
#include "support/test_support.h"

namespace {

// A unit whose required input is the character itself. Both inner lists are pairs that begin with
// a string, so the JSON library builds an object from them and not an array of arrays.
Json unit(const char* c) {
  return Json{{"c", c}, {"req", c}};
}
// A line break has the nl flag and no "req" key. Its place among the units decides where the lines
// of the lesson start, which lessonLinesOfALoadedLesson checks.
Json lineBreak() {
  return Json{{"c", "\n"}, {"nl", true}};
}
// The reading with its tone mark and the typed form are separate keys: 床 has py "chuáng" and req
// "chuang".
Json chineseUnit(const char* c, const char* py, const char* req) {
  return Json{{"c", c}, {"req", req}, {"py", py}};
}

// The title is made from the id, so a test can tell from "T kb-2" which lesson a lookup returned.
Json lesson(const char* id, const char* mode, Json units) {
  return Json{
      {"id", id},        {"mode", mode},   {"title", std::string("T ") + id}, {"subtitle", "sub"},
      {"difficulty", 1}, {"text", "text"}, {"units", std::move(units)}};
}

// A poem has two ids, and the title is made from its own one: "P p-b" belongs to the poem whose
// lessonID is "poem-b". The units cover just 床 and a comma, not the two full lines, which is why
// tests expect two units.
Json poem(const char* id, const char* lessonID) {
  return Json{{"id", id},
              {"lessonID", lessonID},
              {"title", std::string("P ") + id},
              {"author", "李白"},
              {"dynasty", "唐"},
              {"form", "五言绝句"},
              {"difficulty", 1},
              {"lines", {"床前明月光，", "疑是地上霜。"}},
              {"text", "床前"},
              {"units", {chineseUnit("床", "chuáng", "chuang"), Json{{"c", "，"}}}}};
}

// Lessons of three modes interleaved, three poems, and units that use every optional
// form (null fields, keys the reader does not know).
Json catalogJson() {
  // Five units with breaks at indexes 2 and 4. The first break makes the second line start at unit
  // 3; the second one ends the lesson and tests that no empty line follows.
  Json units = {unit("f"), unit("j"), lineBreak(), unit("f"), lineBreak()};
  // A null must read the same as a missing key, for nl, req and py alike. The nested "note" is
  // unknown to the reader and must be skipped without an error.
  Json lenient = {Json{{"c", "天"}, {"req", "tian"}, {"py", "tiān"}, {"nl", nullptr}},
                  Json{{"c", "。"}, {"req", nullptr}, {"py", nullptr}, {"note", {{"x", {1, 2}}}}}};
  // Lists with one element are built with Json::array, because braces around a single JSON value
  // can be taken as a copy of that value instead of an array. The order matters too: tests reach
  // lessons by index, such as 3 for zh-1, and expect kb-home, kb-2 and kb-3 in this sequence.
  return Json{
      {"lessons",
       {lesson("kb-home", "keyboard", units), lesson("w-1", "words", Json::array({unit("a")})),
        lesson("kb-2", "keyboard", Json::array({unit("d")})), lesson("zh-1", "chinese", lenient),
        lesson("kb-3", "keyboard", Json::array({unit("k")}))}},
      {"poems", {poem("p-a", "poem-a"), poem("p-b", "poem-b"), poem("p-c", "poem-c")}}};
}

// speedScale is written as an integer and spawnScale as a real, so that a good level proves both
// spellings of a number are accepted.
Json level(const char* id, const char* script, const std::string& title) {
  return Json{
      {"id", id},
      {"title", title},
      {"subtitle", "sub"},
      {"textbookID", "tb"},
      {"textbookTitle", "tb"},
      {"script", script},
      {"words",
       {Json{{"text", "cat"}, {"pinyin", "cat"}, {"displayPinyin", "cat"}, {"isChinese", false}}}},
      {"speedScale", 1},
      {"spawnScale", 1.25}};
}

// An absent term leaves the key out, while an optional that holds a JSON null writes "term": null.
// textbookTerms needs both cases, so the two must not be merged.
Json textbook(const char* id, const char* title, int grade, const char* script, Json levelIDs,
              std::optional<Json> term = std::nullopt) {
  Json object{{"levelIDs", std::move(levelIDs)}, {"title", title}, {"id", id},
              {"shortTitle", "short"},           {"grade", grade}, {"script", script}};
  // The test is for presence in the optional, not for the JSON value inside it, so null, 0 and
  // strings are written as they are.
  if (term)
    object["term"] = *term;
  return object;
}

// `marker` goes into the level titles, so that a test can tell the game file from the
// catalog's "game" object.
Json gameJson(const std::string& marker) {
  // The English textbook names en-1 first, so en-1 is the default level and its title shows the
  // marker. The id zh-3a also matters, as it is the preferred default among the Chinese textbooks.
  return Json{{"levels",
               {level("en-1", "english", marker), level("en-2", "english", marker),
                level("zh-1", "chinese", marker)}},
              {"textbooks",
               {textbook("en-3a", "三年级上册", 3, "english", {"en-1", "en-2"}),
                textbook("zh-3a", "语文三年级上册", 3, "chinese", Json::array({"zh-1"}))}}};
}

// These five characters are all that have a reading in most tests. The article tests count on
// that: 龘 and 𠀀 are missing here and therefore have to be passed over.
Json pinyinJson() {
  return Json{{"你", "nǐ"}, {"好", "hǎo"}, {"春", "chūn"}, {"天", "tiān"}, {"绿", "lǜ"}};
}

// dump() writes UTF-8 and refuses invalid text, and a JSON object can't hold a key twice. Tests
// for bad UTF-8 or repeated keys therefore write their bytes by hand.
QByteArray bytes(const Json& json) {
  return QByteArray::fromStdString(json.dump());
}

// The game document defaults to a good one with the marker "file", so tests of lessons and poems
// need not mention it.
CatalogPtr decode(const Json& catalog, const Json& games = gameJson("file")) {
  return Catalog::decode(bytes(catalog), bytes(pinyinJson()), bytes(games));
}

CatalogPtr decodeWithGames(const Json& games) {
  return decode(catalogJson(), games);
}

// The id given here is the bare one. The lesson made from article "2" is looked up as "custom-2"
// and has the title "文章 2".
CustomArticle article(const QString& id, const QString& text) {
  return CustomArticle{id, QStringLiteral("文章 ") + id, text, 0, 0};
}

// Goes through lines() rather than the units, so a comparison covers both the splitting at breaks
// and the joining of characters.
QStringList lineTexts(const LessonData& lesson) {
  QStringList texts;
  for (const LessonLine& line : lesson.lines()) texts.append(line.text());
  return texts;
}

QStringList ids(const QList<GameTextbookPtr>& textbooks) {
  QStringList result;
  for (const GameTextbookPtr& textbook : textbooks) result.append(textbook->id);
  return result;
}

// Applies a change to one place of a document: `replacement` is JSON text, or empty to
// remove the key or element.
void change(Json& document, const QString& pointer, const QString& replacement) {
  const Json::json_pointer place(pointer.toStdString());
  // For "/lessons/1/id" the parent is "/lessons/1" and the last part is "id". The root has no last
  // part, so an empty pointer must come with a replacement; gameFileFallsBackToCatalogGame keeps
  // to this by not calling here when both are empty.
  if (replacement.isEmpty()) {
    // at() throws if the parent doesn't exist, so a mistyped pointer in a table row shows up as an
    // error instead of leaving the document unchanged. An array element is erased by number, hence
    // the conversion of the last part.
    Json& parent = document.at(place.parent_pointer());
    if (parent.is_array())
      parent.erase(static_cast<std::size_t>(std::stoul(place.back())));
    else
      parent.erase(place.back());
  } else {
    // An empty pointer names the whole document, so "[]" with no pointer replaces the top level.
    // The replacement is parsed as JSON, which is why a string in a table row has its own quotes.
    document[place] = Json::parse(replacement.toStdString());
  }
}

// An asset root holding the three content files of the fixtures, with a Chinese game
// word among the English ones, and the content image made from them.
struct ImageRoot {
  // The directory is deleted with this object, so an ImageRoot has to outlive every load and file
  // access of its test.
  QTemporaryDir dir;

  // The content files are looked for in "data" below a root, while Catalog::load and
  // Catalog::buildImage are given the root itself.
  QString file(const char* name) const { return dir.path() + "/data/" + name; }

  bool write() const {
    Json games = gameJson("file");
    // Level 2 is zh-1. The extra word is added to the game file but not to the "game" object
    // below, so the image has to carry Chinese words as well as the plain "cat".
    games["levels"][2]["words"].push_back(Json{{"text", "春天"},
                                               {"pinyin", "chuntian"},
                                               {"displayPinyin", "chūn tiān"},
                                               {"isChinese", true}});
    Json catalog = catalogJson();
    // This third line occurs in just one poem of the fixtures, which lets
    // damagedLaterPartsGiveWayToTheFiles find its bytes in the image by searching.
    catalog["poems"][1]["lines"].push_back("举头望明月，");
    // The two markers differ, so a default level titled "fallback" proves that the game file was
    // not used.
    catalog["game"] = gameJson("fallback");
    // The operands of && run from left to right and stop at the first failure. The image has to
    // come last, since buildImage reads the three files written before it.
    return testsupport::writeFile(file("catalog.json"), bytes(catalog)) &&
           testsupport::writeFile(file("pinyin.json"), bytes(pinyinJson())) &&
           testsupport::writeFile(file("game_textbooks.json"), bytes(games)) &&
           testsupport::writeFile(file("content.image"), Catalog::buildImage({dir.path()}));
  }
};

// Reads four bytes with the lowest first, starting from the highest: 06 00 00 00 gives 6. The cast
// to quint8 keeps a byte of 0x80 or more from being widened as a negative number and setting the
// upper bits.
quint32 u32At(const QByteArray& image, qsizetype at) {
  quint32 value = 0;
  for (int byte = 3; byte >= 0; --byte) value = (value << 8) | quint8(image.at(at + byte));
  return value;
}

// Where the pinyin table of a content image begins: after the head and the text table.
qsizetype pinyinTableAt(const QByteArray& image) {
  // The head is twelve bytes plus as many as the number at byte 8 says. A count of texts follows
  // it.
  qsizetype at = 12 + u32At(image, 8);
  const quint32 texts = u32At(image, at);
  at += 4;
  // Each text is a four-byte length in UTF-16 units followed by two bytes per unit, so a text of 3
  // units takes 4 + 6 = 10 bytes. The length is read before the position moves on.
  for (quint32 i = 0; i < texts; ++i) at += 4 + 2 * qsizetype(u32At(image, at));
  return at;
}

}  // namespace

class CatalogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test calls this once before the other slots. Test mode sends the standard paths to separate
  // test locations, so a run does not touch the user's own data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void decodesEveryRecord() {
    const CatalogPtr catalog = decode(catalogJson());
    QCOMPARE(catalog->lessons().size(), 5);
    QCOMPARE(catalog->poems().size(), 3);
    QCOMPARE(catalog->levels().size(), 3);
    // The reading comes back as an optional, with its tone mark kept; turning it into typed
    // letters is a separate step.
    QCOMPARE(catalog->pinyinOf(U'绿'), std::optional<QString>(QStringLiteral("lǜ")));

    const LessonPtr chinese = catalog->baseLesson(PracticeMode::chinese, QStringLiteral("zh-1"));
    QVERIFY(chinese);
    QCOMPARE(chinese->units.size(), 2);
    QCOMPARE(chinese->units[0], (PracticeUnit{QStringLiteral("天"), QStringLiteral("tian"),
                                              QStringLiteral("tiān"), false}));
    // The null req and py of the fixture become empty optionals and not empty strings, and the
    // missing nl becomes false.
    QCOMPARE(chinese->units[1], (PracticeUnit{QStringLiteral("。"), {}, {}, false}));

    const PoemPtr poem = catalog->poems().first();
    QCOMPARE(poem->lines,
             (QStringList{QStringLiteral("床前明月光，"), QStringLiteral("疑是地上霜。")}));
    QCOMPARE(poem->units.size(), 2);
    QCOMPARE(catalog->levels().first()->spawnScale, 1.25);
  }

  void lessonLinesOfALoadedLesson() {
    // f j ⏎ f ⏎: the trailing line break leaves no empty last line.
    const LessonPtr lesson =
        decode(catalogJson())->baseLesson(PracticeMode::keyboard, QStringLiteral("kb-home"));
    QCOMPARE(lineTexts(*lesson), (QStringList{QStringLiteral("fj"), QStringLiteral("f")}));
    // Units are f, j, break, f, break. The start is an index into all units with breaks counted,
    // so the second line starts at 3, while its id is its position among the lines, from 0.
    QCOMPARE(lesson->lines()[1].start, 3);
    QCOMPARE(lesson->lines()[1].id, 1);
  }

  // Each row damages one place in a document that is otherwise good. The detail is the part of the
  // message that leads a reader to that place: an index such as lessons[1] where the id is
  // missing, the id where there is one.
  void schemaFailures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("detail");  // part of the technical message

    const QString catalog = QStringLiteral("catalog.json");
    const QString pinyin = QStringLiteral("pinyin.json");
    QTest::newRow("lesson without id") << catalog << "/lessons/1/id"
                                       << ""
                                       << "lessons[1]";
    // Difficulty has to be an integer: 1.5 is refused and not rounded. The message names the
    // lesson first and then the key.
    QTest::newRow("lesson difficulty real") << catalog << "/lessons/0/difficulty"
                                            << "1.5"
                                            << "\"kb-home\": \"difficulty\"";
    QTest::newRow("unknown mode") << catalog << "/lessons/2/mode"
                                  << "\"typing\""
                                  << "typing";
    QTest::newRow("lesson text missing") << catalog << "/lessons/0/text"
                                         << ""
                                         << "\"text\"";
    QTest::newRow("lesson not an object") << catalog << "/lessons/0"
                                          << "5"
                                          << "lessons[0]";
    QTest::newRow("unit without c") << catalog << "/lessons/0/units/1/c"
                                    << ""
                                    << "units[1]";
    QTest::newRow("unit c a number") << catalog << "/lessons/0/units/0/c"
                                     << "7"
                                     << "\"c\"";
    QTest::newRow("unit req a number") << catalog << "/lessons/0/units/0/req"
                                       << "3"
                                       << "\"req\"";
    // Lesson 3 is the Chinese one, whose first unit has a py value to damage. An empty object is
    // not the same as null here: null reads as absent, but a wrong type fails.
    QTest::newRow("unit py an object") << catalog << "/lessons/3/units/0/py"
                                       << "{}"
                                       << "\"py\"";
    QTest::newRow("unit nl a string") << catalog << "/lessons/0/units/2/nl"
                                      << "\"yes\""
                                      << "\"nl\"";
    QTest::newRow("unit not an object") << catalog << "/lessons/0/units/0"
                                        << "\"f\""
                                        << "units[0]";
    QTest::newRow("units an object") << catalog << "/lessons/0/units"
                                     << "{}"
                                     << "\"units\"";
    // Lesson 4 is kb-3. Leaving out "units" fails the load, so a lesson is not quietly taken as
    // empty.
    QTest::newRow("units missing") << catalog << "/lessons/4/units"
                                   << ""
                                   << "\"kb-3\"";
    QTest::newRow("lessons missing") << catalog << "/lessons"
                                     << ""
                                     << "\"lessons\"";
    QTest::newRow("poems not an array") << catalog << "/poems"
                                        << "{}"
                                        << "\"poems\"";
    QTest::newRow("poem line a number") << catalog << "/poems/2/lines/0"
                                        << "1"
                                        << "poems[2]";
    QTest::newRow("poem without lessonID") << catalog << "/poems/0/lessonID"
                                           << ""
                                           << "\"lessonID\"";
    QTest::newRow("poem unit without c") << catalog << "/poems/1/units/0/c"
                                         << ""
                                         << "poems[1]";
    // With an empty pointer the whole catalog is replaced. The top level must be an object, so an
    // array and a string are both refused even though they are valid JSON.
    QTest::newRow("catalog top level an array") << catalog << ""
                                                << "[]"
                                                << "top level";
    QTest::newRow("catalog top level a string") << catalog << ""
                                                << "\"x\""
                                                << "top level";
    QTest::newRow("pinyin value a number") << pinyin << "/你"
                                           << "1"
                                           << "你";
    QTest::newRow("pinyin value an object") << pinyin << "/你"
                                            << "{}"
                                            << "你";
    QTest::newRow("pinyin top level an array") << pinyin << ""
                                               << "[\"a\"]"
                                               << "top level";
  }
  void schemaFailures() {
    QFETCH(QString, file);
    QFETCH(QString, pointer);
    QFETCH(QString, replacement);
    QFETCH(QString, detail);
    Json catalog = catalogJson();
    Json pinyin = pinyinJson();
    // One of the two documents is damaged and the other stays good, so the file named by the error
    // must be the damaged one.
    change(file == QLatin1String("pinyin.json") ? pinyin : catalog, pointer, replacement);
    // QFAIL leaves the slot if decoding returns normally, so the checks in the handler can't be
    // skipped unnoticed. The file name has to be in the user's message, while the detail is looked
    // for in what().
    try {
      Catalog::decode(bytes(catalog), bytes(pinyin), bytes(gameJson("file")));
      QFAIL("the catalog loaded");
    } catch (const CatalogError& error) {
      QCOMPARE(error.file(), file);
      QVERIFY2(QString::fromUtf8(error.what()).contains(detail), error.what());
      QVERIFY(error.userMessage().contains(file));
    }
  }

  // The table is given as raw text, since repeated keys are lost once a document has been built as
  // a JSON tree. The size column counts the characters kept, not the entries in the text.
  void pinyinLookUp_data() {
    QTest::addColumn<QByteArray>("pinyin");
    QTest::addColumn<QString>("character");
    QTest::addColumn<std::optional<QString>>("reading");
    QTest::addColumn<int>("size");
    QTest::newRow("entry") << QByteArray(R"({"好": "hǎo", "你": "nǐ"})") << "你"
                           << std::optional<QString>(u"nǐ"_qs) << 2;
    QTest::newRow("no entry") << QByteArray(R"({"你": "nǐ"})") << "好" << std::optional<QString>()
                              << 1;
    // 行 is given twice, with 人 between: three entries make two characters, and the reading that
    // counts is "háng".
    QTest::newRow("later entry of a character wins")
        << QByteArray(R"({"行": "xíng", "人": "rén", "行": "háng"})") << "行"
        << std::optional<QString>(u"háng"_qs) << 2;
    QTest::newRow("outside the basic plane")
        << QByteArray(R"({"𠀀": "qiū"})") << "𠀀" << std::optional<QString>(u"qiū"_qs) << 1;
    // An empty reading still counts as an entry, so the lookup returns an optional that holds an
    // empty string. That differs from the empty optional of a character not in the table.
    QTest::newRow("empty reading is an entry")
        << QByteArray(R"({"你": ""})") << "你" << std::optional<QString>(u""_qs) << 1;
    // Keys must be exactly one character. Neither the two-character key nor the empty one fails
    // the load; they are left out, and the size is 0.
    QTest::newRow("key of two characters left out")
        << QByteArray(R"({"你好": "nǐhǎo", "": "x"})") << "你" << std::optional<QString>() << 0;
  }
  void pinyinLookUp() {
    QFETCH(QByteArray, pinyin);
    QFETCH(QString, character);
    QFETCH(std::optional<QString>, reading);
    QFETCH(int, size);
    const CatalogPtr catalog =
        Catalog::decode(bytes(catalogJson()), pinyin, bytes(gameJson("file")));
    // toUcs4 joins a surrogate pair into one code point. Taking the first QChar would give half of
    // 𠀀 and look up the wrong thing.
    QCOMPARE(catalog->pinyinOf(character.toUcs4().first()), reading);
    QCOMPARE(catalog->pinyinCharacters().size(), size);
  }

  // These inputs fail in the JSON parser, before any check of keys or types. Empty input counts as
  // broken too, and not as an empty catalog.
  void brokenJsonFails_data() {
    QTest::addColumn<QByteArray>("catalog");
    QTest::addColumn<QByteArray>("pinyin");
    QTest::addColumn<QString>("file");
    const QByteArray goodCatalog = bytes(catalogJson());
    const QByteArray goodPinyin = bytes(pinyinJson());
    QTest::newRow("catalog cut short")
        << goodCatalog.left(goodCatalog.size() / 2) << goodPinyin << "catalog.json";
    QTest::newRow("catalog empty") << QByteArray() << goodPinyin << "catalog.json";
    // The byte FF cannot occur in UTF-8. It sits inside a string of otherwise well-formed JSON, so
    // the encoding alone causes the failure.
    QTest::newRow("catalog bad utf-8")
        << QByteArray("{\"lessons\": [], \"poems\": [\"\xff\"]}") << goodPinyin << "catalog.json";
    QTest::newRow("pinyin trailing comma")
        << goodCatalog << QByteArray("{\"你\": \"nǐ\",}") << "pinyin.json";
    QTest::newRow("pinyin empty") << goodCatalog << QByteArray() << "pinyin.json";
  }
  void brokenJsonFails() {
    QFETCH(QByteArray, catalog);
    QFETCH(QByteArray, pinyin);
    QFETCH(QString, file);
    try {
      Catalog::decode(catalog, pinyin, bytes(gameJson("file")));
      QFAIL("the catalog loaded");
    } catch (const CatalogError& error) {
      QCOMPARE(error.file(), file);
    }
  }

  // Every broken game file falls back to the catalog's "game" object and fails without it.
  void gameFileFallsBackToCatalogGame_data() {
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("replacement");
    // Both columns empty stand for a game file that could not be read; the test then passes no
    // bytes at all.
    QTest::newRow("unreadable") << ""
                                << "";
    QTest::newRow("top level an array") << ""
                                        << "[]";
    QTest::newRow("unknown level script") << "/levels/0/script"
                                          << "\"latin\"";
    QTest::newRow("speedScale a string") << "/levels/1/speedScale"
                                         << "\"fast\"";
    QTest::newRow("word without isChinese") << "/levels/0/words/0/isChinese"
                                            << "";
    QTest::newRow("levels missing") << "/levels"
                                    << "";
    // Even 3.0 is refused as a grade, though its value is whole: the number must be written as an
    // integer.
    QTest::newRow("textbook grade real") << "/textbooks/0/grade"
                                         << "3.0";
    QTest::newRow("textbook shortTitle missing") << "/textbooks/1/shortTitle"
                                                 << "";
    QTest::newRow("textbook script unknown") << "/textbooks/1/script"
                                             << "\"math\"";
    QTest::newRow("level id a number") << "/textbooks/0/levelIDs/0"
                                       << "1";
    // Once the one English textbook is marked as Chinese, each record is valid by itself, but the
    // game content as a whole has no English textbook and is refused.
    QTest::newRow("no English textbook") << "/textbooks/0/script"
                                         << "\"chinese\"";
    // The id "gone" names no level and is skipped, which leaves the textbook empty. An English
    // textbook without a level can't supply the default level, so this counts as a broken game
    // file.
    QTest::newRow("English textbook without levels") << "/textbooks/0/levelIDs"
                                                     << "[\"gone\"]";
  }
  void gameFileFallsBackToCatalogGame() {
    QFETCH(QString, pointer);
    QFETCH(QString, replacement);
    // Stays empty for the row "unreadable", which is how decode is told that there is no game
    // file.
    std::optional<QByteArray> gameFile;
    if (!pointer.isEmpty() || !replacement.isEmpty()) {
      Json games = gameJson("file");
      change(games, pointer, replacement);
      gameFile = bytes(games);
    }
    const QByteArray pinyin = bytes(pinyinJson());

    Json catalog = catalogJson();
    // The same broken game file is tried three times: with a good "game" object, with one of the
    // wrong type, and with none. The title "fallback" proves that the first attempt took the
    // object from the catalog.
    catalog["game"] = gameJson("fallback");
    const CatalogPtr loaded = Catalog::decode(bytes(catalog), pinyin, gameFile);
    QCOMPARE(loaded->defaultLevel()->title, QStringLiteral("fallback"));

    // An array is a wrong type for "game", so neither source is usable and the load has to fail.
    catalog["game"] = Json::array();
    QVERIFY_THROWS_EXCEPTION(CatalogError, Catalog::decode(bytes(catalog), pinyin, gameFile));
    catalog.erase("game");
    try {
      Catalog::decode(bytes(catalog), pinyin, gameFile);
      QFAIL("the catalog loaded");
    } catch (const CatalogError& error) {
      // With no fallback, the error names the game file and not the catalog, because the game file
      // is what has to be repaired.
      QCOMPARE(error.file(), QStringLiteral("game_textbooks.json"));
    }
  }

  void goodGameFileWinsOverCatalogGame() {
    Json catalog = catalogJson();
    catalog["game"] = gameJson("fallback");
    QCOMPARE(decode(catalog)->defaultLevel()->title, QStringLiteral("file"));
  }

  void loadsFilesFromTheFirstRootThatHasThem() {
    QTemporaryDir first;
    QTemporaryDir second;
    const auto write = [](const QTemporaryDir& root, const char* name, const Json& json) {
      QVERIFY(testsupport::writeFile(root.path() + "/data/" + name, bytes(json)));
    };
    // The first root has just the catalog, so the other two files must come from the second. Each
    // file is searched for by itself; a root is not taken or refused as a whole.
    write(first, "catalog.json", catalogJson());
    // A valid but empty catalog in the second root. The five lessons expected below show that the
    // first root won.
    write(second, "catalog.json", Json{{"lessons", Json::array()}, {"poems", Json::array()}});
    write(second, "pinyin.json", pinyinJson());
    write(second, "game_textbooks.json", gameJson("second"));

    const CatalogPtr catalog = Catalog::load({first.path(), second.path()});
    QCOMPARE(catalog->lessons().size(), 5);
    QCOMPARE(catalog->defaultLevel()->title, QStringLiteral("second"));
    // A successful load also makes its catalog the shared instance.
    QCOMPARE(&Catalog::instance(), catalog.get());
  }

  void imageHoldsWhatTheFilesHold() {
    ImageRoot root;
    QVERIFY(root.write());
    const QByteArray image = testsupport::readFile(root.file("content.image"));
    // The image is taken away so that the first load has to read the files. Its bytes are put back
    // afterwards with the three files untouched, so it still matches them.
    QVERIFY(QFile::remove(root.file("content.image")));
    const CatalogPtr fromFiles = Catalog::load({root.dir.path()});
    QVERIFY(!fromFiles->readFromImage());

    QVERIFY(testsupport::writeFile(root.file("content.image"), image));
    const CatalogPtr fromImage = Catalog::load({root.dir.path()});
    QVERIFY(fromImage->readFromImage());
    QCOMPARE(&Catalog::instance(), fromImage.get());
    // poemCount() is asked before anything calls poems() on this catalog, so the number has to be
    // there without the poems having been decoded.
    QCOMPARE(fromImage->poemCount(), fromFiles->poems().size());
    // The dump compares both catalogs as a whole. A field that the image forgets to store shows up
    // here as long as the dump includes it.
    QCOMPARE(testsupport::dumpCatalog(*fromImage), testsupport::dumpCatalog(*fromFiles));
    // Units read from the image share the pool's texts with everything else.
    QCOMPARE(fromImage->lessons()[3]->units, fromFiles->lessons()[3]->units);
  }

  // A file changed after the image was made wins over the image; an image that does
  // not decode is reported and passed over.
  void staleOrDamagedImageGivesWayToTheFiles_data() {
    // Rows with true are images that fit the files but can't be decoded, which must be reported.
    // Rows with false are images that are merely out of date, or of another version, which is an
    // ordinary case.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("warns");
    QTest::newRow("catalog rewritten") << "catalog" << false;
    QTest::newRow("pinyin touched") << "touch" << false;
    QTest::newRow("game file removed") << "games" << false;
    QTest::newRow("other version") << "version" << false;
    QTest::newRow("cut short") << "cut" << true;
    QTest::newRow("bytes after the end") << "append" << true;
    QTest::newRow("text index of a lesson unit out of range") << "index" << true;
  }
  void staleOrDamagedImageGivesWayToTheFiles() {
    QFETCH(QString, change);
    QFETCH(bool, warns);
    ImageRoot root;
    QVERIFY(root.write());
    QByteArray image = testsupport::readFile(root.file("content.image"));
    if (change == "catalog") {
      Json catalog = catalogJson();
      catalog["lessons"][0]["title"] = "rewritten";
      QVERIFY(testsupport::writeFile(root.file("catalog.json"), bytes(catalog)));
    } else if (change == "touch") {
      const std::filesystem::path pinyin = root.file("pinyin.json").toStdU16String();
      // The content stays the same and just the modification time moves, by ten seconds. That is
      // enough to make the image stale, so an edit is noticed even if the file keeps its size.
      std::filesystem::last_write_time(
          pinyin, std::filesystem::last_write_time(pinyin) + std::chrono::seconds(10));
    } else if (change == "games") {
      QVERIFY(QFile::remove(root.file("game_textbooks.json")));
    } else if (change == "version") {
      // The version is at byte 4. Raising it by one makes the image one of another version, which
      // is passed over without a warning.
      image[4] = char(image[4] + 1);
    } else if (change == "cut") {
      image.chop(image.size() / 3);
    } else if (change == "append") {
      // One extra zero byte is enough to refuse the image: its data must end exactly where the
      // file ends.
      image.append('\0');
    } else if (change == "index") {
      // The first unit of the first lesson, past the pinyin table, names a text far past
      // the text table.
      qsizetype at = pinyinTableAt(image);
      // Skips the pinyin table, a count and then eight bytes per entry, and the four bytes of the
      // lesson count after it. The position is then at the first lesson.
      at += 4 + 8 * qsizetype(u32At(image, at)) + 4;
      const auto passText = [&] { at += 4 + 2 * qsizetype(u32At(image, at)); };
      passText();  // id
      at += 4;     // mode
      passText();  // title
      passText();  // subtitle
      at += 8;     // difficulty
      passText();  // text
      // The first lesson must have units, or the byte changed next would belong to something else.
      // Four bytes of unit count come first, and the third byte of the index after them is worth
      // 0x10000 per step.
      QVERIFY(u32At(image, at) > 0);
      image[at + 4 + 2] = char(0xFF);  // text index 0x00FF0000 and more
    }
    QVERIFY(testsupport::writeFile(root.file("content.image"), image));
    // ignoreMessage also makes the test fail if the message does not come, so this is the check
    // for the warning. It has to be set up before the load that prints it.
    if (warns)
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("content.image.* cannot be used"));

    const CatalogPtr loaded = Catalog::load({root.dir.path()});
    QVERIFY(!loaded->readFromImage());
    if (change == "catalog")
      QCOMPARE(loaded->lessons()[0]->title, QStringLiteral("rewritten"));
    // The catalog written by ImageRoot has a "game" object, so losing the game file still gives a
    // default level, now from that object.
    if (change == "games")
      QCOMPARE(loaded->defaultLevel()->title, QStringLiteral("fallback"));
  }

  // The pinyin table and the poems wait in the image until they are asked for. Damage
  // in them then gives way to the files, with a warning, as damage anywhere else does at
  // start-up.
  void damagedLaterPartsGiveWayToTheFiles_data() {
    QTest::addColumn<QString>("part");
    QTest::newRow("pinyin table") << "pinyin table";
    QTest::newRow("poems") << "poems";
  }
  void damagedLaterPartsGiveWayToTheFiles() {
    QFETCH(QString, part);
    ImageRoot root;
    QVERIFY(root.write());
    QByteArray image = testsupport::readFile(root.file("content.image"));
    const QString line = QStringLiteral("举头望明月，");
    if (part == "poems") {
      QByteArray utf16;
      // Builds the bytes as the image stores them, low byte first, so that the line can be found
      // by a plain search.
      for (const QChar unit : line) utf16.append(char(unit.cell())).append(char(unit.row()));
      const qsizetype at = image.indexOf(utf16);
      QVERIFY(at >= 4);
      // The length is stored low byte first just before the text, so the byte before the text is
      // its highest one. The six units of the line become 0x7F000006.
      image[at - 1] = char(0x7F);  // the line's length, now far past the end of the image
    } else {
      // Skips the count and the four bytes of the first character, then changes the third byte of
      // its text index. The index becomes at least 0x00FF0000, far more than the fixtures have
      // texts.
      image[pinyinTableAt(image) + 4 + 4 + 2] = char(0xFF);  // the first reading's index
    }
    QVERIFY(testsupport::writeFile(root.file("content.image"), image));

    const CatalogPtr loaded = Catalog::load({root.dir.path()});
    // The load still counts as read from the image, since the damaged part has not been looked at
    // yet. The poem count is also right in both rows.
    QVERIFY(loaded->readFromImage());
    QCOMPARE(loaded->poemCount(), 3);
    // The warning is expected from here on, so it must come from one of the calls below and not
    // from the load. Either poems() or a later lookup is the first to touch the damaged part.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(part + " of the content image cannot be used"));
    QCOMPARE(loaded->poems().size(), 3);
    QCOMPARE(loaded->poems()[1]->lines.last(), line);
    QCOMPARE(loaded->resolveLesson(PracticeMode::chinese, QStringLiteral("poem-b"), {})->title,
             loaded->poems()[1]->title);
    QCOMPARE(loaded->pinyinOf(U'绿'), std::optional<QString>(QStringLiteral("lǜ")));
  }

  void missingRequiredFileFails_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("catalog") << "catalog.json";
    QTest::newRow("pinyin") << "pinyin.json";
  }
  void missingRequiredFileFails() {
    QFETCH(QString, missing);
    QTemporaryDir root;
    for (const char* name : {"catalog.json", "pinyin.json", "game_textbooks.json"}) {
      // All three files are prepared, and the one named by the row is left out. The game file has
      // no row, because gameFileFallsBackToCatalogGame shows that it can be replaced.
      const Json json = QLatin1String(name) == QLatin1String("catalog.json")  ? catalogJson()
                        : QLatin1String(name) == QLatin1String("pinyin.json") ? pinyinJson()
                                                                              : gameJson("file");
      if (missing != QLatin1String(name))
        QVERIFY(testsupport::writeFile(root.path() + "/data/" + name, bytes(json)));
    }
    // The address is kept so that the last check can show that a failed load leaves the shared
    // instance as it was.
    const Catalog* before = &Catalog::instance();
    try {
      Catalog::load({root.path()});
      QFAIL("the catalog loaded");
    } catch (const CatalogError& error) {
      QCOMPARE(error.file(), missing);
      QVERIFY(!error.userMessage().isEmpty());
    }
    QCOMPARE(&Catalog::instance(), before);
  }

  // A usable number in "term" decides. Without one, the title does: 上册 gives 1, 下册 gives 2,
  // neither gives 0. The title is consulted just for books that have a grade.
  void textbookTerms_data() {
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("term");  // JSON text, empty when absent
    QTest::addColumn<int>("expected");
    QTest::newRow("first term from title") << 3 << "三年级上册"
                                           << "" << 1;
    QTest::newRow("second term from title") << 3 << "三年级下册"
                                            << "" << 2;
    QTest::newRow("title without term") << 3 << "三年级"
                                        << "" << 0;
    QTest::newRow("term beats title") << 3 << "三年级上册"
                                      << "2" << 2;
    // A real number is accepted here, unlike for grade, and cut towards zero: 1.9 gives 1.
    QTest::newRow("real term truncated") << 3 << "三年级"
                                         << "1.9" << 1;
    QTest::newRow("null term from title") << 3 << "三年级下册"
                                          << "null" << 2;
    // A string is not a number, so the "1" is ignored and 下册 in the title gives 2.
    QTest::newRow("string term from title") << 3 << "三年级下册"
                                            << "\"1\"" << 2;
    // Grade 0 means no grade, and 上册 in such a title is not read as a term. The next row shows
    // that an explicit term is still kept.
    QTest::newRow("no grade ignores title") << 0 << "拓展上册"
                                            << "" << 0;
    QTest::newRow("no grade keeps a term") << 0 << "拓展上册"
                                           << "2" << 2;
    // 1e300 doesn't fit an int, and converting it directly would be undefined in C++. The value is
    // limited to INT_MAX first.
    QTest::newRow("huge term clamped") << 3 << "三年级"
                                       << "1e300" << INT_MAX;
  }
  void textbookTerms() {
    QFETCH(int, grade);
    QFETCH(QString, title);
    QFETCH(QString, term);
    QFETCH(int, expected);
    Json games = gameJson("file");
    // An empty column becomes an absent key, while the text "null" is parsed and becomes a key
    // with a null value. The temporary UTF-8 bytes live until the end of this statement, long
    // enough for the title to be copied into the JSON.
    games["textbooks"].push_back(textbook(
        "probe", title.toUtf8().constData(), grade, "chinese", Json::array({"zh-1"}),
        term.isEmpty() ? std::nullopt : std::optional<Json>(Json::parse(term.toStdString()))));
    const GameTextbookPtr probe = decodeWithGames(games)->textbook(QStringLiteral("probe"));
    QVERIFY(probe);
    QCOMPARE(probe->term, expected);
  }

  void textbookOrderAndGrades() {
    Json games = gameJson("file");
    Json& books = games["textbooks"];
    // The books are added out of order on purpose. g3-b gets term 2 from its title, and g3-a2 gets
    // term 1 from the explicit value, which ties it with en-3a and leaves the title to decide.
    books.push_back(textbook("g0", "拓展", 0, "english", Json::array({"en-2"})));
    books.push_back(textbook("g1", "一年级", 1, "english", Json::array({"en-2"})));
    books.push_back(textbook("g3-b", "三年级下册", 3, "english", Json::array({"en-2"})));
    books.push_back(textbook("g3-a2", "B 三年级", 3, "english", Json::array({"en-2"}), 1));
    books.push_back(textbook("zh-1a", "语文一年级上册", 1, "chinese", Json::array({"zh-1"})));
    const CatalogPtr catalog = decodeWithGames(games);

    // Grade (0 last), then term, then title by code unit: "B …" before "三 …".
    QCOMPARE(ids(catalog->englishTextbooks()), (QStringList{"g1", "g3-a2", "en-3a", "g3-b", "g0"}));
    QCOMPARE(ids(catalog->chineseTextbooks()), (QStringList{"zh-1a", "zh-3a"}));
    // Grades come out without duplicates and in the order of the books, so 0 stands last here too.
    QCOMPARE(catalog->gradesFor(GameScript::english), (QList<int>{1, 3, 0}));
    QCOMPARE(catalog->gradesFor(GameScript::chinese), (QList<int>{1, 3}));
    QCOMPARE(ids(catalog->textbooksForGrade(GameScript::english, 3)),
             (QStringList{"g3-a2", "en-3a", "g3-b"}));
    QVERIFY(catalog->textbooksForGrade(GameScript::chinese, 2).isEmpty());

    QCOMPARE(catalog->defaultLevel()->id, QStringLiteral("en-2"));  // first level of g1
    QCOMPARE(catalog->defaultTextbookFor(GameScript::english)->id, QStringLiteral("g1"));
    // The Chinese default is zh-3a even though zh-1a sorts first; the English default is simply
    // the first in order.
    QCOMPARE(catalog->defaultTextbookFor(GameScript::chinese)->id, QStringLiteral("zh-3a"));
  }

  void defaultChineseTextbookWithoutZh3a() {
    Json games = gameJson("file");
    // Just the id changes, so this book keeps grade 3 and sorts before the added one of grade 5.
    // Without zh-3a, the first Chinese textbook becomes the default.
    games["textbooks"][1]["id"] = "zh-4b";
    games["textbooks"].push_back(
        textbook("zh-5a", "五年级上册", 5, "chinese", Json::array({"zh-1"})));
    QCOMPARE(decodeWithGames(games)->defaultTextbookFor(GameScript::chinese)->id,
             QStringLiteral("zh-4b"));

    // Erased from the back, since removing element 1 first would move element 2 into its place.
    games["textbooks"].erase(2);
    games["textbooks"].erase(1);
    // No Chinese textbook gives a null default but still loads, whereas a game document without an
    // English one is refused.
    QVERIFY(!decodeWithGames(games)->defaultTextbookFor(GameScript::chinese));
  }

  void levelLookUps() {
    Json games = gameJson("file");
    // A second level with the id en-1. Both stay in levels(), which therefore has 4 entries; the
    // checks below show which of the two each lookup returns.
    games["levels"].push_back(level("en-1", "english", "later"));
    games["textbooks"][0]["levelIDs"] = {"gone", "en-2", "en-1"};
    games["textbooks"][1]["id"] = "en-3a";  // a Chinese textbook with an English one's id
    const CatalogPtr catalog = decodeWithGames(games);

    QCOMPARE(catalog->levels().size(), 4);
    // level() finds the first level with the id, unlike the textbook below, whose list is linked
    // to the later one.
    QCOMPARE(catalog->level(QStringLiteral("en-1"))->title, QStringLiteral("file"));
    QVERIFY(!catalog->level(QStringLiteral("gone")));
    const GameTextbookPtr english = catalog->englishTextbooks().first();
    QCOMPARE(english->levels.size(), 2);  // "gone" skipped
    // The levels of a textbook follow the order of its levelIDs, not the order of the level list.
    QCOMPARE(english->levels[0]->id, QStringLiteral("en-2"));
    QCOMPARE(english->levels[1]->title, QStringLiteral("later"));  // the later level wins
    QCOMPARE(catalog->textbook(QStringLiteral("en-3a"))->script, GameScript::chinese);
    QVERIFY(!catalog->textbook(QStringLiteral("none")));
  }

  void lessonLookUps() {
    const CatalogPtr catalog = decode(catalogJson());
    QStringList keyboard;
    for (const LessonPtr& lesson : catalog->lessonsFor(PracticeMode::keyboard))
      keyboard.append(lesson->id);
    QCOMPARE(keyboard, (QStringList{"kb-home", "kb-2", "kb-3"}));
    // No fixture lesson has the mode free, so the answer is an empty list and not an error.
    QVERIFY(catalog->lessonsFor(PracticeMode::free).isEmpty());
    QCOMPARE(catalog->poemByLessonID(QStringLiteral("poem-b"))->id, QStringLiteral("p-b"));
    // The lookup goes by lessonID, so the poem's own id finds nothing.
    QVERIFY(!catalog->poemByLessonID(QStringLiteral("p-b")));
  }

  // An id is searched for within a mode. Poems and articles belong to chinese alone, and an id
  // that matches nothing gives a null lesson.
  void resolveLesson_data() {
    QTest::addColumn<PracticeMode>("mode");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expectedTitle");  // empty: none
    QTest::newRow("catalog lesson") << PracticeMode::keyboard << "kb-2"
                                    << "T kb-2";
    QTest::newRow("lesson of another mode") << PracticeMode::words << "kb-2"
                                            << "";
    QTest::newRow("poem") << PracticeMode::chinese << "poem-b"
                          << "P p-b";
    QTest::newRow("poem outside chinese") << PracticeMode::keyboard << "poem-b"
                                          << "";
    QTest::newRow("poem by its own id") << PracticeMode::chinese << "p-b"
                                        << "";
    QTest::newRow("article") << PracticeMode::chinese << "custom-2"
                             << "文章 2";
    QTest::newRow("article outside chinese") << PracticeMode::words << "custom-2"
                                             << "";
    QTest::newRow("deleted article") << PracticeMode::chinese << "custom-9"
                                     << "";
    QTest::newRow("lesson before poem") << PracticeMode::chinese << "zh-1"
                                        << "T zh-1";
  }
  void resolveLesson() {
    QFETCH(PracticeMode, mode);
    QFETCH(QString, id);
    QFETCH(QString, expectedTitle);
    Json catalog = catalogJson();
    // This poem has the same lessonID as a lesson. If poems were searched first, the title would
    // be "P p-zh" and not "T zh-1".
    catalog["poems"].push_back(poem("p-zh", "zh-1"));  // shadowed by the lesson zh-1
    const ArticleList articles{article("1", "春天"), article("2", "你好")};
    const LessonPtr lesson = decode(catalog)->resolveLesson(mode, id, articles);
    QCOMPARE(lesson ? lesson->title : QString(), expectedTitle);
    // The lesson found carries the id it was asked for, also for a poem, whose own id is
    // different.
    if (lesson)
      QCOMPARE(lesson->id, id);
  }

  void poemAndArticleLessons() {
    const CatalogPtr catalog = decode(catalogJson());
    const LessonPtr poemLesson =
        catalog->resolveLesson(PracticeMode::chinese, QStringLiteral("poem-a"), {});
    QCOMPARE(poemLesson->mode, PracticeMode::chinese);
    // The subtitle puts the dynasty before the author, although the fixture lists them the other
    // way round.
    QCOMPARE(poemLesson->subtitle, QStringLiteral("唐 · 李白"));
    QCOMPARE(poemLesson->units.size(), 2);
  }

  void nextLesson_data() {
    QTest::addColumn<PracticeMode>("mode");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");  // empty: none
    // The keyboard lessons are separated by lessons of other modes, so the next one is not simply
    // the next element of the list.
    QTest::newRow("next of the same mode") << PracticeMode::keyboard << "kb-home"
                                           << "kb-2";
    QTest::newRow("skips other modes") << PracticeMode::keyboard << "kb-2"
                                       << "kb-3";
    QTest::newRow("last of its mode") << PracticeMode::keyboard << "kb-3"
                                      << "";
    QTest::newRow("next poem") << PracticeMode::chinese << "poem-a"
                               << "poem-b";
    // Poems do not run on into the articles: after poem-c there is no next lesson, although two
    // articles are passed in.
    QTest::newRow("last poem") << PracticeMode::chinese << "poem-c"
                               << "";
    QTest::newRow("next article") << PracticeMode::chinese << "custom-1"
                                  << "custom-2";
    QTest::newRow("last article") << PracticeMode::chinese << "custom-2"
                                  << "";
    QTest::newRow("unknown lesson") << PracticeMode::words << "nothing"
                                    << "";
  }
  void nextLesson() {
    QFETCH(PracticeMode, mode);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    // Just the id and the mode are filled in, as these have to be enough to find the successor.
    const LessonData current(id, mode, {}, {}, 1, {}, {});
    const ArticleList articles{article("1", "春天"), article("2", "你好")};
    const LessonPtr next = decode(catalogJson())->nextLesson(current, articles);
    QCOMPARE(next ? next->id : QString(), expected);
  }

  void articleLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString fifty = QString(50, QChar(u'天'));
    // A line holds at most 22, so 50 characters give lines of 22, 22 and 6.
    QTest::newRow("long line cut at 22")
        << fifty << QStringList{fifty.left(22), fifty.mid(22, 22), fifty.right(6)};
    // CR LF, a lone CR and LF all end a line. The blank line between the two CR LF pairs is
    // dropped and leaves no empty entry.
    QTest::newRow("crlf and cr") << "春天\r\n\r\n你好\r好" << QStringList{"春天", "你好", "好"};
    QTest::newRow("ideographic spaces trimmed")
        << QStringLiteral("\u3000\u3000春天 \t\n\u3000\u3000\n  你好")
        << QStringList{"春天", "你好"};
    QTest::newRow("only blank lines") << " \n\u3000\r\n" << QStringList{};
    // A character outside the basic plane is never cut in two.
    QTest::newRow("astral character at the cut")
        << QString(21, QChar(u'天')) + QStringLiteral("𠀀好")
        << QStringList{QString(21, QChar(u'天')), QStringLiteral("𠀀好")};
  }
  void articleLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const LessonPtr lesson = decode(catalogJson())->lessonFromArticle(article("7", text));
    QCOMPARE(lineTexts(*lesson), lines);
    // The text of the lesson is the cleaned lines joined by single line feeds, not the text as the
    // user entered it.
    QCOMPARE(lesson->text, lines.join(QLatin1Char('\n')));
  }

  void articleUnits() {
    // Two known characters, a comma, a space, World, a space, 2 and an exclamation mark:
    // only the Chinese characters are typed, as pinyin; letters and digits are passed
    // over like the punctuation.
    const LessonPtr lesson =
        decode(catalogJson())
            ->lessonFromArticle(article("42", QStringLiteral("你好, World 2!\n春𠀀")));
    QCOMPARE(lesson->id, QStringLiteral("custom-42"));
    QCOMPARE(lesson->mode, PracticeMode::chinese);
    QCOMPARE(lesson->title, QStringLiteral("文章 42"));
    QCOMPARE(lesson->subtitle, QStringLiteral("我的文章 · 3 字"));
    // The line has 12 units: 你, 好, the comma, a space, five letters, a space, the 2 and the
    // exclamation mark. The break is unit 12 and belongs to no line's units.
    QCOMPARE(lesson->lines().first().units.size(), 12);
    QCOMPARE(lesson->characterCount(), 3);
    QCOMPARE(lesson->difficulty, 1);

    // Units with nothing to type appear as "-". Of the 15 units just 0, 1 and 13 have a req, which
    // agrees with the count of 3.
    QStringList required;
    for (const PracticeUnit& unit : lesson->units)
      required.append(unit.req() ? *unit.req() : QStringLiteral("-"));
    QCOMPARE(required, (QStringList{"ni", "hao", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                                    "-", "chun", "-"}));
    QVERIFY(lesson->units[0].py());
    QCOMPARE(*lesson->units[0].py(), QStringLiteral("nǐ"));
    QVERIFY(!lesson->units[4].py());
    QCOMPARE(lesson->units[4].c(), QStringLiteral("W"));
    QVERIFY(lesson->units[12].nl());
    QCOMPARE(lesson->units[14].c(), QStringLiteral("𠀀"));  // kept whole, passed over
  }

  // The subtitle's "N 字" and the practice's "0 / N 字" are one count: the characters
  // that are typed.
  void articleCountsAgree_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("letters and digits among Chinese") << QStringLiteral("春天 2024 Spring 你好！") << 4;
    // (A text of Latin alone is an English article, practised letter by letter.)
    QTest::newRow("Latin around a few characters") << QStringLiteral("abc 春天 xyz") << 2;
    // 龘 is not in the pinyin table, so it can't be typed and doesn't count, though it is Chinese:
    // just 天 remains.
    QTest::newRow("a character without a reading") << QStringLiteral("龘天") << 1;
  }
  void articleCountsAgree() {
    QFETCH(QString, text);
    QFETCH(int, count);
    const LessonPtr lesson = decode(catalogJson())->lessonFromArticle(article("8", text));
    QCOMPARE(lesson->characterCount(), count);
    QCOMPARE(lesson->subtitle, QStringLiteral("我的文章 · %1 字").arg(count));
  }

  void characterWithoutPinyinIsPassedOver() {
    const LessonPtr lesson =
        decode(catalogJson())->lessonFromArticle(article("3", QStringLiteral("龘天")));
    // Without a reading, both req and py stay empty. The character is still a unit of the lesson,
    // so it is shown in its place.
    QCOMPARE(lesson->units[0], (PracticeUnit{QStringLiteral("龘"), {}, {}, false}));
    QVERIFY(lesson->units[1].req());
    QCOMPARE(*lesson->units[1].req(), QStringLiteral("tian"));
  }

  // The limits belong to the lower level: up to 80 typed characters is 1, up to 200 is 2, above
  // that is 3.
  void articleDifficulty_data() {
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("difficulty");
    QTest::newRow("80 typed") << 80 << 1;
    QTest::newRow("81 typed") << 81 << 2;
    QTest::newRow("200 typed") << 200 << 2;
    QTest::newRow("201 typed") << 201 << 3;
  }
  void articleDifficulty() {
    QFETCH(int, typed);
    QFETCH(int, difficulty);
    // Chinese characters are typed; punctuation and letters between them are not.
    QString text;
    // Each round adds three characters of which one is typed. In the first row the text has 240
    // characters but 80 typed ones, so counting everything would give 3 instead of 1.
    for (int i = 0; i < typed; ++i) text += QStringLiteral("天,a");
    QCOMPARE(decode(catalogJson())->lessonFromArticle(article("5", text))->difficulty, difficulty);
  }

  void normalizePinyin_data() {
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("typed");
    // ü is typed as v, with or without a tone mark, so the plain u and ü stay distinct: "lǜ"
    // becomes "lv" and not "lu".
    QTest::newRow("u with umlaut and tone") << "lǜ"
                                            << "lv";
    QTest::newRow("apostrophe and capital") << "Xī'ān"
                                            << "xian";
    QTest::newRow("every a tone") << "āáǎà"
                                  << "aaaa";
    QTest::newRow("e with circumflex") << "ê"
                                       << "e";
    QTest::newRow("capital umlaut") << "LÜÈ"
                                    << "lve";
    QTest::newRow("plain umlaut") << "nü"
                                  << "nv";
    QTest::newRow("syllabic n and m") << "ńňǹḿ"
                                      << "nnnm";
    QTest::newRow("spaces and hyphens") << "Zhōng-guó rén"
                                        << "zhongguoren";
    QTest::newRow("digits kept") << "ni3 hao3"
                                 << "ni3hao3";
    // ß and the full-width ａ are letters but have no place in pinyin, so they are dropped and not
    // turned into s or a.
    QTest::newRow("other letters dropped") << "ßａé"
                                           << "e";
    // The tone is a separate character here. Dropping it leaves the plain letter, so this spelling
    // and the single character á give the same result.
    QTest::newRow("combining tone mark dropped") << "a\u0301"
                                                 << "a";
    QTest::newRow("empty") << ""
                           << "";
  }
  void normalizePinyin() {
    QFETCH(QString, pinyin);
    QFETCH(QString, typed);
    // The leading :: is needed, because the slot has the same name as the function under test and
    // would hide it.
    QCOMPARE(::normalizePinyin(pinyin), typed);
  }
};

// Runs the slots under a core application without a user interface, so no display is needed. The
// moc file is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(CatalogTest)
#include "test_catalog.moc"
