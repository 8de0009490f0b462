#include "data/article_lesson.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

constexpr qsizetype kArticleLineLength = 22;

// The marked vowels of pinyin and the letter typed for each.
struct ToneFold {
  std::u16string_view marked;
  char16_t plain;
};
constexpr ToneFold kToneFolds[] = {{u"āáǎà", u'a'}, {u"ēéěèê", u'e'}, {u"īíǐì", u'i'},
                                   {u"ōóǒò", u'o'}, {u"ūúǔù", u'u'},  {u"ǖǘǚǜü", u'v'},
                                   {u"ńňǹ", u'n'},  {u"ḿ", u'm'}};

char16_t foldToneMark(char16_t c) {
  for (const ToneFold& fold : kToneFolds) {
    if (fold.marked.find(c) != std::u16string_view::npos)
      return fold.plain;
  }
  return c;
}

QString wrapChineseParagraphs(const QString& text) {
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList pieces;
  for (QStringView line : QStringView(normalized).split(u'\n')) {
    line = line.trimmed();
    while (!line.isEmpty()) {
      qsizetype length = std::min(kArticleLineLength, line.size());
      // Never cut between the two halves of a character outside the basic plane.
      if (length < line.size() && length > 1 && line[length - 1].isHighSurrogate())
        --length;
      pieces.append(line.left(length).toString());
      line = line.mid(length);
    }
  }
  return pieces.join(QLatin1Char('\n'));
}

}  // namespace

LessonPtr articleLesson(const CustomArticle& article, const PinyinReading& readingOf) {
  QString text = wrapChineseParagraphs(article.text);
  QList<PracticeUnit> units;
  units.reserve(text.size());
  int typed = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    const char16_t c = ch.unicode();
    qsizetype length = 1;
    std::optional<QString> req;
    std::optional<QString> py;
    // Only Chinese characters are typed, as their pinyin. Latin letters and digits in
    // a Chinese article are passed over like punctuation: typed one by one, each in a
    // square of its own, they would break the pinyin rhythm and swell the count.
    if (isChineseCharacter(c)) {
      py = readingOf(c);
      if (py)
        req = normalizePinyin(*py);
    } else if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      // A character outside the basic plane stays whole so that it can be drawn.
      length = 2;
    }
    const PracticeUnit unit(QStringView(text).mid(i, length), req, py, c == u'\n');
    i += length - 1;
    typed += unit.req() != nullptr;
    units.append(unit);
  }
  const qint64 difficulty = typed > 200 ? 3 : typed > 80 ? 2 : 1;
  return std::make_shared<const LessonData>(
      QStringLiteral("custom-") + article.id, PracticeMode::chinese, article.title,
      QStringLiteral("我的文章 · %1 字").arg(typed), difficulty, std::move(text),
      std::move(units));
}

QString normalizePinyin(const QString& text) {
  const QString lower = text.toLower();
  QString typed;
  typed.reserve(lower.size());
  for (const QChar ch : lower) {
    const char16_t c = foldToneMark(ch.unicode());
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
      typed.append(QChar(c));
  }
  return typed;
}
