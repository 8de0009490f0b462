#pragma once
// Turns the bytes of a text file a learner brings into text, whatever editor wrote it:
// UTF-8 with or without a byte-order mark, UTF-16 (little or big endian) and UTF-32 with
// one, and the GB18030 family (GB2312, GBK) that Chinese Windows editors save by default.
// What is not text — a picture, a document of an office suite, a file that no encoding
// decodes cleanly — is refused with a reason, never shown as mojibake. Pure and
// widget-free; safe from any thread.

#include <QByteArray>
#include <QString>

#include <optional>

struct DecodedText {
  enum class Problem { none, empty, binary, undecodable };

  QString text;            // line breaks as they were; no byte-order mark
  QString encoding;        // "UTF-8", "UTF-16LE", "GB18030" … for diagnostics
  Problem problem = Problem::none;

  bool ok() const { return problem == Problem::none; }
};

// Detection, in this order: a byte-order mark names the encoding; bytes with NUL or other
// control characters (tab, line breaks and form feed aside) are binary; strict UTF-8 (so
// also plain ASCII); then GB18030, taken only when it decodes without a single error. A
// decoded text holding control characters is binary too.
DecodedText decodeTextBytes(const QByteArray& bytes);
