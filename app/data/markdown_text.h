#pragma once
// The readable text of a Markdown document, for typing practice: what a reader of the
// rendered page would see, without the marks that only format it. Headings, quotes and
// list items keep their words without their markers; emphasis, inline code and links keep
// their text; images, link definitions, HTML tags, front matter, rules and table borders
// go. Fenced and indented code keeps its lines (it is text a learner may want to type).
// Line structure stays: one paragraph line per source line, blank lines between blocks.

#include <QString>

QString markdownToText(const QString& markdown);
