#pragma once
// Owns the player record: loads it at start-up, applies the four events that change it
// (sound and vibration toggles, coins, the remove-ads purchase) and writes it to the
// preference store at fixed moments: after loading, after every coin change, after the
// remove-ads purchase, when the app pauses or quits, and when the model is destroyed.
// Nothing is written before LoadData (or SetData) has run, so a model that never loaded
// cannot overwrite the stored progress with a default record.
// The preference store and the log must outlive the model (it saves in its destructor).

#include <functional>
#include <string>

#include "platform/EventBus.h"
#include "platform/Lifetime.h"
#include "state/PlayerData.h"

namespace Vesmora {

class Prefs;
class Log;
class Clock;

class GameModel final {
 public:
  static constexpr const char* kPrefKey = "PlayerData";
  // Where a stored record that could not be read (wholly or in part) is kept.
  static constexpr const char* kUnreadableKey = "PlayerData.unreadable";

  // Subscribes the four handlers (103, 104, 106, 102); they end with the model.
  GameModel(EventBus& events, Prefs& prefs, Log& log, const Clock& clock);
  ~GameModel();
  GameModel(const GameModel&) = delete;
  GameModel& operator=(const GameModel&) = delete;

  PlayerData& Data() { return data_; }
  const PlayerData& Data() const { return data_; }
  void SetData(PlayerData data);

  // Reads the record (default when absent or "null"), migrates old skin ids, dates the first
  // start, then saves. A stored text that does not fit is kept under kUnreadableKey first.
  void LoadData();
  // False when the store refused the write (logged) or nothing has been loaded yet.
  bool SaveData();

  // Event handlers.
  void UpdateAudioSetting(int eventId, const EventArgs& args);
  void UpdateShankSetting(int eventId, const EventArgs& args);
  void AddCoin(int eventId, const EventArgs& args);
  void BuyProductSuccessed(int eventId, const EventArgs& args);

  // The app went to the background: report "level_out" through the hook, then save.
  void OnAppPause();
  void OnAppQuit();

  // Wired by the composition root: the bridge's ShowBanner, and the "level_out" report.
  void SetBannerHook(std::function<void(bool show)> hook) { showBanner_ = std::move(hook); }
  void SetLevelOutHook(std::function<void(int currentLevel)> hook) { levelOut_ = std::move(hook); }

 private:
  bool KeepUnreadable(const std::string& text, const std::string& why);
  void Migrate();

  EventBus& events_;
  Prefs& prefs_;
  Log& log_;
  const Clock& clock_;
  PlayerData data_;
  bool loaded_ = false;
  std::function<void(bool)> showBanner_;
  std::function<void(int)> levelOut_;
  Lifetime life_;  // last: the subscriptions end after the destructor's save
};

}  // namespace Vesmora
