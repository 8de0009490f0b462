/*
 * Builds the graded drill lessons of a typing scheme from characters counted in the catalog's
 * texts. Characters are tallied and sorted by weight, then turned into candidates with their
 * two-key codes; the course lays out its steps and fills each with characters typable from the
 * keys learnt so far. The order of candidates is the order of frequency throughout, and the choice
 * of drill characters relies on it. Finished courses are cached per scheme, and the lookups by
 * lesson id go through that cache.
 */
#include "data/shuangpin/shuangpin_course.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

#include "data/catalog.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "models/article.h"

namespace {

constexpr int kLineLength = 8;
constexpr int kLines = 4;
// 32 characters. When enough old ones exist, 8 of them are review and 24 are new.
constexpr int kDrillLength = kLineLength * kLines;
// Of every four characters, three use the lesson's new keys and one goes over old ones.
constexpr int kReviewEvery = 4;
// The basic lessons' modern words first: a use there outweighs all uses of a character
// in the poems, which then order the rest.
constexpr int kLessonWeight = 1000;
// Few characters read as a syllable without an initial, and most are rare: the drill
// takes the two most frequent of each and goes over them again.
constexpr int kZeroInitialPerSyllable = 2;
constexpr int kKeysPerFinalsLesson = 3;

const QStringList kFirstInitials = {QStringLiteral("b"), QStringLiteral("p"), QStringLiteral("m"),
                                    QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("t"),
                                    QStringLiteral("n"), QStringLiteral("l")};
const QStringList kMoreInitials = {QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("h"),
                                   QStringLiteral("j"), QStringLiteral("q"), QStringLiteral("x"),
                                   QStringLiteral("r"), QStringLiteral("z"), QStringLiteral("c"),
                                   QStringLiteral("s"), QStringLiteral("y"), QStringLiteral("w")};
const QStringList kRetroflexInitials = {QStringLiteral("zh"), QStringLiteral("ch"),
                                        QStringLiteral("sh")};
const QStringList kSingleVowels = {QStringLiteral("a"), QStringLiteral("o"), QStringLiteral("e"),
                                   QStringLiteral("i"), QStringLiteral("u")};

// A drillable character with what it takes in the scheme.
struct Candidate {
  // Points into the list passed to the course's constructor, so a candidate must not outlive that
  // list.
  const CourseCharacter* character = nullptr;
  // The first key stands for the initial and the second for the final; the code below reads both
  // by index.
  QString code;
  QString initial;  // empty for a syllable without an initial
};

// Keys come in the order of the finals asked for. A key that carries two of them is listed once,
// and it brings along whatever other finals the scheme puts on it.
QList<QChar> keysOf(const ShuangpinScheme& scheme, const QStringList& finals) {
  QList<QChar> keys;
  for (const QString& final : finals) {
    for (const QChar key : scheme.finalKeys()) {
      if (scheme.finalsOf(key).contains(final) && !keys.contains(key)) {
        keys.append(key);
      }
    }
  }
  return keys;
}

// The initials' keys as the scheme types them: zh ch sh on their keys, the others on
// their own letter.
QChar initialKey(const ShuangpinScheme& scheme, const QString& initial) {
  // The key is read off the code of a sample syllable, such as "zha" for "zh". If the scheme has
  // no code for the sample, the initial's own first letter is used.
  return scheme.code(initial + QStringLiteral("a")).value_or(initial).front();
}

QString stepSubtitle(const ShuangpinScheme& scheme, const ShuangpinCourseStep& step) {
  QStringList items;
  QStringList ownLetters;
  for (const QString& initial : step.initials) {
    const QChar key = initialKey(scheme, initial);
    // An initial typed on its own letter is gathered into one shared phrase; the others are
    // spelled out one by one.
    if (initial.size() == 1 && key == initial.front()) {
      ownLetters.append(initial);
    } else {
      items.append(QStringLiteral("%1 打 %2").arg(key).arg(initial));
    }
  }
  if (!ownLetters.isEmpty()) {
    items.prepend(QStringLiteral("声母 %1 按本键").arg(ownLetters.join(u' ')));
  }
  QStringList ownFinals;
  for (const QChar key : step.finalKeys) {
    const QStringList finals = scheme.finalsOf(key);
    // True only when the key carries a single final and that final is the key's own letter.
    if (finals == QStringList{QString(key)}) {
      ownFinals.append(finals);
    } else {
      items.append(QStringLiteral("%1 打 %2").arg(key).arg(finals.join(u' ')));
    }
  }
  if (!ownFinals.isEmpty()) {
    // Puts the vowels right behind the summary of own-letter initials if there is one, otherwise
    // at the front, ahead of the keys spelled out singly.
    items.insert(ownLetters.isEmpty() ? 0 : 1,
                 QStringLiteral("韵母 %1 按本键").arg(ownFinals.join(u' ')));
  }
  if (step.zeroInitial) {
    items.append(
        scheme.code(QStringLiteral("a")) == QStringLiteral("oa")
            ? QStringLiteral("没有声母的音节先按 o，再按韵母键")
            : QStringLiteral("没有声母的音节：单个韵母双写，两个字母照打，更长的用首字母加韵母键"));
  }
  return items.join(QStringLiteral(" · "));
}

QString stepTopic(const ShuangpinScheme& scheme, const ShuangpinCourseStep& step, int index) {
  if (step.zeroInitial) {
    return QStringLiteral("零声母音节");
  }
  // Must come before the test for initials, because the first step has initials as well as final
  // keys.
  if (index == 0) {
    return QStringLiteral("单韵母与 b p m f d t n l");
  }
  if (!step.initials.isEmpty()) {
    return step.initials == kRetroflexInitials ? QStringLiteral("翘舌音 zh ch sh")
                                               : QStringLiteral("更多声母");
  }
  QStringList finals;
  for (const QChar key : step.finalKeys) {
    finals.append(scheme.finalsOf(key));
  }
  return QStringLiteral("韵母 ") + finals.join(u' ');
}

// Sizes of `count` keys cut into lessons of about kKeysPerFinalsLesson, larger ones first.
QList<int> groupSizes(int count) {
  // Rounds up, so 10 keys make 4 groups of 3, 3, 2 and 2. Zero keys make no group, and the
  // division below is then not reached.
  const int groups = (count + kKeysPerFinalsLesson - 1) / kKeysPerFinalsLesson;
  QList<int> sizes;
  for (int i = 0; i < groups; ++i) {
    sizes.append(count / groups + (i < count % groups ? 1 : 0));
  }
  return sizes;
}

}  // namespace

QList<CourseCharacter> courseCharacters(const Catalog& catalog) {
  struct Tally {
    int weight = 0;
    // An ordered map, so that readings of equal weight are settled the same way in each run: the
    // first in key order wins.
    std::map<std::pair<QString, QString>, int> readings;  // (syllable, pinyin) → weight
  };
  QHash<QString, Tally> tallies;
  const auto count = [&tallies](const QList<PracticeUnit>& units, int weight) {
    for (const PracticeUnit& unit : units) {
      const QString& c = unit.c();
      // Takes only single Chinese characters with both a required syllable and a pinyin. Line
      // breaks, spaces and entries of several characters are passed over.
      if (unit.req() == nullptr || unit.py() == nullptr || c.size() != 1 ||
          !isChineseCharacter(c.front().unicode())) {
        continue;
      }
      Tally& tally = tallies[c];
      tally.weight += weight;
      // Two uses in lessons and five in poems give a weight of 2005.
      tally.readings[{*unit.req(), *unit.py()}] += weight;
    }
  };
  for (const LessonPtr& lesson : catalog.lessonsFor(PracticeMode::chinese)) {
    count(lesson->units, kLessonWeight);
  }
  for (const PoemPtr& poem : catalog.poems()) {
    count(poem->units, 1);
  }
  QList<CourseCharacter> result;
  for (auto it = tallies.cbegin(); it != tallies.cend(); ++it) {
    // A tally is created only together with a reading, so the map is not empty and the result can
    // be dereferenced.
    const auto reading =
        std::max_element(it->readings.cbegin(), it->readings.cend(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    result.append({it.key(), reading->first.first, reading->first.second, it->weight});
  }
  std::sort(result.begin(), result.end(), [](const CourseCharacter& a, const CourseCharacter& b) {
    // The hash is walked in no fixed order; the tie-break on the character makes the list, and so
    // the lessons, repeatable.
    return a.weight != b.weight ? a.weight > b.weight : a.character < b.character;
  });
  return result;
}

// Keeps a pointer to `scheme`, which must outlive the course. `characters` is needed only during
// construction and should come most frequent first, as courseCharacters returns it.
ShuangpinCourse::ShuangpinCourse(const ShuangpinScheme& scheme,
                                 const QList<CourseCharacter>& characters)
    : _scheme(&scheme) {
  QList<Candidate> candidates;
  for (const CourseCharacter& character : characters) {
    const QString& syllable = character.syllable;
    const std::optional<QString> code = scheme.code(syllable);
    const auto parts = ShuangpinScheme::split(syllable);
    // A syllable that does not split has no initial. It is accepted when it starts with a, e or o,
    // as "an" does.
    const bool zeroInitial =
        !parts && !syllable.isEmpty() && QStringLiteral("aeo").contains(syllable.front());
    if (!code || (!parts && !zeroInitial)) {
      continue;  // not a syllable of the scheme, or an interjection such as 嗯
    }
    candidates.append({&character, *code, parts ? parts->first : QString()});
  }

  // The lessons' steps: the vowels' keys come first, the other final keys by how much
  // the texts use them.
  _steps.append({kFirstInitials, keysOf(scheme, kSingleVowels), false});
  // This step and the next add no final keys; their new initials are drilled with the finals of
  // the first step.
  _steps.append({kMoreInitials, {}, false});
  _steps.append({kRetroflexInitials, {}, false});
  QHash<QChar, int> keyWeight;
  for (const Candidate& candidate : std::as_const(candidates)) {
    if (!candidate.initial.isEmpty()) {
      // Only syllables with an initial count, since the others wait for the last step.
      keyWeight[candidate.code[1]] += candidate.character->weight;
    }
  }
  QList<QChar> rest;
  for (const QChar key : scheme.finalKeys()) {
    if (!_steps.first().finalKeys.contains(key)) {
      rest.append(key);
    }
  }
  // A key that no candidate uses weighs 0 and goes last. The stable sort leaves keys of equal
  // weight in the scheme's order.
  std::stable_sort(rest.begin(), rest.end(),
                   [&keyWeight](QChar a, QChar b) { return keyWeight[a] > keyWeight[b]; });
  qsizetype next = 0;
  // With 7 keys left the sizes are 3, 2 and 2, taken from offsets 0, 3 and 5.
  for (const int size : groupSizes(static_cast<int>(rest.size()))) {
    _steps.append({{}, rest.mid(next, size), false});
    next += size;
  }
  _steps.append({{}, {}, true});

  // These sets grow from step to step. Each step's own keys are added before its characters are
  // chosen, so they are allowed in that same lesson.
  QSet<QString> initials;
  QSet<QChar> finalKeys;
  QSet<QChar> keys;
  bool zeroInitials = false;
  for (int index = 0; index < _steps.size(); ++index) {
    const ShuangpinCourseStep& step = _steps[index];
    for (const QString& initial : step.initials) {
      initials.insert(initial);
      keys.insert(initialKey(scheme, initial));
    }
    for (const QChar key : step.finalKeys) {
      finalKeys.insert(key);
      keys.insert(key);
    }
    zeroInitials = zeroInitials || step.zeroInitial;
    const auto allowed = [&](const Candidate& candidate) {
      if (candidate.initial.isEmpty()) {
        return zeroInitials && keys.contains(candidate.code[0]) && keys.contains(candidate.code[1]);
      }
      // The initial is checked by name and not by key: where a scheme puts "zh" on a letter
      // already learnt as a vowel, the key alone would let it in too early.
      return initials.contains(candidate.initial) && finalKeys.contains(candidate.code[1]);
    };
    // The new things of the lesson, each with the characters that use it.
    QList<QList<const Candidate*>> groups;
    // Groups and review hold pointers into `candidates`, which must not change from here on.
    // Iterating through std::as_const also keeps the list from detaching.
    QList<const Candidate*> review;
    for (const QString& initial : step.initials) {
      groups.append(QList<const Candidate*>());
      for (const Candidate& candidate : std::as_const(candidates)) {
        if (candidate.initial == initial && allowed(candidate)) {
          // Groups inherit the candidates' order, most frequent first. In the first step a
          // character can stand in two groups, under its initial and under its final key; `taken`
          // below keeps it from being picked twice.
          groups.last().append(&candidate);
        }
      }
    }
    for (const QChar key : step.finalKeys) {
      groups.append(QList<const Candidate*>());
      for (const Candidate& candidate : std::as_const(candidates)) {
        if (!candidate.initial.isEmpty() && candidate.code[1] == key && allowed(candidate)) {
          groups.last().append(&candidate);
        }
      }
    }
    if (step.zeroInitial) {
      QHash<QString, qsizetype> groupOf;  // syllable → its group
      for (const Candidate& candidate : std::as_const(candidates)) {
        if (!candidate.initial.isEmpty() || !allowed(candidate)) {
          continue;
        }
        const QString& syllable = candidate.character->syllable;
        if (!groupOf.contains(syllable)) {
          // Stores an index because the outer list may move its groups as it grows. The reference
          // below is taken only after the append for the same reason.
          groupOf.insert(syllable, groups.size());
          groups.append(QList<const Candidate*>());
        }
        QList<const Candidate*>& group = groups[groupOf.value(syllable)];
        if (group.size() < kZeroInitialPerSyllable) {
          group.append(&candidate);
        }
      }
    }
    QSet<const Candidate*> isNew;
    for (const auto& group : std::as_const(groups)) {
      for (const Candidate* candidate : group) isNew.insert(candidate);
    }
    for (const Candidate& candidate : std::as_const(candidates)) {
      // Characters beyond the limit of two per syllable are in no group; without this test they
      // would slip into the review of the last lesson.
      const bool rareZeroInitial = step.zeroInitial && candidate.initial.isEmpty();
      if (allowed(candidate) && !isNew.contains(&candidate) && !rareZeroInitial) {
        review.append(&candidate);
      }
    }

    // Review from a different place of the list in each lesson, so that the old keys
    // come back in other characters.
    QList<const Candidate*> old;
    // The first lesson has no review, because each character allowed there is new. The count is
    // then 0, the loop does not run, and the remainder by size is not computed.
    const qsizetype reviewCount = std::min<qsizetype>(kDrillLength / kReviewEvery, review.size());
    for (qsizetype i = 0; i < reviewCount; ++i) {
      // With 8 review places and 100 characters, the lesson at index 3 takes positions 24 to 31;
      // larger positions wrap round.
      old.append(review[(index * reviewCount + i) % review.size()]);
    }
    // Round and round the new things, each time the most frequent character not yet taken.
    const qsizetype newCount = kDrillLength - old.size();
    QList<const Candidate*> fresh;
    // A group's cursor steps over characters another group has already supplied. The rounds end
    // when the drill is full or a whole round adds nothing.
    QSet<const Candidate*> taken;
    QList<qsizetype> cursor(groups.size(), 0);
    for (bool progress = true; progress && fresh.size() < newCount;) {
      progress = false;
      for (qsizetype g = 0; g < groups.size() && fresh.size() < newCount; ++g) {
        while (cursor[g] < groups[g].size() && taken.contains(groups[g][cursor[g]])) ++cursor[g];
        if (cursor[g] < groups[g].size()) {
          fresh.append(groups[g][cursor[g]]);
          taken.insert(groups[g][cursor[g]]);
          progress = true;
        }
      }
    }
    // Few characters for the new keys: the drill goes over them again.
    for (qsizetype i = 0, distinct = fresh.size(); distinct > 0 && fresh.size() < newCount; ++i) {
      // `distinct` is fixed before the repeats start: with 5 characters, place 5 repeats place 0.
      // The check that it is above zero prevents a remainder by zero.
      fresh.append(fresh[i % distinct]);
    }

    QList<PracticeUnit> units;
    QStringList lines;
    QString line;
    for (qsizetype position = 0, f = 0, o = 0; f < fresh.size() || o < old.size(); ++position) {
      // Positions 3, 7, 11 and so on go to review. With 24 new and 8 old characters this runs
      // evenly to the end; if either list runs out early, the other fills the remaining places.
      const bool takeOld =
          (o < old.size() && position % kReviewEvery == kReviewEvery - 1) || f >= fresh.size();
      const Candidate* candidate = takeOld ? old[o++] : fresh[f++];
      // The break is added ahead of the ninth character, not behind the eighth, so a drill does
      // not end with an empty line. The test for an empty line is needed because 0 is also a
      // multiple of 8.
      if (!line.isEmpty() && line.size() % kLineLength == 0) {
        units.append(PracticeUnit(QStringLiteral("\n"), std::nullopt, std::nullopt, true));
        lines.append(line);
        line.clear();
      }
      units.append(PracticeUnit(candidate->character->character, candidate->character->syllable,
                                candidate->character->pinyin, false));
      line += candidate->character->character;
    }
    if (!line.isEmpty()) {
      lines.append(line);
    }
    const qint64 difficulty = step.zeroInitial ? 3 : (index < 3 ? 1 : 2);
    // One lesson is appended per step, so `_lessons` and `_steps` share their indexes.
    _lessons.append(std::make_shared<const LessonData>(
        lessonID(scheme.id(), index), PracticeMode::chinese,
        QStringLiteral("%1 第 %2 课 · %3")
            .arg(scheme.title())
            .arg(index + 1)
            .arg(stepTopic(scheme, step, index)),
        stepSubtitle(scheme, step), difficulty, lines.join(u'\n'), std::move(units)));
  }
}

QString ShuangpinCourse::lessonID(const QString& schemeId, int index) {
  return QStringLiteral("sp-%1-%2").arg(schemeId).arg(index + 1, 2, 10, QLatin1Char('0'));
}

std::optional<QString> ShuangpinCourse::schemeOf(const QString& lessonID) {
  for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
    // The closing hyphen keeps a scheme id that begins another id from matching its lessons. The
    // number is not checked, so an id can name a scheme and still fit no lesson.
    if (lessonID.startsWith(QStringLiteral("sp-%1-").arg(scheme.id()))) {
      return scheme.id();
    }
  }
  return std::nullopt;
}

// The returned course belongs to the cache here; callers must not delete it. The static variables
// are changed without a lock, so calls must not overlap.
const ShuangpinCourse* shuangpinCourse(const QString& schemeId) {
  const ShuangpinScheme* scheme = shuangpinScheme(schemeId);
  if (scheme == nullptr) {
    return nullptr;
  }
  // The catalog is loaded once at start-up; the courses are built for it on first use.
  static const Catalog* builtFor = nullptr;
  static QHash<QString, std::shared_ptr<const ShuangpinCourse>> courses;
  static QList<CourseCharacter> characters;
  const Catalog& catalog = Catalog::instance();
  if (builtFor != &catalog) {
    builtFor = &catalog;
    courses.clear();
    // Tallied once and shared by the courses of the different schemes.
    characters = courseCharacters(catalog);
  }
  // Looking up a new scheme inserts an empty pointer, which is filled in place through the
  // reference.
  auto& course = courses[schemeId];
  if (!course) {
    course = std::make_shared<const ShuangpinCourse>(*scheme, characters);
  }
  return course.get();
}

LessonPtr shuangpinCourseLesson(const QString& lessonID) {
  const std::optional<QString> schemeId = ShuangpinCourse::schemeOf(lessonID);
  if (!schemeId) {
    return nullptr;
  }
  // The course is used without a null test: schemeOf yields only ids listed by shuangpinSchemes(),
  // and each of those must be found by shuangpinScheme().
  for (const LessonPtr& lesson : shuangpinCourse(*schemeId)->lessons()) {
    if (lesson->id == lessonID) {
      return lesson;
    }
  }
  return nullptr;
}

LessonPtr shuangpinCourseLessonAfter(const QString& lessonID) {
  const std::optional<QString> schemeId = ShuangpinCourse::schemeOf(lessonID);
  if (!schemeId) {
    return nullptr;
  }
  const QList<LessonPtr>& lessons = shuangpinCourse(*schemeId)->lessons();
  // Stops one short of the end, so the last lesson finds no successor and an empty list is not
  // indexed.
  for (qsizetype i = 0; i + 1 < lessons.size(); ++i) {
    if (lessons[i]->id == lessonID) {
      return lessons[i + 1];
    }
  }
  return nullptr;
}

QString shuangpinSchemeFor(const LessonData& lesson, const QString& chosen) {
  // The id is looked at only for Chinese lessons; in other modes the choice passes through
  // unchanged.
  if (lesson.mode == PracticeMode::chinese) {
    if (std::optional<QString> schemeId = ShuangpinCourse::schemeOf(lesson.id)) {
      return *schemeId;
    }
  }
  return chosen;
}
