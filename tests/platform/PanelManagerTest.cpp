/*
 * Runs PanelManager against a real node tree and checks what opening, reopening, hiding, closing
 * and preparing a panel do to the tree, the manager's list and the panel objects. Panels are
 * registered by name with a template and a factory; each one made reports to a Counts in the
 * fixture, which stays readable after the panel is gone. Closing and freeing are separate: Close
 * takes effect at once for lookups, while the object is counted as freed only after panels.Flush()
 * and canvas.FlushDestroyed(). Failed openings return null, so those tests also search the
 * captured log text.
 */
#include "platform/PanelManager.h"

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"

namespace Vesmora {
namespace {

struct Counts {
  int opened = 0, closed = 0, freed = 0;
  // Shares ownership, so a test can compare it by identity with the object it passed to Open.
  std::shared_ptr<PanelData> lastData;
};

struct WonData : PanelData {
  int level = 0;
};

// Holds its Counts by reference and writes to it even in the destructor, so the Counts must
// outlive the panel.
class TestPanel : public Panel {
 public:
  TestPanel(Counts& c, bool multi) : counts_(c), multi_(multi) {}
  ~TestPanel() override { ++counts_.freed; }
  void OnOpen(std::shared_ptr<PanelData> data) override {
    ++counts_.opened;
    counts_.lastData = data;
  }
  void OnClose() override { ++counts_.closed; }
  bool MultiInstance() const override { return multi_; }

 private:
  Counts& counts_;
  bool multi_;
};

class PanelManagerTest : public ::testing::Test {
 protected:
  PanelManagerTest() {
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) { lines.push_back(r.text); });
    // The arguments are the name, the template and the factory. Panel and template names differ
    // here, which lets tests tell which of the two a node or log line carries.
    panels.Register("LevelWinPanel", "Dialog", [this] { return std::make_unique<TestPanel>(win, false); });
    panels.Register("GamePanel", "Coin", [this] { return std::make_unique<TestPanel>(game, false); });
    panels.Register("FlyCoinPanel", "Coin", [this] { return std::make_unique<TestPanel>(coins, true); });
    panels.Register("AnchoredPanel", "Anchored", [this] { return std::make_unique<TestPanel>(game, false); });
    panels.Register("BrokenPanel", "BadJson", [this] { return std::make_unique<TestPanel>(game, false); });
  }
  // The Counts are declared last and so destroyed first, before panels. Emptying the manager here
  // lets remaining panels run their destructors while the counters still exist.
  ~PanelManagerTest() override {
    panels.CloseAll();
    panels.Flush();
    canvas.FlushDestroyed();
  }
  // Matches a substring in any line since the fixture was built; lines are never cleared, so an
  // earlier message can satisfy a later check.
  bool Logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& p : panels.List()) out.push_back(p.name);
    return out;
  }
  // Declaration order matters: canvas, res and log are passed to panels, and reverse destruction
  // keeps them alive until it is gone. The sink writes to lines, which likewise outlives panels.
  Log log;
  std::vector<std::string> lines;
  Node canvas{"Canvas"};
  Resources res{ResourcePaths{VESMORA_TEST_FIXTURES, {}}, log};
  PanelManager panels{canvas, res, log};
  // GamePanel, AnchoredPanel and BrokenPanel all report to game, so a test using more than one of
  // them would see their sums.
  Counts win, game, coins;
};

TEST_F(PanelManagerTest, OpenPlacesTheNamedRootOnItsLayer) {
  ASSERT_EQ(canvas.ChildCount(), 2u);
  EXPECT_EQ(canvas.Child(0)->Name(), "Common");
  EXPECT_EQ(canvas.Child(1)->Name(), "PopUI");
  auto data = std::make_shared<WonData>();
  Panel* p = panels.Open("LevelWinPanel", Layer::PopUI, data);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name(), "LevelWinPanel");
  EXPECT_EQ(&p->Root(), canvas.Find("PopUI/LevelWinPanel"));  // renamed from the template's root
  EXPECT_NE(canvas.Find("PopUI/LevelWinPanel/BG/Close"), nullptr);
  EXPECT_EQ(win.opened, 1);
  EXPECT_EQ(win.lastData, data);
  EXPECT_EQ(panels.Find<TestPanel>("LevelWinPanel"), p);
  EXPECT_TRUE(p->IsVisible());
}

// A long phone's canvas: the screen's root fills its layer at once (before any frame), edge
// anchors measure from the edges of their parent, and a tap finds a button in the top bar.
TEST_F(PanelManagerTest, AnchoredNodesTakeTheirPlacesOnTheCanvasAsSoonAsTheScreenOpens) {
  // Set before Open, because the sizes are checked with no ApplyAnchors call in between. Positions
  // count from the centre, so the edges lie at x = ±540 and y = ±1200.
  canvas.size = {1080, 2400};
  Panel* p = panels.Open("AnchoredPanel", Layer::PopUI);
  ASSERT_NE(p, nullptr);
  Node& root = p->Root();
  EXPECT_EQ(root.size, (Vec2{1080, 2400}));
  EXPECT_EQ(root.Find("Fill")->size, (Vec2{1080, 2400}));
  // The picture is 9:16. Fitting the width would give a height of only 1920, so the height
  // decides: 2400 * 9 / 16 = 1350.
  EXPECT_EQ(root.Find("Picture")->size, (Vec2{1350, 2400}));  // proportions kept, cut at the sides
  // 140 below the top edge: 1200 - 140 = 1060. The buttons sit 160 above the bottom: -1200 + 160 =
  // -1040.
  EXPECT_EQ(root.Find("TopBar")->WorldPosition(), (Vec3{100, 1060, 0}));
  EXPECT_EQ(root.Find("Buttons")->WorldPosition(), (Vec3{0, -1040, 0}));
  Node* inset = root.Find("Inset");
  // Unequal margins shift the centre. Horizontally 10 on the left and 30 on the right give width
  // 1040 and x = -10; vertically 195 at the top and 105 at the bottom give height 2100 and y =
  // -45.
  EXPECT_EQ(inset->size, (Vec2{1040, 2100}));
  EXPECT_EQ(inset->position, (Vec3{-10, -45, 0}));
  // Inside a 400-high dialog centred 50 above the middle: 50 below the dialog's top edge.
  EXPECT_EQ(root.Find("Dialog/Close")->WorldPosition(), (Vec3{250, 200, 0}));
  EXPECT_EQ(Tap(canvas, {440, 1060}), root.Find("TopBar/Settings"));
  // A tablet: the same nodes keep to the new edges once applied again (the engine does it
  // every frame).
  canvas.size = {1080, 1440};
  ApplyAnchors(canvas);
  // The distances of 140 and 160 hold while the edges move to ±720: 720 - 140 = 580 and -720 + 160
  // = -560.
  EXPECT_EQ(root.Find("TopBar")->WorldPosition(), (Vec3{100, 580, 0}));
  EXPECT_EQ(root.Find("Buttons")->WorldPosition(), (Vec3{0, -560, 0}));
  EXPECT_EQ(root.Find("Fill")->size, (Vec2{1080, 1440}));
  // Now the width decides: filling only the height would give 1440 * 9 / 16 = 810, short of 1080,
  // so the height becomes 1080 * 16 / 9 = 1920.
  EXPECT_EQ(root.Find("Picture")->size, (Vec2{1080, 1920}));  // cut at the top and bottom
}

TEST_F(PanelManagerTest, ReopeningShowsMovesAndBringsToFrontWithoutOpeningAgain) {
  Panel* gameP = panels.Open("GamePanel", Layer::Common);
  Panel* winP = panels.Open("LevelWinPanel", Layer::Common);
  EXPECT_EQ(Names(), (std::vector<std::string>{"GamePanel", "LevelWinPanel"}));
  // Hiding keeps the panel in the list at its place, with only the visible flag changed.
  panels.Hide("GamePanel");
  EXPECT_FALSE(gameP->IsVisible());
  EXPECT_FALSE(panels.List()[0].visible);

  EXPECT_EQ(panels.Open("GamePanel", Layer::Common), gameP);
  EXPECT_EQ(game.opened, 1);
  EXPECT_TRUE(gameP->IsVisible());
  // The list runs from back to front, so the reopened panel moves from first to last.
  EXPECT_EQ(Names(), (std::vector<std::string>{"LevelWinPanel", "GamePanel"}));

  EXPECT_EQ(panels.Open("LevelWinPanel", Layer::PopUI), winP);
  EXPECT_EQ(winP->GetLayer(), Layer::PopUI);
  EXPECT_EQ(winP->Root().Parent(), &panels.LayerRoot(Layer::PopUI));
  EXPECT_EQ(win.opened, 1);
  const auto list = panels.List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "LevelWinPanel");
  EXPECT_EQ(list[1].layer, Layer::PopUI);
}

TEST_F(PanelManagerTest, MultiInstancePanelsOpenAnewEachTime) {
  Panel* a = panels.Open("FlyCoinPanel", Layer::PopUI);
  Panel* b = panels.Open("FlyCoinPanel", Layer::PopUI);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(coins.opened, 2);
  EXPECT_EQ(panels.Find("FlyCoinPanel"), b);  // the newest
  // Closing by name takes every instance, not just the newest that Find returns.
  panels.Close("FlyCoinPanel");
  EXPECT_EQ(coins.closed, 2);
  EXPECT_FALSE(panels.IsOpen("FlyCoinPanel"));
  // Holds before any Flush: closed roots leave their layer immediately, though their memory is
  // released later.
  EXPECT_EQ(panels.LayerRoot(Layer::PopUI).ChildCount(), 0u);
}

TEST_F(PanelManagerTest, ClosingFromItsOwnButtonHandlerIsSafe) {
  Scheduler sched;
  Panel* p = panels.Open("LevelWinPanel", Layer::PopUI);
  ASSERT_NE(p, nullptr);
  int late = 0;
  sched.Delay(p->Life(), 0.5f, [&] { ++late; });
  Node* close = p->Ref("Close");
  ASSERT_NE(close, nullptr);
  close->button->interactable = true;
  // The handler belongs to a node of the panel it closes, so freeing the nodes inside Close would
  // destroy the function while it runs.
  close->button->onClick = [p, close] {
    p->Close();
    close->SetName("still here");  // the node outlives the handler until the frame ends
  };
  EXPECT_EQ(Tap(canvas, CenterOf(*close)), close);
  EXPECT_EQ(win.closed, 1);
  EXPECT_EQ(win.freed, 0);
  EXPECT_FALSE(panels.IsOpen("LevelWinPanel"));
  EXPECT_EQ(canvas.Find("PopUI/LevelWinPanel"), nullptr);
  // p may still be used only because Flush has not run yet; after the flushes below it dangles.
  p->Close();  // again: nothing happens
  EXPECT_EQ(win.closed, 1);

  // One second is past the 0.5 delay, so a zero count means the callback was dropped, not that it
  // is still pending.
  sched.Update(1);
  EXPECT_EQ(late, 0);  // its lifetime ended with it
  panels.Flush();
  canvas.FlushDestroyed();
  EXPECT_EQ(win.freed, 1);

  EXPECT_NE(panels.Open("LevelWinPanel", Layer::PopUI), nullptr);  // a fresh opening
  EXPECT_EQ(win.opened, 2);
}

TEST_F(PanelManagerTest, UnknownNamesBrokenTemplatesAndMissingRefsAreLogged) {
  EXPECT_EQ(panels.Open("NoSuchPanel", Layer::Common), nullptr);
  EXPECT_TRUE(Logged("NoSuchPanel"));
  // This name is registered, so the failure comes from its template, and the log has to name both
  // panel and template.
  EXPECT_EQ(panels.Open("BrokenPanel", Layer::Common), nullptr);
  EXPECT_TRUE(Logged("BrokenPanel"));
  EXPECT_TRUE(Logged("BadJson"));
  EXPECT_TRUE(panels.List().empty());

  Panel* p = panels.Open("GamePanel", Layer::Common);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Ref("UndoBtn"), nullptr);
  EXPECT_TRUE(Logged("GamePanel")) ;
  EXPECT_TRUE(Logged("UndoBtn"));
}

TEST_F(PanelManagerTest, CloseAllAndDestroyedRootsLeaveNothingOpen) {
  panels.Open("GamePanel", Layer::Common);
  panels.Open("FlyCoinPanel", Layer::PopUI);
  Panel* win1 = panels.Open("LevelWinPanel", Layer::PopUI);
  // Bypasses the manager, which must notice the loss by itself: IsOpen turns false before CloseAll
  // is called.
  win1->Root().Destroy();  // someone else destroyed its nodes
  EXPECT_FALSE(panels.IsOpen("LevelWinPanel"));
  panels.CloseAll();
  EXPECT_TRUE(panels.List().empty());
  EXPECT_EQ(game.closed + coins.closed, 2);
  panels.Flush();
  canvas.FlushDestroyed();
  // Includes the panel whose root was destroyed from outside; its object must be freed too.
  EXPECT_EQ(win.freed + game.freed + coins.freed, 3);
}

TEST_F(PanelManagerTest, APreparedPanelWaitsHiddenAndItsOpeningShowsTheSameNodes) {
  panels.Prepare("LevelWinPanel", Layer::Common);
  panels.Prepare("LevelWinPanel", Layer::Common);  // once is enough
  panels.Prepare("Unknown", Layer::PopUI);
  // Three calls leave one entry: the repeat adds nothing and the unregistered name makes no nodes.
  ASSERT_EQ(panels.Unpictured().size(), 1u);
  const Node* made = panels.Unpictured()[0];
  EXPECT_FALSE(made->ActiveSelf());
  EXPECT_EQ(win.opened, 0);
  EXPECT_FALSE(panels.IsOpen("LevelWinPanel"));
  // Only takes the node off the waiting list; the hidden nodes stay ready for the opening below.
  panels.Pictured(*made);
  EXPECT_TRUE(panels.Unpictured().empty());
  // Opened on another layer than it was made on: the same nodes, shown there, in front.
  panels.Open("GamePanel", Layer::PopUI);
  Panel* opened = panels.Open("LevelWinPanel", Layer::PopUI);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(&opened->Root(), made);
  EXPECT_TRUE(made->ActiveSelf());
  EXPECT_EQ(made->Parent(), &panels.LayerRoot(Layer::PopUI));
  // The last child is the front one. GamePanel was opened on this layer first, so merely being
  // moved here would not prove the order.
  EXPECT_EQ(panels.LayerRoot(Layer::PopUI).Children().back().get(), made);
  EXPECT_EQ(win.opened, 1);
  // Used once: after a close the next opening makes its nodes afresh.
  opened->Root().position.x = 123;
  // The 123 marks the old root: if the next opening reused it, x would not read 0. Once the
  // flushes have run, made and opened must not be dereferenced.
  panels.Close("LevelWinPanel");
  panels.Flush();
  canvas.FlushDestroyed();
  ASSERT_NE(panels.Open("LevelWinPanel", Layer::PopUI), nullptr);
  EXPECT_EQ(panels.Find("LevelWinPanel")->Root().position.x, 0);
  // An open panel is not prepared again.
  panels.Prepare("LevelWinPanel", Layer::PopUI);
  EXPECT_TRUE(panels.Unpictured().empty());
}

}  // namespace
}  // namespace Vesmora
