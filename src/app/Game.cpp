#include "app/Game.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/KeyControls.h"
#include "bridge/HostCommands.h"
#include "bridge/NativeHost.h"
#include "bridge/ScriptedHost.h"
#include "platform/App.h"
#include "content/LoadTable.h"
#include "platform/AssetLocator.h"
#include "platform/Audio.h"
#include "platform/Console.h"
#include "platform/ConsoleInput.h"
#include "platform/Engine.h"
#include "platform/EngineCommands.h"
#include "platform/Input.h"
#include "platform/KeyPress.h"
#include "platform/PointerInput.h"
#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/SdlDeviceFacts.h"
#include "platform/SdlRenderer.h"
#include "platform/Window.h"
#ifdef __ANDROID__
#include <SDL_system.h>

#include "bridge/jni/JniHost.h"
#include "state/GameSettings.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserBackends.h"
#else
#include "platform/DesktopBackends.h"
#endif

namespace Vesmora {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// How long the windowed console waits for a command before it looks at the window again.
constexpr int kConsolePollMs = 20;

// The backends of the platform this build is for.
EngineBackends PlatformBackends() {
#ifdef __EMSCRIPTEN__
  return BrowserBackends();
#else
  return DesktopBackends();
#endif
}

// Work that may run beside the frame loop (the hint's search) gets a thread of its own in a
// window; headless runs stay deterministic, and the browser build has no threads.
bool BackgroundWork(const Options& o) {
#ifdef __EMSCRIPTEN__
  (void)o;
  return false;
#else
  return !o.headless;
#endif
}

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("Vesmora", "VesmoraPuzzle");
  if (!pref) return ".";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

// The console waits on its input; a stop signal puts /dev/null in its place, so the read ends
// as the end of input does and the game quits (and saves) on its own thread.
int gNullInput = -1;
extern "C" void EndConsoleInput(int) {
  if (gNullInput >= 0) dup2(gNullInput, STDIN_FILENO);
}

void EndConsoleOnStopSignals() {
  gNullInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action {};
  action.sa_handler = EndConsoleInput;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read in progress ends at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

#ifdef __ANDROID__
// The app's Java host, present from the start; it receives once the settings named its player
// class (Game::Start). Its callbacks arrive on Java threads and wait in its queue for the next
// frame.
std::unique_ptr<JniHost> MakeAndroidHost(Engine& engine) {
  JavaVM* vm = nullptr;
  if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) env->GetJavaVM(&vm);
  auto host = std::make_unique<JniHost>(vm, engine.GetLog());
  host->InstallIn(engine.Host());  // the world takes it as its host (Game::Start)
  return host;
}

// Read by SDL's Android glue when the window is made: portrait only (a resizable window would
// otherwise ask for every orientation, whatever the manifest says), and the system's back
// button delivered to the game as a key instead of closing the activity (the home screen hands
// it back).
void SetAndroidHints() {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}
#endif

}  // namespace

Game::Game(const Options& options) : options_(options) {}

Game::~Game() {
  // Screens go before the services they use; the engine before the window it draws into.
  console_.reset();
  hostCommands_.reset();
  commands_.reset();
  keys_.reset();
  if (engine_) engine_->Panels().CloseAll();
  world_.reset();
  app_.reset();
  renderer_.reset();
  engine_.reset();
  host_.reset();
  androidHost_.reset();
  facts_.reset();
  window_.reset();
}

bool Game::Start() {
#ifdef __ANDROID__
  SetAndroidHints();
#endif
  if (!options_.headless) {
    std::string error;
    window_ = Window::Open("Vesmora Puzzle", kWindowWidth, kWindowHeight, error, LoadPlacement());
    if (!window_) {
      std::fprintf(stderr,
                   "vesmora: no display could be opened (%s); use --headless to run without a "
                   "window\n",
                   error.c_str());
      return false;
    }
  }
  CreateEngine();
  WireApp();
  // After the console's log recording started, so the settings' warnings show in `logs`.
  WorldOptions wo;
  wo.debug = options_.debug;
  wo.settingsFile = options_.settingsFile;
  wo.calendarUrl = options_.calendarUrl;
  wo.backgroundWork = BackgroundWork(options_);
  // The scripted host is present before anything asks for it, when --host says so.
#ifdef __ANDROID__
  wo.host = androidHost_.get();
#else
  if (options_.host) wo.host = host_.get();
#endif
  world_ = std::make_unique<GameWorld>(*engine_, wo);
#ifdef __ANDROID__
  auto& jniHost = static_cast<JniHost&>(*androidHost_);
  jniHost.SetPlayerClass(world_->Settings().playerClass);
  jniHost.StartReceiving();
#endif
  if (console_) {
    world_->RegisterCommands(*console_);
    hostCommands_ = std::make_unique<HostCommands>(engine_->Host(), world_->Host(), *host_);
    hostCommands_->RegisterOn(*console_, *commands_);
  }
  Node& canvas = engine_->Canvas();
  keys_ = std::make_unique<KeyControls>(
      *engine_, [&canvas](const Node& target) { return Tap(canvas, CenterOf(target)); }, [this] { LeaveApp(); });
  app_->SetKeyHandler([this](const KeyPress& key) { OnKey(key); });
  commands_->SetKeyFn([this](const KeyPress& key) { return OnKey(key); });
  app_->OnPause([this] { world_->OnPause(); });
  app_->OnResume([this] { world_->OnResume(); });
  app_->OnQuit([this] { world_->OnQuit(); });
  app_->OnQuit([this] { SavePlacement(); });
  // The error screen's Quit: as the console's quit, the game ends after this command.
  world_->SetQuitHook([this] {
    app_->Quit();
    if (console_) console_->Stop();
  });
  world_->Start();
  return true;
}

void Game::CreateEngine() {
  EngineOptions eo;
  eo.tablesDir = options_.tablesDir;
  eo.dataDir = DataDir();
  eo.seed = options_.seed;
  eo.backends = PlatformBackends();
#ifdef __ANDROID__
  // Packed inside the APK under this relative folder, where SDL's file layer finds them.
  eo.assetsDir = VESMORA_ASSET_DIR;
#else
  eo.assetsDir = FindAssetDir(LoadTable::kAssetMarker);
  if (eo.assetsDir.empty())
    std::fprintf(stderr, "vesmora: no asset folder found beside the game or under its install prefix\n");
#endif
  // Opened after the first frame instead (WireApp): the sound system can take 100 ms.
  eo.audio = false;
  DeviceInfo& d = eo.device;
  d.versionText = VESMORA_VERSION;
  if (window_) {
    facts_ = std::make_unique<SdlDeviceFacts>(*window_);
    d = facts_->Read(d);
  }
  if (options_.screenWidth > 0) {
    d.screenWidth = options_.screenWidth;
    d.screenHeight = options_.screenHeight;
  }
  if (options_.dpi > 0) d.dpi = options_.dpi;
  engine_ = std::make_unique<Engine>(eo);
  // Outside debug mode the log facility drops everything (the console still records it).
  engine_->GetLog().SetLevel(options_.debug ? LogLevel::Info : LogLevel::None);
  if (facts_) engine_->GetDevice().SetUrlHandler([this](const std::string& url) { facts_->OpenUrl(url); });

  RenderSettings rs;
  rs.fontPath = engine_->GetResources().Paths().assets + "/fonts/game.ttf";
  rs.log = &engine_->GetLog();
  rs.device = &engine_->GetDevice();
  if (window_)
    renderer_ = std::make_unique<SdlRenderer>(window_->GetRenderer(), rs);
  else
    renderer_ = std::make_unique<NullRenderer>(d.screenWidth, d.screenHeight);

  host_ = std::make_unique<ScriptedHost>();
#ifdef __ANDROID__
  androidHost_ = MakeAndroidHost(*engine_);
#endif
}

void Game::WireApp() {
  app_ = std::make_unique<App>(*engine_, *renderer_);
  app_->SetExitAfterFirstFrame(options_.exitAfterFirstFrame);
  app_->OnFirstFrame([this] {
    if (world_) world_->FirstFrameShown();
  });
  if (window_) {
    Audio& audio = engine_->GetAudio();
    // Off the frame loop: the sound system's start would hold up the second frame.
    app_->OnFirstFrame([&audio] { audio.OpenDeviceInBackground(); });
  }
  // Clicks and the console's taps take the same road: Input's hit test and button handlers.
  Node& canvas = engine_->Canvas();
  app_->SetTapHandler([&canvas](Vec2 p) { Tap(canvas, p); });
  pointer_ = std::make_unique<PointerInput>(canvas, [&canvas](Vec2 p) { return Tap(canvas, p); });
  app_->SetPointer(pointer_.get());
  commands_ = std::make_unique<EngineCommands>(*engine_, *app_, [&canvas](Vec2 p) { return Tap(canvas, p); });
  if (options_.console) {
    console_ = std::make_unique<Console>();
    commands_->RegisterOn(*console_);
  }
}

int Game::Run() {
  if (console_ && window_) {
    RunWindowedConsole();
    return 0;
  }
  if (console_) {
    // Frames run only when a command asks for them; the end of input is a quit.
    EndConsoleOnStopSignals();
    console_->Run(std::cin, std::cout);
    app_->Quit();
    return 0;
  }
  if (window_)
    app_->RunWindowed();
  else
    app_->RunHeadless();
  return 0;
}

std::string Game::DataDir() const { return options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir; }

// Desktop windows only: a phone's or a browser's window is the screen's.
std::string Game::PlacementFile() const {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  return {};
#else
  const std::string dir = DataDir();
  if (dir == ":memory:") return {};
  return dir + "/" + WindowPlacement::kFileName;
#endif
}

std::optional<WindowPlacement> Game::LoadPlacement() const {
  const std::string file = PlacementFile();
  return file.empty() ? std::nullopt : WindowPlacement::Load(file);
}

void Game::SavePlacement() {
  const std::string file = PlacementFile();
  if (window_ && !file.empty() && !window_->Placement().Save(file))
    std::fprintf(stderr, "vesmora: the window's size and place could not be kept in %s\n", file.c_str());
}

Node* Game::OnKey(const KeyPress& key) {
  if (key.key == "F11") {
    if (window_) window_->ToggleFullscreen();
    return nullptr;
  }
  return keys_ ? keys_->Press(key) : nullptr;
}

void Game::LeaveApp() {
  app_->EnterBackground();
#ifdef __ANDROID__
  SDL_AndroidBackButton();
#else
  // Where there is no system to go back to, the window goes down to the task bar; restoring
  // it brings the game back as from any pause.
  if (window_) SDL_MinimizeWindow(window_->Handle());
#endif
}

double Game::Tick() { return app_->Tick(); }

void Game::Rest() { engine_->GetAudio().Rest(); }

void Game::EnterBackground() { app_->EnterBackground(); }

// No frames ran while away: the next pass steps the whole time at once, so the clock is not
// moved here as well.
void Game::LeaveBackground() { app_->LeaveBackground(0); }

std::string Game::Command(const std::string& line) {
  if (!console_) return {};
  return console_->Execute(line);
}

void Game::RunWindowedConsole() {
  // As the console without a window, but the window stays alive between commands: closing
  // it quits, taps land, an exposed or resized window is drawn again.
  EndConsoleOnStopSignals();
  ConsoleInput input(STDIN_FILENO);
  while (!app_->QuitRequested() && !console_->Stopped() && !input.Ended()) {
    if (auto line = input.Next(kConsolePollMs)) {
      const std::string answer = console_->Execute(*line);
      if (!answer.empty()) std::cout << answer << '\n' << std::flush;
    }
    app_->PumpWindow();
  }
  app_->Quit();
}

}  // namespace Vesmora
