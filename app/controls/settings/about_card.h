#pragma once
// The settings screen's "关于键织" card: the program's version and licence, the notices of
// the faces and content it carries (scrollable, selectable), the data folder with a
// button that opens it, and where to report a problem. The notices are read from the
// program's resources, so the card shows them whether or not the documentation was
// installed.

#include <QWidget>

class QTextBrowser;
class TextLine;
class TintChipButton;

class AboutCard final : public QWidget {
  Q_OBJECT

 public:
  // `dataFolder` is the folder the store opened (empty when it has none).
  explicit AboutCard(const QString& dataFolder, QWidget* parent = nullptr);

  void setDataFolder(const QString& dataFolder);

  static QString versionText();
  // The third-party notices as the program carries them (Markdown).
  static QString noticesText();

  QTextBrowser* notices() const { return _notices; }
  TextLine* dataFolderLine() const { return _dataFolderLine; }
  TintChipButton* openDataFolderButton() const { return _openDataFolder; }
  TintChipButton* reportButton() const { return _report; }

 private:
  QTextBrowser* _notices = nullptr;
  TextLine* _dataFolderLine = nullptr;
  TintChipButton* _openDataFolder = nullptr;
  TintChipButton* _report = nullptr;
  QString _dataFolder;
};
