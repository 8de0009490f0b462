#pragma once
// The screen of one typing game: a header with the live counters, the board of the
// game on its stage, and over it the overlay of the run's state: the setup panel before
// a run, the pause card, the result card after a run. It owns the one engine of its
// kind (created for the remembered level, kept for the screen's life), forwards keys to
// it, stores exactly one practice record per finished run (none for an abandoned one),
// and remembers the chosen kind, level, textbook and speed in the settings.
//
// The engine's frame driver runs only while a run is playing; in setup, pause,
// after a run and once the screen is left nothing ticks. Everything on the screen is
// drawn 12 % larger than the rest of the interface.

#include <QWidget>

#include <memory>
#include <optional>

#include "models/game.h"
#include "models/game_kind.h"
#include "models/word_list.h"
#include "routes.h"

class AppStore;
class Clock;
class GameEngineBase;
class GameHeader;
class GameOverlay;
class GameOverlayCard;
class KeyGuard;
class GameSetupPanel;
class GameStage;
class KeyboardFocus;
class QKeyEvent;

class GameScreen final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store). `clock` is the
  // engine's time source (the real clock when null) and must outlive the screen.
  GameScreen(Navigate navigate, GameKind kind, QWidget* parent, Clock* clock = nullptr);
  ~GameScreen() override;

  GameEngineBase& engine() const { return *_game; }
  GameKind kind() const { return _kind; }
  GameScript script() const { return _script; }
  const QString& textbookID() const { return _textbookID; }
  // The textbook of the current script named by textbookID, else the script's default.
  GameTextbookPtr selectedTextbook() const;
  bool recordSaved() const { return _recordSaved; }
  int focusToken() const { return _focusToken; }

  // The key handler given to the key capture; true when the key was used.
  bool handleKey(QKeyEvent& event);

  GameHeader* header() const { return _header; }
  GameStage* stage() const { return _stage; }
  GameSetupPanel* setupPanel() const { return _setupPanel; }
  KeyboardFocus* keyCapture() const { return _focus.get(); }
  // The overlay shown for the current state; null while a run is playing.
  GameOverlay* visibleOverlay() const;
  // The card of the pause or result overlay while one is shown.
  GameOverlayCard* overlayCard() const { return _card; }

  // The setup panel's choices, as its chips and cards make them.
  void selectScript(GameScript script);
  void selectGrade(int grade);
  void selectTerm(int term);
  void chooseLevel(const GameLevelPtr& level);
  void selectSpeed(GameSpeed speed);
  // The learner's own word lists ("我的词库"): the tab, and making, editing and deleting
  // the list being played (each through its dialog).
  void selectMine();
  void newWordList();
  void editWordList();
  void deleteWordList();
  bool showsOwnLists() const { return _mine; }
  void start();
  void togglePause();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void createEngine(const GameLevelPtr& level);
  QWidget* createBoard();
  void onEngineChanged();
  void refreshSetup();
  void showOverlayFor(GameState state);
  GameOverlayCard* buildPauseCard();
  GameOverlayCard* buildResultCard();
  void leaveToSetup();
  void navigateHome();
  // The first level of the remembered textbook of `script`, else of the script's first
  // textbook with levels; null when the script has none.
  GameLevelPtr rememberedLevel(GameScript script) const;
  qint64 bestFor(const GameLevel& level) const;
  // The level of the own word list with this level id; null when there is none.
  GameLevelPtr ownLevel(const QString& levelID) const;
  // The own word list being played, if one is.
  std::optional<WordList> currentWordList() const;
  qint64 currentBest() const;
  void raiseFocusToken();

  Navigate _navigate;
  GameKind _kind = GameKind::falling;
  Clock& _clock;
  AppStore& _store;
  std::unique_ptr<GameEngineBase> _game;
  bool _recordSaved = false;
  bool _left = false;
  int _focusToken = 0;
  GameScript _script = GameScript::english;
  QString _textbookID;
  bool _mine = false;  // the own word lists are shown
  std::optional<GameState> _shownState;

  // Holds everything the screen shows. Declared after `_game` so that it goes first:
  // the header, the board and the overlays inside hold the engine by reference, and the
  // widget base class would delete them only after the engine.
  std::unique_ptr<KeyboardFocus> _focus;
  GameHeader* _header = nullptr;
  GameStage* _stage = nullptr;
  GameOverlay* _setupOverlay = nullptr;
  GameSetupPanel* _setupPanel = nullptr;
  GameOverlay* _cardOverlay = nullptr;
  GameOverlayCard* _card = nullptr;
  KeyGuard* _cardGuard = nullptr;
};
