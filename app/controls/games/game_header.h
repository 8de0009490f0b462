#pragma once
// The bar above the game stage: back to home, the game's title with its level, the live
// counters (score, combo, progress or time left, hearts or words cleared), and the
// pause and restart buttons. The time left turns red at ten seconds. It reads an engine
// on refresh() and changes nothing itself; its buttons call the screen back.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/game.h"
#include "models/game_kind.h"
#include "theme/icons.h"

class GameEngineBase;
class GameText;
class IconBtn;

// One counter: an icon, a small caption and a value, on a soft chip.
class GameCounterChip final : public QWidget {
  Q_OBJECT

 public:
  GameCounterChip(Icon icon, const QString& caption, QColor (*hue)(), QWidget* parent = nullptr);

  void setValue(const QString& value);
  const QString& value() const { return _value; }
  void setHue(QColor (*hue)());
  QColor hue() const { return _hue(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont() const;
  QFont valueFont() const;

  Icon _icon;
  QString _caption;
  QString _value;
  QColor (*_hue)() = nullptr;
};

// Five hearts, the first `lives` filled in red.
class GameHearts final : public QWidget {
  Q_OBJECT

 public:
  explicit GameHearts(QWidget* parent = nullptr);

  void setLives(int lives);
  int lives() const { return _lives; }
  QSize sizeHint() const override;

  static constexpr int kHearts = 5;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int _lives = 0;
};

class GameHeader final : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> onBack;
    std::function<void()> onPause;
    std::function<void()> onRestart;
  };

  GameHeader(GameKind kind, Actions actions, QWidget* parent = nullptr);

  void refresh(const GameEngineBase& engine);

  // True when `remainingSeconds` is in the last ten seconds (the time chip turns red).
  static bool timeRunningOut(double remainingSeconds) { return remainingSeconds <= 10.0; }

  GameCounterChip* scoreChip() const { return _score; }
  GameCounterChip* comboChip() const { return _combo; }
  // "进度" for the falling game, "剩余" for the others.
  GameCounterChip* progressChip() const { return _progress; }
  // "消除" for the speed and tile games; null for the others.
  GameCounterChip* clearedChip() const { return _cleared; }
  // The hearts of the falling and mole games; null for the others.
  GameHearts* hearts() const { return _hearts; }
  IconBtn* backButton() const { return _back; }
  IconBtn* pauseButton() const { return _pause; }
  IconBtn* restartButton() const { return _restart; }

 private:
  // What the last refresh showed; formatClock shows whole seconds, rounded.
  struct Shown {
    const GameLevel* level = nullptr;
    int score = 0;
    int combo = 0;
    int hits = 0;
    int lives = 0;
    qint64 seconds = 0;
    bool runningOut = false;
    GameState state = GameState::ready;
    bool operator==(const Shown&) const = default;
  };

  GameKind _kind;
  std::optional<Shown> _shown;
  IconBtn* _back = nullptr;
  GameText* _title = nullptr;
  GameText* _level = nullptr;
  GameCounterChip* _score = nullptr;
  GameCounterChip* _combo = nullptr;
  GameCounterChip* _progress = nullptr;
  GameCounterChip* _cleared = nullptr;
  GameHearts* _hearts = nullptr;
  IconBtn* _pause = nullptr;
  IconBtn* _restart = nullptr;
  std::function<void()> _onPause;
};
