/*
 * Streams one top-level JSON array through the SAX parser and passes each finished element to a
 * callback. Scalars and containers are placed into a single tree, and a stack of open containers
 * tells whether an event belongs inside an element or completes one. A handler that returns false
 * stops the parse; the reason waits in a stored exception, which readJsonArray rethrows once the
 * parser has returned.
 */
#include "store/json_array_reader.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the tree of one element at a time from the parser's events, the way the
// document parser would build it.
class ArrayReader final : public nlohmann::json_sax<Json> {
 public:
  explicit ArrayReader(const std::function<void(const Json&, std::size_t)>& element)
      : _element(element) {}

  std::exception_ptr failure;

  bool null() override { return add(Json(nullptr)); }
  bool boolean(bool value) override { return add(Json(value)); }
  bool number_integer(number_integer_t value) override { return add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
  bool string(string_t& value) override { return add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return add(Json(std::move(value))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override {
    // The first array is the file itself and gets no tree: in [[1],2] only the inner array is
    // opened, as element 0.
    if (!_inArray) {
      _inArray = true;
      return true;
    }
    return open(Json::array());
  }
  bool key(string_t& key) override {
    // A new key is created as null and a repeated one is found again, so its last value wins.
    _slot = &(*_open.back())[key];
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return _open.empty() ? true : close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& exception) override {
    if (!failure)
      failure = std::make_exception_ptr(JsonFieldError(exception.what()));
    return false;
  }

 private:
  bool notAnArray() {
    failure = std::make_exception_ptr(JsonFieldError("the file is not a JSON array"));
    return false;
  }

  // A scalar: a whole element at the top, else a value inside the open element.
  bool add(Json&& value) {
    if (!_inArray)
      return notAnArray();
    if (_open.empty()) {
      _tree = std::move(value);
      return deliver();
    }
    place(std::move(value));
    return true;
  }

  bool open(Json&& container) {
    if (!_inArray)
      return notAnArray();
    if (_open.empty()) {
      _tree = std::move(container);
      _open.push_back(&_tree);
    } else {
      _open.push_back(place(std::move(container)));
    }
    return true;
  }

  bool close() {
    _open.pop_back();
    return _open.empty() ? deliver() : true;
  }

  // Returns the address of the stored value, for the stack. Growing an array may move its items,
  // but only the innermost open container grows and its earlier items are already closed, so the
  // pointers on the stack stay valid.
  Json* place(Json&& value) {
    Json* parent = _open.back();
    if (parent->is_array()) {
      auto& items = parent->get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *_slot = std::move(value);
    return _slot;
  }

  bool deliver() {
    // The exception is held until the parser has returned, and keeps its type when rethrown.
    try {
      _element(_tree, _index++);
    } catch (...) {
      failure = std::current_exception();
      return false;
    }
    return true;
  }

  const std::function<void(const Json&, std::size_t)>& _element;
  bool _inArray = false;
  std::vector<Json*> _open;  // the open containers of the current element, outermost first
  Json* _slot = nullptr;     // where the value of the current object key goes
  Json _tree;
  std::size_t _index = 0;
};

}  // namespace

void readJsonArray(const QByteArray& bytes,
                   const std::function<void(const Json& element, std::size_t index)>& element) {
  ArrayReader reader(element);
  const bool parsed =
      Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &reader);
  // Checked first, because a stored failure also makes the parse return false and the general
  // message would hide it.
  if (reader.failure)
    std::rethrow_exception(reader.failure);
  if (!parsed)
    throw JsonFieldError("the file is not valid JSON");
}
