/*
 * Lays out a modal question about a new release and reports the answer as the dialog's result
 * code. The constructor splits the notes with noteLines, and the outcome decides between one plain
 * sentence and the scrolling list from makeNotes. Each button closes the dialog with its own
 * Choice value; nothing is downloaded or remembered here, so acting on the result is left to the
 * caller.
 */
#include "controls/updates/update_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "theme/app_palette.h"

namespace {

// The panel is 420 + 2 × 26 = 472 wide. The notes are measured against the same 420, so their
// height is only right while both places share this constant.
constexpr int kContentWidth = 420;
constexpr int kPanelPadding = 26;
constexpr int kNotesMaxHeight = 240;

// The small round bullet before a note.
class NoteDot final : public QWidget {
 public:
  explicit NoteDot(QWidget* parent) : QWidget(parent) {
    // The dot is 5 high with 5 above and 5 below it, which makes 15.
    setFixedSize(5, 15);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppPalette::of(this).textFaint);
    painter.drawEllipse(QRectF(0, 5, 5, 5));
  }
};

}  // namespace

UpdateDialog::UpdateDialog(QWidget* context, const QString& version, const QString& runningVersion,
                           const QString& notes)
    : ModalDialog(context, QSize(kContentWidth + 2 * kPanelPadding, 0)) {
  const QString title = QStringLiteral("键织 v") + version + QStringLiteral(" 可用");
  setAccessibleName(title);
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(kPanelPadding, 24, kPanelPadding, 22);
  layout->setSpacing(0);
  layout->addWidget(new TextLine(title, 16, 700, panel()));
  layout->addSpacing(4);
  auto* running = new TextLine(QStringLiteral("当前版本 ") + runningVersion, 11, 400, panel());
  running->setTone(TextLine::Tone::faint);
  layout->addWidget(running);
  layout->addSpacing(16);

  // Tests the cleaned lines and not the raw text, so notes made of blank lines alone also get the
  // plain sentence.
  const QStringList lines = noteLines(notes);
  if (lines.isEmpty()) {
    auto* plain =
        new TextLine(QStringLiteral("新版本已发布，建议更新到最新版本。"), 12, 400, panel());
    plain->setTone(TextLine::Tone::muted);
    layout->addWidget(plain);
    // The description repeats what is on show, here the sentence and below the notes, so assistive
    // technology can read it with the dialog's name.
    setAccessibleDescription(plain->text());
  } else {
    auto* heading = new TextLine(QStringLiteral("本次更新"), 12, 600, panel());
    heading->setTone(TextLine::Tone::muted);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(makeNotes(lines));
    setAccessibleDescription(lines.join(u'\n'));
  }
  layout->addSpacing(22);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  _skip = new SecondaryButton(QStringLiteral("跳过此版本"), panel());
  // Skipping has its own code, 2, because 0 and 1 are QDialog's rejected and accepted, which stand
  // for later and download.
  _skip->setOnTap([this] { done(skip); });
  _later = new SecondaryButton(QStringLiteral("暂不更新"), panel());
  _later->setOnTap([this] { done(later); });
  _download = new PrimaryButton(QStringLiteral("下载更新"), panel());
  _download->setOnTap([this] { done(download); });
  buttons->addWidget(_skip);
  buttons->addStretch(1);
  buttons->addWidget(_later);
  buttons->addWidget(_download);
  layout->addLayout(buttons);
  setInitialFocus(_download);
}

QStringList UpdateDialog::noteLines(const QString& notes) {
  QStringList lines;
  for (const QString& line : notes.split(u'\n')) {
    // Trimming also removes the carriage return of Windows line ends: "a\r\n\r\n b" gives "a" and
    // "b".
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) {
      lines.append(trimmed);
    }
  }
  return lines;
}

// Expects at least one line; the constructor calls it only then. The list starts without a parent
// and is owned by the scroll area from setWidget on.
QWidget* UpdateDialog::makeNotes(const QStringList& lines) {
  auto* list = new QWidget();
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  for (const QString& line : lines) {
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    // Aligned to the top so that the dot stays beside the first line of a note that wraps.
    row->addWidget(new NoteDot(list), 0, Qt::AlignTop);
    auto* text = new TextLine(line, 12, 400, list);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(text, 1);
    rows->addLayout(row);
  }
  auto* scroll = new QScrollArea(panel());
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);
  // Handed over only after its layout is filled, as QScrollArea requires of the widget it shows.
  scroll->setWidget(list);
  // Short notes get just the height they need and long ones scroll: 100 measured gives 102, while
  // 300 is cut to 240.
  scroll->setFixedHeight(std::min(kNotesMaxHeight, rows->heightForWidth(kContentWidth) + 2));
  return scroll;
}
