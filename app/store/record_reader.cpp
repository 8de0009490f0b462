#include "store/record_reader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "models/moment.h"
#include "store/json_array_reader.h"

namespace {

enum Field : unsigned {
  kId,
  kDate,
  kMode,
  kLessonID,
  kLessonTitle,
  kSpeed,
  kAccuracy,
  kDuration,
  kCharacters,
  kErrors,
  kScore,
  kFieldCount
};

constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "id",       "date",     "mode",       "lessonID", "lessonTitle", "speed",
    "accuracy", "duration", "characters", "errors",   "score"};

constexpr unsigned kRequiredFields = ((1u << kFieldCount) - 1) & ~(1u << kScore);

// Longer dates (a fraction of many digits, say) are left to the general reader.
constexpr std::size_t kLongestDate = 40;
// Integers of more digits may not fit in 64 bits: left to the general reader too.
constexpr int kMostIntegerDigits = 18;
// Reals of at most this many digits and no exponent have a mantissa below 2^53.
constexpr int kMostExactDigits = 15;
constexpr std::array<double, kMostExactDigits + 1> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

struct Number {
  bool integral = false;
  qint64 integer = 0;
  double real = 0;

  double asReal() const { return integral ? static_cast<double>(integer) : real; }
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `p`, or 0: the
// general reader rejects overlong forms, surrogates and anything past U+10FFFF.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const auto follows = [p, end](std::ptrdiff_t i, unsigned char low = 0x80,
                                unsigned char high = 0xBF) {
    return end - p > i && p[i] >= low && p[i] <= high;
  };
  const unsigned char lead = p[0];
  if (lead >= 0xC2 && lead <= 0xDF)
    return follows(1) ? 2 : 0;
  if (lead == 0xE0)
    return follows(1, 0xA0) && follows(2) ? 3 : 0;
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
    return follows(1) && follows(2) ? 3 : 0;
  if (lead == 0xED)
    return follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
  if (lead == 0xF0)
    return follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3)
    return follows(1) && follows(2) && follows(3) ? 4 : 0;
  if (lead == 0xF4)
    return follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
  return 0;
}

// Reads the plain form; every reader returns false on anything else, which ends the
// scan.
class PlainScanner {
 public:
  explicit PlainScanner(const QByteArray& bytes)
      : _at(bytes.constData()), _end(bytes.constData() + bytes.size()) {}

  bool readArray(RecordList& records) {
    if (!consume('['))
      return false;
    if (!consume(']')) {
      do {
        PracticeRecord record;
        if (!readRecord(record))
          return false;
        records.append(std::move(record));
      } while (consume(','));
      if (!consume(']'))
        return false;
    }
    skipSpace();
    return _at == _end;
  }

 private:
  void skipSpace() {
    while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
  }

  bool consume(char c) {
    skipSpace();
    if (_at == _end || *_at != c)
      return false;
    ++_at;
    return true;
  }

  bool consumeNull() {
    skipSpace();
    if (_end - _at < 4 || std::memcmp(_at, "null", 4) != 0)
      return false;
    _at += 4;
    return true;
  }

  // A string without escapes, as its UTF-8 bytes.
  bool readString(std::string_view& text) {
    if (!consume('"'))
      return false;
    const auto* p = reinterpret_cast<const unsigned char*>(_at);
    const auto* const begin = p;
    const auto* const end = reinterpret_cast<const unsigned char*>(_end);
    while (p != end) {
      const unsigned char c = *p;
      if (c == '"') {
        text = std::string_view(_at, static_cast<std::size_t>(p - begin));
        _at = reinterpret_cast<const char*>(p + 1);
        return true;
      }
      if (c < 0x80) {
        if (c < 0x20 || c == '\\')
          return false;
        ++p;
      } else {
        const int length = utf8SequenceLength(p, end);
        if (length == 0)
          return false;
        p += length;
      }
    }
    return false;
  }

  // A number by the JSON grammar. Integers keep their exact value, as the general
  // reader's do; reals are rounded to the nearest double, as it rounds them.
  bool readNumber(Number& number) {
    skipSpace();
    const char* const start = _at;
    const char* p = _at;
    if (p != _end && *p == '-')
      ++p;
    const char* const digits = p;
    if (p == _end || !isDigit(*p))
      return false;
    if (*p == '0')
      ++p;
    else
      while (p != _end && isDigit(*p)) ++p;
    const char* const integerEnd = p;
    bool integral = true;
    const char* fraction = p;
    if (p != _end && *p == '.') {
      integral = false;
      fraction = ++p;
      if (p == _end || !isDigit(*p))
        return false;
      while (p != _end && isDigit(*p)) ++p;
    }
    const char* const fractionEnd = p;
    bool exponent = false;
    if (p != _end && (*p == 'e' || *p == 'E')) {
      integral = false;
      exponent = true;
      ++p;
      if (p != _end && (*p == '+' || *p == '-'))
        ++p;
      if (p == _end || !isDigit(*p))
        return false;
      while (p != _end && isDigit(*p)) ++p;
    }
    number.integral = integral;
    if (integral) {
      if (integerEnd - digits > kMostIntegerDigits)
        return false;
      qint64 value = 0;
      for (const char* d = digits; d != integerEnd; ++d) value = value * 10 + (*d - '0');
      number.integer = start == digits ? value : -value;
    } else if (!exponent && (integerEnd - digits) + (fractionEnd - fraction) <= kMostExactDigits) {
      // Digits and a power of ten that are both exact doubles: one division rounds
      // the quotient correctly, as the full conversion would.
      std::uint64_t mantissa = 0;
      for (const char* d = digits; d != fractionEnd; ++d) {
        if (d != integerEnd)
          mantissa = mantissa * 10 + static_cast<std::uint64_t>(*d - '0');
      }
      const double real = static_cast<double>(mantissa) / kPowersOfTen[fractionEnd - fraction];
      number.real = start == digits ? real : -real;
    } else {
      const auto [end, error] = std::from_chars(start, p, number.real);
      if (error != std::errc() || end != p)
        return false;
    }
    _at = p;
    return true;
  }

  bool readInteger(qint64& value) {
    Number number;
    if (!readNumber(number) || !number.integral)
      return false;
    value = number.integer;
    return true;
  }

  bool readReal(double& value) {
    Number number;
    if (!readNumber(number))
      return false;
    value = number.asReal();
    return true;
  }

  bool readDate(qint64& date) {
    std::string_view text;
    if (!readString(text) || text.size() > kLongestDate)
      return false;
    std::array<char16_t, kLongestDate> units{};
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x80)
        return false;
      units[i] = c;
    }
    const std::optional<qint64> moment =
        parseMoment(QStringView(units.data(), static_cast<qsizetype>(text.size())));
    if (!moment)
      return false;
    date = *moment;
    return true;
  }

  bool readMode(PracticeMode& mode) {
    std::string_view text;
    if (!readString(text))
      return false;
    for (const PracticeMode candidate : kAllPracticeModes) {
      if (text == modeNames()[static_cast<std::size_t>(candidate)]) {
        mode = candidate;
        return true;
      }
    }
    return false;
  }

  static const std::array<std::string, kAllPracticeModes.size()>& modeNames() {
    static const auto names = [] {
      std::array<std::string, kAllPracticeModes.size()> result;
      for (const PracticeMode mode : kAllPracticeModes)
        result[static_cast<std::size_t>(mode)] = name(mode).toStdString();
      return result;
    }();
    return names;
  }

  // A file repeats a few lesson texts many times over; each is decoded once.
  bool readSharedText(SharedText& text) {
    std::string_view bytes;
    if (!readString(bytes))
      return false;
    const auto [it, added] = _texts.try_emplace(bytes);
    if (added)
      it->second = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text = it->second;
    return true;
  }

  bool readValue(unsigned field, PracticeRecord& record) {
    switch (field) {
      case kId: {
        std::string_view bytes;
        if (!readString(bytes))
          return false;
        record.id = RecordId::fromUtf8(bytes);
        return true;
      }
      case kDate:
        return readDate(record.date);
      case kMode:
        return readMode(record.mode);
      case kLessonID:
        return readSharedText(record.lessonID);
      case kLessonTitle:
        return readSharedText(record.lessonTitle);
      case kSpeed:
        return readReal(record.speed);
      case kAccuracy:
        return readReal(record.accuracy);
      case kDuration:
        return readReal(record.duration);
      case kCharacters:
        return readInteger(record.characters);
      case kErrors:
        return readInteger(record.errors);
      case kScore: {
        if (consumeNull())
          return true;
        qint64 score = 0;
        if (!readInteger(score))
          return false;
        record.score = score;
        return true;
      }
      default:
        return false;
    }
  }

  bool readRecord(PracticeRecord& record) {
    if (!consume('{'))
      return false;
    unsigned seen = 0;
    unsigned expected = 0;  // keys mostly come in the order the store writes them
    do {
      std::string_view key;
      if (!readString(key))
        return false;
      unsigned field = expected;
      if (field == kFieldCount || kFieldNames[field] != key) {
        field = 0;
        while (field < kFieldCount && kFieldNames[field] != key) ++field;
      }
      expected = field + 1;
      // An unknown key is ignored by the general reader and a repeated one counts
      // with its last value; neither is the plain form.
      if (field == kFieldCount || (seen & (1u << field)) != 0)
        return false;
      seen |= 1u << field;
      if (!consume(':') || !readValue(field, record))
        return false;
    } while (consume(','));
    return consume('}') && (seen & kRequiredFields) == kRequiredFields;
  }

  const char* _at = nullptr;
  const char* _end = nullptr;
  // Keyed by the bytes in the file, which outlive the scan.
  std::unordered_map<std::string_view, SharedText> _texts;
};

}  // namespace

RecordList readRecords(const QByteArray& bytes) {
  if (std::optional<RecordList> records = recordreader::readPlainRecords(bytes))
    return std::move(*records);
  return recordreader::readRecordsGeneric(bytes);
}

namespace recordreader {

std::optional<RecordList> readPlainRecords(const QByteArray& bytes) {
  RecordList records;
  PlainScanner scanner(bytes);
  if (!scanner.readArray(records))
    return std::nullopt;
  return records;
}

RecordList readRecordsGeneric(const QByteArray& bytes) {
  return readJsonArrayOf<PracticeRecord>(bytes);
}

}  // namespace recordreader
