// Thousands of random taps and waits on real boards (normal, hidden-ball, wrapped, special and
// daily levels), checking after every step that the tubes on screen hold what the board model
// holds, that every accepted move is the move rule's and the solver's, that no ball is lost or
// duplicated, no tube
// overflows, every resting ball sits in its own slot, undo brings back the start exactly, and
// nothing wrote an error to the log. Seeded: VESMORA_MONKEY_SEED=<n> replays a failing run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "content/solver/SearchSpace.h"
#include "content/solver/SortRules.h"
#include "content/LoadTable.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

enum class Kind { Normal, Special, Daily };

struct Scenario {
  Kind kind;
  int value;  // the player's level, the special id or the day of the year
  int steps;
};

std::uint64_t MonkeySeed() {
  if (const char* env = std::getenv("VESMORA_MONKEY_SEED")) return std::strtoull(env, nullptr, 10);
  return 20240611;
}

using Colours = std::vector<std::vector<int>>;

class Monkey {
 public:
  Monkey(TestWorld& w, std::mt19937_64& rng) : w_(w), rng_(rng) {
    w_.engine().GetLog().AddSink([this](const LogRecord& r) {
      if (r.kind != LogKind::Error) return;
      if (r.text.rfind("currentLevelId:", 0) == 0) return;  // a wrapped level key, as prescribed
      errors_.push_back(r.text + " (" + Name() + ", after " + last_ + ")");
    });
  }

  void Run(const Scenario& s) {
    scenario_ = s;
    Start();
    for (int step = 0; step < s.steps; ++step) {
      std::ostringstream where;
      where << "scenario " << Name() << ", step " << step << ", last action " << last_;
      SCOPED_TRACE(where.str());
      const SortBoard before = M().board.Board();
      const std::size_t movesBefore = M().board.History().size();
      Act();
      CloseOverlays();
      if (Rebuilt()) Baseline();
      Mirror(before, movesBefore);
      Check();
      if (::testing::Test::HasFailure()) return;
      if (step % 97 == 96) UndoEverything();
      if (::testing::Test::HasFailure()) return;
      if (Won()) {
        w_.Advance(1.f);
        CloseOverlays();
        Start();
      }
    }
  }

  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  std::string Name() const {
    const char* k = scenario_.kind == Kind::Normal ? "level" : scenario_.kind == Kind::Special ? "special" : "day";
    return std::string(k) + " " + std::to_string(scenario_.value);
  }
  GameManager& M() { return w_.world().Manager(); }
  PlayerData& P() { return w_.world().Model().Data(); }
  const std::vector<BottleController*>& Board() { return w_.Screen()->Board(); }

  void Start() {
    PlayerData& p = P();
    p.GuideId = 1;  // the tutorial overlay would take the taps of level 1
    p.UndosLeft = 3;
    p.BottleAddLeft = 2;
    bool ok = false;
    switch (scenario_.kind) {
      case Kind::Normal:
        p.CurrentLevel = scenario_.value;
        ok = M().StartLevel(true, 0);
        break;
      case Kind::Special:
        p.CurrentLevel = scenario_.value;
        ok = M().StartLevel(true, scenario_.value);
        break;
      case Kind::Daily:
        p.CurrentLevel = 20;
        ok = M().StartDailyLevel(true, scenario_.value);
        break;
    }
    ASSERT_TRUE(ok) << Name();
    ASSERT_NE(w_.Screen(), nullptr);
    w_.Advance(0.05f);
    Baseline();
  }

  // The board as it starts: the colour counts every later step must keep.
  void Baseline() {
    start_.clear();
    counts_.clear();
    for (BottleController* t : Board()) start_.push_back(ColoursOf(*t));
    for (auto& tube : start_)
      for (int c : tube) ++counts_[c];
    for (auto [colour, n] : counts_) EXPECT_EQ(n, M().LevelHeight) << "colour " << colour << " at the start";
    firstNode_ = Board().empty() ? nullptr : &Board()[0]->GetNode();
    firstTube_ = firstNode_ ? firstNode_->Life().Watch() : std::weak_ptr<void>();
    startTubes_ = Board().size();
  }

  // Destroyed nodes are freed at the end of the frame: look at the flag until then.
  bool Rebuilt() const { return firstTube_.expired() || firstNode_->IsDestroyed(); }

  bool Won() {
    if (!M().gamePause) return false;
    for (BottleController* t : Board())
      if (!t->GetIsDone() && t->GetBallsAmount() != 0) return false;
    return true;
  }

  static std::vector<int> ColoursOf(const BottleController& t) {
    std::vector<int> out;
    for (int i = 0; i < t.GetBallsAmount(); ++i) out.push_back(t.balls[static_cast<size_t>(i)]->GetColorIndex());
    return out;
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  Node* Button(const char* name) {
    Node* n = w_.Screen()->Root().FindDescendant(name);
    EXPECT_NE(n, nullptr) << name;
    return n;
  }

  void TapNode(Node* n, const std::string& what) {
    last_ = what;
    if (n) Tap(w_.engine().Canvas(), CenterOf(*n));
  }

  void Act() {
    const int roll = Uniform(0, 99);
    const auto& board = Board();
    if (roll < 62 && !board.empty()) {
      const int i = Uniform(0, static_cast<int>(board.size()) - 1);
      TapNode(&board[static_cast<size_t>(i)]->GetNode(), "tap tube " + std::to_string(i));
    } else if (roll < 70) {
      TapNode(Button("UndoBtn"), "undo button");
    } else if (roll < 73) {
      TapNode(Button("ReplayBtn"), "restart button");
    } else if (roll < 78) {
      TapNode(Button("AddBtn"), "add-tube button");
    } else if (roll < 88) {
      const Vec2 at{static_cast<float>(Uniform(-540, 540)), static_cast<float>(Uniform(-960, 960))};
      last_ = "canvas tap";
      Tap(w_.engine().Canvas(), at);
    } else {
      last_ = "wait";
    }
    // Mostly back-to-back taps (balls still moving), sometimes a pause of up to half a second.
    const int wait = Uniform(0, 9);
    if (wait < 4) return;
    if (wait < 7) {
      w_.engine().Step(1.f / 60.f);
      return;
    }
    w_.Advance(static_cast<float>(Uniform(0, 30)) / 60.f);
  }

  // Screens a random tap may open over the board (settings, skins, home, won screens).
  void CloseOverlays() {
    PanelManager& panels = w_.engine().Panels();
    for (const PanelInfo& info : panels.List())
      if (info.name != GamePanel::kName) panels.Close(info.name);
  }

  bool Moving() {
    for (BottleController* t : Board())
      if (t->AnyBallIsMoving()) return true;
    return false;
  }

  void Check() {
    std::map<int, int> now;
    for (size_t ti = 0; ti < Board().size(); ++ti) {
      const BottleController& t = *Board()[ti];
      ASSERT_GE(t.GetBallsAmount(), 0);
      ASSERT_LE(t.GetBallsAmount(), t.TopPosIndex) << "tube " << ti;
      ASSERT_LE(t.TopPosIndex, BottleController::kMaxBalls) << "tube " << ti;
      for (int i = 0; i < BottleController::kMaxBalls; ++i) {
        const BallController* b = t.balls[static_cast<size_t>(i)];
        if (i < t.GetBallsAmount()) {
          ASSERT_NE(b, nullptr) << "tube " << ti << " slot " << i;
          ++now[b->GetColorIndex()];
        } else {
          ASSERT_EQ(b, nullptr) << "tube " << ti << " keeps a ball above its top, slot " << i;
        }
      }
    }
    ASSERT_EQ(now, counts_) << "a colour lost or gained balls";
    if (Moving()) return;
    for (size_t ti = 0; ti < Board().size(); ++ti) {
      BottleController& t = *Board()[ti];
      for (int i = 0; i < BottleController::kMaxBalls; ++i) {
        Node& slot = t.Slot(i);
        int ballsInSlot = 0;
        for (auto& child : slot.Children())
          if (child->GetComponent<BallController>()) ++ballsInSlot;
        if (i < t.GetBallsAmount()) {
          EXPECT_EQ(t.balls[static_cast<size_t>(i)]->GetNode().Parent(), &slot)
              << "tube " << ti << ": the ball of slot " << i << " rests elsewhere";
          EXPECT_EQ(ballsInSlot, 1) << "tube " << ti << " slot " << i;
        } else {
          EXPECT_EQ(ballsInSlot, 0) << "tube " << ti << ": a stray ball in empty slot " << i;
        }
      }
    }
  }

  // Every accepted move is the move rule's answer from the board before it, and one of the
  // solver's packed moves from that board; the tubes on screen hold what the model holds.
  void Mirror(const SortBoard& before, std::size_t movesBefore) {
    const auto& history = M().board.History();
    // A paid extra tube may have grown in the same step; the move is then checked by the
    // comparison with the tubes alone.
    bool sameTubes = before.tubes.size() == M().board.Board().tubes.size();
    for (std::size_t t = 0; sameTubes && t < before.tubes.size(); ++t)
      sameTubes = before.tubes[t].capacity == M().board.Board().tubes[t].capacity;
    if (history.size() == movesBefore + 1 && sameTubes) {
      const SortMove m = history.back();
      SortBoard expected = before;
      ASSERT_EQ(SortRules::Apply(expected, m.from, m.to), m.count) << "the move rule and the model differ";
      const SortBoard& now = M().board.Board();
      for (std::size_t t = 0; t < now.tubes.size(); ++t) {
        ASSERT_EQ(now.tubes[t].balls, expected.tubes[t].balls) << "tube " << t;
        ASSERT_EQ(now.tubes[t].covered, expected.tubes[t].covered) << "tube " << t;
      }
      const bool fromFinished = SortRules::IsFinished(before, before.tubes[static_cast<std::size_t>(m.from)]);
      if (before.Problem().empty() && !fromFinished) {
        const Solver::SearchSpace space(before);
        const Solver::Position parent = space.FromBoard(before), child = space.FromBoard(now);
        bool found = child.tubes == parent.tubes;  // a whole tube onto an equal empty one
        space.ForEachChild(parent, [&](const Solver::Position& p, int) { found = found || p.tubes == child.tubes; });
        std::ostringstream board;
        board << "height " << before.height << " mode " << static_cast<int>(before.mode) << ": ";
        for (const SortTube& t : before.tubes) {
          board << "[";
          for (int c : t.balls) board << c << " ";
          board << "cov " << t.covered << " cap " << t.capacity << "] ";
        }
        ASSERT_TRUE(found) << "the solver's packed rule does not know move " << m.from << " > " << m.to << " from "
                           << board.str();
      }
    } else if (history.size() == movesBefore && sameTubes && !Rebuilt()) {
      // Refused or no move: the model did not change.
      for (std::size_t t = 0; t < before.tubes.size() && t < M().board.Board().tubes.size(); ++t)
        ASSERT_EQ(M().board.Board().tubes[t].balls, before.tubes[t].balls) << "tube " << t;
    }
    const BoardModel& model = M().board;
    ASSERT_EQ(model.TubeCount(), static_cast<int>(Board().size()));
    for (int t = 0; t < model.TubeCount(); ++t) {
      const BottleController& tube = *Board()[static_cast<std::size_t>(t)];
      ASSERT_EQ(ColoursOf(tube), model.Tube(t).balls) << "tube " << t << " on screen and in the model";
      ASSERT_EQ(tube.TopPosIndex, model.Tube(t).capacity) << "tube " << t;
      for (int i = 0; i < tube.GetBallsAmount(); ++i) {
        if (t == M().FirstBottle && i + 1 == tube.GetBallsAmount()) continue;  // a lifted ball shows
        ASSERT_EQ(tube.balls[static_cast<std::size_t>(i)]->CoverShown(), !model.ColourShown(t, i))
            << "tube " << t << " ball " << i << " cover on screen and in the model";
      }
    }
  }
  std::string Describe(const SortMove& m) {
    std::ostringstream out;
    out << "move from tube " << m.from << " to tube " << m.to << " of " << m.count << " balls";
    if (const BottleController* target = M().TubeAt(m.to)) {
      out << "; target holds " << target->GetBallsAmount() << ", moving " << target->AnyBallIsMoving()
          << ", undos left " << P().UndosLeft;
    }
    return out.str();
  }

  // Takes back every move of the attempt and compares with the start, tube by tube.
  void UndoEverything() {
    w_.Advance(0.6f);
    CloseOverlays();
    if (Rebuilt()) Baseline();
    const int keep = P().UndosLeft;
    P().UndosLeft = 100000;
    // The first undo puts a lifted ball back (a short movement): let it land before going on.
    const auto& history = M().board.History();
    for (int guard = 0; guard < 10000 && !history.empty(); ++guard) {
      const size_t before = history.size();
      M().OnClickUndo();
      if (history.size() == before) w_.Advance(0.2f);
    }
    last_ = "undo everything";
    ASSERT_TRUE(history.empty()) << "an undo was refused with every ball at rest: " << Describe(history.back());
    for (size_t ti = 0; ti < Board().size(); ++ti) {
      const std::vector<int> want = ti < startTubes_ ? start_[ti] : std::vector<int>{};
      EXPECT_EQ(ColoursOf(*Board()[ti]), want) << "tube " << ti << " after undoing everything";
    }
    P().UndosLeft = keep;
    Check();
  }

  TestWorld& w_;
  std::mt19937_64& rng_;
  Scenario scenario_{};
  Colours start_;
  std::map<int, int> counts_;
  std::weak_ptr<void> firstTube_;
  Node* firstNode_ = nullptr;
  size_t startTubes_ = 0;
  std::string last_;
  std::vector<std::string> errors_;
};

TEST(Monkey, RandomTapsKeepEveryBoardWhole) {
  const std::uint64_t seed = MonkeySeed();
  SCOPED_TRACE("VESMORA_MONKEY_SEED=" + std::to_string(seed));
  std::mt19937_64 rng(seed);
  TestWorld w;
  const LoadTable& tables = w.world().Tables();
  ASSERT_GE(tables.levels().size(), 100u);
  int hidden = 0;
  for (const auto& entry : tables.levels()) {
    if (entry.second.LevelType == 1 && entry.second.Id >= 10) {
      hidden = entry.second.Id;
      break;
    }
  }
  ASSERT_NE(hidden, 0) << "no hidden-ball level in the table";
  const int past = static_cast<int>(tables.levels().size()) + 1;  // wraps to 201
  const std::vector<Scenario> scenarios = {
      {Kind::Normal, 2, 300},       {Kind::Normal, 10, 400},     {Kind::Normal, 12, 400},
      {Kind::Normal, hidden, 400},  {Kind::Normal, 250, 400},    {Kind::Normal, past, 400},
      {Kind::Special, 5, 300},      {Kind::Special, 900, 400},   {Kind::Special, 45, 300},
      {Kind::Daily, 45, 400},       {Kind::Daily, 46, 400},      {Kind::Daily, 1, 300},
  };
  Monkey monkey(w, rng);
  for (const Scenario& s : scenarios) {
    monkey.Run(s);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_TRUE(monkey.Errors().empty()) << "first error in the log: " << monkey.Errors().front();
}

}  // namespace
}  // namespace Vesmora

namespace Vesmora {
namespace {

// Found by the monkey: a refused move selects the tapped tube even while a ball still flies
// into it; lifting that ball must not cancel its landing in the slot.
TEST(MonkeyFindings, BallLiftedWhileFlyingInStillLandsInItsSlot) {
  TestWorld w;
  w.world().Model().Data().CurrentLevel = 12;
  // Tube 0 [R, R, R, B], tube 1 [G, G, G, G], tube 2 empty.
  w.PlayBoard({{1, 2}, {0, 2}, {0, 2}, {0, 2}}, 3);
  w.Advance(0.1f);
  w.Tube(0).BottleClick();
  w.Tube(2).BottleClick();  // the blue flies into tube 2
  w.Tube(1).BottleClick();
  w.Tube(2).BottleClick();  // green onto blue: refused, tube 2 is selected, its ball still in flight
  w.Advance(1.f);
  BallController* blue = w.Tube(2).TopBall();
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->GetNode().Parent(), &w.Tube(2).Slot(0));
  w.Tube(2).BottleClick();  // put back
  w.Advance(0.5f);
  EXPECT_EQ(blue->GetNode().Parent(), &w.Tube(2).Slot(0));
  EXPECT_EQ(w.Tube(0).Slot(3).ChildCount(), 0u);
}

}  // namespace
}  // namespace Vesmora
