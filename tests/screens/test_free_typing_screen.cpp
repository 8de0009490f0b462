// The writing desk: autosave by the clock, saving on switching, leaving and closing,
// deleting entries, the chips and the status line.

#include <QtTest>

#include <QLineEdit>
#include <QTextCursor>

#include <memory>

#include "app_scope.h"
#include "controls/writing/paper_choice_row.h"
#include "controls/writing/paper_print_dialog.h"
#include "controls/writing/writing_area.h"
#include "controls/writing/writing_choice_chip.h"
#include "controls/writing/writing_entry_tile.h"
#include "models/moment.h"
#include "models/writing_paper.h"
#include "screens/free_typing_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/pdf_tools.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// Sets up a writing desk with its own store in a temporary folder and drives it by a clock that
// moves only when told to. Text typed into the area reaches the store when advanceMs() moves the
// clock and runs the save that is due, or at once when the screen is left, switched or closed.
// Tests compare the editor, the status texts and the store around those moments. The views must go
// before the store, because closing them still saves.
struct Desk {
  QTemporaryDir temp;
  // A fixed local time, so no result depends on when or where the test runs.
  ManualClock clock{localMoment(QDate(2026, 12, 15), QTime(9, 0))};
  std::unique_ptr<AppStore> store;
  std::unique_ptr<QWidget> root;
  // Becomes null by itself when the root deletes the screen.
  QPointer<FreeTypingScreen> screen;

  // A store with `entries` entries (the first one listed is the newest) and the desk.
  explicit Desk(int entries = 0) {
    store = std::make_unique<AppStore>(clock, temp.path());
    store->load(smallGameCatalog());
    for (int i = 0; i < entries; ++i) {
      // A second between entries gives each its own time and makes the order certain. With two
      // entries, first() is the one made last and last() the older one.
      clock.advanceSeconds(1);
      store->createWritingEntry();
    }
    // Moves on once more, so anything a test saves is later than every creation.
    clock.advanceSeconds(1);
    root = std::make_unique<QWidget>();
    // The screen is given no store of its own, so the store has to be attached to the root before
    // the screen is built below it.
    AppScope::install(root.get(), store.get());
    screen = new FreeTypingScreen(root.get(), &clock);
    // Says yes without a dialog, which would block the test. Tests about deleting put in their own
    // answer.
    screen->setConfirmDelete([](const WritingEntry&) { return true; });
    root->resize(1280, 800);
    screen->resize(root->size());
    root->show();
  }
  // A test may already have reset the root to imitate closing; resetting it again does nothing.
  ~Desk() {
    root.reset();
    store.reset();
  }

  WritingArea* area() const { return screen->writingArea(); }
  // Appends at the end whatever the caret's place, as one edit, and leaves the clock alone. The
  // text stays unsaved until time passes or something else saves.
  void type(const QString& text) {
    area()->setFocus();
    area()->moveCaretToEnd();
    area()->insertPlainText(text);
  }
  // Reads the store, not the editor. An entry that is not there gives the same empty string as one
  // with nothing saved.
  QString storedText() const {
    return store->writingEntryByID(screen->entryId()).value_or(WritingEntry{}).text;
  }
  // Moves the clock first and then asks once for a due save, so no test waits in real time and the
  // limit can be hit to the millisecond.
  void advanceMs(int ms) {
    clock.advanceMs(ms);
    screen->runDueSave();
  }
};

}  // namespace

// Every test builds its own Desk, so they share only the paths and the theme set up below.
class FreeTypingScreenTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    useStillLightTheme();
  }

  void startsEmptyAndCreatesTheFirstEntry() {
    Desk desk;
    QVERIFY(desk.screen->showsEmptyState());
    QVERIFY(desk.screen->entryId().isEmpty());
    desk.screen->newEntry();
    QVERIFY(!desk.screen->showsEmptyState());
    QCOMPARE(desk.store->writingEntries().size(), 1);
    // The new entry is both stored and opened: the screen's id has to be that of the one entry in
    // the store.
    QCOMPARE(desk.screen->entryId(), desk.store->writingEntries().first().id);
    QCOMPARE(desk.screen->entryTiles().size(), 1);
    QVERIFY(desk.screen->entryTiles().first()->isSelected());
  }

  void savesOnlyAfterAPauseOf600Ms() {
    Desk desk(1);
    desk.type(u"你"_qs);
    QVERIFY(desk.screen->savePending());
    QCOMPARE(desk.screen->saveStatusText(), u"正在自动保存…"_qs);
    QCOMPARE(desk.screen->statusLineText(), u"停下片刻就会自动保存"_qs);
    // Each key restarts the pause. After five rounds 2500 ms have gone by, yet never 600 without a
    // key, so the store is still empty.
    for (int i = 0; i < 5; ++i) {  // typing steadily, a key every 500 ms
      desk.advanceMs(500);
      desk.type(u"好"_qs);
      QCOMPARE(desk.storedText(), QString());
    }
    // 599 ms after the last key is too early, and one more makes exactly 600, which is enough.
    desk.advanceMs(599);
    QCOMPARE(desk.storedText(), QString());
    desk.advanceMs(1);
    QCOMPARE(desk.storedText(), u"你好好好好好"_qs);
    QVERIFY(!desk.screen->savePending());
    QVERIFY(desk.screen->saveStatusText().startsWith(u"已保存 "_qs));
    QCOMPARE(desk.screen->statusLineText(), u"内容已保存在本机，下次打开可以接着写。"_qs);
    // One "你" and five "好".
    QCOMPARE(desk.screen->characterCount(), 6);
    QCOMPARE(desk.screen->lineCount(), 1);
  }

  void movingTheCaretSavesNothing() {
    Desk desk(1);
    desk.type(u"春眠不觉晓"_qs);
    desk.advanceMs(600);
    const qint64 savedAt = desk.store->writingEntries().first().updatedAt;
    QTextCursor cursor = desk.area()->textCursor();
    cursor.setPosition(2);
    desk.area()->setTextCursor(cursor);
    // A moved caret does start the wait, although nothing was written. Pending means that a check
    // is due; isDirty() tells whether the text differs from what is stored.
    QVERIFY(desk.screen->savePending());
    desk.advanceMs(600);
    // The due save finds the text unchanged and must not write, or the entry would count as newly
    // edited.
    QCOMPARE(desk.store->writingEntries().first().updatedAt, savedAt);
    QVERIFY(!desk.screen->isDirty());
    QVERIFY(desk.screen->saveStatusText().startsWith(u"已保存 "_qs));
  }

  void leavingSavesAtOnce() {
    Desk desk(1);
    desk.type(u"半句话"_qs);
    desk.screen->titleField()->setText(u"标题"_qs);
    // Hiding stands for leaving the screen. The clock has not moved, so this save cannot come from
    // the autosave.
    desk.screen->hide();
    const WritingEntry saved = desk.store->writingEntries().first();
    QCOMPARE(saved.text, u"半句话"_qs);
    QCOMPARE(saved.title, u"标题"_qs);
  }

  // The window closing within the 600 ms: the views go before the store, and the
  // text reaches the file.
  void closingSavesToTheFile() {
    // Held by pointer so that its parts can be taken down one by one.
    auto desk = std::make_unique<Desk>(1);
    desk->type(u"最后一个字"_qs);
    // Destroys the screen while the store still lives, with the typed text not saved yet.
    desk->root.reset();
    // The store writes its files in the background; reading earlier could find the old content.
    desk->store->waitForPendingWrites();
    const QByteArray file = readFile(desk->temp.filePath(u"writing_entries.json"_qs));
    QVERIFY(file.contains("最后一个字"));
  }

  // The text is kept exactly as written: a no-break space and a line separator are
  // saved as they are, and an entry holding them, or a paragraph break of another
  // kind, opens with nothing to save.
  void textIsKeptExactlyAsWritten() {
    Desk desk(2);
    const WritingEntry other = desk.store->writingEntries().last();
    // QPlainTextEdit's toPlainText() turns a no-break space into a space and a line separator into
    // a line break, so saving its result would change the text.
    const QString written = u"春\u00A0眠\u2028不觉晓"_qs;
    desk.type(written);
    desk.advanceMs(600);
    QCOMPARE(desk.storedText(), written);
    const WritingEntry first = *desk.store->writingEntryByID(desk.screen->entryId());
    // Written through the store because the editor would not keep these breaks apart. The editor
    // shows both as a new paragraph, and that alone must not make the entry look changed.
    desk.store->saveWritingEntry(
        other.copyWith(other.title, u"甲\u2029乙\r\n丙"_qs, desk.clock.nowMicros()));
    // The order matters: the loop ends with the first entry open, and the checks after it rely on
    // that.
    for (const WritingEntry& entry : {other, first}) {
      // Read again from the store, as the copies made above still hold the old texts.
      desk.screen->selectEntry(*desk.store->writingEntryByID(entry.id));
      QVERIFY(!desk.screen->isDirty());
      QVERIFY(desk.screen->saveStatusText() != u"正在自动保存…"_qs);
      QCOMPARE(desk.screen->statusLineText(), u"内容已保存在本机，下次打开可以接着写。"_qs);
    }
    // Five characters and two separators make 7.
    QCOMPARE(desk.screen->characterCount(), 7);  // the two separators count, as stored
    // Neither a due save nor one asked for directly may rewrite an entry that was merely opened.
    desk.advanceMs(600);
    desk.screen->save();
    QCOMPARE(desk.store->writingEntryByID(other.id)->text, u"甲\u2029乙\r\n丙"_qs);
    QCOMPARE(desk.storedText(), written);
  }

  void switchingEntriesSavesTheOpenOne() {
    Desk desk(2);
    const WritingEntry other = desk.store->writingEntries().last();
    desk.type(u"先写这篇"_qs);
    // No time has passed since typing, so the switch itself has to save before the other entry is
    // loaded.
    desk.screen->selectEntry(other);
    QCOMPARE(desk.store->writingEntries().first().text, u"先写这篇"_qs);
    QCOMPARE(desk.screen->entryId(), other.id);
    // The store keeps the open entry's id as well, and it must follow the switch.
    QCOMPARE(desk.store->writingEntryID(), other.id);
    QCOMPARE(desk.area()->toPlainText(), QString());
  }

  void selectingTheOpenEntryMovesTheCaretToTheEnd() {
    Desk desk(1);
    desk.type(u"一二三"_qs);
    QTextCursor cursor = desk.area()->textCursor();
    cursor.setPosition(0);
    desk.area()->setTextCursor(cursor);
    // The stored copy passed here still has an empty text, since nothing was saved. A caret at 3
    // therefore also shows that the typed text was not replaced by it.
    desk.screen->selectEntry(desk.store->writingEntries().first());
    QCOMPARE(desk.area()->textCursor().position(), 3);
    QCOMPARE(desk.root->focusWidget(), desk.area());
  }

  // The rows cover what happens to the editor: another entry opens, the empty state appears, or
  // the open text stays untouched.
  void deletingEntries_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("deleteOpen");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("the open one of two opens the other") << 2 << true << true;
    QTest::newRow("the only one shows the empty state") << 1 << true << true;
    QTest::newRow("another one leaves the editor alone") << 2 << false << true;
    QTest::newRow("cancelled") << 2 << true << false;
  }
  void deletingEntries() {
    QFETCH(int, entries);
    QFETCH(bool, deleteOpen);
    QFETCH(bool, confirmed);
    Desk desk(entries);
    desk.screen->setConfirmDelete([confirmed](const WritingEntry&) { return confirmed; });
    // Left unsaved, so each deletion happens with a save still waiting.
    desk.type(u"正在写"_qs);
    const QString open = desk.screen->entryId();
    const WritingEntry target = deleteOpen ? *desk.store->writingEntryByID(open)
                                           : desk.store->writingEntries().last();
    desk.screen->deleteEntry(target);
    if (!confirmed) {
      QCOMPARE(desk.store->writingEntries().size(), entries);
      QCOMPARE(desk.screen->entryId(), open);
      return;
    }
    QCOMPARE(desk.store->writingEntries().size(), entries - 1);
    QCOMPARE(desk.screen->entryTiles().size(), entries - 1);
    if (!deleteOpen) {
      QCOMPARE(desk.screen->entryId(), open);
      QCOMPARE(desk.area()->toPlainText(), u"正在写"_qs);
    } else if (entries == 1) {
      QVERIFY(desk.screen->showsEmptyState());
      QVERIFY(desk.screen->entryId().isEmpty());
      // The waiting save is dropped, as there is no entry left to save to.
      QVERIFY(!desk.screen->savePending());
    } else {
      QCOMPARE(desk.screen->entryId(), desk.store->writingEntries().first().id);
      // The other entry is empty, and the text of the deleted one must not carry over into it.
      QCOMPARE(desk.area()->toPlainText(), QString());
      // The unsaved text must not bring the deleted entry back.
      QVERIFY(!desk.store->writingEntryByID(open));
    }
  }

  void sizeChipFollowsTheStoredScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("selected");
    // 1.195 still selects "大", while 1.1 selects nothing: a stored scale has to lie close to a
    // chip's own, and the nearest chip does not win by default.
    QTest::newRow("1.195 is 大") << 1.195 << u"大"_qs;
    QTest::newRow("1.1 is none") << 1.1 << QString();
    QTest::newRow("0.75 is 小") << 0.75 << u"小"_qs;
    QTest::newRow("1.45 is 特大") << 1.45 << u"特大"_qs;
  }
  void sizeChipFollowsTheStoredScale() {
    QFETCH(double, scale);
    QFETCH(QString, selected);
    Desk desk(1);
    // Set in the store and not by a chip, so both the chips and the area have to follow the store.
    desk.store->setWritingTextScale(scale);
    QStringList chosen;
    for (const WritingChoiceChip* chip : desk.screen->sizeChips())
      if (chip->isSelected())
        chosen << chip->label();
    QCOMPARE(chosen, selected.isEmpty() ? QStringList() : QStringList{selected});
    // The font grows in proportion from 27, so a scale of 0.75 gives 20.25.
    QCOMPARE(desk.area()->metrics().fontSize, 27 * scale);
  }

  void chipsStoreTheirChoice() {
    Desk desk(1);
    // Chips are taken by position, so reordering them breaks this test: the fourth paper is
    // "letter", the third font "heiti".
    desk.screen->paperChips().at(3)->click();
    QCOMPARE(desk.store->writingPaper(), u"letter"_qs);
    QCOMPARE(desk.area()->metrics().paper, WritingPaper::letter);
    QVERIFY(desk.screen->paperChips().at(3)->isSelected());
    desk.screen->fontChips().at(2)->click();
    QCOMPARE(desk.store->writingFont(), u"heiti"_qs);
    QVERIFY(desk.screen->fontChips().at(2)->isSelected());
  }

  void englishFullStopInAChineseLine_data() {
    QTest::addColumn<QString>("paper");
    QTest::newRow("grid paper") << u"tianzige"_qs;
    QTest::newRow("letter paper") << u"letter"_qs;
  }
  void englishFullStopInAChineseLine() {
    QFETCH(QString, paper);
    Desk desk(1);
    desk.store->setWritingPaperName(paper);
    desk.type(u"我喜欢 football. 你呢"_qs);
    // The text was typed just now and is not saved, yet the suggestion is shown instead of the
    // line about saving. It has to be the same on both kinds of paper.
    QCOMPARE(desk.screen->statusLineText(),
             u"1 处规范建议：中文句末的英文单词，建议使用中文标点（。！？）"_qs);
  }

  void titleHintFollowsTheEntry() {
    Desk desk(1);
    QCOMPARE(desk.screen->titleField()->placeholderText(), u"未命名练习"_qs);
    // The first line is empty and the second has spaces around it. The title has to skip the one
    // and trim the other, while the line count still includes all three.
    desk.type(u"\n  第一行 \n第二行"_qs);
    desk.advanceMs(600);
    QCOMPARE(desk.screen->titleField()->placeholderText(), u"第一行"_qs);
    QCOMPARE(desk.screen->entryTiles().first()->entry().displayTitle(), u"第一行"_qs);
    QCOMPARE(desk.screen->lineCount(), 3);
  }

  void exportsTheEntryOnItsPaperAsAPdf() {
    QVERIFY2(hasPdfTools(), "poppler-utils is not installed: run scripts/setup.sh");
    Desk desk(1);
    desk.store->setWritingPaperName(u"composition"_qs);
    desk.store->setWritingTextScale(1.2);
    desk.screen->titleField()->setText(u"我的妈妈"_qs);
    QStringList lines;
    // Enough lines to need more than one A5 page.
    for (int i = 0; i < 60; ++i)
      lines << u"春眠不觉晓"_qs;
    // Not saved by the clock before the export, so finding it in the store later shows that
    // exporting saves first.
    desk.type(lines.join(u'\n'));
    std::optional<PaperPrintChoices> offered;
    QString suggested;
    desk.screen->paperOutput().setAsker([&](ModalDialog& dialog) {
      auto& options = static_cast<PaperPrintDialog&>(dialog);
      // Read before the page size is changed, to catch what the dialog opened with.
      offered = options.choices();
      options.pageSizeRow()->choose(1);  // A5
      return true;
    });
    // Without an extension: the export adds it.
    const QString target = desk.temp.filePath(u"妈妈"_qs);
    desk.screen->paperOutput().setPdfChooser([&](const QString& path) {
      suggested = path;
      return target;
    });
    desk.screen->pdfButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(desk.screen->pdfButton(), Qt::Key_Return);

    // The dialog opened on the desk's paper and size; the entry was saved first.
    QVERIFY(offered);
    QCOMPARE(offered->paper, WritingPaper::composition);
    QCOMPARE(offered->scale, 1.2);
    QVERIFY(!offered->blank);
    QCOMPARE(QFileInfo(suggested).fileName(), u"我的妈妈.pdf"_qs);
    QCOMPARE(desk.storedText(), lines.join(u'\n'));
    const QString pdf = target + u".pdf"_qs;
    QVERIFY(pdfPageCount(pdf) > 1);
    const QSizeF a5 = pdfPageSize(pdf);
    // A5 is 148 by 210 mm. At 72 points to 25.4 mm that is 419.53 by 595.28, with less than one
    // point allowed for rounding.
    QVERIFY2(qAbs(a5.width() - 419.53) < 1 && qAbs(a5.height() - 595.28) < 1,
             qPrintable(u"%1 x %2"_qs.arg(a5.width()).arg(a5.height())));
    const QString text = pdfText(pdf);
    // The title comes first and the text follows it directly in what pdfText() returns.
    QVERIFY2(text.startsWith(u"我的妈妈春眠不觉晓"_qs), qPrintable(text.left(40)));
  }

  void blankSheetsWithoutAnEntryAndAFailedExport() {
    QVERIFY2(hasPdfTools(), "poppler-utils is not installed: run scripts/setup.sh");
    Desk desk(0);
    QVERIFY(desk.screen->showsEmptyState());
    bool blankOffered = false;
    desk.screen->paperOutput().setAsker([&](ModalDialog& dialog) {
      auto& options = static_cast<PaperPrintDialog&>(dialog);
      // With no entry open there is nothing to print but empty sheets, so the dialog has to start
      // on that choice.
      blankOffered = options.choices().blank;
      options.paperRow()->choose(1);      // 米字格
      options.pageCountRow()->choose(2);  // 3 pages
      return true;
    });
    // The chooser captures this by reference, so giving it a new path further down changes the
    // next answer.
    QString target = desk.temp.filePath(u"blank.pdf"_qs);
    QString suggested;
    desk.screen->paperOutput().setPdfChooser([&](const QString& path) {
      suggested = path;
      return target;
    });
    QStringList notices;
    desk.screen->paperOutput().setFailureNotice(
        [&](const QString& message) { notices << message; });
    desk.screen->putOnPaper(PaperPrintDialog::Purpose::pdf);
    QVERIFY(blankOffered);
    QCOMPARE(QFileInfo(suggested).fileName(), u"米字格练习纸.pdf"_qs);
    // Index 2 in the page count row stands for three pages.
    QCOMPARE(pdfPageCount(target), 3);
    QVERIFY(notices.isEmpty());

    // A folder that is not there: the learner is told, and no file appears.
    target = desk.temp.filePath(u"missing/blank.pdf"_qs);
    desk.screen->putOnPaper(PaperPrintDialog::Purpose::pdf);
    // One failure gives one message, and none came from the export that worked.
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().startsWith(u"无法写入"_qs), qPrintable(notices.first()));
    QVERIFY(!QFile::exists(target));

    // Cancelled: no file is asked for.
    suggested.clear();
    desk.screen->paperOutput().setAsker([](ModalDialog&) { return false; });
    desk.screen->putOnPaper(PaperPrintDialog::Purpose::pdf);
    QVERIFY(suggested.isEmpty());
  }
};

QTEST_MAIN(FreeTypingScreenTest)
#include "test_free_typing_screen.moc"
