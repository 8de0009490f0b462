/*
 * Builds a settings card from top to bottom: a title, a version row, a scrolling notices box, a
 * data folder row and a report row. The constructor lays everything out once, with infoRow giving
 * three of the rows the same shape. Only the folder row changes afterwards: the constructor leaves
 * its text and button action unset, and setDataFolder fills in both, at the end of construction
 * and again whenever the folder changes. The version and notices texts come from static functions
 * that need no card.
 */
#include "controls/settings/about_card.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/common/app_card.h"
#include "controls/common/text_field_box.h"
#include "controls/common/text_line.h"
#include "controls/settings/icon_tile.h"
#include "controls/settings/tint_chip_button.h"
#include "theme/tokens.h"

namespace {

const QString kReportAddress = QStringLiteral("https://typeloom.io/issues");
constexpr int kNoticesHeight = 180;

// A row of the card: a tinted tile, the name with its detail line, and an optional button.
QHBoxLayout* infoRow(Icon icon, std::function<QColor()> hue, TextLine* name, TextLine* detail,
                     QWidget* button, QWidget* parent) {
  // The row is returned without a parent of its own; the caller's addLayout takes it over. The
  // widgets in it need a parent already, which is why the tile gets `parent` here.
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(new IconTile(icon, std::move(hue), parent), 0, Qt::AlignVCenter);
  row->addSpacing(12);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  // Ignored drops the text's own width from the layout's sums, so a long folder path cannot widen
  // the card. Both lines take whatever width the stretch of 1 below leaves them.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts->addWidget(name);
  detail->setTone(TextLine::Tone::faint);
  detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts->addWidget(detail);
  row->addLayout(texts, 1);
  if (button != nullptr) {
    row->addSpacing(10);
    row->addWidget(button, 0, Qt::AlignVCenter);
  }
  return row;
}

}  // namespace

AboutCard::AboutCard(const QString& dataFolder, QWidget* parent) : QWidget(parent) {
  const int padding = static_cast<int>(ThemeTokens::activeMetrics().cardPadding);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new AppCard(this, QMargins(padding, padding, padding, padding));
  outer->addWidget(card);
  QVBoxLayout* layout = card->contentLayout();
  layout->addWidget(new TextLine(QStringLiteral("关于键织"), 13.5, 600, card));
  layout->addSpacing(12);

  auto* version = new TextLine(versionText(), 12.5, 500, card);
  auto* licence = new TextLine(
      QStringLiteral("自由软件 · GNU 通用公共许可证第 3 版或更新版本（GPL-3.0-or-later）"), 10,
      400, card);
  layout->addLayout(infoRow(Icon::info, [] { return ThemeTokens::accent(); }, version, licence,
                            nullptr, card));
  layout->addSpacing(12);

  auto* noticesLabel = new TextLine(QStringLiteral("第三方声明"), 11.5, 600, card);
  noticesLabel->setTone(TextLine::Tone::muted);
  layout->addWidget(noticesLabel);
  layout->addSpacing(6);
  auto* box = new TextFieldBox(card, QMargins(12, 8, 4, 8));
  _notices = new QTextBrowser(box);
  _notices->setOpenExternalLinks(true);
  _notices->setMarkdown(noticesText());
  _notices->setAccessibleName(QStringLiteral("第三方声明"));
  _notices->setAccessibleDescription(
      QStringLiteral("程序附带的字体、图标与内容来源及其许可证"));
  // Tab moves on to the next control instead of staying in the text.
  _notices->setTabChangesFocus(true);
  box->addField(_notices);
  // Equal minimum and maximum pin the height, so notices of any length scroll inside the box
  // instead of stretching the card.
  box->setMinimumHeight(kNoticesHeight);
  box->setMaximumHeight(kNoticesHeight);
  layout->addWidget(box);
  layout->addSpacing(14);

  _dataFolderLine = new TextLine(QString(), 10, 400, card);
  _openDataFolder = new TintChipButton(
      QStringLiteral("打开"), [] { return ThemeTokens::accent(); }, card);
  _openDataFolder->setAccessibleName(QStringLiteral("打开数据文件夹"));
  layout->addLayout(infoRow(Icon::storage, [] { return ThemeTokens::orange(); },
                            new TextLine(QStringLiteral("数据文件夹"), 12.5, 500, card),
                            _dataFolderLine, _openDataFolder, card));
  layout->addSpacing(12);

  _report = new TintChipButton(
      QStringLiteral("反馈问题"), [] { return ThemeTokens::accent(); }, card);
  _report->setAccessibleName(QStringLiteral("反馈问题"));
  _report->setOnTap([] { QDesktopServices::openUrl(QUrl(kReportAddress)); });
  auto* reportLine = new TextLine(kReportAddress, 10, 400, card);
  layout->addLayout(infoRow(Icon::flag, [] { return ThemeTokens::teal(); },
                            new TextLine(QStringLiteral("问题与建议"), 12.5, 500, card),
                            reportLine, _report, card));
  // This has to come last, because it writes to the line and the button created above.
  setDataFolder(dataFolder);
}

void AboutCard::setDataFolder(const QString& dataFolder) {
  // The second test lets the first call through. A card built with an empty folder already equals
  // the empty _dataFolder, yet its line still has no text; without the test the fallback message
  // would not appear.
  if (dataFolder == _dataFolder && !_dataFolderLine->text().isEmpty()) {
    return;
  }
  _dataFolder = dataFolder;
  _dataFolderLine->setText(dataFolder.isEmpty() ? QStringLiteral("未能打开数据文件夹")
                                                : dataFolder);
  _dataFolderLine->setAccessibleName(_dataFolderLine->text());
  // An empty folder sets an empty function, which also replaces an action left from an earlier
  // folder. Otherwise the lambda holds its own copy of the path, so every change of folder has to
  // set a new one.
  _openDataFolder->setOnTap(dataFolder.isEmpty()
                                ? std::function<void()>()
                                : [dataFolder] {
                                    QDesktopServices::openUrl(QUrl::fromLocalFile(dataFolder));
                                  });
}

QString AboutCard::versionText() {
  // The two literals are joined at compile time, so TYPELOOM_VERSION must expand to a string
  // literal.
  return QStringLiteral("键织 (Typeloom) " TYPELOOM_VERSION);
}

QString AboutCard::noticesText() {
  QFile file(QStringLiteral(":/about/NOTICES.md"));
  // If the resource cannot be opened the result is an empty string, and the notices box is left
  // blank.
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll()).trimmed();
}
