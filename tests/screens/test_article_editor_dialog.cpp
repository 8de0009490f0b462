// The article editor: its counters, hint and save rules, the title cut on saving, an
// existing article filled in, input-method composition in both fields, the modal call
// and keyboard use inside the dialog.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "screens/article_editor_dialog.h"
#include "support/test_support.h"
#include "theme/tokens.h"

namespace {

// Plays an input method in the middle of a composition: the event carries preedit text and a
// visible cursor at its end, but no commit string, so the field's own text must stay as it was.
// sendEvent delivers it before returning, so the caller can check the field on the next line, and
// it leaves the event on this stack frame.
void sendPreedit(QWidget* field, const QString& preedit) {
  QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                                 preedit.size(), 1, QVariant())});
  QCoreApplication::sendEvent(field, &event);
}

// Ends a composition: the preedit part of this event is empty, so the text being composed
// disappears and the committed string goes in at the cursor.
void sendCommit(QWidget* field, const QString& commit) {
  QInputMethodEvent event;
  event.setCommitString(commit);
  QCoreApplication::sendEvent(field, &event);
}

}  // namespace

class TestArticleEditorDialog : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode sends QStandardPaths to separate test locations, so it has to be on before the first
  // dialog is built.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  // Qt Test calls this before every data row, not just once per test function, so each row gets
  // its own window. The wait matters because focus and key checks depend on an active window.
  void init() {
    _window = std::make_unique<QWidget>();
    _window->resize(960, 640);
    _window->show();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
  }
  void cleanup() { _window.reset(); }

  // The two counters follow different rules: the title is counted after trimming, the body exactly
  // as typed. Both count UTF-16 units, as QString::size() does.
  void countsHintAndSaveRules_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("titleCount");
    QTest::addColumn<QString>("bodyCount");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("canSave");
    // U+20000 lies beyond the 16-bit range, so this single character takes two QChars, a surrogate
    // pair.
    const QString extB = QString::fromUcs4(U"\U00020000");
    QTest::newRow("empty") << "" << "" << "0 / 40" << "0 个汉字 · 0 个字符"
                           << "请先填写文章标题。" << false;
    QTest::newRow("title of spaces") << "   " << "春眠不觉晓" << "0 / 40"
                                     << "5 个汉字 · 5 个字符"
                                     << "请先填写文章标题。" << false;
    // U+3000, the full-width space, is trimmed like an ordinary one, so the title counts as blank.
    QTest::newRow("title hint comes before body hint")
        << "\u3000" << "abc" << "0 / 40" << "0 个汉字 · 3 个字符"
        << "请先填写文章标题。" << false;
    QTest::newRow("english body")
        << "练习" << "Hello, 2024! ..." << "2 / 40" << "0 个汉字 · 16 个字符"
        << "文章会保存在本机，随时可以回来继续练习。" << true;
    QTest::newRow("body of digits and punctuation only")
        << "练习" << "2024! ..." << "2 / 40" << "0 个汉字 · 9 个字符"
        << "正文至少需要包含一个汉字或英文字母。" << false;
    // Four ideographs among letters and digits bring up the note about skipping; the single
    // ideograph of the next row does not. Both bodies can be saved.
    QTest::newRow("Chinese body; its letters and digits are said to be skipped")
        << "练习" << "Hello 世界你好 2024" << "2 / 40" << "4 个汉字 · 15 个字符"
        << "正文里的字母和数字练习时会自动跳过，只练汉字的拼音。" << true;
    QTest::newRow("one ideograph in English text")
        << "练习" << "Hello 世 2024" << "2 / 40" << "1 个汉字 · 12 个字符"
        << "文章会保存在本机，随时可以回来继续练习。" << true;
    // U+3400 and U+4DBF are the first and last code points of the extension A block, so both ends
    // of the range are tested.
    QTest::newRow("extension A counts") << "练习" << "\u3400\u4DBF" << "2 / 40"
                                        << "2 个汉字 · 2 个字符"
                                        << "文章会保存在本机，随时可以回来继续练习。" << true;
    // One visible character, yet the count is 2, for its two surrogates. It is neither a counted
    // ideograph nor a letter, so the body cannot be saved.
    QTest::newRow("extension B does not count")
        << "练习" << extB << "2 / 40" << "0 个汉字 · 2 个字符"
        << "正文至少需要包含一个汉字或英文字母。" << false;
    // The body gives 2 spaces + 2 ideographs + 1 break + 3 ideographs + 2 spaces = 10, while the
    // title loses its four spaces and counts 2.
    QTest::newRow("raw body counted with breaks and spaces")
        << "  练习  " << "  床前\n明月光  " << "2 / 40" << "5 个汉字 · 10 个字符"
        << "文章会保存在本机，随时可以回来继续练习。" << true;
  }
  void countsHintAndSaveRules() {
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, titleCount);
    QFETCH(QString, bodyCount);
    QFETCH(QString, hint);
    QFETCH(bool, canSave);
    ArticleEditorDialog dialog(_window.get(), std::nullopt);
    dialog.titleField()->setText(title);
    dialog.bodyField()->setPlainText(body);
    QCOMPARE(dialog.titleCounter()->text(), titleCount);
    QCOMPARE(dialog.bodyCounter()->text(), bodyCount);
    QCOMPARE(dialog.hintLine()->text(), hint);
    // Only the two hints that go with a body fit to save use the quiet grey; every other hint is a
    // warning in orange.
    const bool warns = hint != QStringLiteral("文章会保存在本机，随时可以回来继续练习。") &&
                       !hint.startsWith(QStringLiteral("正文里的字母和数字"));
    QCOMPARE(dialog.hintLine()->effectiveColor(),
             warns ? ThemeTokens::orange() : QColor(0xFF9AA1B0));
    QCOMPARE(dialog.saveButton()->isEnabled(), canSave);
    QCOMPARE(dialog.savePracticeButton()->isEnabled(), canSave);
    QVERIFY(dialog.cancelButton()->isEnabled());
  }

  void savingTrimsAndCutsTheTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("savedTitle");
    QTest::addColumn<bool>("practice");
    const QString forty = QString(40, QChar(0x5B57));
    QTest::newRow("45 characters saved as 40") << (forty + "12345") << forty << false;
    // Trimming has to come before the cut: cutting the 44 raw units to 40 first would leave only
    // 38 characters after the trim.
    QTest::newRow("exactly 40 kept") << ("  " + forty + "  ") << forty << true;
    // Cutting between the halves of a character would store half a character.
    const QString pairAtEnd = QString(39, QChar(0x5B57)) + QString::fromUcs4(U"\U00020000");
    // 39 + 2 = 41 units, with the pair at units 40 and 41. A plain cut at 40 would keep its first
    // half, so the whole pair goes and 39 remain.
    QTest::newRow("surrogate pair across the cut") << pairAtEnd << QString(39, QChar(0x5B57))
                                                   << false;
  }
  void savingTrimsAndCutsTheTitle() {
    QFETCH(QString, title);
    QFETCH(QString, savedTitle);
    QFETCH(bool, practice);
    ArticleEditorDialog dialog(_window.get(), std::nullopt);
    dialog.titleField()->setText(title);
    dialog.bodyField()->setPlainText("\n  静夜思\n床前明月光。 \n");
    // The counter shows the length before the cut, 45 or 41 here, and turns red only above 40;
    // exactly 40 is still accepted.
    const qsizetype shown = title.trimmed().size();
    QCOMPARE(dialog.titleCounter()->text(), QString::number(shown) + " / 40");
    QCOMPARE(dialog.titleCounter()->effectiveColor() == ThemeTokens::red(), shown > 40);
    (practice ? static_cast<QAbstractButton*>(dialog.savePracticeButton())
              : dialog.saveButton())
        ->click();
    // click() runs the save at once, so the result can be read without running the dialog's event
    // loop.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.editorResult().has_value());
    QCOMPARE(dialog.editorResult()->title, savedTitle);
    QCOMPARE(dialog.editorResult()->text, QStringLiteral("静夜思\n床前明月光。"));
    QCOMPARE(dialog.editorResult()->practiceAfterSave, practice);
  }

  void editingStartsFromTheArticle() {
    const CustomArticle article{"1765800000000000", "我的短文", "第一行\n第二行", 1, 2};
    ArticleEditorDialog dialog(_window.get(), article);
    QCOMPARE(dialog.accessibleName(), QStringLiteral("编辑文章"));
    QCOMPARE(dialog.titleField()->text(), article.title);
    QCOMPARE(dialog.bodyField()->toPlainText(), article.text);
    // Three ideographs on each line make 6; the line break between them brings the characters to
    // 7.
    QCOMPARE(dialog.bodyCounter()->text(), QStringLiteral("6 个汉字 · 7 个字符"));
    QVERIFY(dialog.saveButton()->isEnabled());
    ArticleEditorDialog fresh(_window.get(), std::nullopt);
    QCOMPARE(fresh.accessibleName(), QStringLiteral("新增文章"));
  }

  void inputMethodComposesInBothFields() {
    ArticleEditorDialog dialog(_window.get(), std::nullopt);
    dialog.show();
    QLineEdit* title = dialog.titleField();
    title->setFocus();
    sendPreedit(title, "lianxi");
    QCOMPARE(title->text(), QString());  // still composing: nothing committed
    QCOMPARE(title->inputMethodQuery(Qt::ImSurroundingText).toString(), QString());
    sendCommit(title, "练习");
    QCOMPARE(title->text(), QStringLiteral("练习"));
    QCOMPARE(dialog.titleCounter()->text(), QStringLiteral("2 / 40"));

    QPlainTextEdit* body = dialog.bodyField();
    body->setFocus();
    QVERIFY(body->testAttribute(Qt::WA_InputMethodEnabled));
    sendPreedit(body, "chun");
    // Preedit text lives in the block's layout, not in the document, which is why the plain text
    // and the counter below stay empty.
    QCOMPARE(body->document()->firstBlock().layout()->preeditAreaText(), QStringLiteral("chun"));
    QCOMPARE(body->toPlainText(), QString());
    QCOMPARE(dialog.bodyCounter()->text(), QStringLiteral("0 个汉字 · 0 个字符"));
    // The title is already filled in, so only the missing body holds the button back.
    QVERIFY(!dialog.saveButton()->isEnabled());
    sendCommit(body, "春");
    QCOMPARE(body->document()->firstBlock().layout()->preeditAreaText(), QString());
    QCOMPARE(body->toPlainText(), QStringLiteral("春"));
    QCOMPARE(dialog.bodyCounter()->text(), QStringLiteral("1 个汉字 · 1 个字符"));
    QVERIFY(dialog.saveButton()->isEnabled());
  }

  void modalCallAnswersSaveOrCancel_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled") << false;
  }
  void modalCallAnswersSaveOrCancel() {
    QFETCH(bool, save);
    // Queued before the modal call, because that call does not return until the dialog closes; the
    // timer fires from the event loop running inside it.
    QTimer::singleShot(0, this, [save] {
      auto* dialog = qobject_cast<ArticleEditorDialog*>(QApplication::activeModalWidget());
      // Falls back to searching the active window's children when the dialog is not the active
      // modal widget.
      if (dialog == nullptr) {
        dialog = QApplication::activeWindow()->findChild<ArticleEditorDialog*>();
      }
      QVERIFY(dialog != nullptr);
      dialog->titleField()->setText("题目");
      dialog->bodyField()->setPlainText("一二三");
      if (save) {
        dialog->savePracticeButton()->click();
      } else {
        QTest::keyClick(dialog->bodyField(), Qt::Key_Escape);
      }
    });
    const std::optional<ArticleEditorResult> result = showArticleEditor(_window.get(), std::nullopt);
    QCOMPARE(result.has_value(), save);
    if (save) {
      QCOMPARE(result->title, QStringLiteral("题目"));
      QVERIFY(result->practiceAfterSave);
    }
  }

  void coversTheWindowAndKeepsTabInside() {
    ArticleEditorDialog dialog(_window.get(), std::nullopt);
    dialog.show();
    QCOMPARE(dialog.geometry(), _window->rect());
    QCOMPARE(dialog.panel()->size(), QSize(660, 560));
    _window->resize(700, 500);
    QCOMPARE(dialog.geometry(), _window->rect());
    // 700 - 2 × 24 = 652 and 500 - 2 × 24 = 452, both below the full 660 × 560.
    QCOMPARE(dialog.panel()->size(), QSize(652, 452));  // 24 px from every edge

    // Both fields need valid text first: disabled save buttons would be passed over by Tab and
    // break the order below.
    dialog.titleField()->setText("题目");
    dialog.bodyField()->setPlainText("一");
    dialog.titleField()->setFocus(Qt::TabFocusReason);
    // The title field comes last to prove that Tab wraps around inside the dialog. Starting with
    // the body also proves that Tab leaves it instead of typing a tab character.
    const QList<QWidget*> order = {dialog.bodyField(),  dialog.importButton(),
                                   dialog.cancelButton(), dialog.saveButton(),
                                   dialog.savePracticeButton(), dialog.titleField()};
    for (QWidget* expected : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    dialog.savePracticeButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.savePracticeButton(), Qt::Key_Return);
    QVERIFY(dialog.editorResult().has_value());
  }

 private:
  // Parent of every dialog in these tests. The dialogs built as locals are destroyed when their
  // test function returns, before cleanup() deletes this window.
  std::unique_ptr<QWidget> _window;
};

QTEST_MAIN(TestArticleEditorDialog)
#include "test_article_editor_dialog.moc"
