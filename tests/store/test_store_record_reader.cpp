// "records.json" read by the plain scanner and by the general JSON reader: whatever the
// scanner takes it must read exactly as the general reader does, everything else must
// reach the general reader, and every error is the one that reader gives.

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "store/record_reader.h"

using namespace recordreader;

namespace {

using Changes = QList<QPair<QByteArray, QByteArray>>;

// Values are raw JSON text pasted in unchanged, so strings carry their own quotes and numbers do
// not. The list order is the order in which element() writes the keys, and the set as it stands
// makes a valid record that both readers accept.
const Changes kStoredFields = {
    {"id", R"("1797321600000000")"},
    {"date", R"("2026-12-15T08:00:00.000")"},
    {"mode", R"("game")"},
    {"lessonID", R"("game-en-3a-1")"},
    {"lessonTitle", R"("掉落单词 · 三年级上册")"},
    {"speed", "112.5"},
    {"accuracy", "100.0"},
    {"duration", "80.0"},
    {"characters", "150"},
    {"errors", "0"},
    {"score", "300"},
};

// One element with the keys in the store's order and its spacing; `changes` give other
// values (raw JSON) for some keys, add keys at the end, or leave a key out (an empty
// value).
QByteArray element(const Changes& changes = {}) {
  // Work on a copy, so that the changes of one row do not leak into the next.
  Changes fields = kStoredFields;
  for (const auto& [key, value] : changes) {
    // A known key is replaced where it stands, which keeps the store's key order; an unknown one
    // goes to the end. Changing "score" to "null" therefore still gives a record whose last member
    // is the score.
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [&key](const auto& field) { return field.first == key; });
    if (it == fields.end())
      fields.append({key, value});
    else
      it->second = value;
  }
  QByteArrayList members;
  for (const auto& [key, value] : fields) {
    // Dropping members before the join keeps the commas right: without "score", "errors" becomes
    // the last line and has no comma after it. An empty JSON string is still written, because its
    // raw text is two quote characters and so not empty.
    if (!value.isEmpty())
      members.append("    \"" + key + "\": " + value);
  }
  return "  {\n" + members.join(",\n") + "\n  }";
}

// Elements are joined as raw text and are not checked, so a row can pass in broken JSON on
// purpose.
QByteArray file(const QByteArrayList& elements) {
  return "[\n" + elements.join(",\n") + "\n]";
}

// Turns a failure into text, so that two readers can be compared by message. A read that succeeds
// gives "(no error)", which matches none of the expected beginnings. Exceptions not derived from
// std::exception pass through and fail the test.
QString errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("(no error)");
}

}  // namespace

// Three entry points are held against each other. readRecordsGeneric is the reference,
// readPlainRecords returns an empty optional for input it declines, and readRecords is the call
// whose result or error must equal the reference in both cases. The data tables also fix which
// input the scanner takes itself, so a change in its reach shows up even when the records still
// agree.
class StoreRecordReaderTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void readersAgreeOnValidFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plain");  // whether the scanner reads it itself
    QTest::addColumn<int>("count");

    // The second element covers a null score, which the scanner has to take without falling back.
    QTest::newRow("as the store writes it")
        << file({element(), element({{"mode", R"("chinese")"}, {"score", "null"}})}) << true << 2;
    QTest::newRow("empty array") << QByteArray("[]") << true << 0;
    QTest::newRow("empty array with spaces") << QByteArray(" \r\n[ \t]\n") << true << 0;
    QTest::newRow("no whitespace")
        << QByteArray(R"([{"id":"1","date":"2026-01-01T00:00:00.000","mode":"words",)"
                      R"("lessonID":"w","lessonTitle":"W","speed":1,"accuracy":2,)"
                      R"("duration":3,"characters":4,"errors":5,"score":6}])")
        << true << 1;
    // The keys are in reverse order, with a tab, a line break and spaces around the punctuation,
    // and the date has six fraction digits instead of three.
    QTest::newRow("keys in another order")
        << QByteArray(
               R"([ { "score" : null , "errors":1, "characters":2,"duration":3.5,)"
               "\t\"accuracy\":\r\n99,\"speed\":10,\"lessonTitle\":\"春晓\",\"lessonID\":\"zh-1\","
               R"("mode":"chinese","date":"2026-12-15T09:30:00.250125","id":"x"} ])")
        << true << 1;
    // A record may lack its score; a missing lessonTitle, by contrast, is an error in
    // readersFailAlike.
    QTest::newRow("score left out") << file({element({{"score", ""}})}) << true << 1;
    // 1.125e2 is 112.5 and 0.000001e6 is 1, so the exponent has to be applied to the digits as a
    // whole. 1e308 is still below the largest double, about 1.8e308.
    QTest::newRow("reals in exponent form, whole numbers for reals")
        << file({element({{"speed", "1.125e2"}, {"accuracy", "1E+2"}, {"duration", "80"}}),
                 element({{"speed", "2.5E-3"}, {"accuracy", "0.000001e6"}, {"duration", "1e308"}})})
        << true << 2;
    // Up to fifteen significant digits, the digits taken as an integer fit a double exactly.
    // 9007199254740.993 has sixteen, and 9007199254740993 is 2^53 + 1, the first integer a double
    // cannot hold; rounding it before placing the point could give a neighbouring value. The
    // results must match to the last bit, since the records are compared with ==.
    QTest::newRow("decimals of up to fifteen digits and of more")
        << file({element({{"speed", "0.1"}, {"accuracy", "99999.9999999999"}, {"duration", "0.3"}}),
                 element({{"speed", "123.456"},
                          {"accuracy", "-0.000000000000001"},
                          {"duration", "9007199254740.993"}}),
                 element({{"speed", "1.7976931348623157"},
                          {"accuracy", "0.30000000000000004"},
                          {"duration", "0.5"}})})
        << true << 3;
    // "-0" is a valid integer and reads as 0, while "-0.0" as a real keeps its sign bit, which the
    // test checks separately.
    QTest::newRow("negative and zero values")
        << file({element({{"speed", "-0.0"},
                          {"accuracy", "0"},
                          {"duration", "-1.5"},
                          {"characters", "0"},
                          {"errors", "-3"},
                          {"score", "-0"}}),
                 element({{"score", "-7"}, {"characters", "-999999999999999999"}})})
        << true << 2;
    // Eighteen nines are below 9223372036854775807, so a number of eighteen digits cannot overflow
    // a signed 64-bit integer.
    QTest::newRow("largest integers the scanner reads itself")
        << file({element({{"characters", "999999999999999999"}})}) << true << 1;
    // These are the two ends of the signed 64-bit range. Nineteen digits may or may not fit, so
    // the scanner declines them and the general reader decides.
    QTest::newRow("integers of nineteen digits")
        << file({element(
               {{"characters", "9223372036854775807"}, {"errors", "-9223372036854775808"}})})
        << false << 1;
    // 1e-400 is too small for a double, yet the file is valid and the record is read. The opposite
    // case, 1e400, is an error.
    QTest::newRow("real below the smallest double")
        << file({element({{"speed", "1e-400"}})}) << false << 1;
    // The title mixes UTF-8 sequences of two, three and four bytes. The last character is 0x7F,
    // which JSON allows unescaped in a string although it is a control character.
    QTest::newRow("characters of every length")
        << file({element({{"lessonTitle", "\"é · 中 · 𠀀 · \x7f\""}, {"id", "\"🙂\""}})}) << true
        << 1;
    QTest::newRow("dates with an offset, a space, no seconds")
        << file({element({{"date", R"("2026-12-15T08:00:00.5+08:00")"}}),
                 element({{"date", R"("2026-12-15 08:00")"}}),
                 element({{"date", R"("2026-12-15T00:00:00Z")"}})})
        << true << 3;
    // The backslashes are doubled for C++, so the file holds the escapes themselves. One backslash
    // in a string is enough to send the whole file to the general reader.
    QTest::newRow("escapes in the title")
        << file({element({{"lessonTitle", "\"\\u4e2d\\u6587 \\\"引\\\" \\\\ \\/ \\n\\t\""}})})
        << false << 1;
    // The two escapes are the halves of one character, U+1F600, and must be joined when the string
    // is decoded.
    QTest::newRow("surrogate pair escape in the title")
        << file({element({{"lessonTitle", R"("笑\ud83d\ude00")"}})}) << false << 1;
    QTest::newRow("escape in a key")
        << file({element({{"score", ""}, {R"(\u0073core)", "5"}})}) << false << 1;
    QTest::newRow("unknown keys with nested values")
        << file({element({{"note", R"({"a": [1, true, null]})"}, {"tags", "[]"}})}) << false << 1;
    // The text replaced is the line break before the closing brace, which occurs once in an
    // element. The record then holds "speed" as 112.5 and again as 7.
    QTest::newRow("a key given twice counts with its last value")
        << file({element({{"score", ""}}).replace("\n  }", ",\n    \"speed\": 7\n  }")}) << false
        << 1;
    // The general reader skips the three bytes of the mark, and the scanner leaves such a file to
    // it.
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + file({element()}) << false << 1;
  }
  void readersAgreeOnValidFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plain);
    QFETCH(int, count);
    const RecordList general = readRecordsGeneric(bytes);
    // Without the expected count, two readers that both returned an empty list would pass as
    // agreeing.
    QCOMPARE(general.size(), count);
    QCOMPARE(readRecords(bytes), general);
    const std::optional<RecordList> scanned = readPlainRecords(bytes);
    // Checked in both directions: the scanner may neither decline a plain file nor take one meant
    // for the general reader.
    QCOMPARE(scanned.has_value(), plain);
    if (scanned) {
      QCOMPARE(*scanned, general);
      // Field by field as well: -0.0 and 0.0 are equal to ==.
      for (qsizetype i = 0; i < general.size(); ++i) {
        QCOMPARE(std::signbit((*scanned)[i].speed), std::signbit(general[i].speed));
        QCOMPARE(std::signbit((*scanned)[i].duration), std::signbit(general[i].duration));
      }
    }
  }

  void readersFailAlike_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");  // how the message begins

    const QString parseError = QStringLiteral("[json.exception.parse_error.101]");
    // 1.0 is a whole number, but JSON with a decimal point is read as a real, and an integer field
    // refuses it whatever its value.
    QTest::newRow("characters as a whole real") << file({element({{"characters", "1.0"}})})
                                                << R"(element 1: "characters" is not an integer)";
    // Elements are counted from 1 in the messages, so the fault in the second one is reported as
    // element 2.
    QTest::newRow("score as a real") << file({element(), element({{"score", "1.5"}})})
                                     << R"(element 2: "score" is not an integer)";
    // Twenty nines exceed even the unsigned 64-bit range, so the JSON library holds the number as
    // a real, and the message is about its type.
    QTest::newRow("errors past 64 bits") << file({element({{"errors", "99999999999999999999"}})})
                                         << R"(element 1: "errors" is not an integer)";
    // This is 2^63, one more than the largest signed value. It still fits an unsigned integer, so
    // it counts as an integer and fails by its range.
    QTest::newRow("characters past the signed range")
        << file({element({{"characters", "9223372036854775808"}})})
        << R"(element 1: "characters" is out of range)";
    QTest::newRow("speed as a string")
        << file({element({{"speed", R"("fast")"}})}) << R"(element 1: "speed" is not a number)";
    QTest::newRow("speed null") << file({element({{"speed", "null"}})})
                                << R"(element 1: "speed" is not a number)";
    QTest::newRow("id as a number")
        << file({element({{"id", "17"}})}) << R"(element 1: "id" is not a string)";
    QTest::newRow("title as an object") << file({element({{"lessonTitle", "{}"}})})
                                        << R"(element 1: "lessonTitle" is not a string)";
    QTest::newRow("second element without a title")
        << file({element(), element({{"lessonTitle", ""}})})
        << R"(element 2: "lessonTitle" is missing)";
    // With every key absent, the message names "id".
    QTest::newRow("empty object") << QByteArray("[{}]") << R"(element 1: "id" is missing)";
    QTest::newRow("date not a date") << file({element({{"date", R"("soon")"}})})
                                     << R"(element 1: "date" is not an ISO-8601 date and time)";
    // The text has the right form, but February 2026 has 28 days, so the calendar has to be
    // checked as well as the pattern.
    QTest::newRow("date past the last day of February")
        << file({element({{"date", R"("2026-02-30T08:00:00.000")"}})})
        << R"(element 1: "date" is not an ISO-8601 date and time)";
    QTest::newRow("unknown mode") << file({element({{"mode", R"("typing")"}})})
                                  << R"(element 1: unknown practice mode "typing")";
    QTest::newRow("element not an object")
        << QByteArray("[1]") << "element 1: record is not a JSON object";
    QTest::newRow("object at the top") << element() << "the file is not a JSON array";
    // No bytes at all is an error and does not count as a file without records.
    QTest::newRow("empty file") << QByteArray() << parseError;
    // The last three characters are the element's brace, a line break and the bracket, so both the
    // object and the array stay open.
    QTest::newRow("truncated file") << file({element()}).chopped(3) << parseError;
    // "300" followed by a line break is the score at the end of the element, so the comma lands
    // just before the closing brace.
    QTest::newRow("trailing comma in an element")
        << element().replace("300\n", "300,\n").prepend("[").append("]") << parseError;
    QTest::newRow("trailing comma in the array") << "[" + element() + ",]" << parseError;
    QTest::newRow("text after the array") << file({element()}) + " x" << parseError;
    QTest::newRow("leading zero") << file({element({{"errors", "01"}})}) << parseError;
    QTest::newRow("real without digits after the point")
        << file({element({{"speed", "1."}})}) << parseError;
    // The JSON is well formed, so this is a range error of the library, with another number than
    // the parse errors.
    QTest::newRow("real past the largest double")
        << file({element({{"speed", "1e400"}})}) << "[json.exception.out_of_range.406]";
    // E4 B8 begins a three-byte character, and the closing quote comes where its third byte
    // belongs.
    QTest::newRow("invalid UTF-8")
        << file({element({{"lessonTitle", "\"\xE4\xB8\""}})}) << parseError;
    // C0 AF is a two-byte spelling of "/", which UTF-8 requires to be written as the single byte
    // 2F.
    QTest::newRow("overlong UTF-8")
        << file({element({{"lessonTitle", "\"\xC0\xAF\""}})}) << parseError;
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 may not contain.
    QTest::newRow("surrogate in UTF-8")
        << file({element({{"lessonTitle", "\"\xED\xA0\x80\""}})}) << parseError;
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    QTest::newRow("past U+10FFFF in UTF-8")
        << file({element({{"lessonTitle", "\"\xF4\x90\x80\x80\""}})}) << parseError;
    // The file holds a real tab here, and JSON requires characters below U+0020 to be escaped
    // inside strings.
    QTest::newRow("tab inside a string")
        << file({element({{"lessonTitle", "\"a\tb\""}})}) << parseError;
    QTest::newRow("misspelt null") << file({element({{"score", "nul"}})}) << parseError;
  }
  void readersFailAlike() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // The scanner has no message of its own to give: for a bad file it returns an empty optional,
    // and the error then comes from the general reader.
    QVERIFY(!readPlainRecords(bytes));
    const QString general = errorOf([&bytes] { readRecordsGeneric(bytes); });
    // Compared by its beginning, because the library's messages go on with the position and other
    // details. The next check compares the two full texts.
    QVERIFY2(general.startsWith(error), qPrintable(general));
    QCOMPARE(errorOf([&bytes] { readRecords(bytes); }), general);
  }

  // The program writes ids as numbers and holds them so; any other id must still read
  // back, and be written again, exactly as the file gave it.
  void idsReadBackAsGiven_data() {
    QTest::addColumn<QByteArray>("json");  // the id as the file holds it
    QTest::addColumn<QString>("text");
    QTest::newRow("as the program writes it") << QByteArray(R"("1797321600000000")")
                                              << QStringLiteral("1797321600000000");
    QTest::newRow("zero") << QByteArray(R"("0")") << QStringLiteral("0");
    QTest::newRow("eighteen digits")
        << QByteArray(R"("999999999999999999")") << QStringLiteral("999999999999999999");
    // One more than the row above, where the text grows to nineteen digits.
    QTest::newRow("nineteen digits")
        << QByteArray(R"("1000000000000000000")") << QStringLiteral("1000000000000000000");
    // Held as the number 7, this id would come back as "7", so digits alone do not make an id a
    // number. The sign in the next row raises the same question.
    QTest::newRow("leading zeros") << QByteArray(R"("007")") << QStringLiteral("007");
    QTest::newRow("signed") << QByteArray(R"("-5")") << QStringLiteral("-5");
    // A null QString equals an empty one, so the row accepts either form.
    QTest::newRow("empty") << QByteArray(R"("")") << QString();
    QTest::newRow("words") << QByteArray(R"("记录-1")") << QStringLiteral("记录-1");
    // Unicode classes these characters as digits, so a test such as QChar::isDigit accepts them;
    // the id must still come back full-width and not as "12".
    QTest::newRow("full-width digits") << QByteArray(R"("１２")") << QStringLiteral("１２");
    // The escape takes this id through the general reader, and it must still equal the id built
    // from the text "1".
    QTest::newRow("escaped digit") << QByteArray(R"("\u0031")") << QStringLiteral("1");
  }
  void idsReadBackAsGiven() {
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    // The second record has an id that differs from every row, to show that ids of unlike content
    // do not compare equal.
    const QByteArray bytes = file({element({{"id", json}}), element({{"id", R"("x")"}})});
    const RecordList records = readRecords(bytes);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].id.toString(), text);
    QCOMPARE(QString::fromStdString(records[0].toJson()["id"].get<std::string>()), text);
    QCOMPARE(records[0].id == records[1].id, false);
    // An id must compare equal however it was made: by either reader, or from its text.
    QCOMPARE(readRecordsGeneric(bytes)[0].id, records[0].id);
    QCOMPARE(RecordId(text), records[0].id);
  }

  // The escapes in the second row send the file to the general reader, so the sharing is checked
  // for both ways of reading.
  void equalLessonTextsShareOneString_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << file({element(), element({{"id", R"("2")"}})});
    QTest::newRow("with escapes") << file(
        {element({{"lessonTitle", R"("\u6625")"}}),
         element({{"id", R"("2")"}, {"lessonTitle", R"("\u6625")"}})});
  }
  void equalLessonTextsShareOneString() {
    QFETCH(QByteArray, bytes);
    const RecordList records = readRecords(bytes);
    QCOMPARE(records.size(), 2);
    // constData() gives the address of the characters, so this compares storage and not content:
    // equal texts in two separate buffers would fail.
    QCOMPARE(records[0].lessonTitle.text().constData(), records[1].lessonTitle.text().constData());
    QCOMPARE(records[0].lessonID.text().constData(), records[1].lessonID.text().constData());
  }
};

QTEST_GUILESS_MAIN(StoreRecordReaderTest)
#include "test_store_record_reader.moc"
