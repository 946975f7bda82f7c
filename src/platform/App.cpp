#include "platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/PointerInput.h"
#include "platform/Renderer.h"
#include "platform/SceneDigest.h"

namespace Vesmora {
namespace {

volatile std::sig_atomic_t gSignalled = 0;
extern "C" void OnSignal(int) { gSignalled = 1; }

// A step while something moves is at most this long, so a stall (a dragged window, a
// debugger) does not become one giant step.
constexpr double kMaxStep = 0.1;
// A timer counts as due this close to its time (the wait is rounded to whole milliseconds).
constexpr double kDueSlack = 0.0005;
// The longest wait between passes, so signals are seen soon.
constexpr double kMaxRest = 0.5;
// The user event's code that says asset files arrived (a plain one only wakes the loop).
constexpr Sint32 kAssetsArrivedCode = 1;
// Passes while the app is in the background.
constexpr double kBackgroundRest = 0.1;
// While only decoration moves (a pulse, a spin, a bob), a frame this often ...
constexpr double kDecorationFrame = 1.0 / 20;
// ... for this long after the last input, game motion or change of screen; then decoration
// rests where it is until something else changes (its timing is the clock's: the next frame
// shows it where it would have been).
constexpr double kDecorationSeconds = 5;
// Pictures of a screen about to open are made in the loop's spare time: this long a pass
// while frames follow each other, up to half the rest (and at most kPrepareMost) while it rests.
constexpr double kPrepareBudget = 0.004;
constexpr double kPrepareMost = 0.1;

double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Ctrl-C and SIGTERM end the loops as a quit does, so the game saves. Only the loops catch
// them: the console, blocked on its input, keeps the default of dying at once.
void CatchStopSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

}  // namespace

App::App(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {}

void App::Run(const std::vector<Hook>& hooks) {
  // A copy: a hook may add hooks (those wait for the next time) without moving the one
  // that is running.
  const std::vector<Hook> now = hooks;
  for (const Hook& hook : now)
    if (hook) hook();
  if (!now.empty()) engine_.SceneChanged();
}

void App::FitCanvas() {
  // The canvas is as tall as the output's shape makes it; anchored nodes follow this frame.
  engine_.Canvas().size = renderer_.View().CanvasSize();
}

void App::Present() {
  if (redraw_) renderer_.DrawWholeNext();
  renderer_.HoldDecoration(std::move(heldNext_));
  heldNext_.clear();
  renderer_.Present(engine_.Canvas());
  redraw_ = false;
  if (exitAfterFirstFrame_ && renderer_.FramesPresented() >= 1 && !quit_) {
    // The mark the start-up benchmark times: the first frame is on screen now.
    SDL_Log("first frame presented");
    Quit();
  }
  if (!firstFrameHooks_.empty() && !quit_) {
    std::vector<Hook> hooks;
    hooks.swap(firstFrameHooks_);
    Run(hooks);
  }
}

void App::Frame(float dt) {
  engine_.SceneChanged();  // called from outside the loop's passes: anything may have changed
  FitCanvas();
  engine_.Step(dt);
  Present();
  shown_ = shownStill_ = 0;  // a later Tick presents once more rather than trust a digest not taken
}

void App::Advance(double seconds) {
  if (!(seconds > 0)) return;
  pending_ += seconds;
  // The tolerance keeps 0.3 s at 18 frames despite binary fractions.
  while (pending_ >= kFixedStep - 1e-7 && !quit_) {
    Frame(kFixedStep);
    pending_ -= kFixedStep;
  }
  if (pending_ < 0) pending_ = 0;
}

void App::EnterBackground() {
  if (background_) return;
  background_ = true;
  backgroundSince_ = Now();
  Run(pauseHooks_);
}

void App::LeaveBackground(double secondsAway) {
  if (!background_) return;
  background_ = false;
  if (secondsAway > 0) {
    Clock& clock = engine_.GetClock();
    clock.SetUnixTime(clock.UnixTime() + secondsAway);
  }
  Run(resumeHooks_);
}

void App::Quit() {
  if (quit_) return;
  quit_ = true;
  Run(quitHooks_);
}

Vec2 App::CanvasToWindow(Vec2 canvasPoint) const { return renderer_.View().CanvasToWindow(canvasPoint); }

double App::Now() const { return now_ ? now_() : Seconds(SDL_GetPerformanceCounter()); }

void App::Wake() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

void App::AssetsArrived() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.code = kAssetsArrivedCode;
  SDL_PushEvent(&e);
}

void App::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Quit();
    } else if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          backgroundSince_ = Now();
          EnterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (background_) LeaveBackground(Now() - backgroundSince_);
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          Quit();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          redraw_ = true;  // the window's contents are gone or the letterbox moved
          break;
        default:
          break;
      }
    } else if (e.type == SDL_KEYDOWN) {
      KeyPress key;
      if (!background_ && KeyPressFromSdl(e, key)) keys_.push_back(std::move(key));
    } else if (e.type == SDL_USEREVENT && e.user.code == kAssetsArrivedCode) {
      renderer_.AssetsArrived();
      redraw_ = true;
    } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      redraw_ = true;  // what was drawn into textures, and maybe the window, is gone
    } else if (e.type == SDL_APP_LOWMEMORY) {
      renderer_.ReleaseUnshown();
    } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
      // Touches arrive here too, as SDL's synthesised mouse events.
      if (background_) continue;
      const Vec2 at = renderer_.View().WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (pointer_)
        pointerEvents_.push_back({PointerEvent::Press, at});
      else
        taps_.push_back(at);
    } else if (pointer_ && e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK) && !background_) {
      pointerEvents_.push_back({PointerEvent::Move, renderer_.View().WindowToCanvas(
                                                         {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})});
    } else if (pointer_ && e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && !background_) {
      pointerEvents_.push_back({PointerEvent::Release, renderer_.View().WindowToCanvas(
                                                            {static_cast<float>(e.button.x), static_cast<float>(e.button.y)})});
    } else if (pointer_ && e.type == SDL_MOUSEWHEEL && !background_) {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
      pointerEvents_.push_back(
          {PointerEvent::Wheel, renderer_.View().WindowToCanvas({static_cast<float>(mx), static_cast<float>(my)}), notches});
    }
  }
}

double App::Tick() {
  // The caller's own code may change the scene between two passes (and step the engine).
  engine_.SceneChanged();
  const double rest = Pass();
  engine_.SceneChanged();
  return rest;
}

double App::Pass() {
  if (quit_) return kForever;
  HandleEvents();
  if (gSignalled) Quit();
  if (quit_) return kForever;
  const double now = Now();
  if (background_) {
    lastStep_ = now;  // the time away reaches the clock through LeaveBackground, not a step
    taps_.clear();
    keys_.clear();
    pointerEvents_.clear();
    return kBackgroundRest;
  }
  if (lastStep_ < 0) lastStep_ = now;
  const double since = now - lastStep_;
  // A frame the window asks for (exposed, resized, its target lost) is not the player's: it
  // shows the scene as it was shown, resting decoration where it rests.
  if (!taps_.empty() || !keys_.empty() || !pointerEvents_.empty() || renderer_.FramesPresented() == 0)
    lastActivity_ = now;
  // Asked afresh each pass: a timer may have been started outside a step since.
  const double next = frameAsked_ ? 0 : SecondsToNextFrame(now);
  const bool due = renderer_.FramesPresented() == 0 || !taps_.empty() || !keys_.empty() || !pointerEvents_.empty() ||
                   redraw_ || since + kDueSlack >= next;
  if (!due) return next - since;  // woken by an event that changes nothing
  // After a rest nothing moved, so all the time counts and timers catch up by the clock.
  const float dt = static_cast<float>(resting_ ? since : std::clamp(since, 0.0, kMaxStep));
  lastStep_ = now;
  FitCanvas();
  engine_.Step(dt);
  const bool tapped = !taps_.empty() || !keys_.empty() || !pointerEvents_.empty();
  RunKeys();
  std::vector<Vec2> taps;
  taps.swap(taps_);
  for (Vec2 p : taps)
    if (tap_) tap_(p);
  RunPointerEvents();
  if (tapped) engine_.SceneChanged();
  // Resting decoration still moves by the clock at each step (a timer's), but a frame would
  // not show it moving: a step that moved only decoration at rest presents nothing. The
  // look that finds decoration is the one the rest of the pass asks (the scene is the same
  // until the next step), and both digests come from one walk.
  std::vector<const Node*> decorated = engine_.OutlookDecorated();
  const SceneDigests digests = DigestScene(engine_.Canvas(), decorated);
  const std::uint64_t digest = digests.whole, still = digests.still;
  const bool awake = now - lastActivity_ < kDecorationSeconds;
  const bool changed = digest != shown_ && (awake || still != shownStill_);
  if (redraw_ || renderer_.FramesPresented() == 0 || changed) {
    // Decoration keeps its own rate beside game motion, and rests with it: between its
    // frames, and once it rests, a frame leaves it where it was shown.
    if (awake && now - decorationShown_ + kDueSlack >= kDecorationFrame)
      decorationShown_ = now;
    else
      heldNext_ = std::move(decorated);
    Present();
    shown_ = digest;
    shownStill_ = still;
  }
  if (quit_) return kForever;
  // A tap's consequences (a panel closed at the end of the next step) get one more frame.
  frameAsked_ = tapped;
  const double rest = tapped ? 0 : SecondsToNextFrame(now);
  resting_ = rest > 0;
  PreparePictures(rest > 0 ? std::min(rest / 2, kPrepareMost) : kPrepareBudget);
  return rest;
}

double App::SecondsToNextFrame(double now) {
  const std::uint64_t screens = engine_.Panels().Changes();
  if (screens != screens_) {
    screens_ = screens;
    lastActivity_ = now;
  }
  const SceneOutlook outlook = engine_.Outlook();
  if (outlook.change > 0) return outlook.change;
  const double motion = outlook.motion;
  if (motion <= 0) {
    // Game motion: every frame. Decoration runs on after motion that ends (a flight, the
    // slider filling); an endless loop (a pointer sweeping until the player taps) does not
    // keep it awake: it rests as after input.
    if (outlook.endingMotion <= 0) lastActivity_ = now;
    return 0;
  }
  if (now - lastActivity_ < kDecorationSeconds) return std::min(motion, kDecorationFrame);
  return motion;
}

void App::PreparePictures(double seconds) {
  PanelManager& panels = engine_.Panels();
  for (const Node* root : panels.Unpictured()) {
    if (!renderer_.Prepare(*root, seconds)) return;
    panels.Pictured(*root);
  }
}

void App::PumpWindow() {
  HandleEvents();
  if (quit_) return;
  const bool keyed = !keys_.empty();
  RunKeys();
  std::vector<Vec2> taps;
  taps.swap(taps_);
  for (Vec2 p : taps)
    if (tap_) tap_(p);
  const bool pointed = !pointerEvents_.empty();
  RunPointerEvents();
  if (!taps.empty() || pointed || keyed) engine_.SceneChanged();
  if (redraw_ || !taps.empty() || pointed || keyed) Present();
}

void App::RunKeys() {
  std::vector<KeyPress> keys;
  keys.swap(keys_);
  for (const KeyPress& k : keys) {
    if (quit_ || background_) return;  // a key may leave the app: the rest are not for it
    if (key_) key_(k);
  }
}

void App::RunPointerEvents() {
  std::vector<PointerEvent> events;
  events.swap(pointerEvents_);
  if (!pointer_) return;
  for (const PointerEvent& e : events) {
    switch (e.kind) {
      case PointerEvent::Press: pointer_->Press(e.at); break;
      case PointerEvent::Move: pointer_->Move(e.at); break;
      case PointerEvent::Release: pointer_->Release(e.at); break;
      case PointerEvent::Wheel: pointer_->Wheel(e.at, e.notches); break;
    }
  }
}

void App::Rest(double seconds, double frameStart) {
  if (seconds <= 0) {
    // Something moves: frames at the device's target rate. They keep to a schedule of whole
    // periods from the first, so the rate holds on average whatever a frame's work or the
    // rounding of the wait to milliseconds (a present need not wait for vsync: one shown by
    // areas never does). A frame a whole period late starts the schedule again.
    const int fps = engine_.GetDevice().TargetFrameRate();
    if (fps <= 0) return;
    const double period = 1.0 / fps;
    if (!(nextFrame_ > frameStart - period)) nextFrame_ = frameStart;
    nextFrame_ += period;
    const double left = nextFrame_ - Now();
    if (left > 0.0005) SDL_Delay(static_cast<Uint32>(std::lround(left * 1000)));
    return;
  }
  nextFrame_ = -kForever;  // after a rest, the next frame starts a schedule of its own
  // Waits for the next event, or until the next timer is due; never long, so a signal
  // is seen soon.
  const double wait = std::min(seconds, kMaxRest);
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
}

void App::RunWindowed() {
  CatchStopSignals();
  // Between two passes of this loop nothing runs but the wait, so the scene a pass leaves is
  // the one the next finds: what it saw of it is kept (see Engine::Outlook).
  engine_.SceneChanged();
  while (!quit_) {
    const double start = Now();
    const double rest = Pass();
    if (quit_) break;
    Rest(rest, start);
  }
  engine_.SceneChanged();
}

void App::RunHeadless() {
  CatchStopSignals();
  while (!quit_) {
    const double start = Seconds(SDL_GetPerformanceCounter());
    Frame(kFixedStep);
    if (gSignalled) Quit();
    if (quit_) break;
    const double left = kFixedStep - (Seconds(SDL_GetPerformanceCounter()) - start);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
}

}  // namespace Vesmora
