#pragma once
// A modal panel over a whole screen: the screen dimmed by black at a given opacity and,
// centred on it, a card of a fixed width (corner radius 22, border, deep shadow) whose
// content goes into `contentLayout()`. The panel holds the keyboard while it is up:
// its first control takes the focus, Tab and Shift+Tab go round the card's controls,
// and Escape runs the owner's cancelling action. Clicks on the dimmed part do nothing.
// A key guard can make the card deaf for a moment after it appears, so that a key
// typed just as it shows does not press one of its buttons.

#include <QWidget>

#include <functional>

class Clock;
class KeyGuard;
class QVBoxLayout;

class OverlayPanel final : public QWidget {
  Q_OBJECT

 public:
  OverlayPanel(qreal dimOpacity, int cardWidth, QWidget* parent);

  QVBoxLayout* contentLayout() const { return _layout; }
  QWidget* card() const { return _card; }

  // The control that takes the focus whenever the panel shows.
  void setInitialFocus(QWidget* widget) { _initialFocus = widget; }
  // What Escape does while the panel is up; nothing without it.
  void setOnEscape(std::function<void()> onEscape) { _onEscape = std::move(onEscape); }
  // Keys that reach the card within half a second of its showing, by `clock`, do
  // nothing.
  void setKeyGuard(const Clock& clock);

  // Covers the parent, raises itself and gives the focus to its initial control.
  void showOver();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void placeCard();

  qreal _dim = 0.22;
  QWidget* _card = nullptr;
  QVBoxLayout* _layout = nullptr;
  QWidget* _initialFocus = nullptr;
  std::function<void()> _onEscape;
  KeyGuard* _keyGuard = nullptr;
};
