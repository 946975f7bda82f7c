// The won screen sets the player's moves against the fewest the board needed: a level played
// by keys along the solver's own shortest answer is marked and counted once; the same level
// with one move more is not, and a move taken back by undo does not count.
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "content/solver/BallSortSolver.h"
#include "content/solver/BoardModel.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora::testing {
namespace {

using nlohmann::json;

// Level 13 deals a plain board (no hidden balls) of six tubes and unlocks no skin.
constexpr const char* kRecord = R"({"CurrentLevel":13,"GuideId":1,"WinCoinSlider":0})";

class FewestMoves : public ::testing::Test {
 protected:
  std::unique_ptr<GameProcess> Start(const char* record = kRecord) {
    {
      Log log;
      log.SetEcho(false);
      OpenSqlitePrefs(data_.Path() + "/prefs.sqlite3", log)->Set("PlayerData", record);
    }
    auto game = std::make_unique<GameProcess>(
        std::vector<std::string>{"--headless", "--console", "--data-dir", data_.Path()});
    game->Send("advance 0.5");
    EXPECT_EQ(game->Send("tap HomePanel/Center/LevelBtn")["hit"], "HomePanel/Center/LevelBtn");
    game->Send("advance 1");
    return game;
  }
  // The board as the console shows it, for the solver.
  static SortBoard BoardOf(GameProcess& game) {
    const json board = game.Send("board")["board"];
    SortBoard b;
    b.height = 4;
    for (const json& t : board["tubes"]) {
      SortTube tube;
      tube.capacity = t["capacity"];
      for (const json& ball : t["balls"]) tube.balls.push_back(ball["color"]);
      b.tubes.push_back(tube);
    }
    return b;
  }
  static std::vector<SortMove> Shortest(const SortBoard& board) {
    const SolveResult r = BallSortSolver(HintSolveOptions()).Solve(board);
    EXPECT_EQ(r.status, SolveStatus::Solvable);
    EXPECT_TRUE(r.optimal);
    return r.moves;
  }
  // Tube t's key: 1 to 9, then 0.
  static std::string KeyOf(int tube) { return std::to_string((tube + 1) % 10); }
  static void Play(GameProcess& game, const SortMove& m) {
    const std::string tubes = "GamePanel/Center/AreaCenter/";
    EXPECT_EQ(game.Send("key " + KeyOf(m.from))["hit"], tubes + std::to_string(m.from));
    EXPECT_EQ(game.Send("key " + KeyOf(m.to))["hit"], tubes + std::to_string(m.to));
    game.Send("advance 0.6");
  }
  // Waits out the win's delay and the coin slider, until Continue shows.
  static void AwaitWonScreen(GameProcess& game) {
    game.Send("advance 2.5");
    ASSERT_EQ(game.Send("panels")["panels"].back()["name"], "WinPanel") << game.Stderr();
  }
  ScratchDir data_;
};

TEST_F(FewestMoves, AWinAlongTheShortestAnswerIsMarkedAndCountedOnce) {
  auto game = Start();
  const std::vector<SortMove> moves = Shortest(BoardOf(*game));
  ASSERT_GT(moves.size(), 2u);
  // A detour taken back by undo is not a move: the first move, undone, then the answer.
  Play(*game, moves.front());
  EXPECT_EQ(game->Send("key Z")["hit"], "GamePanel/Bottom/UndoBtn");
  game->Send("advance 0.3");
  for (const SortMove& m : moves) Play(*game, m);
  AwaitWonScreen(*game);
  const std::string n = std::to_string(moves.size());
  EXPECT_EQ(game->Send("node WinPanel/Center/Moves/MovesText")["node"]["text"], n + " moves: the shortest!");
  EXPECT_EQ(game->Send("node WinPanel/Center/Moves/FewestMark")["node"]["visible"], true);
  EXPECT_EQ(game->Send("player")["player"]["PerfectWins"], 1);

  // Space is Continue: the next level starts, and the win is not counted again.
  EXPECT_EQ(game->Send("key Space")["hit"], "WinPanel/Bottom/Continue");
  game->Send("advance 1");
  const json player = game->Send("player")["player"];
  EXPECT_EQ(player["CurrentLevel"], 14);
  EXPECT_EQ(player["PerfectWins"], 1);
  EXPECT_EQ(game->Send("panels")["panels"].back()["name"], "GamePanel");
  EXPECT_EQ(game->Send("node GamePanel/Top/LevelBg/LevelText")["node"]["text"], "LEVEL 14");
}

TEST_F(FewestMoves, OneMoveMoreIsNeitherMarkedNorCounted) {
  auto game = Start();
  const SortBoard dealt = BoardOf(*game);
  const std::vector<SortMove> shortest = Shortest(dealt);
  const std::size_t fewest = shortest.size();
  // The cheapest way off the shortest answers: along the answer for a few moves, one move off
  // it, then the shortest from there (at the start every move of this board is on some
  // shortest answer).
  std::vector<SortMove> played;
  std::size_t best = 0;
  BoardModel model(dealt);
  for (std::size_t k = 0; k < fewest; ++k) {
    for (int from = 0; from < model.TubeCount(); ++from)
      for (int to = 0; to < model.TubeCount(); ++to) {
        if (from == to || model.MoveCount(from, to) == 0) continue;
        BoardModel after = model;
        const SortMove off = after.Move(from, to);
        const SolveResult r = BallSortSolver(HintSolveOptions()).Solve(after.Board());
        const std::size_t total = k + 1 + r.moves.size();
        if (r.status != SolveStatus::Solvable || !r.optimal || total <= fewest) continue;
        if (best != 0 && total >= best) continue;
        best = total;
        played.assign(shortest.begin(), shortest.begin() + static_cast<long>(k));
        played.push_back(off);
        played.insert(played.end(), r.moves.begin(), r.moves.end());
      }
    model.Move(shortest[k].from, shortest[k].to);
  }
  ASSERT_EQ(best, fewest + 1) << "no win one move longer than the shortest";
  for (const SortMove& m : played) Play(*game, m);
  AwaitWonScreen(*game);
  EXPECT_EQ(game->Send("node WinPanel/Center/Moves/MovesText")["node"]["text"],
            std::to_string(fewest + 1) + " moves (shortest: " + std::to_string(fewest) + ")");
  EXPECT_EQ(game->Send("node WinPanel/Center/Moves/FewestMark")["node"]["active"], false);
  EXPECT_EQ(game->Send("player")["player"]["PerfectWins"], 0);
}

// The dialogs over the won screen answer keys as their buttons: the coin reward must be
// answered (Escape leaves it, Space claims), the skin offer closes on Escape, and Enter is the
// won screen's Continue again.
TEST_F(FewestMoves, TheWonScreensDialogsAnswerKeysAsTheirButtons) {
  // Level 12 unlocks a skin; the eighth win fills the coin slider.
  auto game = Start(R"({"CurrentLevel":12,"GuideId":1,"WinCoinSlider":7,"Coin":5})");
  for (const SortMove& m : Shortest(BoardOf(*game))) Play(*game, m);
  game->Send("advance 2.5");
  auto top = [&] { return game->Send("panels")["panels"].back()["name"]; };
  ASSERT_EQ(top(), "RewardDialog");
  EXPECT_EQ(game->Send("key Escape")["hit"], nullptr);
  game->Send("advance 0.3");
  EXPECT_EQ(top(), "RewardDialog");
  EXPECT_EQ(game->Send("key Space")["hit"], "RewardDialog/BG/Receive");
  EXPECT_EQ(game->Send("player")["player"]["Coin"], 55);
  game->Send("advance 3");
  ASSERT_EQ(top(), "CollectionGetPanel");
  const json close = game->Send("find CloseBtn")["paths"];
  EXPECT_EQ(game->Send("key Escape")["hit"], close.back());
  game->Send("advance 0.5");
  // The won screen shows again (under coins still flying, which keys pass through).
  EXPECT_EQ(game->Send("node WinPanel")["node"]["visible"], true);
  EXPECT_EQ(game->Send("key Enter")["hit"], "WinPanel/Bottom/Continue");
  game->Send("advance 3");  // the last coins land
  EXPECT_EQ(game->Send("player")["player"]["CurrentLevel"], 13);
  EXPECT_EQ(top(), "GamePanel");
}

}  // namespace
}  // namespace Vesmora::testing
