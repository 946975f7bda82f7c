#include "platform/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Node.h"

namespace Vesmora {
namespace {

// A canvas with Common and PopUI layers, as the panel manager makes it.
class InputTest : public ::testing::Test {
 protected:
  Node* AddButton(Node& parent, const std::string& name, Vec3 pos, Vec2 size) {
    Node* n = parent.CreateChild(name);
    n->position = pos;
    n->size = size;
    n->button.emplace().onClick = [this, name] { clicked += name + ";"; };
    return n;
  }
  Node canvas{"Canvas"};
  Node* common = canvas.CreateChild("Common");
  Node* popUI = canvas.CreateChild("PopUI");
  std::string clicked;
};

TEST_F(InputTest, TopmostTakesTheTapAndAnOverlayBlocksWhatLiesBelow) {
  Node* tube = AddButton(*common, "Tube", {0, 0, 0}, {200, 400});
  Node* mask = popUI->CreateChild("Mask");
  mask->size = {1080, 1920};
  mask->image.emplace().raycastTarget = true;
  Node* ok = AddButton(*popUI, "Ok", {0, -300, 0}, {300, 120});

  EXPECT_EQ(Tap(canvas, {0, 0}), mask);
  EXPECT_EQ(clicked, "");
  EXPECT_EQ(Tap(canvas, {140, -350}), ok);  // inside its rectangle, near the corner
  EXPECT_EQ(clicked, "Ok;");

  popUI->SetActive(false);  // the dialog hidden: the board takes taps again
  EXPECT_EQ(Tap(canvas, {90, 190}), tube);
  EXPECT_EQ(Tap(canvas, {110, 0}), nullptr);
  EXPECT_EQ(clicked, "Ok;Tube;");
}

TEST_F(InputTest, LaterSiblingsAndChildrenComeFirst) {
  AddButton(*common, "Back", {0, 0, 0}, {400, 400});
  Node* front = AddButton(*common, "Front", {50, 0, 0}, {200, 200});
  Node* icon = front->CreateChild("Icon");  // an image child takes the tap for its button
  icon->size = {50, 50};
  icon->image.emplace().raycastTarget = true;
  Node* label = front->CreateChild("Label");  // a text alone takes no taps
  label->text.emplace();

  EXPECT_EQ(Tap(canvas, {60, 10}), icon);
  EXPECT_EQ(Tap(canvas, {100, 0}), front);
  EXPECT_EQ(Tap(canvas, {-150, 0}), common->Find("Back"));
  EXPECT_EQ(clicked, "Front;Front;Back;");
}

TEST_F(InputTest, RaycastFilterLetsTapsThroughAndDisabledButtonsSwallowThem) {
  AddButton(*common, "Below", {0, 0, 0}, {600, 600});
  Node* ring = AddButton(*popUI, "Ring", {0, 0, 0}, {600, 600});
  // Only the outer band counts as the ring: the hole passes taps through.
  ring->button->raycastFilter = [](Vec2 p) { return std::abs(p.x) > 200 || std::abs(p.y) > 200; };
  EXPECT_EQ(Tap(canvas, {0, 0})->Name(), "Below");
  EXPECT_EQ(Tap(canvas, {250, 0}), ring);
  EXPECT_EQ(clicked, "Below;Ring;");

  ring->button->raycastFilter = nullptr;
  ring->button->interactable = false;
  EXPECT_EQ(Tap(canvas, {0, 0}), ring);  // takes it, runs nothing
  EXPECT_EQ(clicked, "Below;Ring;");
}

TEST_F(InputTest, RectanglesFollowWorldScaleAndRotation) {
  Node* board = common->CreateChild("Board");
  board->position = {100, 200, 0};
  board->scale = {0.5f, 0.5f, 1};
  Node* cell = AddButton(*board, "Cell", {200, 0, 0}, {100, 300});
  // World centre (200, 200), world size 50 x 150.
  EXPECT_EQ(CenterOf(*cell), (Vec2{200, 200}));
  EXPECT_EQ(Tap(canvas, {224, 274}), cell);
  EXPECT_EQ(Tap(canvas, {226, 200}), nullptr);
  cell->rotation.z = 90;  // now 150 wide, 50 high
  EXPECT_EQ(Tap(canvas, {270, 200}), cell);
  EXPECT_EQ(Tap(canvas, {200, 240}), nullptr);
  cell->SetActive(false);
  EXPECT_EQ(Tap(canvas, {200, 200}), nullptr);
}

TEST_F(InputTest, HandlerMayDestroyItsOwnNode) {
  Node* once = AddButton(*common, "Once", {0, 0, 0}, {100, 100});
  once->button->onClick = [once] {
    once->button.reset();  // drops the handler that is running
    once->Destroy();
  };
  EXPECT_EQ(Tap(canvas, {0, 0}), once);
  EXPECT_EQ(Tap(canvas, {0, 0}), nullptr);
}

}  // namespace
}  // namespace Vesmora
