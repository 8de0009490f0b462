/*
 * Turns a request on a library card into a printed or exported copybook. eventFilter catches the
 * request on the library widget and finds the target widget; offer resolves it to a text through
 * textOf and shows the menu; make then runs the options dialog and hands a render function to the
 * output. An event is consumed only if its target lies on a card that yields a text; otherwise it
 * goes on to the default handling.
 */
#include "controls/library/library_copybook.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include "controls/home/lesson_card.h"
#include "controls/library/article_card.h"
#include "controls/library/poem_card.h"
#include "data/catalog.h"

namespace {

const QString kMenuLabel = QStringLiteral("制作字帖…");

}  // namespace

LibraryCopybook::LibraryCopybook(QWidget* library)
    : QObject(library), _library(library), _output(library) {
  library->installEventFilter(this);
}

std::optional<CopybookText> LibraryCopybook::textOf(const QWidget* widget) {
  // The pointer or focus may be on a child such as a card's button, so the search climbs the
  // parents until a card turns up. A null widget skips the loop and gives none.
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (const auto* poem = qobject_cast<const PoemCard*>(widget))
      return copybookOf(poem->poem());
    if (const auto* lesson = qobject_cast<const LessonCard*>(widget)) {
      if (lesson->lesson() != nullptr)
        return copybookOf(*lesson->lesson());
      return std::nullopt;
    }
    if (const auto* article = qobject_cast<const ArticleCard*>(widget)) {
      const LessonPtr made = Catalog::instance().lessonFromArticle(article->article());
      if (made == nullptr)
        return std::nullopt;
      // Its subtitle counts characters for practice; the copybook wants the title alone.
      return CopybookText{made->title, QString(), made->units};
    }
  }
  return std::nullopt;
}

void LibraryCopybook::make(const CopybookText& text) {
  // The dialog belongs to the library widget and ask() may let events run, so both it and this
  // object could be deleted before it returns; nothing of either is used again until both are
  // checked.
  QPointer<CopybookDialog> dialog = new CopybookDialog(_library, text);
  const QPointer<LibraryCopybook> self(this);
  const bool confirmed = _output.ask(*dialog);
  if (!dialog || !self)
    return;
  const CopybookOptions options = dialog->options();
  const CopybookDialog::Output output = dialog->output();
  dialog->deleteLater();
  if (!confirmed)
    return;
  // Captures copies, so the drawing depends on neither the dialog nor the caller's text.
  const PaperOutput::Render render = [text, options](QPagedPaintDevice& device) {
    return PaperSheets::printCopybook(device, text.title, text.byline, text.units, options);
  };
  const QString title = QStringLiteral("%1 字帖").arg(text.title);
  if (output == CopybookDialog::Output::print)
    _output.print(title, render);
  else
    _output.exportPdf(title, render);
}

bool LibraryCopybook::offer(QWidget* widget, QPoint globalPos) {
  const std::optional<CopybookText> text = textOf(widget);
  if (!text)
    return false;
  const bool chosen = _pick ? _pick(widget, globalPos) : [&] {
    QMenu menu(widget);
    QAction* make = menu.addAction(kMenuLabel);
    return menu.exec(globalPos) == make;
  }();
  if (chosen)
    make(*text);
  // True even when the menu was dismissed: the event was for a card and has been dealt with.
  return true;
}

bool LibraryCopybook::eventFilter(QObject* watched, QEvent* event) {
  // The cards leave these events unhandled, so they reach the library widget.
  if (watched != _library)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      // A keyboard request has no meaningful pointer position, so the focused widget is the target
      // and the menu opens at its centre.
      QWidget* target = menu->reason() == QContextMenuEvent::Keyboard
                            ? QApplication::focusWidget()
                            : _library->childAt(menu->pos());
      const QPoint at = menu->reason() == QContextMenuEvent::Keyboard && target != nullptr
                            ? target->mapToGlobal(target->rect().center())
                            : menu->globalPos();
      if (target != nullptr && _library->isAncestorOf(target) && offer(target, at))
        return true;
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      QWidget* focused = QApplication::focusWidget();
      // The modifiers must equal Shift exactly, so Ctrl+Shift+F10 does not open the menu here.
      if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier &&
          focused != nullptr && _library->isAncestorOf(focused) &&
          offer(focused, focused->mapToGlobal(focused->rect().center())))
        return true;
      break;
    }
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      if (textOf(_library->childAt(help->pos()))) {
        QToolTip::showText(help->globalPos(), QStringLiteral("右键或按菜单键可制作字帖"),
                           _library);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
