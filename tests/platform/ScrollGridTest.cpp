// The recycling grid under a real pointer: drag and wheel scroll it, cells scrolled out are
// reused for the indices scrolling in, taps in the list wait for the release, and a cell cut
// by the viewport takes no taps outside it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/PointerInput.h"
#include "platform/ScrollGrid.h"

namespace Vesmora {
namespace {

class ScrollGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.size = {1080, 1920};
    view = canvas.CreateChild("View");
    view->size = {600, 500};  // two columns of 280, two and a bit rows of 200 + 20
    view->image.emplace();
    view->image->raycastTarget = true;
    Node* proto = view->CreateChild("Item");
    proto->SetActive(false);
    proto->size = {280, 200};
    proto->button.emplace();
    grid = view->AddComponent<ScrollGrid>();
    ScrollGridParams p;
    p.spacing = {20, 20};
    p.paddingTop = 10;
    p.paddingBottom = 10;
    grid->Init(20, [this](ScrollGrid& g, int index, int, int) {
      Node* cell = g.NewCell("Item");
      made.insert(cell);
      cell->SetName("Cell" + std::to_string(index));
      cell->button->onClick = [this, index] { tapped.push_back(index); };
      return cell;
    }, p);
  }

  Node* Shown(int index) const {
    auto it = grid->Shown().find(index);
    return it == grid->Shown().end() ? nullptr : it->second;
  }
  void Drag(Vec2 from, Vec2 by) {
    pointer.Press(from);
    for (int i = 1; i <= 10; ++i) pointer.Move(from + by * (i / 10.f));
    pointer.Release(from + by);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) grid->Update(1.f / 60.f);
  }

  Node canvas{"Canvas"};
  Node* view = nullptr;
  ScrollGrid* grid = nullptr;
  std::set<Node*> made;
  std::vector<int> tapped;
  PointerInput pointer{canvas, [this](Vec2 p) { return Tap(canvas, p); }};
};

TEST_F(ScrollGridTest, ShowsOnlyTheRowsInViewAndReusesCellsAsItScrolls) {
  // 10 + 200 + 20 + 200 + 20 + 200 > 500: rows 0 to 2 are (partly) in view.
  EXPECT_EQ(grid->Shown().size(), 6u);
  EXPECT_EQ(grid->Shown().begin()->first, 0);
  EXPECT_FLOAT_EQ(grid->MaxOffset(), 10 + 10 * 200 + 9 * 20 + 10 - 500.f);
  grid->SetOffset(1000);
  EXPECT_EQ(grid->Shown().begin()->first, 8);  // row 4 starts at 10 + 4 * 220 = 890
  EXPECT_LE(made.size(), 8u) << "cells scrolled out are handed out again";
  // Names the maker gave go with the index: a pooled cell answers to no index's name.
  EXPECT_EQ(view->FindDescendant("Cell0"), nullptr);
  EXPECT_EQ(view->FindDescendant("Cell8"), Shown(8));
  grid->SetOffset(99999);
  EXPECT_FLOAT_EQ(grid->Offset(), grid->MaxOffset());
  EXPECT_NE(Shown(19), nullptr);
  EXPECT_EQ(Shown(0), nullptr);
}

TEST_F(ScrollGridTest, MakingTheShownCellsAgainKeepsEachIndexOnItsNode) {
  std::map<int, Node*> before = grid->Shown();
  grid->RefreshAllShown();
  EXPECT_EQ(grid->Shown(), before);
  EXPECT_EQ(view->FindDescendant("Cell3"), before[3]);
}

TEST_F(ScrollGridTest, DraggingUpScrollsDownAndIsNoTap) {
  Drag(CenterOf(*Shown(2)), {0, 300});
  EXPECT_FLOAT_EQ(grid->Offset(), 300);
  EXPECT_TRUE(tapped.empty()) << "a drag that began on a cell must not choose it";
  Drag(CenterOf(*view), {0, -1000});
  EXPECT_FLOAT_EQ(grid->Offset(), 0) << "the list stops at its first row";
}

TEST_F(ScrollGridTest, APressThatStaysStillTapsTheCellOnRelease) {
  const Vec2 at = CenterOf(*Shown(3));
  EXPECT_EQ(pointer.Press(at), nullptr);
  EXPECT_TRUE(tapped.empty());
  pointer.Move(at + Vec2{5, 5});  // within the slop
  pointer.Release(at + Vec2{5, 5});
  EXPECT_EQ(tapped, std::vector<int>{3});
}

TEST_F(ScrollGridTest, TheWheelEasesTowardsItsTargetWithinTheList) {
  EXPECT_TRUE(pointer.Wheel(CenterOf(*view), -2));  // towards the user: further down
  Frames(1);
  EXPECT_GT(grid->Offset(), 0);
  EXPECT_LT(grid->Offset(), 320);
  Frames(60);
  EXPECT_FLOAT_EQ(grid->Offset(), 320);
  pointer.Wheel(CenterOf(*view), 10);
  Frames(60);
  EXPECT_FLOAT_EQ(grid->Offset(), 0);
  EXPECT_FALSE(pointer.Wheel({0, 900}, 1)) << "outside the list the wheel turns nothing";
}

TEST_F(ScrollGridTest, ACellCutByTheViewportTakesNoTapsOutsideIt) {
  // Row 2 runs from 450 to 650 below the top: its lower part hangs out of the 500 view.
  Node* cut = Shown(4);
  ASSERT_NE(cut, nullptr);
  const Vec2 c = CenterOf(*cut);
  const float viewBottom = CenterOf(*view).y - 250;
  EXPECT_EQ(HitTest(canvas, {c.x, viewBottom + 20}), cut);
  EXPECT_NE(HitTest(canvas, {c.x, viewBottom - 20}), cut);
}

TEST_F(ScrollGridTest, ANewCountKeepsTheOffsetWhereItStillFits) {
  grid->SetOffset(1500);
  grid->SetCount(6);  // three rows: 10 + 3 * 200 + 2 * 20 + 10 = 660
  EXPECT_FLOAT_EQ(grid->Offset(), 160);
  EXPECT_EQ(grid->Shown().size(), 6u);
  grid->SetCount(0);
  EXPECT_TRUE(grid->Shown().empty());
  EXPECT_FLOAT_EQ(grid->Offset(), 0);
}

}  // namespace
}  // namespace Vesmora
