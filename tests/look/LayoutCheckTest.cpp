// Every screen and state a player reaches, on the three shapes that frame the range (a long
// phone, a 9:16 phone, a 3:4 tablet), drawn with the software renderer and held to the layout
// check (LayoutAudit.h): texts inside their boxes, apart and readable, buttons large enough and
// apart, the board clear of the boosters and the sides. Set VESMORA_LOOK_DIR to keep every
// checked frame as a picture there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LayoutAudit.h"
#include "meta/CalendarFixture.h"
#include "meta/CollectionGetPanel.h"
#include "ui/ErrorPanel.h"
#include "ui/GameUpdatePanel.h"
#include "platform/Input.h"
#include "bridge/ScriptedHost.h"
#include "platform/HostChannel.h"
#include "state/PlayerData.h"
#include "support/BoardFixtures.h"

namespace Vesmora {
namespace {

struct Shape {
  int width, height;
};

class LayoutCheck : public CalendarFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  TestWorldOptions Options() const {
    TestWorldOptions o;
    o.screenWidth = GetParam().width;
    o.screenHeight = GetParam().height;
    o.start = true;
    o.storedRecord = R"({"CurrentLevel":12,"GuideId":1,"Coin":5000})";
    return o;
  }

  // Checks the frame as it stands now under `state`'s name.
  void Look(const std::string& state) {
    std::string png;
    if (const char* dir = std::getenv("VESMORA_LOOK_DIR"))
      png = std::string(dir) + "/" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
            "-" + state + ".png";
    const auto problems = AuditFrame(W().engine(), GetParam().width, GetParam().height, {}, png);
    looked_.push_back(state);
    if (!problems.empty()) found_[state] = problems;
  }
  void Report() {
    for (const auto& [state, problems] : found_) {
      std::string all;
      for (const std::string& p : problems) all += "\n  " + p;
      ADD_FAILURE() << state << ":" << all;
    }
  }

  Node* Named(const std::string& panel, const std::string& name) {
    Node* root = W().Find(panel);
    if (!root) return nullptr;
    Node* found = nullptr;
    root->Visit([&](Node& n) {
      if (!found && n.Name() == name && n.ActiveInHierarchy()) found = &n;
    });
    return found;
  }
  // A tap on the named node of the panel, which must take it.
  void Press(const std::string& panel, const std::string& name, float settle = 0.6f) {
    Node* target = Named(panel, name);
    ASSERT_NE(target, nullptr) << panel << "/" << name;
    Node* hit = Tap(W().engine().Canvas(), CenterOf(*target));
    while (hit && !hit->button) hit = hit->Parent();
    ASSERT_EQ(hit, target) << "the tap on " << target->Path() << " went to " << (hit ? hit->Path() : "nothing");
    W().Advance(settle);
  }
  void PressAt(const std::string& path, float settle = 0.6f) {
    Node* target = W().Find(path);
    ASSERT_TRUE(target && target->ActiveInHierarchy()) << path;
    Node* hit = Tap(W().engine().Canvas(), CenterOf(*target));
    while (hit && !hit->button) hit = hit->Parent();
    ASSERT_EQ(hit, target) << "the tap on " << path << " went to " << (hit ? hit->Path() : "nothing");
    W().Advance(settle);
  }
  bool IsOpen(const char* panel) { return W().engine().Panels().IsOpen(panel); }
  // The node's rectangle on the canvas (y up): left, right, bottom, top.
  static std::array<float, 4> Box(const Node& n) {
    const Vec3 c = n.WorldPosition(), s = n.WorldScale();
    const float hw = n.size.x * std::fabs(s.x) / 2, hh = n.size.y * std::fabs(s.y) / 2;
    return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
  }
  static bool Overlap(const Node& a, const Node& b) {
    const auto p = Box(a), q = Box(b);
    return std::min(p[1], q[1]) - std::max(p[0], q[0]) > 1.f && std::min(p[3], q[3]) - std::max(p[2], q[2]) > 1.f;
  }
  // The named node lies clear of everything drawn in the named bars of its panel.
  void ExpectClearOf(const std::string& state, const std::string& panel, const std::string& name,
                     std::initializer_list<const char*> bars) {
    Node* node = Named(panel, name);
    ASSERT_NE(node, nullptr) << state << ": " << panel << "/" << name;
    for (const char* bar : bars) {
      Node* root = Named(panel, bar);
      if (!root) continue;
      root->Visit([&](Node& n) {
        if (&n != root && n.ActiveInHierarchy() && (n.image || n.button || n.text) && Overlap(*node, n))
          found_[state].push_back(node->Path() + " lies over " + n.Path());
      });
    }
  }
  // The named node lies inside the named plate, below the named title on it.
  void ExpectOnCardUnder(const std::string& state, const std::string& panel, const std::string& name,
                         const std::string& card, const std::string& title) {
    Node* node = Named(panel, name);
    Node* plate = Named(panel, card);
    Node* over = Named(panel, title);
    ASSERT_TRUE(node && plate && over) << state << ": " << panel << " " << name << " " << card << " " << title;
    const auto b = Box(*node), c = Box(*plate), t = Box(*over);
    if (b[0] < c[0] || b[1] > c[1] || b[2] < c[2] || b[3] > c[3])
      found_[state].push_back(node->Path() + " leaves its card " + plate->Path());
    if (b[3] > t[2] + 0.5f) found_[state].push_back(node->Path() + " is not below " + over->Path());
  }
  void Close(const char* panel) {
    W().engine().Panels().Close(panel);
    W().Advance(0.1f);
  }

  std::vector<std::string> looked_;
  std::map<std::string, std::vector<std::string>> found_;
};

TEST_P(LayoutCheck, EveryScreenAndDialogReadsAndFits) {
  MakeWorld(Options());
  W().Advance(2.f);
  ASSERT_TRUE(IsOpen("HomePanel"));
  Look("home");

  Press("HomePanel", "SettingBtn");
  Look("settings");
  Press("SettingDialog", "RateUs");
  if (IsOpen("AppraisalPanel")) {
    Look("rating");
    Press("AppraisalPanel", "star4", 0.3f);
    Look("rating-four-stars");
    Close("AppraisalPanel");
  }
  Close("SettingDialog");

  Press("HomePanel", "ShopBtn");
  Look("shop");
  Press("ShopPanel", "CoinBtn1", 0.2f);
  if (IsOpen("Toast")) Look("toast");
  Close("Toast");
  Press("ShopPanel", "CoinBtn");
  Look("coins-by-ad");
  Close("ADCoinPanel");
  Close("ShopPanel");

  Press("HomePanel", "NoADSBtn");
  Look("no-ads");
  Close("NoADSPanel");

  Player().CurrentLevel = 71;  // skins to buy with coins
  Press("HomePanel", "ArtBtn");
  for (const char* tab : {"Theme", "Tube", "Ball", "BGBtn"}) {
    Press("CollectionPanel", tab, 0.3f);
    Look(std::string("skins-") + tab);
  }
  Press("CollectionPanel", "Ball", 0.3f);
  PressAt("CollectionPanel/BG/Center/ScrollView/Content/Item_3003/CoinButton", 0.3f);
  Look("skins-bought");
  Close("CollectionPanel");
  Player().Coin = 5000;

  // The calendar, its boxes, a daily board and its won screen.
  Won(335, 361);
  server_.SetDate("Thu, 31 Dec 2026 10:00:00 GMT");
  Press("HomePanel", "DailyBtn", 0.f);
  Look("calendar-waiting");
  ASSERT_TRUE(WaitForAnswer());
  W().Advance(0.5f);
  Look("calendar");
  TapInfo("BoxsParent/box1");
  W().Advance(1.5f);
  if (IsOpen("OpenBoxPanel")) {
    Look("box-opened");
    Press("OpenBoxPanel", "Continue");
  }
  TapCell(362);
  W().Advance(0.2f);
  Look("calendar-day-chosen");
  TapInfo("CliamBtn");
  W().Advance(0.6f);
  ASSERT_TRUE(W().Screen());
  Look("daily-banner");
  W().Advance(1.5f);
  Look("daily-board");
  ASSERT_TRUE(WinBoardByTaps());
  W().Advance(1.f);
  ASSERT_TRUE(IsOpen("DailyWinPanel"));
  Look("daily-won");
  ExpectOnCardUnder("daily-won", "DailyWinPanel", "Moves", "Card", "Ribbon");
  Press("DailyWinPanel", "ClaimBtn");
  Close("ChallengesPanel");

  // A level: its banner, the board, the settings over it, a stuck board, the won screen and
  // the eighth win's reward.
  Player().CurrentLevel = 12;
  ASSERT_TRUE(IsOpen("HomePanel"));
  Press("HomePanel", "LevelBtn", 0.5f);
  Look("level-banner");
  W().Advance(1.5f);
  Look("level-board");
  Press("GamePanel", "SettingBtn");
  Look("settings-in-game");
  Close("SettingDialog");
  W().PlayBoard(RowsOf({{0, 1}, {1, 0}}), 2, 2);
  W().Advance(0.5f);
  Look("stuck");
  Press("GamePanel", "HintBtn", 0.3f);
  Look("stuck-hint");
  // A board the hint says cannot be won: its notice keeps off the top bar (the level or the date
  // pill, both in its middle, under the no-moves notice) and the buttons.
  W().PlayBoard(RowsOf({{0, 0, 1, 1}, {1, 1, 0, 3}, {3, 3, 3, 0}, {2, 2, 2, 2}}), 4);
  W().Advance(0.2f);
  Press("GamePanel", "HintBtn", 0.3f);
  Look("unwinnable-hint");
  ExpectClearOf("unwinnable-hint", "GamePanel", "HintNotice", {"Top", "Bottom"});
  for (int height : {4, 8}) {
    for (int count : {5, 9, 15}) {
      std::vector<std::vector<int>> rows;
      for (int layer = 0; layer < height; ++layer) {
        std::vector<int> row;
        for (int t = 0; t < count - 2; ++t) row.push_back((t + layer) % 12);
        rows.push_back(row);
      }
      W().PlayBoard(rows, count, height);
      W().Advance(0.2f);
      Look("board-" + std::to_string(count) + "x" + std::to_string(height));
    }
  }
  Player().WinCoinSlider = 7;
  Player().CurrentLevel = 14;
  W().PlayBoard(RowsOf({{0, 0, 0}, {0}}), 2, 4);
  W().Advance(0.5f);
  PressAt("GamePanel/Center/AreaCenter/1", 0.1f);
  PressAt("GamePanel/Center/AreaCenter/0", 0.1f);
  for (int i = 0; i < 120 && !IsOpen("WinPanel"); ++i) W().Advance(1.f / 60.f);
  ASSERT_TRUE(IsOpen("WinPanel"));
  W().Advance(0.6f);
  Look("level-won");
  ExpectOnCardUnder("level-won", "WinPanel", "Moves", "Card", "Ribbon");
  W().Advance(2.5f);
  if (IsOpen("RewardDialog")) {
    Look("coin-reward");
    Press("RewardDialog", "Receive", 2.f);
  }
  for (int i = 0; i < 600 && !Named("WinPanel", "Continue"); ++i) W().Advance(1.f / 60.f);
  Look("level-won-after");
  Press("WinPanel", "Continue", 1.f);
  if (IsOpen("SPLevelStartPanel")) {
    Look("special-prompt");
    Press("SPLevelStartPanel", "PlayBtn", 2.f);
    Look("special-board");
  }
  Report();
}

TEST_P(LayoutCheck, FirstLevelGuideBreakScreenUpdatePromptAndErrorScreen) {
  ScriptedHost host;
  TestWorldOptions o = Options();
  o.storedRecord.clear();
  o.host = &host;
  MakeWorld(o);
  W().Advance(1.f);
  ASSERT_TRUE(IsOpen("GuideUIPanel"));
  Look("guide");
  W().Advance(9.f);
  W().engine().Host().Deliver("GoBackGroundGap", "70");
  W().Advance(0.3f);
  ASSERT_TRUE(IsOpen("QuickBreakPanel"));
  Look("break");
  W().Advance(2.f);
  auto update = std::make_shared<GameUpdatePanelData>();
  update->isShowClose = true;
  W().engine().Panels().Open("GameUpdatePanel", Layer::PopUI, update);
  W().Advance(0.5f);
  Look("update");
  Close("GameUpdatePanel");
  auto skin = std::make_shared<CollectionGetPanelData>();
  skin->collectionId = 3004;
  W().engine().Panels().Open("CollectionGetPanel", Layer::PopUI, skin);
  W().Advance(0.5f);
  Look("new-skin");
  Close("CollectionGetPanel");
  // As a broken table shows it: the longest table name, both ways out.
  auto error = std::make_shared<ErrorPanelData>();
  error->msg = "Some of the game's files are damaged: its table \"ChallengeReward\" could not be read. "
               "Reinstalling the game puts it right.";
  error->retry = [] {};
  error->quit = [] {};
  W().engine().Panels().Open("ErrorPanel", Layer::PopUI, error);
  W().Advance(0.5f);
  Look("error");
  Report();
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck,
                         ::testing::Values(Shape{1080, 2400}, Shape{1080, 1920}, Shape{1536, 2048}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Vesmora
