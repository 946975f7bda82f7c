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
  // nodes under a full-canvas fill (another screen, a dialog's dim) does not run.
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
  // Frames stepped so far.
  std::uint64_t FrameCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
