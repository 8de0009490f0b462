#pragma once
// Audible feedback while typing: a short click for a correct key and another sound
// for a wrong one. One process-wide service prepares both players once, when the first
// lesson opens, and then plays at most one sound per 25 ms (requests in between are
// dropped, not queued). It keeps its own copy of the user's "soundEnabled" setting.
// After a failed preparation it stays silent for the rest of the run. UI thread only.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Clock;

// The platform's audio player for one sound file.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  virtual void setVolume(double volume) = 0;
  // Loads the file; false when it cannot be used.
  virtual bool setSource(const QString& path) = 0;
  virtual void stop() = 0;
  // Plays from the start (after a stop).
  virtual void resume() = 0;
};

class SoundService;

// The real players come from the audio back end, a module of its own loaded on first
// use, so that the audio libraries are mapped only once a lesson wants sound. The
// module exports this function under the name kMakeSoundPlayer; the caller owns the
// player.
using MakeSoundPlayer = SoundPlayer*(SoundService* service);
inline constexpr char kMakeSoundPlayer[] = "typeloomMakeSoundPlayer";

// The back end's player maker. The module is looked for next to the program (the build
// tree, Windows) and in the program's library folder (installed), and loaded on the
// first call; null when it cannot be, and the application's service then stays silent.
MakeSoundPlayer* audioBackEnd();

class SoundService final : public QObject {
  Q_OBJECT

 public:
  // Makes the player with the given id ("kw-click", "kw-error").
  using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>(const QString& playerId)>;

  // The service of the running application, with real audio players and the assets
  // beside the executable.
  static SoundService& instance();

  // A service over the given clock, players and assets folder (tests use fakes).
  SoundService(const Clock& clock, PlayerFactory makePlayer, QString assetsFolder);
  ~SoundService() override;

  // Prepares both players: volumes 0.5 (click) and 0.7 (error), sources
  // "sounds/click.wav" and "sounds/error.wav". Does nothing when already ready; on any
  // failure the service stays silent.
  void init();
  // Plays the click (`correct`) or the error sound, unless sound is off, the service
  // is not ready, or the previous sound started 24 ms ago or less.
  void play(bool correct);

  bool isReady() const { return _ready; }
  bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled) { _enabled = enabled; }

  // A player reports that it cannot play (for example no audio device): silence.
  void playerFailed();

 private:
  const Clock& _clock;
  PlayerFactory _makePlayer;
  QString _assetsFolder;
  std::unique_ptr<SoundPlayer> _clickPlayer;
  std::unique_ptr<SoundPlayer> _errorPlayer;
  std::optional<qint64> _lastPlayedAt;  // monotonic microseconds; none yet
  bool _ready = false;
  bool _enabled = true;
};
