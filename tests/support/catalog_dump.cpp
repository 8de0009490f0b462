/*
 * Turns a catalog into plain text lines, so that whole catalogs can be compared as string lists
 * and a difference shows up in a readable line. Lessons, poems, levels and textbooks get one line
 * each, in that order, and a single line with all the pinyin readings closes the list. The parts
 * of a line are joined by "|" and are not escaped.
 */
#include "support/catalog_dump.h"

#include "data/catalog.h"

namespace {

// The quotes keep an empty text apart from an absent one, and the word "none" apart from a null
// pointer.
QString optional(const QString* text) {
  return text ? QLatin1Char('"') + *text + QLatin1Char('"') : QStringLiteral("none");
}

// A unit with c() "a", two null pointers and nl() set reads a/none/none/nl; without nl() the last
// part is left off.
QString units(const QList<PracticeUnit>& units) {
  QStringList parts;
  for (const PracticeUnit& unit : units)
    parts.append(unit.c() + QLatin1Char('/') + optional(unit.req()) + QLatin1Char('/') +
                 optional(unit.py()) + (unit.nl() ? QStringLiteral("/nl") : QString()));
  return parts.join(QLatin1Char(' '));
}

}  // namespace

namespace testsupport {

// Nothing is sorted here, so a change in the catalog's own order changes the dump as well.
QStringList dumpCatalog(const Catalog& catalog) {
  QStringList lines;
  for (const LessonPtr& lesson : catalog.lessons())
    lines.append(QStringList{QStringLiteral("lesson"), lesson->id, name(lesson->mode),
                             lesson->title, lesson->subtitle, QString::number(lesson->difficulty),
                             lesson->text, units(lesson->units)}
                     .join(QLatin1Char('|')));
  for (const PoemPtr& poem : catalog.poems())
    lines.append(QStringList{QStringLiteral("poem"), poem->id, poem->lessonID, poem->title,
                             poem->author, poem->dynasty, poem->form,
                             QString::number(poem->difficulty), poem->lines.join(u'/'), poem->text,
                             units(poem->units)}
                     .join(QLatin1Char('|')));
  for (const GameLevelPtr& level : catalog.levels()) {
    QStringList words;
    for (const GameWord& word : level->words)
      words.append(word.text + u'/' + word.pinyin + u'/' + word.displayPinyin +
                   (word.isChinese ? QStringLiteral("/zh") : QString()));
    // 17 significant digits are enough to tell any two different doubles apart; the default of six
    // would hide small differences.
    lines.append(QStringList{QStringLiteral("level"), level->id, level->title, level->subtitle,
                             level->textbookID, level->textbookTitle, name(level->script),
                             words.join(u' '), QString::number(level->speedScale, 'g', 17),
                             QString::number(level->spawnScale, 'g', 17)}
                     .join(QLatin1Char('|')));
  }
  // The loop goes over pointers because an initializer list of the lists themselves would copy
  // them.
  for (const QList<GameTextbookPtr>* textbooks :
       {&catalog.chineseTextbooks(), &catalog.englishTextbooks()}) {
    for (const GameTextbookPtr& textbook : *textbooks) {
      QStringList levels;
      for (const GameLevelPtr& level : textbook->levels) {
        // A textbook shares its levels with the catalog's list.
        const bool shared = catalog.levels().contains(level);
        // Marks a level that the catalog's list does not contain, which the id alone would not
        // reveal.
        levels.append(level->id + (shared ? QString() : QStringLiteral("(copy)")));
      }
      lines.append(QStringList{QStringLiteral("textbook"), textbook->id, textbook->title,
                               QString::number(textbook->grade), QString::number(textbook->term),
                               name(textbook->script), levels.join(u' ')}
                       .join(QLatin1Char('|')));
    }
  }
  QStringList readings;
  for (const char32_t character : catalog.pinyinCharacters())
    readings.append(QString::fromUcs4(&character, 1) + u'=' + *catalog.pinyinOf(character));
  // Added even when there are no readings, so the dump always ends with a pinyin line.
  lines.append(QStringLiteral("pinyin|") + readings.join(u' '));
  return lines;
}

}  // namespace testsupport
