#pragma once
// Registers the daily challenge's screens with the panel manager: the calendar, the box dialog
// and the daily-won screen.

namespace Vesmora {

class GameWorld;
class Console;

void RegisterDailyPanels(GameWorld& world);
// `daily`: opens the calendar as the home screen's daily button does (without its event), so
// scripts reach it from any screen.
void RegisterDailyCommands(GameWorld& world, Console& console);

}  // namespace Vesmora
