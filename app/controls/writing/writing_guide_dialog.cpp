/*
 * Builds a fixed text into a dialog: a heading, a scrolling column with one label per line, and a
 * button that accepts. showGuide creates the dialog, runs it and releases it afterwards. lines()
 * feeds both the visible column and the accessible description, so the two stay alike.
 */
#include "controls/writing/writing_guide_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/common/primary_button.h"
#include "controls/common/text_line.h"
#include "theme/text_styles.h"

namespace {

constexpr int kTextWidth = 320;
constexpr qreal kTextSize = 12;
constexpr qreal kLineHeight = 1.75;

}  // namespace

// The width is 320 + 52 + 14 = 386: the text, the side margins and 14 spare beside the text, which
// a vertical scroll bar can take without covering it.
WritingGuideDialog::WritingGuideDialog(QWidget* context)
    : ModalDialog(context, QSize(kTextWidth + 2 * 26 + 14, 0)) {
  setAccessibleName(QStringLiteral("占格规范"));
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(26, 24, 26, 22);
  layout->setSpacing(0);
  layout->addWidget(new TextLine(QStringLiteral("占格规范"), 16, 700, panel()));
  layout->addSpacing(12);

  auto* scroll = new QScrollArea(panel());
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* text = new QWidget(scroll);
  text->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(text);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // A text size of 12 pixels gives 12 × 1.75 = 21. Each label gets this fixed height, so an empty
  // string still takes a full blank row.
  const int lineHeight = qRound(pixelSizeF(appText(this, kTextSize)) * kLineHeight);
  QStringList accessible;
  for (const QString& content : lines()) {
    auto* line = new TextLine(content, kTextSize, 400, text);
    line->setTone(TextLine::Tone::muted);
    line->setFixedHeight(lineHeight);
    column->addWidget(line);
    accessible << content;
  }
  text->setFixedWidth(kTextWidth);
  // The layout is in place before this call, as QScrollArea needs it; the scroll area then owns
  // `text`.
  scroll->setWidget(text);
  // With 16 lines of 21 each this asks for at least 12 × 21 = 252; what does not fit is scrolled.
  scroll->setMinimumHeight(qMin(12 * lineHeight, int(lines().size()) * lineHeight));
  layout->addWidget(scroll, 1);
  setAccessibleDescription(accessible.join(u'\n'));
  layout->addSpacing(18);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* done = new PrimaryButton(QStringLiteral("知道了"), panel());
  done->setOnTap([this] { accept(); });
  buttons->addWidget(done);
  layout->addLayout(buttons);
  setInitialFocus(done);
}

QStringList WritingGuideDialog::lines() {
  return {QStringLiteral("中文占格"),
          QStringLiteral("· 每个汉字占一个方格"),
          QStringLiteral("· 标点符号占一个完整方格"),
          QStringLiteral("· 破折号、省略号占两个方格"),
          QStringLiteral("· 引号、书名号等成对标点各占一个方格"),
          QString(),
          QStringLiteral("英文占格"),
          QStringLiteral("· 每个字母占半个方格"),
          QStringLiteral("· 单词间留半个方格间距"),
          QStringLiteral("· 标点紧跟最后一个字母，占半个方格"),
          QStringLiteral("· 大写字母占一个完整方格"),
          QString(),
          QStringLiteral("中英文混排"),
          QStringLiteral("· 中英文之间留半个方格间距"),
          QStringLiteral("· 英文专有名词首字母大写"),
          QStringLiteral("· 中文句末出现英文单词，需使用中文标点")};
}

void WritingGuideDialog::showGuide(QWidget* context) {
  // The pointer turns null if the dialog is destroyed during exec, where a plain pointer would
  // dangle.
  QPointer<WritingGuideDialog> dialog = new WritingGuideDialog(context);
  dialog->exec();
  // The window may have closed while the guide was open, taking the dialog along.
  if (dialog)
    dialog->deleteLater();
}
