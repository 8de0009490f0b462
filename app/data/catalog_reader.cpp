#include "data/catalog_reader.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace jsonfields;

namespace {

using Sax = nlohmann::json_sax<Json>;

// How a field of a unit object has been seen so far. The last occurrence of a key wins,
// as it would in a document tree.
enum class FieldState { absent, valid, wrongType };

// A scalar of the parser, or (kind container) the start of an object or array.
struct Value {
  enum class Kind { null, boolean, string, number, container } kind = Kind::null;
  const std::string* text = nullptr;
  bool flag = false;
};

// The texts of the units repeat a great deal (a few thousand characters and syllables
// over tens of thousands of units): each distinct UTF-8 text is decoded and interned
// once, and every later occurrence finds its handle by its bytes alone.
class TextCache {
 public:
  TextPool::Handle handle(const std::string& utf8) {
    auto it = _handles.find(utf8);
    if (it == _handles.end())
      it = _handles.emplace(utf8, TextPool::intern(toQString(utf8))).first;
    return it->second;
  }

 private:
  std::unordered_map<std::string, TextPool::Handle> _handles;
};

// Reads the practice units of one "units" array from parser events, with the rules of
// PracticeUnit::fromJson: "c" a required string, "req" and "py" strings or null, "nl" a
// boolean or null; other keys are ignored, whatever they hold.
class UnitsReader {
 public:
  explicit UnitsReader(TextCache* cache) : _cache(cache) {}

  QList<PracticeUnit> units;
  std::string error;

  // A scalar, or the start of an object or array; false after a violation, with
  // `error` set.
  bool value(const Value& value, bool object = false) {
    if (_depth == 0) {
      if (value.kind != Value::Kind::container || !object)
        return fail("unit is not a JSON object");
      beginUnit();
    } else if (_depth == 1) {
      assign(value);
    }
    if (value.kind == Value::Kind::container)
      ++_depth;
    return true;
  }
  void key(const std::string& key) {
    if (_depth == 1)
      _key = key;
  }
  // Ends the innermost open object or array; returns false after a violation.
  // `closedList` is set when the event closes the "units" array itself.
  bool endContainer(bool* closedList) {
    *closedList = _depth == 0;
    if (_depth == 0)
      return true;
    --_depth;
    return _depth == 0 ? finishUnit() : true;
  }

 private:
  void beginUnit() {
    _cText = TextPool::kEmpty;
    _reqText = _pyText = TextPool::kNone;
    _lineBreak = false;
    _c = _req = _py = _nl = FieldState::absent;
  }

  void assign(const Value& value) {
    using Kind = Value::Kind;
    if (_key == "c") {
      _c = value.kind == Kind::string ? FieldState::valid : FieldState::wrongType;
      if (_c == FieldState::valid)
        _cText = _cache->handle(*value.text);
    } else if (_key == "req") {
      _req = assignOptionalText(value, &_reqText);
    } else if (_key == "py") {
      _py = assignOptionalText(value, &_pyText);
    } else if (_key == "nl") {
      const bool valid = value.kind == Kind::null || value.kind == Kind::boolean;
      _nl = valid ? FieldState::valid : FieldState::wrongType;
      if (valid)
        _lineBreak = value.flag;
    }
  }

  FieldState assignOptionalText(const Value& value, TextPool::Handle* field) {
    if (value.kind == Value::Kind::null)
      *field = TextPool::kNone;
    else if (value.kind == Value::Kind::string)
      *field = _cache->handle(*value.text);
    else
      return FieldState::wrongType;
    return FieldState::valid;
  }

  bool finishUnit() {
    const char* problem = nullptr;
    if (_c == FieldState::absent)
      problem = "\"c\" is missing";
    else if (_c == FieldState::wrongType)
      problem = "\"c\" is not a string";
    else if (_req == FieldState::wrongType)
      problem = "\"req\" is not a string";
    else if (_py == FieldState::wrongType)
      problem = "\"py\" is not a string";
    else if (_nl == FieldState::wrongType)
      problem = "\"nl\" is not a boolean";
    if (problem)
      return fail(problem);
    units.append(PracticeUnit::fromHandles(_cText, _reqText, _pyText, _lineBreak));
    return true;
  }

  bool fail(const char* problem) {
    error = "units[" + std::to_string(units.size()) + "]: " + problem;
    return false;
  }

  TextCache* _cache;
  int _depth = 0;  // 0: in the list, 1: in a unit, more: inside an ignored value
  std::string _key;
  TextPool::Handle _cText = TextPool::kEmpty;
  TextPool::Handle _reqText = TextPool::kNone;
  TextPool::Handle _pyText = TextPool::kNone;
  bool _lineBreak = false;
  FieldState _c = FieldState::absent;
  FieldState _req = FieldState::absent;
  FieldState _py = FieldState::absent;
  FieldState _nl = FieldState::absent;
};

// Builds the document of "catalog.json" as a document parser would, except for the
// elements of "lessons" and "poems": each is decoded as soon as it closes and then
// dropped, and its "units" array goes to a UnitsReader instead of the tree.
class CatalogReader final : public Sax {
 public:
  CatalogDocument document;
  std::string error;

  bool null() override { return _units ? unitsValue({Value::Kind::null}) : scalar(nullptr); }
  bool boolean(bool value) override {
    return _units ? unitsValue({Value::Kind::boolean, nullptr, value}) : scalar(value);
  }
  bool number_integer(number_integer_t value) override {
    return _units ? unitsValue({Value::Kind::number}) : scalar(value);
  }
  bool number_unsigned(number_unsigned_t value) override {
    return _units ? unitsValue({Value::Kind::number}) : scalar(value);
  }
  bool number_float(number_float_t value, const string_t&) override {
    return _units ? unitsValue({Value::Kind::number}) : scalar(value);
  }
  bool string(string_t& value) override {
    return _units ? unitsValue({Value::Kind::string, &value}) : scalar(std::move(value));
  }
  bool binary(binary_t& value) override {
    return _units ? unitsValue({Value::Kind::number}) : scalar(std::move(value));
  }

  bool start_object(std::size_t) override {
    if (_units)
      return unitsValue({Value::Kind::container}, true);
    if (atElementLevel()) {
      _elementKey.clear();
      _units.reset();
      _elementUnits.reset();
    }
    _stack.push_back(add(Json::object()));
    return true;
  }

  bool start_array(std::size_t) override {
    if (_units)
      return unitsValue({Value::Kind::container}, false);
    if (_stack.empty())
      return fail("the top level is not a JSON object");
    if (atElementLevel())
      return fail(elementContext() + ": " + elementWhat() + " is not a JSON object");
    if (inElement() && _elementKey == "units") {
      // The tree keeps an empty array so that the record's reader sees "units".
      *_slot = Json::array();
      _units.emplace(&_texts);
      return true;
    }
    Json* array = add(Json::array());
    if (_stack.size() == 1 && (_topKey == "lessons" || _topKey == "poems")) {
      _elements = array;
      _elementsAreLessons = _topKey == "lessons";
      (_elementsAreLessons ? document.lessons.clear() : document.poems.clear());
    }
    _stack.push_back(array);
    return true;
  }

  bool key(string_t& key) override {
    if (_units) {
      _units->key(key);
      return true;
    }
    if (_stack.size() == 1)
      _topKey = key;
    else if (inElement())
      _elementKey = key;
    _slot = &(*_stack.back())[key];
    return true;
  }

  bool end_object() override {
    if (_units)
      return endUnitsContainer();
    const bool closesElement = inElement();
    _stack.pop_back();
    return closesElement ? decodeElement() : true;
  }

  bool end_array() override {
    if (_units)
      return endUnitsContainer();
    if (_stack.back() == _elements)
      _elements = nullptr;
    _stack.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& exception) override {
    if (error.empty())
      error = exception.what();
    return false;
  }

 private:
  // The next value would be an element of "lessons" or "poems".
  bool atElementLevel() const {
    return _elements && _stack.size() == 2 && _stack.back() == _elements;
  }
  // The innermost open container is an element of "lessons" or "poems".
  bool inElement() const { return _elements && _stack.size() == 3 && _stack[1] == _elements; }

  bool unitsValue(const Value& value, bool object = false) {
    return _units->value(value, object) || fail(unitsError());
  }

  bool scalar(Json&& value) {
    if (_stack.empty())
      return fail("the top level is not a JSON object");
    if (atElementLevel())
      return fail(elementContext() + ": " + elementWhat() + " is not a JSON object");
    add(std::move(value));
    return true;
  }

  Json* add(Json&& value) {
    if (_stack.empty()) {
      document.rest = std::move(value);
      return &document.rest;
    }
    Json* parent = _stack.back();
    if (parent->is_array()) {
      parent->get_ref<Json::array_t&>().push_back(std::move(value));
      return &parent->back();
    }
    *_slot = std::move(value);
    return _slot;
  }

  bool endUnitsContainer() {
    bool closedList = false;
    if (!_units->endContainer(&closedList))
      return fail(unitsError());
    if (closedList) {
      // Appending left up to half the list unused; the catalog keeps it for good.
      _units->units.squeeze();
      _elementUnits = std::move(_units->units);
      _units.reset();
    }
    return true;
  }

  // Decodes the element that just closed, the last of the array, and drops its tree.
  bool decodeElement() {
    Json::array_t& elements = _elements->get_ref<Json::array_t&>();
    try {
      if (_elementsAreLessons) {
        LessonData lesson = LessonData::fromJson(elements.back());
        if (_elementUnits)
          lesson.units = std::move(*_elementUnits);
        document.lessons.append(std::make_shared<const LessonData>(std::move(lesson)));
      } else {
        PoemData poem = PoemData::fromJson(elements.back());
        if (_elementUnits)
          poem.units = std::move(*_elementUnits);
        document.poems.append(std::make_shared<const PoemData>(std::move(poem)));
      }
    } catch (const JsonFieldError& problem) {
      _stack.push_back(&elements.back());  // so that the context can name its id
      return fail(elementContext() + ": " + problem.what());
    }
    elements.pop_back();
    _elementUnits.reset();
    return true;
  }

  const char* elementWhat() const { return _elementsAreLessons ? "lesson" : "poem"; }

  // "lessons[3] "kb-home"": the failing element, with its id when it has one so far.
  std::string elementContext() const {
    const qsizetype decoded = _elementsAreLessons ? document.lessons.size() : document.poems.size();
    std::string where =
        (_elementsAreLessons ? "lessons[" : "poems[") + std::to_string(decoded) + "]";
    if (_stack.size() == 3 && _stack.back()->is_object()) {
      const auto id = _stack.back()->find("id");
      if (id != _stack.back()->end() && id->is_string())
        where += " \"" + id->get_ref<const std::string&>() + "\"";
    }
    return where;
  }

  std::string unitsError() const { return elementContext() + ": " + _units->error; }

  bool fail(std::string problem) {
    error = std::move(problem);
    return false;
  }

  std::vector<Json*> _stack;  // the open containers of the tree, outermost first
  Json* _slot = nullptr;      // where the value of the current object key goes
  std::string _topKey;        // the current key of the top-level object
  Json* _elements = nullptr;  // the open "lessons" or "poems" array
  bool _elementsAreLessons = true;
  std::string _elementKey;  // the current key of the open element
  TextCache _texts;
  std::optional<UnitsReader> _units;
  std::optional<QList<PracticeUnit>> _elementUnits;
};

// The code point of a key that names exactly one character; none for any other key.
// The parser has already checked that the key is well-formed UTF-8.
std::optional<char32_t> soleCharacter(const std::string& utf8) {
  if (utf8.empty())
    return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (utf8.size() != length)
    return std::nullopt;
  char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
  return code;
}

// Reads "pinyin.json" straight into the entries of the table, each distinct reading
// decoded once.
class PinyinReader final : public Sax {
 public:
  std::vector<PinyinTable::Entry> entries;
  std::string error;

  bool null() override { return valueOfOtherType(); }
  bool boolean(bool) override { return valueOfOtherType(); }
  bool number_integer(number_integer_t) override { return valueOfOtherType(); }
  bool number_unsigned(number_unsigned_t) override { return valueOfOtherType(); }
  bool number_float(number_float_t, const string_t&) override { return valueOfOtherType(); }
  bool binary(binary_t&) override { return valueOfOtherType(); }
  bool start_array(std::size_t) override { return valueOfOtherType(); }
  bool end_array() override { return false; }

  bool string(string_t& value) override {
    if (!_inObject)
      return valueOfOtherType();
    if (_character)
      entries.push_back({*_character, _readings.handle(value)});
    return true;
  }
  bool start_object(std::size_t) override {
    if (_inObject)
      return valueOfOtherType();
    _inObject = true;
    return true;
  }
  bool key(string_t& value) override {
    _character = soleCharacter(value);
    _key = std::move(value);
    return true;
  }
  bool end_object() override { return true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& exception) override {
    error = exception.what();
    return false;
  }

 private:
  bool valueOfOtherType() {
    error = _inObject ? "the value of \"" + _key + "\" is not a string"
                      : "the top level is not a JSON object";
    return false;
  }

  bool _inObject = false;
  std::string _key;
  std::optional<char32_t> _character;  // what _key names, when it is one character
  TextCache _readings;
};

template <typename Reader>
void parse(const QByteArray& bytes, Reader& reader) {
  if (!Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &reader))
    throw JsonFieldError(reader.error);
}

}  // namespace

CatalogDocument readCatalogDocument(const QByteArray& bytes) {
  CatalogReader reader;
  parse(bytes, reader);
  requireArrayField(reader.document.rest, "lessons");
  requireArrayField(reader.document.rest, "poems");
  return std::move(reader.document);
}

PinyinTable readPinyinTable(const QByteArray& bytes) {
  PinyinReader reader;
  // An entry takes about sixteen bytes of the file; the table keeps only what it uses.
  reader.entries.reserve(static_cast<std::size_t>(bytes.size() / 16));
  parse(bytes, reader);
  return PinyinTable(std::move(reader.entries));
}
