/*
 * Draws an icon as one character of an icon font held in the program's resources. drawIcon asks
 * iconFont for the font and iconGlyph for the character, then has drawCachedText draw it with the
 * painter's font and pen. The font is registered on the first call of iconFontFamily, which keeps
 * the family name for the rest of the run. iconFromSubject stands beside this path and turns a
 * name into an Icon. A new icon needs an entry in the enum, in iconGlyph and in iconFromSubject.
 */
#include "theme/icons.h"

#include <QDebug>
#include <QFontDatabase>
#include <QPainter>

#include <utility>

#include "theme/cached_text.h"
#include "theme/text_styles.h"

// The switch has no default, so a compiler that checks enum switches can report an Icon left
// without a case. A value that matches no case ends at 0xe88e, the same glyph as Icon::info. Every
// code point here fits in one 16-bit QChar; one above 0xFFFF would need a surrogate pair and a
// different return type.
QChar iconGlyph(Icon icon) {
  // clang-format off
  switch (icon) {
    case Icon::home: return QChar(0xe88a);
    case Icon::keyboard: return QChar(0xe312);
    case Icon::letters: return QChar(0xeb94);
    case Icon::document: return QChar(0xe873);
    case Icon::documentAdd: return QChar(0xe89c);
    case Icon::translate: return QChar(0xe8e2);
    case Icon::notePencil: return QChar(0xe745);
    case Icon::arrowCircleDown: return QChar(0xf181);
    case Icon::bolt: return QChar(0xea0b);
    case Icon::tapFinger: return QChar(0xe913);
    case Icon::tiles: return QChar(0xe9b0);
    case Icon::barChart: return QChar(0xe26b);
    case Icon::gear: return QChar(0xe8b8);
    case Icon::flame: return QChar(0xef55);
    case Icon::sun: return QChar(0xe518);
    case Icon::moon: return QChar(0xe51c);
    case Icon::brightnessAuto: return QChar(0xe1ab);
    case Icon::storage: return QChar(0xe1db);
    case Icon::minimize: return QChar(0xe15b);
    case Icon::maximize: return QChar(0xe3c6);
    case Icon::restore: return QChar(0xe3e0);
    case Icon::close: return QChar(0xe5cd);
    case Icon::trophy: return QChar(0xea23);
    case Icon::medal: return QChar(0xea3f);
    case Icon::star: return QChar(0xe838);
    case Icon::heart: return QChar(0xe87d);
    case Icon::heartBroken: return QChar(0xeac2);
    case Icon::check: return QChar(0xe5ca);
    case Icon::checkCircle: return QChar(0xe86c);
    case Icon::refresh: return QChar(0xe5d5);
    case Icon::replay: return QChar(0xe042);
    case Icon::pause: return QChar(0xe034);
    case Icon::play: return QChar(0xe037);
    case Icon::stop: return QChar(0xe047);
    case Icon::search: return QChar(0xe8b6);
    case Icon::add: return QChar(0xe145);
    case Icon::edit: return QChar(0xe3c9);
    case Icon::trash: return QChar(0xe872);
    case Icon::timer: return QChar(0xe425);
    case Icon::speed: return QChar(0xe9e4);
    case Icon::trendingUp: return QChar(0xe8e5);
    case Icon::volumeUp: return QChar(0xe050);
    case Icon::volumeOff: return QChar(0xe04f);
    case Icon::download: return QChar(0xf090);
    case Icon::update: return QChar(0xe923);
    case Icon::history: return QChar(0xe889);
    case Icon::book: return QChar(0xea19);
    case Icon::library: return QChar(0xe02f);
    case Icon::school: return QChar(0xe80c);
    case Icon::target: return QChar(0xe1b3);
    case Icon::chevronRight: return QChar(0xe5cc);
    case Icon::chevronLeft: return QChar(0xe5cb);
    case Icon::chevronDown: return QChar(0xe5cf);
    case Icon::unfoldMore: return QChar(0xe5d7);
    case Icon::arrowBack: return QChar(0xe5c4);
    case Icon::arrowForward: return QChar(0xe5c8);
    case Icon::info: return QChar(0xe88e);
    case Icon::warning: return QChar(0xe002);
    case Icon::error: return QChar(0xe000);
    case Icon::textSize: return QChar(0xe245);
    case Icon::palette: return QChar(0xe40a);
    case Icon::tune: return QChar(0xe429);
    case Icon::lightbulb: return QChar(0xe0f0);
    case Icon::calendar: return QChar(0xe935);
    case Icon::today: return QChar(0xe8df);
    case Icon::quote: return QChar(0xe244);
    case Icon::celebration: return QChar(0xea65);
    case Icon::sparkle: return QChar(0xe65f);
    case Icon::person: return QChar(0xe7fd);
    case Icon::games: return QChar(0xea28);
    case Icon::lock: return QChar(0xe897);
    case Icon::visibility: return QChar(0xe8f4);
    case Icon::visibilityOff: return QChar(0xe8f5);
    case Icon::openExternal: return QChar(0xe89e);
    case Icon::more: return QChar(0xe5d3);
    case Icon::flag: return QChar(0xe153);
    case Icon::heartOutline: return QChar(0xe87e);
  }
  // clang-format on
  return QChar(0xe88e);
}

// Compares the subject with the names in turn and returns the first match. The comparison is exact
// and case-sensitive: "barChart" gives Icon::barChart, while "barchart" or an empty view gives
// nullopt, so the caller must handle a missing icon.
std::optional<Icon> iconFromSubject(QStringView subject) {
  // Built once and kept. The views point into string literals, which live as long as the program,
  // so no text is copied. The compiler does not notice an Icon missing from this table; its name
  // would simply not be found.
  static const std::pair<QStringView, Icon> subjects[] = {
      {u"home", Icon::home},
      {u"keyboard", Icon::keyboard},
      {u"letters", Icon::letters},
      {u"document", Icon::document},
      {u"documentAdd", Icon::documentAdd},
      {u"translate", Icon::translate},
      {u"notePencil", Icon::notePencil},
      {u"arrowCircleDown", Icon::arrowCircleDown},
      {u"bolt", Icon::bolt},
      {u"tapFinger", Icon::tapFinger},
      {u"tiles", Icon::tiles},
      {u"barChart", Icon::barChart},
      {u"gear", Icon::gear},
      {u"flame", Icon::flame},
      {u"sun", Icon::sun},
      {u"moon", Icon::moon},
      {u"brightnessAuto", Icon::brightnessAuto},
      {u"storage", Icon::storage},
      {u"minimize", Icon::minimize},
      {u"maximize", Icon::maximize},
      {u"restore", Icon::restore},
      {u"close", Icon::close},
      {u"trophy", Icon::trophy},
      {u"medal", Icon::medal},
      {u"star", Icon::star},
      {u"heart", Icon::heart},
      {u"heartBroken", Icon::heartBroken},
      {u"check", Icon::check},
      {u"checkCircle", Icon::checkCircle},
      {u"refresh", Icon::refresh},
      {u"replay", Icon::replay},
      {u"pause", Icon::pause},
      {u"play", Icon::play},
      {u"stop", Icon::stop},
      {u"search", Icon::search},
      {u"add", Icon::add},
      {u"edit", Icon::edit},
      {u"trash", Icon::trash},
      {u"timer", Icon::timer},
      {u"speed", Icon::speed},
      {u"trendingUp", Icon::trendingUp},
      {u"volumeUp", Icon::volumeUp},
      {u"volumeOff", Icon::volumeOff},
      {u"download", Icon::download},
      {u"update", Icon::update},
      {u"history", Icon::history},
      {u"book", Icon::book},
      {u"library", Icon::library},
      {u"school", Icon::school},
      {u"target", Icon::target},
      {u"chevronRight", Icon::chevronRight},
      {u"chevronLeft", Icon::chevronLeft},
      {u"chevronDown", Icon::chevronDown},
      {u"unfoldMore", Icon::unfoldMore},
      {u"arrowBack", Icon::arrowBack},
      {u"arrowForward", Icon::arrowForward},
      {u"info", Icon::info},
      {u"warning", Icon::warning},
      {u"error", Icon::error},
      {u"textSize", Icon::textSize},
      {u"palette", Icon::palette},
      {u"tune", Icon::tune},
      {u"lightbulb", Icon::lightbulb},
      {u"calendar", Icon::calendar},
      {u"today", Icon::today},
      {u"quote", Icon::quote},
      {u"celebration", Icon::celebration},
      {u"sparkle", Icon::sparkle},
      {u"person", Icon::person},
      {u"games", Icon::games},
      {u"lock", Icon::lock},
      {u"visibility", Icon::visibility},
      {u"visibilityOff", Icon::visibilityOff},
      {u"openExternal", Icon::openExternal},
      {u"more", Icon::more},
      {u"flag", Icon::flag},
      {u"heartOutline", Icon::heartOutline},
  };
  for (const auto& [name, icon] : subjects) {
    if (name == subject) {
      return icon;
    }
  }
  return std::nullopt;
}

// The lambda runs on the first call only, so the font is registered once however many icons are
// drawn. A failure is kept too: the empty name is returned from then on without another attempt or
// another warning. The first call needs an existing QGuiApplication, as QFontDatabase does.
QString iconFontFamily() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(":/typeloom/fonts/MaterialIcons-Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // addApplicationFont returns -1 when it fails, and that id has no families, so this one test
    // also covers a font that did not load.
    if (families.isEmpty()) {
      qWarning() << "无法加载图标字体";
      return QString();
    }
    return families.first();
  }();
  return family;
}

QFont iconFont(qreal size) {
  QFont font;
  font.setFamilies({iconFontFamily()});
  // Without this flag Qt may take a character the icon font lacks from another installed font and
  // show an unrelated sign.
  font.setStyleStrategy(QFont::NoFontMerging);
  // Goes through points because QFont::setPixelSize takes whole pixels only; a size such as 18.5
  // keeps its fraction this way.
  setPixelSizeF(font, size);
  return font;
}

// save and restore bracket the change of font and pen, so the caller's painter comes back as it
// was. Both must be set before drawCachedText, which has no font or colour parameter and reads
// them from the painter.
void drawIcon(QPainter& painter, const QRectF& box, Icon icon, qreal size, const QColor& color) {
  painter.save();
  painter.setFont(iconFont(size));
  painter.setPen(color);
  drawCachedText(painter, box, Qt::AlignCenter, QString(iconGlyph(icon)));
  painter.restore();
}
