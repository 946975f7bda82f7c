#pragma once
// The frame loop: steps the engine and presents a frame, either with the variable frame time
// of SDL's performance counter (windowed: one Tick() a pass, paced to the device's target
// frame rate) or in fixed steps of 1/60 s (headless). In a window the loop rests when
// nothing moves: it steps only when a timer is due, input or a window event arrived or
// something animates, presents only when the picture changed, and otherwise waits for the
// next event until the next due timer, so a still board costs next to nothing and the play
// time still advances by the clock. Window minimise and restore are pause and resume; closing
// the window is quit. The game hangs its saving on the pause and quit hooks. Decoration (a
// pulse, a spinning halo) is shown at a lower frame rate (beside game motion too, where the
// renderer draws by changed areas), and only for a few seconds after the last input, change
// of screen or game motion that ends; game motion gets every frame. Only the frames shown
// change: the engine's timing is the clock's, as in fixed steps.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/KeyPress.h"
#include "platform/Vec.h"

namespace Vesmora {

class Engine;
class Node;
class Renderer;
class PointerInput;

class App final {
 public:
  using Hook = std::function<void()>;
  using TapHandler = std::function<void(Vec2 canvasPoint)>;
  using KeyHandler = std::function<void(const KeyPress& key)>;
  using TimeSource = std::function<double()>;
  static constexpr float kFixedStep = 1.f / 60.f;
  static constexpr double kForever = std::numeric_limits<double>::infinity();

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
  // Where key presses go (repeats are dropped), in the same pass as the taps after them.
  void SetKeyHandler(KeyHandler handler) { key_ = std::move(handler); }
  // With a pointer, presses, drags, releases and the wheel go through it (it taps by itself,
  // instead of the tap handler); it must outlive the loop.
  void SetPointer(PointerInput* pointer) { pointer_ = pointer; }
  // Stop after the first presented frame (start-up timing): the engine's log then says
  // "first frame presented" before the quit.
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

  // One pass of the windowed loop, for RunWindowed or a browser's or Android's main loop:
  // takes the window's events, steps the engine when a timer is due, input arrived or
  // something moves (by the time since the last step: all of it after a rest, at most 0.1 s
  // while animating, so a stall does not become one giant step), delivers taps, and presents
  // when the picture changed or the window needs it. Returns how long the caller may wait for
  // events before the next pass: 0 for the next frame, kForever for none due. The caller may
  // change the scene between two passes: each looks at it afresh.
  double Tick();
  // Between console commands in a window: takes the window's events (closing quits, taps
  // land) and redraws when the window was exposed or resized, without running frames.
  void PumpWindow();
  // Where a canvas point is in the window's (mouse) coordinates.
  Vec2 CanvasToWindow(Vec2 canvasPoint) const;
  // Seconds since some fixed start, for Tick; SDL's performance counter unless set (tests).
  void SetTimeSource(TimeSource now) { now_ = std::move(now); }
  // Wakes a loop resting in RunWindowed from any thread (a host callback queued elsewhere).
  static void Wake();
  // Asset files that were missing may be there now (a browser's later download): the next
  // pass looks for the pictures again and draws the frame anew.
  static void AssetsArrived();

  // Loops until quit: Tick, then wait for events as long as it allows (frame cap and vsync
  // while something moves). A pass starts from what the last one saw of the scene, as
  // nothing else runs between them.
  void RunWindowed();
  // Loops until quit (or a signal) in fixed steps, paced to real time.
  void RunHeadless();

 private:
  void Run(const std::vector<Hook>& hooks);
  // Tick, from what the engine kept of the scene (see Engine::Outlook).
  double Pass();
  void HandleEvents();
  void FitCanvas();
  void Present();
  double Now() const;
  void Rest(double seconds, double frameStart);
  // The seconds the loop may wait before its next step (0: the next frame).
  double SecondsToNextFrame(double now);
  // Makes the pictures of prepared screens ready, for about `seconds`.
  void PreparePictures(double seconds);
  Engine& engine_;
  Renderer& renderer_;
  std::vector<Hook> pauseHooks_, resumeHooks_, quitHooks_, firstFrameHooks_;
  TapHandler tap_;
  KeyHandler key_;
  std::vector<KeyPress> keys_;  // window key presses waiting for the next pass
  void RunKeys();
  TimeSource now_;
  std::vector<Vec2> taps_;      // window taps waiting for the next pass, in canvas points
  struct PointerEvent {
    enum Kind { Press, Move, Release, Wheel } kind;
    Vec2 at;
    float notches = 0;
  };
  void RunPointerEvents();
  PointerInput* pointer_ = nullptr;
  std::vector<PointerEvent> pointerEvents_;  // like taps_, when a pointer is set
  double pending_ = 0;
  double lastStep_ = -1;        // time of the last windowed step; negative before the first
  bool frameAsked_ = false;     // the last pass delivered taps: the next one steps
  bool resting_ = false;        // the last pass found nothing moving
  double lastActivity_ = 0;     // last input, game motion or change of screen
  std::uint64_t screens_ = 0;   // the panel manager's changes last seen
  bool redraw_ = true;          // the window needs a present whatever the scene says
  std::uint64_t shown_ = 0;     // digest of the scene last presented
  std::uint64_t shownStill_ = 0;  // the same, decoration's places left out
  double nextFrame_ = -kForever;        // when the next frame is due while frames follow each other
  double decorationShown_ = -kForever;  // when decoration last showed its change
  std::vector<const Node*> heldNext_;   // decoration the next present may leave as shown
  double backgroundSince_ = 0;
  bool background_ = false;
  bool quit_ = false;
  bool exitAfterFirstFrame_ = false;
};

}  // namespace Vesmora
