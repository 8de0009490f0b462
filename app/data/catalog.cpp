/*
 * Loads the catalog from the binary image when that matches the content files and from the JSON
 * files otherwise, then answers look-ups by walking its lists in order. load() tries _readImage()
 * first and _readFiles() second, and sets the shared instance that instance() hands out. Poems and
 * the pinyin table read from an image stay undecoded until first asked for, so the look-ups reach
 * them through poems() and pinyin() and not through the fields. Lessons of poems and own articles
 * are not in the lesson list; resolveLesson() and nextLesson() turn to those sources after it.
 */
#include "data/catalog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

#include "data/article_lesson.h"
#include "data/catalog_files.h"
#include "data/catalog_image.h"
#include "data/catalog_reader.h"
#include "data/english_article_lesson.h"
#include "data/game_content.h"
#include "services/asset_paths.h"
#include "services/mapped_file.h"

using namespace jsonfields;

namespace {

// The pointer range needs no terminating zero. Malformed text throws Json::exception, which
// decode() catches to try its second source of game content.
Json parseJson(const QByteArray& bytes) {
  return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

// A static inside the function exists from the first call on, whatever the order in which other
// statics are built. It returns a reference so that load() can assign through it.
CatalogPtr& currentInstance() {
  static CatalogPtr catalog;
  return catalog;
}

}  // namespace

// The base class is initialised before the member, so the message is built from `file` before the
// move empties it.
CatalogError::CatalogError(QString file, const std::string& detail)
    : std::runtime_error(toStd(file) + ": " + detail), _file(std::move(file)) {}

QString CatalogError::userMessage() const {
  return QStringLiteral("内容文件“%1”缺失或已损坏，键织无法启动。请重新安装后再试。").arg(_file);
}

CatalogPtr Catalog::load() {
  return load(AssetPaths::roots());
}

CatalogPtr Catalog::load(const QStringList& assetRoots) {
  const CatalogFiles files(assetRoots);
  // The files hold where the image is missing or out of date, and for a part of it that
  // turns out damaged when first read.
  const auto readFiles = [files] { return _readFiles(files.catalog, files.pinyin, files.games); };
  // Only the directory where "catalog.json" was found is searched for the image, not the other
  // roots.
  const QString image = QFileInfo(files.catalog).dir().filePath(QLatin1String(kImageFile));
  CatalogPtr loaded = _readImage(image, files.sources(), readFiles);
  if (!loaded)
    loaded = readFiles();
  // Reached only on success: when reading the files throws, the previous instance stays in place.
  currentInstance() = loaded;
  return loaded;
}

// Goes straight to _readFiles(), so neither an existing image nor instance() plays a part.
QByteArray Catalog::buildImage(const QStringList& assetRoots) {
  const CatalogFiles files(assetRoots);
  return _readFiles(files.catalog, files.pinyin, files.games)->_image(files.sources());
}

CatalogPtr Catalog::_readImage(const QString& path, const QByteArray& sources,
                               std::function<CatalogPtr()> readFiles) {
  // The pinyin table and the poems are passed over: only the rest is read now.
  auto image = std::make_unique<MappedFile>(path, MappedFile::ReadAhead::none);
  // An image that cannot be opened is an ordinary case and gives no warning; load() reads the
  // files.
  if (!image->isOpen())
    return nullptr;
  std::shared_ptr<Catalog> catalog;
  try {
    // An image made from other files than these is out of date: the files hold.
    catalog = _fromImage(image->bytes(), sources);
  } catch (const CatalogImageError& error) {
    qWarning().noquote() << QDir::toNativeSeparators(path) << "cannot be used:" << error.what()
                         << "- reading the content files instead";
    return nullptr;
  }
  // Null here means that the image names other sources, so nothing is attached and load() turns to
  // the files.
  if (catalog) {
    // Both waiting sections share ownership of the mapping, because their bytes are decoded after
    // this call has returned. Each also gets `readFiles`, its way back to the JSON files if its
    // bytes turn out damaged.
    const std::shared_ptr<MappedFile> file(std::move(image));
    for (LaterSection* section : {catalog->_pinyinSection.get(), catalog->_poemSection.get()}) {
      section->bytes = file->section(section->offset, section->size);
      section->file = file;
      section->readFiles = readFiles;
    }
    file->releaseWhole();
  }
  return catalog;
}

// The first caller decodes while concurrent ones wait for it. If decoding throws, the flag stays
// unset and the next call tries again.
const PinyinTable& Catalog::pinyin() const {
  std::call_once(_pinyinDecoded, [this] { _decodePinyin(); });
  return _pinyin;
}

const QList<PoemPtr>& Catalog::poems() const {
  std::call_once(_poemsDecoded, [this] { _decodePoems(); });
  return _poems;
}

CatalogPtr Catalog::_readFiles(const QString& catalogPath, const QString& pinyinPath,
                               const QString& gamesPath) {
  std::string error;
  const std::unique_ptr<MappedFile> catalog = readAsset(catalogPath, &error);
  if (!catalog)
    throw CatalogError(QString::fromLatin1(kCatalogFile), error);
  const std::unique_ptr<MappedFile> pinyin = readAsset(pinyinPath, &error);
  if (!pinyin)
    throw CatalogError(QString::fromLatin1(kPinyinFile), error);
  // No error text is asked for, since this file may be missing: decode() then gets no game bytes
  // and uses the copy in the catalog file.
  const std::unique_ptr<MappedFile> games = readAsset(gamesPath, nullptr);
  return decode(catalog->bytes(), pinyin->bytes(),
                games ? std::optional<QByteArray>(games->bytes()) : std::nullopt);
}

CatalogPtr Catalog::decode(const QByteArray& catalogBytes, const QByteArray& pinyinBytes,
                           const std::optional<QByteArray>& gameBytes) {
  const QString catalogFile = QString::fromLatin1(kCatalogFile);
  CatalogDocument document;
  try {
    document = readCatalogDocument(catalogBytes);
  } catch (const JsonFieldError& error) {
    throw CatalogError(catalogFile, error.what());
  }
  const Json& root = document.rest;

  // The constructor is private, which std::make_shared could not call.
  auto catalog = std::shared_ptr<Catalog>(new Catalog);
  try {
    catalog->_pinyin = readPinyinTable(pinyinBytes);
  } catch (const JsonFieldError& error) {
    throw CatalogError(QString::fromLatin1(kPinyinFile), error.what());
  }

  // The game file wins; the copy inside the catalog file stands in when the game file
  // is missing, is not JSON or does not decode.
  std::optional<GameContent> games;
  // Stands when there are no game bytes at all; otherwise the reason of the failed attempt
  // replaces it. Either way it opens the message thrown if the fallback fails too.
  std::string gameError = "cannot be read";
  if (gameBytes) {
    try {
      games = decodeGameContent(parseJson(*gameBytes));
    } catch (const Json::exception& error) {
      gameError = error.what();
    } catch (const JsonFieldError& error) {
      gameError = error.what();
    }
  }
  if (!games) {
    const auto fallback = root.find("game");
    if (fallback == root.end())
      throw CatalogError(QString::fromLatin1(kGameTextbooksFile),
                         gameError + "; the catalog has no \"game\" object");
    try {
      games = decodeGameContent(*fallback);
    } catch (const JsonFieldError& error) {
      throw CatalogError(QString::fromLatin1(kGameTextbooksFile),
                         gameError + "; the \"game\" object of the catalog: " + error.what());
    }
  }
  catalog->_levels = std::move(games->levels);
  catalog->_chineseTextbooks = std::move(games->chineseTextbooks);
  catalog->_englishTextbooks = std::move(games->englishTextbooks);

  catalog->_lessons = std::move(document.lessons);
  catalog->_poems = std::move(document.poems);
  // Kept apart from the list so that poemCount() can answer while the poems of an image are still
  // undecoded.
  catalog->_poemCount = catalog->_poems.size();
  return catalog;
}

// Before the first load the shared empty catalog is returned, so callers get a valid object whose
// look-ups find nothing. The reference owns nothing: a later load() drops the old catalog unless
// someone still holds its CatalogPtr.
const Catalog& Catalog::instance() {
  static const Catalog empty;
  const CatalogPtr& catalog = currentInstance();
  return catalog ? *catalog : empty;
}

GameTextbookPtr Catalog::textbook(const QString& id) const {
  for (const QList<GameTextbookPtr>* list : {&_chineseTextbooks, &_englishTextbooks}) {
    for (const GameTextbookPtr& textbook : *list) {
      if (textbook->id == id)
        return textbook;
    }
  }
  return nullptr;
}

GameLevelPtr Catalog::level(const QString& id) const {
  for (const GameLevelPtr& level : _levels) {
    if (level->id == id)
      return level;
  }
  return nullptr;
}

// Only the first English textbook counts: if it has no levels the result is null, even when a
// later one has some.
GameLevelPtr Catalog::defaultLevel() const {
  if (_englishTextbooks.isEmpty() || _englishTextbooks.first()->levels.isEmpty())
    return nullptr;
  return _englishTextbooks.first()->levels.first();
}

GameTextbookPtr Catalog::defaultTextbookFor(GameScript script) const {
  if (script == GameScript::english)
    return _englishTextbooks.isEmpty() ? nullptr : _englishTextbooks.first();
  for (const GameTextbookPtr& textbook : _chineseTextbooks) {
    if (textbook->id == QLatin1String("zh-3a"))
      return textbook;
  }
  return _chineseTextbooks.isEmpty() ? nullptr : _chineseTextbooks.first();
}

QList<GameTextbookPtr> Catalog::textbooksForGrade(GameScript script, int grade) const {
  QList<GameTextbookPtr> result;
  const QList<GameTextbookPtr>& textbooks =
      script == GameScript::chinese ? _chineseTextbooks : _englishTextbooks;
  for (const GameTextbookPtr& textbook : textbooks) {
    if (textbook->grade == grade)
      result.append(textbook);
  }
  return result;
}

QList<int> Catalog::gradesFor(GameScript script) const {
  QList<int> grades;
  const QList<GameTextbookPtr>& textbooks =
      script == GameScript::chinese ? _chineseTextbooks : _englishTextbooks;
  for (const GameTextbookPtr& textbook : textbooks) {
    if (!grades.contains(textbook->grade))
      grades.append(textbook->grade);
  }
  std::sort(grades.begin(), grades.end());
  // Sorting puts 0 ahead of the real grades; it is taken out and added again at the end. Grades 4,
  // 0, 3 become 0, 3, 4 and then 3, 4, 0.
  if (grades.removeOne(0))
    grades.append(0);
  return grades;
}

QList<LessonPtr> Catalog::lessonsFor(PracticeMode mode) const {
  QList<LessonPtr> result;
  for (const LessonPtr& lesson : _lessons) {
    if (lesson->mode == mode)
      result.append(lesson);
  }
  return result;
}

LessonPtr Catalog::baseLesson(PracticeMode mode, const QString& id) const {
  for (const LessonPtr& lesson : _lessons) {
    if (lesson->mode == mode && lesson->id == id)
      return lesson;
  }
  return nullptr;
}

// Goes through poems(), so the first call may decode the poems of an image.
PoemPtr Catalog::poemByLessonID(const QString& lessonID) const {
  for (const PoemPtr& poem : poems()) {
    if (poem->lessonID == lessonID)
      return poem;
  }
  return nullptr;
}

LessonPtr Catalog::resolveLesson(PracticeMode mode, const QString& id,
                                 const ArticleList& articles) const {
  // A catalog lesson wins over a poem or an article with the same id.
  if (LessonPtr lesson = baseLesson(mode, id))
    return lesson;
  // An own article's lesson has the mode its text is practised in, whichever of the two
  // modes of own articles the route names: "next lesson" goes from an English article
  // to a Chinese one in the route of the first.
  if (mode == PracticeMode::articles) {
    for (const CustomArticle& article : articles) {
      if (QStringLiteral("custom-") + article.id == id)
        return lessonFromArticle(article);
    }
    return nullptr;
  }
  // Poems and own articles are reachable only in the two modes handled here; any other mode has
  // catalog lessons alone.
  if (mode != PracticeMode::chinese)
    return nullptr;
  if (PoemPtr poem = poemByLessonID(id))
    return poem->asLesson();
  for (const CustomArticle& article : articles) {
    if (QStringLiteral("custom-") + article.id == id)
      return lessonFromArticle(article);
  }
  return nullptr;
}

LessonPtr Catalog::nextLesson(const LessonData& lesson, const ArticleList& articles) const {
  const QList<LessonPtr> siblings = lessonsFor(lesson.mode);
  for (qsizetype i = 0; i < siblings.size(); ++i) {
    if (siblings[i]->id == lesson.id) {
      if (i + 1 < siblings.size())
        return siblings[i + 1];
      // The last lesson of its mode does not return null at once: its id is still looked for among
      // the poems and the articles.
      break;
    }
  }
  if (const PoemPtr poem = poemByLessonID(lesson.id)) {
    // The local variable hides the method of the same name, hence `this->`.
    const QList<PoemPtr>& poems = this->poems();
    for (qsizetype i = 0; i < poems.size(); ++i) {
      if (poems[i]->id == poem->id) {
        if (i + 1 < poems.size())
          return poems[i + 1]->asLesson();
        break;
      }
    }
  }
  // Follows the order of the given list. With articles 7 and 9, "custom-7" leads to a new lesson
  // of 9, and "custom-9" to null.
  for (qsizetype i = 0; i < articles.size(); ++i) {
    if (QStringLiteral("custom-") + articles[i].id == lesson.id) {
      if (i + 1 < articles.size())
        return lessonFromArticle(articles[i + 1]);
      break;
    }
  }
  return nullptr;
}

LessonPtr Catalog::lessonFromArticle(const CustomArticle& article) const {
  if (articleModeOf(article.text) == PracticeMode::articles)
    return englishArticleLesson(article);
  // articleLesson() calls the function only while it runs, so capturing `this` does not tie the
  // finished lesson to this catalog.
  return articleLesson(article, [this](char32_t character) { return pinyinOf(character); });
}
