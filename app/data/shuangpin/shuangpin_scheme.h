#pragma once
// The 双拼 schemes the Chinese practice can be typed in: each toneless syllable, as the
// pinyin normalisation writes it ("zhong", "lv", "lve"), becomes exactly two keys, the
// first standing for the initial and the second for the final. A scheme is plain data:
// the keys of zh, ch and sh, the key of every final, and how it types a syllable
// without an initial. The schemes are built once and immutable; the keyboard labels
// its caps from them and the short course teaches them key by key.

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ShuangpinScheme {
 public:
  // How a scheme types a syllable without an initial.
  enum class ZeroInitial {
    // One-letter finals doubled (a → aa), two-letter finals as written (ai → ai), longer
    // ones by their first letter and the final's key (ang → ah).
    doubled,
    // The o key, then the final's key (a → oa, ang → oh).
    oKey,
  };

  struct Entry {
    QString part;  // an initial ("zh") or a final ("iang")
    QChar key;
  };

  ShuangpinScheme(QString id, QString title, QList<Entry> initials, QList<Entry> finals,
                  ZeroInitial zeroInitial);

  // The name the settings store ("xiaohe"), and the title shown ("小鹤双拼").
  const QString& id() const { return _id; }
  const QString& title() const { return _title; }

  // The two keys of a toneless syllable; none when it is not a syllable the scheme types.
  std::optional<QString> code(const QString& syllable) const;
  // What a key stands for in this scheme: the initial first (only zh, ch or sh, the
  // others are their own letter), then its finals, e.g. "zh", "ui", "ü" for v in 小鹤.
  QStringList labelsOf(QChar key) const;
  // Every key that carries a final, in keyboard order (q w e … m ;).
  QList<QChar> finalKeys() const;
  // The finals a key carries, as written in pinyin (ü for v).
  QStringList finalsOf(QChar key) const;

  // The initial and final of a syllable with an initial ("zh", "ong"); none for a
  // syllable without one or an interjection such as "m" or "ng".
  static std::optional<std::pair<QString, QString>> split(const QString& syllable);

 private:
  QString _id;
  QString _title;
  QHash<QString, QChar> _initialKeys;
  QHash<QString, QChar> _finalKeys;
  QList<Entry> _finals;
  ZeroInitial _zeroInitial = ZeroInitial::doubled;
};

// The shipped schemes: 小鹤双拼, 微软双拼, 自然码.
const QList<ShuangpinScheme>& shuangpinSchemes();
// The scheme with this id; null for any other name (full pinyin).
const ShuangpinScheme* shuangpinScheme(const QString& id);
