/*
 * Covers the way from table text to a board. TableJson turns JSON into TableRecords, singly or as
 * a whole table, and TableBoard::Build turns a record into a SortBoard, with a flag that decides
 * whether covers are used. Wrong JSON types show up in the reader's error, while records that make
 * no valid board show up in Build's problem text.
 */
#include "content/solver/TableBoard.h"

#include <gtest/gtest.h>

#include "content/solver/TableJson.h"

namespace Vesmora {
namespace {

TableRecord Read(const std::string& json) {
  TableRecord record;
  std::string error;
  EXPECT_TRUE(TableJson::ReadRecord(nlohmann::json::parse(json), record, error)) << error;
  return record;
}

TEST(TableBoardTest, LevelRecordsGiveTheirTubesHeightAndHiddenBallsWhenPlayed) {
  // Keys are accepted in differing case: "id" and "bottlecount" here, "Id" and "BottleCount" in
  // other tests. The first row is the top one, so tube 1 holds 4 below 1.
  const TableRecord record = Read(R"({"id":7,"bottlecount":5,"BottleHeight":6,"LevelType":1,"Rows":[[0,1,2],[3,4,5]]})");
  std::string problem;
  const SortBoard played = TableBoard::Build(record, true, problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(played.tubes.size(), 5u);
  EXPECT_EQ(played.height, 6);
  EXPECT_EQ(played.mode, CoverMode::Hidden);
  EXPECT_EQ(played.tubes[1].balls, (std::vector<int>{4, 1}));
  EXPECT_EQ(TableBoard::Build(record, false, problem).mode, CoverMode::Plain);
}

TEST(TableBoardTest, DailyRecordsHaveTwoEmptyTubesAndMysteryBallsOnlyAtHeightFour) {
  struct Case {
    int levelType;
    int height;
    CoverMode played;
  };
  // With no BottleCount, the three columns plus two empty tubes make 5. LevelType 1 gives height
  // 4, while 0 and 2 give height 5.
  for (const Case c : {Case{1, 4, CoverMode::Mystery}, Case{2, 5, CoverMode::Plain}, Case{0, 5, CoverMode::Plain}}) {
    const TableRecord record =
        Read(R"({"Id":3,"LevelType":)" + std::to_string(c.levelType) + R"(,"Rows":[[0,1,1],[1,0,0]]})");
    std::string problem;
    const SortBoard board = TableBoard::Build(record, true, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(board.tubes.size(), 5u);
    EXPECT_EQ(board.height, c.height);
    EXPECT_EQ(board.mode, c.played);
  }
}

TEST(TableBoardTest, BrokenRecordsAreReported) {
  std::string problem;
  TableBoard::Build(Read(R"({"Id":9,"BottleCount":2})"), false, problem);
  EXPECT_NE(problem.find("record 9"), std::string::npos) << problem;
  TableBoard::Build(Read(R"({"Id":9,"BottleCount":2,"Rows":[[0,1,2]]})"), false, problem);
  EXPECT_FALSE(problem.empty());
  TableBoard::Build(Read(R"({"Id":9,"BottleCount":100000000,"Rows":[[0]]})"), false, problem);
  EXPECT_FALSE(problem.empty());

  // These are valid JSON, so parse succeeds and the refusal comes from ReadRecord. 4294967296 is 2
  // to the power 32, too big for 32 bits.
  for (const char* json : {R"([1])", R"({"Id":"one"})", R"({"Rows":[[0,"a"]]})", R"({"Rows":[0]})",
                           R"({"BottleCount":4294967296})"}) {
    TableRecord record;
    std::string error;
    EXPECT_FALSE(TableJson::ReadRecord(nlohmann::json::parse(json), record, error)) << json;
  }
}

TEST(TableBoardTest, TableTextsReadRecordByRecord) {
  std::vector<TableJson::ReadRecordResult> records;
  std::string error;
  // A bad record does not fail the table: its error stays in its own entry, which keeps the later
  // ones at their places.
  ASSERT_TRUE(TableJson::ReadTable(R"([{"Id":1,"Rows":[[0]]},{"Id":"x"},{"Id":3}])", records, error));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].error, "");
  EXPECT_NE(records[1].error, "");
  EXPECT_EQ(records[2].record.id, 3);
  // null reads as an empty table and clears the three records left from the call before.
  EXPECT_TRUE(TableJson::ReadTable("null", records, error));
  EXPECT_TRUE(records.empty());
  EXPECT_FALSE(TableJson::ReadTable("{\"Id\":1}", records, error));
  EXPECT_FALSE(TableJson::ReadTable("[{", records, error));
}

}  // namespace
}  // namespace Vesmora
