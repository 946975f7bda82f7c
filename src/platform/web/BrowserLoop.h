#pragma once
// Rest for the browser's main loop. A page that asks for every animation frame costs the
// browser a frame's work sixty times a second even when nothing changes; so when the frame
// loop has nothing due for a while, the main loop is paused until the next due timer, the
// player's next input (pointer, touch, wheel, keys), a resize, a change of visibility or an
// HTTP answer, whichever comes first. The page sees the count in `Module.vesmoraLoop.rests`.

namespace Vesmora {

class BrowserLoop final {
 public:
  // Pauses the main loop for at most `seconds`.
  static void Rest(double seconds);
  // Ends a rest at once (the next animation frame runs a pass); nothing if not resting.
  static void Wake();
  // Calls fn(arg) in a task of its own once the page is idle (at the latest after a second):
  // for work that would hold up the frame just drawn, which the page shows after this task.
  using IdleTask = void (*)(void*);
  static void WhenIdle(IdleTask fn, void* arg);
};

}  // namespace Vesmora
