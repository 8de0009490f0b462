#include "services/sound_service.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "services/asset_paths.h"
#include "services/clock.h"

namespace {

constexpr qint64 kThrottleMs = 24;  // a request this soon after the last sound is dropped
constexpr double kClickVolume = 0.5;
constexpr double kErrorVolume = 0.7;

// A low-latency WAV player. Loading is asynchronous; a load error or a missing audio
// device is reported to the service, which then stays silent.
class EffectPlayer final : public SoundPlayer {
 public:
  explicit EffectPlayer(SoundService* service) {
    QObject::connect(&_effect, &QSoundEffect::statusChanged, service, [this, service] {
      if (_effect.status() == QSoundEffect::Error) {
        qWarning().noquote() << "无法加载音效：" + _effect.source().toLocalFile();
        service->playerFailed();
      }
    });
  }

  void setVolume(double volume) override { _effect.setVolume(static_cast<float>(volume)); }
  bool setSource(const QString& path) override {
    if (!QFileInfo(path).isFile()) {
      return false;
    }
    _effect.setSource(QUrl::fromLocalFile(path));
    return _effect.status() != QSoundEffect::Error;
  }
  void stop() override { _effect.stop(); }
  void resume() override { _effect.play(); }

 private:
  QSoundEffect _effect;
};

// The asset root that holds the sounds; when none does, the service stays silent.
QString defaultAssetsFolder() {
  const QString sounds = AssetPaths::find(QStringLiteral("sounds"));
  return sounds.isEmpty() ? QString() : QFileInfo(sounds).path();
}

}  // namespace

SoundService& SoundService::instance() {
  static SoundService* service = [] {
    auto* created = new SoundService(Clock::system(), nullptr, defaultAssetsFolder());
    created->_makePlayer = [created](const QString&) {
      return std::make_unique<EffectPlayer>(created);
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
  _ready = _clickPlayer->setSource(assets.filePath(QStringLiteral("sounds/click.wav"))) &&
           _errorPlayer->setSource(assets.filePath(QStringLiteral("sounds/error.wav")));
}

void SoundService::play(bool correct) {
  if (!_enabled || !_ready) {
    return;
  }
  const qint64 now = _clock.monotonicMicros();
  if (_lastPlayedAt && (now - *_lastPlayedAt) / 1000 <= kThrottleMs) {
    return;
  }
  _lastPlayedAt = now;
  SoundPlayer& player = correct ? *_clickPlayer : *_errorPlayer;
  player.stop();
  player.resume();
}

void SoundService::playerFailed() {
  _ready = false;
}
