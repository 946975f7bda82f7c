#include "platform/App.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/NullRenderer.h"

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
