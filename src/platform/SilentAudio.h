#pragma once
// Audio where the platform has none: plays nothing, records what was asked for.

#include "platform/Audio.h"

namespace Vesmora {

class SilentAudio final : public Audio {
 public:
  SilentAudio() = default;
  void Play(const std::string& name) override { played_.push_back(name); }
  bool HasDevice() const override { return false; }
  void OpenDevice() override {}
  std::vector<std::string> TakePlayed() override {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
  }

 private:
  std::vector<std::string> played_;
};

}  // namespace Vesmora
