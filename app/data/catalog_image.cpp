/*
 * Turns a catalog into one little-endian byte image and reads it back without parsing JSON. The
 * writer gathers records and unit texts in separate buffers, which are joined behind a head naming
 * the source files. The reader walks the same bytes strictly forwards, so a field added, dropped
 * or moved on one side needs the same change on the other. Reading first yields lessons, levels
 * and textbooks, while the pinyin table and the poems are only stepped over and their place noted.
 * These are decoded later with the shared text handles, and come from the content files if their
 * bytes turn out damaged.
 */
#include "data/catalog_image.h"

#include <QDebug>
#include <QHash>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "data/catalog.h"

namespace {

constexpr char kMagic[4] = {'T', 'L', 'C', 'I'};
// The reader turns down an image with any other number here, so a change to the layout below has
// to change it too.
constexpr quint32 kVersion = 2;
// Shares a 32-bit word with a text index, so indexes must stay below 2^31.
constexpr quint32 kLineBreakFlag = quint32(1) << 31;

// Builds the image in memory. The unit texts and readings go to a table of their own,
// written ahead of the records that name them by index.
class ImageWriter {
 public:
  void u32(quint32 value) { appendLittle(&_body, value); }
  void i64(qint64 value) { appendLittle(&_body, value); }
  // Stores the bit pattern, so the number comes back exactly as it was.
  void f64(double value) { i64(std::bit_cast<qint64>(value)); }
  void count(qsizetype size) { u32(static_cast<quint32>(size)); }
  // Starts a section that a reader may pass over: its size in bytes goes first.
  qsizetype beginSection() {
    // A placeholder that endSection() fills in once the size is known. The position is handed out
    // as an offset because the buffer may move as it grows.
    u32(0);
    return _body.size();
  }
  // Takes the offset that beginSection() returned and writes the size into the four bytes just
  // before it. With start 104 and a body of 150 bytes, 46 goes into bytes 100 to 103.
  void endSection(qsizetype start) {
    const quint32 size = qToLittleEndian(static_cast<quint32>(_body.size() - start));
    std::memcpy(_body.data() + start - sizeof size, &size, sizeof size);
  }
  void text(const QString& text) { appendText(&_body, text); }
  void texts(const QStringList& texts) {
    count(texts.size());
    for (const QString& text : texts) this->text(text);
  }

  // The index of a unit text or reading in the table; 0 for none.
  quint32 textIndex(const QString* text) {
    // Indexes 0 and 1 stand for no text and the empty text and take no room in the table;
    // readTextTable() puts the matching handles in those two places.
    if (!text)
      return 0;
    if (text->isEmpty())
      return 1;
    const auto known = _indexOf.constFind(*text);
    if (known != _indexOf.constEnd())
      return *known;
    // The first text stored gets index 2, the next 3, and so on. The index must be taken before
    // the append, which changes the size it comes from.
    const quint32 index = quint32(_table.size() + 2);
    _indexOf.insert(*text, index);
    _table.append(*text);
    return index;
  }

  void units(const QList<PracticeUnit>& units) {
    count(units.size());
    for (const PracticeUnit& unit : units) {
      // A unit is exactly three 32-bit words, 12 bytes, and units() in the reader steps by that
      // size. The top bit of the first word carries the line break: text index 5 with a break is
      // stored as 0x80000005.
      u32(textIndex(&unit.c()) | (unit.nl() ? kLineBreakFlag : 0));
      u32(textIndex(unit.req()));
      u32(textIndex(unit.py()));
    }
  }

  // Puts the table ahead of the body although it is complete only after the last record is
  // written, so that a reader has the handles before it meets an index.
  QByteArray image(const QByteArray& sources) const {
    QByteArray image(kMagic, sizeof kMagic);
    appendLittle(&image, kVersion);
    appendLittle(&image, static_cast<quint32>(sources.size()));
    image.append(sources);
    appendLittle(&image, static_cast<quint32>(_table.size()));
    for (const QString& text : _table) appendText(&image, text);
    image.append(_body);
    return image;
  }

 private:
  template <typename Number>
  static void appendLittle(QByteArray* bytes, Number value) {
    const Number little = qToLittleEndian(value);
    bytes->append(reinterpret_cast<const char*>(&little), sizeof little);
  }
  static void appendText(QByteArray* bytes, const QString& text) {
    // The length counts UTF-16 code units, two bytes each, so a two-letter text takes 4 + 4 = 8
    // bytes and a character outside the basic plane counts as two.
    appendLittle(bytes, static_cast<quint32>(text.size()));
    const qsizetype at = bytes->size();
    bytes->resize(at + text.size() * 2);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes->data() + at);
  }

  QByteArray _body;
  QStringList _table;
  QHash<QString, quint32> _indexOf;
};

// Reads an image front to back; every read checks that the bytes hold it.
class ImageReader {
 public:
  // Keeps pointers into `bytes` without copying them, so the buffer must outlive the reader.
  // `handles` is given when reading a part cut out of an image, which does not hold the text table
  // itself.
  explicit ImageReader(QByteArrayView bytes, std::vector<TextPool::Handle> handles = {})
      : _begin(bytes.data()), _at(_begin), _end(_begin + bytes.size()),
        _handles(std::move(handles)) {}

  const char* take(qsizetype size) {
    // Compares with what is left instead of advancing first, so the position cannot leave the
    // buffer.
    if (size < 0 || size > _end - _at)
      throw CatalogImageError("the image ends early");
    const char* at = _at;
    _at += size;
    return at;
  }
  quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
  qint64 i64() { return qFromLittleEndian<qint64>(take(8)); }
  double f64() { return std::bit_cast<double>(i64()); }
  // Negative numbers survive the trip through the unsigned word: -1 is stored as 0xFFFFFFFF and
  // comes back as -1.
  int i32() { return static_cast<int>(u32()); }
  bool flag() { return u32() != 0; }
  // A count of things that take at least `leastSize` bytes each, checked against what
  // is left, so that a damaged count cannot ask for an absurd allocation.
  qsizetype count(qsizetype leastSize) {
    const quint32 count = u32();
    // Dividing what is left avoids an overflowing product. With 40 bytes left and 12 per item, a
    // count of 3 passes and 4 throws.
    if (qsizetype(count) > (_end - _at) / leastSize)
      throw CatalogImageError("a count runs past the end of the image");
    return count;
  }
  QString text() {
    // The check for two bytes per code unit comes before the string is allocated.
    const qsizetype size = count(2);
    QString text(size, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(take(size * 2), size, text.data());
    return text;
  }
  QStringList texts() {
    QStringList texts;
    // Even an empty text takes four bytes, for its length.
    const qsizetype size = count(4);
    texts.reserve(size);
    for (qsizetype i = 0; i < size; ++i) texts.append(text());
    return texts;
  }
  // `last` must be the enumerator with the highest value: anything from 0 up to it is accepted. An
  // enumerator added behind it would be refused until the callers pass the new one.
  template <typename Enum>
  Enum enumerator(Enum last) {
    const quint32 value = u32();
    if (value > static_cast<quint32>(last))
      throw CatalogImageError("an enumerator is out of range");
    return static_cast<Enum>(value);
  }
  bool atEnd() const { return _at == _end; }
  qsizetype offset() const { return _at - _begin; }

  // The table of unit texts, each interned into the pool once.
  void readTextTable() {
    const qsizetype size = count(4);
    // Fills places 0 and 1 as textIndex() numbers them, so the table's entry n lands at n + 2.
    _handles = {TextPool::kNone, TextPool::kEmpty};
    _handles.reserve(size + 2);
    for (qsizetype i = 0; i < size; ++i) _handles.push_back(TextPool::intern(text()));
  }
  const std::vector<TextPool::Handle>& handles() const { return _handles; }
  TextPool::Handle handle(quint32 index) const {
    if (index >= _handles.size())
      throw CatalogImageError("a text index is out of range");
    return _handles[index];
  }
  QList<PracticeUnit> units() {
    const qsizetype size = count(12);
    // Takes the bytes of all units at once, so the loop can read at fixed offsets with no further
    // check of the bounds.
    const char* at = take(size * 12);
    QList<PracticeUnit> units;
    units.reserve(size);
    for (qsizetype i = 0; i < size; ++i, at += 12) {
      const quint32 c = qFromLittleEndian<quint32>(at);
      const TextPool::Handle shown = handle(c & ~kLineBreakFlag);
      // Only the shown text is mandatory; the other two handles may be none.
      if (shown == TextPool::kNone)
        throw CatalogImageError("a unit shows no text");
      units.append(PracticeUnit::fromHandles(shown, handle(qFromLittleEndian<quint32>(at + 4)),
                                             handle(qFromLittleEndian<quint32>(at + 8)),
                                             (c & kLineBreakFlag) != 0));
    }
    return units;
  }

 private:
  const char* _begin;
  const char* _at;
  const char* _end;
  std::vector<TextPool::Handle> _handles;
};

// Reads the fields in the order in which _image() writes them.
PoemPtr readPoem(ImageReader& reader) {
  PoemData read;
  for (QString* text :
       {&read.id, &read.lessonID, &read.title, &read.author, &read.dynasty, &read.form})
    *text = reader.text();
  read.difficulty = reader.i64();
  read.lines = reader.texts();
  read.text = reader.text();
  read.units = reader.units();
  return std::make_shared<const PoemData>(std::move(read));
}

// Reads the head of an image up to and with the sources; false when it is not an image
// of this version or names other sources.
bool readHead(ImageReader& reader, QByteArrayView sources) {
  // Magic and version are tested before the size is read, since another version may lay out the
  // rest differently. Bytes that end too early throw instead of returning false.
  if (std::memcmp(reader.take(sizeof kMagic), kMagic, sizeof kMagic) != 0 ||
      reader.u32() != kVersion)
    return false;
  const qsizetype size = reader.count(1);
  return QByteArrayView(reader.take(size), size) == sources;
}

}  // namespace

QByteArray Catalog::_image(const QByteArray& sources) const {
  ImageWriter writer;
  // Goes through the accessor, not the member, because the table may itself still wait in an
  // image; the poems below are fetched the same way.
  const PinyinTable& pinyin = this->pinyin();
  writer.count(pinyin.size());
  for (const PinyinTable::Entry& entry : pinyin.entries()) {
    // Each entry must stay at two 32-bit words, because _fromImage() steps over the table by
    // multiplying the count by 8.
    writer.u32(entry.character);
    writer.u32(writer.textIndex(&TextPool::text(entry.reading)));
  }
  writer.count(_lessons.size());
  for (const LessonPtr& lesson : _lessons) {
    writer.text(lesson->id);
    writer.u32(static_cast<quint32>(lesson->mode));
    writer.text(lesson->title);
    writer.text(lesson->subtitle);
    writer.i64(lesson->difficulty);
    writer.text(lesson->text);
    writer.units(lesson->units);
  }
  // The poems are decoded when first asked for: a reader passes over their section.
  const QList<PoemPtr>& poems = this->poems();
  // The number stands outside the section, so poemCount() can answer without decoding a poem.
  writer.count(poems.size());
  const qsizetype poemSection = writer.beginSection();
  for (const PoemPtr& poem : poems) {
    for (const QString* text :
         {&poem->id, &poem->lessonID, &poem->title, &poem->author, &poem->dynasty, &poem->form})
      writer.text(*text);
    writer.i64(poem->difficulty);
    writer.texts(poem->lines);
    writer.text(poem->text);
    writer.units(poem->units);
  }
  writer.endSection(poemSection);
  // Finds a level's position in _levels by its address, which works because textbooks share the
  // level objects. Positions match only while no pointer occurs twice in _levels, and a level not
  // found would be written as index 0, the first one.
  QHash<const GameLevel*, quint32> levelIndex;
  writer.count(_levels.size());
  for (const GameLevelPtr& level : _levels) {
    levelIndex.insert(level.get(), quint32(levelIndex.size()));
    for (const QString* text :
         {&level->id, &level->title, &level->subtitle, &level->textbookID, &level->textbookTitle})
      writer.text(*text);
    writer.u32(static_cast<quint32>(level->script));
    writer.count(level->words.size());
    for (const GameWord& word : level->words) {
      writer.text(word.text);
      writer.text(word.pinyin);
      writer.text(word.displayPinyin);
      // A full word for the flag makes a game word at least 16 bytes long, three text lengths and
      // this, which is the least size the reader checks with.
      writer.u32(word.isChinese);
    }
    writer.f64(level->speedScale);
    writer.f64(level->spawnScale);
  }
  // The reader takes the two lists in this same order, Chinese first.
  for (const QList<GameTextbookPtr>* textbooks : {&_chineseTextbooks, &_englishTextbooks}) {
    writer.count(textbooks->size());
    for (const GameTextbookPtr& textbook : *textbooks) {
      writer.text(textbook->id);
      writer.text(textbook->title);
      writer.u32(static_cast<quint32>(textbook->grade));
      writer.u32(static_cast<quint32>(textbook->term));
      writer.u32(static_cast<quint32>(textbook->script));
      writer.count(textbook->levels.size());
      // Every level a textbook names is one of the catalog's levels.
      for (const GameLevelPtr& level : textbook->levels) writer.u32(levelIndex.value(level.get()));
    }
  }
  return writer.image(sources);
}

// Returns null only for a head that does not fit; damage after it throws. It fills in the offset,
// size and handles of the two waiting sections, but not their `bytes` and `readFiles`, which
// _decodeLater() needs.
std::shared_ptr<Catalog> Catalog::_fromImage(QByteArrayView image, QByteArrayView sources) {
  ImageReader reader(image);
  try {
    if (!readHead(reader, sources))
      return nullptr;
  } catch (const CatalogImageError&) {
    return nullptr;  // too short to be an image
  }
  reader.readTextTable();

  auto catalog = std::shared_ptr<Catalog>(new Catalog);
  catalog->_readFromImage = true;
  auto pinyin = std::make_shared<LaterSection>();
  // Noted before the count is read, so the section includes it: three entries make a section of 4
  // + 3 * 8 = 28 bytes.
  pinyin->offset = reader.offset();
  reader.take(reader.count(8) * 8);
  pinyin->size = reader.offset() - pinyin->offset;

  catalog->_lessons.resize(reader.count(4));
  for (LessonPtr& lesson : catalog->_lessons) {
    // Fields go into locals first because the order in which function arguments are evaluated is
    // not fixed. Only the units, the last field, are read within the call.
    QString id = reader.text();
    const PracticeMode mode = reader.enumerator(PracticeMode::game);
    QString title = reader.text();
    QString subtitle = reader.text();
    const qint64 difficulty = reader.i64();
    QString text = reader.text();
    lesson = std::make_shared<const LessonData>(std::move(id), mode, std::move(title),
                                                std::move(subtitle), difficulty, std::move(text),
                                                reader.units());
  }
  catalog->_poemCount = reader.count(4);
  auto poems = std::make_shared<LaterSection>();
  // Unlike the pinyin section, this one starts after its count and size, so the later decoding
  // relies on _poemCount.
  poems->size = reader.count(1);
  poems->offset = reader.offset();
  reader.take(poems->size);
  catalog->_levels.resize(reader.count(4));
  for (GameLevelPtr& level : catalog->_levels) {
    GameLevel read;
    for (QString* text :
         {&read.id, &read.title, &read.subtitle, &read.textbookID, &read.textbookTitle})
      *text = reader.text();
    read.script = reader.enumerator(GameScript::chinese);
    read.words.resize(reader.count(16));
    for (GameWord& word : read.words) {
      word.text = reader.text();
      word.pinyin = reader.text();
      word.displayPinyin = reader.text();
      word.isChinese = reader.flag();
    }
    read.speedScale = reader.f64();
    read.spawnScale = reader.f64();
    level = std::make_shared<const GameLevel>(std::move(read));
  }
  for (QList<GameTextbookPtr>* textbooks :
       {&catalog->_chineseTextbooks, &catalog->_englishTextbooks}) {
    textbooks->resize(reader.count(4));
    for (GameTextbookPtr& textbook : *textbooks) {
      GameTextbook read;
      read.id = reader.text();
      read.title = reader.text();
      read.grade = reader.i32();
      read.term = reader.i32();
      read.script = reader.enumerator(GameScript::chinese);
      read.levels.resize(reader.count(4));
      for (GameLevelPtr& level : read.levels) {
        const quint32 index = reader.u32();
        // The levels are complete by now, so an index can be resolved at once and the textbook
        // shares the catalog's own level object.
        if (index >= quint32(catalog->_levels.size()))
          throw CatalogImageError("a textbook names a level the image does not hold");
        level = catalog->_levels[index];
      }
      textbook = std::make_shared<const GameTextbook>(std::move(read));
    }
  }
  // Left-over bytes mean that writer and reader disagree about the layout, so the whole image is
  // refused.
  if (!reader.atEnd())
    throw CatalogImageError("bytes follow the end of the image");
  // One copy of the handles serves both sections, as the reader's own goes away with it.
  const auto handles = std::make_shared<const std::vector<TextPool::Handle>>(reader.handles());
  pinyin->handles = handles;
  poems->handles = handles;
  catalog->_pinyinSection = std::move(pinyin);
  catalog->_poemSection = std::move(poems);
  return catalog;
}

// Tries the image, then the content files, and at last returns an empty part, so neither kind of
// damage reaches the caller as an exception.
template <typename Part, typename Read, typename FromFiles>
Part Catalog::_decodeLater(const LaterSection& section, const char* name, Read read,
                           FromFiles fromFiles) {
  try {
    // `bytes` must span exactly this section, since anything left over counts as damage.
    ImageReader reader(section.bytes, *section.handles);
    Part part = read(reader);
    if (!reader.atEnd())
      throw CatalogImageError("bytes follow its end");
    return part;
  } catch (const CatalogImageError& error) {
    qWarning().noquote() << "The" << name << "of the content image cannot be used:" << error.what()
                         << "- reading the content files instead";
  }
  try {
    // The part is returned by value, so it outlives the catalog read from the files, which is
    // released at the end of this statement.
    return fromFiles(*section.readFiles());
  } catch (const CatalogError& error) {
    qWarning().noquote() << "No" << name << "to be had:" << error.what();
  }
  return Part();
}

void Catalog::_decodePinyin() const {
  // Emptying the member first makes a further call return early, and the section is let go when
  // this function ends.
  const std::shared_ptr<LaterSection> section = std::exchange(_pinyinSection, nullptr);
  if (!section)
    return;  // decoded with the rest
  const auto read = [](ImageReader& reader) {
    std::vector<PinyinTable::Entry> entries(reader.count(8));
    for (PinyinTable::Entry& entry : entries) {
      entry.character = reader.u32();
      entry.reading = reader.handle(reader.u32());
    }
    return PinyinTable(std::move(entries));
  };
  _pinyin = _decodeLater<PinyinTable>(*section, "pinyin table", read,
                                      [](const Catalog& files) { return files.pinyin(); });
}

void Catalog::_decodePoems() const {
  const std::shared_ptr<LaterSection> section = std::exchange(_poemSection, nullptr);
  if (!section)
    return;  // decoded with the rest
  // The count is captured because the section's bytes do not hold it. The list starts with that
  // many null pointers, which the loop fills; if a poem fails to decode, the partial list is
  // dropped.
  const auto read = [count = _poemCount](ImageReader& reader) {
    QList<PoemPtr> poems(count);
    for (PoemPtr& poem : poems) poem = readPoem(reader);
    return poems;
  };
  _poems = _decodeLater<QList<PoemPtr>>(*section, "poems", read,
                                        [](const Catalog& files) { return files.poems(); });
}
