/*
 * Maps each practice font to its stored name and its chip title, and a stored name back to a font.
 * Writing and reading both go through memberName(), so the two directions cannot drift apart.
 */
#include "models/practice_display.h"

#include "models/enum_names.h"

namespace {

const char* memberName(PracticeFont font) {
  switch (font) {
    case PracticeFont::kaiti:
      return "kaiti";
    case PracticeFont::songti:
      return "songti";
    case PracticeFont::heiti:
      return "heiti";
    case PracticeFont::yuanti:
      return "yuanti";
  }
  // Reached only by a value outside the enumeration, since the switch returns for each member.
  return "kaiti";
}

}  // namespace

QString name(PracticeFont font) {
  return QString::fromLatin1(memberName(font));
}

QString title(PracticeFont font) {
  switch (font) {
    case PracticeFont::kaiti:
      return QStringLiteral("楷体");
    case PracticeFont::songti:
      return QStringLiteral("宋体");
    case PracticeFont::heiti:
      return QStringLiteral("黑体");
    case PracticeFont::yuanti:
      return QStringLiteral("圆体");
  }
  return {};
}

PracticeFont practiceFontFromName(QStringView name) {
  return memberNamed(kAllPracticeFonts, name, memberName).value_or(PracticeFont::kaiti);
}
