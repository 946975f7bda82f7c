/*
 * Checks that an analytics event goes three ways: to the host as joined texts, to the log, and to
 * a record that tests drain with TakeEvents. Without a host the last two still happen.
 */
#include "bridge/GameFireBaseReport.h"

#include "BridgeFixture.h"

namespace Vesmora {
namespace {

using GameFireBaseReportTest = BridgeFixture;

TEST_F(GameFireBaseReportTest, BothFormsReachTheHostAsTextsAndAreRecorded) {
  OnAndroid();
  // The int overload must reach the host looking just like the text one, so -1 becomes "-1" and
  // each list is joined with commas into one argument.
  report.ReportEvent("level_complete", {"level", "restart", "addtube", "duration"},
                     std::vector<int>{8, 0, -1, 95}, {"1", "1", "1", "1"});
  report.ReportEvent("level_out", {"level"}, std::vector<std::string>{"23"}, {"1"});
  EXPECT_EQ(HostCalls("orrinCallReport"),
            (std::vector<std::string>{"level_complete|level,restart,addtube,duration|8,0,-1,95|1,1,1,1",
                                      "level_out|level|23|1"}));
  const auto events = report.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].values, (std::vector<std::string>{"8", "0", "-1", "95"}));
  EXPECT_TRUE(Logged("ReportEvent level_complete"));
  // Taking the events empties the record, so a second take finds nothing.
  EXPECT_TRUE(report.TakeEvents().empty());
}

TEST_F(GameFireBaseReportTest, OffAndroidEventsAreOnlyLoggedAndRecorded) {
  report.ReportEvent("daily_click", {"level"}, std::vector<std::string>{"4"}, {"1"});
  EXPECT_TRUE(host.Calls().empty());
  EXPECT_EQ(report.TakeEvents().size(), 1u);
}

TEST_F(GameFireBaseReportTest, TheRecordKeepsOnlyTheNewestEvents) {
  // Values 0 to kMaxRecorded + 4 are reported, five more than fit, so 0 to 4 drop out and the
  // oldest one left is "5".
  for (int i = 0; i < static_cast<int>(GameFireBaseReport::kMaxRecorded) + 5; ++i)
    report.ReportEvent("e", {"n"}, std::vector<int>{i}, {"1"});
  const auto events = report.TakeEvents();
  ASSERT_EQ(events.size(), GameFireBaseReport::kMaxRecorded);
  EXPECT_EQ(events.front().values[0], "5");
}

}  // namespace
}  // namespace Vesmora
