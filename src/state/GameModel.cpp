#include "state/GameModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/PlayerDataJson.h"
#include "state/Saturating.h"

namespace Vesmora {

GameModel::GameModel(EventBus& events, Prefs& prefs, Log& log, const Clock& clock)
    : events_(events), prefs_(prefs), log_(log), clock_(clock) {
  auto bind = [this](GameEvent e, void (GameModel::*handler)(int, const EventArgs&)) {
    events_.Subscribe(life_, Id(e), [this, handler](int id, const EventArgs& args) { (this->*handler)(id, args); });
  };
  bind(GameEvent::UpdateAudioSetting, &GameModel::UpdateAudioSetting);
  bind(GameEvent::UpdateShakeSetting, &GameModel::UpdateShankSetting);
  bind(GameEvent::AddCoin, &GameModel::AddCoin);
  bind(GameEvent::BuyProductSuccessed, &GameModel::BuyProductSuccessed);
}

GameModel::~GameModel() { SaveData(); }

void GameModel::SetData(PlayerData data) {
  data_ = std::move(data);
  loaded_ = true;
}

void GameModel::LoadData(StartSave save) {
  // The store found its file damaged and started afresh: said once, in the game's words.
  if (const Prefs::ReadResult aside = prefs_.Read(Prefs::kMovedAsideKey); aside.status == Prefs::ReadStatus::Found) {
    log_.Error("The preference store was damaged and kept as " + aside.value + "; play starts over");
    if (startOver_) startOver_();
    prefs_.Delete(Prefs::kMovedAsideKey);
  }
  Prefs::ReadResult stored = prefs_.Read(kPrefKey);
  // A lock held a moment by another process passes; start-up can afford a few tries.
  for (int i = 1; i < kLoadTries && stored.status == Prefs::ReadStatus::Failed; ++i)
    stored = prefs_.Read(kPrefKey);
  if (stored.status == Prefs::ReadStatus::Failed) {
    // Not "not set": the player's record is there but out of reach. Play from a default
    // record in memory and never write it over the stored one.
    storedUnread_ = true;
    log_.Error("The stored player record could not be read; playing from memory, and the "
               "stored record is left as it is");
    StoreFailed();
  }
  // No record (or a stored "null"): the default one, as reading its own text would give,
  // without writing and parsing that text on the way to the first board.
  const bool recorded = stored.status == Prefs::ReadStatus::Found && stored.value != "null";
  PlayerDataReadResult read;
  if (recorded) {
    read = ReadPlayerData(stored.value);
  } else {
    read.parsed = true;
    read.data = PlayerData("");
  }
  bool safeToOverwrite = true;
  if (!read.parsed) {
    safeToOverwrite = KeepUnreadable(stored.value, "is not a JSON object; starting from the default record");
    // Nothing of it could be read: play starts over, and the player is told so (its text kept).
    if (safeToOverwrite && startOver_) startOver_();
  } else if (!read.problems.empty()) {
    std::string why = "does not fit in part (the rest was read):";
    for (const std::string& p : read.problems) why += " " + p + ";";
    safeToOverwrite = KeepUnreadable(stored.value, why);
  }
  data_ = std::move(read.data);
  loaded_ = true;
  // Levels count from 1: a record below that (damaged or written by a faulty build) starts over
  // at level 1 rather than naming a level that does not exist.
  if (data_.CurrentLevel < 1) {
    log_.Error("The stored player record names level " + std::to_string(data_.CurrentLevel) +
               "; it reads as level 1");
    data_.CurrentLevel = 1;
  }

  Migrate();
  if (data_.FirstOpenTimeStr.empty() || data_.FirstOpenTimeStr == "0")
    data_.FirstOpenTimeStr = ShortDate(clock_.LocalNow());
  // The original text could not be set aside: leave it in place until the next save. A record
  // that loading left exactly as it was stored is not written again: the synced write would
  // only hold up the first frame.
  const bool unchanged = stored.status == Prefs::ReadStatus::Found && WritePlayerData(data_) == stored.value;
  if (!safeToOverwrite || storedUnread_ || unchanged) return;
  if (save == StartSave::AfterFirstFrame)
    saveOwed_ = true;
  else
    SaveData();
}

bool GameModel::KeepUnreadable(const std::string& text, const std::string& why) {
  // A copy kept from an earlier start stays: a later unreadable text takes the next free key.
  std::string key = kUnreadableKey;
  bool kept = false;
  for (int n = 2; n <= kMaxUnreadableCopies + 1; ++n) {
    const Prefs::ReadResult there = prefs_.Read(key);
    if (there.status == Prefs::ReadStatus::Found && there.value == text) {
      kept = true;
      break;
    }
    if (there.status == Prefs::ReadStatus::Missing) {
      kept = prefs_.Set(key, text);
      break;
    }
    if (there.status == Prefs::ReadStatus::Failed) break;
    key = std::string(kUnreadableKey) + "." + std::to_string(n);
  }
  log_.Error(std::string("The stored player record ") + why +
             (kept ? ". Its text is kept under \"" + key + "\""
                   : std::string(". Keeping its text failed too")));
  return kept;
}

void GameModel::StoreFailed() {
  if (noticeShown_) return;
  noticeShown_ = true;
  if (storeNotice_) storeNotice_();
}

// Records of an older version owned skins with ids 1, 2, 3 ...: they get the default skins.
void GameModel::Migrate() {
  auto& ids = data_.CollectionDataIds;
  if (std::find(ids.begin(), ids.end(), 1) == ids.end()) return;
  data_.ThemeId = GameConst::DefaultTheme;
  data_.TubeId = GameConst::DefaultTube;
  data_.BallId = GameConst::DefaultBall;
  data_.BGId = GameConst::DefaultBG;
  ids = {GameConst::DefaultTheme, GameConst::DefaultBall, GameConst::DefaultTube, GameConst::DefaultBG};
}

bool GameModel::Grant(const std::function<void(PlayerData&)>& change) {
  ++grantDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  };
  {
    Leave leave{grantDepth_};
    change(data_);
  }
  if (grantDepth_ > 0) return true;  // the outer grant writes
  const bool saved = SaveData();
  if (refreshOwed_) {
    refreshOwed_ = false;
    events_.Send(Id(GameEvent::RefreshUserCoin));
  }
  return saved;
}

bool GameModel::SaveData() {
  if (grantDepth_ > 0) return true;  // the grant under way writes at its end
  if (!loaded_) {
    log_.Warning("Player record not saved: it has not been loaded yet");
    return false;
  }
  if (storedUnread_) {
    // Only once the store shows nothing is there may this session's record be written.
    if (prefs_.Read(kPrefKey).status != Prefs::ReadStatus::Missing) {
      log_.Error("Player record not saved: the stored one could not be read at start and is kept");
      StoreFailed();
      return false;
    }
    storedUnread_ = false;
  }
  if (prefs_.Set(kPrefKey, WritePlayerData(data_))) {
    saveOwed_ = false;
    return true;
  }
  log_.Error("Saving the player record failed; the stored one is kept and the next save tries again");
  StoreFailed();
  return false;
}

void GameModel::UpdateAudioSetting(int, const EventArgs&) { data_.OpenedAudio = !data_.OpenedAudio; }

void GameModel::UpdateShankSetting(int, const EventArgs&) { data_.OpenedShake = !data_.OpenedShake; }

void GameModel::AddCoin(int, const EventArgs& args) {
  if (args.empty() || !std::holds_alternative<int>(args[0])) {
    log_.Error("AddCoin ignored: its first argument is not an int amount");
    return;
  }
  // No bound is applied, but an int overflow would corrupt the balance: it stops at the limits.
  const std::int64_t sum = static_cast<std::int64_t>(data_.Coin) + std::get<int>(args[0]);
  data_.Coin = SaturatingAdd(data_.Coin, std::get<int>(args[0]));
  if (data_.Coin != sum) log_.Warning("AddCoin: the balance stops at the int limit");
  if (grantDepth_ > 0) {
    // Part of a grant: the grant writes once and then tells the screens.
    refreshOwed_ = true;
    return;
  }
  SaveData();
  events_.Send(Id(GameEvent::RefreshUserCoin));
}

void GameModel::BuyProductSuccessed(int eventId, const EventArgs& args) {
  if (eventId != Id(GameEvent::BuyProductSuccessed) || args.empty()) return;
  const auto* product = std::get_if<std::string>(&args[0]);
  if (!product || *product != GameConst::BuyNOADSProductId) return;
  data_.NoADS = true;
  if (showBanner_) showBanner_(false);
  // A paid purchase must reach storage now, not at the next pause: a crash would lose it.
  SaveData();
}

void GameModel::OnAppPause() {
  if (levelOut_) levelOut_(data_.CurrentLevel);
  SaveData();
}

void GameModel::OnAppQuit() { SaveData(); }

}  // namespace Vesmora
