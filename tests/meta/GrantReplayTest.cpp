// Every way the player earns or spends something, replayed with the preference store stopped
// at each of its writes in turn: killed there (nothing after it reaches the disk) or failing
// there (the game is told and goes on). Whatever the store holds afterwards is the record as it
// was before the action or as it is after it, never a half of it; and a failed write loses
// nothing the player still sees.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CalendarFixture.h"
#include "bridge/ADCoinPanel.h"
#include "bridge/ShopPanel.h"
#include "meta/CollectionGetPanel.h"
#include "support/BoardFixtures.h"
#include "support/StoppingPrefs.h"
#include "state/PlayerDataJson.h"

namespace Vesmora {
namespace {

constexpr const char* kLastOfDecember = "Thu, 31 Dec 2026 12:00:00 GMT";
const std::string kGrid = "CollectionPanel/BG/Center/ScrollView/Content/Item_";
const std::string kTabs = "CollectionPanel/BG/Center/Tab/";

class GrantReplay : public CalendarFixture {
 protected:
  struct Flow {
    const char* name;
    std::function<void(GrantReplay&)> setup;  // up to the moment before the action
    std::function<void(GrantReplay&)> act;    // the action, and what follows until it settles
  };

  struct Run {
    std::string before, after;  // the stored record at the action's start and end
    int startWrites = 0, actionWrites = 0;
    std::string seen;  // the record the game holds at the end
  };

  Run Play(const Flow& flow, StoppingStore::Stop stop, int stopAt) {
    auto store = std::make_shared<StoppingStore>();
    store->stop = stop;
    TestWorldOptions o;
    o.start = true;
    o.prefs = StoppingPrefs::Backend(store);
    MakeWorld(o);
    flow.setup(*this);
    W().world().Model().SaveData();  // the setup's own changes count as "before"
    Run run;
    run.startWrites = store->writes;
    run.before = store->Disk(GameModel::kPrefKey);
    if (stopAt > 0) store->stopAt = run.startWrites + stopAt;
    flow.act(*this);
    run.actionWrites = store->writes - run.startWrites;
    run.after = store->Disk(GameModel::kPrefKey);
    run.seen = WritePlayerData(Player());
    world_.reset();
    return run;
  }

  // The fields in which two stored records differ, for a failure message.
  static std::string Differences(const std::string& a, const std::string& b) {
    const auto ja = nlohmann::json::parse(a, nullptr, false), jb = nlohmann::json::parse(b, nullptr, false);
    if (!ja.is_object() || !jb.is_object()) return "(not records)";
    std::string out;
    for (auto it = ja.begin(); it != ja.end(); ++it)
      if (!jb.contains(it.key()) || jb[it.key()] != it.value()) out += " " + it.key();
    return out;
  }

  void Replay(const Flow& flow) {
    SCOPED_TRACE(flow.name);
    const Run whole = Play(flow, StoppingStore::Stop::Kill, 0);
    ASSERT_NE(whole.before, whole.after) << "the action changes nothing stored";
    ASSERT_GE(whole.actionWrites, 1);
    ASSERT_EQ(whole.seen, whole.after) << "the game holds what it stored";
    for (StoppingStore::Stop stop : {StoppingStore::Stop::Kill, StoppingStore::Stop::Fail}) {
      const bool kill = stop == StoppingStore::Stop::Kill;
      for (int k = 1; k <= whole.actionWrites; ++k) {
        SCOPED_TRACE((kill ? "killed at write " : "failing write ") + std::to_string(k) + " of " +
                     std::to_string(whole.actionWrites));
        const Run run = Play(flow, stop, k);
        ASSERT_EQ(run.startWrites, whole.startWrites) << "the setup wrote differently";
        ASSERT_EQ(run.before, whole.before);
        EXPECT_TRUE(run.after == whole.before || run.after == whole.after)
            << "stored between: differs from before in" << Differences(run.after, whole.before)
            << " and from after in" << Differences(run.after, whole.after);
        if (!kill) {
          EXPECT_EQ(run.seen, whole.after) << "a failed write took the gain back";
        }
        ++replays_;
      }
    }
  }

  // A player at `level` with `coins` on a board of the level table (the tutorial done).
  void Playing(int level, int coins) {
    Player().CurrentLevel = level;
    Player().GuideId = 1;
    Player().Coin = coins;
    ASSERT_TRUE(W().world().Manager().StartLevel(true, 0));
    W().Advance(0.5f);
  }
  // A one-move board of tubes `height` tall, ready for its winning move.
  void OneMoveBoard(int level, int slider, int height = 4) {
    Playing(level, 0);
    Player().WinCoinSlider = slider;
    std::vector<int> full(static_cast<size_t>(height - 1), 0);
    W().PlayBoard(RowsOf({full, {0}}), 2, height);
    W().Advance(0.5f);
  }
  void WinningMove(float settle) {
    W().Tap("GamePanel/Center/AreaCenter/1");
    W().Tap("GamePanel/Center/AreaCenter/0");
    W().Advance(settle);
  }
  void OpenSkins(const char* tab) {
    ASSERT_NE(W().Tap("GamePanel/Top/ArtBtn"), nullptr);
    W().Advance(0.1f);
    W().Tap(kTabs + tab);
    W().Advance(0.1f);
  }
  void OpenSkinDialog(int id) {
    auto data = std::make_shared<CollectionGetPanelData>();
    data->collectionId = id;
    W().engine().Panels().Open(CollectionGetPanel::kName, Layer::PopUI, data);
  }

  // Every flow that gives or takes something of the player's.
  static std::vector<Flow> Flows() {
    return {
      {"a daily box claimed (box 3: coins, a tube and undos)",
       [](GrantReplay& t) {
         t.Won(335, 365);
         t.OpenAnswered(kLastOfDecember);
       },
       [](GrantReplay& t) {
         t.TapInfo("BoxsParent/box3");
         t.W().Advance(0.1f);
       }},
      {"a skin bought with coins",
       [](GrantReplay& t) {
         t.Playing(71, 450);
         t.OpenSkins("Ball");
       },
       [](GrantReplay& t) {
         t.W().Tap(kGrid + "3003/CoinButton");
         t.W().Advance(0.1f);
       }},
      {"a skin chosen on the skins screen",
       [](GrantReplay& t) {
         t.Playing(41, 0);
         t.OpenSkins("Theme");
       },
       [](GrantReplay& t) {
         t.W().Tap(kGrid + "1002");
         t.W().Advance(0.1f);
       }},
      {"a free skin granted by the level-won skin dialog", [](GrantReplay& t) { t.Playing(13, 0); },
       [](GrantReplay& t) {
         t.OpenSkinDialog(1002);
         t.W().Advance(0.1f);
       }},
      {"a skin chosen in the level-won skin dialog",
       [](GrantReplay& t) {
         t.Playing(13, 0);
         t.OpenSkinDialog(1002);
       },
       [](GrantReplay& t) {
         t.W().Tap("CollectionGetPanel/BG/NoADUseBtn");
         t.W().Advance(0.1f);
       }},
      {"a skin unlocked by an advertisement in the skin dialog",
       [](GrantReplay& t) {
         t.Playing(71, 0);
         t.OpenSkinDialog(3003);
       },
       [](GrantReplay& t) {
         t.W().Tap("CollectionGetPanel/BG/ADUseBtn");
         t.W().Advance(0.1f);
       }},
      {"a normal level won (level and coin-slider step)", [](GrantReplay& t) { t.OneMoveBoard(30, 3); },
       [](GrantReplay& t) { t.WinningMove(3.f); }},
      {"a special level won (coin-slider step)", [](GrantReplay& t) { t.OneMoveBoard(30, 3, 6); },
       [](GrantReplay& t) { t.WinningMove(3.f); }},
      {"the eighth win (reward owed)", [](GrantReplay& t) { t.OneMoveBoard(30, 7); },
       [](GrantReplay& t) { t.WinningMove(1.5f); }},
      {"the eighth win's reward claimed",
       [](GrantReplay& t) {
         t.OneMoveBoard(30, 7);
         t.WinningMove(1.5f);
       },
       [](GrantReplay& t) {
         t.W().Tap("RewardDialog/BG/Receive");
         t.W().Advance(3.f);
       }},
      {"boosters bought in the shop",
       [](GrantReplay& t) {
         t.Playing(30, 600);
         t.W().engine().Panels().Open(ShopPanel::kName, Layer::PopUI);
       },
       [](GrantReplay& t) {
         t.W().Tap("ShopPanel/BG/Undo/CoinBtn2");
         t.W().Advance(0.1f);
       }},
      {"coins paid by an advertisement",
       [](GrantReplay& t) {
         t.Playing(30, 10);
         t.W().engine().Panels().Open(ADCoinPanel::kName, Layer::PopUI);
       },
       [](GrantReplay& t) {
         t.W().Tap("ADCoinPanel/BG/Button");
         t.W().Advance(0.1f);
       }},
      {"undos paid by an advertisement",
       [](GrantReplay& t) {
         t.Playing(30, 0);
         t.Player().UndosLeft = 0;
       },
       [](GrantReplay& t) {
         t.W().Tap("GamePanel/Bottom/UndoBtn");
         t.W().Advance(0.1f);
       }},
      {"an extra tube paid by an advertisement",
       [](GrantReplay& t) {
         t.Playing(30, 0);
         t.Player().BottleAddLeft = 0;
       },
       [](GrantReplay& t) {
         t.W().Tap("GamePanel/Bottom/AddBtn");
         t.W().Advance(0.1f);  // before the tube it paid for goes on the board
       }},
      {"a hint spent",
       [](GrantReplay& t) {
         t.Playing(30, 0);
         t.W().PlayBoard(RowsOf({{1, 1, 1, 0}, {0, 0, 0}, {1}}), 4);
         t.W().Advance(0.1f);
       },
       [](GrantReplay& t) {
         t.W().Tap("GamePanel/Bottom/HintBtn");
         t.W().Advance(1.f);
       }},
      {"hints paid by an advertisement",
       [](GrantReplay& t) {
         t.Playing(30, 0);
         t.Player().HintsLeft = 0;
         t.W().Advance(0.1f);
       },
       [](GrantReplay& t) {
         t.W().Tap("GamePanel/Bottom/HintBtn");
         t.W().Advance(0.3f);
       }},
    };
  }

  int replays_ = 0;
};

TEST_F(GrantReplay, EveryWriteOfEveryGainLeavesTheRecordBeforeOrAfterIt) {
  const std::vector<Flow> flows = Flows();
  for (const Flow& flow : flows) Replay(flow);
  std::cout << "[ replays ] " << replays_ << " stopped writes over " << flows.size() << " flows\n";
}

// A record written before the owed reward was kept reads as owing nothing.
TEST(OwedReward, ARecordWithoutTheKeyOwesNothing) {
  const PlayerDataReadResult read = ReadPlayerData(R"({"Coin":7,"WinCoinSlider":3})");
  ASSERT_TRUE(read.parsed);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.data.CoinRewardsOwed, 0);
}

}  // namespace
}  // namespace Vesmora
