/*
 * Finds the encoding of a file's bytes and decodes them strictly, or gives a reason for refusing.
 * A byte-order mark settles the encoding at once; without one the raw bytes are checked for
 * control characters before UTF-8 and then GB18030 are tried. Both routes meet in the same checks
 * on the decoded text, and the text is handed over only after those pass.
 */
#include "data/text_file_decoder.h"

#include <QStringDecoder>

namespace {

bool isStrayControl(char32_t c) {
  return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') || c == 0x7F;
}

// Meant for bytes without a mark: UTF-16 writes "A" as 41 00, and its zero byte would count as
// binary. UTF-8 and GB18030 pass, as their multi-byte sequences contain no control bytes.
bool hasStrayControlBytes(const QByteArray& bytes) {
  for (const char byte : bytes) {
    if (isStrayControl(static_cast<unsigned char>(byte)))
      return true;
  }
  return false;
}

bool hasStrayControlCharacters(const QString& text) {
  for (const QChar ch : text) {
    if (isStrayControl(ch.unicode()))
      return true;
  }
  return false;
}

// The text of `bytes` in `encoding`, or none when a single sequence does not decode.
std::optional<QString> decodeStrictly(QStringDecoder decoder, QByteArrayView bytes) {
  // A converter that this build of Qt does not provide ends here, and counts as a failed decoding.
  if (!decoder.isValid())
    return std::nullopt;
  QString text = decoder(bytes);
  // The error state is known only after the conversion. The callers pass Stateless, so a sequence
  // cut off at the end is an error too.
  if (decoder.hasError())
    return std::nullopt;
  return text;
}

struct Mark {
  QByteArrayView bytes;
  QStringConverter::Encoding encoding;
  const char* name;
};

}  // namespace

DecodedText decodeTextBytes(const QByteArray& bytes) {
  DecodedText result;
  // UTF-32 marks first: the little-endian one begins like UTF-16's.
  static const Mark kMarks[] = {
      {QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE, "UTF-32LE"},
      {QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE, "UTF-32BE"},
      {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8, "UTF-8"},
      {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE, "UTF-16LE"},
      {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE, "UTF-16BE"},
  };
  std::optional<QString> text;
  for (const Mark& mark : kMarks) {
    if (!QByteArrayView(bytes).startsWith(mark.bytes))
      continue;
    result.encoding = QString::fromLatin1(mark.name);
    text = decodeStrictly(QStringDecoder(mark.encoding, QStringConverter::Flag::Stateless),
                          QByteArrayView(bytes).sliced(mark.bytes.size()));
    // A mark is binding: if the rest does not decode, no other encoding is tried.
    if (!text) {
      result.problem = DecodedText::Problem::undecodable;
      return result;
    }
    break;
  }
  // A file holding just a mark has decoded to an empty string, which is still a value, so it skips
  // this block and is reported as empty further down.
  if (!text) {
    if (bytes.isEmpty()) {
      result.problem = DecodedText::Problem::empty;
      return result;
    }
    if (hasStrayControlBytes(bytes)) {
      result.problem = DecodedText::Problem::binary;
      return result;
    }
    text = decodeStrictly(QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless),
                          bytes);
    result.encoding = QStringLiteral("UTF-8");
    if (!text) {
      // Qt's converter for it comes from ICU; GB18030 contains GBK and GB2312.
      text = decodeStrictly(QStringDecoder("GB18030", QStringConverter::Flag::Stateless), bytes);
      result.encoding = QStringLiteral("GB18030");
    }
    if (!text) {
      result.problem = DecodedText::Problem::undecodable;
      return result;
    }
  }
  // The marked encodings have skipped the byte check, so this is where a NUL inside UTF-16 text is
  // caught.
  if (hasStrayControlCharacters(*text)) {
    result.problem = DecodedText::Problem::binary;
    return result;
  }
  if (text->trimmed().isEmpty()) {
    result.problem = DecodedText::Problem::empty;
    return result;
  }
  result.text = std::move(*text);
  return result;
}
