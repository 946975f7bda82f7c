// When the preference store cannot take a save, the game goes on, tells the player once with a
// toast, and the next save moment stores everything.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
#include "support/TestWorld.h"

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
  std::string pattern = (fs::temp_directory_path() / "vesmora-store-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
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
  fs::remove_all(dir);
}

// A damaged store is set aside and play starts over: the player is told so once, in the game's
// words (the technical reason is for the log).
TEST(StoreFailure, ADamagedStoreSetAsideIsToldOnceAndOnlyOnce) {
  std::string pattern = (fs::temp_directory_path() / "vesmora-store-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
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
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Vesmora
