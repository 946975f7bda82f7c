/*
 * Builds the services of a running game, each from the ones made before it, registers the screens
 * and carries the start from the stored record to the first screen. Start only hands over a set of
 * steps; the record is read before the tables, because the stored skins are checked against them.
 * A failed start is kept in two strings, one for the player and one for the log, and a non-empty
 * player text is what marks the start as blocked. The first frame then triggers the owed save and
 * the remaining tables, whose failure replaces the open screens with the error screen. The other
 * methods forward pause and quit, and describe the board and record to the console.
 */
#include "app/GameWorld.h"

#include <nlohmann/json.hpp>

#include "bridge/ADCoinPanel.h"
#include "bridge/NoADSPanel.h"
#include "bridge/ScreenDoors.h"
#include "bridge/ShopContext.h"
#include "bridge/ShopPanel.h"
#include "content/LevelData.h"
#include "core/GuideUIPanel.h"
#include "meta/ChallengesPanel.h"
#include "meta/CollectionGetPanel.h"
#include "meta/CollectionPanel.h"
#include "meta/DailyWinPanel.h"
#include "meta/MovePanel.h"
#include "meta/OpenBoxPanel.h"
#include "meta/RewardDialog.h"
#include "meta/SkinBook.h"
#include "meta/WinPanel.h"
#include "ui/AppraisalPanel.h"
#include "ui/ErrorPanel.h"
#include "ui/GameUpdatePanel.h"
#include "ui/HomePanel.h"
#include "ui/QuickBreakPanel.h"
#include "ui/SPLevelStartPanel.h"
#include "ui/ScreenContext.h"
#include "ui/SettingDialog.h"
#include "ui/Toast.h"
#include "platform/Scheduler.h"
#include "bridge/AndroidHandle.h"
#include "bridge/AndroidUnits.h"
#include "bridge/ConnectStateHooks.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "content/VesmoraLevelGenerator.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "core/TestPanel.h"
#include "core/HintController.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "state/AudioManager.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "state/GameStart.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"

namespace Vesmora {

namespace {
// The toast, where the game has one (false: it has none). A toast already showing would only be
// shown again, with its own words: a notice replaces it, a plain message leaves it be.
bool OpenToast(PanelManager& panels, const std::string& msg, bool notice) {
  if (!panels.IsRegistered(Toast::kName)) return false;
  auto data = std::make_shared<ToastData>();
  data->msg = msg;
  data->notice = notice;
  if (notice) panels.Close(Toast::kName);
  panels.Open(Toast::kName, Layer::PopUI, data);
  return true;
}
}  // namespace

GameWorld::GameWorld(Engine& engine, const WorldOptions& options)
    : engine_(engine), options_(options), host_(std::make_unique<HostSlot>()) {
  // The host may be null, as in a run without one; code that takes it from the slot has to test
  // for that, as MarkerInstalled does.
  host_->Set(options.host);
  Log& log = engine.GetLog();
  if (!options.settingsFile.empty()) {
    // The settings' debug switch turns the log on as --debug does, before the settings' own
    // messages are written: a silent first read finds the switch.
    Log silent;
    silent.SetEcho(false);
    if (GameSettings::Load(options.settingsFile, silent).debug) log.SetLevel(LogLevel::Info);
  }
  // The second reading of the file goes to the real log, so its warnings are kept. An empty path
  // means default settings and no file access.
  settings_ = std::make_unique<GameSettings>(
      options.settingsFile.empty() ? GameSettings{} : GameSettings::Load(options.settingsFile, log));
  // An address given in the options wins over the one in the file. This has to happen before
  // RegisterPanels, which hands settings_->calendarUrl to the calendar screen.
  if (!options.calendarUrl.empty()) settings_->calendarUrl = options.calendarUrl;
  model_ = std::make_unique<GameModel>(engine.Events(), engine.GetPrefs(), log, engine.GetClock());
  // The loader turns a table's name into its text each time a table is read. It captures this
  // world, so tables_ must not be used after the world is gone.
  tables_ = std::make_unique<LoadTable>(
      [this](const std::string& name) {
        ResourceLoader loader(engine_.GetResources());
        return loader.LoadText(name);
      },
      log);
  audio_ = std::make_unique<AudioManager>(engine.GetAudio(), *model_);
  // The NoADS flag is passed as a question and not as a value: the record is loaded later, in
  // Start, and may change afterwards, so it has to be looked up at the moment of asking.
  bridge_ = std::make_unique<AndroidUnits>(*host_, engine.Events(), log, engine.GetDevice(),
                                           [this] { return model_->Data().NoADS; });
  report_ = std::make_unique<GameFireBaseReport>(*bridge_, log);
  ConnectStateHooks(*model_, *audio_, *bridge_, *report_);
  // Once a session, when progress cannot be stored: a toast where the game has one, else a
  // line in the engine's log.
  model_->SetStoreNoticeHook([this] { ShowNotice(GameModel::kStoreNotice); });
  // Said over the first screen, once it is open (the first level's guide would dim it).
  model_->SetStartOverHook([this] { startOverOwed_ = true; });
  start_ = std::make_unique<GameStart>(engine);
  generator_ = std::make_unique<VesmoraLevelGenerator>(log, engine.GetRandom());
  doors_ = std::make_unique<ScreenDoors>();
  manager_ = std::make_unique<GameManager>(engine, *model_, *tables_, *audio_, *bridge_, *report_, *doors_);
  // Made after every service it gathers, because it is filled by dereferencing their pointers;
  // moving it up would dereference one that is still null.
  context_ = std::make_unique<GameContext>(GameContext{engine, *model_, *tables_, *audio_, *bridge_,
                                                       *report_, *manager_, *start_, *generator_, *doors_,
                                                       options.backgroundWork});
  engine.GetHttp().SetTimeouts(settings_->connectTimeoutMs, settings_->requestTimeoutMs);
  RegisterPanels();
}

// The closing is done in the destructor's body because members are destroyed only after it ends.
// The model, the manager and the context are therefore still alive while the screens go.
GameWorld::~GameWorld() {
  // Screens go first: their tubes tell the level controller when they go.
  engine_.Panels().CloseAll();
  engine_.Panels().Flush();
}

void GameWorld::RegisterPanels() {
  PanelManager& panels = engine_.Panels();
  GameContext& ctx = *context_;
  Scheduler& scheduler = engine_.GetScheduler();
  const ScreenContext screen{ctx, *settings_};
  const ShopContext shop{engine_, *model_, *audio_, *bridge_, *start_, *doors_};
  // core
  GamePanel::Register(panels, ctx);
  TestPanel::Register(panels, ctx);
  GuideUIPanel::Register(panels, ctx);
  // meta
  WinPanel::Register(panels, ctx);
  RewardDialog::Register(panels, ctx);
  MovePanel::Register(panels, ctx);
  DailyWinPanel::Register(panels, ctx);
  OpenBoxPanel::Register(panels, ctx);
  CollectionPanel::Register(panels, ctx);
  CollectionGetPanel::Register(panels, ctx);
  // The home screen holds the day just won until the calendar takes it, once.
  ChallengesPanel::Register(panels, ctx, settings_->calendarUrl, [&panels] {
    auto* home = panels.Find<HomePanel>(HomePanel::kName);
    if (!home) return 0;
    const int day = home->dailyCollect;
    // Clearing the day here is what makes the handover happen once: with dailyCollect at 17 the
    // first call gives 17 and the next gives 0, the same answer as when no home screen exists.
    home->dailyCollect = 0;
    return day;
  });
  // ui
  HomePanel::Register(panels, screen);
  SettingDialog::Register(panels, screen);
  AppraisalPanel::Register(panels, screen);
  GameUpdatePanel::Register(panels);
  ErrorPanel::Register(panels);
  Toast::Register(panels, scheduler, *bridge_);
  QuickBreakPanel::Register(panels, scheduler, *bridge_);
  SPLevelStartPanel::Register(panels, ctx);
  // bridge
  ShopPanel::Register(panels, shop);
  ADCoinPanel::Register(panels, shop);
  NoADSPanel::Register(panels, shop);
  OpenDoors();
}

// Fills in the callbacks of the ScreenDoors object that the manager and the contexts were given
// while it was still empty. They must be set before Start lets a screen open. Each one captures
// only the panel manager, which belongs to the engine and outlives this world.
void GameWorld::OpenDoors() {
  PanelManager& panels = engine_.Panels();
  ScreenDoors& d = *doors_;
  d.prepareWon = [&panels] { panels.Prepare(WinPanel::kName, Layer::PopUI); };
  d.openWon = [&panels] { panels.Open(WinPanel::kName, Layer::PopUI); };
  d.prepareDailyWon = [&panels] { panels.Prepare(DailyWinPanel::kName, Layer::PopUI); };
  d.openDailyWon = [&panels](int day) {
    auto data = std::make_shared<DailyWinPanelData>();
    data->selectDay = day;
    panels.Open(DailyWinPanel::kName, Layer::PopUI, data);
  };
  d.openHome = [&panels] { panels.Open(HomePanel::kName, Layer::Common); };
  d.openDailyHome = [&panels](int dailyCollect) {
    auto data = std::make_shared<HomePanelData>();
    data->isDaily = true;
    data->dailyCollect = dailyCollect;
    panels.Open(HomePanel::kName, Layer::Common, data);
  };
  d.closeHome = [&panels] { panels.Close(HomePanel::kName); };
  d.openSettings = [&panels](bool showHomeButton) {
    auto data = std::make_shared<SettingDialogData>();
    data->ShowHomeBtn = showHomeButton;
    panels.Open(SettingDialog::kName, Layer::PopUI, data);
  };
  d.openSkins = [&panels] { panels.Open(CollectionPanel::kName, Layer::PopUI); };
  d.openCalendar = [&panels] {
    if (!panels.IsRegistered(ChallengesPanel::kName)) return false;
    panels.Open(ChallengesPanel::kName, Layer::PopUI);
    return true;
  };
  d.openSpecialOffer = [&panels](int spId) {
    auto data = std::make_shared<SPLevelStartPanelData>();
    data->SPId = spId;
    // The pointer is reduced to a yes or no, so the caller learns whether a screen came up without
    // knowing its type.
    return panels.Open(SPLevelStartPanel::kName, Layer::PopUI, data) != nullptr;
  };
  d.toast = [&panels](const std::string& msg) { return OpenToast(panels, msg, /*notice=*/false); };
  d.toastShown = [&panels] { return panels.IsOpen(Toast::kName); };
}

// Debug mode: --debug (on Android the launching intent's "args") or the settings' switch, and
// with a host also the marker app.
bool GameWorld::MarkerInstalled() const {
  // The two switches are looked at first, so in debug mode the host is not asked for its package
  // list at all.
  if (options_.debug || settings_->debug) return true;
  NativeHost* host = host_->Get();
  if (!host) return false;
  try {
    for (const InstalledPackage& p : host->GetInstalledPackages()) {
      // System packages are passed over before the name is compared: one with the marker's own
      // name does not count.
      if (p.flags & host->FlagSystem()) continue;
      if (p.packageName == settings_->markerPackage) return true;
    }
  } catch (const std::exception& e) {
    // A list that cannot be had counts as no marker. The exception must not leave this method,
    // since it is called as a step of the start.
    engine_.GetLog().Engine(std::string("Package list unavailable: ") + e.what());
  }
  return false;
}

// Describes the start as callbacks and leaves their order to GameStart. The timer and the Android
// handle are set up first, so they exist before any step can run.
void GameWorld::Start() {
  StartSteps steps;
  steps.markerInstalled = [this] { return MarkerInstalled(); };
  // The record's save waits for the first frame (FirstFrameShown).
  steps.loadPlayer = [this] { model_->LoadData(GameModel::StartSave::AfterFirstFrame); };
  // Only the tables the first screen needs are read here; the others wait for FirstFrameShown,
  // which keeps the first frame early.
  steps.loadTables = [this] { return LoadTables(true); };
  steps.currentLevel = [this] { return model_->Data().CurrentLevel; };
  steps.removeSplash = [this] { bridge_->RemoveSplash(); };
  // Both this step and openHome lead to OpenFirstScreen, which chooses between level and home
  // itself. That way neither road gets around the check for damaged tables.
  steps.startFirstLevel = [this] { OpenFirstScreen(); };
  steps.openHome = [this] { OpenFirstScreen(); };
  steps.showBanner = [this] { bridge_->ShowBanner(true); };
  manager_->StartTimer();
  handle_ = std::make_unique<AndroidHandle>(engine_.Host(), engine_.Events(), engine_.GetLog(),
                                            engine_.GetScheduler(), engine_.Panels(), *bridge_, *report_);
  start_->Start(steps);
}

// The save comes first, so the record that was held back at the start is dealt with before the
// remaining tables are read and possibly fail.
void GameWorld::FirstFrameShown() {
  model_->SaveIfOwed();
  LoadLaterTables();
}

// Reads the tables and forgets any earlier failure first, so that a retry is judged by the new
// reading alone. Returns false with startError_ and startReason_ set when a table fails.
bool GameWorld::LoadTables(bool firstScreen) {
  startError_.clear();
  startReason_.clear();
  const TableLoadReport report = firstScreen ? tables_->LoadFirstScreen() : tables_->LoadData();
  if (report.ok()) {
    // Done only after a good reading: a collection table that failed to load could not tell a
    // known skin from an unknown one. The record must be loaded by now, since its skins are what
    // is checked.
    const auto& skins = tables_->collectionAllDatas();
    for (const std::string& line : SkinBook::KeepKnownSkins(model_->Data(), [&skins](int id) { return skins.contains(id); }))
      engine_.GetLog().Warning("Stored skin: " + line);
  } else {
    TableFailed(report);
  }
  // The ball pictures follow the record's skin, as the tables leave it.
  manager_->SetCollectionInfo();
  return report.ok();
}

// Splits a failure in two: the player is told which table is damaged, for example that its table
// "Daily" could not be read, while the reader's own message is kept for the log. Setting
// startError_ also blocks the start until the next LoadTables.
void GameWorld::TableFailed(const TableLoadReport& report) {
  startError_ = "Some of the game's files are damaged: its table \"" + report.failedTable +
                "\" could not be read. Reinstalling the game puts it right.";
  startReason_ = report.error;
}

void GameWorld::LoadLaterTables() {
  if (!startError_.empty()) return;  // the error screen is up already; Try again reads them all
  const TableLoadReport report = tables_->LoadLater();
  if (report.ok()) return;
  TableFailed(report);
  // By now a screen is already open, unlike a failure during the start. All of them are closed so
  // that nobody plays on beneath the error screen with tables missing.
  engine_.Panels().CloseAll();
  ShowStartError();
}

// True when the game cannot go on, either because a table failed or because the record's current
// level is missing or empty. The second finding is stored in startError_ too, so it stays until
// LoadTables clears it, and each blocked call writes the reason to the log again.
bool GameWorld::StartBlocked() {
  if (startError_.empty()) {
    const int level = model_->Data().CurrentLevel;
    // The table is searched by this key and not by the level number. The player's text names the
    // level, the log's text names both.
    const int key = manager_->LevelKey(level, false);
    const LevelData* record = tables_->levels().find(key);
    if (!record || !record->HasBalls()) {
      startError_ = "Level " + std::to_string(level) +
                    " cannot be played with the game's levels as they are. Reinstalling the game puts it right.";
      startReason_ = "Level " + std::to_string(level) + " cannot be played: " +
                     (record ? "the level table's record " + std::to_string(key) + " has no balls to sort"
                             : "the level table has no record " + std::to_string(key));
    }
  }
  if (startError_.empty()) return false;
  // The reason reaches standard error even outside debug mode, where the log drops it.
  engine_.GetLog().Engine(startReason_);
  return true;
}

// Opens the error screen if the start is blocked and tells whether it did, so the caller knows not
// to open another screen.
bool GameWorld::ShowStartError() {
  if (!StartBlocked()) return false;
  auto data = std::make_shared<ErrorPanelData>();
  data->msg = startError_;
  data->retry = [this] { RetryStart(); };
  // The quit hook is taken as it is now, so SetQuitHook has to be called before Start, as Game
  // does.
  data->quit = quit_;
  engine_.Panels().Open(ErrorPanel::kName, Layer::Common, data);
  return true;
}

// Chooses the first screen: the error screen if the start is blocked, the level itself when the
// record stands at level 1, otherwise the home screen.
void GameWorld::OpenFirstScreen() {
  if (!ShowStartError()) {
    if (model_->Data().CurrentLevel == 1) {
      manager_->StartLevel(true, 0);
    } else {
      engine_.Panels().Open(HomePanel::kName, Layer::Common);
      // A full coin slider's reward that was never claimed (the game was killed or quit with
      // its dialog open) is still owed: the dialog asks again.
      if (model_->Data().CoinRewardsOwed > 0) engine_.Panels().Open(RewardDialog::kName, Layer::PopUI);
    }
  }
  // Comes last and on every path, the error screen included, so that the notice lies over whatever
  // was opened.
  ShowStartOverNotice();
}

void GameWorld::ShowStartOverNotice() {
  if (!startOverOwed_) return;
  // The flag is dropped before the notice is shown, so a later pass through OpenFirstScreen after
  // a retry does not repeat it.
  startOverOwed_ = false;
  ShowNotice(GameModel::kStartOverNotice);
}

// A toast where the game has one, else a line in the engine's log.
void GameWorld::ShowNotice(const char* text) {
  if (!OpenToast(engine_.Panels(), text, /*notice=*/true)) engine_.GetLog().Engine(text);
}

// Reads the tables again from the error screen's button. The error screen is closed only once
// nothing blocks the start, so the player is not left with an empty canvas.
void GameWorld::RetryStart() {
  LoadTables();
  if (StartBlocked()) return;  // the error screen stays, saying the same
  engine_.Panels().Close(ErrorPanel::kName);
  OpenFirstScreen();
}

// Loads the record and then the tables again without choosing a screen. Unlike at the start, a
// failure only goes to the log and no error screen opens.
void GameWorld::Load() {
  model_->LoadData();
  if (!LoadTables()) engine_.GetLog().Engine(startReason_);
  ShowStartOverNotice();
}

void GameWorld::OnPause() {
  model_->OnAppPause();
  ShowRewardButtons();
}
void GameWorld::OnResume() { ShowRewardButtons(); }

// A rewarded ad that paused the app may never answer: the reward dialog's buttons come back.
void GameWorld::ShowRewardButtons() {
  // Find gives null when the dialog is not there, and then nothing happens. Pausing and resuming
  // both come through here and make the same call.
  if (auto* dialog = engine_.Panels().Find<RewardDialog>(RewardDialog::kName)) dialog->OnApplicationPause();
}
void GameWorld::OnQuit() { model_->OnAppQuit(); }

// Describes the board as the console's board command prints it. Without a game screen the answer
// still has all its keys: tubes is an empty array and hint is null.
nlohmann::ordered_json GameWorld::BoardJson() const {
  nlohmann::ordered_json tubes = nlohmann::ordered_json::array();
  GamePanel* screen = engine_.Panels().Find<GamePanel>(GamePanel::kName);
  if (screen) {
    for (BottleController* tube : screen->Board()) {
      nlohmann::ordered_json balls = nlohmann::ordered_json::array();
      for (int i = 0; i < tube->GetBallsAmount(); ++i) {
        BallController* b = tube->balls[static_cast<size_t>(i)];
        nlohmann::ordered_json ball;
        ball["color"] = b->GetColorIndex();
        ball["cover"] = b->CoverShown();
        ball["shown"] = b->ColorShown();
        balls.push_back(std::move(ball));
      }
      nlohmann::ordered_json t;
      t["name"] = tube->GetNode().Name();
      t["capacity"] = tube->TopPosIndex;
      t["done"] = tube->GetIsDone();
      t["moving"] = tube->AnyBallIsMoving();
      t["balls"] = std::move(balls);
      tubes.push_back(std::move(t));
    }
  }
  nlohmann::ordered_json board;
  board["tubes"] = std::move(tubes);
  // Stays null unless a hint is on show. A suggested move becomes an object with from and to, a
  // dead end becomes the plain string "dead".
  nlohmann::ordered_json hint = nullptr;
  if (const HintController* h = screen ? screen->Hint() : nullptr) {
    if (h->GetShown() == HintController::Shown::Move) hint = {{"from", h->From()}, {"to", h->To()}};
    else if (h->GetShown() == HintController::Shown::Dead) hint = "dead";
  }
  board["hint"] = std::move(hint);
  const BottleController* lifted = manager_->TubeAt(manager_->FirstBottle);
  // Both branches are wrapped as JSON because a string and a null pointer have no common type for
  // the conditional. With no tube selected the value is null.
  board["selected"] = lifted ? nlohmann::ordered_json(lifted->GetNode().Name()) : nlohmann::ordered_json(nullptr);
  return board;
}

// Each handler captures this world, so the console must not run them after the world is gone;
// Game's destructor drops the console first for that reason.
void GameWorld::RegisterCommands(Console& console) {
  console.Register("daily", [this](const ConsoleArgs&) {
    engine_.Panels().Open(ChallengesPanel::kName, Layer::PopUI);
    return nlohmann::ordered_json::object();
  });
  console.Register("board", [this](const ConsoleArgs&) {
    nlohmann::ordered_json out;
    out["board"] = BoardJson();
    return out;
  });
  console.Register("player", [this](const ConsoleArgs&) {
    nlohmann::ordered_json out;
    // The record is written as text and parsed again, so it appears in the answer as a nested
    // object and not as one quoted string. The ordered type keeps the fields in the order they
    // were written.
    out["player"] = nlohmann::ordered_json::parse(WritePlayerData(model_->Data()));
    return out;
  });
  console.Register("events", [this](const ConsoleArgs&) {
    // Created as an array from the start, so that no events answers with [] and not with null. The
    // ads command below does the same.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : report_->TakeEvents()) {
      nlohmann::ordered_json ev;
      ev["name"] = e.name;
      ev["names"] = e.names;
      ev["values"] = e.values;
      ev["types"] = e.types;
      list.push_back(std::move(ev));
    }
    nlohmann::ordered_json out;
    out["events"] = std::move(list);
    return out;
  });
  console.Register("ads", [this](const ConsoleArgs&) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AdCall& a : bridge_->TakeAdCalls()) {
      nlohmann::ordered_json ad;
      ad["placement"] = a.placement;
      ad["type"] = a.type;
      ad["result"] = a.result;
      list.push_back(std::move(ad));
    }
    nlohmann::ordered_json out;
    out["ads"] = std::move(list);
    return out;
  });
}

}  // namespace Vesmora
