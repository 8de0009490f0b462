#pragma once
// The Chinese practice font the learner picks for lesson text (and for the writing
// desk): the four faces with the titles shown on their chips. The settings keep a
// font by its member name; the family stacks behind each face live with the text
// styles (`practiceFontStack`). Pure values and functions.

#include <QString>
#include <QStringView>

#include <array>

enum class PracticeFont { kaiti, songti, heiti, yuanti };

inline constexpr std::array<PracticeFont, 4> kAllPracticeFonts = {
    PracticeFont::kaiti, PracticeFont::songti, PracticeFont::heiti, PracticeFont::yuanti};

// The member name, the stored form ("kaiti" …).
QString name(PracticeFont font);
// The chip title ("楷体", "宋体", "黑体", "圆体").
QString title(PracticeFont font);
// The member whose name equals `name` exactly; kaiti for anything else.
PracticeFont practiceFontFromName(QStringView name);
