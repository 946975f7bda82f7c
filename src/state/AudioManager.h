#pragma once
// Sound effects and vibration as the player's settings allow: PlaySound only while the
// record's OpenedAudio is on, Shake only while OpenedShake is on. The settings are read at
// each call, so a toggle takes effect at once.

#include <functional>
#include <string>

namespace Vesmora {

class Audio;
class GameModel;

class AudioManager final {
 public:
  AudioManager(Audio& audio, const GameModel& model);
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Plays the named sound once, not looping, at full volume.
  void PlaySound(const std::string& name);
  // One short vibration through the vibrate hook (the bridge's ShortVibrate).
  void Shake();
  void SetVibrateHook(std::function<void()> hook) { vibrate_ = std::move(hook); }

 private:
  Audio& audio_;
  const GameModel& model_;
  std::function<void()> vibrate_;
};

}  // namespace Vesmora
