/*
 * Checks how GameModel loads, changes and saves the player record, using a real event bus and an
 * in-memory store whose failures each test can switch on. A test usually fills the store, builds a
 * model, calls LoadData, then sends events or lifecycle calls and compares three things: the live
 * record, the stored text and the logged errors. LoadData has to come first, since a model that
 * has not loaded writes nothing. Saving also happens when a model is destroyed, so several tests
 * put the model in an inner scope and look at the store afterwards.
 */
#include "state/GameModel.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "state/GameEvents.h"
#include "state/PlayerDataJson.h"

namespace Vesmora {
namespace {

// A preference store in memory that can refuse writes and counts them.
class MemoryPrefs final : public Prefs {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    // A failed read looks the same as an absent key here; only Read tells the two apart.
    if (failReads) return std::nullopt;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    // Counted before any refusal, so the number is of attempts. A test that expects 0 therefore
    // proves that the model did not even try to write.
    ++writes[key];
    // failWrites refuses every key, while failKey refuses a single one and lets the others
    // through.
    if (failWrites || key == failKey) return false;
    values[key] = value;
    return true;
  }
  ReadResult Read(const std::string& key) override {
    // Tested before Get is called, because Get's empty result would otherwise turn a failure into
    // the default ReadResult used for an absent key.
    if (failReads) return {ReadStatus::Failed, {}};
    auto v = Get(key);
    return v ? ReadResult{ReadStatus::Found, *v} : ReadResult{};
  }
  bool Has(const std::string& key) override { return values.count(key) > 0; }
  void Delete(const std::string& key) override { values.erase(key); }
  void DeleteAll() override { values.clear(); }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    for (auto& [k, v] : values) keys.push_back(k);
    return keys;
  }

  std::map<std::string, std::string> values;
  std::map<std::string, int> writes;
  bool failWrites = false;
  bool failReads = false;
  std::string failKey;
};

class GameModelTest : public ::testing::Test {
 protected:
  // A given start time makes the first-open date predictable: the tests expect 12/23/2025 from it.
  GameModelTest() : clock(1766448000 /* 2025-12-23 00:00 UTC */, 60) {
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Error) errors.push_back(r.text);
    });
  }
  // Parses the text straight from the map, so it works even while failReads is set. It throws if
  // nothing has been stored under the key, which fails the test.
  PlayerData Stored() { return ReadPlayerData(prefs.values.at(GameModel::kPrefKey)).data; }

  // Each test's model is a local variable and so is destroyed before these members, which its
  // final save still needs.
  EventBus bus;
  MemoryPrefs prefs;
  Log log;
  Clock clock;
  std::vector<std::string> errors;
};

TEST_F(GameModelTest, FirstStartSavesTheDefaultRecordDatedToday) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  PlayerData expected("");
  expected.FirstOpenTimeStr = "12/23/2025";
  EXPECT_EQ(model.Data(), expected);
  EXPECT_EQ(Stored(), expected);
  EXPECT_TRUE(errors.empty());
}

TEST_F(GameModelTest, StoredNullStartsFromTheDefaultRecord) {
  prefs.values[GameModel::kPrefKey] = "null";
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  EXPECT_EQ(model.Data().CurrentLevel, 1);
  EXPECT_EQ(model.Data().FirstOpenTimeStr, "12/23/2025");
  // A stored "null" counts as having no record, not as damaged text, so no copy is put aside.
  EXPECT_FALSE(prefs.Has(GameModel::kUnreadableKey));
}

TEST_F(GameModelTest, LoadKeepsAStoredFirstOpenDate) {
  prefs.values[GameModel::kPrefKey] = R"({"CurrentLevel":12,"FirstOpenTimeStr":"3/4/2025"})";
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  EXPECT_EQ(model.Data().CurrentLevel, 12);
  EXPECT_EQ(Stored().FirstOpenTimeStr, "3/4/2025");
}

// A second start finds the record the first one wrote and has nothing to write back; a record
// the loading changes (here: a first-open date it lacked) is written at once.
TEST_F(GameModelTest, ARecordLoadedUnchangedIsNotWrittenBackAChangedOneIs) {
  {
    GameModel first(bus, prefs, log, clock);
    first.LoadData();
    first.Data().CurrentLevel = 7;
  }  // saved as the model goes
  const std::string saved = prefs.values.at(GameModel::kPrefKey);
  // Drops the counts left by the first model, so that what follows is the second model's doing
  // alone.
  prefs.writes.clear();
  GameModel second(bus, prefs, log, clock);
  second.LoadData();
  EXPECT_EQ(second.Data().CurrentLevel, 7);
  EXPECT_EQ(prefs.writes[GameModel::kPrefKey], 0);
  EXPECT_EQ(prefs.values.at(GameModel::kPrefKey), saved);

  prefs.values[GameModel::kPrefKey] = R"({"CurrentLevel":12})";
  // The second model is still alive and on the same bus, but no event is sent, and its save on
  // destruction comes after these checks.
  GameModel third(bus, prefs, log, clock);
  third.LoadData();
  EXPECT_EQ(prefs.writes[GameModel::kPrefKey], 1);
  EXPECT_EQ(Stored().CurrentLevel, 12);
  EXPECT_EQ(Stored().FirstOpenTimeStr, "12/23/2025");
}

TEST_F(GameModelTest, OldSkinIdsMigrateToTheDefaultSkins) {
  prefs.values[GameModel::kPrefKey] =
      R"({"CollectionDataIds":[1,2,3],"ThemeId":2,"TubeId":3,"BallId":1,"BGId":3,"Coin":70})";
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  const PlayerData& d = model.Data();
  // The three old ids give way to the full default list of four. Each selected skin goes to the
  // default of its own kind whatever its old number was: TubeId 3 becomes 2001, while BGId 3
  // becomes 4001.
  EXPECT_EQ(d.CollectionDataIds, (std::vector<int>{1001, 3001, 2001, 4001}));
  EXPECT_EQ(d.ThemeId, 1001);
  EXPECT_EQ(d.TubeId, 2001);
  EXPECT_EQ(d.BallId, 3001);
  EXPECT_EQ(d.BGId, 4001);
  EXPECT_EQ(d.Coin, 70);
  EXPECT_EQ(Stored().CollectionDataIds, d.CollectionDataIds);
}

TEST_F(GameModelTest, UnreadableTextIsKeptAsideAndTheDefaultRecordStarts) {
  const std::string corrupt = R"({"Coin":900,"CurrentLevel":)";
  prefs.values[GameModel::kPrefKey] = corrupt;
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  EXPECT_EQ(prefs.values.at(GameModel::kUnreadableKey), corrupt);
  // The text breaks off after "CurrentLevel", and nothing is rescued from the part before it: the
  // 900 coins live on only in the copy.
  EXPECT_EQ(model.Data().Coin, 0);
  EXPECT_EQ(Stored().CurrentLevel, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GameModel::kUnreadableKey), std::string::npos);
}

TEST_F(GameModelTest, AnUnreadableTextThatCannotBeKeptAsideIsNotOverwritten) {
  prefs.values[GameModel::kPrefKey] = "{broken";
  // Only the copy is refused; a write to the main key would succeed. The old text surviving there
  // shows that the model itself holds back when the copy fails.
  prefs.failKey = GameModel::kUnreadableKey;
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  EXPECT_EQ(prefs.values.at(GameModel::kPrefKey), "{broken");
  EXPECT_EQ(model.Data().CurrentLevel, 1);
}

TEST_F(GameModelTest, APartlyUnfitRecordKeepsTheRestAndTheOriginalText) {
  const std::string text = R"({"Coin":"abc","CurrentLevel":44,"NoADS":true})";
  prefs.values[GameModel::kPrefKey] = text;
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  EXPECT_EQ(model.Data().Coin, 0);
  EXPECT_EQ(model.Data().CurrentLevel, 44);
  EXPECT_TRUE(model.Data().NoADS);
  // The full text is kept even though most fields were read, because saving the repaired record
  // would lose the value that did not fit.
  EXPECT_EQ(prefs.values.at(GameModel::kUnreadableKey), text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Coin\""), std::string::npos);
}

TEST_F(GameModelTest, NothingIsWrittenBeforeTheRecordIsLoaded) {
  prefs.values[GameModel::kPrefKey] = R"({"CurrentLevel":80})";
  {
    // The event, the pause, the quit and the destruction at the end of this scope are four moments
    // that would save a loaded record.
    GameModel model(bus, prefs, log, clock);
    bus.Send(Id(GameEvent::AddCoin), {EventArg(5)});
    model.OnAppPause();
    model.OnAppQuit();
  }
  EXPECT_EQ(prefs.writes[GameModel::kPrefKey], 0);
  EXPECT_EQ(prefs.values.at(GameModel::kPrefKey), R"({"CurrentLevel":80})");
}

TEST_F(GameModelTest, AddCoinAppliesTheAmountUnboundedThenRefreshesAndSaves) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  model.Data().Coin = 300;
  std::vector<int> refreshCoinsSeen;
  bus.Subscribe(Id(GameEvent::RefreshUserCoin),
                [&](int, const EventArgs&) { refreshCoinsSeen.push_back(model.Data().Coin); });

  bus.Send(Id(GameEvent::AddCoin), {EventArg(-500)});

  EXPECT_EQ(model.Data().Coin, -200);
  EXPECT_EQ(refreshCoinsSeen, (std::vector<int>{-200}));
  EXPECT_EQ(Stored().Coin, -200);
}

TEST_F(GameModelTest, MalformedAddCoinIsLoggedAndIgnored) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  model.Data().Coin = 10;
  int refreshes = 0;
  bus.Subscribe(Id(GameEvent::RefreshUserCoin), [&](int, const EventArgs&) { ++refreshes; });
  // Loading has already written the default record once, so the check compares against this count
  // and not against zero.
  const int writes = prefs.writes[GameModel::kPrefKey];
  // No argument, a text and a floating-point number are all refused; 2.0 is not taken as 2 even
  // though it is whole. Each one logs one error.
  for (const EventArgs& args : {EventArgs{}, EventArgs{EventArg("50")}, EventArgs{EventArg(2.0)}}) {
    bus.Send(Id(GameEvent::AddCoin), args);
  }
  EXPECT_EQ(model.Data().Coin, 10);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(prefs.writes[GameModel::kPrefKey], writes);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(GameModelTest, AddCoinStopsAtTheIntLimitsInsteadOfWrapping) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  model.Data().Coin = 2147483000;
  bus.Send(Id(GameEvent::AddCoin), {EventArg(1000)});
  // The plain sum would be 2147484000, which is 353 above the largest int, so the balance stops at
  // that largest value.
  EXPECT_EQ(model.Data().Coin, 2147483647);
}

TEST_F(GameModelTest, RemoveAdPurchaseSetsNoAdsHidesTheBannerAndSavesAtOnce) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  std::vector<bool> banner;
  model.SetBannerHook([&](bool show) { banner.push_back(show); });

  // Another product, an argument of the wrong type and a missing argument must each leave both the
  // flag and the banner alone.
  bus.Send(Id(GameEvent::BuyProductSuccessed), {EventArg("other_product")});
  bus.Send(Id(GameEvent::BuyProductSuccessed), {EventArg(7)});
  bus.Send(Id(GameEvent::BuyProductSuccessed), {});
  EXPECT_FALSE(model.Data().NoADS);
  EXPECT_TRUE(banner.empty());

  bus.Send(Id(GameEvent::BuyProductSuccessed), {EventArg("remove_ad")});
  EXPECT_TRUE(model.Data().NoADS);
  EXPECT_EQ(banner, (std::vector<bool>{false}));
  EXPECT_TRUE(Stored().NoADS);
}

TEST_F(GameModelTest, SettingTogglesFlipWithoutSaving) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  // Taken after the load, which writes too. Both settings start as true, so one audio toggle ends
  // at false and two shake toggles end at true again.
  const int writes = prefs.writes[GameModel::kPrefKey];
  bus.Send(Id(GameEvent::UpdateAudioSetting));
  bus.Send(Id(GameEvent::UpdateShakeSetting));
  bus.Send(Id(GameEvent::UpdateShakeSetting));
  EXPECT_FALSE(model.Data().OpenedAudio);
  EXPECT_TRUE(model.Data().OpenedShake);
  EXPECT_EQ(prefs.writes[GameModel::kPrefKey], writes);
}

TEST_F(GameModelTest, PauseReportsTheLevelBeforeSaving) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  model.Data().CurrentLevel = 23;
  std::vector<std::string> order;
  model.SetLevelOutHook([&](int level) {
    // The hook looks into the store while it runs, so the text records what was saved at that
    // moment: still level 1 from the load, although the live record says 23.
    order.push_back("level_out " + std::to_string(level) + " stored " +
                    std::to_string(Stored().CurrentLevel));
  });
  model.OnAppPause();
  order.push_back("stored " + std::to_string(Stored().CurrentLevel));
  EXPECT_EQ(order, (std::vector<std::string>{"level_out 23 stored 1", "stored 23"}));
}

TEST_F(GameModelTest, DestroyingTheModelSavesAndUnsubscribes) {
  {
    GameModel model(bus, prefs, log, clock);
    model.LoadData();
    model.Data().CurrentLevel = 5;
  }
  EXPECT_EQ(Stored().CurrentLevel, 5);
  // A subscription left behind would let a later event call into a destroyed model.
  for (GameEvent e : {GameEvent::AddCoin, GameEvent::UpdateAudioSetting, GameEvent::UpdateShakeSetting,
                      GameEvent::BuyProductSuccessed})
    EXPECT_EQ(bus.SubscriberCount(Id(e)), 0u);
}

TEST_F(GameModelTest, AFailedWriteIsLoggedAndKeepsTheStoredRecord) {
  GameModel model(bus, prefs, log, clock);
  model.LoadData();
  const std::string before = prefs.values.at(GameModel::kPrefKey);
  // Switched on only after the load, so that a good record is in the store to be preserved. The
  // model's last save, on destruction, fails too, but after the error count is checked.
  prefs.failWrites = true;
  model.Data().Coin = 99;
  EXPECT_FALSE(model.SaveData());
  EXPECT_EQ(prefs.values.at(GameModel::kPrefKey), before);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(GameModelTest, ARecordTheStoreCouldNotReadIsNeverReplacedByADefaultOne) {
  const std::string stored = R"({"CurrentLevel":80,"Coin":300})";
  prefs.values[GameModel::kPrefKey] = stored;
  prefs.failReads = true;
  int notices = 0;
  GameModel model(bus, prefs, log, clock);
  // Set before LoadData so that a notice raised during the load is counted as well.
  model.SetStoreNoticeHook([&] { ++notices; });
  model.LoadData();
  EXPECT_EQ(model.Data().CurrentLevel, 1) << "play goes on from memory";
  EXPECT_FALSE(model.SaveData());
  // The store reads again, but this session started from a default record: it stays unsaved.
  prefs.failReads = false;
  bus.Send(Id(GameEvent::AddCoin), {5});
  model.OnAppPause();
  EXPECT_EQ(prefs.values.at(GameModel::kPrefKey), stored);
  // The store would have accepted these writes, so zero attempts means that the model refused them
  // itself.
  EXPECT_EQ(prefs.writes[GameModel::kPrefKey], 0);
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(errors.empty());
}

TEST_F(GameModelTest, FailedSavesShowOneNoticeAndEverySaveMomentTriesAgain) {
  int notices = 0;
  GameModel model(bus, prefs, log, clock);
  model.SetStoreNoticeHook([&] { ++notices; });
  model.LoadData();
  prefs.failWrites = true;
  // This save and the one on pause both fail, giving two log entries but a single notice to the
  // player.
  bus.Send(Id(GameEvent::AddCoin), {40});
  model.OnAppPause();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(errors.size(), 2u) << "every failed save is logged";
  EXPECT_EQ(model.Data().Coin, 40) << "play goes on from memory";
  prefs.failWrites = false;
  bus.Send(Id(GameEvent::AddCoin), {2});
  // A save writes the whole record, so the 40 coins that could not be stored earlier arrive
  // together with the new 2.
  EXPECT_EQ(Stored().Coin, 42);
  EXPECT_EQ(notices, 1);
}

TEST_F(GameModelTest, ALaterUnreadableRecordKeepsTheCopyOfTheFirst) {
  prefs.values[GameModel::kUnreadableKey] = "{first";
  prefs.values[GameModel::kPrefKey] = "{second";
  {
    GameModel model(bus, prefs, log, clock);
    model.LoadData();
  }
  // The plain key is already taken by an earlier copy, so the new text goes under the same name
  // with ".2" added and neither is lost.
  EXPECT_EQ(prefs.values.at(GameModel::kUnreadableKey), "{first");
  EXPECT_EQ(prefs.values.at(std::string(GameModel::kUnreadableKey) + ".2"), "{second");
  // The same text met again is not stored twice.
  prefs.values[GameModel::kPrefKey] = "{second";
  GameModel again(bus, prefs, log, clock);
  again.LoadData();
  EXPECT_EQ(prefs.values.count(std::string(GameModel::kUnreadableKey) + ".3"), 0u);
}

}  // namespace
}  // namespace Vesmora
