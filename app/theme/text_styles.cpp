/*
 * Builds the fonts of the interface and the practice text from ordered lists of families. appText
 * picks a stack, enlarges the size by kInterfaceGrowth and by the scaler found at the widget, and
 * passes it to fontFromStack; kaiText and handText use the size as given. Sizes come in as pixels
 * and are stored as points through setPixelSizeF, so that fractions survive; pixelSizeF turns them
 * back. addInterfaceFaces has to run before a text that relies on the faces it registers is laid
 * out.
 */
#include "theme/text_styles.h"

#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "services/asset_paths.h"
#include "theme/text_scaler.h"

namespace {

constexpr qreal kInterfaceGrowth = 1.15;

// 96 stands in when there is no screen or it reports zero or less, so setPixelSizeF divides by a
// positive number.
qreal logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

QFont::Weight toWeight(int weight) {
  return static_cast<QFont::Weight>(std::clamp(weight, 100, 900));
}

}  // namespace

// The faces are registered one by one: one that fails is logged and the others are still tried.
// Without a fonts folder nothing is registered, and the stacks have only the installed families to
// choose from.
void addInterfaceFaces() {
  const QString folder = AssetPaths::find(QStringLiteral("fonts"));
  if (folder.isEmpty())
    return;
  for (const char* file :
       {"TypeloomSans-Regular.otf", "TypeloomSans-Bold.otf", "TypeloomSansExtra-Regular.otf",
        "TypeloomSansExtra-Bold.otf", "TypeloomMono-Regular.ttf", "TypeloomMono-Bold.ttf"}) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(file);
    // A file path (not a resource) is opened in place, not copied into memory.
    if (QFontDatabase::addApplicationFont(path) < 0) {
      qWarning().noquote() << "无法加载界面字体" << path;
    }
  }
}

const QStringList& interfaceFontStack() {
  static const QStringList stack{QStringLiteral("PingFang SC"),
                                 QStringLiteral("Microsoft YaHei"),
                                 QStringLiteral("Typeloom Sans"),
                                 QStringLiteral("Typeloom Sans Extra"),
                                 QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("Segoe UI"),
                                 QStringLiteral("Arial")};
  return stack;
}

const QStringList& monoFontStack() {
  // Where neither Menlo nor Consolas is installed, the program's own face comes before
  // whatever monospace face the machine would pick, so widths never vary by machine.
  static const QStringList stack{QStringLiteral("Menlo"),         QStringLiteral("SF Mono"),
                                 QStringLiteral("Menlo"),         QStringLiteral("Consolas"),
                                 QStringLiteral("Typeloom Mono"), QStringLiteral("Courier New")};
  return stack;
}

const QStringList& handFontStack() {
  static const QStringList stack{QStringLiteral("Andika"), QStringLiteral("Arial"),
                                 QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")};
  return stack;
}

// Unknown and empty names get the kaiti stack, as "kaiti" itself does. The lists are static
// because a reference to them is returned.
const QStringList& practiceFontStack(QStringView fontName) {
  static const QStringList kaiti{QStringLiteral("Kaiti SC"),
                                 QStringLiteral("STKaiti"),
                                 QStringLiteral("KaiTi"),
                                 QStringLiteral("KaiTi_GB2312"),
                                 QStringLiteral("BiauKai"),
                                 QStringLiteral("AR PL UKai CN"),
                                 QStringLiteral("Noto Serif CJK SC")};
  static const QStringList songti{QStringLiteral("Songti SC"), QStringLiteral("STSong"),
                                  QStringLiteral("SimSun"), QStringLiteral("Songti TC"),
                                  QStringLiteral("Noto Serif CJK SC")};
  static const QStringList heiti{QStringLiteral("PingFang SC"), QStringLiteral("Heiti SC"),
                                 QStringLiteral("Microsoft YaHei"),
                                 QStringLiteral("Noto Sans CJK SC")};
  static const QStringList yuanti{QStringLiteral("Yuanti SC"), QStringLiteral("STYuanti"),
                                  QStringLiteral("YouYuan"), QStringLiteral("Noto Sans CJK SC")};
  if (fontName == u"songti") {
    return songti;
  }
  if (fontName == u"heiti") {
    return heiti;
  }
  if (fontName == u"yuanti") {
    return yuanti;
  }
  return kaiti;
}

QFont kaiText(qreal size, QStringView fontName, int weight) {
  return fontFromStack(practiceFontStack(fontName), size, weight);
}

// At 96 dpi 20 pixels become 15 points, and pixelSizeF gives 20 again as long as the primary
// screen's dpi stays the same.
void setPixelSizeF(QFont& font, qreal pixels) {
  font.setPointSizeF(pixels * 72.0 / logicalDpi());
}

qreal pixelSizeF(const QFont& font) {
  // pixelSize is -1 for a font sized in points, as those from setPixelSizeF are.
  if (font.pixelSize() > 0) {
    return font.pixelSize();
  }
  return font.pointSizeF() * logicalDpi() / 72.0;
}

QFont fontFromStack(const QStringList& families, qreal size, int weight) {
  QFont font;
  font.setFamilies(families);
  setPixelSizeF(font, size);
  font.setWeight(toWeight(weight));
  return font;
}

// With a linear scaler of factor 1.2, size 20 becomes 23 by the growth and 27.6 by the scaler. A
// null context skips the scaler but keeps the growth. Letter spacing is absolute and is not
// enlarged with the text.
QFont appText(const QWidget* context, qreal size, const TextOptions& options) {
  const qreal nominal = size * kInterfaceGrowth;
  const qreal scaled = context != nullptr ? textScalerOf(context)->scale(nominal) : nominal;
  QFont font =
      fontFromStack(options.mono ? monoFontStack() : interfaceFontStack(), scaled, options.weight);
  // The hint steers Qt towards a fixed-width face when no family of the stack is installed.
  if (options.mono) {
    font.setStyleHint(QFont::Monospace);
  }
  if (options.letterSpacing != 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, options.letterSpacing);
  }
  return font;
}

QFont appText(qreal size, const TextOptions& options) {
  return appText(nullptr, size, options);
}

QFont handText(qreal size) {
  QFont font = fontFromStack(handFontStack(), size);
  font.setItalic(true);
  // Every letter of a lesson is typed, coloured and boxed on its own, so "ff" or "fi"
  // must never become one glyph: a letter spacing, however small, turns ligatures off.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
  return font;
}
