/*
 * Keeps each practice mode's stored name, title and gradient in one table that the functions below
 * read through info().
 */
#include "models/practice_mode.h"

#include "models/enum_names.h"

namespace {

struct ModeInfo {
  const char* name;
  const char* title;
  QRgb from;
  QRgb to;
};

// Rows follow the order of the enumerators, because info() uses a mode's value as the index:
// articles is 2 and finds the third row.
constexpr ModeInfo kModes[] = {
    {"keyboard", "键位练习", 0x3B82F6, 0x6366F1}, {"words", "英文单词", 0x14B8A6, 0x0EA5E9},
    {"articles", "英文文章", 0x8B5CF6, 0x6366F1}, {"chinese", "中文拼音", 0xF59E0B, 0xF97316},
    {"free", "自由打字", 0x22C55E, 0x14B8A6},     {"game", "打字游戏", 0xEC4899, 0x8B5CF6},
};

const ModeInfo& info(PracticeMode mode) {
  return kModes[static_cast<int>(mode)];
}

}  // namespace

QString name(PracticeMode mode) {
  return QString::fromLatin1(info(mode).name);
}

std::optional<PracticeMode> practiceModeFromName(QStringView name) {
  return memberNamed(kAllPracticeModes, name, [](PracticeMode mode) { return info(mode).name; });
}

QString title(PracticeMode mode) {
  return QString::fromUtf8(info(mode).title);
}

std::pair<QColor, QColor> gradient(PracticeMode mode) {
  // fromRgb() ignores the alpha byte, so the six-digit table values still give opaque colours.
  return {QColor::fromRgb(info(mode).from), QColor::fromRgb(info(mode).to)};
}
