#pragma once
// A fresh headless game whose calendar asks a loopback date server, with helpers that open the
// calendar, wait for the answer while frames run, and name its nodes.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "DateServer.h"
#include "content/solver/BallSortSolver.h"
#include "content/solver/SortBoard.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "meta/ChallengesPanel.h"
#include "platform/Input.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "support/TestWorld.h"

namespace Vesmora {

class CalendarFixture : public ::testing::Test {
 protected:
  static constexpr const char* kInfo = "ChallengesPanel/Plate/InfoPanel/";

  void MakeWorld(TestWorldOptions options = {}) {
    world_ = std::make_unique<TestWorld>(options);
    world_->world().Settings().calendarUrl = server_.Url();
  }
  TestWorld& W() { return *world_; }
  PlayerData& Player() { return world_->world().Model().Data(); }
  void SetZone(int minutes) { world_->engine().GetClock().SetUtcOffset(minutes); }

  ChallengesPanel* Calendar() const {
    return world_->engine().Panels().Find<ChallengesPanel>(ChallengesPanel::kName);
  }
  ChallengesPanel* OpenCalendar() {
    world_->engine().Panels().Open(ChallengesPanel::kName, Layer::PopUI);
    return Calendar();
  }
  // Runs frames until the waiting text goes (the answer came in), for at most about 5 s.
  bool WaitForAnswer() {
    for (int i = 0; i < 2500; ++i) {
      Node* waiting = world_->Find("ChallengesPanel/Plate/Waiting");
      if (!waiting || !waiting->ActiveSelf()) return true;
      world_->Advance(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  ChallengesPanel& OpenAnswered(const std::string& date) {
    server_.SetDate(date);
    ChallengesPanel* panel = OpenCalendar();
    EXPECT_TRUE(panel);
    EXPECT_TRUE(WaitForAnswer());
    return *panel;
  }

  Node* Info(const std::string& path) const { return world_->Find(kInfo + path); }
  Node* Cell(int day) const { return Info("DateList/" + std::to_string(day)); }
  Node* TapInfo(const std::string& path) { return world_->Tap(kInfo + path); }
  Node* TapCell(int day) { return TapInfo("DateList/" + std::to_string(day)); }
  bool Shown(const std::string& fullPath) const {
    Node* n = world_->Find(fullPath);
    return n && n->ActiveInHierarchy();
  }
  bool CellShows(int day, const char* part) const {
    Node* c = Cell(day);
    Node* p = c ? c->Find(part) : nullptr;
    return p && p->ActiveInHierarchy();
  }
  // Plays the board on screen to its win as a player would: the solver's moves, each as taps on
  // the two tubes through the input path. False when a move cannot be played.
  bool WinBoardByTaps() {
    GamePanel* screen = world_->Screen();
    GameManager& manager = world_->world().Manager();
    if (!screen || !Settle()) return false;
    SortBoard board;
    board.height = manager.LevelHeight;
    for (const BottleController* tube : screen->Board()) {
      SortTube t;
      t.capacity = tube->TopPosIndex;
      for (int i = 0; i < tube->GetBallsAmount(); ++i) t.balls.push_back(tube->balls[static_cast<size_t>(i)]->GetColorIndex());
      board.tubes.push_back(std::move(t));
    }
    // A fresh daily board: 4-ball days deal mystery balls.
    board.CoverAsDealt(board.height == 4 ? CoverMode::Mystery : CoverMode::Plain);
    const SolveResult result = BallSortSolver().Solve(board);
    if (result.status != SolveStatus::Solvable) return false;
    for (const SortMove& move : result.moves) {
      for (int tube : {move.from, move.to}) {
        Tap(world_->engine().Canvas(), CenterOf(screen->Board().at(static_cast<size_t>(tube))->GetNode()));
      }
      if (!Settle()) return false;
    }
    return manager.gamePause;
  }
  bool Settle() {
    for (int i = 0; i < 600; ++i) {
      bool moving = false;
      for (BottleController* tube : world_->Screen()->Board()) moving = moving || tube->AnyBallIsMoving();
      if (!moving) return true;
      world_->Advance(1.f / 60.f);
    }
    return false;
  }
  // Marks days of the year won.
  void Won(int from, int to) {
    for (int d = from; d <= to; ++d) Player().ChallengeInfo[d] = 1;
  }

  DateServer server_;
  std::unique_ptr<TestWorld> world_;
};

}  // namespace Vesmora
