#pragma once
// One-shot sound effects by name (assets/sounds/NAME.wav). Where no audio device opens the
// game runs silent, with one warning in the log; sounds asked for are still recorded, so the
// console and tests can see them.

#include <memory>
#include <string>
#include <vector>

namespace Vesmora {

class Log;

class Audio final {
 public:
  // `enabled` false: never opens a device (headless runs and tests).
  Audio(std::string soundDir, Log& log, bool enabled);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Plays the named sound once, at full volume, not looping.
  void Play(const std::string& name);
  bool HasDevice() const;
  // Opens the device now when the constructor did not (the desktop app opens it after its
  // first frame, so start-up does not wait for the sound system). No-op once one is open.
  void OpenDevice();
  // Names played since the last call.
  std::vector<std::string> TakePlayed();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
