/*
 * Turns free text into game words with readings and lets the learner override the readings of
 * Chinese words. The words field is the source: currentWords() splits it afresh on each call and
 * lays the stored corrections over the table's readings, and the reading table, the hint and the
 * saved draft are built from its result. An edit of the text rebuilds the table and the hint; an
 * edit of a reading goes into the corrections, which are keyed by the word's text and so outlive a
 * rebuild. Saving fills the draft and closes the dialog, and edit() returns that draft.
 */
#include "controls/games/word_list_editor_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "controls/common/flat_header_view.h"
#include "controls/common/gradient_badge.h"
#include "controls/common/icon_view.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_field_box.h"
#include "controls/common/text_line.h"
#include "data/article_import.h"
#include "data/catalog.h"
#include "data/word_list_words.h"
#include "controls/library/article_file_import.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

wordlistwords::Reading tableReading() {
  return [](char32_t c) { return Catalog::instance().pinyinOf(c); };
}

// Cuts by UTF-16 units, one fewer where the cut would split a surrogate pair: with a limit of 40,
// a high surrogate at index 39 leaves 39 units.
QString cutTitle(const QString& title, int limit) {
  if (title.size() <= limit)
    return title;
  return title.left(title.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
}

}  // namespace

WordListEditorDialog::WordListEditorDialog(QWidget* context, const std::optional<WordList>& list)
    : ModalDialog(context, QSize(660, 620)) {
  const bool editing = list.has_value();
  setObjectName(QStringLiteral("wordListEditor"));
  setAccessibleName(editing ? QStringLiteral("编辑词库") : QStringLiteral("新建词库"));

  _title = new QLineEdit(editing ? list->title : QString(), panel());
  _title->setPlaceholderText(QStringLiteral("例如：第三单元听写"));
  _title->setAccessibleName(QStringLiteral("词库名称"));
  _title->setFont(appText(this, 13));
  _words = new QPlainTextEdit(panel());
  _words->setPlaceholderText(
      QStringLiteral("每行一个词，或用空格、逗号隔开。例如：银行，快乐，apple"));
  _words->setAccessibleName(QStringLiteral("词语"));
  _words->setFont(appText(this, 13));
  // Tab moves on to the next control instead of putting a tab character among the words.
  _words->setTabChangesFocus(true);
  if (editing) {
    QStringList texts;
    for (const GameWord& word : list->words) {
      texts.append(word.text);
      // A reading that is not the table's was the learner's own: keep it.
      if (word.isChinese &&
          word.displayPinyin != wordlistwords::wordFor(word.text, tableReading()).displayPinyin)
        _corrections.insert(word.text, word.displayPinyin);
    }
    _words->setPlainText(texts.join(QLatin1Char('\n')));
  }
  _table = new QTableWidget(0, 2, panel());
  // In the look of the words field beside it, not the toolkit's raised grid.
  _table->setHorizontalHeader(new FlatHeaderView(Qt::Horizontal, _table));
  _table->setShowGrid(false);
  _table->setHorizontalHeaderLabels({QStringLiteral("词语"), QStringLiteral("拼音（双击修改）")});
  _table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  _table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  _table->verticalHeader()->hide();
  _table->setAccessibleName(QStringLiteral("词语和拼音"));
  _table->setFont(appText(this, 12));
  // Tab leaves the table rather than walking through its cells.
  _table->setTabKeyNavigation(false);
  _hint = new TextLine(QString(), 11, 400, panel());

  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(28, 24, 28, 22);
  layout->setSpacing(0);
  layout->addWidget(makeHeader(editing));
  layout->addSpacing(18);
  layout->addWidget(new TextLine(QStringLiteral("词库名称"), 12, 600, panel()));
  layout->addSpacing(8);
  auto* titleBox = new TextFieldBox(panel(), QMargins(12, 0, 12, 0));
  titleBox->setFixedHeight(42);
  titleBox->addField(_title);
  layout->addWidget(titleBox);
  layout->addSpacing(14);
  auto* columns = new QHBoxLayout();
  columns->setSpacing(14);
  auto* left = new QVBoxLayout();
  left->setSpacing(0);
  left->addWidget(new TextLine(QStringLiteral("词语"), 12, 600, panel()));
  left->addSpacing(8);
  auto* wordsBox = new TextFieldBox(panel(), QMargins(8, 6, 4, 6));
  wordsBox->addField(_words);
  left->addWidget(wordsBox, 1);
  auto* right = new QVBoxLayout();
  right->setSpacing(0);
  right->addWidget(new TextLine(QStringLiteral("读音"), 12, 600, panel()));
  right->addSpacing(8);
  auto* tableBox = new TextFieldBox(panel(), QMargins(4, 4, 4, 4));
  tableBox->addField(_table);
  right->addWidget(tableBox, 1);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  layout->addLayout(columns, 1);
  layout->addSpacing(12);
  layout->addWidget(_hint);
  layout->addSpacing(16);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  _import = new SecondaryButton(QStringLiteral("从文件导入…"), panel());
  _import->setOnTap([this] {
    const QStringList paths = articlefileimport::pickFiles(this, true);
    if (!paths.isEmpty())
      importFile(paths.first());
  });
  buttons->addWidget(_import);
  buttons->addStretch(1);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  _cancel->setOnTap([this] { reject(); });
  _save = new PrimaryButton(QStringLiteral("保存词库"), panel());
  _save->setColor(ThemeTokens::pink());
  buttons->addWidget(_cancel);
  buttons->addWidget(_save);
  layout->addLayout(buttons);

  connect(_title, &QLineEdit::textChanged, this, &WordListEditorDialog::refresh);
  connect(_words, &QPlainTextEdit::textChanged, this, [this] {
    rebuildTable();
    refresh();
  });
  connect(_table, &QTableWidget::cellChanged, this, &WordListEditorDialog::takeCorrection);
  // The text of an edited list was set before the signals were connected, so the first table and
  // hint have to be built by explicit calls.
  rebuildTable();
  refresh();
  setInitialFocus(_title);
}

QWidget* WordListEditorDialog::makeHeader(bool editing) {
  auto* header = new QWidget(panel());
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(new GradientBadge({ThemeTokens::pink(), ThemeTokens::indigo()},
                                   editing ? Icon::edit : Icon::add, 40, 12, 20, header));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  texts->addWidget(new TextLine(editing ? QStringLiteral("编辑词库") : QStringLiteral("新建词库"),
                                16.5, 700, header));
  auto* subtitle = new TextLine(
      QStringLiteral("中文词按拼音表自动注音，多音字可以在右边改成正确的读音"), 11.5, 400, header);
  subtitle->setTone(TextLine::Tone::muted);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  return header;
}

// Looks up every word again and then applies the learner's reading, if there is one and the word
// is Chinese. Corrections are not removed when their word disappears from the text, so a word
// deleted and typed again gets its corrected reading back.
QList<GameWord> WordListEditorDialog::currentWords() const {
  QList<GameWord> words;
  for (const QString& text : wordlistwords::split(_words->toPlainText())) {
    GameWord word = wordlistwords::wordFor(text, tableReading());
    const auto correction = _corrections.constFind(text);
    if (word.isChinese && correction != _corrections.cend())
      word = wordlistwords::withReading(word, *correction);
    words.append(word);
  }
  return words;
}

void WordListEditorDialog::rebuildTable() {
  // Filling a cell emits cellChanged, which leads to takeCorrection(). Without this flag each
  // reading taken from the pinyin table would be stored as if the learner had typed it.
  _rebuilding = true;
  const QList<GameWord> words = currentWords();
  // The table owns its items: rows cut off here lose theirs, and setItem() deletes the one it
  // replaces. No item pointer may be kept across a rebuild.
  _table->setRowCount(static_cast<int>(words.size()));
  for (int row = 0; row < words.size(); ++row) {
    const GameWord& word = words.at(row);
    auto* text = new QTableWidgetItem(word.text);
    text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    _table->setItem(row, 0, text);
    auto* reading = new QTableWidgetItem(word.isChinese ? word.displayPinyin : word.pinyin);
    // Only Chinese words can be given another reading, matching currentWords(), which ignores
    // corrections for the rest.
    reading->setFlags(word.isChinese ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                     : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    reading->setToolTip(word.isChinese ? QStringLiteral("双击修改读音") : QStringLiteral("按原样输入"));
    _table->setItem(row, 1, reading);
  }
  _rebuilding = false;
}

// Stores the edited reading under the text in column 0, which is why that column is read-only.
// Only the hint is refreshed; the table is not rebuilt, so the cell keeps what was typed.
void WordListEditorDialog::takeCorrection(int row, int column) {
  if (_rebuilding || column != 1)
    return;
  const QString word = _table->item(row, 0)->text();
  _corrections.insert(word, _table->item(row, 1)->text());
  refresh();
}

// Checks the input as it stands and shows the first problem found, in the order name, no words,
// word without a reading. With an empty name and an unreadable word, the hint asks for the name
// first and for the reading once the name is there.
void WordListEditorDialog::refresh() {
  const QList<GameWord> words = currentWords();
  const auto missing = std::find_if(words.cbegin(), words.cend(), [](const GameWord& word) {
    return !wordlistwords::playable(word);
  });
  const bool named = !_title->text().trimmed().isEmpty();
  std::optional<QString> problem;
  if (!named)
    problem = QStringLiteral("请先填写词库名称。");
  else if (words.isEmpty())
    problem = QStringLiteral("至少需要一个词语。");
  else if (missing != words.cend())
    problem = QStringLiteral("「%1」还没有读音，请在右边填写拼音。").arg(missing->text);
  if (problem) {
    _hint->setText(*problem);
    _hint->setColor(&ThemeTokens::orange);
  } else {
    _hint->setText(QStringLiteral("共 %1 个词语，四个游戏都可以用这个词库。").arg(words.size()));
    // Takes back the orange that an earlier problem may have left.
    _hint->setColor({});
    _hint->setTone(TextLine::Tone::faint);
  }
  // The handler is set anew on each refresh: while a problem remains it is empty, so save() is not
  // reached through the button.
  _save->setOnTap(problem ? std::function<void()>() : std::function<void()>([this] { save(); }));
}

// Repeats the conditions of refresh() on fresh input, so a draft never holds an empty name or an
// unplayable word, whoever calls. The draft is set before accept() ends the modal loop, because
// edit() reads it right after; cancelling leaves it empty.
void WordListEditorDialog::save() {
  const QList<GameWord> words = currentWords();
  const QString title = _title->text().trimmed();
  if (title.isEmpty() || words.isEmpty() ||
      !std::all_of(words.cbegin(), words.cend(), wordlistwords::playable))
    return;
  _draft = WordListDraft{cutTitle(title, kTitleLimit), words};
  accept();
}

void WordListEditorDialog::importFile(const QString& path) {
  // Passes the largest possible limit, and below takes the words from the first part alone.
  const ArticleImport imported =
      importArticleFile(path, std::numeric_limits<qsizetype>::max());
  if (!imported.ok()) {
    articlefileimport::showProblem(this, *imported.problem);
    return;
  }
  // A name the learner has already typed wins over the one from the file.
  if (_title->text().trimmed().isEmpty())
    _title->setText(imported.title);
  QString text = _words->toPlainText().trimmed();
  // The line break keeps the last word already there from running into the first imported one:
  // "银行" and "快乐" stay two words.
  if (!text.isEmpty())
    text += QLatin1Char('\n');
  // Replacing the text emits textChanged, which rebuilds the table and the hint, so neither is
  // called here.
  _words->setPlainText(text + imported.parts.first().text);
}

std::optional<WordListDraft> WordListEditorDialog::edit(QWidget* context,
                                                        const std::optional<WordList>& list) {
  QPointer<WordListEditorDialog> dialog = new WordListEditorDialog(context, list);
  dialog->exec();
  // The window may have closed while the editor was open, taking the dialog along.
  if (!dialog)
    return std::nullopt;
  // Copied while the dialog still exists, since draft() returns a reference into it.
  std::optional<WordListDraft> draft = dialog->draft();
  dialog->deleteLater();
  return draft;
}
