#pragma once
// The fonts of the interface. Every interface text goes through `appText`, which makes
// the written size 15 % larger and applies the text scale in effect where it is drawn;
// `handText` and `kaiText` are the practice paper's faces, drawn at their exact size.
// Sizes are logical pixels and may be fractional.

#include <QFont>
#include <QStringList>

class QWidget;

struct TextOptions {
  int weight = 400;  // 100 … 900, as in CSS
  qreal letterSpacing = 0;
  // The monospace stack, for Latin text being typed or prompted.
  bool mono = false;
};

// The interface face at `size` × 1.15, scaled by the text scaler in effect at `context`
// (none when `context` is null).
QFont appText(const QWidget* context, qreal size, const TextOptions& options = {});
QFont appText(qreal size, const TextOptions& options = {});

// The handwriting face at exactly `size`, italic.
QFont handText(qreal size);

// The practice paper's face at exactly `size`: the family stack of the practice font
// named `fontName` ("kaiti", "songti", "heiti", "yuanti"; kaiti for any other name).
QFont kaiText(qreal size, QStringView fontName, int weight = 400);
const QStringList& practiceFontStack(QStringView fontName);

// A font of the given family stack at exactly `size`.
QFont fontFromStack(const QStringList& families, qreal size, int weight = 400);

// Fractional pixel sizes: Qt's pixel sizes are whole numbers, so sizes are set in
// points for the primary screen's logical DPI.
void setPixelSizeF(QFont& font, qreal pixels);
qreal pixelSizeF(const QFont& font);

// Adds the interface faces the build cuts from Noto Sans CJK SC (assets "fonts/"): the
// program's own texts in a small face, the content's characters in a second one. The
// interface stack names them before the full face, which still serves every other
// character, and which is all there is where they are missing. Adds the monospace face
// "Typeloom Mono" cut from DejaVu Sans Mono too, which the mono stack names after the
// macOS and Windows faces.
void addInterfaceFaces();

// The family stacks, passed to the font lookup unchanged.
const QStringList& interfaceFontStack();
const QStringList& monoFontStack();
const QStringList& handFontStack();
