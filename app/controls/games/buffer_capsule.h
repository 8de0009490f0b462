#pragma once
// The capsule under every game board that shows what the player is typing: on a
// Chinese level, once a word is targeted, that word with its pinyin filling up in
// yellow; otherwise the raw letters typed, or a hint while nothing is typed; and a
// "×combo" badge once the combo is above 2. A value that measures and paints itself
// (boards rebuild it every frame); key() sums up its look, so a board repaints it only
// when that changes.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

class BufferCapsule {
 public:
  struct Content {
    bool chineseScript = false;
    QString input;
    QString hint;
    // Text and display pinyin of the targeted word.
    std::optional<QString> wordText;
    std::optional<QString> wordPinyin;
    int combo = 0;
  };

  explicit BufferCapsule(Content content) : _content(std::move(content)) {}

  // True when the targeted word is shown instead of the letters.
  bool showsWord() const;
  // True when the combo badge is shown.
  bool showsCombo() const { return _content.combo > 2; }

  // Equal for two capsules that look the same.
  size_t key() const;

  QSizeF size(const QWidget* context) const;
  void paint(QPainter& painter, const QPointF& topLeft, const QWidget* context) const;
  // Paints the capsule centred horizontally on `centerX` with its bottom at `bottom`;
  // returns its box.
  QRectF paintAbove(QPainter& painter, qreal centerX, qreal bottom, const QWidget* context) const;

 private:
  struct Layout;
  Layout layout(const QWidget* context) const;

  Content _content;
};
