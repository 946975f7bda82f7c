// When the preference store cannot take a save, the game goes on, tells the player once with a
// toast, and the next save moment stores everything.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Panel.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "ui/Toast.h"
#include "state/PlayerDataJson.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "support/WinFlow.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

// Stands in for the toast: remembers what it was opened with.
class RecordingToast final : public Panel {
 public:
  explicit RecordingToast(std::vector<std::string>& shown) : shown_(shown) {}
  void OnOpen(std::shared_ptr<PanelData> data) override {
    auto toast = std::dynamic_pointer_cast<ToastData>(data);
    shown_.push_back(toast ? toast->msg : "(no data)");
  }

 private:
  std::vector<std::string>& shown_;
};

TEST(StoreFailure, ALockedStoreShowsOneToastAndTheNextSaveStoresEverything) {
  const TempDir temp("store");
  ASSERT_TRUE(temp.Made());
  const fs::path& dir = temp.Path();
  {
    TestWorldOptions o;
    o.dataDir = dir.string();
    TestWorld w(o);
    std::vector<std::string> toasts;
    w.engine().Panels().Register(Toast::kName, Toast::kName,
                                 [&] { return std::make_unique<RecordingToast>(toasts); });
    // Another process holds the store's write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM prefs WHERE key = 'none';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EventBus& bus = w.engine().Events();
    bus.Send(Id(GameEvent::AddCoin), {30});
    w.world().OnPause();
    bus.Send(Id(GameEvent::AddCoin), {12});
    EXPECT_EQ(toasts, std::vector<std::string>{GameModel::kStoreNotice}) << "once a session";
    EXPECT_TRUE(w.engine().Panels().IsOpen(Toast::kName));
    EXPECT_EQ(w.world().Model().Data().Coin, 42);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    bus.Send(Id(GameEvent::AddCoin), {1});
    const auto stored = w.engine().GetPrefs().Get(GameModel::kPrefKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(ReadPlayerData(*stored).data.Coin, 43);
  }
}

// A damaged store is set aside and play starts over: the player is told so once, in the game's
// words (the technical reason is for the log).
TEST(StoreFailure, ADamagedStoreSetAsideIsToldOnceAndOnlyOnce) {
  const TempDir temp("store");
  ASSERT_TRUE(temp.Made());
  const fs::path& dir = temp.Path();
  std::ofstream(dir / "prefs.sqlite3") << "not a store at all, only some text of a certain length ......";
  for (bool first : {true, false}) {
    TestWorldOptions o;
    o.dataDir = dir.string();
    TestWorld w(o);
    SCOPED_TRACE(first ? "the start that found it damaged" : "the next start");
    EXPECT_EQ(w.engine().Panels().IsOpen(Toast::kName), first);
    if (first) {
      EXPECT_EQ(w.Find("Toast/BG/Text")->text->text, GameModel::kStartOverNotice);
      EXPECT_EQ(w.world().Model().Data().CurrentLevel, 1);
    }
  }
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3.corrupt-1")) << "the damaged file is kept";
}

// A player record the store holds but that is not a record at all (cut short, say): play starts
// over from the default record, the player is told so once, and its text is kept. A record read
// in part keeps what it could and says nothing on screen.
TEST(StoreFailure, ARecordThatCannotBeReadAtAllIsToldOnceAndKept) {
  const TempDir temp("record");
  ASSERT_TRUE(temp.Made());
  const fs::path& dir = temp.Path();
  const std::string damaged = "{\"Coin\":";
  for (const auto& [stored, told] : {std::pair<std::string, bool>{damaged, true}, {"{\"Coin\":\"many\",\"CurrentLevel\":7}", false}}) {
    SCOPED_TRACE(stored);
    {
      TestWorldOptions o;
      o.dataDir = dir.string();
      TestWorld w(o);  // makes the store; its record is replaced once the game is gone
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "REPLACE INTO prefs(key, value) VALUES(?1, ?2);", -1, &put, nullptr), SQLITE_OK);
    sqlite3_bind_text(put, 1, GameModel::kPrefKey, -1, SQLITE_STATIC);
    sqlite3_bind_text(put, 2, stored.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
    sqlite3_finalize(put);
    sqlite3_close(db);
    for (bool first : {true, false}) {
      SCOPED_TRACE(first ? "the start that found it" : "the next start");
      TestWorldOptions o;
      o.dataDir = dir.string();
      TestWorld w(o);
      EXPECT_EQ(w.engine().Panels().IsOpen(Toast::kName), first && told);
      if (first && told) {
        ASSERT_NE(w.Find("Toast/BG/Text"), nullptr);
        EXPECT_EQ(w.Find("Toast/BG/Text")->text->text, GameModel::kStartOverNotice);
      }
      EXPECT_EQ(w.world().Model().Data().CurrentLevel, told ? 1 : 7);
    }
  }
  {
    TestWorldOptions o;
    o.dataDir = dir.string();
    TestWorld w(o);
    EXPECT_EQ(w.engine().GetPrefs().Get(GameModel::kUnreadableKey), damaged) << "its text is kept";
  }
}

// A store the game can read but, once `readOnly` is set, not write (a folder the player's user
// may not write to).
struct ReadOnlyStore {
  bool readOnly = false;
  std::map<std::string, std::string> values;
};

class ReadOnlyPrefs final : public Prefs {
 public:
  explicit ReadOnlyPrefs(std::shared_ptr<ReadOnlyStore> store) : s_(std::move(store)) {}
  std::optional<std::string> Get(const std::string& key) override {
    auto it = s_->values.find(key);
    return it == s_->values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (s_->readOnly) return false;
    s_->values[key] = value;
    return true;
  }
  bool Has(const std::string& key) override { return s_->values.count(key) != 0; }
  void Delete(const std::string& key) override {
    if (!s_->readOnly) s_->values.erase(key);
  }
  void DeleteAll() override {
    if (!s_->readOnly) s_->values.clear();
  }
  std::vector<std::string> Keys() override {
    std::vector<std::string> out;
    for (const auto& [k, v] : s_->values) out.push_back(k);
    return out;
  }

 private:
  std::shared_ptr<ReadOnlyStore> s_;
};

// The top of the open panels, as they are drawn.
std::string TopPanel(PanelManager& panels) {
  const auto list = panels.List();
  return list.empty() ? std::string() : list.back().name;
}

// Runs the frame loop for `seconds` and fails at the first frame the notice is not drawn over
// every other panel.
void ExpectNoticeOnTopFor(TestWorld& w, float seconds) {
  for (float t = 0; t < seconds; t += 1.f / 60.f) {
    w.engine().Step(1.f / 60.f);
    ASSERT_TRUE(w.engine().Panels().IsOpen(Toast::kName)) << "the notice went after " << t << " s";
    ASSERT_EQ(TopPanel(w.engine().Panels()), Toast::kName) << "covered after " << t << " s";
  }
}

class StoreNotice : public WinFlow {};

// Winning a level when the store cannot be written: the notice is drawn over the won screen
// while it shows, and the won screen's buttons still take their taps through it.
TEST_F(StoreNotice, ALevelWonOnAStoreThatCannotBeWrittenSaysSoOverTheWonScreen) {
  auto store = std::make_shared<ReadOnlyStore>();
  TestWorldOptions o;
  o.prefs = [store](const BackendContext&) -> std::unique_ptr<Prefs> {
    return std::make_unique<ReadOnlyPrefs>(store);
  };
  Fresh(o);
  store->readOnly = true;
  P().CurrentLevel = 5;
  P().GuideId = 1;
  P().WinCoinSlider = 0;
  W().PlayBoard(RowsOf({{0, 0, 0}, {0}}), 2);
  Advance(0.5f);
  TapOn("GamePanel/Center/AreaCenter/1");
  TapOn("GamePanel/Center/AreaCenter/0");
  ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTopFor(W(), 2.5f));
  ASSERT_TRUE(Open(WinPanel::kName));
  EXPECT_EQ(Text("Toast/BG/Text"), GameModel::kStoreNotice);
  TapOn("WinPanel/Bottom/Continue");
}

// A damaged store set aside at the first start: the notice is drawn over the first level's
// guide (and its dark mask), which opens after it.
TEST(StoreFailure, TheStartOverNoticeIsDrawnOverTheFirstLevelsGuide) {
  const TempDir temp("store");
  ASSERT_TRUE(temp.Made());
  const fs::path& dir = temp.Path();
  std::ofstream(dir / "prefs.sqlite3") << "not a store at all, only some text of a certain length ......";
  {
    TestWorldOptions o;
    o.dataDir = dir.string();
    o.start = true;
    TestWorld w(o);
    ASSERT_EQ(w.world().Model().Data().CurrentLevel, 1);
    ASSERT_TRUE(w.engine().Panels().IsOpen(Toast::kName));
    EXPECT_EQ(w.Find("Toast/BG/Text")->text->text, GameModel::kStartOverNotice);
    ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTopFor(w, 1.f));
    ASSERT_TRUE(w.engine().Panels().IsOpen("GuideUIPanel")) << "the guide opened under it";
    // Each tap the guide asks for opens its next step; the taps pass the notice by.
    for (const char* tube : {"GamePanel/Center/AreaCenter/0", "GamePanel/Center/AreaCenter/1"}) {
      ASSERT_EQ(w.Tap(tube), w.Find(tube));
      EXPECT_EQ(TopPanel(w.engine().Panels()), Toast::kName) << "covered by the guide's next step";
      ASSERT_NO_FATAL_FAILURE(ExpectNoticeOnTopFor(w, 0.5f));
    }
  }
}
}  // namespace
}  // namespace Vesmora
