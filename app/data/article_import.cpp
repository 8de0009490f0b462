/*
 * Turns a text or Markdown file, or its bytes, into titled article parts within a size limit.
 * importArticleFile checks and reads the file, then hands the bytes to importArticleBytes, which
 * decodes them, unifies line ends, converts Markdown and passes the text to numberedParts; that
 * splits it through splitArticleText and titles the parts. A failure comes back early as a result
 * with a message in `problem` and no parts. Lengths count UTF-16 units, which is why cuts look for
 * surrogate pairs.
 */
#include "data/article_import.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "data/markdown_text.h"
#include "data/text_file_decoder.h"

namespace {

const QStringList kTextSuffixes = {QStringLiteral("txt"), QStringLiteral("text")};
const QStringList kMarkdownSuffixes = {QStringLiteral("md"), QStringLiteral("markdown")};

QString suffixOf(const QString& fileName) {
  return QFileInfo(fileName).suffix().toLower();
}

// The title a file gives its article: its name without the suffix, trimmed and cut to
// the title limit; "导入的文章" when nothing is left.
QString titleFromFileName(const QString& fileName, qsizetype limit) {
  QString title = QFileInfo(fileName).completeBaseName().trimmed();
  if (title.isEmpty())
    title = QStringLiteral("导入的文章");
  if (title.size() > limit)
    title = title.left(title.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
  return title;
}

// Where to cut a line that is longer than `limit`: after the last sentence end in its
// second half, else after the last space there, else at `limit` (never between the two
// halves of a surrogate pair).
qsizetype cutPoint(QStringView line, qsizetype limit) {
  static const QString kSentenceEnds = QStringLiteral("。！？；…!?;.");
  // With a limit of 10 this tries cuts after 10 down to 6 characters, so a very early sentence end
  // does not leave a tiny piece.
  for (qsizetype i = limit; i > limit / 2; --i) {
    if (kSentenceEnds.contains(line.at(i - 1)))
      return i;
  }
  for (qsizetype i = limit; i > limit / 2; --i) {
    if (line.at(i - 1).isSpace())
      return i;
  }
  // For a limit of 2 or more this is at least 1, which splitArticleText needs to make progress.
  return line.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

QString problemFor(DecodedText::Problem problem, const QString& name) {
  switch (problem) {
    case DecodedText::Problem::empty:
      return QStringLiteral("「%1」里没有可以练习的文字。").arg(name);
    case DecodedText::Problem::binary:
      return QStringLiteral("「%1」不是文本文件，无法导入。请选择 .txt 或 .md 文件。").arg(name);
    case DecodedText::Problem::undecodable:
    case DecodedText::Problem::none:
      break;
  }
  return QStringLiteral("无法识别「%1」的文字编码，请用 UTF-8 另存后再导入。").arg(name);
}

}  // namespace

QStringList importableFilePatterns() {
  // These are the suffixes of the two constants above; both places change together.
  return {QStringLiteral("*.txt"), QStringLiteral("*.md"), QStringLiteral("*.markdown"),
          QStringLiteral("*.text")};
}

bool isImportableFileName(const QString& fileName) {
  const QString suffix = suffixOf(fileName);
  return kTextSuffixes.contains(suffix) || kMarkdownSuffixes.contains(suffix);
}

ArticleImport importArticleFile(const QString& path, qsizetype limit) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  ArticleImport result;
  if (!isImportableFileName(name)) {
    result.problem = QStringLiteral("「%1」不是 .txt 或 .md 文件，无法导入。").arg(name);
    return result;
  }
  QFile file(path);
  // isFile also turns away a folder that is named like a text file.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    result.problem = QStringLiteral("无法打开「%1」，请确认文件还在并且可以读取。").arg(name);
    return result;
  }
  // Checked before readAll, so an oversized file is not loaded into memory.
  if (file.size() > kArticleFileByteLimit) {
    result.problem = QStringLiteral("「%1」太大了（超过 4 MB），请分成几个文件再导入。").arg(name);
    return result;
  }
  const QByteArray bytes = file.readAll();
  // readAll returns what it got when reading fails midway; without this check a truncated article
  // would be imported.
  if (file.error() != QFileDevice::NoError) {
    result.problem = QStringLiteral("无法读取「%1」，请稍后再试。").arg(name);
    return result;
  }
  return importArticleBytes(bytes, name, limit);
}

ArticleImport importArticleBytes(const QByteArray& bytes, const QString& fileName,
                                 qsizetype limit) {
  ArticleImport result;
  const QString name = QFileInfo(fileName).fileName();
  const DecodedText decoded = decodeTextBytes(bytes);
  result.encoding = decoded.encoding;
  if (!decoded.ok()) {
    result.problem = problemFor(decoded.problem, name);
    return result;
  }
  QString text = decoded.text;
  // Pairs go first; otherwise each "\r\n" would turn into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('\f'), QLatin1Char('\n'));
  if (kMarkdownSuffixes.contains(suffixOf(name)))
    text = markdownToText(text);
  text = text.trimmed();
  // The decoder accepted the bytes, but Markdown conversion or trimming can still leave nothing.
  if (text.isEmpty()) {
    result.problem = problemFor(DecodedText::Problem::empty, name);
    return result;
  }
  result.title = titleFromFileName(name, kArticleTitleLimit);
  result.parts = numberedParts(result.title, text, limit);
  return result;
}

QStringList splitArticleText(const QString& text, qsizetype limit) {
  QStringList parts;
  QString current;
  const auto flush = [&] {
    // Trimming drops blank lines at a part's borders, and a part that is blank throughout is
    // skipped.
    const QString part = current.trimmed();
    if (!part.isEmpty())
      parts.append(part);
    current.clear();
  };
  for (QStringView line : QStringView(text).split(u'\n')) {
    while (line.size() > limit) {
      // What was gathered goes out first to keep the text's order. The tail left after the loop is
      // treated as an ordinary line and can share a part with the lines after it.
      flush();
      const qsizetype cut = cutPoint(line, limit);
      current = line.left(cut).toString();
      flush();
      line = line.mid(cut);
    }
    // Lines are packed while they fit, counting the joining line break: with a limit of 10, lines
    // of 4 and 5 make 4 + 1 + 5 = 10, and a next line of 3 starts a new part.
    const qsizetype needed = current.isEmpty() ? line.size() : current.size() + 1 + line.size();
    if (needed > limit)
      flush();
    if (!current.isEmpty())
      current.append(QLatin1Char('\n'));
    current.append(line);
  }
  flush();
  return parts;
}

QList<ImportedArticle> numberedParts(const QString& title, const QString& text, qsizetype limit) {
  const QStringList texts = splitArticleText(text, limit);
  QList<ImportedArticle> parts;
  // A single part keeps its title without a number.
  if (texts.size() == 1) {
    parts.append({title, texts.first()});
    return parts;
  }
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QString suffix =
        QStringLiteral("（") + chineseNumeral(static_cast<int>(i + 1)) + QStringLiteral("）");
    QString base = title;
    // If the title limit were 30, the suffix "（十二）" would take 4 and leave 26. At least 1 is kept
    // so that room - 1 is a valid index.
    const qsizetype room = std::max<qsizetype>(1, kArticleTitleLimit - suffix.size());
    if (base.size() > room)
      base = base.left(base.at(room - 1).isHighSurrogate() ? room - 1 : room);
    parts.append({base + suffix, texts.at(i)});
  }
  return parts;
}

QString chineseNumeral(int number) {
  static const QString digits = QStringLiteral("零一二三四五六七八九");
  // Numbers outside 1 to 999 are written in Arabic digits.
  if (number <= 0 || number >= 1000)
    return QString::number(number);
  const int hundreds = number / 100;
  const int tens = number / 10 % 10;
  const int ones = number % 10;
  QString text;
  if (hundreds > 0)
    text += digits.at(hundreds) + QStringLiteral("百");
  if (tens > 0) {
    // "十二", but "一百一十二".
    if (tens > 1 || hundreds > 0)
      text += digits.at(tens);
    text += QStringLiteral("十");
  } else if (hundreds > 0 && ones > 0) {
    // A zero fills the gap of missing tens between hundreds and ones: 105 is "一百零五", while 100
    // stays "一百".
    text += digits.at(0);
  }
  if (ones > 0)
    text += digits.at(ones);
  return text;
}
