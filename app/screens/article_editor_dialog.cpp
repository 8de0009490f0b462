#include "screens/article_editor_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/common/gradient_badge.h"
#include "controls/common/icon_view.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_field_box.h"
#include "controls/common/text_line.h"
#include "models/practice_mode.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Cuts `text` to its first `limit` UTF-16 code units, one fewer when the cut would
// split a surrogate pair (half a character would be stored otherwise).
QString cutToCodeUnits(const QString& text, int limit) {
  if (text.size() <= limit) {
    return text;
  }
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

  _title = new QLineEdit(editing ? article->title : QString(), panel());
  _title->setPlaceholderText(QStringLiteral("例如：我的一段练习"));
  _title->setAccessibleName(QStringLiteral("标题"));
  _title->setFont(appText(this, 13));
  _text = new QPlainTextEdit(panel());
  _text->setPlainText(editing ? article->text : QString());
  _text->setPlaceholderText(
      QStringLiteral("粘贴或输入要练习的中文内容，标点、字母、数字和换行会自动跳过。"));
  _text->setAccessibleName(QStringLiteral("正文"));
  _text->setFont(appText(this, 13));
  // Tab leaves the body, so the dialog stays usable without a mouse.
  _text->setTabChangesFocus(true);
  _titleCounter = new TextLine(QString(), 10.5, 500, panel());
  _titleCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _bodyCounter = new TextLine(QString(), 10.5, 500, panel());
  _bodyCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _bodyCounter->setTone(TextLine::Tone::faint);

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
  layout->addLayout(makeLabelRow(QStringLiteral("正文"), _bodyCounter));
  layout->addSpacing(8);
  auto* bodyBox = new TextFieldBox(panel(), QMargins(8, 6, 4, 6));
  bodyBox->addField(_text);
  layout->addWidget(bodyBox, 1);
  layout->addSpacing(12);
  layout->addLayout(makeHintRow());
  layout->addSpacing(18);
  layout->addLayout(makeButtonRow());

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
  auto* subtitle = new TextLine(QStringLiteral("添加后即可用拼音逐字练习"), 11.5, 400, header);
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
  _hintIcon = new IconView(Icon::info, 14.95, [] { return QColor(); }, panel());
  _hintLine = new TextLine(QString(), 11, 400, panel());
  row->addWidget(_hintIcon);
  row->addWidget(_hintLine, 1);
  return row;
}

QLayout* ArticleEditorDialog::makeButtonRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  row->addStretch(1);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  _cancel->setOnTap([this] { reject(); });
  _saveOnly = new SecondaryButton(QStringLiteral("保存"), panel());
  _savePractice = new PrimaryButton(QStringLiteral("保存并练习"), panel());
  _savePractice->setColor(ThemeTokens::orange());
  row->addWidget(_cancel);
  row->addWidget(_saveOnly);
  row->addWidget(_savePractice);
  return row;
}

QString ArticleEditorDialog::_trimmedTitle() const {
  return _title->text().trimmed();
}

int ArticleEditorDialog::_cjkCount() const {
  return chineseCharacterCount(_text->toPlainText());
}

bool ArticleEditorDialog::_canSave() const {
  return !_trimmedTitle().isEmpty() && _cjkCount() > 0;
}

std::optional<QString> ArticleEditorDialog::_hint() const {
  if (_trimmedTitle().isEmpty()) {
    return QStringLiteral("请先填写文章标题。");
  }
  if (_cjkCount() == 0) {
    return QStringLiteral("正文至少需要包含一个汉字。");
  }
  return std::nullopt;
}

void ArticleEditorDialog::_refresh() {
  const qsizetype titleLength = _trimmedTitle().size();
  _titleCounter->setText(QString::number(titleLength) + QStringLiteral(" / 40"));
  if (titleLength > kTitleLimit) {
    _titleCounter->setColor(&ThemeTokens::red);
  } else {
    _titleCounter->setColor({});
    _titleCounter->setTone(TextLine::Tone::faint);
  }
  const QString body = _text->toPlainText();
  _bodyCounter->setText(QString::number(chineseCharacterCount(body)) +
                        QStringLiteral(" 个汉字 · ") + QString::number(body.size()) +
                        QStringLiteral(" 个字符"));

  const std::optional<QString> hint = _hint();
  if (hint) {
    _hintIcon->setIcon(Icon::warning);
    _hintIcon->setColor(&ThemeTokens::orange);
    _hintLine->setText(*hint);
    _hintLine->setColor(&ThemeTokens::orange);
  } else {
    _hintIcon->setIcon(Icon::info);
    _hintIcon->setColor([this] { return AppPalette::of(this).textFaint; });
    // Letters and digits stay in the text but are not typed: say so while there are some.
    const bool latin = std::any_of(body.begin(), body.end(), [](QChar c) {
      return c.unicode() < 128 && c.isLetterOrNumber();
    });
    _hintLine->setText(latin ? QStringLiteral("正文里的字母和数字练习时会自动跳过，只练汉字的拼音。")
                             : QStringLiteral("文章会保存在本机，随时可以回来继续练习。"));
    _hintLine->setColor({});
    _hintLine->setTone(TextLine::Tone::faint);
  }

  const bool canSave = _canSave();
  _saveOnly->setOnTap(canSave ? std::function<void()>([this] { _save(false); }) : nullptr);
  _savePractice->setOnTap(canSave ? std::function<void()>([this] { _save(true); }) : nullptr);
}

void ArticleEditorDialog::_save(bool practiceAfterSave) {
  if (!_canSave()) {
    return;
  }
  _result = ArticleEditorResult{cutToCodeUnits(_trimmedTitle(), kTitleLimit),
                                _text->toPlainText().trimmed(), practiceAfterSave};
  accept();
}

std::optional<ArticleEditorResult> showArticleEditor(QWidget* context,
                                                     const std::optional<CustomArticle>& article) {
  QPointer<ArticleEditorDialog> dialog = new ArticleEditorDialog(context, article);
  dialog->exec();
  // The window may have closed while the editor was open, taking the dialog along.
  if (!dialog) {
    return std::nullopt;
  }
  std::optional<ArticleEditorResult> result = dialog->editorResult();
  dialog->deleteLater();
  return result;
}
