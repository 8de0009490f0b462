/*
 * Turns text from the update endpoint and its configuration into checked values.
 * readUpdateManifest() goes from bytes to strict text, then JSON, then single fields, and hands
 * out a release only when all required fields pass. Its version check uses parseUpdateVersion(),
 * so callers may parse the version of a returned release again without failure.
 */
#include "services/update_release.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace {

const QString kInvalidManifest = QStringLiteral("Invalid update manifest");

// Uppercase digits are refused because the digest is later compared as text with Qt's lowercase
// hexadecimal output.
bool isLowercaseDigest(QStringView text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
         });
}

// A decimal number without a leading zero, at most nine digits.
std::optional<quint32> versionPart(QStringView part) {
  // Nine digits reach 999,999,999 at most, which fits in 32 bits, so the loop below cannot
  // overflow. "0" passes, "01" does not.
  if (part.isEmpty() || part.size() > 9 || (part.size() > 1 && part.front() == u'0')) {
    return std::nullopt;
  }
  quint32 value = 0;
  for (const QChar c : part) {
    if (c < u'0' || c > u'9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<quint32>(c.unicode() - u'0');
  }
  return value;
}

}  // namespace

QString UpdateVersion::toString() const {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

std::optional<UpdateVersion> parseUpdateVersion(QStringView text) {
  // Empty parts are kept by the split: "1..2" gives three parts, and versionPart() then refuses
  // the empty one.
  const QList<QStringView> parts = text.split(u'.');
  if (parts.size() != 3) {
    return std::nullopt;
  }
  const auto major = versionPart(parts[0]);
  const auto minor = versionPart(parts[1]);
  const auto patch = versionPart(parts[2]);
  if (!major || !minor || !patch) {
    return std::nullopt;
  }
  return UpdateVersion{*major, *minor, *patch};
}

std::optional<UpdateRelease> readUpdateManifest(const QByteArray& bytes, QString& error) {
  // Strict UTF-8 first: the JSON reader would let some malformed sequences through
  // outside of strings.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // The stateless decoder also reports a sequence cut off at the end of the bytes as an error.
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    error = QStringLiteral("Update manifest is not valid UTF-8");
    return std::nullopt;
  }
  nlohmann::json root;
  try {
    const QByteArray utf8 = text.toUtf8();
    root = nlohmann::json::parse(utf8.constData(), utf8.constData() + utf8.size());
  } catch (const nlohmann::json::exception& exception) {
    error = QString::fromUtf8(exception.what());
    return std::nullopt;
  }
  // Set in advance for all the field checks below, and cleared only on success.
  error = kInvalidManifest;
  if (!root.is_object()) {
    return std::nullopt;
  }
  const auto version = root.find("version");
  const auto size = root.find("size");
  const auto sha256 = root.find("sha256");
  // A size written as 12.0 parses as a floating-point number and is refused here.
  if (version == root.end() || !version->is_string() || size == root.end() ||
      !size->is_number_integer() || sha256 == root.end() || !sha256->is_string()) {
    return std::nullopt;
  }
  // A count too large for a signed 64-bit number is no size the installer can have.
  if (size->is_number_unsigned() && size->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
    return std::nullopt;
  }
  UpdateRelease release;
  release.version = QString::fromStdString(version->get<std::string>());
  release.size = size->get<std::int64_t>();
  release.sha256 = QString::fromStdString(sha256->get<std::string>());
  if (release.size <= 0 || !isLowercaseDigest(release.sha256) ||
      !parseUpdateVersion(release.version)) {
    return std::nullopt;
  }
  const auto notes = root.find("notes");
  // Notes are optional: a missing or mistyped value leaves them empty and does not reject the
  // release.
  if (notes != root.end() && notes->is_string()) {
    release.notes = QString::fromStdString(notes->get<std::string>());
  }
  error.clear();
  return release;
}

std::optional<QUrl> parseUpdateBaseUrl(QStringView text) {
  QUrl url(text.trimmed().toString(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
      !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
    return std::nullopt;
  }
  // Resolving a relative address replaces whatever follows the last slash. With the path "/app",
  // "windows/latest.json" would become "/windows/latest.json"; with "/app/" it becomes
  // "/app/windows/latest.json".
  if (!url.path().endsWith(u'/')) {
    url.setPath(url.path() + u'/');
  }
  return url;
}
