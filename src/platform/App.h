#pragma once
// The frame loop: steps the engine and presents a frame, either with the variable frame time
// of SDL's performance counter (windowed, vsync, capped by the device's target frame rate) or
// in fixed steps of 1/60 s (headless). Window minimise and restore are pause and resume;
// closing the window is quit. The game hangs its saving on the pause and quit hooks.

#include <functional>
#include <vector>

#include "platform/Vec.h"

namespace Vesmora {

class Engine;
class Renderer;
class PointerInput;

class App final {
 public:
  using Hook = std::function<void()>;
  using TapHandler = std::function<void(Vec2 canvasPoint)>;
  static constexpr float kFixedStep = 1.f / 60.f;

  App(Engine& engine, Renderer& renderer);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Hooks run in the order they were added.
  void OnPause(Hook hook) { pauseHooks_.push_back(std::move(hook)); }
  void OnResume(Hook hook) { resumeHooks_.push_back(std::move(hook)); }
  void OnQuit(Hook hook) { quitHooks_.push_back(std::move(hook)); }
  // Runs once, after the first frame is presented (unless the app is quitting by then):
  // the place for slow set-up that need not delay the first picture.
  void OnFirstFrame(Hook hook) { firstFrameHooks_.push_back(std::move(hook)); }
  // Where clicks and touches go, already mapped to canvas coordinates.
  void SetTapHandler(TapHandler handler) { tap_ = std::move(handler); }
  // With a pointer, presses, drags, releases and the wheel go through it (it taps by itself);
  // it must outlive the loop.
  void SetPointer(PointerInput* pointer) { pointer_ = pointer; }
  // Stop after the first presented frame (start-up timing).
  void SetExitAfterFirstFrame(bool exit) { exitAfterFirstFrame_ = exit; }

  // One frame: the engine steps by dt, then the frame is presented.
  void Frame(float dt);
  // Runs fixed steps for `seconds`; a remainder shorter than a step carries over to the next
  // call, so many small advances add up to the same frames as one long one.
  void Advance(double seconds);

  // The app goes to the background (pause hooks) and comes back `seconds` later: the
  // calendar clock jumps by that much with no frames run, then the resume hooks.
  void EnterBackground();
  void LeaveBackground(double secondsAway);
  bool InBackground() const { return background_; }

  // Runs the quit hooks once; the loops end after the current frame.
  void Quit();
  bool QuitRequested() const { return quit_; }

  // Loops until quit: the window's events, variable frame time, vsync and the frame cap.
  void RunWindowed();
  // Loops until quit (or a signal) in fixed steps, paced to real time.
  void RunHeadless();

 private:
  void Run(const std::vector<Hook>& hooks);
  void HandleEvents(double& backgroundSince);
  Engine& engine_;
  Renderer& renderer_;
  std::vector<Hook> pauseHooks_, resumeHooks_, quitHooks_, firstFrameHooks_;
  TapHandler tap_;
  PointerInput* pointer_ = nullptr;
  double pending_ = 0;
  bool background_ = false;
  bool quit_ = false;
  bool exitAfterFirstFrame_ = false;
};

}  // namespace Vesmora
