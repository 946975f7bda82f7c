#pragma once
// The game's half of the composition root: every process-wide game object (player record,
// tables, sound manager, bridge, callbacks, level controller, start-up, generator), the
// screens registered by name and the console's game commands. The app owns one; a test makes
// a fresh one on a fresh engine, so nothing leaks between tests.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vesmora {

class Engine;
class HostSlot;
class NativeHost;
class Console;
class GameModel;
class LoadTable;
struct TableLoadReport;
class AudioManager;
class AndroidUnits;
class AndroidHandle;
class GameFireBaseReport;
class GameManager;
class GameStart;
struct GameSettings;
class VesmoraLevelGenerator;
struct GameContext;
struct ScreenDoors;

struct WorldOptions {
  bool debug = false;          // --debug: the desktop's debug mode
  std::string settingsFile;    // --settings FILE
  std::string calendarUrl;     // over the settings' calendarUrl when not empty
  bool backgroundWork = false; // slow searches on a worker thread (a window); headless: none
  NativeHost* host = nullptr;  // the Android host, present from the start; none off Android
};

class GameWorld final {
 public:
  GameWorld(Engine& engine, const WorldOptions& options);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // The start-up sequence: debug mode, player record, tables, device, first screen.
  void Start();
  // The first frame is on screen: what the start left until now so as not to hold that frame
  // up is done: the save of the player record (its first-start date, a record loading
  // mended), and the tables the first screen does not need.
  void FirstFrameShown();
  // Only the loading part of start-up (player record, tables, ball palette), for a test that
  // opens its own boards.
  void Load();
  // App lifecycle: the record is saved on pause and quit.
  void OnPause();
  void OnResume();
  void OnQuit();
  // How the error screen's Quit ends the app (the composition root's); none: no Quit button.
  void SetQuitHook(std::function<void()> hook) { quit_ = std::move(hook); }

  // Adds `board`, `player`, `events` and `ads` to the console.
  void RegisterCommands(Console& console);
  nlohmann::ordered_json BoardJson() const;

  Engine& GetEngine() const { return engine_; }
  // Where the game finds the Android host; a test or the console may put one in or take it out.
  HostSlot& Host() const { return *host_; }
  GameSettings& Settings() const { return *settings_; }
  GameModel& Model() const { return *model_; }
  LoadTable& Tables() const { return *tables_; }
  AudioManager& Audio() const { return *audio_; }
  AndroidUnits& Bridge() const { return *bridge_; }
  AndroidHandle& Handle() const { return *handle_; }
  GameFireBaseReport& Report() const { return *report_; }
  GameManager& Manager() const { return *manager_; }
  GameStart& Start_() const { return *start_; }
  VesmoraLevelGenerator& Generator() const { return *generator_; }
  GameContext& Context() const { return *context_; }

 private:
  // Every screen, by its own Register, and the doors between the layers' screens.
  void RegisterPanels();
  void OpenDoors();
  void ShowRewardButtons();
  bool MarkerInstalled() const;
  // When the content or the stored level cannot be played, opens the error screen with a plain
  // sentence and a way out (try again, quit), writes the reason to the engine's log and
  // answers true.
  bool ShowStartError();
  // Whether the game cannot be played (the reason written to the engine's log).
  bool StartBlocked();
  // Reads the six tables (`firstScreen`: only those the first screen needs, the others once
  // its first frame is out); a table that cannot be read is named on the error screen. Chosen
  // skins the skin table does not hold go back to their kind's defaults.
  bool LoadTables(bool firstScreen = false);
  // The error screen's sentence and the reason for a table that could not be read.
  void TableFailed(const TableLoadReport& report);
  // The tables the start left for after its first frame; one that cannot be read puts the
  // error screen in place of every screen.
  void LoadLaterTables();
  // The first screen: level 1 for a new player, else the home screen (and a reward still owed).
  void OpenFirstScreen();
  // The error screen's Try again: the tables read anew, then the first screen.
  void RetryStart();
  // The notice that the saved game was damaged and play starts over, once, when it is owed.
  void ShowStartOverNotice();
  void ShowNotice(const char* text);

  Engine& engine_;
  WorldOptions options_;
  std::unique_ptr<HostSlot> host_;
  std::unique_ptr<GameSettings> settings_;
  std::unique_ptr<GameModel> model_;
  std::unique_ptr<LoadTable> tables_;
  std::unique_ptr<AudioManager> audio_;
  std::unique_ptr<GameFireBaseReport> report_;
  std::unique_ptr<AndroidUnits> bridge_;
  std::unique_ptr<AndroidHandle> handle_;
  std::unique_ptr<GameStart> start_;
  std::unique_ptr<VesmoraLevelGenerator> generator_;
  std::unique_ptr<GameManager> manager_;
  std::unique_ptr<ScreenDoors> doors_;
  std::unique_ptr<GameContext> context_;
  std::string startError_;   // what the player is told when the game cannot be played
  std::string startReason_;  // why, for standard error
  std::function<void()> quit_;
  bool startOverOwed_ = false;  // the saved game was damaged and set aside at this start
};

}  // namespace Vesmora
