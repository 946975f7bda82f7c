/*
 * Checks the player's current settings in GameModel before passing on a sound or vibration.
 */
#include "state/AudioManager.h"

#include "platform/Audio.h"
#include "state/GameModel.h"

namespace Vesmora {

AudioManager::AudioManager(Audio& audio, const GameModel& model) : audio_(audio), model_(model) {}

void AudioManager::PlaySound(const std::string& name) {
  if (model_.Data().OpenedAudio) audio_.Play(name);
}

void AudioManager::Shake() {
  // Calling an empty std::function throws, hence the hook test.
  if (model_.Data().OpenedShake && vibrate_) vibrate_();
}

}  // namespace Vesmora
