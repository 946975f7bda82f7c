// A won board is over: in the moments before the won screen it takes no move, undo, restart or
// extra tube, and it cannot be won a second time; the next board plays normally again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LevelData.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"
#include "support/BoardFixtures.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

constexpr int R = 0;

class WonBoard : public ::testing::Test {
 protected:
  PlayerData& P() { return w.world().Model().Data(); }
  GameManager& M() { return w.world().Manager(); }
  std::string TubePath(int i) { return "GamePanel/Center/AreaCenter/" + std::to_string(i); }
  void TapExpecting(const std::string& path) {
    Node* hit = w.Tap(path);
    ASSERT_NE(hit, nullptr) << path;
    EXPECT_EQ(path.substr(path.rfind('/') + 1), hit->Name()) << path;
  }
  int Count(const std::vector<AnalyticsEvent>& events, const std::string& name) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.name == name; }));
  }
  PlayerData Stored() {
    return ReadPlayerData(w.engine().GetPrefs().Get(GameModel::kPrefKey).value_or("")).data;
  }
  TestWorld w;
};

TEST_F(WonBoard, TakesNothingMoreUntilTheNextBoardIsBuilt) {
  P().CurrentLevel = 14;  // no skin is reached: the won screen stays on top
  P().GuideId = 1;
  // Three reds and one more red beside them, and an empty tube to reshuffle into.
  w.PlayBoard(RowsOf({{R, R, R}, {R}}), 3);
  w.Advance(0.3f);
  w.world().Report().TakeEvents();
  TapExpecting(TubePath(1));
  TapExpecting(TubePath(0));
  ASSERT_EQ(P().CurrentLevel, 15);
  w.Advance(0.4f);  // the balls have landed; the won screen is 0.3 s away

  const int undos = P().UndosLeft, tubes = P().BottleAddLeft, replays = M().ReplayCount;
  // Reshuffling the finished tube into the empty one would finish a tube again.
  TapExpecting(TubePath(0));
  TapExpecting(TubePath(2));
  TapExpecting("GamePanel/Bottom/UndoBtn");
  TapExpecting("GamePanel/Bottom/ReplayBtn");
  TapExpecting("GamePanel/Bottom/AddBtn");
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R, R, R}));
  EXPECT_EQ(w.Colours(2), std::vector<int>{});
  EXPECT_EQ(w.Screen()->Board().size(), 3u) << "no extra tube on a won board";
  EXPECT_EQ(M().FirstBottle, -1);
  EXPECT_EQ(P().UndosLeft, undos);
  EXPECT_EQ(P().BottleAddLeft, tubes);
  EXPECT_EQ(M().ReplayCount, replays);
  EXPECT_EQ(P().CurrentLevel, 15) << "the level advances once";
  w.Advance(1.f);
  const auto events = w.world().Report().TakeEvents();
  EXPECT_EQ(Count(events, "level_complete"), 1);
  EXPECT_EQ(Count(events, "level_restart") + Count(events, "prop_use_undo") + Count(events, "prop_use_tube"), 0);
  EXPECT_TRUE(w.engine().Panels().IsOpen(WinPanel::kName));

  // Going on builds the next board, which plays again (Continue shows after the coin slider).
  w.Advance(1.f);
  TapExpecting("WinPanel/Bottom/Continue");
  w.Advance(0.3f);
  const auto& board = w.Screen()->Board();
  const auto full = std::find_if(board.begin(), board.end(), [](auto* t) { return t->GetBallsAmount() > 0; });
  ASSERT_NE(full, board.end());
  TapExpecting(TubePath(static_cast<int>(full - board.begin())));
  EXPECT_EQ(M().FirstBottle, full - board.begin());
}

TEST_F(WonBoard, PlayFromHomeAfterAWinStartsTheNextLevelNotTheWonBoard) {
  P().CurrentLevel = 12;
  P().GuideId = 1;
  w.PlayBoard(RowsOf({{R, R, R}, {R}}), 3);
  w.Advance(0.3f);
  w.Tube(1).BottleClick();
  w.Tube(0).BottleClick();
  w.Advance(1.f);
  w.engine().Panels().CloseAll();
  w.engine().Panels().Flush();
  ASSERT_TRUE(M().StartLevel(false, 0));
  w.Advance(0.1f);
  ASSERT_NE(M().mCurrentLevelData, nullptr);
  EXPECT_EQ(M().mCurrentLevelData->Id, 13);
  EXPECT_FALSE(M().boardWon);
}

TEST_F(WonBoard, TheWinAndAWatchedAdReachStorageAtOnce) {
  P().CurrentLevel = 12;
  P().GuideId = 1;
  P().UndosLeft = 0;
  w.PlayBoard(RowsOf({{R, R, R}, {R}}), 3);
  w.Advance(0.3f);
  // No host: the undo ad counts as watched and pays 5 undos.
  TapExpecting("GamePanel/Bottom/UndoBtn");
  EXPECT_EQ(Stored().UndosLeft, 5);
  w.Tube(1).BottleClick();
  w.Tube(0).BottleClick();
  EXPECT_EQ(Stored().CurrentLevel, 13);
}

TEST_F(WonBoard, CountersStopAtTheIntLimit) {
  P().CurrentLevel = 2147483647;
  P().UndosLeft = 2147483646;
  P().GuideId = 1;
  w.PlayBoard(RowsOf({{R, R, R}, {R}}), 3);
  w.Advance(0.3f);
  P().UndosLeft = 2147483646;
  // Off Android the undo ad counts as watched at once.
  ASSERT_TRUE(w.world().Bridge().ShowAD(GameAdTagConst::getUndo, GameAdTagConst::TypeReward));
  EXPECT_EQ(P().UndosLeft, 2147483647);
  w.Tube(1).BottleClick();
  w.Tube(0).BottleClick();
  EXPECT_EQ(P().CurrentLevel, 2147483647);
}

}  // namespace
}  // namespace Vesmora
