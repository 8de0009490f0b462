/*
 * Runs one of four typing games on a shared frame: a header, a stage with the game's board, and
 * two overlays for the setup and for the pause or result card. Keys come in through KeyboardFocus,
 * handleKey() passes them to the engine, and the engine's changed signal leads to
 * onEngineChanged(), which updates the frame and stores a finished run. The engine's state alone
 * decides which overlay shows, so buttons only call the engine. Level choices all pass through
 * chooseLevel(), which keeps the engine, the store and the panel in agreement. The engine must
 * exist before the board, which is built on it.
 */
#include "screens/game_screen.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

#include "app_scope.h"
#include "controls/games/falling_board.h"
#include "controls/games/game_header.h"
#include "controls/games/game_overlay.h"
#include "controls/games/game_overlay_card.h"
#include "controls/games/game_setup_panel.h"
#include "controls/games/game_stage.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/games/mole_board.h"
#include "controls/games/speed_board.h"
#include "controls/games/tile_board.h"
#include "data/catalog.h"
#include "engine/game_engine.h"
#include "engine/mole_engine.h"
#include "engine/speed_run_engine.h"
#include "engine/tile_engine.h"
#include "services/clock.h"
#include "services/typing_keys.h"
#include "store/app_store.h"
#include "theme/formatters.h"
#include "theme/text_scaler.h"
#include "theme/tokens.h"

namespace {

// The stage and the overlays over it, each filling the whole area.
class StageStack final : public QWidget {
 public:
  // The children overlap, so no layout is used; each is given the full area on resize. Their order
  // of creation is their order of depth: the stage, the setup, then the card.
  explicit StageStack(QWidget* parent) : QWidget(parent) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    for (QObject* child : children()) {
      if (auto* widget = qobject_cast<QWidget*>(child))
        widget->setGeometry(rect());
    }
  }
};

// Gives the share of right keys, rounded: 2 right and 1 wrong is 66.7, shown as 67. With no key
// typed it is 100, which also avoids dividing by zero.
int accuracyPercent(const GameEngineBase& game) {
  const int total = game.correctKeys() + game.wrongKeys();
  if (total == 0)
    return 100;
  return static_cast<int>(std::round(100.0 * game.correctKeys() / total));
}

// The falling game is shown against the number of words in its level, such as "12/20"; the other
// games show the hits alone.
QString clearedFigure(const GameEngineBase& game) {
  if (game.kind() == GameKind::falling)
    return QString::number(game.hits()) + QStringLiteral("/") +
           QString::number(game.level().words.size());
  return QString::number(game.hits());
}

}  // namespace

// Makes the engine, then the frame around it, and last brings both into step. The store is looked
// up through the parent, so the parent must already lie below the application root.
GameScreen::GameScreen(Navigate navigate, GameKind kind, QWidget* parent, Clock* clock)
    : QWidget(parent),
      _navigate(std::move(navigate)),
      _kind(kind),
      _clock(clock != nullptr ? *clock : Clock::system()),
      _store(AppScope::of(parent)) {
  setObjectName(QStringLiteral("game-") + name(kind));
  markGameContent(this);
  const Catalog& catalog = Catalog::instance();
  GameLevelPtr level = catalog.level(_store.gameLevelID());
  // The stored ID may name a level the catalog does not have, so the default one stands in. Even
  // that may be null, which is why the script and the textbook are set only under a check.
  if (!level)
    level = catalog.defaultLevel();
  if (level) {
    _script = level->script;
    _textbookID = level->textbookID;
  }
  createEngine(level);

  _focus = std::make_unique<KeyboardFocus>(this);
  _focus->setOnKey([this](QKeyEvent& event) { return handleKey(event); });
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 26, 24, 18);
  column->setSpacing(12);
  _header = new GameHeader(kind,
                           {.onBack = [this] { navigateHome(); },
                            .onPause = [this] { togglePause(); },
                            .onRestart = [this] { start(); }},
                           page);
  column->addWidget(_header);
  auto* stack = new StageStack(page);
  column->addWidget(stack, 1);
  _stage = new GameStage(stack);
  _stage->setAccessibleName(title(kind));
  _stage->setBoard(createBoard());
  _setupOverlay = new GameOverlay(0.55, stack);
  _setupPanel = new GameSetupPanel({.bestFor = [this](const GameLevel& l) { return bestFor(l); },
                                    .onScript = [this](GameScript s) { selectScript(s); },
                                    .onGrade = [this](int grade) { selectGrade(grade); },
                                    .onTerm = [this](int term) { selectTerm(term); },
                                    .onLevel = [this](const GameLevelPtr& l) { chooseLevel(l); },
                                    .onSpeed = [this](GameSpeed speed) { selectSpeed(speed); },
                                    .onStart = [this] { start(); }});
  _setupOverlay->setContent(_setupPanel, 320, 860);
  _cardOverlay = new GameOverlay(0.5, stack);
  _focus->setChild(page);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_focus.get());

  // A store change touches only the setup panel, for its best scores and chosen speed;
  // refreshSetup() ignores it while a run is under way.
  AppScope::watch(this, [this] { refreshSetup(); });
  // Stored after construction: the store notifies at once, and the shell must not
  // rebuild while it is still making this screen.
  if (_store.gameKindOption() != kind) {
    QMetaObject::invokeMethod(
        this, [this] { _store.setGameKind(_kind); }, Qt::QueuedConnection);
  }
  // No change has been signalled yet, so this first call sets the header, the focus and the
  // overlay to the engine's starting state.
  onEngineChanged();
}

// _left is set before dispose(), so that if the engine ends its run there, onEngineChanged() does
// not store it as a finished game.
GameScreen::~GameScreen() {
  _left = true;
  _game->dispose();
}

// The engine's class follows _kind, which createBoard() relies on for its casts. A new kind needs
// a case in both methods.
void GameScreen::createEngine(const GameLevelPtr& level) {
  switch (_kind) {
    case GameKind::falling:
      _game = std::make_unique<GameEngine>(level, _clock);
      break;
    case GameKind::speed:
      _game = std::make_unique<SpeedRunEngine>(level, _clock);
      break;
    case GameKind::mole:
      _game = std::make_unique<MoleEngine>(level, _clock);
      break;
    case GameKind::tiles:
      _game = std::make_unique<TileEngine>(level, _clock);
      break;
  }
  _game->setSpeedMultiplier(multiplier(_store.speedOption()));
  connect(_game.get(), &GameEngineBase::changed, this, &GameScreen::onEngineChanged);
}

// The static casts are unchecked and hold only because createEngine() chose the engine by the same
// _kind.
QWidget* GameScreen::createBoard() {
  switch (_kind) {
    case GameKind::falling:
      return new FallingBoard(static_cast<GameEngine&>(*_game));
    case GameKind::speed:
      return new SpeedBoard(static_cast<SpeedRunEngine&>(*_game));
    case GameKind::mole:
      return new MoleBoard(static_cast<MoleEngine&>(*_game));
    case GameKind::tiles:
      return new TileBoard(static_cast<TileEngine&>(*_game));
  }
  return nullptr;
}

// The one place where engine changes reach the screen. The record is stored before the overlay is
// built, so that the result card reads the best score with this run already in the store.
void GameScreen::onEngineChanged() {
  const GameState state = _game->state();
  if (state == GameState::over && !_recordSaved) {
    // Further changes can arrive while the game is over, and this flag lets only the first of them
    // store a record. It is also set when the screen was left or hidden, so such a run is not
    // stored later either.
    _recordSaved = true;
    if (!_left && !isHidden())
      _store.addRecord(_game->makeRecord(), _game->mistakeTally());
  }
  _header->refresh(*_game);
  _stage->setFlash(_game->errorFlash());
  // Typing stays on while paused, because the Escape key that resumes the game comes through the
  // same path.
  _focus->setTypingEnabled(state == GameState::playing || state == GameState::paused);
  // Changes within the same state, such as a typed letter, do not build a new card or reset the
  // buttons on it.
  if (_shownState != state)
    showOverlayFor(state);
}

// The setup shows in the ready state, a card in the paused and over states, and nothing covers the
// stage during play. The panel is filled on entering ready, since it is not updated in the other
// states.
void GameScreen::showOverlayFor(GameState state) {
  _shownState = state;
  _setupOverlay->setVisible(state == GameState::ready);
  if (state == GameState::ready)
    refreshSetup();
  _card = nullptr;
  if (state == GameState::paused || state == GameState::over) {
    _card = state == GameState::paused ? buildPauseCard() : buildResultCard();
    _cardOverlay->setScrimOpacity(state == GameState::paused ? 0.5 : 0.58);
    _cardOverlay->setContent(_card, 320, GameOverlayCard::kWidth);
    _cardOverlay->show();
    _cardOverlay->raise();
  } else {
    _cardOverlay->hide();
  }
  _stage->setAccessibleDescription(state == GameState::playing ? QStringLiteral("游戏进行中")
                                                               : QString());
}

// Built anew for each pause, so the score and the figures are those of that moment.
GameOverlayCard* GameScreen::buildPauseCard() {
  auto* card = new GameOverlayCard(QStringLiteral("游戏已暂停"));
  card->addBadge(Icon::pause, &ThemeTokens::pink);
  card->addHeading(QStringLiteral("游戏已暂停"));
  card->addLine(title(_kind) + QStringLiteral(" · ") + _game->level().title, 0.7, 13);
  QStringList parts = {
      QStringLiteral("得分 ") + QString::number(_game->score()),
      QStringLiteral("已消除 ") + clearedFigure(*_game) + QStringLiteral(" 个词语")};
  // The remaining time is left out for the falling game, which shows its progress against the word
  // count instead.
  if (_kind != GameKind::falling)
    parts.append(QStringLiteral("剩余 ") + formatClock(_game->remainingSeconds()));
  card->addLine(parts.join(QStringLiteral(" · ")), 0.55, 12);
  card->addButtons(QStringLiteral("继续"), Icon::play, [this] { togglePause(); },
                   {{QStringLiteral("重新开始"), [this] { start(); }},
                    {QStringLiteral("重新选关"), [this] { leaveToSetup(); }},
                    {QStringLiteral("退出"), [this] { navigateHome(); }}});
  return card;
}

// Clearing all words is tested before the timeout, so a run that did both counts as completed.
// When neither holds, the plain game-over texts set at the top remain.
GameOverlayCard* GameScreen::buildResultCard() {
  Icon icon = Icon::trophy;
  GameOverlayCard::Hue hue = &ThemeTokens::pink;
  QString heading = QStringLiteral("游戏结束");
  QString caption = QStringLiteral("本轮得分");
  if (_game->clearedAllWords()) {
    icon = Icon::checkCircle;
    hue = &ThemeTokens::green;
    heading = QStringLiteral("关卡完成");
    caption = QStringLiteral("过关得分");
  } else if (_game->timedOut()) {
    icon = Icon::timer;
    hue = &ThemeTokens::orange;
    heading = QStringLiteral("时间到 · 本轮结束");
  }
  auto* card = new GameOverlayCard(heading);
  card->addBadge(icon, hue);
  card->addHeading(heading);
  card->addLine(_game->level().title, 0.7, 13);
  card->addScore(_game->score(), caption);
  card->addFigures(
      {{QStringLiteral("消除词语"), clearedFigure(*_game)},
       {QStringLiteral("最高连击"), QString::number(_game->bestCombo())},
       {QStringLiteral("正确率"), QString::number(accuracyPercent(*_game)) + QStringLiteral("%")}});
  const qint64 best = currentBest();
  // A best score of 0 means there is nothing worth showing, so the note is left out.
  if (best > 0)
    card->addNote(QStringLiteral("本关最高 ") + QString::number(best) + QStringLiteral(" 分"),
                  &ThemeTokens::yellow);
  card->addButtons(QStringLiteral("再来一局"), Icon::replay, [this] { start(); },
                   {{QStringLiteral("重新选关"), [this] { leaveToSetup(); }},
                    {QStringLiteral("返回首页"), [this] { navigateHome(); }}});
  card->setAccessibleDescription(card->texts().join(QStringLiteral("，")));
  return card;
}

// Asks each overlay for its own hidden flag, so the answer is right even while the whole screen is
// not yet shown.
GameOverlay* GameScreen::visibleOverlay() const {
  if (!_setupOverlay->isHidden())
    return _setupOverlay;
  if (!_cardOverlay->isHidden())
    return _cardOverlay;
  return nullptr;
}

// Outside the ready state the panel is covered or hidden, so the work is skipped; showOverlayFor()
// catches up on return to it.
void GameScreen::refreshSetup() {
  if (_game->state() != GameState::ready)
    return;
  _setupPanel->setModel({.kind = _kind,
                         .script = _script,
                         .textbook = selectedTextbook(),
                         .level = _game->levelPtr(),
                         .speed = _store.speedOption()});
}

// Looks for _textbookID among the books of the current script. An unknown ID falls back to the
// script's default book, which callers must still check for null.
GameTextbookPtr GameScreen::selectedTextbook() const {
  const Catalog& catalog = Catalog::instance();
  const QList<GameTextbookPtr>& books =
      _script == GameScript::chinese ? catalog.chineseTextbooks() : catalog.englishTextbooks();
  for (const GameTextbookPtr& book : books) {
    if (book->id == _textbookID)
      return book;
  }
  return catalog.defaultTextbookFor(_script);
}

// Returns true when the key was used up. Escape is used up in every state, though it acts only
// during play and pause; the other keys count only during play.
bool GameScreen::handleKey(QKeyEvent& event) {
  const KeyEventKind kind = TypingKeys::kind(event);
  if (kind == KeyEventKind::up)
    return false;
  const LogicalKey key = TypingKeys::logicalKey(event);
  const GameState state = _game->state();
  if (key == LogicalKey::escape) {
    if (state == GameState::playing || state == GameState::paused)
      togglePause();
    return true;
  }
  if (state != GameState::playing)
    return false;
  // Stands before the test for repeats, so holding Backspace goes on deleting, while a held letter
  // is typed once and cannot pile up errors.
  if (key == LogicalKey::backspace) {
    _game->backspace();
    return true;
  }
  if (kind == KeyEventKind::repeat)
    return false;
  // Keys that type no character, such as a lone modifier, give no value and are left for others to
  // handle.
  const std::optional<QString> character = TypingKeys::typedCharacter(event);
  if (!character)
    return false;
  _game->type(*character);
  return true;
}

// Does nothing in the ready and over states, so the header's button and Escape may call it at any
// time. Resuming asks for the focus again, because a click on the card may have taken it.
void GameScreen::togglePause() {
  if (_game->state() == GameState::playing) {
    _game->pause();
  } else if (_game->state() == GameState::paused) {
    _game->resume();
    raiseFocusToken();
  }
}

// Serves the first start, a restart in mid-run and another round alike. The flag is cleared so
// that the new run can store a record of its own.
void GameScreen::start() {
  _recordSaved = false;
  _game->start();
  raiseFocusToken();
}

void GameScreen::leaveToSetup() {
  _game->leave();
  raiseFocusToken();
}

// As in the destructor, _left comes first so that no record is stored. The destructor disposes of
// the engine once more, so dispose() must bear a second call. Navigation comes last, and nothing
// of this screen is used after it.
void GameScreen::navigateHome() {
  _left = true;
  _game->dispose();
  if (_navigate)
    _navigate(HomeRoute{});
}

// Sets the script and the textbook before writing to the store, because each store write can run
// refreshSetup() at once, and the panel would otherwise pair the new level with the old book.
void GameScreen::chooseLevel(const GameLevelPtr& level) {
  if (!level)
    return;
  _recordSaved = false;
  _script = level->script;
  _textbookID = level->textbookID;
  _game->setLevel(level);
  // The speed is applied again after the level change, so the chosen speed holds for the new level
  // as well.
  _game->setSpeedMultiplier(multiplier(_store.speedOption()));
  _store.setGameLevelID(level->id);
  _store.setTextbookIDFor(level->script, level->textbookID);
  refreshSetup();
}

// Choosing the script already in use keeps the current level. If the other script has no level at
// all, nothing changes.
void GameScreen::selectScript(GameScript script) {
  if (script == _script)
    return;
  if (const GameLevelPtr level = rememberedLevel(script))
    chooseLevel(level);
}

// What is remembered is the textbook, so this returns its first level and not the one last played.
// A stored book that is unknown, of the other script or without levels is passed over for the
// first book that has levels.
GameLevelPtr GameScreen::rememberedLevel(GameScript script) const {
  const Catalog& catalog = Catalog::instance();
  const QString stored = script == GameScript::chinese ? _store.gameChineseTextbookID()
                                                       : _store.gameEnglishTextbookID();
  const GameTextbookPtr book = catalog.textbook(stored);
  if (book && book->script == script && !book->levels.isEmpty())
    return book->levels.first();
  const QList<GameTextbookPtr>& books =
      script == GameScript::chinese ? catalog.chineseTextbooks() : catalog.englishTextbooks();
  for (const GameTextbookPtr& candidate : books) {
    if (!candidate->levels.isEmpty())
      return candidate->levels.first();
  }
  return nullptr;
}

// Keeps the term when the grade changes: from grade 3, term 2, choosing grade 4 gives its term 2
// book. If that grade has no book for the term, its first book is taken.
void GameScreen::selectGrade(int grade) {
  const QList<GameTextbookPtr> books = Catalog::instance().textbooksForGrade(_script, grade);
  if (books.isEmpty())
    return;
  const GameTextbookPtr current = selectedTextbook();
  GameTextbookPtr chosen = books.first();
  for (const GameTextbookPtr& book : books) {
    if (current && book->term == current->term)
      chosen = book;
  }
  if (!chosen->levels.isEmpty())
    chooseLevel(chosen->levels.first());
}

// Stays within the current grade. If no book with levels exists for the term, the selection is
// left as it was.
void GameScreen::selectTerm(int term) {
  const GameTextbookPtr current = selectedTextbook();
  if (!current)
    return;
  for (const GameTextbookPtr& book :
       Catalog::instance().textbooksForGrade(_script, current->grade)) {
    if (book->term == term && !book->levels.isEmpty()) {
      chooseLevel(book->levels.first());
      return;
    }
  }
}

// The engine gets the new speed directly, since the store's change notice only refreshes the
// panel.
void GameScreen::selectSpeed(GameSpeed speed) {
  _store.setGameSpeed(speed);
  _game->setSpeedMultiplier(multiplier(speed));
  refreshSetup();
}

// Looks up a level that need not be the loaded one, as the panel shows several; currentBest() asks
// for the engine's own record instead.
qint64 GameScreen::bestFor(const GameLevel& level) const {
  return _store.bestGameScoreFor(recordIDFor(_kind, level));
}

qint64 GameScreen::currentBest() const {
  return _store.bestGameScoreFor(_game->recordID());
}

// The number goes up with each request, so KeyboardFocus can tell a new request from the value it
// already has.
void GameScreen::raiseFocusToken() {
  _focus->setFocusToken(++_focusToken);
}

// A minimised window sends a spontaneous event, which does not pause the game here. isHidden() is
// true only when this screen itself was hidden, not when just a parent was.
void GameScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden by the shell on the way out: a run that ends now is not stored, and a
  // running game stops ticking.
  if (!event->spontaneous() && isHidden() && _game->state() == GameState::playing)
    _game->pause();
}
