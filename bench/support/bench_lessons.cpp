#include "support/bench_lessons.h"

namespace benchsupport {

// English text: letters with a space every fifth unit, a line break every 60 units.
LessonPtr englishLesson(int units) {
  QList<PracticeUnit> list;
  for (int i = 0; list.size() < units; ++i) {
    PracticeUnit unit;
    if (i % 61 == 60) {
      unit.setC(QStringLiteral("\n"));
      unit.setNl(true);
    } else {
      unit.setC(i % 5 == 4 ? QStringLiteral(" ") : QString(QChar(u'a' + i % 26)));
      unit.setReq(unit.c());
    }
    list.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("bench-en"), PracticeMode::articles,
                                            QStringLiteral("bench"), QString(), 1, QString(),
                                            list);
}

// Chinese text: characters with pinyin, a full-width comma every eighth unit and a line
// break every 25.
LessonPtr chineseLesson(int units) {
  const QStringList pinyin = {QStringLiteral("zhong"), QStringLiteral("guo"), QStringLiteral("ren"),
                              QStringLiteral("shuang")};
  QList<PracticeUnit> list;
  for (int i = 0; list.size() < units; ++i) {
    PracticeUnit unit;
    if (i % 25 == 24) {
      unit.setC(QStringLiteral("\n"));
      unit.setNl(true);
    } else if (i % 8 == 7) {
      unit.setC(QStringLiteral("，"));
    } else {
      unit.setC(QStringLiteral("字"));
      unit.setReq(pinyin[i % pinyin.size()]);
    }
    list.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("bench-zh"), PracticeMode::chinese,
                                            QStringLiteral("bench"), QString(), 1, QString(),
                                            list);
}

}  // namespace benchsupport
