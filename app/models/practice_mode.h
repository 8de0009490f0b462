#pragma once
// The practice modes of the application and their fixed texts and colours. The order
// of the members matters wherever a mode's position is used (navigation, charts).
// The mode's tint depends on the active skin and lives with the theme.

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

enum class PracticeMode { keyboard, words, articles, chinese, free, game };

inline constexpr std::array<PracticeMode, 6> kAllPracticeModes = {
    PracticeMode::keyboard, PracticeMode::words, PracticeMode::articles,
    PracticeMode::chinese,  PracticeMode::free,  PracticeMode::game};

// The member name, as stored in JSON files ("keyboard", "words" …).
QString name(PracticeMode mode);
// The member with this name, or nothing.
std::optional<PracticeMode> practiceModeFromName(QStringView name);
// The Chinese title shown in the interface ("键位练习" …).
QString title(PracticeMode mode);
// The two opaque colours of the mode's gradient.
std::pair<QColor, QColor> gradient(PracticeMode mode);
