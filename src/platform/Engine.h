#pragma once
// The engine layer as one object: every service the game reaches, owned here, plus the scene
// root (the canvas) on which the panel manager keeps its layers. The desktop app and the
// test world each create one; nothing in it is global, so tests never share state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/EngineBackends.h"

namespace Vesmora {

class Log;
class Clock;
class Random;
class Scheduler;
class EventBus;
class Resources;
class PanelManager;
class Prefs;
class Http;
class Audio;
class HostChannel;
class Node;

// What the frame loop asks of the scene: the seconds it may rest (see Engine).
struct SceneOutlook {
  double change = 0;        // as Engine::SecondsToNextChange()
  double motion = 0;        // as Engine::SecondsToNextMotion()
  double endingMotion = 0;  // as Engine::SecondsToNextMotion(false)
};

struct EngineOptions {
  std::string assetsDir;      // empty: the built-in asset folder
  std::string tablesDir;      // empty: the shipped tables; else searched first for text assets
  std::string dataDir;        // where prefs.sqlite3 lives; ":memory:" keeps the store in memory
  std::uint64_t seed = 0;     // 0: seeded from the system
  bool audio = false;         // open an audio device
  bool echoLog = true;        // print log lines to standard error
  std::int64_t unixTime = -1; // start of the calendar clock; -1: the system's time
  int utcOffsetMinutes = 0;
  bool systemOffset = true;   // take the offset from the system
  DeviceInfo device;
  // The platform's preference store, HTTP and audio (see EngineBackends.h).
  EngineBackends backends;
};

class Engine final {
 public:
  explicit Engine(const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& GetLog() const;
  Clock& GetClock() const;
  Random& GetRandom() const;
  Scheduler& GetScheduler() const;
  EventBus& Events() const;
  Resources& GetResources() const;
  PanelManager& Panels() const;
  Prefs& GetPrefs() const;
  Http& GetHttp() const;
  Audio& GetAudio() const;
  Device& GetDevice() const;
  HostChannel& Host() const;
  Node& Canvas() const;

  // One frame of logic: advances the clock and the scheduler by dt, updates components and
  // looping animations of active nodes, advances particles, polls HTTP, then frees what was
  // closed or destroyed during the frame. Decoration (endless tweens, decorative loops) of
  // nodes under a full-canvas fill (another screen, a dialog's dim) does not run. The covers
  // are those of the kept look (see Outlook), if there is one.
  void Step(float dt);
  // How long the scene may rest without a frame: 0 while anything moves every frame (a
  // tween, a looping animation, particles, a component that animates); otherwise the seconds
  // to the next due timer, a short poll interval while HTTP requests are in flight, or
  // infinity when only an event can change anything.
  double SecondsToNextChange() const;
  // The same with decoration left out: 0 only while game motion (a flight, a finite tween,
  // a loop that is not decorative, particles) moves every frame. The frame loop shows
  // decoration alone at a lower rate. Without endless loops: only motion that ends (not the
  // sweep of a pointer that waits for the player's tap).
  double SecondsToNextMotion(bool withEndlessLoops = true) const;
  // The nodes decoration moves now: those of endless tweens and of decorative loops, leaving
  // out covered ones (they do not move). What they carry moves with them.
  std::vector<const Node*> Decorated() const;
  // The three above look at the scene afresh each time and keep nothing. The frame loop asks
  // them all between two changes of the scene, and Step needs its covers too: these answer
  // from one look (the covers found once, one walk of the tree) that is kept until the scene
  // may have changed, and Step starts from it. Step moves things, so the next question looks
  // again; so does one after a panel opened, closed or hid, the canvas was resized or a host
  // callback was delivered. Whoever else changes the scene while a look is kept (input, a
  // hook, code run between two passes of the loop) says so with SceneChanged(), and so does
  // the loop when it hands over to code that may. Timers and HTTP are asked afresh each time.
  SceneOutlook Outlook() const;
  std::vector<const Node*> OutlookDecorated() const;
  void SceneChanged();
  // Frames stepped so far.
  std::uint64_t FrameCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
