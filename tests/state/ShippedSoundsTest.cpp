// Every sound the game asks for is shipped under assets/sounds and decodes with the real mixer:
// a renamed, missing or undecodable file would otherwise only show as silence and a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MixerAudio.h"
#include "state/AudioConst.h"

namespace Vesmora {
namespace {

TEST(ShippedSounds, EverySoundTheGameAsksForLoads) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  log.SetEcho(false);
  std::vector<std::string> warnings;
  log.AddSink([&](const LogRecord& r) {
    if (r.kind == LogKind::Warning) warnings.push_back(r.text);
  });
  std::vector<std::string> names = {AudioConst::ButtonClick, AudioConst::Coin,   AudioConst::AddTube,
                                    AudioConst::BallDown,    AudioConst::BallUp, AudioConst::Undo,
                                    AudioConst::LevelStart,  AudioConst::LevelWin};
  for (int n = 1; n <= 5; ++n) names.push_back(std::string(AudioConst::BottleOK) + std::to_string(n));
  MixerAudio audio(std::string(VESMORA_ASSET_DIR) + "/sounds", log, true);
  ASSERT_TRUE(audio.HasDevice()) << (warnings.empty() ? "" : warnings[0]);
  for (const std::string& name : names) audio.Play(name);
  EXPECT_TRUE(warnings.empty()) << warnings[0];
}

}  // namespace
}  // namespace Vesmora
