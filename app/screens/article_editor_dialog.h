#pragma once
// The dialog in which the learner writes, pastes or imports from a file a text of their
// own, Chinese or English, and names it, for a new article or to edit one. It only
// collects and checks the input: the counters, the practice mode the text will use, the
// hint and the save buttons follow every change (an input method's composition included,
// once committed), and saving hands back an ArticleEditorResult; storing the article and
// starting practice are the library's business. A text longer than one article holds is
// saved, if the learner agrees, as numbered parts.

#include <QString>

#include <optional>

#include "controls/common/modal_dialog.h"
#include "data/article_import.h"
#include "models/article.h"
#include "models/practice_mode.h"

class PrimaryButton;
class QLineEdit;
class QPlainTextEdit;
class SecondaryButton;
class TextLine;
class IconView;

struct ArticleEditorResult {
  QString title;  // trimmed, at most 40 UTF-16 code units
  QString text;   // trimmed
  bool practiceAfterSave = false;
  // Set when the text was too long for one article and the learner agreed to numbered
  // parts: they replace `title` and `text` (an edited article takes the first part).
  QList<ImportedArticle> parts;
};

// Shows the editor modally over the window of `context`; the result when the user
// saved, nothing when they cancelled.
std::optional<ArticleEditorResult> showArticleEditor(QWidget* context,
                                                     const std::optional<CustomArticle>& article);

class ArticleEditorDialog final : public ModalDialog {
  Q_OBJECT

 public:
  static constexpr int kTitleLimit = 40;

  ArticleEditorDialog(QWidget* context, const std::optional<CustomArticle>& article);

  // Set once a save button closed the dialog.
  const std::optional<ArticleEditorResult>& editorResult() const { return _result; }

  QLineEdit* titleField() const { return _title; }
  QPlainTextEdit* bodyField() const { return _text; }
  TextLine* titleCounter() const { return _titleCounter; }
  TextLine* bodyCounter() const { return _bodyCounter; }
  // "按中文拼音练习" or "按英文文章练习（四线三格）", after the practice mode of the body.
  TextLine* modeLine() const { return _modeLine; }
  SecondaryButton* importButton() const { return _import; }
  // The mode the body will be practised in (articleModeOf).
  PracticeMode practiceMode() const;
  // Puts the text of the file at `path` into the fields (the title from the file name
  // when the title is empty); a file too long for one article closes the dialog with its
  // parts once the learner agrees. A file that cannot be used gets a message and changes
  // nothing.
  void importFile(const QString& path);
  TextLine* hintLine() const { return _hintLine; }
  SecondaryButton* cancelButton() const { return _cancel; }
  SecondaryButton* saveButton() const { return _saveOnly; }
  PrimaryButton* savePracticeButton() const { return _savePractice; }

 private:
  QWidget* makeHeader(bool editing);
  QLayout* makeLabelRow(const QString& label, TextLine* counter);
  QLayout* makeHintRow();
  QLayout* makeButtonRow();

  QString _trimmedTitle() const;
  int _cjkCount() const;
  bool _hasLetters() const;
  bool _canSave() const;
  std::optional<QString> _hint() const;
  void _refresh();
  void _save(bool practiceAfterSave);

  QLineEdit* _title = nullptr;
  QPlainTextEdit* _text = nullptr;
  TextLine* _titleCounter = nullptr;
  TextLine* _bodyCounter = nullptr;
  TextLine* _modeLine = nullptr;
  SecondaryButton* _import = nullptr;
  IconView* _hintIcon = nullptr;
  TextLine* _hintLine = nullptr;
  SecondaryButton* _cancel = nullptr;
  SecondaryButton* _saveOnly = nullptr;
  PrimaryButton* _savePractice = nullptr;
  std::optional<ArticleEditorResult> _result;
};
