#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <unordered_set>

#include "platform/Audio.h"
#include "platform/CanvasCover.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "platform/Http.h"
#include "platform/Layout.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "platform/HostChannel.h"
#include "platform/NullHttp.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/SilentAudio.h"

namespace Vesmora {

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kRequestTimeoutMs = 20000;
// Requests in flight are polled this often while the scene rests.
constexpr double kHttpPollSeconds = 0.02;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

std::uint64_t SystemSeed() {
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  // Zero is kept out because a seed of 0 in the options means "draw one from the system".
  return seed == 0 ? 1 : seed;
}

ResourcePaths MakePaths(const EngineOptions& o) {
  ResourcePaths paths;
  paths.assets = o.assetsDir.empty() ? std::string(VESMORA_ASSET_DIR) : o.assetsDir;
  if (!o.tablesDir.empty()) paths.textDirs.push_back(o.tablesDir);
  paths.textDirs.push_back(paths.assets + "/tables");
  return paths;
}

std::unique_ptr<Log> MakeLog(const EngineOptions& o) {
  auto log = std::make_unique<Log>();
  log->SetEcho(o.echoLog);
  return log;
}

std::unique_ptr<Clock> MakeClock(const EngineOptions& o) {
  // Only a negative time selects the system clock; 0 is a valid start.
  const std::int64_t start = o.unixTime >= 0 ? o.unixTime : Clock::SystemUnixSeconds();
  const int offset = o.systemOffset ? Clock::SystemUtcOffsetMinutes() : o.utcOffsetMinutes;
  return std::make_unique<Clock>(start, offset);
}

template <class T, class Fallback>
std::unique_ptr<T> Make(const std::function<std::unique_ptr<T>(const BackendContext&)>& factory,
                        const BackendContext& context) {
  // A missing factory and one that returns null both end in the fallback, so the engine's service
  // pointers are never null.
  std::unique_ptr<T> made = factory ? factory(context) : nullptr;
  return made ? std::move(made) : std::make_unique<Fallback>();
}

// Takes the folder from MakePaths so that backends and Resources agree on it when the options
// leave it empty.
BackendContext ContextOf(const EngineOptions& o, Log& log) {
  return BackendContext{o.dataDir, MakePaths(o).assets, o.audio, log};
}

// One cycle of 0 -> 1 -> 0, smooth at both ends.
float Swell(float cycle) { return (1 - std::cos(kTwoPi * cycle)) / 2; }

// Pulse, SweepX and Bob compute their value from the base caught on the first playing update, not
// from the current one. Rounding therefore doesn't pile up, but anything else written to the
// animated axis is overwritten on the next update.
void AdvanceLoop(Node& n, LoopAnimationPart& loop, float dt) {
  if (!loop.playing) return;
  if (!loop.started) {
    loop.base = loop.kind == LoopKind::Pulse ? n.scale : n.position;
    loop.started = true;
    loop.phase = 0;
  }
  if (loop.speed <= 0 || !(loop.period > 0)) return;  // frozen, or no cycle to run
  const float step = dt * loop.speed;
  // Wrapping keeps the cycle in [0, 1): with period 2, phase 1.9 and step 0.2, the phase becomes
  // 0.1 and the cycle 0.05.
  loop.phase = std::fmod(loop.phase + step, loop.period);
  const float cycle = loop.phase / loop.period;
  switch (loop.kind) {
    case LoopKind::Pulse:
      // With base 1, amount 0.1 and cycle 0.25, Swell gives 0.5 and the scale is 1.05; the peak of
      // 1.1 comes at cycle 0.5.
      n.scale.x = loop.base.x + loop.amount * Swell(cycle);
      n.scale.y = loop.base.y + loop.amount * Swell(cycle);
      break;
    case LoopKind::Spin:
      // Spin adds to the current angle, so amount is degrees per second at speed 1: 90 with a step
      // of 0.5 turns 45 degrees. The period doesn't affect the rate, yet it must be positive to
      // pass the check above.
      n.rotation.z = std::fmod(n.rotation.z + loop.amount * step, 360.f);
      break;
    case LoopKind::SweepX:
      n.position.x = loop.base.x + loop.amount * std::sin(kTwoPi * cycle);
      break;
    case LoopKind::Bob:
      n.position.y = loop.base.y + loop.amount * std::sin(kTwoPi * cycle);
      break;
  }
}

void AdvanceParticles(ParticlePart& p, float dt) {
  if (!p.playing) return;
  p.time += dt;
  if (p.time >= p.duration) p.Stop();
}

using NodeSet = std::unordered_set<const Node*>;

// Components, loops and particles of the nodes active in the hierarchy, parents first. A
// decorative loop of a covered node stays where it is.
void UpdateTree(Node& n, float dt, const NodeSet& covered) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return;
  ApplyAnchor(n);
  // By index: an Update may add components; it may also destroy nodes, which then stay
  // allocated until the end of the frame.
  for (size_t i = 0; i < n.Components().size() && !n.IsDestroyed(); ++i) n.Components()[i]->Update(dt);
  if (n.loop && !(n.loop->decorative && covered.contains(&n))) AdvanceLoop(n, *n.loop, dt);
  if (n.particles) AdvanceParticles(*n.particles, dt);
  ArrangeChildren(n);
  std::vector<Node*> kids;
  kids.reserve(n.ChildCount());
  for (const auto& c : n.Children()) kids.push_back(c.get());
  for (Node* c : kids)
    if (c->Parent() == &n) UpdateTree(*c, dt, covered);
}

bool AnyAnimates(const Node& n) {
  for (const auto& c : n.Components())
    if (c->Animates()) return true;
  return false;
}

// What hides and what moves in the scene, from one search of the covers and one walk of the
// tree, each taken when first needed. Kept until the scene may have changed: the stamp tells a
// look taken before a panel opened or closed, the canvas was resized or a host callback ran.
struct SceneLook {
  bool found = false;   // `covered` is the scene's
  bool walked = false;  // and so is what moves
  std::uint64_t panelChanges = 0;
  std::uint64_t hostCallbacks = 0;
  Vec2 canvasSize;
  NodeSet covered;  // the nodes a full-canvas fill hides (a dim or an opaque screen over them)
  bool moves = false;        // something changes every frame, decoration included
  bool gameMoves = false;    // the same without decoration
  bool endingMoves = false;  // the same without any endless loop
  std::vector<const Node*> loops;  // decorative loops that play, not covered, in draw order

  void Find(const Node& canvas) {
    CanvasCover::Find(canvas).CollectCovered(canvas, covered);
    found = true;
    walked = false;
  }

  void WalkAll(const Node& canvas) {
    loops.clear();
    gameMoves = endingMoves = false;
    Walk(canvas);
    gameMoves = gameMoves || endingMoves;
    moves = gameMoves || !loops.empty();
    walked = true;
  }

  // The nodes active in the hierarchy that change every frame by themselves: a playing loop
  // (decorative ones only where not covered), particles, a component that animates.
  void Walk(const Node& n) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (n.loop && n.loop->playing && n.loop->speed > 0 && n.loop->period > 0) {
      if (!n.loop->decorative)
        gameMoves = true;
      else if (!covered.contains(&n))
        loops.push_back(&n);
    }
    if ((n.particles && n.particles->playing) || AnyAnimates(n)) endingMoves = true;
    for (const auto& c : n.Children()) Walk(*c);
  }
};

}  // namespace

struct Engine::Impl {
  explicit Impl(const EngineOptions& o)
      : log(MakeLog(o)),
        clock(MakeClock(o)),
        random(std::make_unique<Random>(o.seed != 0 ? o.seed : SystemSeed())),
        device(std::make_unique<Device>(o.device)),
        host(std::make_unique<HostChannel>()),
        prefs(Make<Prefs, MemoryPrefs>(o.backends.prefs, ContextOf(o, *log))),
        http(Make<Http, NullHttp>(o.backends.http, ContextOf(o, *log))),
        audio(Make<Audio, SilentAudio>(o.backends.audio, ContextOf(o, *log))),
        scheduler(std::make_unique<Scheduler>()),
        events(std::make_unique<EventBus>()),
        resources(std::make_unique<Resources>(MakePaths(o), *log)),
        canvas(std::make_unique<Node>("Canvas")) {
    http->SetTimeouts(kConnectTimeoutMs, kRequestTimeoutMs);
    canvas->size = Letterbox::Fit(o.device.screenWidth, o.device.screenHeight).CanvasSize();
    panels = std::make_unique<PanelManager>(*canvas, *resources, *log);
    scheduler->SetHeld([this](const Node& n) { return look.covered.contains(&n); });
  }

  // The covers as they are now: the kept ones while nothing says the scene changed.
  const SceneLook& Covers() const {
    if (!look.found || look.panelChanges != panels->Changes() || look.hostCallbacks != host->Delivered() ||
        look.canvasSize != canvas->size) {
      look.panelChanges = panels->Changes();
      look.hostCallbacks = host->Delivered();
      look.canvasSize = canvas->size;
      look.Find(*canvas);
    }
    return look;
  }
  // The same with what moves.
  const SceneLook& Look() const {
    Covers();
    if (!look.walked) look.WalkAll(*canvas);
    return look;
  }
  void Forget() const { look.found = look.walked = false; }

  // What `ask` answers from a look taken for it alone.
  template <class Ask>
  auto Fresh(const Ask& ask) const {
    Forget();
    auto answer = ask();
    Forget();
    return answer;
  }

  SceneOutlook Outlook() const {
    const SceneLook& now = Look();
    SceneOutlook o;
    o.change = now.moves ? 0 : scheduler->SecondsToNextDue(true);
    // Game motion, with and without endless loops: the timers are the same either way.
    const double timers = now.endingMoves ? 0 : scheduler->SecondsToNextDue(false);
    o.motion = now.gameMoves ? 0 : timers;
    o.endingMotion = now.endingMoves ? 0 : timers;
    if (http->Pending() > 0) {
      for (double* next : {&o.change, &o.motion, &o.endingMotion}) *next = std::min(*next, kHttpPollSeconds);
    }
    return o;
  }

  ~Impl() {
    // Screens first, while every service they reach still exists; then the scene, whose
    // components release their loaders before the resources go.
    panels.reset();
    canvas->FlushDestroyed();
    canvas.reset();
  }

  std::unique_ptr<Log> log;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Random> random;
  std::unique_ptr<Device> device;
  std::unique_ptr<HostChannel> host;
  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<Http> http;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Scheduler> scheduler;
  std::unique_ptr<EventBus> events;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<Node> canvas;
  std::unique_ptr<PanelManager> panels;
  std::uint64_t frames = 0;
  mutable SceneLook look;
};

Engine::Engine(const EngineOptions& options) : impl_(std::make_unique<Impl>(options)) {}

Engine::~Engine() = default;

Log& Engine::GetLog() const { return *impl_->log; }
Clock& Engine::GetClock() const { return *impl_->clock; }
Random& Engine::GetRandom() const { return *impl_->random; }
Scheduler& Engine::GetScheduler() const { return *impl_->scheduler; }
EventBus& Engine::Events() const { return *impl_->events; }
Resources& Engine::GetResources() const { return *impl_->resources; }
PanelManager& Engine::Panels() const { return *impl_->panels; }
Prefs& Engine::GetPrefs() const { return *impl_->prefs; }
Http& Engine::GetHttp() const { return *impl_->http; }
Audio& Engine::GetAudio() const { return *impl_->audio; }
Device& Engine::GetDevice() const { return *impl_->device; }
HostChannel& Engine::Host() const { return *impl_->host; }
Node& Engine::Canvas() const { return *impl_->canvas; }
std::uint64_t Engine::FrameCount() const { return impl_->frames; }

// These look afresh and keep nothing: their callers may change the scene next without a word.
double Engine::SecondsToNextChange() const { return impl_->Fresh([this] { return impl_->Outlook().change; }); }

double Engine::SecondsToNextMotion(bool withEndlessLoops) const {
  return impl_->Fresh([this, withEndlessLoops] {
    const SceneOutlook o = impl_->Outlook();
    return withEndlessLoops ? o.motion : o.endingMotion;
  });
}

std::vector<const Node*> Engine::Decorated() const {
  return impl_->Fresh([this] { return OutlookDecorated(); });
}

SceneOutlook Engine::Outlook() const { return impl_->Outlook(); }

std::vector<const Node*> Engine::OutlookDecorated() const {
  std::vector<const Node*> nodes = impl_->Look().loops;
  impl_->scheduler->AddDecorated(nodes);
  return nodes;
}

void Engine::SceneChanged() { impl_->Forget(); }

void Engine::Step(float dt) {
  // A broken frame time must not run anything backwards or poison positions with NaN.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  impl_->host->BeginFrame();  // host callbacks queued since the last frame, in order
  impl_->clock->Advance(dt);
  // The covers as the step starts (the kept look unless something changed since).
  const SceneLook& look = impl_->Covers();
  impl_->scheduler->Update(dt);
  UpdateTree(*impl_->canvas, dt, look.covered);
  impl_->Forget();  // things moved
  impl_->http->Poll();
  impl_->panels->Flush();
  impl_->canvas->FlushDestroyed();
  ++impl_->frames;
}

}  // namespace Vesmora
