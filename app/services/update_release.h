#pragma once
// What the update endpoint says about the newest release, and the rules for reading
// it: the endpoint's base address (an https origin and path only), release versions
// (three dot-separated decimal numbers without leading zeros, compared numerically) and
// the manifest "latest.json" (at most 16 KiB of strict UTF-8 JSON naming the version,
// the installer's size and its SHA-256 digest). Pure functions over untrusted input:
// every reader rejects what it does not fully understand.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <compare>
#include <optional>

// A release version: major, minor, patch.
struct UpdateVersion {
  quint32 major = 0;
  quint32 minor = 0;
  quint32 patch = 0;

  auto operator<=>(const UpdateVersion&) const = default;
  QString toString() const;
};

// The version written as "1.1.10"; nothing unless the whole text has that form, with
// no leading zeros and at most nine digits per number.
std::optional<UpdateVersion> parseUpdateVersion(QStringView text);

struct UpdateRelease {
  QString version;
  qint64 size = 0;  // bytes of the installer, > 0
  QString sha256;   // 64 lowercase hexadecimal digits
  QString notes;    // one item per line; possibly empty

  bool operator==(const UpdateRelease&) const = default;
};

// The largest manifest the service reads.
inline constexpr qsizetype kUpdateManifestLimit = 16384;

// Decodes the bytes of "latest.json". On failure returns nothing and sets `error`:
// the decoder's message for text that is not UTF-8 or not JSON, "Invalid update
// manifest" for a missing, mistyped or malformed field.
std::optional<UpdateRelease> readUpdateManifest(const QByteArray& bytes, QString& error);

// The base address from the configured text: trimmed, scheme https, a host, no user
// information, query or fragment; the path always ends with "/". Nothing otherwise.
std::optional<QUrl> parseUpdateBaseUrl(QStringView text);
