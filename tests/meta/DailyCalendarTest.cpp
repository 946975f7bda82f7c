// The calendar as a player meets it: opened over a headless game whose date server is on
// loopback, driven by taps on its real nodes.

#include <algorithm>
#include <chrono>
#include <thread>

#include "CalendarFixture.h"
#include "bridge/GameFireBaseReport.h"
#include "core/GameManager.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"
#include "state/GameStart.h"

namespace Vesmora {
namespace {

using CalendarTest = CalendarFixture;

// Counts the date cells whose own active flag is set. A missing list ends the loop at once, so the
// result is 0, and a calendar that never built its grid fails the count instead of crashing the
// test.
int VisibleCells(const TestWorld& w) {
  Node* list = w.Find("ChallengesPanel/Plate/InfoPanel/DateList");
  int n = 0;
  for (size_t i = 0; list && i < list->ChildCount(); ++i) n += list->Child(i)->ActiveSelf() ? 1 : 0;
  return n;
}

// The server sends universal time and the panel works in the device's zone: 23:30 on the 20th plus
// 60 minutes is 00:30 on the 21st, so the day number, the selected cell and the stored time must
// all have moved on by one day.
TEST_F(CalendarTest, HeaderJustBeforeMidnightUniversalTimeIsTomorrowOnADeviceAnHourAhead) {
  MakeWorld();
  SetZone(60);
  ChallengesPanel& calendar = OpenAnswered("Sun, 20 Dec 2026 23:30:00 GMT");
  EXPECT_EQ(Info("DateText")->text->text, "Dec.   2026");
  // Days are numbered through the year from 1. In a 365-day year 1 December is day 335, so the
  // 21st is 335 + 20 = 355.
  EXPECT_EQ(calendar.CurrentDay, 355);  // 21 December
  EXPECT_EQ(calendar.NowMonthOneDayOfYear, 335);
  EXPECT_EQ(ToIso8601(W().world().Start_().TimeNow), "2026-12-21T00:30:00+01:00");
  EXPECT_EQ(VisibleCells(W()), 31);
  // Cells are looked up by day of the year but show the day of the month: 335 reads 1 and 365
  // reads 365 - 335 + 1 = 31.
  EXPECT_EQ(Cell(335)->Find("icon/num")->text->text, "1");
  EXPECT_EQ(Cell(365)->Find("iconh/num")->text->text, "31");
  // Today already counts as reached and shows "icon"; tomorrow is still ahead and shows "iconh". A
  // cell shows just one of the two.
  EXPECT_TRUE(CellShows(355, "icon"));
  EXPECT_FALSE(CellShows(355, "iconh"));
  EXPECT_TRUE(CellShows(356, "iconh"));
  EXPECT_FALSE(CellShows(356, "icon"));
  EXPECT_EQ(calendar.SelectDay, 355);
  EXPECT_TRUE(CellShows(355, "select"));
  EXPECT_EQ(Cell(355)->Find("select/num")->text->text, "21");
}

// The date header to serve, the length of its month, and the day of the year on which that month
// starts.
struct MonthCase {
  const char* date;
  int days;
  int firstDayOfYear;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.date; }

class CalendarMonths : public CalendarFixture, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(CalendarMonths, ShowsOneCellPerDayOfTheMonth) {
  const MonthCase& m = GetParam();
  MakeWorld();
  ChallengesPanel& calendar = OpenAnswered(m.date);
  EXPECT_EQ(calendar.AllMontjDays, m.days);
  EXPECT_EQ(VisibleCells(W()), m.days);
  EXPECT_EQ(calendar.NowMonthOneDayOfYear, m.firstDayOfYear);
  // The last cell is the first day plus the length less one: for February 2028, 32 + 29 - 1 = 60,
  // and that cell must read 29.
  Node* last = Cell(m.firstDayOfYear + m.days - 1);
  ASSERT_TRUE(last && last->ActiveSelf());
  EXPECT_EQ(last->Find("icon/num")->text->text, std::to_string(m.days));
  // A month shorter than the grid leaves spare cells, and the first of them must be hidden: day 32
  // + 28 = 60 for February 2027. A month that fills the grid has no such cell to look up.
  if (m.days < ChallengesPanel::kCells) {
    EXPECT_FALSE(Cell(m.firstDayOfYear + m.days)->ActiveSelf());
  }
}

// Covers a leap and a common February, a month starting on day 1, and both ends of the accepted
// years, 2000 and 2199. The weekday in each header has to fit its date, since a wrong one is
// refused.
INSTANTIATE_TEST_SUITE_P(Lengths, CalendarMonths,
                         ::testing::Values(MonthCase{"Tue, 15 Feb 2028 10:00:00 GMT", 29, 32},
                                           MonthCase{"Mon, 15 Feb 2027 10:00:00 GMT", 28, 32},
                                           MonthCase{"Fri, 15 Jan 2027 10:00:00 GMT", 31, 1},
                                           MonthCase{"Sat, 15 Jan 2000 10:00:00 GMT", 31, 1},
                                           MonthCase{"Sun, 15 Dec 2199 10:00:00 GMT", 31, 335}));

// One way for the date request to fail. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores; an empty date sends no header.
struct OfflineCase {
  const char* name;
  std::optional<std::string> date;
  int status;
  bool closedPort;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

class CalendarOffline : public CalendarFixture, public ::testing::WithParamInterface<OfflineCase> {};

// Whatever the cause, each failure must end in the same state: the notice shown, the waiting sign
// and the day grid gone.
TEST_P(CalendarOffline, ShowsTheNoticeAndStaysUsable) {
  const OfflineCase& c = GetParam();
  MakeWorld();
  server_.SetDate(c.date);
  server_.SetStatus(c.status);
  // Points the request at a port where no server is expected, so the connection itself fails and
  // the header and status set above play no part. The address must be changed before the calendar
  // opens.
  if (c.closedPort) W().world().Settings().calendarUrl = "http://127.0.0.1:9/";
  ASSERT_TRUE(OpenCalendar());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_TRUE(Shown("ChallengesPanel/Plate/NoInternet"));
  EXPECT_FALSE(Shown("ChallengesPanel/Plate/InfoPanel"));
  EXPECT_FALSE(Shown("ChallengesPanel/Plate/Waiting"));
  // No day can be played, and the back button still closes the calendar.
  EXPECT_NE(TapInfo("CliamBtn"), Info("CliamBtn"));
  W().Tap("ChallengesPanel/Plate/BackBtn");
  W().Advance(0.1f);
  EXPECT_FALSE(Calendar());
  EXPECT_FALSE(W().Screen());
}

// WrongWeekDay differs from a good header only in its day name, as 20 December 2026 is a Sunday.
// ServerError carries a good date, so the status alone must make it fail.
INSTANTIATE_TEST_SUITE_P(
    Failures, CalendarOffline,
    ::testing::Values(OfflineCase{"NoDateHeader", std::nullopt, 200, false},
                      OfflineCase{"GarbledHeader", std::string("sometime on Sunday"), 200, false},
                      OfflineCase{"WrongWeekDay", std::string("Mon, 20 Dec 2026 11:49:06 GMT"), 200, false},
                      OfflineCase{"ServerError", std::string("Sun, 20 Dec 2026 11:49:06 GMT"), 500, false},
                      OfflineCase{"NobodyListening", std::string("Sun, 20 Dec 2026 11:49:06 GMT"), 200, true},
                      // A server that dates itself outside 2000 to 2199 is at fault.
                      OfflineCase{"Year1900", std::string("Mon, 01 Jan 1900 00:00:00 GMT"), 200, false},
                      OfflineCase{"Year1999", std::string("Fri, 31 Dec 1999 23:59:59 GMT"), 200, false},
                      OfflineCase{"Year9999", std::string("Fri, 31 Dec 9999 23:59:59 GMT"), 200, false},
                      OfflineCase{"Year2200", std::string("Wed, 01 Jan 2200 00:00:00 GMT"), 200, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, AHangingServerHoldsNoFrameAndEndsOffline) {
  MakeWorld();
  // Short timeouts, set before the request goes out, let the test reach the failure quickly.
  W().engine().GetHttp().SetTimeouts(2000, 700);
  server_.Hang();
  ASSERT_TRUE(OpenCalendar());
  // Counted after opening, so the difference below covers just the half second of waiting: 0.5 s
  // at 60 frames a second is 30.
  const auto frames = W().engine().FrameCount();
  W().Advance(0.5f);  // thirty frames go by while the request hangs
  EXPECT_EQ(W().engine().FrameCount(), frames + 30);
  EXPECT_TRUE(Shown("ChallengesPanel/Plate/Waiting"));
  EXPECT_TRUE(Shown("ChallengesPanel/Plate/BackBtn"));
  EXPECT_FALSE(Shown("ChallengesPanel/Plate/InfoPanel"));
  ASSERT_TRUE(WaitForAnswer());  // the request times out
  EXPECT_TRUE(Shown("ChallengesPanel/Plate/NoInternet"));
  server_.Release();
}

TEST_F(CalendarTest, ClosedWhileTheServerHangsTheLateAnswerIsDropped) {
  MakeWorld();
  server_.Hang();
  ASSERT_TRUE(OpenCalendar());
  // Gives the request time to be under way before the calendar is closed.
  W().Advance(0.2f);
  W().Tap("ChallengesPanel/Plate/BackBtn");
  W().Advance(0.1f);
  EXPECT_FALSE(Calendar());
  server_.Release();
  // The late answer needs real time to cross the loopback and game frames to be delivered, so each
  // round gives both: at least 100 ms of sleep over 50 frames.
  for (int i = 0; i < 50; ++i) {
    W().Advance(1.f / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(Calendar());
  // Year 1 is the value the clock holds before any server date has been stored.
  EXPECT_EQ(W().world().Start_().TimeNow.year, 1);  // nothing read the late date
}

struct DefaultDayCase {
  const char* name;
  // Both ends of a range count as won; {335, 352} covers 1 to 18 December.
  std::vector<std::pair<int, int>> won;  // ranges of won days of the year
  std::vector<int> notWon;
  int expected;
};

void PrintTo(const DefaultDayCase& c, std::ostream* os) { *os << c.name; }

class CalendarDefaultDay : public CalendarFixture, public ::testing::WithParamInterface<DefaultDayCase> {};

// 20 December 2026 is day 354; the month starts on day 335.
TEST_P(CalendarDefaultDay, PreselectsTheLatestPlayableDay) {
  const DefaultDayCase& c = GetParam();
  MakeWorld();
  for (auto [from, to] : c.won) Won(from, to);
  // Runs after the ranges are marked, to punch holes in them. The entry stays in the map with the
  // value 0, which must read as not won.
  for (int d : c.notWon) Player().ChallengeInfo[d] = 0;
  ChallengesPanel& calendar = OpenAnswered("Sun, 20 Dec 2026 11:49:06 GMT");
  EXPECT_EQ(calendar.SelectDay, c.expected);
  // A selected day of -1 means that nothing is left to play, and the CliamNo button must be shown
  // in exactly that case.
  EXPECT_EQ(Shown(std::string(kInfo) + "CliamNo"), c.expected == -1);
  if (c.expected != -1) {
    EXPECT_TRUE(CellShows(c.expected, "select"));
  }
}

// Today wins if it is open, otherwise the search goes back to the nearest open day: with only 337
// open, the 3rd is chosen. It must stop at the first of the month, so the open day 334, 30
// November, still gives -1.
INSTANTIATE_TEST_SUITE_P(
    Days, CalendarDefaultDay,
    ::testing::Values(DefaultDayCase{"NoneWon", {}, {}, 354},
                      DefaultDayCase{"OnlyOlderDaysWon", {{335, 352}}, {}, 354},
                      DefaultDayCase{"TodayWonThe3rdNot", {{335, 354}}, {337}, 337},
                      DefaultDayCase{"AllUpToTodayWon", {{335, 354}}, {}, -1},
                      DefaultDayCase{"LastMonthDoesNotCount", {{300, 354}}, {334}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, NoDayLeftPlayDoesNothing) {
  MakeWorld();
  Won(335, 354);
  ChallengesPanel& calendar = OpenAnswered("Sun, 20 Dec 2026 11:49:06 GMT");
  ASSERT_EQ(calendar.SelectDay, -1);
  TapInfo("CliamNo");
  W().Advance(0.1f);
  EXPECT_TRUE(Calendar());
  EXPECT_FALSE(W().Screen());
}

TEST_F(CalendarTest, FutureAndWonDaysIgnoreTapsAnOpenDayIsChosenAndPlayed) {
  MakeWorld();
  Won(340, 340);
  ChallengesPanel& calendar = OpenAnswered("Sun, 20 Dec 2026 11:49:06 GMT");
  ASSERT_EQ(calendar.SelectDay, 354);
  for (int day : {360, 340}) {  // a future day, a won day
    // The tap returns the node it hit. Checking it proves that the cell was really reached and
    // that the calendar, not a missed tap, left the selection alone.
    EXPECT_EQ(TapCell(day), Cell(day));
    EXPECT_EQ(calendar.SelectDay, 354) << day;
    EXPECT_TRUE(CellShows(354, "select"));
  }
  TapCell(338);
  EXPECT_EQ(calendar.SelectDay, 338);
  EXPECT_TRUE(CellShows(338, "select"));
  EXPECT_FALSE(CellShows(354, "select"));

  // Clears what opening and tapping reported, so the list taken below holds only what Play caused.
  W().world().Report().TakeEvents();
  EXPECT_TRUE(TapInfo("CliamBtn"));
  W().Advance(0.1f);
  EXPECT_FALSE(Calendar());
  ASSERT_TRUE(W().Screen());
  EXPECT_EQ(W().world().Manager().DailySelectDay, 338);
  EXPECT_EQ(W().world().Manager().LevelHeight, 5);  // an even day
  const auto events = W().world().Report().TakeEvents();
  const auto play = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "daily_play"; });
  ASSERT_NE(play, events.end());
  EXPECT_EQ(play->names, std::vector<std::string>{"level"});
  // The event carries the player's normal level, not the chosen day 338.
  EXPECT_EQ(play->values, std::vector<std::string>{std::to_string(Player().CurrentLevel)});
}

TEST_F(CalendarTest, AStoredRecordWithOneDayReadsEveryOtherDayAsNotWon) {
  TestWorldOptions options;
  options.storedRecord = R"({"Id":"p","Coin":10,"CurrentLevel":4,"ChallengeInfo":{"340":1},)"
                         R"("ChallengeRewardInfo":{"12":[]}})";
  MakeWorld(options);
  // The baseline for the last check. Looking a day up with a map's index operator would insert a
  // zero entry, and the size would grow.
  ASSERT_EQ(Player().ChallengeInfo.size(), 1u);
  ChallengesPanel& calendar = OpenAnswered("Thu, 31 Dec 2026 11:49:06 GMT");
  EXPECT_EQ(calendar.SelectDay, 365);
  EXPECT_EQ(Info("goal/MineCount")->text->text, "1");
  EXPECT_TRUE(CellShows(340, "iconf"));
  EXPECT_FALSE(CellShows(341, "iconf"));
  TapCell(339);
  EXPECT_EQ(calendar.SelectDay, 339);
  // Nothing was added to the stored map by reading it.
  EXPECT_EQ(Player().ChallengeInfo.size(), 1u);
}

TEST_F(CalendarTest, BackFromAWonDayTheDayFliesIntoTheBar) {
  MakeWorld();
  Won(335, 338);  // 1st to 4th December won before
  // This reference is good only until Play closes the panel; the calendar that opens after the win
  // is looked up afresh.
  ChallengesPanel& first = OpenAnswered("Sat, 05 Dec 2026 12:00:00 GMT");
  ASSERT_EQ(first.SelectDay, 339);
  TapInfo("CliamBtn");
  W().Advance(0.1f);
  ASSERT_TRUE(W().Screen());
  ASSERT_TRUE(WinBoardByTaps());  // the level flow marks the day and opens the daily-won screen
  EXPECT_EQ(Player().ChallengeInfo[339], 1);
  W().Advance(0.8f);
  ASSERT_TRUE(W().Find("DailyWinPanel"));
  W().Tap("DailyWinPanel/ClaimBtn");  // no host: the interstitial counts as shown at once
  W().Advance(1.f / 60.f);
  EXPECT_FALSE(W().Find("DailyWinPanel"));
  ASSERT_TRUE(Calendar());
  ASSERT_TRUE(WaitForAnswer());

  Node* slider = Info("Slider");
  // The count already includes the new win, 4 + 1 = 5, while the bar holds at 4 until the icon
  // lands.
  EXPECT_EQ(Info("goal/MineCount")->text->text, "5");
  EXPECT_FLOAT_EQ(slider->slider->value, 4.f);
  Node* moveIcon = W().Find("ChallengesPanel")->FindDescendant("MoveIcon");
  ASSERT_TRUE(moveIcon);
  EXPECT_FALSE(moveIcon->ActiveSelf());
  W().Advance(0.25f);  // the flight has begun at the 5th's cell
  EXPECT_TRUE(moveIcon->ActiveInHierarchy());
  EXPECT_EQ(moveIcon->Parent(), Info("goal"));
  const Vec3 cell = Cell(339)->WorldPosition();
  const Vec3 goal = Info("goal")->WorldPosition();
  const Vec3 start = moveIcon->WorldPosition();
  // The icon now has a different parent from the cell, so world positions are compared: it may
  // have covered less than 15 percent of the way, measured as x plus y distance.
  EXPECT_LT(std::abs(start.x - cell.x) + std::abs(start.y - cell.y),
            0.15f * (std::abs(goal.x - cell.x) + std::abs(goal.y - cell.y)));
  EXPECT_FLOAT_EQ(slider->slider->value, 4.f);
  W().Advance(1.0f);  // landed on the bar's target; the bar is filling
  const Vec3 landed = moveIcon->WorldPosition();
  EXPECT_NEAR(landed.x, goal.x, 1.f);
  EXPECT_NEAR(landed.y, goal.y, 1.f);
  // 1.25 s after the answer the bar must be strictly between 4 and 5, which shows that it fills
  // gradually instead of jumping.
  EXPECT_GT(slider->slider->value, 4.f);
  EXPECT_LT(slider->slider->value, 5.f);
  W().Advance(1.0f);
  EXPECT_FALSE(moveIcon->ActiveSelf());
  EXPECT_FLOAT_EQ(slider->slider->value, 5.f);
  EXPECT_EQ(Info("goal/MineCount")->text->text, "5");
}

}  // namespace
}  // namespace Vesmora
