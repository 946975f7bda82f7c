#pragma once
// Owns the player record: loads it at start-up, applies the four events that change it
// (sound and vibration toggles, coins, the remove-ads purchase) and writes it to the
// preference store at fixed moments: after loading (or, at start-up, once the first frame is
// on screen), after every coin change, after the
// remove-ads purchase, when the app pauses or quits, and when the model is destroyed; the
// level flow and the game screen also save after every won level and every ad reward, so a
// crash or a killed process loses nothing earned.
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
  // Where a stored record that could not be read (wholly or in part) is kept; later ones take
  // kUnreadableKey.2, .3 ... so an earlier copy is never overwritten.
  static constexpr const char* kUnreadableKey = "PlayerData.unreadable";
  static constexpr int kMaxUnreadableCopies = 20;
  // The words of the notice shown once a session when progress cannot be stored.
  static constexpr const char* kStoreNotice = "Your progress cannot be saved right now";
  // Shown once when the saved game was damaged, set aside, and play starts over.
  static constexpr const char* kStartOverNotice =
      "Your saved game was damaged and could not be read, so play starts over. A copy of it was kept.";

  // Subscribes the four handlers (103, 104, 106, 102); they end with the model.
  GameModel(EventBus& events, Prefs& prefs, Log& log, const Clock& clock);
  ~GameModel();
  GameModel(const GameModel&) = delete;
  GameModel& operator=(const GameModel&) = delete;

  PlayerData& Data() { return data_; }
  const PlayerData& Data() const { return data_; }
  void SetData(PlayerData data);

  // Reads the record (default when absent or "null"), migrates old skin ids, dates the first
  // start, then saves (a record loading left as it was stored is not written again). A stored
  // text that does not fit is kept under kUnreadableKey first, at once.
  // A record the store could not read (an I/O error, a lock) is not taken for absent: play
  // goes on from a default record in memory that is never written over the stored one.
  // With `AfterFirstFrame` the closing save is left owed (SaveOwed) for the start-up to make
  // once the first frame is on screen: a synced write would hold that frame up. Any save in
  // between makes it, and so does the model's end.
  enum class StartSave { Now, AfterFirstFrame };
  void LoadData(StartSave save = StartSave::Now);
  // The save loading left owed, while no save has been made since.
  bool SaveOwed() const { return saveOwed_; }
  // Makes the owed save; true when none was owed or the write went through.
  bool SaveIfOwed() { return !saveOwed_ || SaveData(); }
  // False when the store refused the write (logged, and the notice hook runs once a session)
  // or nothing has been loaded yet. Every save moment tries the store again. Inside a Grant
  // the write waits for the grant's end, so a grant is one write.
  bool SaveData();

  // The one way to give or take what the player earns: `change` edits the record in memory
  // (coins through the AddCoin event, stocks, skins, claim marks ...), then the whole record
  // is written once, before anyone is told of the new balance (RefreshUserCoin is sent after
  // the write). A grant opened inside another is part of the outer one. The record is one
  // value in the store, so the write leaves it as before the grant or as after it.
  // Returns what the write returned (true when an outer grant will write).
  bool Grant(const std::function<void(PlayerData&)>& change);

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
  // Tells the player that progress cannot be stored; runs at most once a session.
  void SetStoreNoticeHook(std::function<void()> hook) { storeNotice_ = std::move(hook); }
  // Tells the player that the saved game was damaged and play starts over (kStartOverNotice).
  void SetStartOverHook(std::function<void()> hook) { startOver_ = std::move(hook); }

 private:
  static constexpr int kLoadTries = 20;
  bool KeepUnreadable(const std::string& text, const std::string& why);
  void StoreFailed();
  void Migrate();

  EventBus& events_;
  Prefs& prefs_;
  Log& log_;
  const Clock& clock_;
  PlayerData data_;
  bool loaded_ = false;
  bool storedUnread_ = false;  // the stored record exists but could not be read
  bool saveOwed_ = false;      // LoadData's save waits for the first frame
  bool noticeShown_ = false;
  int grantDepth_ = 0;       // Grant calls under way
  bool refreshOwed_ = false; // coins changed inside a grant: RefreshUserCoin after the write
  std::function<void(bool)> showBanner_;
  std::function<void(int)> levelOut_;
  std::function<void()> storeNotice_;
  std::function<void()> startOver_;
  Lifetime life_;  // last: the subscriptions end after the destructor's save
};

}  // namespace Vesmora
