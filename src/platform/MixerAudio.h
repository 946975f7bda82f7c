#pragma once
// The desktop audio backend: SDL2_mixer playing assets/sounds/NAME.ogg (or NAME.wav). Where no
// audio device opens it warns once in the log and stays silent.

#include <memory>

#include "platform/Audio.h"

namespace Vesmora {

class Log;

class MixerAudio final : public Audio {
 public:
  // `enabled` false: never opens a device until OpenDevice() (headless runs and tests).
  MixerAudio(std::string soundDir, Log& log, bool enabled);
  ~MixerAudio() override;

  void Play(const std::string& name) override;
  bool HasDevice() const override;
  void OpenDevice() override;
  void OpenDeviceInBackground() override;
  std::vector<std::string> TakePlayed() override;
  bool Sounding() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
