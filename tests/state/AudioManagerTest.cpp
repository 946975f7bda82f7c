/*
 * Runs an AudioManager on a real EventBus and GameModel, with SilentAudio recording the requested
 * names, to show that the model's settings are consulted at each call rather than copied when the
 * manager is built.
 */
#include "state/AudioManager.h"

#include <gtest/gtest.h>

#include "platform/SilentAudio.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"

namespace Vesmora {
namespace {

TEST(AudioManager, SoundAndVibrationFollowTheSettingsAtEachCall) {
  Log log;
  log.SetEcho(false);
  EventBus bus;
  auto prefs = OpenSqlitePrefs(":memory:", log);
  Clock clock;
  GameModel model(bus, *prefs, log, clock);
  model.LoadData();
  SilentAudio audio;
  AudioManager sounds(audio, model);
  int vibrations = 0;
  sounds.SetVibrateHook([&] { ++vibrations; });

  sounds.PlaySound("button");
  sounds.Shake();
  bus.Send(Id(GameEvent::UpdateAudioSetting));
  bus.Send(Id(GameEvent::UpdateShakeSetting));
  sounds.PlaySound("levelwin");
  sounds.Shake();
  // TakePlayed also empties the record, so the later check sees "undo" alone.
  EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"button"}));
  EXPECT_EQ(vibrations, 1);

  bus.Send(Id(GameEvent::UpdateAudioSetting));  // on again, no restart needed
  sounds.PlaySound("undo");
  EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"undo"}));
}

}  // namespace
}  // namespace Vesmora
