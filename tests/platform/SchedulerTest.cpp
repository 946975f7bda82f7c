#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "platform/Node.h"

namespace Vesmora {
namespace {

float Dist(Vec3 a, Vec3 b) { return std::sqrt((a - b).SqrLength()); }

class SchedulerTest : public ::testing::Test {
 protected:
  void Run(float seconds, float dt) {
    for (float t = 0; t + 1e-6f < seconds; t += dt) s.Update(dt);
  }
  Scheduler s;
  Lifetime life;
  Node root{"Canvas"};
};

TEST_F(SchedulerTest, LinearWorldMoveIsHalfwayAtHalfTimeAndEndsExactlyOnce) {
  Node* n = root.CreateChild("N");
  root.position = {10, 0, 0};  // the target is in world space, not the parent's
  int done = 0;
  s.Play(tween::Move(*n, {110, 200, 0}, 0.12f)).OnComplete([&] { ++done; });
  s.Update(0.06f);
  EXPECT_NEAR(n->WorldPosition().x, 60, 1e-3);
  EXPECT_NEAR(n->WorldPosition().y, 100, 1e-3);
  s.Update(0.06f);
  EXPECT_EQ(n->WorldPosition(), (Vec3{110, 200, 0}));
  EXPECT_EQ(done, 1);
  s.Update(0.06f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(s.ActiveCount(), 0u);
}

TEST_F(SchedulerTest, OutBackOvershootsThenSettlesOnTarget) {
  Node* n = root.CreateChild("N");
  s.Play(tween::MoveLocal(*n, {100, 0, 0}, 1)).SetEase(Ease::OutBack);
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    s.Update(1 / 60.f);
    peak = std::max(peak, n->position.x);
  }
  EXPECT_GT(peak, 105);  // the standard 1.70158 overshoot peaks near 110
  EXPECT_LT(peak, 112);
  EXPECT_NEAR(n->position.x, 100, 1e-3);
}

TEST_F(SchedulerTest, DelayFiresInTheUpdateThatCrossesIt) {
  struct Case {
    float dt;
    int firingUpdate;  // 1-based
  };
  for (const Case c : {Case{0.1f, 3}, Case{1 / 60.f, 18}, Case{0.15f, 2}, Case{0.29f, 2}, Case{0.5f, 1}}) {
    Scheduler sched;
    int firedAt = 0, update = 0;
    sched.Delay(life, 0.3f, [&] { firedAt = update; });
    while (update < 40 && firedAt == 0) {
      ++update;
      sched.Update(c.dt);
    }
    EXPECT_EQ(firedAt, c.firingUpdate) << "dt " << c.dt;
  }
}

TEST_F(SchedulerTest, DelayLeftoverCarriesIntoTheTween) {
  Node* n = root.CreateChild("N");
  s.Play(tween::MoveLocal(*n, {100, 0, 0}, 1)).SetDelay(0.1f);
  s.Update(0.15f);
  EXPECT_NEAR(n->position.x, 5, 1e-3);

  // The same through a sequence: leftover of one step flows into the next.
  Node* m = root.CreateChild("M");
  s.Play(tween::Sequence(life, {tween::Interval(life, 0.1f), tween::MoveLocal(*m, {100, 0, 0}, 1)}));
  s.Update(0.35f);
  EXPECT_NEAR(m->position.x, 25, 1e-3);
}

TEST_F(SchedulerTest, PathStartsWhereTheNodeIsWhenTheTweenStarts) {
  Node* n = root.CreateChild("N");
  s.Play(tween::MovePath(*n, {{100, 0, 0}, {100, 300, 0}}, 1)).SetDelay(0.5f);
  n->position = {-100, 0, 0};  // moved after creation, before the delay ends
  s.Update(0.5f);
  // Length 200 + 300; at a quarter of the time it has gone 125 along the first leg.
  s.Update(0.25f);
  EXPECT_NEAR(n->position.x, 25, 1e-2);
  EXPECT_NEAR(n->position.y, 0, 1e-2);
  s.Update(0.25f);
  EXPECT_NEAR(n->position.x, 100, 1e-2);
  EXPECT_NEAR(n->position.y, 50, 1e-2);
  s.Update(0.5f);
  EXPECT_EQ(n->position, (Vec3{100, 300, 0}));
}

TEST_F(SchedulerTest, CatmullRomPassesThroughEveryPointAtEvenSpeed) {
  Node* n = root.CreateChild("N");
  const std::vector<Vec3> points{{200, 0, 0}, {200, 200, 0}, {0, 200, 0}};
  s.Play(tween::MovePath(*n, points, 3, PathType::CatmullRom, 20));
  std::vector<float> closest(points.size(), 1e9f);
  std::vector<float> steps;
  Vec3 last = n->position;
  for (int i = 0; i < 300; ++i) {
    s.Update(0.01f);
    for (size_t p = 0; p < points.size(); ++p) closest[p] = std::min(closest[p], Dist(n->position, points[p]));
    steps.push_back(Dist(n->position, last));
    last = n->position;
  }
  for (size_t p = 0; p < points.size(); ++p) EXPECT_LT(closest[p], 3.f) << "point " << p;
  EXPECT_EQ(n->position, points.back());
  // Constant speed: no frame covers much more or less ground than the average.
  const float mean = std::accumulate(steps.begin(), steps.end(), 0.f) / static_cast<float>(steps.size());
  for (float d : steps) EXPECT_NEAR(d, mean, mean * 0.1f);
}

TEST_F(SchedulerTest, PunchSwingsAndReturnsExactlyToStart) {
  for (float elasticity : {0.f, 1.f}) {
    Node* n = root.CreateChild("N");
    n->position = {7, 9, 0};
    n->scale = {1, 1, 1};
    s.Play(tween::PunchPosition(*n, {0, 40, 0}, 0.5f, 4, elasticity));
    s.Play(tween::PunchScale(*n, {0.2f, 0.2f, 0}, 0.5f, 4, elasticity));
    float lowest = 9, highest = 9;
    for (int i = 0; i < 31; ++i) {
      s.Update(1 / 60.f);
      lowest = std::min(lowest, n->position.y);
      highest = std::max(highest, n->position.y);
    }
    EXPECT_GT(highest, 9 + 20) << elasticity;
    if (elasticity == 0)
      EXPECT_GE(lowest, 9);
    else
      EXPECT_LT(lowest, 9 - 10);
    EXPECT_EQ(n->position, (Vec3{7, 9, 0}));
    EXPECT_EQ(n->scale, (Vec3{1, 1, 1}));
  }
}

TEST_F(SchedulerTest, DestroyedNodeOrEndedOwnerStopsEverythingMidFlight) {
  Node* n = root.CreateChild("N");
  int completions = 0, applies = 0;
  s.Play(tween::MoveLocal(*n, {100, 0, 0}, 1)).OnComplete([&] { ++completions; });
  s.Play(tween::RotateForever(*n, -360, 1));
  s.Play(tween::Sequence(life, {tween::Interval(life, 5), tween::MoveLocal(*n, {0, 5, 0}, 1)}));
  auto owner = std::make_unique<Lifetime>();
  s.Play(tween::Custom(*owner, 1, [&](float) { ++applies; })).OnComplete([&] { ++completions; });
  s.Repeat(*owner, 0.1f, [&] { ++completions; });
  s.Update(0.3f);
  const int appliesBefore = applies;
  const int completionsBefore = completions;

  n->Destroy();
  root.FlushDestroyed();  // freed: any tween still touching it shows under ASan
  owner.reset();
  s.Update(0.3f);
  s.Update(2);
  EXPECT_EQ(applies, appliesBefore);
  EXPECT_EQ(completions, completionsBefore);
  EXPECT_EQ(s.ActiveCount(), 1u);  // the sequence itself, whose owner lives
  s.Update(3);  // its move step's node is gone: the step is skipped
  EXPECT_EQ(s.ActiveCount(), 0u);
}

TEST_F(SchedulerTest, SequenceRunsStepsInOrderAndCompletionsInStartOrder) {
  std::vector<std::string> order;
  auto log = [&](std::string what) { return [&order, what] { order.push_back(what); }; };
  s.Play(tween::Sequence(life, {tween::Callback(life, log("a")), tween::Interval(life, 0.2f),
                                tween::Callback(life, log("b")), tween::Interval(life, 0.2f),
                                tween::Callback(life, log("c"))}))
      .OnComplete(log("seq"));
  s.Delay(life, 0.4f, log("delay"));
  s.Update(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  s.Update(0.3f);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "seq", "delay"}));
}

TEST_F(SchedulerTest, ActionsStartedDuringAnUpdateWaitForTheNext) {
  int inner = 0;
  s.Delay(life, 0, [&] { s.Delay(life, 0, [&] { ++inner; }); });
  s.Update(0.016f);
  EXPECT_EQ(inner, 0);
  s.Update(0.016f);
  EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, RepeatTimingsIncludingLongFrames) {
  int ticks = 0;
  s.Repeat(life, 1, [&] { ++ticks; });  // every second, first after one
  Run(0.99f, 0.33f);
  EXPECT_EQ(ticks, 0);
  s.Update(0.02f);
  EXPECT_EQ(ticks, 1);
  Run(3, 0.25f);
  EXPECT_EQ(ticks, 4);

  // An 8 s gate then every 120 s: one long frame runs every repeat it crosses.
  Scheduler chain;
  int reports = 0;
  chain.Repeat(life, 120, [&] { ++reports; }, -1, 8);
  chain.Update(7.9f);
  EXPECT_EQ(reports, 0);
  chain.Update(0.1f);
  EXPECT_EQ(reports, 1);
  chain.Update(240);  // crosses 128 and 248
  EXPECT_EQ(reports, 3);

  Scheduler limited;
  int n = 0;
  limited.Repeat(life, 0.5f, [&] { ++n; }, 3, 0);
  limited.Update(0);
  EXPECT_EQ(n, 1);
  limited.Update(10);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(limited.ActiveCount(), 0u);
}

TEST_F(SchedulerTest, NextDueIsWhatIsLeftOfTheWaitingAndZeroWhileSomethingMoves) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(s.SecondsToNextDue(), inf);
  s.Repeat(life, 1, [] {});  // the play-time kind of timer
  EXPECT_NEAR(s.SecondsToNextDue(), 1, 1e-6);
  Run(0.25f, 0.25f);
  EXPECT_NEAR(s.SecondsToNextDue(), 0.75, 1e-6);
  Run(1.f, 0.25f);  // fired once at 1 s; the next run a whole interval later
  EXPECT_NEAR(s.SecondsToNextDue(), 0.75, 1e-6);

  // A sequence waiting in a plain interval, then a callback, is due when the interval ends;
  // a frozen delay never comes due.
  Lifetime other;
  Scheduler seq;
  seq.Play(tween::Sequence(other, {tween::Interval(other, 0.4f), tween::Callback(other, [] {})}));
  seq.Delay(other, 5, [] {}).Get()->SetSpeed(0);
  EXPECT_NEAR(seq.SecondsToNextDue(), 0.4, 1e-6);
  seq.Update(0.1f);
  EXPECT_NEAR(seq.SecondsToNextDue(), 0.3, 1e-6);

  // A move waits out its delay, then needs every frame.
  Node* n = root.CreateChild("n");
  s.Play(tween::MoveLocal(*n, {10, 0, 0}, 1)).SetDelay(0.5f);
  EXPECT_NEAR(s.SecondsToNextDue(), 0.5, 1e-6);
  Run(0.5f, 0.25f);
  EXPECT_EQ(s.SecondsToNextDue(), 0);
}

TEST_F(SchedulerTest, LoopsSpeedAndKill) {
  Node* n = root.CreateChild("N");
  // Two yoyo loops end back at the start; three restart loops end on the target.
  s.Play(tween::MoveLocal(*n, {100, 0, 0}, 1)).SetLoops(2, LoopType::Yoyo);
  s.Update(1.5f);
  EXPECT_NEAR(n->position.x, 50, 1e-3);
  s.Update(0.6f);
  EXPECT_EQ(n->position.x, 0);

  Node* r = root.CreateChild("R");
  int restarts = 0;
  s.Play(tween::MoveLocal(*r, {10, 0, 0}, 1)).SetLoops(3).OnComplete([&] { ++restarts; });
  s.Update(2.5f);
  EXPECT_NEAR(r->position.x, 5, 1e-3);
  s.Update(1);
  EXPECT_EQ(r->position.x, 10);
  EXPECT_EQ(restarts, 1);

  Node* f = root.CreateChild("F");
  Tween& frozen = s.Play(tween::MoveLocal(*f, {10, 0, 0}, 1));
  s.Update(0.5f);
  frozen.SetSpeed(0);
  s.Update(5);
  EXPECT_NEAR(f->position.x, 5, 1e-3);
  int done = 0;
  frozen.OnComplete([&] { ++done; });
  frozen.Kill(true);
  EXPECT_EQ(f->position.x, 10);
  EXPECT_EQ(done, 1);

  Node* k = root.CreateChild("K");
  s.Play(tween::MoveLocal(*k, {10, 0, 0}, 1)).OnComplete([&] { ++done; });
  s.Update(0.5f);
  s.KillAll(k->Life());
  s.Update(1);
  EXPECT_NEAR(k->position.x, 5, 1e-3);
  EXPECT_EQ(done, 1);
}

TEST_F(SchedulerTest, KillingASequenceOrItsStepsByOwner) {
  Node* a = root.CreateChild("A");
  Node* b = root.CreateChild("B");
  std::string order;
  auto seq = tween::Sequence(life, {tween::MoveLocal(*a, {100, 0, 0}, 1), tween::Callback(life, [&] { order += "cb;"; }),
                                    tween::MoveLocal(*b, {0, 50, 0}, 1)});
  seq->OnComplete([&] { order += "done;"; });
  s.Play(seq);
  s.Update(0.5f);
  seq->Kill(true);  // every remaining step jumps to its end, in order, then the sequence
  EXPECT_EQ(a->position, (Vec3{100, 0, 0}));
  EXPECT_EQ(b->position, (Vec3{0, 50, 0}));
  EXPECT_EQ(order, "cb;done;");

  // KillAll on a node reaches a step inside someone else's sequence; the rest goes on.
  a->position = {};
  b->position = {};
  s.Play(tween::Sequence(life, {tween::MoveLocal(*a, {100, 0, 0}, 1), tween::MoveLocal(*b, {0, 50, 0}, 1)}));
  s.Update(0.5f);
  s.KillAll(a->Life());
  s.Update(0.5f);
  EXPECT_NEAR(a->position.x, 50, 1e-3);
  EXPECT_NEAR(b->position.y, 25, 1e-3);
}

TEST_F(SchedulerTest, EndlessKindsAndSlider) {
  Node* n = root.CreateChild("N");
  n->slider.emplace();
  n->slider->value = 0.2f;
  s.Play(tween::RotateForever(*n, -360, 2));
  s.Play(tween::YoyoScale(*n, {1.2f, 1.2f, 1}, 0.5f));
  s.Play(tween::SliderFill(*n, 1, 0.4f));
  s.Update(0.2f);
  EXPECT_NEAR(n->slider->value, 0.6f, 1e-4);
  s.Update(0.3f);
  EXPECT_NEAR(n->scale.x, 1.2f, 1e-4);
  EXPECT_EQ(n->slider->value, 1);
  s.Update(0.25f);
  EXPECT_NEAR(n->scale.x, 1.1f, 1e-4);
  EXPECT_NEAR(n->rotation.z, -135, 1e-3);
  s.Update(2.25f);  // 3 s in: one and a half turns
  EXPECT_NEAR(std::fmod(n->rotation.z, 360.f), -180, 1e-3);
  EXPECT_EQ(s.ActiveCount(), 2u);
}

}  // namespace
}  // namespace Vesmora
