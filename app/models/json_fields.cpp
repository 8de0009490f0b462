/*
 * Reads typed fields out of JSON objects and throws JsonFieldError on the first mismatch. The
 * required readers go through `field`, which fails on an absent key, and the optional ones through
 * `optionalField`, which answers with a null pointer instead; each then tests the JSON type before
 * it converts. The JSON references returned point into the caller's value and last only as long as
 * it does.
 */
#include "models/json_fields.h"

#include <limits>

namespace jsonfields {
namespace {

// Declared noreturn, so a reader can use the value right after its test without a return of its
// own for the failing case.
[[noreturn]] void fail(const char* key, const char* expected) {
  throw JsonFieldError(std::string("\"") + key + "\" " + expected);
}

const Json& field(const Json& object, const char* key) {
  if (!object.is_object())
    throw JsonFieldError("expected a JSON object");
  const auto it = object.find(key);
  if (it == object.end())
    fail(key, "is missing");
  return *it;
}

const Json* optionalField(const Json& object, const char* key) {
  if (!object.is_object())
    throw JsonFieldError("expected a JSON object");
  const auto it = object.find(key);
  // A null counts as absent here; through `field` it would reach the type test and fail there.
  if (it == object.end() || it->is_null())
    return nullptr;
  return &*it;
}

}  // namespace

const Json& requireObject(const Json& value, const char* what) {
  if (!value.is_object())
    throw JsonFieldError(std::string(what) + " is not a JSON object");
  return value;
}

const Json& requireArray(const Json& value, const char* what) {
  if (!value.is_array())
    throw JsonFieldError(std::string(what) + " is not a JSON array");
  return value;
}

QString requireString(const Json& object, const char* key) {
  const Json& value = field(object, key);
  if (!value.is_string())
    fail(key, "is not a string");
  return toQString(value.get_ref<const std::string&>());
}

std::optional<QString> optionalString(const Json& object, const char* key) {
  const Json* value = optionalField(object, key);
  if (!value)
    return std::nullopt;
  if (!value->is_string())
    fail(key, "is not a string");
  return toQString(value->get_ref<const std::string&>());
}

qint64 requireInt(const Json& object, const char* key) {
  const Json& value = field(object, key);
  // Non-negative numbers are parsed as unsigned, and one above 2^63 − 1 would turn negative in the
  // cast: 9223372036854775808 is refused here, 9223372036854775807 passes.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      fail(key, "is out of range");
    }
    return static_cast<qint64>(u);
  }
  // 3.0 is stored as a real, so it is refused even though its value is whole.
  if (!value.is_number_integer())
    fail(key, "is not an integer");
  return value.get<qint64>();
}

double requireNumber(const Json& object, const char* key) {
  const Json& value = field(object, key);
  if (!value.is_number())
    fail(key, "is not a number");
  return value.get<double>();
}

bool requireBool(const Json& object, const char* key) {
  const Json& value = field(object, key);
  if (!value.is_boolean())
    fail(key, "is not a boolean");
  return value.get<bool>();
}

std::optional<bool> optionalBool(const Json& object, const char* key) {
  const Json* value = optionalField(object, key);
  if (!value)
    return std::nullopt;
  if (!value->is_boolean())
    fail(key, "is not a boolean");
  return value->get<bool>();
}

const Json& requireArrayField(const Json& object, const char* key) {
  const Json& value = field(object, key);
  if (!value.is_array())
    fail(key, "is not an array");
  return value;
}

}  // namespace jsonfields
