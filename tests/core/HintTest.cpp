// The hint button as a player uses it: the next move of a shortest solution, shown until the
// next tap; a board that cannot be won said so; hints paid like the undo.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <utility>

#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "core/HintController.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/HostChannel.h"
#include "platform/Prefs.h"
#include "bridge/ScriptedHost.h"
#include "solver/ReferenceRules.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"
#include "support/BoardFixtures.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3;
constexpr const char* kHintBtn = "GamePanel/Bottom/HintBtn";

class Hints : public ::testing::Test {
 protected:
  void Play(const std::vector<std::vector<int>>& tubes, int count) {
    w.world().Model().Data().CurrentLevel = 12;
    w.world().Model().Data().GuideId = 1;  // the tutorial is over
    w.PlayBoard(RowsOf(tubes), count);
    w.Advance(0.1f);
  }
  HintController& Hint() { return *w.Screen()->Hint(); }
  PlayerData& Player() { return w.world().Model().Data(); }
  TestWorld w;
};

SortBoard BoardOf(const std::vector<std::vector<int>>& tubes, int count) {
  SortBoard board;
  board.height = 4;
  board.tubes.resize(static_cast<std::size_t>(count));
  for (std::size_t t = 0; t < tubes.size(); ++t) board.tubes[t].balls = tubes[t];
  return board;
}

// Every first move that starts a shortest solution, by breadth-first search over the board.
std::set<std::pair<int, int>> ShortestFirstMoves(const std::vector<std::vector<int>>& tubes, int count) {
  const Reference::Board start = Reference::FromSortBoard(BoardOf(tubes, count));
  const int best = *Reference::ShortestSolution(start);
  std::set<std::pair<int, int>> firsts;
  for (int a = 0; a < count; ++a) {
    for (int b = 0; b < count; ++b) {
      Reference::Board next = start;
      if (!Reference::Move(next, a, b)) continue;
      if (Reference::ShortestSolution(next) == best - 1) firsts.insert({a, b});
    }
  }
  return firsts;
}

TEST_F(Hints, TheHintIsAFirstMoveOfAShortestSolutionAndGoesAtTheNextTap) {
  const std::vector<std::vector<int>> tubes = {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}};
  Play(tubes, 5);
  const auto firsts = ShortestFirstMoves(tubes, 5);
  const int hints = Player().HintsLeft;
  ASSERT_NE(w.Tap(kHintBtn), nullptr);
  w.Advance(0.1f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Move);
  const std::pair<int, int> shown{std::stoi(Hint().From()), std::stoi(Hint().To())};
  EXPECT_TRUE(firsts.count(shown)) << shown.first << " > " << shown.second;
  EXPECT_EQ(Player().HintsLeft, hints - 1);
  EXPECT_NE(w.Find("GamePanel/HintArrow"), nullptr);
  EXPECT_EQ(w.world().BoardJson()["hint"], (nlohmann::ordered_json{{"from", Hint().From()}, {"to", Hint().To()}}));
  // The next tap on the board ends it.
  w.Tube(shown.first).BottleClick();
  EXPECT_EQ(Hint().GetShown(), HintController::Shown::None);
  EXPECT_EQ(w.Find("GamePanel/HintArrow"), nullptr);
  EXPECT_TRUE(w.world().BoardJson()["hint"].is_null());
}

TEST_F(Hints, WhileBallsStillFlyTheHintStartsFromTheBoardAsTheMovesLeftIt) {
  Play({{R, R, R, B}, {B, B, B, R}}, 3);
  w.Tube(0).BottleClick();
  w.Tube(2).BottleClick();  // the blue flies into the empty tube
  ASSERT_TRUE(w.Tube(2).AnyBallIsMoving());
  w.Tap(kHintBtn);
  w.Advance(0.05f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Move);
  // From [R R R] [B B B R] [B]: the only shortest way on moves the red off the blues.
  EXPECT_EQ(Hint().From(), "1");
  EXPECT_EQ(Hint().To(), "0");
}

TEST_F(Hints, ABoardThatCannotBeWonIsSaidSoAndPointsAtUndoOrTheExtraTube) {
  Play({{R, R, B, B}, {B, B, R, Y}, {Y, Y, Y, R}, {G, G, G, G}}, 4);
  w.Tap(kHintBtn);
  w.Advance(0.1f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Dead);
  EXPECT_EQ(w.world().BoardJson()["hint"], "dead");
  Node* notice = w.Find("GamePanel/HintNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->ActiveInHierarchy());
  EXPECT_NE(notice->FindDescendant("Text")->text->text.find("add a tube"), std::string::npos);

  // With a move to take back, it points at the undo button instead: play a move after which
  // the board can no longer be won.
  const std::vector<std::vector<int>> tubes = {{G, R, B, G}, {R, B, R, B}, {G, G, B, R}};
  Play(tubes, 4);
  std::optional<std::pair<int, int>> trap;
  for (int a = 0; a < 4 && !trap; ++a) {
    for (int b = 0; b < 4 && !trap; ++b) {
      Reference::Board next = Reference::FromSortBoard(BoardOf(tubes, 4));
      if (Reference::Move(next, a, b) && Reference::ShortestSolution(next) == -1) trap = {a, b};
    }
  }
  ASSERT_TRUE(trap) << "the fixture needs a move that loses the board";
  w.Tube(trap->first).BottleClick();
  w.Tube(trap->second).BottleClick();
  w.Advance(1);
  w.Tap(kHintBtn);
  w.Advance(0.1f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Dead);
  EXPECT_NE(notice->FindDescendant("Text")->text->text.find("undo"), std::string::npos);
  w.world().Manager().OnClickUndo();
  EXPECT_FALSE(notice->ActiveInHierarchy()) << "an undo ends the notice";
}

// Only a hint that shows a move is paid (and saved as paid at once); one that can only say the
// board is lost gives the player no move and costs nothing.
TEST_F(Hints, ANoWayToWinAnswerCostsNoHintAndAMoveCostsOne) {
  const auto storedHints = [this]() -> std::optional<int> {
    const auto stored = w.engine().GetPrefs().Get(GameModel::kPrefKey);
    if (!stored) return std::nullopt;
    return ReadPlayerData(*stored).data.HintsLeft;
  };
  Play({{R, R, B, B}, {B, B, R, Y}, {Y, Y, Y, R}, {G, G, G, G}}, 4);
  Player().HintsLeft = 3;
  ASSERT_TRUE(w.world().Model().SaveData());
  ASSERT_EQ(storedHints(), 3);
  ASSERT_NE(w.Tap(kHintBtn), nullptr);
  w.Advance(0.1f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Dead);
  EXPECT_EQ(Player().HintsLeft, 3);
  EXPECT_EQ(w.Find("GamePanel/Bottom/HintBtn/HintCountBG/HintCount")->text->text, "3");
  EXPECT_EQ(storedHints(), 3);

  Play({{R, R, R, B}, {B, B, B, R}}, 3);
  ASSERT_NE(w.Tap(kHintBtn), nullptr);
  w.Advance(0.1f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Move);
  EXPECT_EQ(Player().HintsLeft, 2);
  EXPECT_EQ(storedHints(), 2);
}

TEST_F(Hints, WithNoHintsLeftTheAdPaysAndTheGrantIsSavedAtOnce) {
  Play({{R, R, R, B}, {B, B, B, R}}, 3);
  Player().HintsLeft = 0;
  w.Tap(kHintBtn);  // off Android the ad counts as watched at once
  w.Advance(0.1f);
  EXPECT_EQ(Player().HintsLeft, HintController::kAdReward);
  EXPECT_EQ(Hint().GetShown(), HintController::Shown::None) << "the ad pays hints, it shows none";
  const auto stored = w.engine().GetPrefs().Get(GameModel::kPrefKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(ReadPlayerData(*stored).data.HintsLeft, HintController::kAdReward);
  w.Tap(kHintBtn);
  w.Advance(0.1f);
  EXPECT_EQ(Hint().GetShown(), HintController::Shown::Move);
}

// The move shown starts with a tap on its source: a ball lifted before the hint showed would
// turn that tap into another move (with tube 0 lifted, tapping 1 would move 0 onto 1).
TEST_F(Hints, ShowingAHintPutsALiftedBallBackFirst) {
  Play({{R, R, R}, {B, B, R}, {B, B}}, 3);
  w.Tube(0).BottleClick();
  ASSERT_FALSE(w.world().BoardJson()["selected"].is_null());
  w.Tap(kHintBtn);
  w.Advance(0.1f);
  ASSERT_EQ(Hint().GetShown(), HintController::Shown::Move);
  ASSERT_EQ(Hint().From(), "1");
  ASSERT_EQ(Hint().To(), "0");
  EXPECT_TRUE(w.world().BoardJson()["selected"].is_null()) << "the lifted ball went back";
  w.Tube(1).BottleClick();
  w.Tube(0).BottleClick();
  w.Advance(1.f);
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R, R, R})) << "the move shown, as shown";
  EXPECT_EQ(w.Colours(1), (std::vector<int>{B, B}));
}

// A host that repeats an ad's result pays once: the hints of one ad are three.
TEST(HintAd, ARepeatedResultPaysTheHintsOnce) {
  ScriptedHost host;
  host.SetAdAnswer("admob_getHint", true);
  TestWorldOptions o;
  o.host = &host;
  o.start = true;
  o.storedRecord = R"({"CurrentLevel":12,"GuideId":1,"HintsLeft":0})";
  TestWorld w(o);
  w.PlayBoard(RowsOf({{R, R, R, B}, {B, B, B, R}}), 3);
  w.Advance(0.1f);
  w.Tap(kHintBtn);
  EXPECT_EQ(w.world().Model().Data().HintsLeft, 0) << "the ad is on screen";
  w.engine().Host().Deliver("getAdDisplayedResult", "admob_getHint_true");
  w.engine().Host().Deliver("getAdDisplayedResult", "admob_getHint_true");
  w.Advance(0.1f);
  EXPECT_EQ(w.world().Model().Data().HintsLeft, HintController::kAdReward);
  const auto stored = w.engine().GetPrefs().Get(GameModel::kPrefKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(ReadPlayerData(*stored).data.HintsLeft, HintController::kAdReward);
}

}  // namespace
}  // namespace Vesmora
