// The home screen: its buttons, tapped as a player taps them, and the update check against a
// loopback update service that answers forced, optional, failing, garbled or not at all.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/GameFireBaseReport.h"
#include "content/LevelData.h"
#include "platform/Audio.h"
#include "core/GameManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "meta/ChallengesPanel.h"
#include "meta/CollectionPanel.h"
#include "core/GamePanel.h"
#include "ui/HomePanel.h"
#include "bridge/NoADSPanel.h"
#include "ui/SettingDialog.h"
#include "bridge/ShopPanel.h"
#include "ui/GameUpdatePanel.h"
#include "ui/UpdateCheck.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

using namespace std::chrono_literals;

// The update service on loopback: answers every update request with `status` and `body`,
// or holds it until released when `hang` is set. Requests are recorded.
class UpdateService {
 public:
  // The handler runs on the server's threads while the test changes the answer and reads the
  // requests, so each of them takes mutex_ first.
  UpdateService() {
    loop_.Server().Get(R"(/api/v1/update/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock ends with this block, before the wait. A held request is thus already recorded,
        // and Requests() can be called without blocking on it.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(req.path + "?" + Query(req));
      }
      loop_.WaitWhileHung(10s);
      // The answer is read after the wait, so one set while a request is held still applies to it.
      std::lock_guard<std::mutex> lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    loop_.Start();
  }
  void Answer(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  // Every request from now on is held until the service goes.
  void Hang() { loop_.Hang(); }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  std::string Url() const { return loop_.Url(); }

 private:
  // Rebuilds the two keys in a fixed order, so the expected strings do not depend on how the query
  // was parsed. A missing key shows as an empty value.
  static std::string Query(const httplib::Request& req) {
    // cpp-httplib hands the query over parsed; the service sees these two keys.
    return "appVersion=" + req.get_param_value("appVersion") + "&userId=" + req.get_param_value("userId");
  }
  std::mutex mutex_;
  std::vector<std::string> requests_;
  int status_ = 200;
  std::string body_ = "{}";
  LoopbackServer loop_;  // last: it stops, and its thread ends, before the answers' data goes
};

// The minimum comes first in the arguments though second in the JSON: Product("1.2.0", "1.7.0")
// means latest 1.7.0 and minimum 1.2.0. The intervals are sent as strings, as the tests of a
// garbled one need.
std::string Product(const char* min, const char* latest, const char* interval = "2") {
  return std::string(R"({"product_id":"vesmora","version":")") + latest + R"(","min_version":")" + min +
         R"(","show_interval":")" + interval + R"(","force_interval":"7"})";
}

class HomeScreen : public ::testing::Test {
 protected:
  HomeScreen() {
    w.world().Settings().updateUrl = service.Url();
    // The update tests choose their minimum and latest versions relative to this 1.5.0.
    w.world().Settings().appVersion = "1.5.0";
    Player().CurrentLevel = 12;
  }
  PanelManager& Panels() { return w.engine().Panels(); }
  PlayerData& Player() { return w.world().Model().Data(); }
  // Opens home and draws a frame, as a player sees it before tapping.
  void OpenHome(std::shared_ptr<HomePanelData> data = nullptr) {
    Panels().Open(HomePanel::kName, Layer::Common, data);
    w.Advance(1.f / 60.f);
  }
  // Runs frames (and lets real time pass for the loopback server) until `done` or 5 s.
  bool PumpUntil(const std::function<bool()>& done) {
    // The deadline is real time, because the fixed frame steps do not wait for the network. The
    // short sleep gives the server's thread a chance to run. On a timeout the result is false,
    // which callers assert on.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      w.Advance(1.f / 60.f);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // Opens home and waits for the service's answer to be handled.
  void OpenHomeAndAwaitAnswer() {
    // Counting from the requests already seen keeps an earlier opening's request from ending the
    // wait. Once a new one has arrived, nothing pending means that its answer was taken in, and
    // the frames afterwards let a prompt open.
    const size_t before = service.Requests().size();
    OpenHome();
    ASSERT_TRUE(PumpUntil([&] { return service.Requests().size() > before && w.engine().GetHttp().Pending() == 0; }));
    w.Advance(0.1f);
  }
  bool PromptOpen() { return Panels().IsOpen(GameUpdatePanel::kName); }
  // Needs an open prompt, since the node is looked up inside it. A hidden close button is what
  // tells a forced prompt from an optional one.
  bool CloseShown() { return w.Find("GameUpdatePanel/BG/CloseButton")->ActiveSelf(); }
  // Only closes both screens; the caller opens home again. It is also called when no prompt came
  // up.
  void Reopen() {
    Panels().Close(GameUpdatePanel::kName);
    Panels().Close(HomePanel::kName);
    w.Advance(0.1f);
  }

  // Declared before the world, so the world and its requests are destroyed first and the service
  // they talk to goes last.
  UpdateService service;
  TestWorld w;
};

TEST_F(HomeScreen, ShowsTheLevelAndEveryButtonOpensItsScreen) {
  OpenHome();
  EXPECT_EQ(w.Find("HomePanel/Center/LevelBg/LevelText")->text->text, "LEVEL 12");
  struct Case {
    const char* button;
    const char* opens;
  };
  for (Case c : {Case{"Bottom/ShopBtn", ShopPanel::kName}, Case{"Bottom/NoADSBtn", NoADSPanel::kName},
                 Case{"Bottom/ArtBtn", CollectionPanel::kName}, Case{"Top/SettingBtn", SettingDialog::kName}}) {
    // Drops earlier sounds so that each button must account for exactly one click.
    w.engine().GetAudio().TakePlayed();
    ASSERT_NE(w.Tap(std::string("HomePanel/") + c.button), nullptr) << c.button;
    EXPECT_TRUE(Panels().IsOpen(c.opens)) << c.button;
    EXPECT_EQ(w.engine().GetAudio().TakePlayed(), std::vector<std::string>{"button"}) << c.button;
    Panels().Close(c.opens);
    w.Advance(0.1f);
  }
  // The settings dialog opened from home has no home button.
  w.Tap("HomePanel/Top/SettingBtn");
  EXPECT_FALSE(w.Find("SettingDialog/BG/Buttons/HomeBtn")->ActiveSelf());
  Panels().Close(SettingDialog::kName);
  w.Advance(0.1f);

  // The daily button opens the calendar and reports its use.
  w.world().Report().TakeEvents();
  w.Tap("HomePanel/Bottom/DailyBtn");
  const auto events = w.world().Report().TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (AnalyticsEvent{"daily_click", {"level"}, {"12"}, {"1"}}));
  EXPECT_TRUE(Panels().IsOpen(ChallengesPanel::kName));
  Panels().Close(ChallengesPanel::kName);
  w.Advance(0.1f);

  w.Tap("HomePanel/Center/LevelBtn");
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(HomePanel::kName));
  ASSERT_TRUE(Panels().IsOpen(GamePanel::kName));
  // The level button takes the player's current level, 12 from the fixture, to the game screen.
  EXPECT_EQ(w.world().Manager().mCurrentLevelData->Id, 12);
}

TEST_F(HomeScreen, NoAdsButtonShowsOnlyWhileAdsAreOn) {
  Player().NoADS = true;
  OpenHome();
  EXPECT_FALSE(w.Find("HomePanel/Bottom/NoADSBtn")->ActiveSelf());
}

TEST_F(HomeScreen, ALevelThatCannotBeSetUpLeavesHomeOpenRatherThanAnEmptyScreen) {
  Player().CurrentLevel = 0;  // no such level in the table
  OpenHome();
  w.Tap("HomePanel/Center/LevelBtn");
  w.Advance(0.1f);
  EXPECT_TRUE(Panels().IsOpen(HomePanel::kName));
}

TEST_F(HomeScreen, ForcedAnswerOpensThePromptWithoutCloseAtEveryOpening) {
  // The minimum equals the app's own 1.5.0 and the prompt is still forced, so a version has to be
  // above the minimum to escape it.
  service.Answer(200, Product("1.5.0", "1.5.0"));
  OpenHomeAndAwaitAnswer();
  // The query says 1.0.0 although the app's version is set to 1.5.0: the request carries fixed
  // values, and the real version matters only when the answer is judged.
  ASSERT_EQ(service.Requests(), std::vector<std::string>{"/api/v1/update/vesmora-puzzle?appVersion=1.0.0&userId=123"});
  ASSERT_TRUE(PromptOpen());
  EXPECT_FALSE(CloseShown());
  EXPECT_EQ(w.Find("GameUpdatePanel/BG/Desc")->text->text, GameUpdatePanel::kForcedText);
  // The world's clock stands at 25 December 2026, and opening the prompt stores that day.
  EXPECT_EQ(Player().OpenUpdateTimeStr, "12/25/2026");
  w.Tap("GameUpdatePanel/BG/Button");
  w.Advance(0.1f);
  EXPECT_FALSE(PromptOpen());
  // The next opening asks again, and the same day's date does not hold a forced prompt back.
  Reopen();
  OpenHomeAndAwaitAnswer();
  EXPECT_TRUE(PromptOpen());
  EXPECT_FALSE(CloseShown());
}

TEST_F(HomeScreen, OptionalPromptWaitsThreeDaysAfterTheLastOne) {
  // 1.5.0 is above the minimum, so nothing is forced, and 1.7.0 is two minor versions ahead, which
  // reaches the interval of 2.
  service.Answer(200, Product("1.2.0", "1.7.0"));
  struct Case {
    const char* lastPrompt;
    bool opens;
  };
  // Counted from 25 December, the 22nd is three days back and prompts, while the 23rd is two and
  // does not. "0" and an empty string count as never prompted; a date that cannot be read holds
  // the prompt back.
  for (Case c : {Case{"0", true}, Case{"", true}, Case{"12/24/2026", false}, Case{"12/23/2026", false},
                 Case{"12/22/2026", true}, Case{"garbage", false}}) {
    // Set anew for each case, because a prompt that opened has overwritten it with the current
    // day.
    Player().OpenUpdateTimeStr = c.lastPrompt;
    OpenHomeAndAwaitAnswer();
    EXPECT_EQ(PromptOpen(), c.opens) << c.lastPrompt;
    if (c.opens) {
      EXPECT_TRUE(CloseShown());
      EXPECT_NE(w.Find("GameUpdatePanel/BG/Desc")->text->text, GameUpdatePanel::kForcedText);
      EXPECT_EQ(Player().OpenUpdateTimeStr, "12/25/2026");
      w.Tap("GameUpdatePanel/BG/CloseButton");
      w.Advance(0.1f);
      EXPECT_FALSE(PromptOpen());
    }
    Reopen();
  }
}

TEST_F(HomeScreen, NewerVersionBelowTheIntervalOrAGarbledAnswerGivesNoPrompt) {
  // In order: 1.6.0 is one minor version ahead where 2 are needed, then a page instead of JSON,
  // JSON cut short, an interval that is no number, and a minimum with only two parts.
  for (const std::string& body : {Product("1.2.0", "1.6.0"), std::string("<html>oops</html>"), std::string("{\"version\":"),
                                   Product("1.2.0", "1.7.0", "soon"), Product("1.2", "1.7.0")}) {
    service.Answer(200, body);
    OpenHomeAndAwaitAnswer();
    EXPECT_FALSE(PromptOpen()) << body;
    Reopen();
  }
}

TEST_F(HomeScreen, FailedRequestPromptsOptionallyOnlyAfter180Days) {
  struct Case {
    int status;
    const char* lastPrompt;
    bool opens;
  };
  // The limit is more than 180 days: 8 June is 200 days back and 27 June 181, so both prompt,
  // while 28 June is exactly 180 and does not. Unlike the optional prompt, "0" gives none here.
  for (Case c : {Case{500, "6/8/2026", true}, Case{404, "6/27/2026", true}, Case{500, "6/28/2026", false},
                 Case{500, "0", false}, Case{503, "junk", false}}) {
    // With status 200 this body would force the prompt, as its minimum is the app's version. The
    // visible close button below shows that it had no say.
    service.Answer(c.status, Product("1.5.0", "1.9.0"));  // an error body is never read
    Player().OpenUpdateTimeStr = c.lastPrompt;
    OpenHomeAndAwaitAnswer();
    EXPECT_EQ(PromptOpen(), c.opens) << c.status << " " << c.lastPrompt;
    if (c.opens) {
      EXPECT_TRUE(CloseShown());
    }
    Reopen();
  }
}

TEST_F(HomeScreen, UnreachableServiceCountsAsAFailure) {
  w.world().Settings().updateUrl = "http://127.0.0.1:1";
  Player().OpenUpdateTimeStr = "6/8/2026";
  OpenHome();
  // Waits for the prompt itself, because the service never sees this request and its list cannot
  // signal the end.
  ASSERT_TRUE(PumpUntil([&] { return PromptOpen(); }));
  EXPECT_TRUE(CloseShown());
}

TEST_F(HomeScreen, HangingServiceLeavesHomeUsableAndItsAnswerIsDroppedWithTheScreen) {
  service.Hang();
  // This answer would force a prompt if it were ever delivered, so the absence of one shows that
  // it was not.
  service.Answer(200, Product("1.5.0", "1.5.0"));
  OpenHome();
  // The request is recorded before it is held, so this returns once it has reached the service.
  ASSERT_TRUE(PumpUntil([&] { return !service.Requests().empty(); }));
  w.Advance(0.5f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_EQ(w.engine().GetHttp().Pending(), 1u);
  // Every button still answers while the request hangs.
  w.Tap("HomePanel/Bottom/ShopBtn");
  EXPECT_TRUE(Panels().IsOpen(ShopPanel::kName));
  Panels().Close(ShopPanel::kName);
  w.Tap("HomePanel/Center/LevelBtn");
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(HomePanel::kName));
  EXPECT_TRUE(Panels().IsOpen(GamePanel::kName));
  EXPECT_EQ(w.engine().GetHttp().Pending(), 0u);  // the request went with the screen
  // Runs another second of frames in which a late answer would have to show itself.
  w.Advance(1.f);
  EXPECT_FALSE(PromptOpen());
}

TEST_F(HomeScreen, SlowServiceTimesOutIntoTheFailurePath) {
  // Short timeouts let the held request fail well within the five seconds PumpUntil allows.
  w.engine().GetHttp().SetTimeouts(200, 300);
  service.Hang();
  Player().OpenUpdateTimeStr = "6/8/2026";
  OpenHome();
  ASSERT_TRUE(PumpUntil([&] { return PromptOpen(); }));
  EXPECT_TRUE(CloseShown());
}

TEST_F(HomeScreen, OfflineForcesThePromptAfter180DaysWithoutAsking) {
  w.engine().GetDevice().SetReachability(Reachability::None);
  struct Case {
    const char* lastPrompt;
    bool opens;
  };
  // The same limit as for a failed request: 200 days prompt, exactly 180 do not. "0" and a date
  // with a stray character give no prompt.
  for (Case c : {Case{"6/8/2026", true}, Case{"6/28/2026", false}, Case{"0", false}, Case{"8/6/2026x", false}}) {
    Player().OpenUpdateTimeStr = c.lastPrompt;
    OpenHome();
    // No waiting on the network here: offline, the decision is made without a request, so a few
    // frames are enough.
    w.Advance(0.1f);
    EXPECT_EQ(PromptOpen(), c.opens) << c.lastPrompt;
    if (c.opens) {
      EXPECT_FALSE(CloseShown());
      EXPECT_EQ(w.Find("GameUpdatePanel/BG/Desc")->text->text, GameUpdatePanel::kForcedText);
      w.Tap("GameUpdatePanel/BG/Button");
      w.Advance(0.1f);
      EXPECT_FALSE(PromptOpen());
      EXPECT_EQ(Player().OpenUpdateTimeStr, "12/25/2026");
    }
    Reopen();
  }
  // Checked after the loop, so it covers all four openings.
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(HomeScreen, OpeningOnTheCalendarSendsNoUpdateRequest) {
  auto data = std::make_shared<HomePanelData>();
  data->isDaily = true;
  data->dailyCollect = 45;
  w.world().Report().TakeEvents();
  OpenHome(data);
  w.Advance(0.3f);
  // The only request is the calendar's date; closed, it leaves none.
  EXPECT_TRUE(Panels().IsOpen(ChallengesPanel::kName));
  Panels().Close(ChallengesPanel::kName);
  w.Advance(0.1f);
  // The calendar's own request goes to the closed port set by TestWorld, not to this service, and
  // must not outlive its panel.
  EXPECT_EQ(w.engine().GetHttp().Pending(), 0u);
  EXPECT_TRUE(service.Requests().empty());
  // Opening straight on the calendar reports the same single event as tapping the daily button.
  EXPECT_EQ(w.world().Report().TakeEvents(), (std::vector<AnalyticsEvent>{{"daily_click", {"level"}, {"12"}, {"1"}}}));
}

TEST(UpdateCheckUrl, IsTheServiceAddressWithTheEncodedIdAndTheFixedQuery) {
  TestWorld w;
  GameSettings& s = w.world().Settings();
  s.updateUrl = "https://update.vesmora.example:443/";
  // The space, slash and question mark must be encoded, or the id would split the path or start
  // the query early. The address ends in a slash, which must not be doubled in the result.
  s.updateAppId = "vesmora puzzle/2?x";
  // Declared before the check that refers to it, so it is destroyed after it.
  Lifetime owner;
  UpdateCheck check({w.world().Context(), s}, owner);
  EXPECT_EQ(check.RequestUrl(),
            "https://update.vesmora.example:443/api/v1/update/vesmora%20puzzle%2F2%3Fx?appVersion=1.0.0&userId=123");
}

}  // namespace
}  // namespace Vesmora
