#pragma once
// Copybooks (字帖) from the reading library: the context menu of its cards — a poem, a
// basic lesson, one of the learner's articles — offers "制作字帖…", by a right click,
// the Menu key or Shift+F10 on the focused card, and a card's tooltip says so. The
// choice opens the copybook dialog and sends the copybook to the printer or into a PDF.
// The object watches the library widget it is given (the cards' events reach it there)
// and lives as its child. UI thread only.

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

#include "controls/writing/copybook_dialog.h"
#include "controls/writing/paper_output.h"

class QWidget;

class LibraryCopybook final : public QObject {
  Q_OBJECT

 public:
  // Shows the menu of `card` at `globalPos`; true when "制作字帖…" was chosen.
  using MenuPicker = std::function<bool(QWidget* card, QPoint globalPos)>;

  explicit LibraryCopybook(QWidget* library);

  // What the copybook of the card at or above `widget` shows; none off the cards.
  static std::optional<CopybookText> textOf(const QWidget* widget);

  // Asks for the copybook's options and prints or exports it.
  void make(const CopybookText& text);

  // Where the copybook goes, with its questions (tests replace them).
  PaperOutput& output() { return _output; }
  void setMenuPicker(MenuPicker pick) { _pick = std::move(pick); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Offers the copybook of the card at or above `widget`; true when it is a card.
  bool offer(QWidget* widget, QPoint globalPos);

  QWidget* _library = nullptr;
  PaperOutput _output;
  MenuPicker _pick;
};
