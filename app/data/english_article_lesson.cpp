/*
 * Turns a learner's own article into typing units, and separately decides which practice mode a
 * text belongs to. Each paragraph is first reduced to typeable characters and then wrapped, and
 * the joined lines are walked once to make the units. Wrapping has to come second because an
 * ellipsis grows from one character to three, which could push a line past its limit.
 * englishArticleLesson does not consult articleModeOf: it builds an articles lesson from whatever
 * text it is given.
 */
#include "data/english_article_lesson.h"

#include <QStringList>

#include <memory>

namespace {

constexpr qsizetype kEnglishLineLength = 60;

bool isLatinLetter(QChar ch) {
  return ch.isLetter() && ch.script() == QChar::Script_Latin;
}

// The characters a keyboard cannot type, as the ASCII that stands for them.
QString typeableForm(QChar ch) {
  const char16_t c = ch.unicode();
  switch (c) {
    case u'\u2018': case u'\u2019': case u'\u201A': case u'\u2032':
      return QStringLiteral("'");
    case u'\u201C': case u'\u201D': case u'\u201E': case u'\u2033':
      return QStringLiteral("\"");
    case u'\u2010': case u'\u2011': case u'\u2012': case u'\u2013': case u'\u2014':
    case u'\u2212':
      return QStringLiteral("-");
    case u'\u2026':
      return QStringLiteral("...");
    case u'\u3002':
      return QStringLiteral(".");
    case u'\u3001':
      return QStringLiteral(",");
    case u'\t': case u'\u00A0': case u'\u3000': case u'\u2002': case u'\u2003':
    case u'\u2009': case u'\u202F':
      return QStringLiteral(" ");
    default:
      break;
  }
  // Full-width forms of ASCII (the Chinese comma, question mark …).
  if (c >= 0xFF01 && c <= 0xFF5E)
    return QString(QChar(char16_t(c - 0xFEE0)));
  // Anything else stays as it is, even what no key produces; englishArticleLesson gives such
  // characters no req. Surrogate halves pass through one by one and meet again in the result.
  return QString(ch);
}

QString typeableText(QStringView paragraph) {
  QString text;
  text.reserve(paragraph.size());
  for (const QChar ch : paragraph) {
    const QString form = typeableForm(ch);
    // The test is on the converted form, so a tab or an ideographic space after a space is dropped
    // as well.
    if (form == QLatin1String(" ") && (text.isEmpty() || text.endsWith(QLatin1Char(' '))))
      continue;
    text += form;
  }
  return text.trimmed();
}

// A paragraph as lines of at most `kEnglishLineLength`, each cut after a space; a word
// longer than a line is cut where the line ends.
QStringList wrapParagraph(const QString& paragraph) {
  QStringList lines;
  qsizetype start = 0;
  while (paragraph.size() - start > kEnglishLineLength) {
    // The search runs backwards from the last place in the line, so the space itself counts
    // towards the 60: one at start + 59 gives a full line. A result before start, or -1, means
    // that the line holds no space.
    qsizetype cut = paragraph.lastIndexOf(QLatin1Char(' '), start + kEnglishLineLength - 1);
    cut = cut >= start ? cut + 1 : start + kEnglishLineLength;
    // A cut between the two halves of a surrogate pair moves back by one, so the pair opens the
    // next line.
    if (cut < paragraph.size() && paragraph.at(cut - 1).isHighSurrogate())
      --cut;
    lines.append(paragraph.mid(start, cut - start));
    start = cut;
  }
  lines.append(paragraph.mid(start));
  return lines;
}

QString wrapEnglishParagraphs(const QString& text) {
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines;
  // The paragraphs are views into `normalized`, which must stay alive and unchanged during the
  // loop.
  for (QStringView paragraph : QStringView(normalized).split(u'\n')) {
    const QString typeable = typeableText(paragraph);
    if (!typeable.isEmpty())
      lines.append(wrapParagraph(typeable));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

PracticeMode articleModeOf(QStringView text) {
  qsizetype han = 0;
  qsizetype latin = 0;
  for (const QChar ch : text) {
    if (isChineseCharacter(ch.unicode()))
      ++han;
    else if (isLatinLetter(ch))
      ++latin;
  }
  // With 10 Chinese characters, 40 Latin letters still give chinese (50 < 50 fails) and 41 give
  // articles.
  return latin > 0 && han * 5 < han + latin ? PracticeMode::articles : PracticeMode::chinese;
}

int englishWordCount(QStringView text) {
  int words = 0;
  bool inWord = false;
  for (const QChar ch : text) {
    const bool wordCharacter = ch.isLetterOrNumber() && !isChineseCharacter(ch.unicode());
    // A joiner counts only inside a word, so "don't" is one word and a dash between spaces is
    // none.
    const bool joiner = inWord && (ch == u'\'' || ch == u'\u2019' || ch == u'-');
    if (wordCharacter && !inWord)
      ++words;
    inWord = wordCharacter || joiner;
  }
  return words;
}

LessonPtr englishArticleLesson(const CustomArticle& article) {
  QString text = wrapEnglishParagraphs(article.text);
  QList<PracticeUnit> units;
  units.reserve(text.size());
  int typed = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    qsizetype length = 1;
    std::optional<QString> req;
    if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
      req = QString(ch);
    } else if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      // A surrogate pair becomes one unit, and the loop then skips its second half.
      length = 2;
    }
    const PracticeUnit unit(QStringView(text).mid(i, length), req, std::nullopt, ch == u'\n');
    i += length - 1;
    typed += unit.req() != nullptr;
    units.append(unit);
  }
  // Only units with a req count: 500 typed characters give 1, 501 give 2 and 701 give 3.
  const qint64 difficulty = typed > 700 ? 3 : typed > 500 ? 2 : 1;
  return std::make_shared<const LessonData>(
      QStringLiteral("custom-") + article.id, PracticeMode::articles, article.title,
      QStringLiteral("我的文章 · %1 词").arg(englishWordCount(article.text)), difficulty,
      std::move(text), std::move(units));
}
