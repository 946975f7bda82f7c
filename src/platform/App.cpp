#include "platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PointerInput.h"
#include "platform/Renderer.h"

namespace Vesmora {
namespace {

volatile std::sig_atomic_t gSignalled = 0;
extern "C" void OnSignal(int) { gSignalled = 1; }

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
}

void App::Frame(float dt) {
  // The canvas is as tall as the output's shape makes it; anchored nodes follow this frame.
  engine_.Canvas().size = renderer_.View().CanvasSize();
  engine_.Step(dt);
  renderer_.Present(engine_.Canvas());
  if (exitAfterFirstFrame_ && renderer_.FramesPresented() >= 1) Quit();
  if (!firstFrameHooks_.empty() && !quit_) {
    std::vector<Hook> hooks;
    hooks.swap(firstFrameHooks_);
    Run(hooks);
  }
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

void App::HandleEvents(double& backgroundSince) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Quit();
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        backgroundSince = Seconds(SDL_GetPerformanceCounter());
        EnterBackground();
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && background_) {
        LeaveBackground(Seconds(SDL_GetPerformanceCounter()) - backgroundSince);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        Quit();
      }
    } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
      // Touches arrive here too, as SDL's synthesised mouse events.
      const Vec2 at = renderer_.View().WindowToCanvas({static_cast<float>(e.button.x),
                                                       static_cast<float>(e.button.y)});
      if (background_) continue;
      if (pointer_)
        pointer_->Press(at);
      else if (tap_)
        tap_(at);
    } else if (pointer_ && e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) {
      pointer_->Move(renderer_.View().WindowToCanvas({static_cast<float>(e.motion.x),
                                                      static_cast<float>(e.motion.y)}));
    } else if (pointer_ && e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
      pointer_->Release(renderer_.View().WindowToCanvas({static_cast<float>(e.button.x),
                                                         static_cast<float>(e.button.y)}));
    } else if (pointer_ && e.type == SDL_MOUSEWHEEL && !background_) {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
      pointer_->Wheel(renderer_.View().WindowToCanvas({static_cast<float>(mx), static_cast<float>(my)}), notches);
    }
  }
}

void App::RunWindowed() {
  CatchStopSignals();
  double backgroundSince = 0;
  double last = Seconds(SDL_GetPerformanceCounter());
  while (!quit_) {
    HandleEvents(backgroundSince);
    if (gSignalled) Quit();
    if (quit_) break;
    if (background_) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = Seconds(SDL_GetPerformanceCounter());
      continue;
    }
    const double start = Seconds(SDL_GetPerformanceCounter());
    // A stall (a dragged window, a debugger) must not become one giant step.
    const float dt = static_cast<float>(std::clamp(start - last, 0.0, 0.1));
    last = start;
    Frame(dt);
    const int fps = engine_.GetDevice().TargetFrameRate();
    if (fps > 0) {
      const double left = 1.0 / fps - (Seconds(SDL_GetPerformanceCounter()) - start);
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
  }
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
