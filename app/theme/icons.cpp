#include "theme/icons.h"

#include <QDebug>
#include <QFontDatabase>
#include <QPainter>

#include "theme/text_styles.h"

QChar iconGlyph(Icon icon) {
  // clang-format off
  switch (icon) {
    case Icon::home: return QChar(0xe88a);
    case Icon::keyboard: return QChar(0xe312);
    case Icon::letters: return QChar(0xeb94);
    case Icon::document: return QChar(0xe873);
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
    case Icon::chevronDown: return QChar(0xe5cf);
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
  }
  // clang-format on
  return QChar(0xe88e);
}

QString iconFontFamily() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(":/typeloom/fonts/MaterialIcons-Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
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
  font.setStyleStrategy(QFont::NoFontMerging);
  setPixelSizeF(font, size);
  return font;
}

void drawIcon(QPainter& painter, const QRectF& box, Icon icon, qreal size, const QColor& color) {
  painter.save();
  painter.setFont(iconFont(size));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, QString(iconGlyph(icon)));
  painter.restore();
}
