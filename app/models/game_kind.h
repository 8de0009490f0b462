#pragma once
// The four typing games, the three speed choices and the states of a run, with the
// texts the game screens show for them. Member order matters: screens and settings go
// by it. Names are what "settings.json" and record ids store; a name that no member has
// reads as the default (`falling`, `standard`).

#include <QString>
#include <QStringView>

#include <array>

struct GameLevel;

enum class GameKind { falling, speed, mole, tiles };

inline constexpr std::array<GameKind, 4> kAllGameKinds = {GameKind::falling, GameKind::speed,
                                                          GameKind::mole, GameKind::tiles};

// "falling", "speed", "mole" or "tiles".
QString name(GameKind kind);
// The member with this name; `falling` for any other name.
GameKind gameKindFromName(QStringView name);
// The game's title ("落字成词" …), subtitle and one-line rules.
QString title(GameKind kind);
QString subtitle(GameKind kind);
QString rules(GameKind kind);
// The subject of the game's icon ("arrowCircleDown", "bolt", "tapFinger", "tiles"),
// the name of the matching member of the interface's icon set.
QString iconSubject(GameKind kind);
// Length of a run in seconds; 0 for `falling`, which has no time limit.
int timeLimitSeconds(GameKind kind);
// Id under which runs of this game on `level` are recorded: "game-<level>" for
// `falling`, "game-<kind>-<level>" for the others.
QString recordIDFor(GameKind kind, const GameLevel& level);
// "<game title> · <level>", the level part being "<textbook> · <level title>" unless
// the textbook and the level carry the same title.
QString recordTitleFor(const GameLevel& level, GameKind kind);

enum class GameSpeed { relaxed, standard, fast };

inline constexpr std::array<GameSpeed, 3> kAllGameSpeeds = {GameSpeed::relaxed, GameSpeed::standard,
                                                            GameSpeed::fast};

// "relaxed", "standard" or "fast".
QString name(GameSpeed speed);
// The member with this name; `standard` for any other name.
GameSpeed gameSpeedFromName(QStringView name);
// "慢速", "标准" or "快速".
QString title(GameSpeed speed);
// The speed multiplier handed to the engines: 0.72, 1.0 or 1.36.
double multiplier(GameSpeed speed);

// ready: nothing on the board, the setup panel shows; playing; paused; over: the run
// has ended and its last board stays frozen.
enum class GameState { ready, playing, paused, over };
