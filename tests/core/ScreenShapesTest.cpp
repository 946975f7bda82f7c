// The board on every portrait screen shape, from a 3:4 tablet to a 9:21 phone: for every tube
// count and height, before and after each use of the extra tube, the tubes lie on the canvas,
// apart from each other and clear of the top bar, the stuck notice and the booster buttons,
// stand on their row's baseline, and a tap inside the drawn tube takes that tube.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " (" << s.width << "x" << s.height << ")"; }

struct Box {
  float left, right, bottom, top;
};

Box BoxOf(const Node& n) {
  const Vec3 c = n.WorldPosition();
  const Vec3 s = n.WorldScale();
  const float hw = n.size.x * std::abs(s.x) / 2, hh = n.size.y * std::abs(s.y) / 2;
  return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string Describe(const Box& b) {
  return "[" + std::to_string(b.left) + ", " + std::to_string(b.right) + "] x [" + std::to_string(b.bottom) +
         ", " + std::to_string(b.top) + "]";
}

// `count` tubes of `height`, all but the last two full of mixed colours (no tube finished).
std::vector<std::vector<int>> MixedRows(int count, int height) {
  std::vector<std::vector<int>> rows;
  for (int layer = height - 1; layer >= 0; --layer) {
    std::vector<int> row;
    for (int t = 0; t < count - 2; ++t) row.push_back((t + layer) % 12);
    rows.push_back(row);
  }
  return rows;
}

class BoardOnScreen : public ::testing::TestWithParam<Shape> {
 protected:
  BoardOnScreen() : w(Options()) {}
  static TestWorldOptions Options() {
    TestWorldOptions o;
    o.screenWidth = GetParam().width;
    o.screenHeight = GetParam().height;
    return o;
  }

  // What the board must never touch: the shown parts of the two bars, and the stuck notice
  // wherever it is (shown or about to be).
  std::vector<std::pair<std::string, Box>> Obstacles() {
    std::vector<std::pair<std::string, Box>> out;
    Node& root = w.Screen()->Root();
    for (const char* bar : {"Top", "Bottom"}) {
      root.Find(bar)->Visit([&](Node& n) {
        if (n.ActiveInHierarchy() && (n.image || n.button || n.text)) out.emplace_back(n.Path(), BoxOf(n));
      });
    }
    out.emplace_back("NoMove", BoxOf(*root.Find("NoMove")));
    return out;
  }

  void Check(const std::string& label) {
    SCOPED_TRACE(label);
    const Vec2 canvas = w.engine().Canvas().size;
    const Box screen{-canvas.x / 2, canvas.x / 2, -canvas.y / 2, canvas.y / 2};
    const auto obstacles = Obstacles();
    const auto& tubes = w.Screen()->Board();
    for (size_t i = 0; i < tubes.size(); ++i) {
      const Node& tube = tubes[i]->GetNode();
      const Box b = BoxOf(tube);
      EXPECT_TRUE(b.left >= screen.left && b.right <= screen.right && b.bottom >= screen.bottom &&
                  b.top <= screen.top)
          << "tube " << i << " " << Describe(b) << " leaves the canvas";
      for (const auto& [name, box] : obstacles)
        EXPECT_FALSE(Overlap(b, box)) << "tube " << i << " " << Describe(b) << " covers " << name << " "
                                      << Describe(box);
      for (size_t j = i + 1; j < tubes.size(); ++j) {
        const Node& other = tubes[j]->GetNode();
        EXPECT_FALSE(Overlap(b, BoxOf(other))) << "tubes " << i << " and " << j;
        if (other.Parent() == tube.Parent()) {
          EXPECT_NEAR(b.bottom, BoxOf(other).bottom, 0.01f) << "tubes " << i << " and " << j << " share a row";
        }
      }
      // Upper and lower quarter of the drawn tube, tapped through the input path: select, then
      // unselect, so the board is left as it was.
      for (float quarter : {0.25f, -0.25f}) {
        const Vec2 at{(b.left + b.right) / 2, (b.bottom + b.top) / 2 + quarter * (b.top - b.bottom)};
        Node* hit = Tap(w.engine().Canvas(), at);
        while (hit && !hit->button) hit = hit->Parent();
        EXPECT_EQ(hit, &tube) << "a tap at (" << at.x << ", " << at.y << ") inside tube " << i << " went to "
                              << (hit ? hit->Path() : "nothing");
      }
    }
    EXPECT_EQ(w.world().Manager().FirstBottle, -1);
  }

  TestWorld w;
};

TEST_P(BoardOnScreen, TubesFitApartClearOfTheBarsAndTakeTapsWhereDrawn) {
  const Shape shape = GetParam();
  EXPECT_FLOAT_EQ(w.engine().Canvas().size.x, 1080);
  EXPECT_NEAR(w.engine().Canvas().size.y, 1080.f * static_cast<float>(shape.height) / static_cast<float>(shape.width),
              0.01f);
  PlayerData& player = w.world().Model().Data();
  player.CurrentLevel = 12;  // every button shown
  player.GuideId = 1;
  for (int count : {5, 7, 8, 9, 15}) {
    for (int height = 4; height <= 8; ++height) {
      const std::string board = std::string(shape.name) + ", " + std::to_string(count) + " tubes of " +
                                std::to_string(height);
      player.BottleAddLeft = 10;
      GamePanel& s = w.PlayBoard(MixedRows(count, height), count, height);
      Check(board);
      for (int use = 1; s.mBottleAddIndex != s.height + 1 && use <= 4; ++use) {
        ASSERT_EQ(w.Tap("GamePanel/Bottom/AddBtn"), w.Find("GamePanel/Bottom/AddBtn")) << board;
        Check(board + ", extra tube used " + std::to_string(use) + " times");
      }
      EXPECT_EQ(s.Board().size(), static_cast<size_t>(count + 1)) << board;
      EXPECT_EQ(s.Board().back()->TopPosIndex, height) << board << ": the extra tube is complete";
    }
  }
}

// A window made shorter mid-game (a phone's shape, then a tablet's): the board follows the
// bars at the next frame instead of running into the booster buttons.
TEST(BoardOnResizedWindow, FollowsTheCanvasAtTheNextFrame) {
  TestWorldOptions o;
  o.screenWidth = 1080;
  o.screenHeight = 2400;
  TestWorld w(o);
  w.world().Model().Data().CurrentLevel = 12;
  w.world().Model().Data().GuideId = 1;
  GamePanel& s = w.PlayBoard(MixedRows(9, 8), 9, 8);
  s.AddBtnClick();
  w.engine().Canvas().size = {1080, 1440};
  w.Advance(1.f / 60.f);
  std::vector<Box> bars;
  for (const char* bar : {"Top", "Bottom"})
    w.Screen()->Root().Find(bar)->Visit([&](Node& n) {
      if (n.ActiveInHierarchy() && n.image) bars.push_back(BoxOf(n));
    });
  ASSERT_FALSE(bars.empty());
  for (BottleController* tube : s.Board()) {
    const Box b = BoxOf(tube->GetNode());
    EXPECT_GE(b.bottom, -720.f);
    EXPECT_LE(b.top, 720.f);
    for (const Box& bar : bars) EXPECT_FALSE(Overlap(b, bar)) << Describe(b) << " covers " << Describe(bar);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardOnScreen,
                         ::testing::Values(Shape{"3:4", 1536, 2048}, Shape{"9:16", 1080, 1920},
                                           Shape{"9:19.5", 1080, 2340}, Shape{"9:20", 1080, 2400},
                                           Shape{"9:21", 1080, 2520}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Vesmora
