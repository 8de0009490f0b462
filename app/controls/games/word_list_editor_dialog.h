#pragma once
// The dialog in which the learner makes or edits a word list of their own for the games
// ("我的词库"): a name, the words typed, pasted or imported from a text file (one a line,
// or separated by spaces or commas), and a table of the words with the pinyin each will
// be typed as. A Chinese word's reading comes from the pinyin table and can be corrected
// in the table (a polyphonic character is read one way only there); an English word is
// typed as it is written. It only collects and checks the input and hands back the list.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "controls/common/modal_dialog.h"
#include "models/game.h"
#include "models/word_list.h"

class PrimaryButton;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class SecondaryButton;
class TextLine;

struct WordListDraft {
  QString title;          // trimmed, at most 40 UTF-16 code units
  QList<GameWord> words;  // every one playable, in the order typed
};

class WordListEditorDialog final : public ModalDialog {
  Q_OBJECT

 public:
  static constexpr int kTitleLimit = 40;

  WordListEditorDialog(QWidget* context, const std::optional<WordList>& list);

  // Shows the editor modally over the window of `context`; the list when the learner
  // saved, nothing when they cancelled.
  static std::optional<WordListDraft> edit(QWidget* context, const std::optional<WordList>& list);

  const std::optional<WordListDraft>& draft() const { return _draft; }
  // The words as they would be saved now, playable or not.
  QList<GameWord> currentWords() const;

  QLineEdit* titleField() const { return _title; }
  QPlainTextEdit* wordsField() const { return _words; }
  QTableWidget* readingTable() const { return _table; }
  TextLine* hintLine() const { return _hint; }
  SecondaryButton* importButton() const { return _import; }
  PrimaryButton* saveButton() const { return _save; }
  // Reads the words of the text file at `path` into the words field (after what is
  // there); a file that cannot be used gets a message and changes nothing.
  void importFile(const QString& path);

 private:
  QWidget* makeHeader(bool editing);
  void rebuildTable();
  void takeCorrection(int row, int column);
  void refresh();
  void save();

  QLineEdit* _title = nullptr;
  QPlainTextEdit* _words = nullptr;
  QTableWidget* _table = nullptr;
  TextLine* _hint = nullptr;
  SecondaryButton* _import = nullptr;
  SecondaryButton* _cancel = nullptr;
  PrimaryButton* _save = nullptr;
  QHash<QString, QString> _corrections;  // word → the reading the learner gave it
  bool _rebuilding = false;
  std::optional<WordListDraft> _draft;
};
