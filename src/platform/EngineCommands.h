#pragma once
// The console commands every build has, over the engine alone: taps, frames, the node tree,
// panels, what was heard and logged, callbacks from the host, background pauses, the clock,
// screenshots and quit. The game registers its own commands on the same console.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Vec.h"

namespace Vesmora {

class App;
class Console;
class Engine;
class Node;
class PointerInput;
struct KeyPress;

class EngineCommands final {
 public:
  // A tap through the real input path at a canvas point; the node that took it, or null.
  using TapFn = std::function<Node*(Vec2 canvasPoint)>;
  // A key press through the real input path; the node whose button it pressed, or null.
  using KeyFn = std::function<Node*(const KeyPress& key)>;

  // Starts recording the log at once, so lines of the start-up are there for `logs`.
  EngineCommands(Engine& engine, App& app, TapFn tap);
  ~EngineCommands();  // where PointerInput is complete
  EngineCommands(const EngineCommands&) = delete;
  EngineCommands& operator=(const EngineCommands&) = delete;

  void RegisterOn(Console& console);
  // Where `key NAME` goes; without one the command presses nothing.
  void SetKeyFn(KeyFn key) { key_ = std::move(key); }
  // Work around the console's `pause`: before the app goes to the background, and after it
  // came back from `seconds` away (a host's own callbacks around such a stay).
  void AroundPause(std::function<void()> before, std::function<void(double seconds)> after);

  // A node's path from its panel's root down ("GamePanel/Center/AreaCenter/0").
  std::string PathOf(const Node& node) const;
  // The node a path names, or null.
  Node* Resolve(const std::string& path) const;

 private:
  void RegisterScene(Console& console);
  void RegisterRecords(Console& console);
  void RegisterHost(Console& console);
  void RegisterTime(Console& console);
  bool IsLayerRoot(const Node& node) const;

  Engine& engine_;
  App& app_;
  TapFn tap_;
  KeyFn key_;
  std::function<void()> beforePause_;
  std::function<void(double)> afterPause_;
  std::unique_ptr<PointerInput> pointer_;  // the console's drags and wheel turns
  std::shared_ptr<std::vector<LogRecord>> logs_;
};

}  // namespace Vesmora
