#pragma once
// One-shot sound effects by name. Where no audio device opens the game runs silent; sounds
// asked for are still recorded, so the console and tests can see them. The desktop backend
// is MixerAudio.

#include <string>
#include <vector>

namespace Vesmora {

class Audio {
 public:
  virtual ~Audio() = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Plays the named sound once, at full volume, not looping.
  virtual void Play(const std::string& name) = 0;
  virtual bool HasDevice() const = 0;
  // Opens the device now when it is not open yet (the desktop app opens it after its first
  // frame, so start-up does not wait for the sound system). No-op once one is open.
  virtual void OpenDevice() = 0;
  // The same without holding up the caller where the backend can open it on a thread of its
  // own (the sound system takes some 100 ms to start): sounds asked for meanwhile are skipped.
  virtual void OpenDeviceInBackground() { OpenDevice(); }
  // Names played since the last call.
  virtual std::vector<std::string> TakePlayed() = 0;
  // True while a sound is still playing.
  virtual bool Sounding() const { return false; }
  // The frame loop is about to rest: an output that costs while silent (the browser's audio
  // graph) may stop until the next Play, unless a sound is still playing.
  virtual void Rest() {}

 protected:
  Audio() = default;
};

}  // namespace Vesmora
