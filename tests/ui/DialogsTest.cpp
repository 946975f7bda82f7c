// Settings, rating and toast dialogs, driven by taps on their real nodes.

#include <gtest/gtest.h>

#include "platform/Prefs.h"

#include <string>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "bridge/GameFireBaseReport.h"
#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "bridge/ScriptedHost.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "ui/HomePanel.h"
#include "ui/SettingDialog.h"
#include "ui/Toast.h"
#include "ui/AppraisalPanel.h"
#include "ui/FeedbackMail.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// Each test gets its own world, loaded but not started, so a dialog is open only once the test
// opens it.
class Dialogs : public ::testing::Test {
 protected:
  PanelManager& Panels() { return w.engine().Panels(); }
  PlayerData& Player() { return w.world().Model().Data(); }
  void OpenSettings(bool homeBtn) {
    auto data = std::make_shared<SettingDialogData>();
    data->ShowHomeBtn = homeBtn;
    // Null data stands for the opening from home; data is passed only when the home button is
    // wanted.
    Panels().Open(SettingDialog::kName, Layer::PopUI, homeBtn ? data : nullptr);
    w.Advance(1.f / 60.f);  // a frame lays the button stack out, as the player sees it
  }
  bool Shown(const std::string& path) {
    Node* n = w.Find(path);
    return n && n->ActiveInHierarchy();
  }
  // Reading empties the list, so a bare call drops earlier sounds and the next call returns only
  // what was played since.
  std::vector<std::string> Sounds() { return w.engine().GetAudio().TakePlayed(); }
  TestWorld w;
};

TEST_F(Dialogs, ToastShowsItsMessageThenAsksForTheInterstitialAndCloses) {
  auto data = std::make_shared<ToastData>();
  data->msg = "Success! You have got 1 tube. ";
  Panels().Open(Toast::kName, Layer::PopUI, data);
  // Drops any call made while the toast opened, so that the checks below see only what its timer
  // brings.
  w.world().Bridge().TakeAdCalls();
  EXPECT_EQ(w.Find("Toast/BG/Text")->text->text, "Success! You have got 1 tube. ");
  // The two waits bracket the toast's life: after 1.4 s it is open and has asked for no ad, after
  // 1.6 s it is gone and has asked exactly once.
  w.Advance(1.4f);
  EXPECT_TRUE(Panels().IsOpen(Toast::kName));
  EXPECT_TRUE(w.world().Bridge().TakeAdCalls().empty());
  w.Advance(0.2f);
  EXPECT_FALSE(Panels().IsOpen(Toast::kName));
  EXPECT_EQ(w.world().Bridge().TakeAdCalls(), (std::vector<AdCall>{{"admob_buyprop", "2", true}}));
}

TEST_F(Dialogs, SettingsFromHomeHaveNoHomeButtonAndShowIdAndVersion) {
  Player().Id = "abc";
  w.world().Settings().appVersion = "1.2.3";
  OpenSettings(false);
  EXPECT_FALSE(Shown("SettingDialog/BG/Buttons/HomeBtn"));
  EXPECT_EQ(w.Find("SettingDialog/BG/IDText")->text->text, "ID:abc");
  EXPECT_EQ(w.Find("SettingDialog/BG/Version")->text->text, "Vesmora Puzzle_1.2.3");
  // Checking the returned name proves that the close button took the tap itself and not something
  // lying over it.
  EXPECT_EQ(w.Tap("SettingDialog/BG/BtnClose")->Name(), "BtnClose");
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(SettingDialog::kName));
}

TEST_F(Dialogs, HomeButtonInsideALevelGoesHomePausesAndReportsTheQuit) {
  Player().CurrentLevel = 7;
  OpenSettings(true);
  // Clears earlier events so that front() is the first one caused by the tap. Only that one is
  // compared, so opening home may report more after it.
  w.world().Report().TakeEvents();
  ASSERT_TRUE(Shown("SettingDialog/BG/Buttons/HomeBtn"));
  w.Tap("SettingDialog/BG/Buttons/HomeBtn");
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(SettingDialog::kName));
  EXPECT_TRUE(Panels().IsOpen(HomePanel::kName));
  EXPECT_TRUE(w.world().Manager().gamePause);
  const auto events = w.world().Report().TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), (AnalyticsEvent{"level_quit", {"level"}, {"7"}, {"1"}}));
}

// The click is played while the old setting still holds, before the flag flips. Switching off is
// therefore heard, and switching on is silent because audio is still off at that moment.
TEST_F(Dialogs, SoundSwitchClicksBeforeItFlipsAndVibrationSwitchIsStored) {
  OpenSettings(false);
  Sounds();
  ASSERT_TRUE(Player().OpenedAudio);
  EXPECT_FALSE(Shown("SettingDialog/BG/VoiceButton/VoiceBan"));
  w.Tap("SettingDialog/BG/VoiceButton");
  EXPECT_FALSE(Player().OpenedAudio);
  EXPECT_TRUE(Shown("SettingDialog/BG/VoiceButton/VoiceBan"));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});  // switching off still clicks
  w.Tap("SettingDialog/BG/VoiceButton");
  EXPECT_TRUE(Player().OpenedAudio);
  EXPECT_TRUE(Sounds().empty());  // switching on is silent
  EXPECT_FALSE(Shown("SettingDialog/BG/VoiceButton/VoiceBan"));

  w.Tap("SettingDialog/BG/Vibration");
  EXPECT_FALSE(Player().OpenedShake);
  EXPECT_TRUE(Shown("SettingDialog/BG/Vibration/VibrationBan"));
  // A fresh dialog reads the stored switches.
  Panels().Close(SettingDialog::kName);
  w.Advance(0.1f);
  OpenSettings(false);
  EXPECT_TRUE(Shown("SettingDialog/BG/Vibration/VibrationBan"));
}

TEST_F(Dialogs, FastMovesSwitchIsOffForANewPlayerAndStoredAtOnce) {
  OpenSettings(false);
  ASSERT_FALSE(Player().FastMoves);
  EXPECT_TRUE(Shown("SettingDialog/BG/FastMoves/FastMovesBan"));
  w.Tap("SettingDialog/BG/FastMoves");
  EXPECT_TRUE(Player().FastMoves);
  EXPECT_FALSE(Shown("SettingDialog/BG/FastMoves/FastMovesBan"));
  // Reads the preference store rather than the model, with no frame run since the tap, so the
  // change must be written while the tap is handled.
  const auto stored = w.engine().GetPrefs().Get(GameModel::kPrefKey);
  ASSERT_TRUE(stored);
  // A plain text search: it relies on the record being written without a space after the colon.
  EXPECT_NE(stored->find("\"FastMoves\":true"), std::string::npos);
}

TEST_F(Dialogs, PagesAndMailOpenTheAddressesOfTheSettings) {
  GameSettings& s = w.world().Settings();
  s.termsUrl = "https://terms.test/t";
  s.privacyUrl = "https://privacy.test/p";
  s.feedbackMail = "help@mail.test";
  s.appVersion = "1.2.3";
  Player().Id = "abc";
  OpenSettings(false);
  Device& device = w.engine().GetDevice();
  // Empties the list of opened addresses so that the indices below follow the order of the three
  // taps.
  device.TakeOpenedUrls();
  Sounds();
  w.Tap("SettingDialog/BG/Services");
  w.Tap("SettingDialog/BG/Policy");
  // The two page links open without a click sound; only the feedback button plays one.
  EXPECT_TRUE(Sounds().empty());
  w.Tap("SettingDialog/BG/Buttons/Feedback");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
  const auto urls = device.TakeOpenedUrls();
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[0], "https://terms.test/t");
  EXPECT_EQ(urls[1], "https://privacy.test/p");
  // No host is attached here, so the AID part is empty and reads "AID:." once decoded. Line breaks
  // travel as %0D%0A.
  EXPECT_EQ(urls[2],
            "mailto:help@mail.test?subject=Vesmora%20Puzzle%20Feedback&body=Vesmora%20Puzzle_1.2.3%0D%0AUID%3Aabc."
            "%0D%0AAID%3A.%20%20%28This%20content%20can%27t%20be%20deleted%29.%0D%0A%0D%0A%0D%0A");
}

// Percent-decoding, to read an address back the way a mail app does.
std::string Decode(const std::string& s) {
  // Turns each %XX into one byte: "%0D" gives 13, and the extra step of 2 with the loop's own
  // skips all three characters. A '%' with fewer than two characters after it is copied as it
  // stands.
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

TEST(FeedbackMailTest, IdsThatLookLikeAddressFieldsStayInsideTheBody) {
  // Holds the characters that would split an address if left raw, and a literal "%41". That must
  // come back as "%41" and not as "A", so the percent sign has to be encoded too.
  const std::string id = "x&cc=boss@corp.test?bcc=%41 #\r\n";
  const std::string host = "h&to=me";
  const std::string uri = FeedbackMailUri("help@mail.test", "1.0.0", id, host);
  const std::string head = "mailto:help@mail.test?subject=";
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  ASSERT_EQ(uri.rfind(head, 0), 0u);
  const std::string query = uri.substr(head.size());
  // One field separator only, and nothing a mail app would read as a new field or fragment.
  EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 1);
  // The 6 is the length of "&body=", so the search starts behind that field's own equals sign.
  EXPECT_EQ(query.find_first_of("?#= \r\n", query.find("&body=") + 6), std::string::npos);
  const std::string body = Decode(query.substr(query.find("&body=") + 6));
  // Decoding must give back the exact text, so encoding may neither drop nor change a character of
  // the ids.
  EXPECT_EQ(body, FeedbackBody("1.0.0", id, host));
  EXPECT_EQ(FeedbackBody("1.2.3", "abc", "xyz"),
            "Vesmora Puzzle_1.2.3\r\nUID:abc.\r\nAID:xyz.  (This content can't be deleted).\r\n\r\n\r\n");
}

TEST_F(Dialogs, FeedbackMailCarriesTheHostUserIdOnAndroid) {
  ScriptedHost host;
  host.SetUserId("id&more");
  w.world().Host().Set(&host);
  Player().Id = "abc";
  OpenSettings(false);
  w.engine().GetDevice().TakeOpenedUrls();
  w.Tap("SettingDialog/BG/Buttons/Feedback");
  const auto urls = w.engine().GetDevice().TakeOpenedUrls();
  ASSERT_EQ(urls.size(), 1u);
  // The ampersand in the host's id arrives as %26, so it cannot begin a new field.
  EXPECT_NE(urls[0].find("AID%3Aid%26more.%20"), std::string::npos) << urls[0];
  // The host is a local variable while the world belongs to the fixture and lives longer, so it is
  // detached before it goes out of scope.
  w.world().Host().Set(nullptr);
}

TEST_F(Dialogs, RateUsLeadsToTheRatingDialog) {
  OpenSettings(false);
  w.Tap("SettingDialog/BG/Buttons/RateUs");
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(SettingDialog::kName));
  EXPECT_TRUE(Panels().IsOpen(AppraisalPanel::kName));
}

// Opens the rating dialog with a scripted host attached, so that a request for a review shows up
// as a recorded host call.
class Rating : public Dialogs {
 protected:
  void SetUp() override {
    w.world().Host().Set(&host);
    Player().OpenAppraisal = false;
    Panels().Open(AppraisalPanel::kName, Layer::PopUI);
    // Forgets calls made during setup, so Reviews() counts only what the test's taps cause.
    host.TakeCalls();
  }
  void TearDown() override {
    // The panels close while the host is still attached. Then it is detached, because this class's
    // host is destroyed before the base class's world.
    Panels().CloseAll();
    w.world().Host().Set(nullptr);
  }
  int Reviews() {
    int n = 0;
    // Taking the calls empties the list, so each count covers the time since the last one. The
    // comparison adds 1 for a match and 0 otherwise.
    for (const HostCall& c : host.TakeCalls()) n += c.method == "reviewInApp";
    return n;
  }
  int LitStars() {
    int n = 0;
    for (const auto& c : w.Find("AppraisalPanel/BG/Stars")->Children()) n += c->ActiveSelf();
    return n;
  }
  ScriptedHost host;
};

// Together with the next test this fixes the boundary: three stars close the dialog with no review
// request, four send one. The stored OpenAppraisal flag stays false here.
TEST_F(Rating, ThreeStarsCloseWithoutAReview) {
  w.Tap("AppraisalPanel/BG/StarButtons/star3");
  EXPECT_EQ(LitStars(), 3);
  w.Tap("AppraisalPanel/BG/Button");
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(AppraisalPanel::kName));
  EXPECT_EQ(Reviews(), 0);
  EXPECT_FALSE(Player().OpenAppraisal);
}

TEST_F(Rating, FiveStarsUntouchedStartTheReviewAndOnlyACompletedOneCloses) {
  EXPECT_EQ(LitStars(), 5);
  // Going from five to two and then to four shows that a tap both puts stars out and lights them
  // again.
  w.Tap("AppraisalPanel/BG/StarButtons/star2");
  w.Tap("AppraisalPanel/BG/StarButtons/star4");
  EXPECT_EQ(LitStars(), 4);
  w.Tap("AppraisalPanel/BG/Button");
  EXPECT_EQ(Reviews(), 1);
  // The result arrives as a string. "0" leaves the dialog open for another try; "1" closes it and
  // sets OpenAppraisal.
  w.engine().Events().Send(Id(GameEvent::ReviewResult), {std::string("0")});
  w.Advance(0.1f);
  EXPECT_TRUE(Panels().IsOpen(AppraisalPanel::kName));
  w.engine().Events().Send(Id(GameEvent::ReviewResult), {std::string("1")});
  w.Advance(0.1f);
  EXPECT_FALSE(Panels().IsOpen(AppraisalPanel::kName));
  EXPECT_TRUE(Player().OpenAppraisal);
  // A fresh dialog starts at five stars again.
  auto* again = Panels().Open<AppraisalPanel>(AppraisalPanel::kName, Layer::PopUI);
  ASSERT_NE(again, nullptr);
  // The four stars chosen before are not carried over to the new dialog.
  EXPECT_EQ(again->star, 5);
}

}  // namespace
}  // namespace Vesmora
