#pragma once
// The browser's audio: SDL2_mixer on the page's audio graph, which the browser keeps running
// (and the page's script feeding) even in silence. While the frame loop rests and nothing
// sounds, the page's audio context is suspended; the next sound resumes it first. The page
// has no threads: the device opened "in the background" opens once the frame that asked is on
// the page and the page is idle, since making the audio context holds the page some 40 ms.

#include <memory>

#include "platform/Audio.h"

namespace Vesmora {

class BrowserAudio final : public Audio {
 public:
  explicit BrowserAudio(std::unique_ptr<Audio> mixer) : mixer_(std::move(mixer)) {}

  void Play(const std::string& name) override;
  bool HasDevice() const override { return mixer_->HasDevice(); }
  void OpenDevice() override { mixer_->OpenDevice(); }
  void OpenDeviceInBackground() override;
  std::vector<std::string> TakePlayed() override { return mixer_->TakePlayed(); }
  bool Sounding() const override { return mixer_->Sounding(); }
  void Rest() override;

 private:
  // Shared with a pending open, which finds it gone if this goes first.
  std::shared_ptr<Audio> mixer_;
};

}  // namespace Vesmora
