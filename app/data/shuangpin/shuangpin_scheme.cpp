/*
 * Translates toneless syllables into two-key codes by table lookup, and answers the reverse
 * question of what a key carries. Three tables are built on first use; the constructor indexes
 * their parts in hashes for coding and also keeps the finals as a list, since a hash would lose
 * the order in which a key's finals are shown. Coding first cuts the syllable into initial and
 * final, then looks up both keys; a syllable that cannot be cut goes through the rules for a, e
 * and o. The reverse lookups scan the same data, so labels and codes cannot drift apart.
 */
#include "data/shuangpin/shuangpin_scheme.h"

#include <QRegularExpression>

namespace {

using Entry = ShuangpinScheme::Entry;

// zh, ch and sh must stay ahead of z, c and s, because split() takes the first match. Were z tried
// first, "zhong" would leave "hong", which begins with no vowel, and the syllable would be
// refused.
const QStringList kInitials = {
    QStringLiteral("zh"), QStringLiteral("ch"), QStringLiteral("sh"), QStringLiteral("b"),
    QStringLiteral("p"),  QStringLiteral("m"),  QStringLiteral("f"),  QStringLiteral("d"),
    QStringLiteral("t"),  QStringLiteral("n"),  QStringLiteral("l"),  QStringLiteral("g"),
    QStringLiteral("k"),  QStringLiteral("h"),  QStringLiteral("j"),  QStringLiteral("q"),
    QStringLiteral("x"),  QStringLiteral("r"),  QStringLiteral("z"),  QStringLiteral("c"),
    QStringLiteral("s"),  QStringLiteral("y"),  QStringLiteral("w")};

// finalKeys() walks this string, so a key missing here would not be reported even if a table gave
// it finals.
const QString kKeyOrder = QStringLiteral("qwertyuiopasdfghjkl;zxcvbnm");

// Finals written "key: final final" so that a table reads like a scheme's chart.
QList<Entry> finals(std::initializer_list<std::pair<char, const char*>> rows) {
  QList<Entry> result;
  for (const auto& [key, list] : rows) {
    const QStringList parts = QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
    // A row with several finals gives one entry per final: 's' with "ong iong" becomes (ong, s)
    // and (iong, s). A key may also have two rows, as 'r' does for "uan" and "er".
    for (const QString& part : parts) {
      result.append({part, QChar::fromLatin1(key)});
    }
  }
  return result;
}

QList<Entry> zhChSh(char zh, char ch, char sh) {
  return {{QStringLiteral("zh"), QChar::fromLatin1(zh)},
          {QStringLiteral("ch"), QChar::fromLatin1(ch)},
          {QStringLiteral("sh"), QChar::fromLatin1(sh)}};
}

}  // namespace

ShuangpinScheme::ShuangpinScheme(QString id, QString title, QList<Entry> initials,
                                 QList<Entry> finals, ZeroInitial zeroInitial)
    : _id(std::move(id)), _title(std::move(title)), _finals(std::move(finals)),
      _zeroInitial(zeroInitial) {
  for (const Entry& entry : initials) {
    _initialKeys.insert(entry.part, entry.key);
  }
  // Read from the member, because the parameter has already been moved from. A part listed twice
  // would keep its last key in the hash.
  for (const Entry& entry : _finals) {
    _finalKeys.insert(entry.part, entry.key);
  }
}

std::optional<std::pair<QString, QString>> ShuangpinScheme::split(const QString& syllable) {
  for (const QString& initial : kInitials) {
    // The size test keeps a bare "m" or "n" from matching with an empty final.
    if (syllable.startsWith(initial) && syllable.size() > initial.size()) {
      const QString rest = syllable.mid(initial.size());
      // "ng" is n followed by no vowel: an interjection, not n + a final.
      if (rest.contains(QRegularExpression(QStringLiteral("^[aeiouv]")))) {
        return std::pair{initial, rest};
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<QString> ShuangpinScheme::code(const QString& syllable) const {
  // 呣 and 嗯 have no code in the published charts; they take their consonant and the
  // key of ia/ua, which no syllable beginning with m or n uses in any scheme.
  if (syllable == u"m" || syllable == u"ng") {
    // In 小鹤 ia lies on x, so "m" gives "mx" and "ng" gives "nx"; in 微软 it lies on w, giving "mw"
    // and "nw".
    return QString(syllable.front()) + _finalKeys.value(QStringLiteral("ia"));
  }
  if (const auto parts = split(syllable)) {
    // In 小鹤 "zhong" splits into zh and ong, whose keys v and s make "vs". A final absent from the
    // table means there is no code, not a partial one.
    const auto finalKey = _finalKeys.constFind(parts->second);
    if (finalKey == _finalKeys.cend()) {
      return std::nullopt;
    }
    // Initials outside the table fall back to their own letter, so b is typed as b and the tables
    // need list just zh, ch and sh.
    const QChar first = _initialKeys.value(parts->first, parts->first.front());
    return QString(first) + *finalKey;
  }
  const auto finalKey = _finalKeys.constFind(syllable);
  // The empty test must come before front() is called. The test for a, e or o turns away finals
  // that are in the table but are no syllable by themselves, such as "iang".
  if (syllable.isEmpty() || !syllable.front().isLetter() ||
      QStringLiteral("aeo").indexOf(syllable.front()) < 0 || finalKey == _finalKeys.cend()) {
    return std::nullopt;
  }
  // With this rule even "er" takes the o key: 微软 has er on r, so it becomes "or".
  if (_zeroInitial == ZeroInitial::oKey) {
    return QStringLiteral("o") + *finalKey;
  }
  if (syllable.size() == 1) {
    return syllable + syllable;
  }
  // For one and two letters the lookup above has served just to prove that the syllable is known;
  // its key goes unused. "er" is therefore typed as "er", whatever key the table gives it.
  if (syllable.size() == 2) {
    return syllable;
  }
  // Three letters or more: "eng" in 小鹤 is e plus the key g, "eg".
  return QString(syllable.front()) + *finalKey;
}

QStringList ShuangpinScheme::finalsOf(QChar key) const {
  QStringList result;
  for (const Entry& entry : _finals) {
    // "er" stands alone and follows no initial, so it is left off the key's finals: r in 小鹤 shows
    // just "uan". The coding above still finds it through the hash.
    if (entry.key == key && entry.part != u"er") {
      QString shown = entry.part;
      shown.replace(u'v', u'ü');
      // Compared after v has become ü, so two entries that read the same are shown once.
      if (!result.contains(shown)) {
        result.append(shown);
      }
    }
  }
  return result;
}

QStringList ShuangpinScheme::labelsOf(QChar key) const {
  QStringList result;
  // A hash has no fixed order. That does not show while zh, ch and sh lie on three different keys;
  // a scheme with two initials on one key would need them sorted here.
  for (auto it = _initialKeys.cbegin(); it != _initialKeys.cend(); ++it) {
    if (it.value() == key) {
      result.append(it.key());
    }
  }
  result.append(finalsOf(key));
  return result;
}

QList<QChar> ShuangpinScheme::finalKeys() const {
  QList<QChar> result;
  for (const QChar key : kKeyOrder) {
    // Asking finalsOf() means that a key carrying nothing but "er" would not count. The semicolon
    // appears for 微软 alone, where it carries "ing".
    if (!finalsOf(key).isEmpty()) {
      result.append(key);
    }
  }
  return result;
}

const QList<ShuangpinScheme>& shuangpinSchemes() {
  // Built at the first call and not changed afterwards, so references to the list and pointers
  // into it stay valid while the program runs.
  static const QList<ShuangpinScheme> schemes = {
      ShuangpinScheme(QStringLiteral("xiaohe"), QStringLiteral("小鹤双拼"), zhChSh('v', 'i', 'u'),
                      finals({{'q', "iu"},       {'w', "ei"},       {'e', "e"},
                              {'r', "uan"},      {'t', "ue ve"},    {'y', "un"},
                              {'u', "u"},        {'i', "i"},        {'o', "o uo"},
                              {'p', "ie"},       {'a', "a"},        {'s', "ong iong"},
                              {'d', "ai"},       {'f', "en"},       {'g', "eng"},
                              {'h', "ang"},      {'j', "an"},       {'k', "ing uai"},
                              {'l', "iang uang"}, {'z', "ou"},      {'x', "ia ua"},
                              {'c', "ao"},       {'v', "ui v"},     {'b', "in"},
                              {'n', "iao"},      {'m', "ian"},      {'r', "er"}}),
                      ShuangpinScheme::ZeroInitial::doubled),
      ShuangpinScheme(QStringLiteral("weiruan"), QStringLiteral("微软双拼"), zhChSh('v', 'i', 'u'),
                      finals({{'q', "iu"},        {'w', "ia ua"},  {'e', "e"},
                              {'r', "uan er"},    {'t', "ue"},     {'y', "uai v"},
                              {'u', "u"},         {'i', "i"},      {'o', "o uo"},
                              {'p', "un"},        {'a', "a"},      {'s', "ong iong"},
                              {'d', "iang uang"}, {'f', "en"},     {'g', "eng"},
                              {'h', "ang"},       {'j', "an"},     {'k', "ao"},
                              {'l', "ai"},        {';', "ing"},    {'z', "ei"},
                              {'x', "ie"},        {'c', "iao"},    {'v', "ui ve"},
                              {'b', "ou"},        {'n', "in"},     {'m', "ian"}}),
                      ShuangpinScheme::ZeroInitial::oKey),
      ShuangpinScheme(QStringLiteral("ziranma"), QStringLiteral("自然码"), zhChSh('v', 'i', 'u'),
                      finals({{'q', "iu"},        {'w', "ia ua"},  {'e', "e"},
                              {'r', "uan"},       {'t', "ue ve"},  {'y', "ing uai"},
                              {'u', "u"},         {'i', "i"},      {'o', "o uo"},
                              {'p', "un"},        {'a', "a"},      {'s', "ong iong"},
                              {'d', "iang uang"}, {'f', "en"},     {'g', "eng"},
                              {'h', "ang"},       {'j', "an"},     {'k', "ao"},
                              {'l', "ai"},        {'z', "ei"},     {'x', "ie"},
                              {'c', "iao"},       {'v', "ui v"},   {'b', "ou"},
                              {'n', "in"},        {'m', "ian"},    {'r', "er"}}),
                      ShuangpinScheme::ZeroInitial::doubled),
  };
  return schemes;
}

const ShuangpinScheme* shuangpinScheme(const QString& id) {
  for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
    if (scheme.id() == id) {
      // Points into the static list; the caller does not own it.
      return &scheme;
    }
  }
  return nullptr;
}
