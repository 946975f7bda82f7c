// The debug test panel: opened over the game screen only in debug mode, under the dialogs;
// its buttons, tapped through the input path, win the board, jump to the next level or a
// special one, deal a level by number or a generated board.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LoadTable.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "core/TestPanel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

TestWorldOptions Debug(bool on) {
  TestWorldOptions o;
  o.debug = on;
  o.start = true;
  o.storedRecord = R"({"CurrentLevel":12,"GuideId":1})";
  return o;
}

class DebugPanel : public ::testing::Test {
 protected:
  DebugPanel() : w(Debug(true)) {
    // The home screen's level button opens the game screen as a player does.
    EXPECT_NE(w.Tap("HomePanel/Center/LevelBtn"), nullptr);
    w.Advance(2.f);  // past the start banner
  }
  GameManager& M() { return w.world().Manager(); }
  PlayerData& P() { return w.world().Model().Data(); }
  void Type(const std::string& path, const std::string& text) {
    Node* n = w.Find(path);
    ASSERT_TRUE(n && n->input) << path;
    n->input->text = text;
  }
  // Taps a button of the panel and checks that the button itself took the tap.
  void Press(const std::string& path) {
    Node* button = w.Find(path);
    ASSERT_NE(button, nullptr) << path;
    Node* took = w.Tap(path);
    ASSERT_TRUE(took == button || (took && took->Parent() == button)) << path << " is covered";
    w.Advance(0.1f);
  }
  size_t Tubes() { return w.Screen()->Board().size(); }
  TestWorld w;
};

std::vector<std::string> Order(PanelManager& panels) {
  std::vector<std::string> out;
  for (const PanelInfo& p : panels.List()) out.push_back(p.name);
  return out;
}

size_t IndexOf(const std::vector<std::string>& v, const std::string& name) {
  return static_cast<size_t>(std::find(v.begin(), v.end(), name) - v.begin());
}

TEST(DebugPanelMode, OpensWithTheGameScreenOnlyInDebugMode) {
  for (bool debug : {false, true}) {
    TestWorld w(Debug(debug));
    ASSERT_NE(w.Tap("HomePanel/Center/LevelBtn"), nullptr);
    w.Advance(0.1f);
    ASSERT_NE(w.Screen(), nullptr);
    EXPECT_EQ(w.engine().Panels().IsOpen(TestPanel::kName), debug);
    EXPECT_EQ(w.Find("GamePanel/Test"), nullptr) << "the screen keeps no debug nodes of its own";
  }
}

TEST_F(DebugPanel, LiesOverTheBoardAndUnderDialogs) {
  PanelManager& panels = w.engine().Panels();
  ASSERT_TRUE(w.Find("TestPanel/Test")->ActiveInHierarchy());
  ASSERT_TRUE(w.Find("TestPanel/JumpLevel")->ActiveInHierarchy());
  Press("GamePanel/Top/SettingBtn");
  const auto order = Order(panels);
  ASSERT_LT(IndexOf(order, "GamePanel"), IndexOf(order, "TestPanel"));
  ASSERT_LT(IndexOf(order, "TestPanel"), IndexOf(order, "SettingDialog"));
}

TEST_F(DebugPanel, WinButtonWinsTheBoard) {
  Press("TestPanel/Test/TestWinBtn");
  EXPECT_TRUE(M().boardWon);
  EXPECT_EQ(P().CurrentLevel, 13);
  w.Advance(0.7f);
  EXPECT_TRUE(w.engine().Panels().IsOpen(WinPanel::kName));
}

// A win with no move made is no shortest win: the won screen counts the moves alone, with no
// star, and the record counts no perfect win.
TEST_F(DebugPanel, AWinWithNoMoveIsNoShortestWin) {
  ASSERT_GE(M().shortestMoves, 1) << "the board's fewest moves are known by now";
  Press("TestPanel/Test/TestWinBtn");
  for (int i = 0; i < 300 && !w.engine().Panels().IsOpen(WinPanel::kName); ++i) w.Advance(1.f / 60.f);
  ASSERT_TRUE(w.engine().Panels().IsOpen(WinPanel::kName));
  EXPECT_EQ(w.Find("WinPanel/Center/Moves/MovesText")->text->text, "0 moves");
  EXPECT_FALSE(w.Find("WinPanel/Center/Moves/FewestMark")->ActiveSelf());
  EXPECT_EQ(P().PerfectWins, 0);
}

TEST_F(DebugPanel, NextDealsTheFollowingLevel) {
  Press("TestPanel/JumpLevel/JumpBtn");
  EXPECT_EQ(P().CurrentLevel, 13);
  const LevelData* record = M().Tables().levels().find(13);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(M().mCurrentLevelData, record);
  EXPECT_EQ(Tubes(), static_cast<size_t>(record->BottleCount));
}

TEST_F(DebugPanel, SpecialJumpTakesMultiplesOfFiveAndOffersTheNext) {
  Type("TestPanel/JumpLevel/Input_LevelID", "10");
  Press("TestPanel/JumpLevel/JumpSPBtn");
  const LevelData* special = M().Tables().specialLevels().find(10);
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(M().mCurrentLevelData, special);
  EXPECT_EQ(Tubes(), static_cast<size_t>(special->BottleCount));
  EXPECT_EQ(w.Find("TestPanel/JumpLevel/Input_LevelID")->input->text, "15");
  // Not a multiple of five, or not a number: the board stays.
  for (const char* text : {"12", "x"}) {
    Type("TestPanel/JumpLevel/Input_LevelID", text);
    Press("TestPanel/JumpLevel/JumpSPBtn");
    EXPECT_EQ(M().mCurrentLevelData, special) << text;
  }
}

TEST_F(DebugPanel, TestButtonDealsALevelByNumberOrAGeneratedBoard) {
  Type("TestPanel/JumpLevel/Input_LevelID", "20");
  Press("TestPanel/Test/TestBtn");
  const LevelData* record = M().Tables().levels().find(20);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(P().CurrentLevel, 20);
  EXPECT_EQ(Tubes(), static_cast<size_t>(record->BottleCount));

  // The generator's fields: 7 tubes of 6 balls.
  Type("TestPanel/JumpLevel/Input_LevelID", "");
  for (const char* field : {"InputA_DoubleSame", "InputA_TripleSame", "InputA_AA", "InputD_StifleCount",
                            "InputD_SameColor", "InputD_SameCount", "InputD_LevelType"})
    Type(std::string("TestPanel/Test/") + field, "0");
  Type("TestPanel/Test/InputBottles", "7");
  Type("TestPanel/Test/InputBottleHeight", "6");
  Press("TestPanel/Test/TestBtn");
  EXPECT_EQ(M().LevelHeight, 6);
  ASSERT_EQ(Tubes(), 7u);
  int balls = 0;
  for (BottleController* t : w.Screen()->Board()) {
    EXPECT_EQ(t->TopPosIndex, 6);
    balls += t->GetBallsAmount();
  }
  EXPECT_EQ(balls, 5 * 6) << "two empty tubes, five full";

  // A coin amount in the test field goes to the win slider and deals nothing.
  const int slider = P().WinCoinSlider;
  Type("TestPanel/Test/Input_TEST", "40");
  Type("TestPanel/Test/InputBottles", "9");
  Press("TestPanel/Test/TestBtn");
  EXPECT_EQ(P().WinCoinSlider, slider + 40);
  EXPECT_EQ(Tubes(), 7u);
}

}  // namespace
}  // namespace Vesmora
