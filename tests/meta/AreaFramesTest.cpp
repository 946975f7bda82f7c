// The screens between levels drawn by their changed areas look, frame after frame, exactly
// as drawn whole: the won screen opening over the board (rays, halo, the slider filling, the
// coins), then the eighth win's bonus dialog with its sweeping pointer over the still picture
// of the screens under its dim.

#include <gtest/gtest.h>

#include <string>

#include "meta/RewardDialog.h"
#include "platform/RenderSettings.h"
#include "platform/Resources.h"
#include "support/AreaFrames.h"
#include "support/WinFlow.h"

namespace Vesmora {
namespace {

class AreaFrames : public WinFlow {};

TEST_F(AreaFrames, TheWonScreenAndTheBonusDialogLookAsDrawnWhole) {
  P().CurrentLevel = 21;
  RenderSettings settings;
  settings.fontPath = W().engine().GetResources().Paths().assets + "/fonts/game.ttf";
  settings.device = &W().engine().GetDevice();
  SideBySide both(270, 480, settings);
  ASSERT_TRUE(both.Ready());
  WinLevel(21, 7);
  int frames = 0;
  bool bonus = false;
  for (int i = 0; i < 60 * 4; ++i) {
    Advance(1.f / 60);
    bonus = bonus || Open(RewardDialog::kName);
    std::string first;
    const int wrong = both.Frame(W().engine().Canvas(), first);
    ASSERT_EQ(wrong, 0) << "frame " << i << (bonus ? " with the bonus dialog" : "") << ": " << first;
    ++frames;
  }
  EXPECT_TRUE(bonus) << "the eighth win opens the bonus dialog";
  // Most frames were drawn by areas (the whole ones: the first, and where most changed).
  EXPECT_GT(static_cast<int>(both.Shown().areas.size()), frames / 2);
}

}  // namespace
}  // namespace Vesmora
