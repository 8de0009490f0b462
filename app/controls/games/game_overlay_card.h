#pragma once
// The dark card of the pause and result overlays, put together from a few parts in the
// order they are added: a round badge with an icon, a heading, lines of text, the score
// in large type, a row of figures with thin dividers, a note, and a row of buttons. The
// screen builds a new card each time a run is paused or ends. While a card is up, Tab
// and Shift+Tab go round its buttons only.

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

#include "theme/icons.h"

class QHBoxLayout;
class QVBoxLayout;
class TapButton;

class GameOverlayCard final : public QWidget {
  Q_OBJECT

 public:
  using Hue = QColor (*)();

  explicit GameOverlayCard(const QString& accessibleName, QWidget* parent = nullptr);

  void addBadge(Icon icon, Hue hue);
  void addHeading(const QString& text);
  void addLine(const QString& text, qreal opacity = 0.6, qreal size = 12.5);
  void addScore(int score, const QString& caption);
  // Captions with their values, side by side.
  void addFigures(const QList<QPair<QString, QString>>& figures);
  void addNote(const QString& text, Hue hue);
  // One primary button, then the secondary ones; returns the primary one.
  TapButton* addButtons(const QString& primary, Icon icon, std::function<void()> onPrimary,
                        const QList<QPair<QString, std::function<void()>>>& secondary);
  QList<TapButton*> buttons() const { return _buttons; }
  // Every text the card shows, in order (for tests and screen readers).
  QStringList texts() const { return _texts; }

  static constexpr int kWidth = 460;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QVBoxLayout* _layout = nullptr;
  QList<TapButton*> _buttons;
  QStringList _texts;
};
