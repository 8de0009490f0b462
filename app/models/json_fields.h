#pragma once
// Strict readers for the fields of JSON objects, shared by every decoder of files the
// application reads (catalog content and the user's store files). Each reader throws
// JsonFieldError, naming the key, when the key is absent or holds another JSON type;
// a decoder lets the error run out so that one bad element fails its whole file.

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

using Json = nlohmann::ordered_json;

class JsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace jsonfields {

// Throws JsonFieldError unless `value` is a JSON object.
const Json& requireObject(const Json& value, const char* what);
// Throws JsonFieldError unless `value` is a JSON array.
const Json& requireArray(const Json& value, const char* what);

QString requireString(const Json& object, const char* key);
// A string, or nothing when the key is absent or null; any other type throws.
std::optional<QString> optionalString(const Json& object, const char* key);
// A JSON integer (not a real).
qint64 requireInt(const Json& object, const char* key);
// A JSON integer or real, as a real.
double requireNumber(const Json& object, const char* key);
bool requireBool(const Json& object, const char* key);
// A boolean, or nothing when the key is absent or null; any other type throws.
std::optional<bool> optionalBool(const Json& object, const char* key);
const Json& requireArrayField(const Json& object, const char* key);

inline QString toQString(const std::string& s) {
  return QString::fromStdString(s);
}
inline std::string toStd(const QString& s) {
  return s.toStdString();
}

}  // namespace jsonfields
