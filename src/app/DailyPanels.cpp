/*
 * Tells the panel manager how to make three screens and gives the console a command that opens one
 * of them. The factories hold the world by reference, so the world must outlive them, and its
 * context and settings are read only when a factory runs.
 */
#include "app/DailyPanels.h"

#include <memory>

#include "app/GameWorld.h"
#include <nlohmann/json.hpp>

#include "platform/Console.h"
#include "meta/ChallengesPanel.h"
#include "meta/DailyWinPanel.h"
#include "meta/OpenBoxPanel.h"
#include "platform/Engine.h"
#include "platform/PanelManager.h"
#include "state/GameSettings.h"
#include "state/PanelNames.h"
#include "ui/HomePanel.h"

namespace Vesmora {

void RegisterDailyPanels(GameWorld& world) {
  PanelManager& panels = world.GetEngine().Panels();
  panels.Register(PanelNames::ChallengesPanel, PanelNames::ChallengesPanel, [&world] {
    PanelManager& manager = world.GetEngine().Panels();
    // The home screen holds the day just won until the calendar takes it, once.
    auto takeDailyCollect = [&manager] {
      // The home screen is looked up at each call because it may not exist; without it the answer
      // is 0. Reading also clears: if dailyCollect is 17, this call returns 17 and the next
      // returns 0.
      auto* home = manager.Find<HomePanel>(PanelNames::HomePanel);
      if (!home) return 0;
      const int day = home->dailyCollect;
      home->dailyCollect = 0;
      return day;
    };
    return std::make_unique<ChallengesPanel>(world.Context(), world.Settings().calendarUrl, takeDailyCollect);
  });
  panels.Register(PanelNames::OpenBoxPanel, PanelNames::OpenBoxPanel,
                  [&world] { return std::make_unique<OpenBoxPanel>(world.Context()); });
  panels.Register(PanelNames::DailyWinPanel, PanelNames::DailyWinPanel,
                  [&world] { return std::make_unique<DailyWinPanel>(world.Context()); });
}

void RegisterDailyCommands(GameWorld& world, Console& console) {
  console.Register("daily", [&world](const ConsoleArgs&) {
    world.GetEngine().Panels().Open(PanelNames::ChallengesPanel, Layer::PopUI);
    return nlohmann::ordered_json::object();
  });
}

}  // namespace Vesmora
