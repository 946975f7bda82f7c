#include "platform/App.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/NullRenderer.h"
#include "platform/PanelManager.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "support/AreaFrames.h"
#include "support/ColouredRect.h"

namespace Vesmora {
namespace {

class AppTest : public ::testing::Test {
 protected:
  static EngineOptions Quiet() {
    EngineOptions o;
    o.dataDir = ":memory:";
    o.echoLog = false;
    o.unixTime = 1000000;
    o.systemOffset = false;
    return o;
  }
  Engine engine_{Quiet()};
  NullRenderer renderer_{1080, 1920};
  App app_{engine_, renderer_};
};

// The windowed loop on a clock of its own: each pass rests as long as Tick allows (capped,
// as a real wait is), or a frame of 1/60 s when something moves.
class TickTest : public AppTest {
 protected:
  TickTest() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    app_.SetTimeSource([this] { return now_; });
    board_ = engine_.Canvas().CreateChild("Board");
    board_->text.emplace();
    board_->text->text = "0";
  }
  ~TickTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  // Runs passes for `seconds` of the loop's clock; returns how many passes there were.
  int Play(double seconds) {
    const double end = now_ + seconds;
    int passes = 0;
    while (now_ < end - 1e-9) {
      const double rest = app_.Tick();
      ++passes;
      now_ = std::min(end, now_ + (rest > 0 ? std::min(rest, 0.5) : 1.0 / 60));
    }
    return passes;
  }
  void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  double now_ = 100;
  Node* board_ = nullptr;
};

TEST_F(TickTest, AStillSceneIsPresentedOnceAndThenRestsWithoutFrames) {
  Play(30);
  EXPECT_EQ(renderer_.FramesPresented(), 1);
  EXPECT_LE(engine_.FrameCount(), 2u);
  EXPECT_EQ(app_.Tick(), App::kForever);
}

TEST_F(TickTest, TimersFireOnTheClockWhileTheLoopRests) {
  int seconds = 0;
  int silent = 0;
  Lifetime owner;
  engine_.GetScheduler().Repeat(owner, 1, [&] { board_->text->text = std::to_string(++seconds); });
  engine_.GetScheduler().Repeat(owner, 0.25f, [&] { ++silent; });  // changes nothing drawn
  const double start = engine_.GetClock().UnixTime();
  Play(10.01);
  EXPECT_EQ(seconds, 10);
  EXPECT_EQ(silent, 40);
  // The clock moved with the steps: to the last timer at 10 s, the rest comes with the next.
  EXPECT_NEAR(engine_.GetClock().UnixTime() - start, 10, 1e-3);
  EXPECT_EQ(renderer_.FramesPresented(), 1 + 10);  // one present a changed second, no more
  EXPECT_LE(engine_.FrameCount(), 45u);            // about one step per timer, not 600 frames
}

TEST_F(TickTest, MovingThingsGetEveryFrameUntilTheyStop) {
  // Half a second of a move, half a second of rest, then a looping animation for ever that
  // the player acts on (a pointer to stop), not decoration.
  Lifetime owner;
  Scheduler& scheduler = engine_.GetScheduler();
  scheduler.Play(tween::MoveLocal(*board_, {0, 300, 0}, 0.5f)).OnComplete([&] {
    scheduler.Delay(owner, 0.5f, [&] { board_->loop.emplace().decorative = false; });
  });
  Play(0.99);
  EXPECT_FLOAT_EQ(board_->position.y, 300);
  EXPECT_NEAR(renderer_.FramesPresented(), 31, 2);  // the move at 60 fps, then the rest
  const long presented = renderer_.FramesPresented();
  Play(10);
  EXPECT_NEAR(renderer_.FramesPresented() - presented, 600, 4);  // all of them
}

TEST_F(TickTest, DecorationAloneIsShownAtALowerRateForAFewSecondsThenRestsOnTheClock) {
  board_->loop.emplace();  // a pulse
  board_->loop->period = 1.5f;
  Play(1);
  EXPECT_NEAR(renderer_.FramesPresented(), 20, 2);
  Play(30);
  EXPECT_NEAR(renderer_.FramesPresented(), 100, 3);  // five seconds of it, then none
  EXPECT_GT(app_.Tick(), 1);
  // Its timing is the clock's: the next frame shows it where it would be.
  const double shown = board_->loop->phase;
  Click(540, 960);
  Play(0.25);
  EXPECT_NEAR(board_->loop->phase, std::fmod(31.25, 1.5), 0.05);
  EXPECT_NE(board_->loop->phase, shown);
  // A screen opening over it shows it again for a while.
  Play(10);
  const long presented = renderer_.FramesPresented();
  struct Dialog : Panel {};
  engine_.Panels().Register("Dialog", "Toast", [] { return std::make_unique<Dialog>(); });
  ASSERT_NE(engine_.Panels().Open("Dialog", Layer::PopUI), nullptr);
  Play(1);
  EXPECT_NEAR(renderer_.FramesPresented() - presented, 20, 2);
}

TEST_F(TickTest, ATimerStepThatMovesOnlyRestingDecorationPresentsNothing) {
  board_->loop.emplace();  // a pulse
  board_->loop->period = 1.5f;
  int seconds = 0;
  Lifetime owner;
  engine_.GetScheduler().Repeat(owner, 1, [&] { ++seconds; });  // a play-time count, not drawn
  Play(30);
  EXPECT_EQ(seconds, 30);
  EXPECT_NEAR(renderer_.FramesPresented(), 100, 3);  // five seconds of decoration, then none
  // What the timer changes on screen is still shown, decoration where the clock has it.
  engine_.GetScheduler().Delay(owner, 0.5f, [&] { board_->text->text = "1"; });
  const long presented = renderer_.FramesPresented();
  Play(1);
  EXPECT_EQ(renderer_.FramesPresented() - presented, 1);
}

// A renderer that notes, for each frame, whether decoration was held for it.
class HoldingRenderer final : public Renderer {
 public:
  void Present(const Node&) override { held.push_back(next_), next_ = false; }
  Letterbox View() const override { return Letterbox::Fit(1080, 1920); }
  long FramesPresented() const override { return static_cast<long>(held.size()); }
  void HoldDecoration(std::vector<const Node*> nodes) override { next_ = !nodes.empty(); }
  std::vector<bool> held;

 private:
  bool next_ = false;
};

TEST_F(TickTest, BesideAnEndlessPointerDecorationShowsAtItsOwnRateThenRests) {
  HoldingRenderer holding;
  App app(engine_, holding);
  app.SetTimeSource([this] { return now_; });
  board_->loop.emplace().decorative = false;  // a pointer sweeping until the player taps
  Node* halo = engine_.Canvas().CreateChild("Halo");
  halo->loop.emplace().kind = LoopKind::Spin;
  halo->loop->amount = 90;
  auto run = [&](double seconds) {
    const double end = now_ + seconds;
    while (now_ < end - 1e-9) {
      app.Tick();
      now_ += 1.0 / 60;
    }
  };
  run(4);
  const long early = static_cast<long>(holding.held.size());
  const long shownEarly = std::count(holding.held.begin() + 1, holding.held.end(), false);
  EXPECT_NEAR(early, 240, 2);                // the pointer gets every frame
  EXPECT_NEAR(shownEarly, 4 * 20, 3);        // the spin shows in every third
  run(4);
  const long shownLate = std::count(holding.held.begin() + early, holding.held.end(), false);
  EXPECT_NEAR(static_cast<long>(holding.held.size()) - early, 240, 2);
  EXPECT_NEAR(shownLate, 20, 3);  // the fifth second's, then it rests beside the pointer
  EXPECT_TRUE(holding.held.back());
}

// A window uncovered again asks for a whole frame: it shows what was shown, resting decoration
// where it rests, and wakes nothing (it is not the player's doing).
TEST_F(TickTest, AnExposedWindowShowsRestingDecorationAsShownAndKeepsItResting) {
  KeptPicture::Shown shownFrames;
  PictureOutput out(270, 480, RenderSettings{}, std::make_unique<KeptPicture>(shownFrames));
  ASSERT_TRUE(out.renderer) << SDL_GetError();
  App app(engine_, *out.renderer);
  app.SetTimeSource([this] { return now_; });
  board_->text.reset();
  ColouredRect(engine_.Canvas(), "BG", {}, {1080, 1920}, {0.1f, 0.1f, 0.4f, 1});
  Node* finger = ColouredRect(engine_.Canvas(), "Finger", {0, 0, 0}, {200, 100}, {1, 1, 0, 1});
  finger->loop.emplace().kind = LoopKind::Bob;  // up and down, 300 each way, in 4 s
  finger->loop->amount = 300;
  finger->loop->period = 4;
  auto run = [&](double seconds) {
    const double end = now_ + seconds;
    while (now_ < end - 1e-9) {
      const double rest = app.Tick();
      now_ = std::min(end, now_ + (rest > 0 ? std::min(rest, 0.5) : 1.0 / 60));
    }
  };
  run(7);  // five seconds of it, then it rests near the top; the clock has it near the bottom now
  using Surface = std::unique_ptr<SDL_Surface, PictureOutput::SurfaceFree>;
  SDL_RenderFlush(out.soft.get());
  const Surface last(SDL_ConvertSurface(out.surface.get(), out.surface->format, 0));
  ASSERT_TRUE(last);
  const long presented = out.renderer->FramesPresented();
  // Covered and uncovered: the window's pixels are gone.
  SDL_SetRenderDrawColor(out.soft.get(), 255, 255, 255, 255);
  SDL_RenderClear(out.soft.get());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&e);
  app.Tick();
  now_ += 1.0 / 60;
  ASSERT_EQ(out.renderer->FramesPresented() - presented, 1);
  SDL_RenderFlush(out.soft.get());
  std::string first;
  EXPECT_EQ(WrongPixels(*out.surface, *last, first), 0) << first;
  run(6);
  EXPECT_EQ(out.renderer->FramesPresented() - presented, 1);  // it rests still
}

// A pass asks the engine once what moves and keeps the answer for its rest; what runs in the
// pass after that (the first frame's hook) and what the caller does between passes is seen.
TEST_F(TickTest, WhatAHookOrTheCallerStartsOutsideTheStepIsSeenAtOnce) {
  app_.OnFirstFrame([this] { board_->loop.emplace(); });  // a pulse starts after the first frame
  EXPECT_LE(app_.Tick(), 1.0 / 20 + 1e-9);                 // its frames follow, no rest
  Play(10);
  // Covered by a dim, it rests; the dim goes between two passes, and a step of the caller's
  // own runs it again.
  Node* dim = engine_.Canvas().CreateChild("Dim");
  dim->size = {1080, 2400};
  dim->image.emplace().color = {0, 0, 0, 0.8f};
  Play(1);
  EXPECT_EQ(app_.Tick(), App::kForever);
  dim->SetActive(false);
  const float phase = board_->loop->phase;
  engine_.Step(0.25f);
  EXPECT_NE(board_->loop->phase, phase);
}

TEST_F(TickTest, ATapAfterALongRestIsDeliveredAndItsAnimationStartsFromTheBeginning) {
  Node* button = engine_.Canvas().CreateChild("Button");
  std::vector<Vec2> taps;
  app_.SetTapHandler([&](Vec2 p) {
    taps.push_back(p);
    engine_.GetScheduler().Play(tween::MoveLocal(*button, {0, 600, 0}, 1));
  });
  Play(60);  // a minute of rest
  const long presented = renderer_.FramesPresented();
  Click(540, 960);  // the middle of a 1080 x 1920 output: the canvas origin
  Play(1.0 / 60);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_NEAR(taps[0].x, 0, 1);
  EXPECT_NEAR(taps[0].y, 0, 1);
  Play(0.5);
  EXPECT_NEAR(button->position.y, 300, 20);  // halfway, not jumped to the end by the rest
  EXPECT_GT(renderer_.FramesPresented(), presented + 25);
}

TEST_F(AppTest, AdvanceRunsWholeFixedStepsAndCarriesTheRemainder) {
  app_.Advance(0.3);
  EXPECT_EQ(engine_.FrameCount(), 18u);
  EXPECT_EQ(renderer_.FramesPresented(), 18);
  for (int i = 0; i < 10; ++i) app_.Advance(0.01);  // 0.1 s in pieces shorter than a step
  EXPECT_EQ(engine_.FrameCount(), 24u);
  app_.Advance(0);
  app_.Advance(-1);
  EXPECT_EQ(engine_.FrameCount(), 24u);
}

TEST_F(AppTest, BackgroundRunsPauseThenJumpsTheClockThenResumeWithoutFrames) {
  std::vector<std::string> seen;
  Clock& clock = engine_.GetClock();
  const double start = clock.UnixTime();
  app_.OnPause([&] { seen.push_back("pause@" + std::to_string(clock.UnixTime() - start)); });
  app_.OnResume([&] { seen.push_back("resume@" + std::to_string(clock.UnixTime() - start)); });
  app_.EnterBackground();
  app_.EnterBackground();  // already away: nothing more
  app_.LeaveBackground(90);
  app_.LeaveBackground(90);
  EXPECT_EQ(seen, (std::vector<std::string>{"pause@0.000000", "resume@90.000000"}));
  EXPECT_EQ(engine_.FrameCount(), 0u);
}

TEST_F(AppTest, QuitHooksRunOnceAndMayAddHooks) {
  int quits = 0;
  app_.OnQuit([&] {
    ++quits;
    app_.OnQuit([&] { ++quits; });  // waits for a next time that never comes
  });
  app_.Quit();
  app_.Quit();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(app_.QuitRequested());
  app_.Advance(1);  // a quitting app runs no more frames
  EXPECT_EQ(engine_.FrameCount(), 0u);
}

TEST_F(AppTest, FirstFrameHooksRunOnceAfterThePresent) {
  long presentedWhenRun = -1;
  int runs = 0;
  app_.OnFirstFrame([&] {
    presentedWhenRun = renderer_.FramesPresented();
    ++runs;
  });
  app_.Advance(0.1);
  EXPECT_EQ(presentedWhenRun, 1);
  EXPECT_EQ(runs, 1);
}

TEST_F(AppTest, ExitAfterFirstFrameQuitsOncePresented) {
  app_.SetExitAfterFirstFrame(true);
  EXPECT_FALSE(app_.QuitRequested());
  app_.Frame(App::kFixedStep);
  EXPECT_TRUE(app_.QuitRequested());
  EXPECT_EQ(renderer_.FramesPresented(), 1);
}

}  // namespace
}  // namespace Vesmora
