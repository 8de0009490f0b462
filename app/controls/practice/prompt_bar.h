#pragma once
// The practice screen's prompt for the next key: a key cap with the character to type
// (a field grid for a Chinese character), what to press and which finger presses it
// (the pinyin to type, split at what is already typed, in Chinese lessons), and the
// progress count on the right. Its border turns red while the session flashes an error.
// It reads the session it is given and repaints only itself when that changes.
//
// The card with its shadow and the key cap's box (and field grid) are kept as pixels
// for each look the bar can have, so a key's repaint copies them and draws only text.
// Inside a Chinese syllable the bar is what a key changes first: there it paints ahead
// how the pinyin looks once the next letter is typed, and that key's repaint is a copy.
// The bar is opaque: its pictures start with the screen's background behind it.

#include <QFont>
#include <QWidget>

#include <array>
#include <optional>

#include "theme/painted_layer.h"
#include "theme/prepared_frame.h"

class TypingSession;

class PromptBar final : public QWidget {
  Q_OBJECT

 public:
  // The session must outlive the bar.
  explicit PromptBar(const TypingSession& session, QWidget* parent = nullptr);

  // The practice font name for Chinese characters ("kaiti" …).
  void setFontName(const QString& fontName);
  // The title of the 双拼 scheme the lesson is typed in; empty for full pinyin. With a
  // scheme the prompt's hint names the syllable the two keys stand for.
  void setShuangpinTitle(const QString& title);
  // Rereads the session and repaints when what is shown changed.
  void refresh();

  // What the bar shows now, for tests and screen readers.
  QString keyCapLabel() const { return _shown.keyCap; }
  QString caption() const { return _shown.caption; }
  // The prompt's typed and untyped parts (Chinese: the pinyin split at the buffer;
  // otherwise the key to press and nothing).
  QString promptTyped() const { return _shown.typed; }
  QString promptRest() const { return _shown.rest; }
  QString hint() const { return _shown.hint; }
  QString progressText() const {
    return _shown.progressCount + QStringLiteral(" ") + _shown.progressTotal;
  }
  bool flashing() const { return _shown.flash; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Fonts {
    QFont caption;
    QFont value;
    QFont prompt;
    QFont hint;
    QFont keyCap;
    QFont capCharacter;  // a Chinese character on the key cap, in the practice font
    QFont capOther;      // anything else on it in a Chinese lesson
  };

  // Everything the bar shows.
  struct Shown {
    QString keyCap;
    QString caption;
    QString typed;
    QString rest;
    QString hint;
    QString progressCaption;
    // The progress count changes with every key, the rest (" / 465 字符") does not, and
    // a count is drawn digit by digit so that no key shapes a new text.
    QString progressCount;
    QString progressTotal;
    bool flash = false;
    bool finished = false;

    bool operator==(const Shown&) const = default;
  };

  bool isChinese() const;
  Shown read() const;
  // Paints how the pinyin looks once the next letter of the syllable is typed.
  void prepareNextLetter();
  // Looked up once where the bar is shown (the text scale lookup walks all parents).
  const Fonts& fonts() const;
  // Paints `shown` under `region`, as a paint event does.
  void paintShown(QPainter& painter, const QRegion& region, const Shown& shown);
  // What stands still: the screen's background, the card and the key cap without its
  // label.
  void paintStill(QPainter& painter, const Shown& shown, bool capGrid) const;
  void paintKeyCapLabel(QPainter& painter, const QRectF& box, const Shown& shown) const;
  // Whether the key cap shows `keyCap` in a field grid.
  bool capHasGrid(const QString& keyCap) const;
  // The key cap's box, and the part of the card right of it (prompt and progress).
  QRectF capRect() const;
  QRect textArea() const;
  // The prompt's letters, as a letter inside a syllable repaints them.
  QRect promptDamage() const;

  const TypingSession& _session;
  QString _fontName = QStringLiteral("kaiti");
  QString _shuangpinTitle;
  Shown _shown;
  mutable std::optional<Fonts> _fonts;
  // By error flash, then by the cap's field grid.
  std::array<std::array<PaintedLayer, 2>, 2> _layers;
  QString _preparedSyllable;  // the pinyin whose splits are laid out ahead
  QRectF _promptBox;          // where the last paint put the prompt's letters
  PreparedFrame _prepared;    // the next letter's repaint
  Shown _preparedShown;       // what it shows
};
