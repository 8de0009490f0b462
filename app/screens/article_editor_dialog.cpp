/*
 * Builds the modal panel for writing or importing an article and turns its fields into an
 * ArticleEditorResult. The constructor creates the fields and counters, lays them out through the
 * make… helpers and ends in _refresh, which the text fields also trigger and which derives the
 * counters, mode, hint and save handlers from the widgets' current text. Two paths fill _result
 * and accept the dialog: _save, and importFile when a file has to be split. showArticleEditor runs
 * the dialog and copies the result out before the dialog goes.
 */
#include "screens/article_editor_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/common/confirm_dialog.h"
#include "controls/common/gradient_badge.h"
#include "controls/common/icon_view.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_field_box.h"
#include "controls/common/text_line.h"
#include "data/english_article_lesson.h"
#include "models/practice_mode.h"
#include "controls/library/article_file_import.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Cuts `text` to its first `limit` UTF-16 code units, one fewer when the cut would
// split a surrogate pair (half a character would be stored otherwise).
QString cutToCodeUnits(const QString& text, int limit) {
  // Also keeps `limit - 1` below a valid index for the lookup that follows.
  if (text.size() <= limit) {
    return text;
  }
  // Only the last kept unit can be cut off from its partner. With limit 40, a high surrogate at
  // index 39 gives end 39, while a low surrogate there has its high half at 38 and both stay.
  const int end = text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
  return text.left(end);
}

}  // namespace

ArticleEditorDialog::ArticleEditorDialog(QWidget* context,
                                         const std::optional<CustomArticle>& article)
    : ModalDialog(context, QSize(660, 560)) {
  const bool editing = article.has_value();
  setObjectName(QStringLiteral("articleEditor"));
  setAccessibleName(editing ? QStringLiteral("编辑文章") : QStringLiteral("新增文章"));
  // A stray click beside the panel must not throw away what was written.
  setBackdropDismisses(false);

  // `article` only seeds the fields. From here on the widgets hold the state, and each check reads
  // their text again.
  _title = new QLineEdit(editing ? article->title : QString(), panel());
  _title->setPlaceholderText(QStringLiteral("例如：我的一段练习"));
  _title->setAccessibleName(QStringLiteral("标题"));
  _title->setFont(appText(this, 13));
  _text = new QPlainTextEdit(panel());
  _text->setPlainText(editing ? article->text : QString());
  _text->setPlaceholderText(
      QStringLiteral("粘贴、输入或从文件导入要练习的中文或英文内容。中文按拼音练习，字母、数字、标点和换行自动跳过；英文在四线三格上逐个字母练习。"));
  _text->setAccessibleName(QStringLiteral("正文"));
  _text->setFont(appText(this, 13));
  // Tab leaves the body, so the dialog stays usable without a mouse.
  _text->setTabChangesFocus(true);
  // The counters are created before the rows because makeLabelRow takes them as arguments. They
  // stay blank until _refresh fills them.
  _titleCounter = new TextLine(QString(), 10.5, 500, panel());
  _titleCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _bodyCounter = new TextLine(QString(), 10.5, 500, panel());
  _bodyCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _bodyCounter->setTone(TextLine::Tone::faint);
  _modeLine = new TextLine(QString(), 10.5, 600, panel());

  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(28, 24, 28, 22);
  layout->setSpacing(0);
  layout->addWidget(makeHeader(editing));
  layout->addSpacing(20);
  layout->addLayout(makeLabelRow(QStringLiteral("标题"), _titleCounter));
  layout->addSpacing(8);
  auto* titleBox = new TextFieldBox(panel(), QMargins(12, 0, 12, 0));
  titleBox->setFixedHeight(44);
  titleBox->addField(_title);
  layout->addWidget(titleBox);
  layout->addSpacing(16);
  QLayout* bodyLabels = makeLabelRow(QStringLiteral("正文"), _bodyCounter);
  // The cast relies on makeLabelRow building a QHBoxLayout. Index 1 puts the mode line between the
  // label at 0 and the counter, which moves to 2 and keeps its stretch.
  static_cast<QHBoxLayout*>(bodyLabels)->insertWidget(1, _modeLine);
  layout->addLayout(bodyLabels);
  layout->addSpacing(8);
  auto* bodyBox = new TextFieldBox(panel(), QMargins(8, 6, 4, 6));
  bodyBox->addField(_text);
  // The stretch of 1 gives the body whatever height the fixed rows leave over in the panel.
  layout->addWidget(bodyBox, 1);
  layout->addSpacing(12);
  layout->addLayout(makeHintRow());
  layout->addSpacing(18);
  layout->addLayout(makeButtonRow());

  // Connected only after makeHintRow and makeButtonRow have run, since _refresh writes to the
  // widgets they create. The initial texts were set before the connection, so the direct call
  // below has to evaluate them once.
  connect(_title, &QLineEdit::textChanged, this, &ArticleEditorDialog::_refresh);
  connect(_text, &QPlainTextEdit::textChanged, this, &ArticleEditorDialog::_refresh);
  _refresh();
  setInitialFocus(_title);
}

QWidget* ArticleEditorDialog::makeHeader(bool editing) {
  auto* header = new QWidget(panel());
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(new GradientBadge(gradient(PracticeMode::chinese),
                                   editing ? Icon::edit : Icon::documentAdd, 40, 12, 20, header));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  texts->addWidget(new TextLine(editing ? QStringLiteral("编辑文章") : QStringLiteral("新增文章"),
                                16.5, 700, header));
  auto* subtitle = new TextLine(QStringLiteral("添加后即可逐字练习：中文打拼音，英文打字母"), 11.5, 400, header);
  subtitle->setTone(TextLine::Tone::muted);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  return header;
}

QLayout* ArticleEditorDialog::makeLabelRow(const QString& label, TextLine* counter) {
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  row->addWidget(new TextLine(label, 12, 600, panel()));
  row->addWidget(counter, 1);
  return row;
}

QLayout* ArticleEditorDialog::makeHintRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  // Icon and colour are placeholders: _refresh sets both before the constructor ends.
  _hintIcon = new IconView(Icon::info, 14.95, [] { return QColor(); }, panel());
  _hintLine = new TextLine(QString(), 11, 400, panel());
  row->addWidget(_hintIcon);
  row->addWidget(_hintLine, 1);
  return row;
}

QLayout* ArticleEditorDialog::makeButtonRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  _import = new SecondaryButton(QStringLiteral("从文件导入…"), panel());
  _import->setOnTap([this] {
    // An empty list means there is nothing to import. Only the first path is used, as the editor
    // holds a single article.
    const QStringList paths = articlefileimport::pickFiles(this, true);
    if (!paths.isEmpty())
      importFile(paths.first());
  });
  row->addWidget(_import);
  row->addStretch(1);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  // Rejecting leaves _result unset, which showArticleEditor passes on as no result.
  _cancel->setOnTap([this] { reject(); });
  // The two save buttons get no handler here; _refresh sets or removes it according to _canSave.
  _saveOnly = new SecondaryButton(QStringLiteral("保存"), panel());
  _savePractice = new PrimaryButton(QStringLiteral("保存并练习"), panel());
  _savePractice->setColor(ThemeTokens::orange());
  row->addWidget(_cancel);
  row->addWidget(_saveOnly);
  row->addWidget(_savePractice);
  return row;
}

// The counter, the checks and _save all go through this, so spaces around the title neither count
// towards the limit nor make an empty title valid.
QString ArticleEditorDialog::_trimmedTitle() const {
  return _title->text().trimmed();
}

int ArticleEditorDialog::_cjkCount() const {
  return chineseCharacterCount(_text->toPlainText());
}

// Tests the script, not the ASCII range: "é" counts as a letter here, while digits, punctuation
// and Cyrillic letters do not.
bool ArticleEditorDialog::_hasLetters() const {
  const QString body = _text->toPlainText();
  return std::any_of(body.cbegin(), body.cend(), [](QChar ch) {
    return ch.isLetter() && ch.script() == QChar::Script_Latin;
  });
}

// An overlong title does not block saving. With 45 units the counter shows "45 / 40" in red, and
// _save cuts the title to 40, or 39 at a surrogate pair.
bool ArticleEditorDialog::_canSave() const {
  return !_trimmedTitle().isEmpty() && (_cjkCount() > 0 || _hasLetters());
}

PracticeMode ArticleEditorDialog::practiceMode() const {
  return articleModeOf(_text->toPlainText());
}

// Returns a message exactly when _canSave is false, so a change to one condition belongs in both.
// The title is checked first, so its message wins when both fields are empty.
std::optional<QString> ArticleEditorDialog::_hint() const {
  if (_trimmedTitle().isEmpty()) {
    return QStringLiteral("请先填写文章标题。");
  }
  if (_cjkCount() == 0 && !_hasLetters()) {
    return QStringLiteral("正文至少需要包含一个汉字或英文字母。");
  }
  return std::nullopt;
}

void ArticleEditorDialog::_refresh() {
  const qsizetype titleLength = _trimmedTitle().size();
  // The 40 in this text is a literal and has to change together with kTitleLimit.
  _titleCounter->setText(QString::number(titleLength) + QStringLiteral(" / 40"));
  if (titleLength > kTitleLimit) {
    _titleCounter->setColor(&ThemeTokens::red);
  } else {
    // Takes back the red of an overlong title before the faint tone is set.
    _titleCounter->setColor({});
    _titleCounter->setTone(TextLine::Tone::faint);
  }
  const QString body = _text->toPlainText();
  // Characters are UTF-16 code units of the untrimmed body, line breaks and spaces included: "你好
  // a" shows 2 汉字 and 4 字符. _save measures the trimmed text, so surrounding blanks do not count
  // towards the article limit.
  _bodyCounter->setText(QString::number(chineseCharacterCount(body)) +
                        QStringLiteral(" 个汉字 · ") + QString::number(body.size()) +
                        QStringLiteral(" 个字符"));

  const bool english = practiceMode() == PracticeMode::articles;
  _modeLine->setText(english ? QStringLiteral("按英文文章练习（四线三格）")
                             : QStringLiteral("按中文拼音练习"));
  _modeLine->setColor(english ? &ThemeTokens::indigo : &ThemeTokens::orange);
  _modeLine->setAccessibleName(QStringLiteral("练习方式：") + _modeLine->text());

  const std::optional<QString> hint = _hint();
  if (hint) {
    _hintIcon->setIcon(Icon::warning);
    _hintIcon->setColor(&ThemeTokens::orange);
    _hintLine->setText(*hint);
    _hintLine->setColor(&ThemeTokens::orange);
  } else {
    _hintIcon->setIcon(Icon::info);
    _hintIcon->setColor([this] { return AppPalette::of(this).textFaint; });
    // In a Chinese text, letters and digits stay but are not typed: say so while there
    // are some.
    const bool latin = !english && std::any_of(body.begin(), body.end(), [](QChar c) {
      return c.unicode() < 128 && c.isLetterOrNumber();
    });
    _hintLine->setText(latin ? QStringLiteral("正文里的字母和数字练习时会自动跳过，只练汉字的拼音。")
                             : QStringLiteral("文章会保存在本机，随时可以回来继续练习。"));
    _hintLine->setColor({});
    _hintLine->setTone(TextLine::Tone::faint);
  }

  const bool canSave = _canSave();
  // An empty function takes the handler away while the input is incomplete. The explicit
  // std::function type is needed because a capturing lambda and nullptr have no common type for
  // the conditional.
  _saveOnly->setOnTap(canSave ? std::function<void()>([this] { _save(false); }) : nullptr);
  _savePractice->setOnTap(canSave ? std::function<void()>([this] { _save(true); }) : nullptr);
}

void ArticleEditorDialog::_save(bool practiceAfterSave) {
  if (!_canSave()) {
    return;
  }
  const QString title = cutToCodeUnits(_trimmedTitle(), kTitleLimit);
  const QString text = _text->toPlainText().trimmed();
  // `parts` stays empty for a text that fits into one article.
  ArticleEditorResult result{title, text, practiceAfterSave, {}};
  if (text.size() > kArticleTextLimit) {
    const QList<ImportedArticle> parts = numberedParts(title, text);
    const QPointer<ArticleEditorDialog> self(this);
    // The order matters: `self` is tested after the question closes, because the dialog may have
    // been destroyed meanwhile and _result must not be touched then. Declining leaves the fields
    // as they were and the editor open.
    if (!articlefileimport::askToSplit(this, title, text.size(), parts.size()) || !self) {
      return;
    }
    result.parts = parts;
  }
  // Stored before accept, since showArticleEditor reads it as soon as exec returns.
  _result = result;
  accept();
}

void ArticleEditorDialog::importFile(const QString& path) {
  const QPointer<ArticleEditorDialog> self(this);
  const ArticleImport imported = importArticleFile(path);
  if (!imported.ok()) {
    articlefileimport::showProblem(this, *imported.problem);
    return;
  }
  if (imported.split()) {
    // The import holds only the parts, so the length shown in the question is their sum.
    qsizetype length = 0;
    for (const ImportedArticle& part : imported.parts) length += part.text.size();
    if (!articlefileimport::askToSplit(this, imported.title, length, imported.parts.size()) ||
        !self) {
      return;
    }
    // The result comes from the file alone; title and body typed in the fields are not used on
    // this path. The first part also fills `title` and `text`.
    _result = ArticleEditorResult{imported.parts.first().title, imported.parts.first().text,
                                  false, imported.parts};
    accept();
    return;
  }
  // A body of blanks only is replaced without asking.
  if (!_text->toPlainText().trimmed().isEmpty()) {
    const bool replace = ConfirmDialog::ask(
        this, QStringLiteral("替换正文？"),
        QStringLiteral("正文里已有内容，导入「%1」会替换它。").arg(imported.title),
        QStringLiteral("替换"), ThemeTokens::orange());
    if (!replace || !self) {
      return;
    }
  }
  // A title the learner has already typed is kept.
  if (_trimmedTitle().isEmpty()) {
    _title->setText(imported.parts.first().title);
  }
  _text->setPlainText(imported.parts.first().text);
  _text->setFocus(Qt::OtherFocusReason);
}

std::optional<ArticleEditorResult> showArticleEditor(QWidget* context,
                                                     const std::optional<CustomArticle>& article) {
  QPointer<ArticleEditorDialog> dialog = new ArticleEditorDialog(context, article);
  dialog->exec();
  // The window may have closed while the editor was open, taking the dialog along.
  if (!dialog) {
    return std::nullopt;
  }
  // Copied by value, because editorResult returns a reference into the dialog that the next line
  // schedules for deletion.
  std::optional<ArticleEditorResult> result = dialog->editorResult();
  dialog->deleteLater();
  return result;
}
