#pragma once
// The content catalog: the lessons, poems, game textbooks and the character-to-pinyin
// table of the three JSON asset files ("data/catalog.json", "data/game_textbooks.json",
// "data/pinyin.json" below an asset root), read once at start-up and then shared,
// read-only, for the life of the process. It answers the look-ups of the screens and
// turns the user's own articles into Chinese pinyin lessons.
//
// Start-up loads it once, on a thread of its own, and stops when a required file is missing or
// malformed:
//
//   try {
//     Catalog::load();  // sets Catalog::instance()
//   } catch (const CatalogError& error) {
//     qWarning().noquote() << error.what();  // technical detail, for the debug output
//     // show error.userMessage() (short Chinese text) in a message window, exit with 1
//   }
//
// After a successful load, defaultLevel() and defaultTextbookFor(GameScript::english)
// never return null: a load whose game content has no English textbook with a level
// fails instead. Every other look-up returns null (or an empty list) for "none".
// Records are immutable and shared by reference; nothing here is thread-safe, and
// nothing needs to be: after start-up the catalog only answers reads on the UI thread.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/pinyin_table.h"
#include "models/article.h"
#include "models/game.h"
#include "models/lesson.h"
#include "models/poem.h"
#include "models/practice_mode.h"

// Loading failed: a required asset file is unreadable, not JSON, or breaks the schema.
class CatalogError : public std::runtime_error {
 public:
  // `file` is the asset's file name ("catalog.json" …); `detail` the technical reason.
  CatalogError(QString file, const std::string& detail);

  const QString& file() const { return _file; }
  // A short Chinese sentence for the start-up message window; names the file, never
  // the technical reason.
  QString userMessage() const;

 private:
  QString _file;
};

class Catalog;
using CatalogPtr = std::shared_ptr<const Catalog>;

class Catalog {
 public:
  // File names below "<asset root>/data/".
  static constexpr const char* kCatalogFile = "catalog.json";
  static constexpr const char* kGameTextbooksFile = "game_textbooks.json";
  static constexpr const char* kPinyinFile = "pinyin.json";

  // Reads and decodes the three files from the program's asset roots (AssetPaths::roots)
  // or the given ones, each file from the first root that holds it; sets
  // instance() and returns the catalog. Where the root of "catalog.json" also holds a
  // content image made from exactly these files, the image is read instead. Throws CatalogError
  // when "catalog.json" or "pinyin.json" is unreadable or malformed, or when neither
  // "game_textbooks.json" nor the "game" object of "catalog.json" holds usable game content.
  static CatalogPtr load();
  static CatalogPtr load(const QStringList& assetRoots);

  // The content image: the decoded catalog in a binary form that loads without parsing
  // JSON, made at build time and shipped beside the files ("data/content.image"). It
  // names the size and modification time of each file it was made from and stands in
  // for them only while they still match; otherwise the files are read.
  static constexpr const char* kImageFile = "content.image";
  // The image of the files in the asset roots, decoded from the JSON files themselves
  // whatever image lies beside them. Throws CatalogError as load() does.
  static QByteArray buildImage(const QStringList& assetRoots);

  // Decodes file contents without touching instance(). `gameTextbooks` is none when
  // that file could not be read. Throws CatalogError as load() does.
  static CatalogPtr decode(const QByteArray& catalog, const QByteArray& pinyin,
                           const std::optional<QByteArray>& gameTextbooks);

  // The catalog of the last successful load(); an empty catalog before that.
  static const Catalog& instance();

  // The catalog was read from a content image rather than from the JSON files.
  bool readFromImage() const { return _readFromImage; }

  // All game levels in file order.
  const QList<GameLevelPtr>& levels() const { return _levels; }
  // The game textbooks of each script, in textbook order (grade, term, title).
  const QList<GameTextbookPtr>& chineseTextbooks() const { return _chineseTextbooks; }
  const QList<GameTextbookPtr>& englishTextbooks() const { return _englishTextbooks; }
  // All lessons and poems in file order. Read from the content image, the poems are
  // decoded when first asked for: the home screen needs only their number.
  const QList<LessonPtr>& lessons() const { return _lessons; }
  const QList<PoemPtr>& poems() const;
  qsizetype poemCount() const { return _poemCount; }
  // The pinyin with tone marks of one character; none when the table has no entry.
  std::optional<QString> pinyinOf(char32_t character) const { return pinyin().readingOf(character); }
  // The characters of the pinyin table, in ascending order.
  QList<char32_t> pinyinCharacters() const { return pinyin().characters(); }

  // The textbook with this id among the Chinese textbooks, then the English ones.
  GameTextbookPtr textbook(const QString& id) const;
  // The first level in levels() with this id.
  GameLevelPtr level(const QString& id) const;
  // The first level of the first English textbook.
  GameLevelPtr defaultLevel() const;
  // English: the first English textbook. Chinese: "zh-3a" when present, otherwise the
  // first Chinese textbook; null when the content has no Chinese textbook.
  GameTextbookPtr defaultTextbookFor(GameScript script) const;
  // The textbooks of the script with exactly this grade, in textbook order.
  QList<GameTextbookPtr> textbooksForGrade(GameScript script, int grade) const;
  // The distinct grades of the script's textbooks, ascending, with 0 (no grade) last.
  QList<int> gradesFor(GameScript script) const;

  // The lessons of the mode in file order.
  QList<LessonPtr> lessonsFor(PracticeMode mode) const;
  // The first lesson with this mode and id.
  LessonPtr baseLesson(PracticeMode mode, const QString& id) const;
  // The first poem whose lessonID is `lessonID`.
  PoemPtr poemByLessonID(const QString& lessonID) const;
  // A catalog lesson; for the Chinese mode also a poem's lesson or, for the id
  // "custom-" + an article's id, the lesson made from that article, in the mode of its
  // text; for the English articles mode also that of an own article. Null when nothing
  // matches.
  LessonPtr resolveLesson(PracticeMode mode, const QString& id, const ArticleList& articles) const;
  // The lesson after `lesson` among its mode's lessons, the poems or the articles; null
  // after the last one.
  LessonPtr nextLesson(const LessonData& lesson, const ArticleList& articles) const;
  // A new lesson of the article in the mode its text is practised in (articleModeOf):
  // for a Chinese text a pinyin lesson — lines trimmed, empty ones dropped, long ones cut
  // into pieces of 22; Chinese characters typed as their toneless pinyin, ASCII letters
  // and digits as themselves, everything else passed over; for an English text a lesson
  // of the English articles mode (english_article_lesson.h).
  LessonPtr lessonFromArticle(const CustomArticle& article) const;

 private:
  Catalog() = default;

  // The image at `path` when it names exactly `sources`; null otherwise, or when it
  // does not decode (after a warning).
  static CatalogPtr _readImage(const QString& path, const QByteArray& sources,
                               std::function<CatalogPtr()> readFiles);
  // Reads and decodes the JSON files; throws CatalogError as load() does.
  static CatalogPtr _readFiles(const QString& catalogPath, const QString& pinyinPath,
                               const QString& gamesPath);
  // The image of this catalog, naming `sources` (see catalog_image.h).
  QByteArray _image(const QByteArray& sources) const;
  // The catalog of an image of this format that names exactly `sources`; null for any
  // other image. Throws CatalogImageError when the rest of the bytes do not decode.
  static std::shared_ptr<Catalog> _fromImage(QByteArrayView image, QByteArrayView sources);

  // A part of an image that waits until it is first asked for (see catalog_image.h).
  struct LaterSection;
  // Read from an image, the pinyin table and the poems are decoded when first asked for:
  // the home screen needs neither. On damage, they are read from the files instead.
  const PinyinTable& pinyin() const;
  void _decodePinyin() const;
  void _decodePoems() const;
  // Decodes a part that waited in an image with `read`; takes it from the content files
  // with `fromFiles` when the part turns out damaged (after a warning).
  template <typename Part, typename Read, typename FromFiles>
  static Part _decodeLater(const LaterSection& section, const char* name, Read read,
                           FromFiles fromFiles);

  QList<GameLevelPtr> _levels;
  QList<GameTextbookPtr> _chineseTextbooks;
  QList<GameTextbookPtr> _englishTextbooks;
  QList<LessonPtr> _lessons;
  mutable QList<PoemPtr> _poems;
  qsizetype _poemCount = 0;
  mutable std::shared_ptr<LaterSection> _poemSection;  // set while the poems wait in an image
  mutable std::once_flag _poemsDecoded;
  mutable PinyinTable _pinyin;
  mutable std::shared_ptr<LaterSection> _pinyinSection;  // likewise the pinyin table
  mutable std::once_flag _pinyinDecoded;
  bool _readFromImage = false;
};
