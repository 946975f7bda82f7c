/*
 * Checks how the six content tables are read from JSON text: how fields are matched, which records
 * are refused and what stays in memory when a load fails. Tests change entries of texts_ and call
 * Load, which asks for each text by table name, and a log sink gathers the error lines. Tables
 * load in a fixed order: Level, SpecialLevel, Collection, Daily, ChallengeReward, ActivityReward.
 * The first failure ends the load, so a test that breaks a table must keep the ones before it
 * valid.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/LoadTable.h"
#include "platform/Log.h"

namespace Vesmora {
namespace {

using Grid = std::vector<std::vector<int>>;

// Six small, valid tables; a test overrides the ones it is about.
class LoadTableTest : public ::testing::Test {
 protected:
  LoadTableTest() {
    log_.SetEcho(false);
    // Only error lines are kept, so errors_ stays empty when a load succeeds, whatever else is
    // logged.
    log_.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Error) errors_.push_back(r.text);
    });
    texts_ = {
        {"Level", R"([{"Id":1,"BottleCount":4,"Rows":[[0,1],[1,0]]},{"Id":2,"BottleCount":5}])"},
        {"SpecialLevel", R"([{"Id":5,"BottleCount":6,"BottleHeight":6,"Rows":[[2]]}])"},
        {"Collection", R"([{"Id":1001},{"Id":2001},{"Id":3001},{"Id":4001}])"},
        {"Daily", R"([{"Id":1,"LevelType":1,"Rows":[[0,1,2]]}])"},
        {"ChallengeReward", R"([{"Id":1,"Num":3,"Rewards":"Coin,150"}])"},
        {"ActivityReward", R"([{"Id":1,"Num":1}])"},
    };
  }

  TableLoadReport Load() { return table_.LoadData(); }

  std::map<std::string, std::optional<std::string>> texts_;
  Log log_;
  std::vector<std::string> errors_;
  // Declared after texts_ and log_ because members are built in that order and the table is handed
  // both. The lookup runs at load time, so texts filled in or changed after construction are seen.
  // An absent name gives nullopt, which is reported as a missing asset, while an empty string is
  // reported as empty text.
  LoadTable table_{[this](const std::string& name) -> std::optional<std::string> {
                     auto it = texts_.find(name);
                     return it == texts_.end() ? std::nullopt : it->second;
                   },
                   log_};
};

TEST_F(LoadTableTest, LoadsAllSixInOrder) {
  const TableLoadReport report = Load();
  ASSERT_TRUE(report.ok()) << report.error;
  EXPECT_EQ(report.loaded, (std::vector<std::string>{"Level", "SpecialLevel", "Collection",
                                                     "Daily", "ChallengeReward",
                                                     "ActivityReward"}));
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(table_.levels().size(), 2u);
  EXPECT_EQ(table_.specialLevels().find(5)->BottleHeight, 6);
  EXPECT_EQ(table_.dailyLevelDatas().find(1)->Rows, (Grid{{0, 1, 2}}));
  ASSERT_TRUE(table_.ChallengeRewardDatas());
  EXPECT_EQ(table_.ChallengeRewardDatas()->at(0).Rewards, "Coin,150");
  ASSERT_TRUE(table_.ActivityRewardDatas());
  EXPECT_EQ(table_.ActivityRewardDatas()->at(0).Rewards, std::nullopt);
  // json() gives the text of the table read last, which after a full load is ActivityReward.
  EXPECT_EQ(table_.json(), *texts_["ActivityReward"]);
}

// The start reads the first screen's tables, and the others once its first frame is out, or
// at the first use of any of them before that; a broken later table is reported then, and
// what the first part read stays.
TEST_F(LoadTableTest, TheFirstScreensTablesFirstAndTheOthersWhenAskedOrFirstUsed) {
  std::vector<std::string> asked;
  LoadTable table([&](const std::string& name) -> std::optional<std::string> {
                    asked.push_back(name);
                    return texts_[name];
                  },
                  log_);
  const TableLoadReport first = table.LoadFirstScreen();
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.loaded, (std::vector<std::string>{"Level", "Collection"}));
  EXPECT_EQ(asked, first.loaded) << "the later tables are not read yet";
  // Asking for one later table reads all four of them, which takes the count of reads from 2 to 6.
  EXPECT_EQ(table.dailyLevelDatas().find(1)->Rows, (Grid{{0, 1, 2}})) << "read at the first use";
  EXPECT_EQ(asked.size(), 6u);
  // The later tables are already in by now, so this returns the report of that earlier read and
  // asks for no text.
  EXPECT_EQ(table.LoadLater().loaded,
            (std::vector<std::string>{"SpecialLevel", "Daily", "ChallengeReward", "ActivityReward"}));
  EXPECT_EQ(asked.size(), 6u) << "read once";

  texts_["Daily"] = "[{";
  // Loading the first screen again starts a new round, so the later tables are read afresh and the
  // broken Daily text is met. SpecialLevel comes before Daily and still loads, which leaves two
  // tables to skip.
  ASSERT_TRUE(table.LoadFirstScreen().ok());
  const TableLoadReport later = table.LoadLater();
  EXPECT_EQ(later.failedTable, "Daily");
  EXPECT_EQ(later.skipped, (std::vector<std::string>{"ChallengeReward", "ActivityReward"}));
  EXPECT_EQ(table.levels().size(), 2u);
  EXPECT_EQ(table.LoadLater().failedTable, "Daily") << "the same answer when asked again";
}

TEST_F(LoadTableTest, MissingKeysKeepDefaultsAndKeysMatchIgnoringCase) {
  texts_["Level"] = R"([
    {"Id":1},
    {"id":2,"BOTTLECOUNT":7,"bottleheight":5,"levelType":1,"rows":[[3],[]],"steplimit":12,
     "Unknown":{"deep":[1,{"x":null},true,"s",2.5e3]},"Comment":"ignored"},
    {"Id":3,"Rows":null},
    {"Id":4,"Rows":[]},
    {"Id":5,"BottleCount":4.0}
  ])";
  ASSERT_TRUE(Load().ok());
  const auto& levels = table_.levels();
  const LevelData* plain = levels.find(1);
  ASSERT_NE(plain, nullptr);
  // Record 1 gives only its Id, so these are the defaults: tubes 4 high, no step limit shown as
  // -1, and zero for the rest.
  EXPECT_EQ(plain->BottleHeight, 4);
  EXPECT_EQ(plain->StepLimit, -1);
  EXPECT_EQ(plain->BottleCount, 0);
  EXPECT_EQ(plain->LevelType, 0);
  EXPECT_FALSE(plain->Rows.has_value());

  const LevelData* folded = levels.find(2);
  ASSERT_NE(folded, nullptr);
  EXPECT_EQ(folded->BottleCount, 7);
  EXPECT_EQ(folded->BottleHeight, 5);
  EXPECT_EQ(folded->LevelType, 1);
  EXPECT_EQ(folded->StepLimit, 12);
  // An empty row inside Rows is kept as a row, so the rows after it would not shift down.
  EXPECT_EQ(folded->Rows, (Grid{{3}, {}}));

  // A null Rows counts as absent, while an empty array is present with no rows. Code that reads
  // Rows has to tell the two apart.
  EXPECT_FALSE(levels.find(3)->Rows.has_value());
  EXPECT_TRUE(levels.find(4)->Rows.has_value());
  EXPECT_TRUE(levels.find(4)->Rows.empty());
  // 4.0 is accepted because its value is whole; 2.5 for the same key is refused in the malformed
  // cases below.
  EXPECT_EQ(levels.find(5)->BottleCount, 4);
}

TEST_F(LoadTableTest, RepeatedIdReplacesTheEarlierRecordInItsPlace) {
  texts_["Level"] = R"([{"Id":1,"BottleCount":3},{"Id":2},{"Id":1,"BottleCount":9},{"Id":3}])";
  ASSERT_TRUE(Load().ok());
  std::vector<int> order;
  for (const auto& [id, level] : table_.levels()) order.push_back(id);
  // The ids arrive as 1, 2, 1, 3. The second 1 overwrites the content of the first but keeps its
  // position, so the order is 1, 2, 3 and BottleCount is 9.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(table_.levels().find(1)->BottleCount, 9);
  EXPECT_EQ(table_.levels().back().first, 3);
}

TEST_F(LoadTableTest, SkinsGoToTheirCategoryInTableOrder) {
  texts_["Collection"] = R"([{"Id":3001},{"Id":1001,"UnlockLevel":0,"UnlockCoin":-1},
                             {"Id":2005,"UnlockLevel":30,"UnlockCoin":500},{"Id":3007}])";
  ASSERT_TRUE(Load().ok());
  std::vector<CollectionButtonType> categories;
  for (const auto& [type, skins] : table_.collectionDatas()) categories.push_back(type);
  // All four categories are present in a fixed order, although the table begins with a Ball skin
  // and has none for BG. The thousands of the Id choose the category: 2005 goes to Tube, 3001 and
  // 3007 to Ball.
  EXPECT_EQ(categories, (std::vector{CollectionButtonType::Theme, CollectionButtonType::Tube,
                                     CollectionButtonType::Ball, CollectionButtonType::BG}));
  const auto& balls = *table_.collectionDatas().find(CollectionButtonType::Ball);
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls.back().Id, 3007);
  EXPECT_TRUE(table_.collectionDatas().find(CollectionButtonType::BG)->empty());
  EXPECT_EQ(table_.collectionDatas().find(CollectionButtonType::Tube)->at(0).UnlockCoin, 500);
  EXPECT_TRUE(table_.collectionAllDatas().contains(3007));
  // The map of all skins keeps the table's own order instead, so 3001 comes first.
  EXPECT_EQ(table_.collectionAllDatas().front().first, 3001);
}

TEST_F(LoadTableTest, SkinOutsideTheFourCategoriesFailsNamingTheRecord) {
  for (const char* id : {"5001", "999", "-1", "0"}) {
    // A valid skin goes first so that the bad one is record 1, which shows that the message counts
    // records from 0.
    texts_["Collection"] = std::string(R"([{"Id":1001},{"Id":)") + id + "}]";
    const TableLoadReport report = Load();
    EXPECT_EQ(report.failedTable, "Collection") << id;
    EXPECT_NE(report.error.find(std::string("record 1 (from 0), Id ") + id), std::string::npos)
        << report.error;
  }
}

TEST_F(LoadTableTest, BoardsThatCannotBeBuiltAreRefusedNamingTheRecord) {
  // Colours run from 0 to 11, so 12 and -1 are refused. An entry's place in its row is its tube,
  // which is why [0,12] blames tube 1. The five-row Level case gives no height and is measured
  // against the default of 4. The Daily records give no BottleCount, yet their rows are still
  // checked against a tube count.
  const struct {
    const char* table;
    std::string text;
    const char* problem;
  } cases[] = {
      {"Level", R"([{"Id":1,"BottleCount":4},{"Id":7,"BottleCount":3,"Rows":[[0,12]]}])", "record 1 (from 0), Id 7: row 0, tube 1: colour 12"},
      {"Level", R"([{"Id":3,"BottleCount":3,"Rows":[[-1]]}])", "colour -1"},
      {"Level", R"([{"Id":3,"BottleCount":2,"Rows":[[0,1,0]]}])", "row 0 has 3 balls for 2 tubes"},
      {"Level", R"([{"Id":3,"BottleCount":3,"Rows":[[0],[1],[0],[1],[0]]}])", "5 rows do not fit tubes of 4"},
      {"Level", R"([{"Id":3,"BottleCount":2000000000}])", "tubes are not 0 to"},
      {"SpecialLevel", R"([{"Id":5,"BottleCount":6,"BottleHeight":9}])", "Id 5: its tubes of 9 balls"},
      {"Daily", R"([{"Id":2,"LevelType":1,"Rows":[[0,1],[0,1,1,0,1]]}])", "Id 2: row 1 has 5 balls for 4 tubes"},
      {"Daily", R"([{"Id":4,"LevelType":1,"Rows":[[0],[1],[0],[1],[0]]}])", "Id 4: 5 rows"},
  };
  const auto shipped = texts_;
  for (const auto& c : cases) {
    // Every case starts from the valid texts again; a Level text left broken would fail first and
    // hide the SpecialLevel and Daily cases.
    texts_ = shipped;
    texts_[c.table] = c.text;
    const TableLoadReport report = Load();
    EXPECT_EQ(report.failedTable, c.table) << c.text;
    EXPECT_NE(report.error.find(c.problem), std::string::npos) << report.error;
  }
}

TEST_F(LoadTableTest, DeepNestingIsRefusedWithoutRecursingIntoIt) {
  // Extra is an unknown key whose value is skipped, but its depth still counts. Sixty levels pass,
  // while 100,000 must end in an error, since a reader that called itself for each bracket could
  // run out of stack.
  for (size_t depth : {60u, 100'000u}) {
    texts_["Level"] = R"([{"Id":1,"BottleCount":3,"Extra":)" + std::string(depth, '[') + std::string(depth, ']') + "}]";
    const TableLoadReport report = Load();
    if (depth == 60) {
      EXPECT_TRUE(report.ok()) << report.error;
    } else {
      EXPECT_EQ(report.failedTable, "Level");
      EXPECT_NE(report.error.find("nested deeper than"), std::string::npos) << report.error;
    }
  }
}

TEST_F(LoadTableTest, EmptyRewardTableLeavesTheListAsItWas) {
  texts_["ChallengeReward"] = "[]";
  texts_["ActivityReward"] = "null";
  ASSERT_TRUE(Load().ok());
  // On a first load, neither an empty array nor null creates a list, so both stay without a value.
  EXPECT_FALSE(table_.ChallengeRewardDatas().has_value());
  EXPECT_FALSE(table_.ActivityRewardDatas().has_value());

  texts_["ChallengeReward"] = R"([{"Id":1,"Num":3},{"Id":2,"Num":7}])";
  ASSERT_TRUE(Load().ok());
  ASSERT_EQ(table_.ChallengeRewardDatas()->size(), 2u);

  texts_["ChallengeReward"] = "[]";
  ASSERT_TRUE(Load().ok());
  // Once filled, the list outlives an empty table: both records from the previous load are still
  // there, the last with Num 7. Map tables behave differently and are emptied.
  ASSERT_TRUE(table_.ChallengeRewardDatas().has_value());
  EXPECT_EQ(table_.ChallengeRewardDatas()->back().Num, 7);
}

TEST_F(LoadTableTest, NullOrEmptyArrayEmptiesAMapTable) {
  ASSERT_TRUE(Load().ok());
  texts_["Level"] = "null";
  texts_["Daily"] = " [ ] ";
  texts_["Collection"] = "null";
  ASSERT_TRUE(Load().ok());
  EXPECT_TRUE(table_.levels().empty());
  EXPECT_TRUE(table_.dailyLevelDatas().empty());
  EXPECT_TRUE(table_.collectionAllDatas().empty());
  // The categories themselves stay when the skins are gone, so looking one up still finds an
  // entry.
  EXPECT_EQ(table_.collectionDatas().size(), 4u);
}

// A null marker means that the case checks the message but not the byte offset.
struct BrokenCase {
  const char* text;
  const char* marker;    // the error's byte offset is where this first appears in the text
  const char* expected;  // must appear in the message
};

TEST_F(LoadTableTest, MalformedTextNamesTableAndPosition) {
  // Records, rows and entries are counted from 0 in the messages. 2147483648 is one more than a
  // 32-bit int can hold, so it is refused rather than wrapped.
  const BrokenCase cases[] = {
      {R"([{"Id":1},{"Id":"7"}])", R"("7")", R"(record 1 (from 0), key "Id": expected a 32-bit integer)"},
      {R"([{"Id":1,"BottleCount":2.5}])", "2.5", R"(key "BottleCount")"},
      {R"([{"Id":2147483648}])", "2147483648", R"(key "Id")"},
      {R"([{"Id":null}])", "null", R"(key "Id")"},
      {R"([{"Id":1,"Rows":[[0,1],[2,"x"]]}])", R"("x")", R"(key "Rows": row 1, entry 1)"},
      {R"([{"Id":1,"Rows":[[0],3]}])", "3]", R"(key "Rows": row 1: expected an array)"},
      {R"([{"Id":1,"Rows":"0,1;2"}])", R"("0,1)", R"(key "Rows": expected an array of rows)"},
      {R"([{"Id":1},7])", "7", "record 1 (from 0): expected a record object"},
      {R"([{"Id":1} {"Id":2}])", nullptr, "malformed JSON"},
      {R"([{"Id":1,"Other":tru}])", nullptr, R"(key "Other")"},
      {R"([{"Id":1}]])", "]", "unexpected text after the records"},
      {R"({"Id":1})", nullptr, "not an array of records"},
      {"[{\"Id\":1", nullptr, "malformed JSON"},
      {"", nullptr, "the text is empty"},
  };
  for (const BrokenCase& c : cases) {
    texts_["Level"] = c.text;
    errors_.clear();
    const TableLoadReport report = Load();
    EXPECT_EQ(report.failedTable, "Level") << c.text;
    EXPECT_EQ(report.error.rfind("Table Level: ", 0), 0u) << report.error;
    EXPECT_NE(report.error.find(c.expected), std::string::npos) << c.text << " -> " << report.error;
    if (c.marker != nullptr) {
      const std::string text = c.text;
      // The stray bracket is the last one, at byte 10 of its text, while the first "]" at byte 9
      // closes the array properly. The other markers are found from the front, such as the quoted
      // 7 at byte 16 of the first case.
      const size_t at = c.marker == std::string("]") ? text.rfind(']') : text.find(c.marker);
      EXPECT_NE(report.error.find("at byte " + std::to_string(at)), std::string::npos)
          << c.text << " -> " << report.error;
    }
    // One failed load logs exactly one error line, with the same text as the report.
    ASSERT_EQ(errors_.size(), 1u) << c.text;
    EXPECT_EQ(errors_[0], report.error);
  }
}

TEST_F(LoadTableTest, FailedTableAndThoseAfterItStayAsTheyWere) {
  ASSERT_TRUE(Load().ok());
  texts_["Level"] = R"([{"Id":10}])";
  // 1002 is valid and stands before the bad 6001, so it shows that a table is replaced whole or
  // not at all.
  texts_["Collection"] = R"([{"Id":1002},{"Id":6001}])";
  texts_["Daily"] = R"([{"Id":200}])";
  texts_["ChallengeReward"] = R"([{"Id":1,"Num":99}])";
  const TableLoadReport report = Load();
  EXPECT_EQ(report.failedTable, "Collection");
  EXPECT_EQ(report.loaded, (std::vector<std::string>{"Level", "SpecialLevel"}));
  EXPECT_EQ(report.skipped,
            (std::vector<std::string>{"Daily", "ChallengeReward", "ActivityReward"}));
  // Level was read before the failure and keeps its new content; there is no return to the old
  // tables as a group.
  EXPECT_TRUE(table_.levels().contains(10));
  EXPECT_TRUE(table_.collectionAllDatas().contains(4001));
  EXPECT_FALSE(table_.collectionAllDatas().contains(1002));
  EXPECT_TRUE(table_.dailyLevelDatas().contains(1));
  EXPECT_FALSE(table_.dailyLevelDatas().contains(200));
  EXPECT_EQ(table_.ChallengeRewardDatas()->at(0).Num, 3);
}

TEST_F(LoadTableTest, MissingAssetFailsAtThatTable) {
  texts_.erase("Daily");
  const TableLoadReport report = Load();
  EXPECT_EQ(report.failedTable, "Daily");
  EXPECT_EQ(report.error, "Table Daily: the text asset is missing");
  EXPECT_EQ(report.skipped, (std::vector<std::string>{"ChallengeReward", "ActivityReward"}));
  EXPECT_FALSE(table_.ChallengeRewardDatas().has_value());
}

TEST_F(LoadTableTest, RowsOfManyRecordsStayApart) {
  std::string text = "[";
  Grid expected[50];
  // Each record gets 1 to 4 rows of 0 to 4 entries, so lengths differ between neighbours and a
  // wrong offset into the rows would show. Record 7, for example, has rows of 2, 3, 4 and 0
  // entries, each non-empty one starting at colour 35 % 12 = 11. The sizes stay within the default
  // height of 4 and the 15 tubes.
  for (int id = 0; id < 50; ++id) {
    text += (id ? ",{\"Id\":" : "{\"Id\":") + std::to_string(id) + ",\"BottleCount\":15,\"Rows\":[";
    for (int r = 0; r <= id % 4; ++r) {
      text += r ? ",[" : "[";
      expected[id].emplace_back();
      for (int e = 0; e < (id + r) % 5; ++e) {
        text += (e ? "," : "") + std::to_string((id * 5 + e) % 12);
        expected[id].back().push_back((id * 5 + e) % 12);
      }
      text += "]";
    }
    text += "]}";
  }
  texts_["Level"] = text + "]";
  ASSERT_TRUE(Load().ok());
  const auto levels = table_.levels();  // a copy: records share their rows' buffer
  for (int id = 0; id < 50; ++id) EXPECT_EQ(levels.find(id)->Rows, expected[id]) << id;
}

TEST(RewardRecords, ArgumentConstructorLogsTheId) {
  Log log;
  log.SetEcho(false);
  std::vector<LogRecord> lines;
  log.AddSink([&](const LogRecord& r) { lines.push_back(r); });
  // The arguments are Id, Num, Rewards and the log. Building a record this way writes its Id as a
  // plain Info line, so the texts expected below are "3" and "8".
  CustomChallengeReward box(3, 14, "Coin,200;Tube,1;Undo,5", log);
  CustomActivityReward activity(8, 2, std::nullopt, log);
  EXPECT_EQ(box.Num, 14);
  EXPECT_EQ(activity.Rewards, std::nullopt);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].kind, LogKind::Info);
  EXPECT_EQ(lines[0].text, "3");
  EXPECT_EQ(lines[1].text, "8");
}

}  // namespace
}  // namespace Vesmora
