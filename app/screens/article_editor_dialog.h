#pragma once
// The dialog in which the learner writes or pastes a Chinese text of their own and
// names it, for a new article or to edit one. It only collects and checks the input:
// the counters, the hint and the save buttons follow every change (an input method's
// composition included, once committed), and saving hands back an ArticleEditorResult;
// storing the article and starting practice are the library's business.

#include <QString>

#include <optional>

#include "controls/common/modal_dialog.h"
#include "models/article.h"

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
  bool _canSave() const;
  std::optional<QString> _hint() const;
  void _refresh();
  void _save(bool practiceAfterSave);

  QLineEdit* _title = nullptr;
  QPlainTextEdit* _text = nullptr;
  TextLine* _titleCounter = nullptr;
  TextLine* _bodyCounter = nullptr;
  IconView* _hintIcon = nullptr;
  TextLine* _hintLine = nullptr;
  SecondaryButton* _cancel = nullptr;
  SecondaryButton* _saveOnly = nullptr;
  PrimaryButton* _savePractice = nullptr;
  std::optional<ArticleEditorResult> _result;
};
