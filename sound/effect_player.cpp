// The audio back end of the sound service: one low-latency WAV player per sound, on Qt
// Multimedia. It is a module of its own (typeloom_sound) that the service loads when the
// first lesson prepares its players, so a start that plays nothing never maps the audio
// libraries.
#include <QDebug>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "services/sound_service.h"

namespace {

// Loading is asynchronous; a load error or a missing audio device is reported to the
// service, which then stays silent.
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

}  // namespace

extern "C" Q_DECL_EXPORT SoundPlayer* typeloomMakeSoundPlayer(SoundService* service) {
  return new EffectPlayer(service);
}
