/*
 * Turns Markdown source into plain text one line at a time, using regular expressions and no parse
 * tree. The whole source is cleaned first: line ends, HTML comments, then front matter. After that
 * each line is copied as code, dropped as pure markup, or passed through the block, table and
 * inline steps in that order. The only state carried between lines is whether a fence is open and
 * what was last put out, which decides whether an underline belongs to a heading.
 */
#include "data/markdown_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isRule(const QString& line) {
  // The back-reference asks for the same mark throughout: "* * *" and "-----" match, "*-*" does
  // not.
  static const QRegularExpression rule(QStringLiteral(R"(^ {0,3}([-*_])( *\1){2,} *$)"));
  return rule.match(line).hasMatch();
}

bool isTableSeparator(const QString& line) {
  // The outer pipes are optional and one cell is enough, so "|---|:--:|" matches and so does a
  // bare "--".
  static const QRegularExpression separator(QStringLiteral(R"(^ *\|? *:?-{2,}:? *(\| *:?-{2,}:? *)*\|? *$)"));
  return separator.match(line).hasMatch();
}

// Drops the block markers at the start of a line: quote marks, a heading's hashes, a
// list item's bullet or number, a task's box.
QString withoutBlockMarkers(QString line) {
  static const QRegularExpression quote(QStringLiteral(R"(^ {0,3}(> ?)+)"));
  static const QRegularExpression heading(QStringLiteral(R"(^ {0,3}#{1,6}(\s+|$))"));
  static const QRegularExpression closingHashes(QStringLiteral(R"(\s+#+\s*$)"));
  static const QRegularExpression bullet(QStringLiteral(R"(^\s*([-*+]|\d{1,9}[.)])\s+(\[[ xX]\]\s+)?)"));
  // Quote marks go first because the other patterns are anchored at the line start: "> ## Title"
  // shows its hashes only once the "> " is gone.
  line.remove(quote);
  if (heading.match(line).hasMatch()) {
    line.remove(heading);
    // Trailing hashes go only from a line that opened as a heading, so a plain line ending in " #"
    // keeps them.
    line.remove(closingHashes);
  }
  line.remove(bullet);
  return line;
}

// Inline marks: images go, links and code keep their text, emphasis loses its stars and
// underscores (those inside a word, as in snake_case, stay), tags go, escapes resolve.
QString withoutInlineMarks(QString line) {
  static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\([^)]*\))"));
  static const QRegularExpression link(QStringLiteral(R"(\[([^\]]*)\]\([^)]*\))"));
  static const QRegularExpression referenceLink(QStringLiteral(R"(\[([^\]]+)\]\[[^\]]*\])"));
  static const QRegularExpression autolink(QStringLiteral(R"(<((https?|mailto):[^>\s]+)>)"));
  static const QRegularExpression tag(QStringLiteral(R"(</?[A-Za-z][A-Za-z0-9-]*(\s[^<>]*)?/?>)"));
  static const QRegularExpression code(QStringLiteral(R"(`+([^`]*)`+)"));
  static const QRegularExpression strong(QStringLiteral(R"((\*\*|__)(?=\S)(.+?)(?<=\S)\1)"));
  static const QRegularExpression starEmphasis(QStringLiteral(R"(\*(?=\S)(.+?)(?<=\S)\*)"));
  static const QRegularExpression underscoreEmphasis(
      QStringLiteral(R"((?<![A-Za-z0-9])_(?=\S)(.+?)(?<=\S)_(?![A-Za-z0-9]))"));
  static const QRegularExpression strike(QStringLiteral(R"(~~(.+?)~~)"));
  static const QRegularExpression escape(QStringLiteral(R"(\\([\\`*_{}\[\]()#+\-.!|>~]))"));
  // Images go before links, since the link pattern also fits the bracketed part of an image and
  // would leave "!alt" behind. A linked image "[![a](b)](c)" becomes "[](c)" here and then
  // nothing.
  line.remove(image);
  line.replace(link, QStringLiteral("\\1"));
  line.replace(referenceLink, QStringLiteral("\\1"));
  line.replace(autolink, QStringLiteral("\\1"));
  line.remove(tag);
  line.replace(code, QStringLiteral("\\1"));
  // Double marks go before single ones. "***a***" becomes "*a*" here and "a" in the next step; the
  // single-star pattern run first would take "**a**" only down to "*a*". Group 1 is the delimiter,
  // so the text is group 2.
  line.replace(strong, QStringLiteral("\\2"));
  line.replace(starEmphasis, QStringLiteral("\\1"));
  line.replace(underscoreEmphasis, QStringLiteral("\\1"));
  line.replace(strike, QStringLiteral("\\1"));
  line.replace(escape, QStringLiteral("\\1"));
  return line;
}

// A table row's cells, separated by two spaces.
QString tableRowText(const QString& line) {
  QStringList cells = line.trimmed().split(QLatin1Char('|'));
  // "| a | b |" splits into "", " a ", " b ", "" and gives "a  b". Only one blank piece goes at
  // each end, so an empty first cell inside the pipes still holds its place.
  if (!cells.isEmpty() && cells.first().trimmed().isEmpty())
    cells.removeFirst();
  if (!cells.isEmpty() && cells.last().trimmed().isEmpty())
    cells.removeLast();
  for (QString& cell : cells) cell = cell.trimmed();
  return cells.join(QStringLiteral("  "));
}

}  // namespace

QString markdownToText(const QString& markdown) {
  static const QRegularExpression fence(QStringLiteral(R"(^ {0,3}(```|~~~))"));
  static const QRegularExpression definition(QStringLiteral(R"(^ {0,3}\[[^\]]+\]:\s*\S+)"));
  // Rules and runs of two or more hyphens are dropped by earlier tests, which leaves this one "="
  // runs and a lone "-". It counts only below a non-blank output line.
  static const QRegularExpression setextUnderline(QStringLiteral(R"(^ {0,3}(=+|-+) *$)"));
  static const QRegularExpression htmlComment(QStringLiteral(R"(<!--.*?-->)"),
                                              QRegularExpression::DotMatchesEverythingOption);
  QString source = markdown;
  // The pair is replaced before the lone "\r"; the other way round, each "\r\n" would become two
  // line breaks.
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  source.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Done before the split because a comment may span several lines.
  source.remove(htmlComment);
  QStringList lines = source.split(QLatin1Char('\n'));
  // Front matter: a block between two "---" lines at the very start.
  if (!lines.isEmpty() && lines.first().trimmed() == QLatin1String("---")) {
    for (qsizetype end = 1; end < lines.size(); ++end) {
      const QString marker = lines.at(end).trimmed();
      if (marker == QLatin1String("---") || marker == QLatin1String("...")) {
        // Erases both markers and what lies between: with the closing one at index 2, three lines
        // go. Without a closing marker nothing is erased and the first "---" is later dropped as a
        // rule.
        lines.erase(lines.begin(), lines.begin() + end + 1);
        break;
      }
    }
  }
  QStringList out;
  bool inFence = false;
  for (const QString& line : lines) {
    if (fence.match(line).hasMatch()) {
      inFence = !inFence;
      continue;
    }
    if (inFence) {
      // Code is copied before the markup tests, so a "---" or "# x" inside a fence stays as
      // written.
      out.append(line);
      continue;
    }
    if (isRule(line) || definition.match(line).hasMatch() || isTableSeparator(line))
      continue;
    // A setext heading's underline.
    if (!out.isEmpty() && !out.last().trimmed().isEmpty() &&
        setextUnderline.match(line).hasMatch())
      continue;
    // Markers go before the table test so that a quoted row, "> | a | b |", is seen to start with
    // a pipe.
    QString text = withoutBlockMarkers(line);
    if (text.trimmed().startsWith(QLatin1Char('|')))
      text = tableRowText(text);
    out.append(withoutInlineMarks(text));
  }
  return out.join(QLatin1Char('\n'));
}
