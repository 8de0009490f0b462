/*
 * Builds the free-writing desk and keeps its widgets in step with two sources: the store, which
 * holds the entries and the paper settings, and the WritingSession, which ties the open entry to
 * the title field and the writing area. A store change runs refresh(), which may switch the open
 * entry and then updates the list, the choices, the paper and the status; a session change runs
 * the cheaper refreshStatus() alone. Actions that replace the open entry save it first, because
 * opening another one overwrites the fields. The store pointer and _disposing are checked wherever
 * a callback can arrive late or a dialog has run in between.
 */
#include "screens/free_typing_screen.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/app_card.h"
#include "controls/common/card_painter.h"
#include "controls/common/confirm_dialog.h"
#include "controls/writing/desk_icon_button.h"
#include "controls/common/icon_view.h"
#include "controls/writing/paper_editor.h"
#include "controls/writing/paper_sheets.h"
#include "controls/common/pill.h"
#include "controls/common/primary_button.h"
#include "controls/common/text_line.h"
#include "controls/writing/writing_area.h"
#include "models/grid_typography.h"
#include "models/practice_display.h"
#include "models/practice_mode.h"
#include "screens/writing_choice_rows.h"
#include "screens/writing_entry_tiles.h"
#include "screens/writing_session.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "theme.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_scaler.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// The text size before scaling. refreshPaper() multiplies it by the stored text scale and then
// passes it through the practice content's scaler, so a text scale of 1.2 asks for 27 * 1.2 =
// 32.4.
constexpr qreal kBaseFontSize = 27;

// The header's tile in the free mode's gradient with a white writing icon.
class ModeTile final : public QWidget {
 public:
  // The widget is 16 pixels larger than the painted box to leave room for its shadow. The box
  // starts at (8, 4), which leaves 8 pixels at each side, 4 above and 12 below, where the shadow
  // is shifted down by 5.
  explicit ModeTile(QWidget* parent) : QWidget(parent) { setFixedSize(48 + 16, 48 + 16); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const auto [from, to] = gradient(PracticeMode::free);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(8, 4, 48, 48);
    // The shadow goes first so that the gradient box covers its middle.
    paintBoxShadow(painter, box, 13, BoxShadow{withOpacity(ThemeTokens::green(), 0.3), 12, {0, 5}},
                   true);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 13, 13);
    drawIcon(painter, box, Icon::notePencil, 24, Qt::white);
  }
};

// The empty state's 64 circle in soft green with a writing icon.
class EmptyBadge final : public QWidget {
 public:
  explicit EmptyBadge(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(ThemeTokens::green(), 0.12));
    painter.drawEllipse(rect());
    drawIcon(painter, rect(), Icon::notePencil, 28, ThemeTokens::green());
  }
};

// A 1-pixel line in the border colour.
class Divider final : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter(this).fillRect(rect(), AppPalette::of(this).border);
  }
};

// Passed by address as a colour source to the icons, the pill and the desk buttons. PrimaryButton
// takes a plain colour value instead, which is why those buttons are listed in _greenButtons and
// given the colour again on a theme change.
QColor green() { return ThemeTokens::green(); }

// The line belongs to the given parent, so callers may keep a plain pointer or none.
TextLine* textLine(const QString& text, qreal size, int weight, TextLine::Tone tone,
                   QWidget* parent) {
  auto* line = new TextLine(text, size, weight, parent);
  line->setTone(tone);
  return line;
}

// Code points other than tab, line feed, carriage return and space, as entries count.
int characterCountOf(const QString& text) {
  // A throwaway entry with only its text filled in lends its counting rule, so the editor's count
  // and the totals of stored entries cannot drift apart.
  return WritingEntry{QString(), QString(), text, 0, 0}.characterCount();
}

// Counts line breaks plus one, so a trailing break opens a new line: "a\nb\n" has two breaks and
// gives 3. Empty text is 0 lines, not 1.
int lineCountOf(const QString& text) {
  return text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
}

// The layout has no parent yet; the caller must add it to another layout or set it on a widget,
// which then owns it.
QHBoxLayout* row(int spacing = 0) {
  auto* layout = new QHBoxLayout();
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

}  // namespace

// Forwards to the choice rows, so the size chips and the print dialog offer the same sizes.
const QList<FreeTypingScreen::SizeOption>& FreeTypingScreen::sizeOptions() {
  return WritingChoiceRows::sizeOptions();
}

// The order matters here: the pages are built first because the session needs their fields, then
// the stored active entry is opened, and only then is the screen marked as initialized and
// refreshed in full.
FreeTypingScreen::FreeTypingScreen(QWidget* parent, Clock* clock)
    : QWidget(parent), _clock(clock != nullptr ? *clock : Clock::system()) {
  setObjectName(QStringLiteral("free-typing"));
  _store = &AppScope::watch(this, [this] { refresh(); });
  // The default question, shown over this screen. setConfirmDelete() can swap it, so deleteEntry()
  // must go through this member and not call the dialog itself.
  _confirmDelete = [this](const WritingEntry& entry) {
    return ConfirmDialog::ask(this, QStringLiteral("删除这篇记录？"),
                              QStringLiteral("「%1」删除后无法恢复。").arg(entry.displayTitle()),
                              QStringLiteral("删除"), ThemeTokens::red());
  };
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(28, 26, 28, 28);
  page->setSpacing(0);
  page->addWidget(buildHeader());
  page->addSpacing(18);
  _pages = new QStackedLayout();
  // This creates _titleField and _paper. Both must exist before the session and the theme function
  // below use them.
  _workspace = buildWorkspace();
  _emptyState = buildEmptyState();
  _pages->addWidget(_workspace);
  _pages->addWidget(_emptyState);
  page->addLayout(_pages, 1);
  _session = std::make_unique<WritingSession>(_clock, _store, _titleField, writingArea());
  connect(_session.get(), &WritingSession::changed, this, &FreeTypingScreen::refreshStatus);

  // The palette and the button colours are copies of theme values, so they have to be written
  // again after each theme change. The same function sets them the first time.
  const auto applyTheme = [this] {
    QPalette colors = _titleField->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, AppPalette::of(this).text);
    colors.setColor(QPalette::PlaceholderText, AppPalette::of(this).textFaint);
    _titleField->setPalette(colors);
    writingArea()->setSelectionColor(withOpacity(ThemeTokens::accent(), 0.4));
    // The skin may have changed its green.
    for (PrimaryButton* button : std::as_const(_greenButtons))
      button->setColor(ThemeTokens::green());
  };
  connect(&Theme::instance(), &Theme::changed, this, applyTheme);
  applyTheme();

  // With no active entry the session stays without one, and the refresh() below shows the empty
  // page if the store has no entries.
  if (const std::optional<WritingEntry> active = _store->activeWritingEntry())
    _applyEntry(*active);
  // Until this is set, refresh() does not replace the open entry on its own.
  _initialized = true;
  refresh();
}

// The flag goes up first, so a store change raised while the session finishes makes refresh()
// return at once. The fields still exist here, because QWidget deletes the child widgets only
// after this body has run.
FreeTypingScreen::~FreeTypingScreen() {
  _disposing = true;
  _session->finish();
}

// The area belongs to the paper editor, so this may be called only after buildEditor() has made
// it.
WritingArea* FreeTypingScreen::writingArea() const { return _paper->area(); }

void FreeTypingScreen::setConfirmDelete(std::function<bool(const WritingEntry&)> confirm) {
  _confirmDelete = std::move(confirm);
}

// The titles take the spare width, and the pill and the buttons keep their own size at the right.
// The pill starts without text because the totals come from the store, in refresh().
QWidget* FreeTypingScreen::buildHeader() {
  auto* header = new QWidget(this);
  auto* layout = new QHBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* tile = new ModeTile(header);
  layout->addWidget(tile);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  titles->addStretch(1);
  titles->addWidget(textLine(QStringLiteral("自由打字"), 23, 700, TextLine::Tone::text, header));
  titles->addWidget(textLine(QStringLiteral("想到什么就写什么。每次录入都会自动保存，随时回来续写。"),
                              12, 400, TextLine::Tone::muted, header));
  titles->addStretch(1);
  layout->addLayout(titles, 1);
  auto* pill = new Pill(QString(), Icon::notePencil, &green, header);
  _countPill = pill;
  layout->addWidget(pill, 0, Qt::AlignVCenter);
  layout->addSpacing(10);
  layout->addWidget(buildPaperButtons(header), 0, Qt::AlignVCenter);
  layout->addSpacing(6);
  auto* create = new PrimaryButton(QStringLiteral("新建一篇"), header);
  create->setColor(green());
  create->setIcon(Icon::add);
  create->setOnTap([this] { newEntry(); });
  // Listed so that a theme change can recolour it; a new PrimaryButton in the free mode's green
  // needs the same.
  _greenButtons.append(create);
  layout->addWidget(create, 0, Qt::AlignVCenter);
  return header;
}

// Both buttons run putOnPaper() and differ only in the purpose they pass, so the dialog, the
// saving and the choice of sheets are shared.
QWidget* FreeTypingScreen::buildPaperButtons(QWidget* parent) {
  auto* buttons = new QWidget(parent);
  auto* layout = row(6);
  buttons->setLayout(layout);
  auto* print = new DeskIconButton(Icon::document, QStringLiteral("打印…"), &green, buttons);
  print->setAccessibleName(QStringLiteral("打印"));
  print->setAccessibleDescription(QStringLiteral("打印这篇记录或空白练习纸，先看打印预览"));
  print->setToolTip(QStringLiteral("打印这篇记录或空白练习纸"));
  print->setOnTap([this] { putOnPaper(PaperPrintDialog::Purpose::print); });
  _printButton = print;
  layout->addWidget(print);
  auto* pdf = new DeskIconButton(Icon::download, QStringLiteral("导出 PDF…"), &green, buttons);
  pdf->setAccessibleName(QStringLiteral("导出 PDF"));
  pdf->setAccessibleDescription(QStringLiteral("把这篇记录或空白练习纸存成 PDF 文件"));
  pdf->setToolTip(QStringLiteral("把这篇记录或空白练习纸存成 PDF 文件"));
  pdf->setOnTap([this] { putOnPaper(PaperPrintDialog::Purpose::pdf); });
  _pdfButton = pdf;
  layout->addWidget(pdf);
  return buttons;
}

// Built once and kept beside the workspace in the stacked layout; refresh() shows it while the
// store has no entries. The stretches above and below keep the group centred in height.
QWidget* FreeTypingScreen::buildEmptyState() {
  auto* card = new AppCard(this, QMargins(28, 40, 28, 40));
  card->setRadius(20);
  QVBoxLayout* column = card->contentLayout();
  column->setSpacing(0);
  column->addStretch(1);
  column->addWidget(new EmptyBadge(card), 0, Qt::AlignHCenter);
  column->addSpacing(14);
  auto* title = textLine(QStringLiteral("还没有自由打字的记录"), 16, 600, TextLine::Tone::text, card);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addSpacing(6);
  auto* hint = textLine(QStringLiteral("新建一篇，想到什么就敲什么。写下的内容会自动保存在本机。"),
                        12, 400, TextLine::Tone::muted, card);
  hint->setAlignment(Qt::AlignHCenter);
  column->addWidget(hint);
  column->addSpacing(18);
  auto* start = new PrimaryButton(QStringLiteral("开始第一篇"), card);
  start->setColor(green());
  start->setIcon(Icon::add);
  start->setOnTap([this] { newEntry(); });
  _greenButtons.append(start);
  column->addWidget(start, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return card;
}

// The list has a fixed width of 254, so the editor, the only part with a stretch, takes up all
// change in window width.
QWidget* FreeTypingScreen::buildWorkspace() {
  auto* workspace = new QWidget(this);
  auto* layout = new QHBoxLayout(workspace);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(buildEntryList());
  layout->addWidget(buildEditor(), 1);
  return workspace;
}

// The card's frame and header are made here, while WritingEntryTiles fills the list and reports
// clicks through the two callbacks, which lead back to selectEntry() and deleteEntry().
QWidget* FreeTypingScreen::buildEntryList() {
  auto* card = new AppCard(this);
  card->setRadius(18);
  card->setFixedWidth(254);
  QVBoxLayout* column = card->contentLayout();
  column->setSpacing(0);
  auto* header = row(6);
  header->setContentsMargins(16, 12, 12, 10);
  header->addWidget(textLine(QStringLiteral("我的记录"), 13, 700, TextLine::Tone::text, card));
  auto* count = textLine(QString(), 10.5, 400, TextLine::Tone::faint, card);
  _entryCount = count;
  header->addWidget(count, 1);
  auto* add = new DeskIconButton(Icon::add, QString(), &green, card);
  add->setSquare(26);
  add->setRadius(8);
  add->setToolTip(QStringLiteral("新建一篇"));
  add->setAccessibleName(QStringLiteral("新建一篇"));
  add->setOnTap([this] { newEntry(); });
  // Kept because refresh() hands it to the tiles together with _titleField. That cannot happen
  // here: buildEditor() runs after this method, so _titleField is still null.
  _addButton = add;
  header->addWidget(add);
  column->addLayout(header);
  column->addWidget(new Divider(card));
  _entryTiles = std::make_unique<WritingEntryTiles>(
      _store, [this](const WritingEntry& entry) { selectEntry(entry); },
      [this](const WritingEntry& entry) { deleteEntry(entry); });
  column->addWidget(_entryTiles->build(card), 1);
  return card;
}

// Creates the fields that the session, refreshStatus() and the theme function work on. The labels
// for the counts and the saving state start empty, and refreshStatus() fills them.
QWidget* FreeTypingScreen::buildEditor() {
  auto* card = new AppCard(this, QMargins(18, 15, 18, 13));
  card->setRadius(18);
  QVBoxLayout* column = card->contentLayout();
  column->setSpacing(0);

  auto* titleRow = row(10);
  _titleField = new QLineEdit(card);
  _titleField->setFrame(false);
  _titleField->setFont(appText(this, 18, {.weight = 700}));
  _titleField->setAccessibleName(QStringLiteral("标题"));
  // Keeps macOS from drawing its focus ring around a field that is meant to look like plain text
  // on the card.
  _titleField->setAttribute(Qt::WA_MacShowFocusRect, false);
  titleRow->addWidget(_titleField, 1);
  auto* status = textLine(QString(), 10, 400, TextLine::Tone::faint, card);
  _saveStatus = status;
  titleRow->addWidget(status);
  auto* resume = new DeskIconButton(Icon::chevronDown, QStringLiteral("续写"), &green, card);
  resume->setToolTip(QStringLiteral("跳到末尾接着写"));
  resume->setOnTap([this] { continueWriting(); });
  titleRow->addWidget(resume);
  column->addLayout(titleRow);
  column->addSpacing(6);

  auto* countRow = row(8);
  auto* counts = textLine(QString(), 10.5, 400, TextLine::Tone::faint, card);
  _counts = counts;
  countRow->addWidget(counts, 1);
  auto* remember = textLine(QStringLiteral("写到哪会自动记住"), 10.5, 400, TextLine::Tone::faint, card);
  remember->setAlignment(Qt::AlignRight);
  countRow->addWidget(remember);
  column->addLayout(countRow);
  column->addSpacing(8);
  // The object is kept as a member after its two rows are placed, because refresh() asks it to
  // update the chips and the header's accessors read them from it.
  _choices = std::make_unique<WritingChoiceRows>(_store, this);
  column->addLayout(_choices->buildPaperRow(card));
  column->addSpacing(7);
  column->addLayout(_choices->buildFontRow(card));
  column->addSpacing(9);
  column->addWidget(new Divider(card));
  column->addSpacing(9);

  _paper = new PaperEditor(card);
  WritingArea* area = _paper->area();
  area->setAccessibleName(QStringLiteral("正文"));
  area->setAccessibleDescription(QStringLiteral("在稿纸上书写，停下片刻会自动保存"));
  area->setPlaceholder(QStringLiteral("从这里开始写…"));
  column->addWidget(_paper, 1);
  column->addSpacing(8);

  auto* statusRow = row(6);
  auto* icon = new IconView(Icon::check, 13, &green, card);
  _statusIcon = icon;
  statusRow->addWidget(icon);
  auto* line = textLine(QString(), 10.5, 400, TextLine::Tone::faint, card);
  _statusText = line;
  statusRow->addWidget(line, 1);
  column->addLayout(statusRow);
  return card;
}

// Replaces what the fields hold without saving it. Callers that leave an entry with typed text
// must save first, as selectEntry() and newEntry() do; refresh() need not, since it comes here
// only when the old entry is gone from the store.
void FreeTypingScreen::_applyEntry(const WritingEntry& entry) {
  _session->open(entry);
  _resetScroll();
  refreshStatus();
}

// The counterpart of _applyEntry() for when the open entry was deleted and the store has no active
// one to take its place.
void FreeTypingScreen::_clearEditor() {
  _session->close();
  refreshStatus();
}

// Putting the cursor at the start makes a title longer than the field show its beginning, not its
// end.
void FreeTypingScreen::_resetScroll() {
  _paper->resetScroll();
  _titleField->setCursorPosition(0);
}

int FreeTypingScreen::_characterCount() const {
  return characterCountOf(writingArea()->writtenText());
}

int FreeTypingScreen::_lineCount() const { return lineCountOf(writingArea()->writtenText()); }

bool FreeTypingScreen::isDirty() const { return _session->isDirty(); }
int FreeTypingScreen::characterCount() const { return _characterCount(); }
int FreeTypingScreen::lineCount() const { return _lineCount(); }

// The session decides when and whether to save; the screen only passes these calls on and keeps no
// saving state of its own.
bool FreeTypingScreen::savePending() const { return _session->savePending(); }
void FreeTypingScreen::runDueSave() { _session->runDueSave(); }
void FreeTypingScreen::save() { _session->save(); }
const QString& FreeTypingScreen::entryId() const { return _session->entryId(); }

void FreeTypingScreen::_continueWriting() {
  WritingArea* area = writingArea();
  area->setFocus(Qt::OtherFocusReason);
  area->moveCaretToEnd();
}

void FreeTypingScreen::continueWriting() { _continueWriting(); }

// Choosing another entry opens it, while choosing the open one again only moves the caret to its
// end. The save must come before _applyEntry(), which overwrites the fields; in the other order
// the last typed text would be lost.
void FreeTypingScreen::selectEntry(const WritingEntry& entry) {
  if (entry.id != _session->entryId()) {
    _session->save();
    _applyEntry(entry);
    if (_store)
      _store->setWritingEntryID(entry.id);
    // Run here as well, so the tiles, the placeholder and the totals follow the new entry without
    // relying on the store to announce a change.
    refresh();
  }
  _continueWriting();
}

// Saves, asks for the options, then hands PaperOutput a title and a function that draws the
// sheets. The dialog can run an event loop in which this screen or the store goes away, so all of
// them are checked again once it returns.
void FreeTypingScreen::putOnPaper(PaperPrintDialog::Purpose purpose) {
  if (!_store || _disposing)
    return;
  // The sheets are drawn from the stored entry and not from the fields, so without this save the
  // latest typing would be missing on paper.
  _session->save();
  const std::optional<WritingEntry> entry = _session->openEntry();
  QList<PaperPrintDialog::DeskSize> sizes;
  for (const SizeOption& option : sizeOptions())
    sizes.append({option.label, option.scale});
  PaperPrintChoices initial;
  // The dialog starts from the paper and the size in use on the desk. What is chosen there goes
  // into the sheet options only and is not written back to the store.
  initial.paper = writingPaperFromName(_store->writingPaper());
  initial.scale = _store->writingTextScale();
  const QPointer<FreeTypingScreen> self(this);
  QPointer<PaperPrintDialog> dialog =
      new PaperPrintDialog(this, purpose, sizes, initial, entry.has_value());
  const bool confirmed = _paperOutput.ask(*dialog);
  // self is tested before _disposing and _store, because those are members and may not be read
  // once the screen is gone.
  if (!dialog || !self || _disposing || !_store)
    return;
  // Read before the dialog is given up for deletion. The deletion is requested ahead of the check
  // for a cancelled dialog, so both outcomes release it.
  const PaperPrintChoices choices = dialog->choices();
  dialog->deleteLater();
  if (!confirmed)
    return;

  const SheetOptions options =
      sheetOptionsFor(choices, name(practiceFontFromName(_store->writingFont())));
  QString title;
  PaperOutput::Render render;
  // Blank sheets are drawn when they were asked for, and also when no entry is open, since there
  // is no text to print then.
  if (choices.blank || !entry) {
    // The leading colons reach the free function title(), which the local variable of that name
    // would hide.
    title = QStringLiteral("%1练习纸").arg(::title(options.paper));
    render = [options, pages = choices.pages](QPagedPaintDevice& device) {
      return PaperSheets::printBlank(device, options, pages);
    };
  } else {
    title = entry->displayTitle();
    // Title, text and options are captured by value, so drawing does not depend on the entry, the
    // dialog or this screen still being there.
    render = [options, title, text = entry->text](QPagedPaintDevice& device) {
      return PaperSheets::printWriting(device, title, text, options);
    };
  }
  if (purpose == PaperPrintDialog::Purpose::print)
    _paperOutput.print(title, render);
  else
    _paperOutput.exportPdf(title, render);
}

// Saves the open entry before the new one takes over the fields. The explicit refresh() then
// brings the workspace forward if the empty page was showing.
void FreeTypingScreen::newEntry() {
  if (!_store)
    return;
  _session->save();
  const WritingEntry entry = _store->createWritingEntry();
  _applyEntry(entry);
  refresh();
  // The focus is set in the next turn of the event loop, after the page switch has been handled.
  // With this as the context the call is dropped if the screen is destroyed first, and a screen
  // hidden by then does not take the focus.
  QTimer::singleShot(0, this, [this] {
    if (!_disposing && isVisible())
      _continueWriting();
  });
}

// Nothing is deleted without a confirming answer. As the question may run an event loop, the
// screen is checked through self before its members are read again.
void FreeTypingScreen::deleteEntry(const WritingEntry& entry) {
  const QPointer<FreeTypingScreen> self(this);
  if (!_confirmDelete || !_confirmDelete(entry) || !self || _disposing || !_store)
    return;
  // The store makes its first remaining entry active; refresh() opens it when the
  // deleted entry was the open one, and leaves the editor alone otherwise.
  _store->deleteWritingEntry(entry.id);
}

bool FreeTypingScreen::showsEmptyState() const { return _pages->currentWidget() == _emptyState; }

// Brings everything shown in line with the store. The open entry is settled first, because the
// tiles, the placeholder and the status below all depend on which one it is.
void FreeTypingScreen::refresh() {
  if (!_store || _disposing)
    return;
  const QString& openId = _session->entryId();
  // True when the open entry was deleted. A session without an entry has an empty ID and is left
  // alone, so a store change does not open something by itself.
  if (_initialized && !openId.isEmpty() && !_store->writingEntryByID(openId)) {
    if (const std::optional<WritingEntry> active = _store->activeWritingEntry())
      _applyEntry(*active);
    else
      _clearEditor();
  }
  const WritingEntryList& entries = _store->writingEntries();
  _pages->setCurrentWidget(entries.isEmpty() ? _emptyState : _workspace);
  // The total covers all entries as stored. Text typed since the last save is not in it, though it
  // already shows in the editor's own count.
  int characters = 0;
  for (const WritingEntry& entry : entries)
    characters += entry.characterCount();
  static_cast<Pill*>(_countPill)
      ->setLabel(QStringLiteral("%1 篇 · %2 字符").arg(entries.size()).arg(characters));
  static_cast<TextLine*>(_entryCount)->setText(QString::number(entries.size()));
  _entryTiles->refresh(_session->entryId(), _addButton, _titleField);
  _choices->refresh();
  refreshPaper();
  const std::optional<WritingEntry> open = _session->openEntry();
  // The placeholder shows only while the title field is empty, so an untitled entry displays there
  // the same name that the delete question uses.
  _titleField->setPlaceholderText(open ? open->displayTitle() : QStringLiteral("未命名练习"));
  refreshStatus();
}

// Lays the sheet out for the stored paper, size and font. Paper and font are stored as names and
// turned into values here.
void FreeTypingScreen::refreshPaper() {
  const WritingPaper paper = writingPaperFromName(_store->writingPaper());
  const qreal fontSize =
      practiceContentMedia(this)->scale(kBaseFontSize * _store->writingTextScale());
  const PaperMetrics metrics = paperMetrics(paper, fontSize);
  const QString font = name(practiceFontFromName(_store->writingFont()));
  // refresh() runs on each store change, including the ones that saving causes, so an unchanged
  // sheet is not laid out again. On the first call _shownMetrics is empty and the comparison
  // fails, so the paper is set.
  if (_shownMetrics == metrics && _shownFont == font)
    return;
  _shownMetrics = metrics;
  _shownFont = font;
  // Setting the paper can touch the editor's document, and the session must not take that for
  // typing and schedule a save.
  _session->ignoringEdits([&] { _paper->setPaper(metrics, font); });
}

// The cast holds because buildEditor() puts a TextLine into this member, which is declared as a
// plain QWidget; the other label members work the same way.
QString FreeTypingScreen::saveStatusText() const {
  return static_cast<const TextLine*>(_saveStatus)->text();
}

QString FreeTypingScreen::statusLineText() const {
  return static_cast<const TextLine*>(_statusText)->text();
}

// Shows the saving state, the counts and one status line. The line has an order of rank: a writing
// suggestion comes before the notice of unsaved text, which comes before the saved message.
void FreeTypingScreen::refreshStatus() {
  if (_saveStatus == nullptr || _statusText == nullptr)
    return;
  // One read of the text per refresh: the counts, the check and the dirty flag share it.
  const QString text = writingArea()->writtenText();
  const std::optional<WritingEntry> entry = _session->openEntry();
  // The stored text is first brought into the form the area holds. Comparing it raw could report a
  // difference that nobody typed, and the entry would look unsaved for good. Without an open entry
  // nothing is dirty.
  const bool dirty = entry && (entry->title != _titleField->text() ||
                               WritingArea::heldForm(entry->text) != text);

  auto* status = static_cast<TextLine*>(_saveStatus);
  if (dirty) {
    status->setText(QStringLiteral("正在自动保存…"));
    status->setColor(&ThemeTokens::orange);
  } else {
    // The time is kept in microseconds while Qt wants milliseconds, hence the division: 90,000,000
    // becomes 90,000, a minute and a half. With no save time the label is empty.
    const std::optional<qint64>& savedAt = _session->savedAt();
    status->setText(savedAt ? QStringLiteral("已保存 ") +
                                  QDateTime::fromMSecsSinceEpoch(*savedAt / 1000)
                                       .toString(QStringLiteral("HH:mm"))
                             : QString());
    // Passing no colour takes back the orange that the branch above sets, which would otherwise
    // stay after the save.
    status->setColor({});
  }
  static_cast<TextLine*>(_counts)->setText(
      QStringLiteral("%1 字符 · %2 行").arg(characterCountOf(text)).arg(lineCountOf(text)));

  // Checks the text as typed, saved or not. The line gives the number of all findings but only the
  // first one's message, so the next appears once that one is corrected.
  const QList<GridWritingIssue> issues = checkGridWriting(text);
  auto* icon = static_cast<IconView*>(_statusIcon);
  auto* line = static_cast<TextLine*>(_statusText);
  // A function and not a colour, so the palette is read when the icon asks for it. It captures the
  // icon alone and does not depend on the screen.
  const auto faint = [icon] { return AppPalette::of(icon).textFaint; };
  if (!issues.isEmpty()) {
    icon->setIcon(Icon::info);
    icon->setColor(faint);
    line->setColor(&ThemeTokens::orange);
    line->setText(QStringLiteral("%1 处规范建议：%2").arg(issues.size()).arg(issues.first().message));
  } else if (dirty) {
    icon->setIcon(Icon::keyboard);
    icon->setColor(&ThemeTokens::orange);
    line->setColor({});
    line->setText(QStringLiteral("停下片刻就会自动保存"));
  } else {
    icon->setIcon(Icon::check);
    icon->setColor(&green);
    line->setColor({});
    line->setText(QStringLiteral("内容已保存在本机，下次打开可以接着写。"));
  }
}

void FreeTypingScreen::hideEvent(QHideEvent* event) {
  // Leaving the screen (or the window going away) saves what was typed at once.
  _session->save();
  QWidget::hideEvent(event);
}
