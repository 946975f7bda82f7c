#include "platform/Engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>

#include "platform/Clock.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/HostChannel.h"
#include "platform/Panel.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/Audio.h"
#include "platform/DesktopBackends.h"
#include "platform/Http.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

// A probe that adds up the frame times it is given and counts its own destruction, so a test can
// tell when a component was updated and when its node was really freed.
struct Ticker : Component {
  explicit Ticker(float& total, int& freed) : total_(total), freed_(freed) {}
  ~Ticker() override { ++freed_; }
  void Update(float dt) override { total_ += dt; }
  float& total_;
  int& freed_;
};

// A scratch asset folder with a table in each text folder.
class EngineTest : public ::testing::Test {
 protected:
  // The process id keeps test runs at the same time out of each other's folders. Level.json exists
  // in both folders with different text, so what is loaded shows which one was searched first;
  // Daily.json exists only among the shipped tables.
  EngineTest() : dir(fs::temp_directory_path() / ("vesmora_engine_" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "assets" / "tables");
    fs::create_directories(dir / "override");
    std::ofstream(dir / "assets" / "tables" / "Level.json") << "shipped level";
    std::ofstream(dir / "assets" / "tables" / "Daily.json") << "shipped daily";
    std::ofstream(dir / "override" / "Level.json") << "override level";
  }
  ~EngineTest() override { fs::remove_all(dir); }
  EngineOptions Options() const {
    EngineOptions o;
    o.assetsDir = (dir / "assets").string();
    // Keeps the preferences off the disk; tests that look for files name a real folder instead.
    o.dataDir = ":memory:";
    o.seed = 42;
    o.echoLog = false;
    o.unixTime = 1766448000;  // 2025-12-23 00:00 UTC
    o.systemOffset = false;
    o.utcOffsetMinutes = 60;
    o.backends = DesktopBackends();
    return o;
  }
  fs::path dir;
};

TEST_F(EngineTest, WiresServicesFromItsOptions) {
  EngineOptions o = Options();
  o.tablesDir = (dir / "override").string();
  o.dataDir = (dir / "data").string();
  {
    Engine engine(o);
    EXPECT_EQ(engine.GetClock().UnixSeconds(), 1766448000);
    EXPECT_EQ(engine.GetClock().UtcOffsetMinutes(), 60);
    EXPECT_EQ(engine.GetRandom().Seed(), 42u);
    // The panel manager and the canvas must share one node for the layer, so the addresses are
    // compared.
    EXPECT_EQ(&engine.Panels().LayerRoot(Layer::PopUI), engine.Canvas().Find("PopUI"));
    ResourceLoader loader(engine.GetResources());
    EXPECT_EQ(loader.LoadText("Level"), "override level");  // the tables folder comes first
    EXPECT_EQ(loader.LoadText("Daily"), "shipped daily");
    EXPECT_TRUE(engine.GetPrefs().Set("PlayerData", "{}"));
  }
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
  // The first engine is gone by now, so the value can only come from the file it left in the data
  // folder.
  Engine again(o);
  EXPECT_EQ(again.GetPrefs().Get("PlayerData"), "{}");
}

TEST_F(EngineTest, WithoutBackendsPrefsStayInMemoryAndRequestsFailOnTheNextStep) {
  EngineOptions o = Options();
  // Takes away the desktop services, so a data folder is named but nothing may create it.
  o.backends = {};
  o.dataDir = (dir / "data").string();
  Engine engine(o);
  EXPECT_TRUE(engine.GetPrefs().Set("PlayerData", "{}"));
  EXPECT_EQ(engine.GetPrefs().Get("PlayerData"), "{}");
  EXPECT_FALSE(fs::exists(dir / "data"));  // nothing written anywhere
  Lifetime owner;
  std::string error;
  engine.GetHttp().Get(owner, "http://127.0.0.1:1/", [&](const HttpResponse& r) { error = r.error; });
  EXPECT_EQ(error, "");  // never answered inside the call
  // A step of no length is enough: the answer waits for the next step, not for time to pass.
  engine.Step(0.f);
  EXPECT_EQ(error, "no HTTP client");
  engine.GetAudio().Play("Click");
  EXPECT_EQ(engine.GetAudio().TakePlayed(), std::vector<std::string>{"Click"});
}

TEST_F(EngineTest, StepDrivesClockSchedulerAndActiveComponentsThenFreesTheFrame) {
  Engine engine(Options());
  Node& canvas = engine.Canvas();
  float activeTime = 0, hiddenTime = 0;
  int freed = 0;
  canvas.CreateChild("A")->AddComponent<Ticker>(activeTime, freed);
  Node* hidden = canvas.CreateChild("Hidden");
  hidden->SetActive(false);
  // This child is active itself, but its parent is not, and that alone must keep it from being
  // updated.
  hidden->CreateChild("Inner")->AddComponent<Ticker>(hiddenTime, freed);
  int fired = 0;
  // Due at 0.05 s, so steps of 0.02 pass it on the third, at 0.06.
  engine.GetScheduler().Delay(canvas.Life(), 0.05f, [&] {
    ++fired;
    canvas.Find("A")->Destroy();  // destroyed during the frame, freed at its end
  });
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(fired, 0);
  engine.Step(0.02f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(freed, 1);
  // Two updates of 0.02. Timers run before components within a step, so on the third the node is
  // already destroyed when its turn comes.
  EXPECT_NEAR(activeTime, 0.04f, 1e-6);  // not updated in the frame it was destroyed
  EXPECT_EQ(hiddenTime, 0);
  EXPECT_NEAR(engine.GetClock().Elapsed(), 0.06, 1e-6);
  EXPECT_EQ(engine.FrameCount(), 3u);
  engine.Step(-1);  // a broken frame time runs nothing backwards
  EXPECT_NEAR(engine.GetClock().Elapsed(), 0.06, 1e-6);
}

TEST_F(EngineTest, LoopAnimationsAndParticles) {
  Engine engine(Options());
  Node& canvas = engine.Canvas();
  auto make = [&](const char* name, LoopKind kind, float amount) {
    Node* n = canvas.CreateChild(name);
    // A base away from zero shows whether a loop moves around the node's own place and scale or
    // overwrites them.
    n->position = {10, 20, 0};
    n->scale = {2, 2, 1};
    n->loop.emplace();
    n->loop->kind = kind;
    n->loop->amount = amount;
    n->loop->period = 1;
    return n;
  };
  Node* pulse = make("Pulse", LoopKind::Pulse, 0.2f);
  Node* spin = make("Spin", LoopKind::Spin, -90);
  Node* sweep = make("Sweep", LoopKind::SweepX, 30);
  Node* bob = make("Bob", LoopKind::Bob, 5);
  Node* frozen = make("Frozen", LoopKind::Bob, 5);
  // At speed 0 its time stands still, so it must keep its base height of 20.
  frozen->loop->speed = 0;
  Node* burst = canvas.CreateChild("Burst");
  burst->particles.emplace().duration = 0.4f;
  burst->particles->Play();

  for (int i = 0; i < 25; ++i) engine.Step(0.01f);  // a quarter cycle
  // The pulse adds its amount to the scale and peaks at half a cycle: 2 + 0.1 here, 2 + 0.2 at the
  // half, 2 again at the end.
  EXPECT_NEAR(pulse->scale.x, 2.1f, 1e-3);
  // Spin turns evenly, -90 x 0.25 = -22.5, and does not return: after the whole cycle it stands at
  // -90.
  EXPECT_NEAR(spin->rotation.z, -22.5f, 1e-3);
  // The sweep swings about its base: 10 + 30 = 40 at a quarter, and back through 10 at the half.
  EXPECT_NEAR(sweep->position.x, 40, 1e-2);
  EXPECT_NEAR(bob->position.y, 25, 1e-2);
  EXPECT_EQ(frozen->position.y, 20);
  // The burst lasts 0.4 s, so it still plays at 0.25 and has stopped by itself at 0.5.
  EXPECT_TRUE(burst->particles->playing);
  for (int i = 0; i < 25; ++i) engine.Step(0.01f);  // half a cycle
  EXPECT_NEAR(pulse->scale.x, 2.2f, 1e-3);
  EXPECT_NEAR(sweep->position.x, 10, 1e-2);
  EXPECT_FALSE(burst->particles->playing);
  for (int i = 0; i < 50; ++i) engine.Step(0.01f);  // a whole cycle: back to the base
  EXPECT_NEAR(pulse->scale.x, 2, 1e-3);
  EXPECT_NEAR(bob->position.y, 20, 1e-2);
  EXPECT_NEAR(spin->rotation.z, -90, 1e-3);
}

// A dialog's dim over the whole canvas pauses the decoration of the screens under it (a
// looping pulse, an endless spin); game motion under it and everything over it go on.
TEST_F(EngineTest, DecorationUnderAFullCanvasDimPausesAndGameMotionGoesOn) {
  Engine engine(Options());
  Node& canvas = engine.Canvas();
  Scheduler& scheduler = engine.GetScheduler();
  Node* home = canvas.CreateChild("Home");
  Node* play = home->CreateChild("Play");
  play->loop.emplace();
  play->loop->period = 1;
  Node* halo = home->CreateChild("Halo");
  scheduler.Play(tween::RotateForever(*halo, -360, 4));
  Node* coin = home->CreateChild("Coin");
  scheduler.Play(tween::MoveLocal(*coin, {0, 400, 0}, 1));
  Node* dialog = canvas.CreateChild("Dialog");
  Node* dim = dialog->CreateChild("Dim");
  dim->size = {1080, 2400};
  dim->image.emplace().color = {0, 0, 0, 0.8f};
  Node* mark = dialog->CreateChild("Mark");
  mark->loop.emplace();
  mark->loop->kind = LoopKind::Spin;
  mark->loop->amount = 90;

  for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
  EXPECT_FLOAT_EQ(play->scale.x, 1);  // paused
  EXPECT_FLOAT_EQ(halo->rotation.z, 0);
  EXPECT_NEAR(coin->position.y, 200, 1);  // a flight is not decoration
  EXPECT_NEAR(mark->rotation.z, 45, 0.1);  // over the dim
  mark->loop->playing = false;
  for (int i = 0; i < 40; ++i) engine.Step(1.f / 60);
  // Only paused decoration is left: nothing needs a frame.
  EXPECT_EQ(engine.SecondsToNextChange(), std::numeric_limits<double>::infinity());

  // A faint fill covers nothing; neither does a dim smaller than the canvas.
  const struct {
    Vec2 size;
    float alpha;
    bool pauses;
  } cases[] = {{{1080, 2400}, 0.3f, false}, {{1000, 2400}, 0.8f, false}, {{1080, 2400}, 1.f, true}};
  for (const auto& c : cases) {
    dim->size = c.size;
    dim->image->color.a = c.alpha;
    const float before = halo->rotation.z;
    engine.Step(0.5f);
    EXPECT_EQ(halo->rotation.z == before, c.pauses) << c.size.x << " " << c.alpha;
    EXPECT_EQ(engine.SecondsToNextChange() > 0, c.pauses) << c.size.x << " " << c.alpha;
  }
  // Decoration is never game motion.
  dialog->SetActive(false);
  EXPECT_EQ(engine.SecondsToNextChange(), 0);
  EXPECT_EQ(engine.SecondsToNextMotion(), std::numeric_limits<double>::infinity());
  play->loop->decorative = false;  // a pointer the player stops
  EXPECT_EQ(engine.SecondsToNextMotion(), 0);
}

// The frame loop's questions share one look at the scene until it may have changed: each way
// the scene changes between two of them is seen by the next, and by the next step's covers.
TEST_F(EngineTest, TheKeptLookIsTakenAgainWhenTheSceneMayHaveChanged) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  struct DimPanel : Panel {
    void OnOpen(std::shared_ptr<PanelData>) override {
      Node* dim = Root().CreateChild("Dim");
      dim->size = {1080, 2400};
      dim->image.emplace().color = {0, 0, 0, 0.8f};
    }
  };
  auto addDim = [](Node& parent, Vec2 size) {
    Node* dim = parent.CreateChild("Dim");
    dim->size = size;
    dim->image.emplace().color = {0, 0, 0, 0.8f};
    return dim;
  };
  const struct {
    const char* what;
    std::function<void(Engine&, Node& pulse)> before;  // the scene the first look sees
    std::function<void(Engine&, Node& pulse)> change;
    double change0, change1;  // Outlook().change before and after
    bool pulseRuns;           // after the change
  } cases[] = {
      {"a step starts a burst",
       [](Engine& e, Node& pulse) {
         pulse.loop->playing = false;
         Node* burst = e.Canvas().CreateChild("Burst");
         burst->particles.emplace();
         e.GetScheduler().Delay(burst->Life(), 0.1f, [burst] { burst->particles->Play(); });
       },
       [](Engine& e, Node&) { e.Step(0.2f); }, 0.1, 0, false},
      {"a panel opens a dim over the pulse", [](Engine&, Node&) {},
       [](Engine& e, Node&) { ASSERT_NE(e.Panels().Open("Dim", Layer::PopUI), nullptr); }, 0, kNever, false},
      {"the panel with the dim closes",
       [](Engine& e, Node&) { ASSERT_NE(e.Panels().Open("Dim", Layer::PopUI), nullptr); },
       [](Engine& e, Node&) { e.Panels().Close("Dim"); }, kNever, 0, true},
      {"the canvas grows past a dim", [&](Engine& e, Node&) { addDim(e.Canvas(), {1080, 1920}); },
       [](Engine& e, Node&) { e.Canvas().size = {1080, 2400}; }, kNever, 0, true},
      {"a host callback opens a dim as a step starts",
       [&](Engine& e, Node&) {
         e.Host().SetReceiver([&e, addDim](const std::string&, const std::string&) { addDim(e.Canvas(), {1080, 2400}); });
         e.Host().SetPump([&e, sent = false]() mutable {
           if (!std::exchange(sent, true)) e.Host().Deliver("ShowDim", "");
         });
       },
       [](Engine& e, Node&) { e.Step(0.25f); }, 0, kNever, false},
      {"the loop says the scene changed", [](Engine&, Node&) {},
       [](Engine& e, Node& pulse) {
         pulse.loop->playing = false;
         e.SceneChanged();
       },
       0, kNever, false},
  };
  for (const auto& c : cases) {
    EngineOptions o = Options();
    o.assetsDir.clear();  // the shipped templates
    Engine engine(o);
    engine.Canvas().size = {1080, 1920};
    engine.Panels().Register("Dim", "Toast", [] { return std::make_unique<DimPanel>(); });
    Node* pulse = engine.Panels().LayerRoot(Layer::Common).CreateChild("Pulse");  // under the dialogs
    pulse->loop.emplace();
    c.before(engine, *pulse);
    const double change0 = engine.Outlook().change;
    EXPECT_TRUE(change0 == c.change0 || std::fabs(change0 - c.change0) < 1e-6) << c.what << ": " << change0;
    const float scale = pulse->scale.x;
    c.change(engine, *pulse);
    EXPECT_EQ(engine.Outlook().change, c.change1) << c.what;
    // The steps' covers are the scene's too: a covered pulse stays as it is.
    engine.Step(0.25f);
    EXPECT_EQ(pulse->scale.x != scale, c.pulseRuns) << c.what;
  }
}

// The engine keeps anchors applied every frame: a canvas that changes height (a resized
// window) re-places a node kept to the top edge.
TEST_F(EngineTest, StepKeepsAnchoredNodesOnTheCanvasEdges) {
  EngineOptions o = Options();
  o.device.screenWidth = 1080;
  o.device.screenHeight = 2400;
  Engine engine(o);
  EXPECT_EQ(engine.Canvas().size, (Vec2{1080, 2400}));
  Node* bar = engine.Canvas().CreateChild("Bar");
  bar->anchor = AnchorPart::Of(Anchor::Top, {0, -100});
  engine.Step(0);
  // The origin is the middle of the canvas and y points up: the top edge is at 2400 / 2 = 1200,
  // and 100 below it is 1100.
  EXPECT_FLOAT_EQ(bar->position.y, 1100);
  engine.Canvas().size = {1080, 1440};
  engine.Step(0);
  // The same offset from the new edge: 1440 / 2 - 100 = 620, though no time has passed.
  EXPECT_FLOAT_EQ(bar->position.y, 620);
}

TEST_F(EngineTest, SameSeedSameSequence) {
  Engine a(Options()), b(Options());
  // The draws alternate between the engines, so a generator shared by both would hand out
  // different numbers and fail.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.GetRandom().Next(), b.GetRandom().Next());
}

}  // namespace
}  // namespace Vesmora

namespace Vesmora {
namespace {
// A layout part lines its active children up, centred, each by its scaled size; hidden ones
// take no room. The engine keeps it applied every frame.
TEST(LayoutPart, ArrangesActiveChildrenCentredByScaledSize) {
  Node row("Row");
  row.layout.emplace();
  row.layout->spacing = 10;
  Node* a = row.CreateChild("A");
  Node* hidden = row.CreateChild("Hidden");
  Node* b = row.CreateChild("B");
  a->size = {100, 50};
  b->size = {100, 50};
  b->scale = {2, 2, 1};
  hidden->SetActive(false);
  // A mark of its own: if the layout placed the hidden node too, the 7 would be lost.
  hidden->position = {7, 0, 0};
  ArrangeChildren(row);
  // 100 + 10 + 200 = 310 wide: A's centre at -155 + 50, B's at -155 + 110 + 100.
  EXPECT_FLOAT_EQ(a->position.x, -105.f);
  EXPECT_FLOAT_EQ(b->position.x, 55.f);
  EXPECT_FLOAT_EQ(hidden->position.x, 7.f);
  row.layout->horizontal = false;
  // The same children now stack downwards from 160 / 2 = 80: A's centre is 80 - 25 = 55, and B's
  // is 80 - 50 - 10 - 50 = -30.
  ArrangeChildren(row);
  EXPECT_FLOAT_EQ(a->position.y, 55.f);  // 50 + 10 + 100 = 160 high, from the top
  EXPECT_FLOAT_EQ(b->position.y, -30.f);
}
}  // namespace
}  // namespace Vesmora
