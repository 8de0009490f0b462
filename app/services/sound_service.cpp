/*
 * init() makes and loads the two players, and play() restarts one of them if sound is on, both are
 * ready and the last sound is long enough ago. The application's service gets its players from a
 * library module that is looked up once, when the first player is made. A missing module, player
 * or sound file leaves _ready false, and play() then returns at once.
 */
#include "services/sound_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "services/asset_paths.h"
#include "services/clock.h"

namespace {

constexpr qint64 kThrottleMs = 24;  // a request this soon after the last sound is dropped
constexpr double kClickVolume = 0.5;
constexpr double kErrorVolume = 0.7;

// The asset root that holds the sounds; when none does, the service stays silent.
QString defaultAssetsFolder() {
  const QString sounds = AssetPaths::find(QStringLiteral("sounds"));
  // The parent of "sounds" is returned because init() adds "sounds/" to the file names itself.
  return sounds.isEmpty() ? QString() : QFileInfo(sounds).path();
}

}  // namespace

MakeSoundPlayer* audioBackEnd() {
  // The static keeps a failure too: after a null result the folders are not searched again and the
  // warning is not repeated.
  static MakeSoundPlayer* const make = []() -> MakeSoundPlayer* {
    const QString program = QCoreApplication::applicationDirPath();
    QString error;
    for (const QString& folder : {program, program + QStringLiteral("/../" TYPELOOM_PRIVATE_LIBDIR)}) {
      QLibrary module(QDir(folder).filePath(QStringLiteral("typeloom_sound")));
      if (auto* found = reinterpret_cast<MakeSoundPlayer*>(module.resolve(kMakeSoundPlayer)))
        return found;  // the module stays loaded for the rest of the run
      error = module.errorString();
    }
    qWarning().noquote() << "无法加载音频模块：" + error;
    return nullptr;
  }();
  return make;
}

SoundService& SoundService::instance() {
  static SoundService* service = [] {
    auto* created = new SoundService(Clock::system(), nullptr, defaultAssetsFolder());
    // The factory needs the service's own pointer, so it can only be set once the object exists.
    created->_makePlayer = [created](const QString&) -> std::unique_ptr<SoundPlayer> {
      MakeSoundPlayer* make = audioBackEnd();
      return make != nullptr ? std::unique_ptr<SoundPlayer>(make(created)) : nullptr;
    };
    return created;  // lives until the process ends
  }();
  return *service;
}

SoundService::SoundService(const Clock& clock, PlayerFactory makePlayer, QString assetsFolder)
    : _clock(clock), _makePlayer(std::move(makePlayer)), _assetsFolder(std::move(assetsFolder)) {}

SoundService::~SoundService() = default;

void SoundService::init() {
  if (_ready) {
    return;
  }
  _clickPlayer = _makePlayer(QStringLiteral("kw-click"));
  _errorPlayer = _makePlayer(QStringLiteral("kw-error"));
  if (_clickPlayer == nullptr || _errorPlayer == nullptr) {
    return;
  }
  const QDir assets(_assetsFolder);
  _clickPlayer->setVolume(kClickVolume);
  _errorPlayer->setVolume(kErrorVolume);
  // Ready only when both files load; if the click fails, the error sound is not tried.
  _ready = _clickPlayer->setSource(assets.filePath(QStringLiteral("sounds/click.wav"))) &&
           _errorPlayer->setSource(assets.filePath(QStringLiteral("sounds/error.wav")));
}

void SoundService::play(bool correct) {
  if (!_enabled || !_ready) {
    return;
  }
  const qint64 now = _clock.monotonicMicros();
  // Whole milliseconds are compared: 24,999 µs counts as 24 and is dropped, 25,000 µs counts as 25
  // and plays.
  if (_lastPlayedAt && (now - *_lastPlayedAt) / 1000 <= kThrottleMs) {
    return;
  }
  // Dropped requests do not get here, so fast typing cannot prolong the silence.
  _lastPlayedAt = now;
  SoundPlayer& player = correct ? *_clickPlayer : *_errorPlayer;
  player.stop();
  player.resume();
}

void SoundService::playerFailed() {
  _ready = false;
}
