#pragma once
// The screens a layer opens that live in a layer above it (or beside it: meta and ui). A layer
// never includes another layer's screen, so the composition root wires each door to the
// screen's own name and record. Every door is wired in a game world.

#include <functional>
#include <string>

namespace Vesmora {

struct ScreenDoors {
  // The won screen of a level (meta): built ahead, hidden, while the last balls settle; opened.
  std::function<void()> prepareWon;
  std::function<void()> openWon;
  // The daily board's won screen (meta) for the day played.
  std::function<void()> prepareDailyWon;
  std::function<void(int day)> openDailyWon;
  // The home screen (ui); `daily`: with the calendar, `dailyCollect` the day just won or -1.
  std::function<void()> openHome;
  std::function<void(int dailyCollect)> openDailyHome;
  std::function<void()> closeHome;
  // The settings dialog (ui), with its home button over the board.
  std::function<void(bool showHomeButton)> openSettings;
  // The skins screen (meta).
  std::function<void()> openSkins;
  // The daily calendar (meta); false when the game has none.
  std::function<bool()> openCalendar;
  // The special level's offer (ui); false when it did not open.
  std::function<bool(int spId)> openSpecialOffer;
  // A short message (ui); false when the game has no toast. Whether one is showing.
  std::function<bool(const std::string& msg)> toast;
  std::function<bool()> toastShown;
};

}  // namespace Vesmora
