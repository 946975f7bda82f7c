#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace Vesmora {
namespace {

// The longest rest: a pass a second at least, whatever the timers say.
constexpr double kLongestRest = 1.0;

// clang-format off
EM_JS(void, vesmora_loop_rest, (int ms), {
  var s = Module.vesmoraLoop;
  if (!s) {
    s = Module.vesmoraLoop = { resting: false, timer: 0, rests: 0 };
    s.wake = function() {
      if (!s.resting) return;
      s.resting = false;
      clearTimeout(s.timer);
      Browser.mainLoop.resume();
    };
    // Caught before the page's own handlers (SDL's), which queue the event for the next pass.
    ['pointerdown', 'pointerup', 'pointermove', 'mousedown', 'mouseup', 'mousemove', 'wheel',
     'keydown', 'keyup', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'resize', 'focus',
     'blur'].forEach(function(type) { window.addEventListener(type, s.wake, true); });
    document.addEventListener('visibilitychange', s.wake, true);
  }
  Browser.mainLoop.pause();
  s.resting = true;
  s.rests++;
  s.timer = setTimeout(s.wake, ms);
});

EM_JS(void, vesmora_loop_wake, (), {
  if (Module.vesmoraLoop) Module.vesmoraLoop.wake();
});

EM_JS(void, vesmora_when_idle, (BrowserLoop::IdleTask fn, void* arg), {
  var run = function() { dynCall('vi', fn, [arg]); };
  if (typeof requestIdleCallback === 'function') requestIdleCallback(run, { timeout: 1000 });
  else setTimeout(run, 0);
});
// clang-format on

}  // namespace

void BrowserLoop::Rest(double seconds) {
  const double s = std::min(seconds, kLongestRest);
  vesmora_loop_rest(static_cast<int>(std::ceil(s * 1000)));
}

void BrowserLoop::Wake() { vesmora_loop_wake(); }

void BrowserLoop::WhenIdle(IdleTask fn, void* arg) { vesmora_when_idle(fn, arg); }

}  // namespace Vesmora
