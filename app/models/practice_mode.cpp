#include "models/practice_mode.h"

namespace {

struct ModeInfo {
  PracticeMode mode;
  const char* name;
  const char* title;
  QRgb from;
  QRgb to;
};

constexpr ModeInfo kModes[] = {
    {PracticeMode::keyboard, "keyboard", "键位练习", 0x3B82F6, 0x6366F1},
    {PracticeMode::words, "words", "英文单词", 0x14B8A6, 0x0EA5E9},
    {PracticeMode::articles, "articles", "英文文章", 0x8B5CF6, 0x6366F1},
    {PracticeMode::chinese, "chinese", "中文拼音", 0xF59E0B, 0xF97316},
    {PracticeMode::free, "free", "自由打字", 0x22C55E, 0x14B8A6},
    {PracticeMode::game, "game", "打字游戏", 0xEC4899, 0x8B5CF6},
};

const ModeInfo& info(PracticeMode mode) {
  return kModes[static_cast<int>(mode)];
}

}  // namespace

QString name(PracticeMode mode) {
  return QString::fromLatin1(info(mode).name);
}

std::optional<PracticeMode> practiceModeFromName(QStringView name) {
  for (const ModeInfo& m : kModes) {
    if (name == QLatin1String(m.name))
      return m.mode;
  }
  return std::nullopt;
}

QString title(PracticeMode mode) {
  return QString::fromUtf8(info(mode).title);
}

std::pair<QColor, QColor> gradient(PracticeMode mode) {
  return {QColor::fromRgb(info(mode).from), QColor::fromRgb(info(mode).to)};
}
