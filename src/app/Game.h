#pragma once
// The composition root: creates the window (unless headless), the engine, the renderer, the
// app loop, the scripted host, the console and the screens, wires them, and runs until quit.
// Every process-wide object lives here, so nothing is global.

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/GameWorld.h"
#include "platform/WindowPlacement.h"

namespace Vesmora {

class App;
class Console;
class DeviceFacts;
class Engine;
class EngineCommands;
class HostCommands;
class PointerInput;
class Renderer;
class ScriptedHost;
class Window;
class KeyControls;
class Node;
struct KeyPress;

class NativeHost;

class Game final {
 public:
  explicit Game(const Options& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Opens the window and builds everything; false (with one line on standard error) when no
  // display can be opened.
  bool Start();
  // Runs the frame loop, or the console, until quit. Returns the process's exit code.
  int Run();
  // One pass of the windowed frame loop, for a main loop that is not ours (the browser's):
  // how long nothing is due, as App::Tick says.
  double Tick();
  // The loop that ticks is about to rest: the audio output may stop while nothing sounds.
  void Rest();
  // The page went out of sight (the game saves, as when an app goes to the background) and
  // came back.
  void EnterBackground();
  void LeaveBackground();
  // One console line and its answer ("" without --console): how the browser's page talks to
  // the console, having no terminal.
  std::string Command(const std::string& line);

 private:
  void AfterFirstFrame();
  void CreateEngine();
  void WireApp();
  void RunWindowedConsole();
  // A key press from the window or the console: F11 is the window's, the rest the game's.
  Node* OnKey(const KeyPress& key);
  // Sends the app away as the system's back button does; the record is saved as for a pause.
  void LeaveApp();
  std::string DataDir() const;
  // The window's size and place between runs, in the preference folder ("" for none).
  std::string PlacementFile() const;
  std::optional<WindowPlacement> LoadPlacement() const;
  void SavePlacement();

  Options options_;
  std::unique_ptr<GameWorld> world_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<DeviceFacts> facts_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<PointerInput> pointer_;
  std::unique_ptr<App> app_;
  std::unique_ptr<ScriptedHost> host_;
  std::unique_ptr<NativeHost> androidHost_;  // the Java host, on Android only
  std::unique_ptr<EngineCommands> commands_;
  std::unique_ptr<HostCommands> hostCommands_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<KeyControls> keys_;
};

}  // namespace Vesmora
