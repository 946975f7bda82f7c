#include "app/GameWorld.h"

#include <nlohmann/json.hpp>

#include "app/DailyPanels.h"
#include "app/HomePanels.h"
#include "app/SkinPanels.h"
#include "app/TutorialPanels.h"
#include "app/WinPanels.h"
#include "content/LevelData.h"
#include "meta/SkinBook.h"
#include "ui/ErrorPanel.h"
#include "ui/QuickBreakPanel.h"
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
#include "state/PanelNames.h"
#include "state/PanelRecords.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"

namespace Vesmora {

GameWorld::GameWorld(Engine& engine, const WorldOptions& options)
    : engine_(engine), options_(options), host_(std::make_unique<HostSlot>()) {
  host_->Set(options.host);
  Log& log = engine.GetLog();
  if (!options.settingsFile.empty()) {
    // The settings' debug switch turns the log on as --debug does, before the settings' own
    // messages are written: a silent first read finds the switch.
    Log silent;
    silent.SetEcho(false);
    if (GameSettings::Load(options.settingsFile, silent).debug) log.SetLevel(LogLevel::Info);
  }
  settings_ = std::make_unique<GameSettings>(
      options.settingsFile.empty() ? GameSettings{} : GameSettings::Load(options.settingsFile, log));
  model_ = std::make_unique<GameModel>(engine.Events(), engine.GetPrefs(), log, engine.GetClock());
  tables_ = std::make_unique<LoadTable>(
      [this](const std::string& name) {
        ResourceLoader loader(engine_.GetResources());
        return loader.LoadText(name);
      },
      log);
  audio_ = std::make_unique<AudioManager>(engine.GetAudio(), *model_);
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
  manager_ = std::make_unique<GameManager>(engine, *model_, *tables_, *audio_, *bridge_, *report_);
  context_ = std::make_unique<GameContext>(GameContext{engine, *model_, *tables_, *audio_, *bridge_,
                                                       *report_, *manager_, *start_, *generator_,
                                                       options.backgroundWork});
  engine.GetHttp().SetTimeouts(settings_->connectTimeoutMs, settings_->requestTimeoutMs);
  RegisterPanels();
}

GameWorld::~GameWorld() {
  // Screens go first: their tubes tell the level controller when they go.
  engine_.Panels().CloseAll();
  engine_.Panels().Flush();
}

void GameWorld::RegisterPanels() {
  PanelManager& panels = engine_.Panels();
  panels.Register(PanelNames::GamePanel, PanelNames::GamePanel,
                  [this] { return std::make_unique<GamePanel>(*context_); });
  panels.Register(PanelNames::TestPanel, PanelNames::TestPanel,
                  [this] { return std::make_unique<TestPanel>(*context_); });
  RegisterWinPanels(panels, *context_);
  RegisterDailyPanels(*this);
  panels.Register(PanelNames::ErrorPanel, PanelNames::ErrorPanel, [] { return std::make_unique<ErrorPanel>(); });
  panels.Register(PanelNames::QuickBreakPanel, PanelNames::QuickBreakPanel, [this] {
    return std::make_unique<QuickBreakPanel>(engine_.GetScheduler(), *bridge_);
  });
  RegisterSkinPanels(panels, *context_);
  RegisterTutorial(panels, *context_);
  RegisterHomePanels(panels, *context_, *settings_);
}

// Debug mode: --debug (on Android the launching intent's "args") or the settings' switch, and
// with a host also the marker app.
bool GameWorld::MarkerInstalled() const {
  if (options_.debug || settings_->debug) return true;
  NativeHost* host = host_->Get();
  if (!host) return false;
  try {
    for (const InstalledPackage& p : host->GetInstalledPackages()) {
      if (p.flags & host->FlagSystem()) continue;
      if (p.packageName == settings_->markerPackage) return true;
    }
  } catch (const std::exception& e) {
    engine_.GetLog().Engine(std::string("Package list unavailable: ") + e.what());
  }
  return false;
}

void GameWorld::Start() {
  StartSteps steps;
  steps.markerInstalled = [this] { return MarkerInstalled(); };
  // The ball pictures follow the loaded record's skin, so they are loaded right after it.
  steps.loadPlayer = [this] {
    model_->LoadData();
    manager_->SetCollectionInfo();
  };
  steps.loadTables = [this] { return LoadTables(); };
  steps.currentLevel = [this] { return model_->Data().CurrentLevel; };
  steps.removeSplash = [this] { bridge_->RemoveSplash(); };
  steps.startFirstLevel = [this] { OpenFirstScreen(); };
  steps.openHome = [this] { OpenFirstScreen(); };
  steps.showBanner = [this] { bridge_->ShowBanner(true); };
  manager_->StartTimer();
  handle_ = std::make_unique<AndroidHandle>(engine_.Host(), engine_.Events(), engine_.GetLog(),
                                            engine_.GetScheduler(), engine_.Panels(), *bridge_, *report_);
  start_->Start(steps);
}

bool GameWorld::LoadTables() {
  startError_.clear();
  startReason_.clear();
  const TableLoadReport report = tables_->LoadData();
  if (!report.ok()) {
    startError_ = "Some of the game's files are damaged: its table \"" + report.failedTable +
                  "\" could not be read. Reinstalling the game puts it right.";
    startReason_ = report.error;
    return false;
  }
  const auto& skins = tables_->collectionAllDatas();
  for (const std::string& line : SkinBook::KeepKnownSkins(model_->Data(), [&skins](int id) { return skins.contains(id); }))
    engine_.GetLog().Warning("Stored skin: " + line);
  manager_->SetCollectionInfo();
  return true;
}

bool GameWorld::StartBlocked() {
  if (startError_.empty()) {
    const int level = model_->Data().CurrentLevel;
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

bool GameWorld::ShowStartError() {
  if (!StartBlocked()) return false;
  auto data = std::make_shared<ErrorPanelData>();
  data->msg = startError_;
  data->retry = [this] { RetryStart(); };
  data->quit = quit_;
  engine_.Panels().Open(PanelNames::ErrorPanel, Layer::Common, data);
  return true;
}

void GameWorld::OpenFirstScreen() {
  if (!ShowStartError()) {
    if (model_->Data().CurrentLevel == 1) {
      manager_->StartLevel(true, 0);
    } else {
      engine_.Panels().Open(PanelNames::HomePanel, Layer::Common);
      // A full coin slider's reward that was never claimed (the game was killed or quit with
      // its dialog open) is still owed: the dialog asks again.
      if (model_->Data().CoinRewardsOwed > 0) engine_.Panels().Open(PanelNames::RewardDialog, Layer::PopUI);
    }
  }
  ShowStartOverNotice();
}

void GameWorld::ShowStartOverNotice() {
  if (!startOverOwed_) return;
  startOverOwed_ = false;
  ShowNotice(GameModel::kStartOverNotice);
}

// A toast where the game has one, else a line in the engine's log.
void GameWorld::ShowNotice(const char* text) {
  PanelManager& panels = engine_.Panels();
  if (!panels.IsRegistered(PanelNames::Toast)) {
    engine_.GetLog().Engine(text);
    return;
  }
  auto data = std::make_shared<ToastData>();
  data->msg = text;
  data->notice = true;
  panels.Open(PanelNames::Toast, Layer::PopUI, data);
}

void GameWorld::RetryStart() {
  LoadTables();
  if (StartBlocked()) return;  // the error screen stays, saying the same
  engine_.Panels().Close(PanelNames::ErrorPanel);
  OpenFirstScreen();
}

void GameWorld::Load() {
  model_->LoadData();
  if (!LoadTables()) engine_.GetLog().Engine(startReason_);
  manager_->SetCollectionInfo();
  ShowStartOverNotice();
}

void GameWorld::OnPause() {
  model_->OnAppPause();
  WinPanelsOnPause(engine_.Panels());
}
void GameWorld::OnResume() { WinPanelsOnPause(engine_.Panels()); }
void GameWorld::OnQuit() { model_->OnAppQuit(); }

nlohmann::ordered_json GameWorld::BoardJson() const {
  nlohmann::ordered_json tubes = nlohmann::ordered_json::array();
  GamePanel* screen = engine_.Panels().Find<GamePanel>(PanelNames::GamePanel);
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
  nlohmann::ordered_json hint = nullptr;
  if (const HintController* h = screen ? screen->Hint() : nullptr) {
    if (h->GetShown() == HintController::Shown::Move) hint = {{"from", h->From()}, {"to", h->To()}};
    else if (h->GetShown() == HintController::Shown::Dead) hint = "dead";
  }
  board["hint"] = std::move(hint);
  const BottleController* lifted = manager_->TubeAt(manager_->FirstBottle);
  board["selected"] = lifted ? nlohmann::ordered_json(lifted->GetNode().Name()) : nlohmann::ordered_json(nullptr);
  return board;
}

void GameWorld::RegisterCommands(Console& console) {
  RegisterDailyCommands(*this, console);
  console.Register("board", [this](const ConsoleArgs&) {
    nlohmann::ordered_json out;
    out["board"] = BoardJson();
    return out;
  });
  console.Register("player", [this](const ConsoleArgs&) {
    nlohmann::ordered_json out;
    out["player"] = nlohmann::ordered_json::parse(WritePlayerData(model_->Data()));
    return out;
  });
  console.Register("events", [this](const ConsoleArgs&) {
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
