#pragma once
// The typing area of the input-method practice: the lesson's characters in a grid of
// cells, each filled with what the learner's input method committed over it (right ones
// in the typed colour, wrong ones red with the committed character, the expected one
// small in the corner), and the composition in progress shown inline at the cursor.
// It takes input-method text (commits and preedits) and answers the input method's
// queries, so that the candidate window opens beside the cursor cell; Backspace with
// no composition takes the last character back. It draws the session and feeds it.

#include <QFont>
#include <QWidget>

class ImeSession;

class ImeTypingArea final : public QWidget {
  Q_OBJECT

 public:
  // The session must outlive the area.
  explicit ImeTypingArea(ImeSession& session, QWidget* parent = nullptr);

  // The practice font name for the characters ("kaiti" …).
  void setFontName(const QString& fontName);
  // The cell of a position of the text, in widget coordinates; the cursor's cell when
  // `index` is the cursor.
  QRectF cellRect(int index) const;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int columnsFor(int width) const;
  void sessionChanged();
  void paintCell(QPainter& painter, int index, const QRectF& box) const;
  void paintPreedit(QPainter& painter, const QRectF& cell) const;

  ImeSession& _session;
  QString _fontName = QStringLiteral("kaiti");
};
