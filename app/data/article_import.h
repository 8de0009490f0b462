#pragma once
// Articles from the learner's own files: a ".txt" or ".md" file read whole, its encoding
// detected (see text_file_decoder.h), Markdown reduced to its text, the title taken from
// the file name, and a text longer than one article may hold cut into numbered parts
// ("…（一）", "…（二）"). Whether to store several parts is the learner's choice; this unit
// only proposes them. A file that is not a text file, or that no encoding decodes, gives
// a Chinese message and no part. Widget-free; safe from any thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The longest body one article holds, in UTF-16 code units: a practice lesson draws every
// unit on each rebuild, and longer texts are better practised in parts.
constexpr qsizetype kArticleTextLimit = 5000;
// The longest title (the editor's limit).
constexpr qsizetype kArticleTitleLimit = 40;
// Files larger than this are refused before they are read.
constexpr qint64 kArticleFileByteLimit = 4 * 1024 * 1024;

struct ImportedArticle {
  QString title;
  QString text;  // trimmed, lines separated by "\n"
  bool operator==(const ImportedArticle&) const = default;
};

struct ArticleImport {
  QString title;                   // from the file name, before any part number
  QList<ImportedArticle> parts;    // one when the text fits, else the numbered parts
  std::optional<QString> problem;  // a Chinese sentence when nothing could be imported
  QString encoding;                // the detected encoding, for diagnostics

  bool ok() const { return !problem.has_value(); }
  bool split() const { return parts.size() > 1; }
};

// The file name patterns the import dialogs offer.
QStringList importableFilePatterns();
// True for a file name ending in ".txt", ".text", ".md" or ".markdown" (any case).
bool isImportableFileName(const QString& fileName);

// Reads and imports the file at `path`.
ArticleImport importArticleFile(const QString& path, qsizetype limit = kArticleTextLimit);
// Imports the contents of a file called `fileName` (its suffix says whether it is
// Markdown; its base name gives the title).
ArticleImport importArticleBytes(const QByteArray& bytes, const QString& fileName,
                                 qsizetype limit = kArticleTextLimit);

// A text as parts of at most `limit` code units, cut between lines where it can, inside
// a long line after the end of a sentence, after a space, or (failing those) anywhere but
// inside a character. Parts are trimmed; empty ones are dropped.
QStringList splitArticleText(const QString& text, qsizetype limit = kArticleTextLimit);
// The parts of `text` titled "title（一）", "title（二）" … (a title of one part alone stays
// as it is); each title fits `kArticleTitleLimit`.
QList<ImportedArticle> numberedParts(const QString& title, const QString& text,
                                     qsizetype limit = kArticleTextLimit);
// 1 → "一", 10 → "十", 21 → "二十一", 105 → "一百零五"; digits from 1000 on.
QString chineseNumeral(int number);
