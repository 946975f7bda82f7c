/*
 * Pins the stored JSON form of a PlayerData and how much damage the reader tolerates.
 * WritePlayerData turns a record into text, and ReadPlayerData returns a record along with whether
 * the text parsed and which problems it met. The tests tell three outcomes apart: a clean read, a
 * parsed read with problems where only the unfit values are lost, and an unparsed text that yields
 * the default record. Expected records are mostly built from PlayerData("") plus the fields the
 * text sets, so they also show what was left untouched.
 */
#include "state/PlayerDataJson.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

// Builds the expected text by hand instead of through the writer, so that the two can disagree.
// Key order and the lack of spaces are part of the stored form, and a field added to the record
// has to be added here at its place.
std::string DefaultText() {
  std::string days, months;
  // The comma precedes every entry but the first: day 1 gives "1":0 and day 2 gives ,"2":0. The
  // parentheses on the right make that side a std::string first; without them two character
  // pointers would be added, which does not compile.
  for (int d = 1; d <= 366; ++d) days += (d > 1 ? "," : "") + ("\"" + std::to_string(d) + "\":0");
  for (int m = 1; m <= 12; ++m) months += (m > 1 ? "," : "") + ("\"" + std::to_string(m) + "\":[0,0,0,0]");
  return R"({"Id":"","Coin":0,"CurrentLevel":1,"WinCoinSlider":0,"UndosLeft":5,"BottleAddLeft":2,)"
         R"("GuideId":0,"OpenedAudio":true,"OpenedShake":true,"OpenAppraisal":true,"NoADS":false,)"
         R"("CollectionDataIds":[1001,3001,2001,4001],"ThemeId":1001,"TubeId":2001,"BallId":3001,)"
         R"("BGId":4001,"ChallengeInfo":{)" + days + R"(},"ChallengeRewardInfo":{)" + months +
         R"(},"FirstOpenTimeStr":"0","OpenUpdateTimeStr":"0","HintsLeft":3,"FastMoves":false,"CoinRewardsOwed":0,"PerfectWins":0})";
}

TEST(PlayerDataJson, DefaultRecordStoredFormIsByteExact) {
  EXPECT_EQ(WritePlayerData(PlayerData("")), DefaultText());
}

// Each field gets a value other than its default, because a field that the writer or reader
// skipped would otherwise come back equal and go unnoticed. Give a new field such a value here
// too.
TEST(PlayerDataJson, EveryFieldSurvivesARoundTrip) {
  PlayerData d("player-7");
  d.Coin = -42;
  d.CurrentLevel = 1750;
  d.WinCoinSlider = 7;
  d.UndosLeft = 0;
  d.BottleAddLeft = 9;
  d.GuideId = 1;
  d.OpenedAudio = false;
  d.OpenedShake = false;
  d.OpenAppraisal = false;
  d.NoADS = true;
  d.CollectionDataIds = {1001, 1003, 2005};
  d.ThemeId = 1003;
  d.TubeId = 2005;
  d.BallId = 3002;
  d.BGId = 4004;
  d.ChallengeInfo[60] = 1;
  d.ChallengeInfo[366] = 1;
  d.ChallengeRewardInfo[2] = {1, 0, 1, 0};
  d.FirstOpenTimeStr = "12/22/2026";
  d.OpenUpdateTimeStr = "1/2/2027";
  d.HintsLeft = 0;
  d.FastMoves = true;
  d.CoinRewardsOwed = 2;
  d.PerfectWins = 4;

  const PlayerDataReadResult back = ReadPlayerData(WritePlayerData(d));
  EXPECT_TRUE(back.Clean());
  EXPECT_EQ(back.data, d);
}

// A first start takes the default record as it is instead of reading its written text.
TEST(PlayerDataJson, TheDefaultRecordReadsBackAsItself) {
  const PlayerDataReadResult back = ReadPlayerData(WritePlayerData(PlayerData("")));
  EXPECT_TRUE(back.Clean());
  EXPECT_EQ(back.data, PlayerData(""));
}

TEST(PlayerDataJson, KeysMatchExactlyFirstThenIgnoringCase) {
  auto r = ReadPlayerData(R"({"coin":5,"CURRENTLEVEL":9,"noads":true,"id":"abc"})");
  EXPECT_TRUE(r.Clean());
  EXPECT_EQ(r.data.Coin, 5);
  EXPECT_EQ(r.data.CurrentLevel, 9);
  EXPECT_TRUE(r.data.NoADS);
  EXPECT_EQ(r.data.Id, "abc");

  // The exact key wins wherever it stands.
  r = ReadPlayerData(R"({"coin":5,"Coin":7})");
  EXPECT_EQ(r.data.Coin, 7);
}

TEST(PlayerDataJson, StoredListsAndMapsReplaceTheDefaultsWhole) {
  const auto r = ReadPlayerData(
      R"({"CollectionDataIds":[1002],"ChallengeInfo":{"5":1},"ChallengeRewardInfo":{"3":[1,1]}})");
  EXPECT_TRUE(r.Clean());
  // The stored list is not merged with the four default ids, and below the 366 default days shrink
  // to the single stored one. Month 3 keeps its two numbers and is not padded to four.
  EXPECT_EQ(r.data.CollectionDataIds, (std::vector<int>{1002}));
  EXPECT_EQ(r.data.ChallengeInfo, (std::map<int, int>{{5, 1}}));
  EXPECT_EQ(r.data.ChallengeRewardInfo, (std::map<int, std::vector<int>>{{3, {1, 1}}}));
}

TEST(PlayerDataJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  const auto r = ReadPlayerData(R"({"Coin":12,"SomethingNew":[1,2],"ThemeId":1002})");
  EXPECT_TRUE(r.Clean());
  PlayerData expected("");
  expected.Coin = 12;
  expected.ThemeId = 1002;
  EXPECT_EQ(r.data, expected);
  EXPECT_EQ(r.data.ChallengeRewardInfo.size(), 12u);
  EXPECT_EQ(r.data.ChallengeRewardInfo.at(12), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(r.data.NoADS);
}

TEST(PlayerDataJson, TextsThatAreNoRecordAtAllReadAsNothing) {
  // Some of these are valid JSON, such as 42 and null, but not an object. The last is a complete
  // object with a stray character behind it, and its Coin must not leak into the result.
  for (const char* text : {"", "{", "not json", "[1,2,3]", "42", "\"PlayerData\"", "null", "{\"Coin\":1}x"}) {
    const auto r = ReadPlayerData(text);
    EXPECT_FALSE(r.parsed) << text;
    EXPECT_EQ(r.data, PlayerData("")) << text;
  }
}

// A value that does not fit costs only itself: the field keeps its default (or, inside a
// list or map, the entry is left out) and everything else is read.
TEST(PlayerDataJson, ValuesThatDoNotFitCostOnlyThemselves) {
  struct Case {
    const char* text;
    // A plain function pointer suffices because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*check)(const PlayerData&);
  };
  const Case cases[] = {
      {R"({"Coin":"abc","CurrentLevel":30})", [](const PlayerData& d) {
         EXPECT_EQ(d.Coin, 0);
         EXPECT_EQ(d.CurrentLevel, 30);
       }},
      {R"({"Coin":[5],"UndosLeft":1})", [](const PlayerData& d) {
         EXPECT_EQ(d.Coin, 0);
         EXPECT_EQ(d.UndosLeft, 1);
       }},
      {R"({"Coin":3000000000,"GuideId":1})", [](const PlayerData& d) {
         // 3000000000 is above 2147483647, the largest 32-bit int, and is refused, not wrapped or
         // clamped.
         EXPECT_EQ(d.Coin, 0);
         EXPECT_EQ(d.GuideId, 1);
       }},
      {R"({"Coin":2.5,"BallId":3004})", [](const PlayerData& d) {
         // A real fraction is refused without rounding, whereas 40.0 is taken as 40 in a later
         // test.
         EXPECT_EQ(d.Coin, 0);
         EXPECT_EQ(d.BallId, 3004);
       }},
      {R"({"NoADS":1,"Coin":8})", [](const PlayerData& d) {
         EXPECT_FALSE(d.NoADS);
         EXPECT_EQ(d.Coin, 8);
       }},
      {R"({"Id":null,"Coin":8})", [](const PlayerData& d) {
         EXPECT_EQ(d.Id, "");
         EXPECT_EQ(d.Coin, 8);
       }},
      {R"({"CollectionDataIds":5,"Coin":8})", [](const PlayerData& d) {
         EXPECT_EQ(d.CollectionDataIds, PlayerData("").CollectionDataIds);
         EXPECT_EQ(d.Coin, 8);
       }},
      {R"({"CollectionDataIds":[1001,"x",1002]})", [](const PlayerData& d) {
         // In a list only the unfit entry goes, and the rest close up in order.
         EXPECT_EQ(d.CollectionDataIds, (std::vector<int>{1001, 1002}));
       }},
      {R"({"ChallengeInfo":{"1":1,"abc":1,"2x":1,"3":"y","4":1}})", [](const PlayerData& d) {
         // "abc" and "2x" are not whole numbers as keys, so "2x" does not become 2, and key 3 goes
         // because of its value.
         EXPECT_EQ(d.ChallengeInfo, (std::map<int, int>{{1, 1}, {4, 1}}));
       }},
      {R"({"ChallengeRewardInfo":{"1":[1,0,0,0],"2":[1,"a",0,0],"3":7}})", [](const PlayerData& d) {
         // One unfit number drops the whole month: month 2 is left out, not shortened to 1,0,0,
         // which would shift the later numbers to other positions.
         EXPECT_EQ(d.ChallengeRewardInfo, (std::map<int, std::vector<int>>{{1, {1, 0, 0, 0}}}));
       }},
      {R"({"ChallengeInfo":[0,1],"Coin":4})", [](const PlayerData& d) {
         // An array in place of the object leaves the default map whole, with all 366 days.
         EXPECT_EQ(d.ChallengeInfo.size(), 366u);
         EXPECT_EQ(d.Coin, 4);
       }},
  };
  for (const Case& c : cases) {
    // The checks do not print which text they ran on, so the trace adds it to their failures.
    SCOPED_TRACE(c.text);
    const auto r = ReadPlayerData(c.text);
    EXPECT_TRUE(r.parsed);
    EXPECT_FALSE(r.problems.empty());
    c.check(r.data);
  }
}

TEST(PlayerDataJson, IntegralFractionsAndNegativeKeysAreReadAsInts) {
  const auto r = ReadPlayerData(R"({"Coin":40.0,"ChallengeInfo":{"-1":1,"007":1}})");
  EXPECT_TRUE(r.Clean());
  EXPECT_EQ(r.data.Coin, 40);
  // Keys are read as numbers, so "007" becomes 7, and -1 is kept although the default days run
  // from 1 to 366.
  EXPECT_EQ(r.data.ChallengeInfo, (std::map<int, int>{{-1, 1}, {7, 1}}));
}

TEST(PlayerDataJson, BrokenUtf8InATextIsReplacedNotThrown) {
  PlayerData d("");
  // The byte 0xff occurs in no valid UTF-8 text. Writing must cope with it and give text that
  // reads back without problems; what Id then holds is not compared.
  d.Id = std::string("a\xff", 2);
  const std::string text = WritePlayerData(d);
  EXPECT_TRUE(ReadPlayerData(text).Clean());
}

}  // namespace
}  // namespace Vesmora
