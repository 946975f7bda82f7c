// One line of the automation console against a running headless game: whatever the line, the
// game does not fault and the console answers exactly one JSON object with a bool "ok" (a
// blank line answers nothing). Lines that run the clock for long or write files are skipped;
// the clock moves a little between inputs instead, so balls land and screens open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameWorld.h"
#include "platform/App.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/EngineCommands.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/PanelManager.h"
#include "platform/PointerInput.h"
#include "bridge/HostCommands.h"
#include "bridge/ScriptedHost.h"

namespace {

using namespace Vesmora;

struct Game {
  Game() {
    EngineOptions eo;
    eo.dataDir = ":memory:";
    eo.seed = 7;
    eo.echoLog = false;
    eo.unixTime = 1798156800;
    eo.systemOffset = false;
    eo.device.screenWidth = 1080;
    eo.device.screenHeight = 1920;
    engine = std::make_unique<Engine>(eo);
    engine->GetLog().SetLevel(LogLevel::None);
    renderer = std::make_unique<NullRenderer>(1080, 1920);
    app = std::make_unique<App>(*engine, *renderer);
    Node& canvas = engine->Canvas();
    commands = std::make_unique<EngineCommands>(*engine, *app, [&canvas](Vec2 p) { return Tap(canvas, p); });
    commands->RegisterOn(console);
    world = std::make_unique<GameWorld>(*engine, WorldOptions{});
    world->RegisterCommands(console);
    hostCommands = std::make_unique<HostCommands>(engine->Host(), world->Host(), host);
    hostCommands->RegisterOn(console, *commands);
    world->Start();
  }
  ~Game() {
    engine->Panels().CloseAll();
    world.reset();
  }
  ScriptedHost host;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<NullRenderer> renderer;
  std::unique_ptr<App> app;
  std::unique_ptr<EngineCommands> commands;
  std::unique_ptr<HostCommands> hostCommands;
  Console console;
  std::unique_ptr<GameWorld> world;
};

bool Skipped(const std::string& line) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const std::string word = line.substr(start, line.find(' ', start) - start);
  return word == "advance" || word == "pause" || word == "screenshot" || word == "quit";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  static unsigned inputs = 0;
  std::string line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && line.back() == '\r') line.pop_back();  // as the console reads a line
  if (Skipped(line)) return 0;
  const std::string answer = game.console.Execute(line);
  if (line.find_first_not_of(" \t") == std::string::npos) {
    if (!answer.empty()) std::abort();
  } else {
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) std::abort();
    if (answer.find('\n') != std::string::npos) std::abort();
  }
  game.app->Advance(0.05);
  // What the records keep for their commands is taken now and then, so memory stays flat.
  if (++inputs % 64 == 0) {
    for (const char* drain : {"logs", "sounds", "vibrations", "urls", "events", "ads", "host calls"})
      game.console.Execute(drain);
  }
  return 0;
}
