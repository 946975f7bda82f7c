#include "platform/Node.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Counts its OnDestroy calls and its destruction, to see when each happens.
struct Probe : Component {
  Probe(int& destroyed, int& freed) : destroyed_(destroyed), freed_(freed) {}
  ~Probe() override { ++freed_; }
  void OnDestroy() override { ++destroyed_; }
  int& destroyed_;
  int& freed_;
};

TEST(NodeTest, FindByPathAndDescendantAndPath) {
  Node root("Canvas");
  Node* bg = root.CreateChild("BG");
  Node* center = bg->CreateChild("Center");
  Node* tab = center->CreateChild("Tab");
  bg->CreateChild("Tab");  // a shallower Tab later in sibling order
  EXPECT_EQ(root.Find("BG/Center/Tab"), tab);
  EXPECT_EQ(root.Find("BG/Nope/Tab"), nullptr);
  EXPECT_EQ(root.Find(""), nullptr);
  // Depth first: the Tab under Center comes before BG's own later child.
  EXPECT_EQ(root.FindDescendant("Tab"), tab);
  EXPECT_EQ(tab->Path(), "Canvas/BG/Center/Tab");
  EXPECT_EQ(tab->Root(), &root);
}

TEST(NodeTest, WorldTransformComposesScaleAndRotationAndInverts) {
  Node root("Canvas");
  Node* parent = root.CreateChild("P");
  parent->position = {100, 50, 0};
  parent->scale = {2, 2, 1};
  parent->rotation.z = 90;
  Node* child = parent->CreateChild("C");
  child->position = {10, 0, 0};
  child->scale = {0.5f, 3, 1};
  // (10, 0) scaled by 2 is (20, 0), turned 90 degrees is (0, 20), plus (100, 50).
  ExpectNear(child->WorldPosition(), {100, 70, 0});
  ExpectNear(child->WorldScale(), {1, 6, 1});
  EXPECT_NEAR(child->WorldRotationZ(), 90, 1e-4);
  ExpectNear(child->WorldToLocal(child->LocalToWorld({3, -4, 0})), {3, -4, 0});
  child->SetWorldPosition({0, 0, 0});
  ExpectNear(child->WorldPosition(), {0, 0, 0});
}

// Upright within a hundredth of a degree of any whole turn, either way round: a spin that stops
// just short of 360 is as upright as one just past 0.
TEST(NodeTest, UprightIsWithinAHundredthOfADegreeOfAWholeTurn) {
  const struct {
    float degrees;
    bool upright;
  } cases[] = {
      {0, true},      {0.005f, true},  {-0.005f, true},   {359.995f, true}, {-359.995f, true},
      {720, true},    {-1080.004f, true}, {0.02f, false}, {-0.02f, false},  {359.98f, false},
      {90, false},    {180, false},    {-270, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Upright(c.degrees), c.upright) << c.degrees;
}

TEST(NodeTest, SetParentKeepWorldKeepsPlaceScaleAndRotation) {
  Node root("Canvas");
  Node* a = root.CreateChild("A");
  a->position = {-200, 300, 0};
  a->scale = {1.5f, 1.5f, 1};
  a->rotation.z = 30;
  Node* b = root.CreateChild("B");
  b->position = {50, -20, 0};
  b->scale = {0.5f, 2, 1};
  Node* n = a->CreateChild("N");
  n->position = {40, 10, 0};
  const Vec3 worldPos = n->WorldPosition();
  const Vec3 worldScale = n->WorldScale();
  n->SetParent(*b, true, 0);
  EXPECT_EQ(n->Parent(), b);
  EXPECT_EQ(n->SiblingIndex(), 0);
  ExpectNear(n->WorldPosition(), worldPos);
  ExpectNear(n->WorldScale(), worldScale);
  EXPECT_NEAR(n->WorldRotationZ(), 30, 1e-4);

  const Vec3 local = n->position;
  n->SetParent(*a, false);
  ExpectNear(n->position, local);  // local values stay without keepWorld
}

TEST(NodeTest, SetParentUnderOwnSubtreeIsRefused) {
  Node root("Canvas");
  Node* a = root.CreateChild("A");
  Node* b = a->CreateChild("B");
  a->SetParent(*b);
  EXPECT_EQ(a->Parent(), &root);
  EXPECT_EQ(b->Parent(), a);
}

TEST(NodeTest, SiblingIndexReordersDrawOrder) {
  Node root("R");
  Node* a = root.CreateChild("A");
  Node* b = root.CreateChild("B");
  Node* c = root.CreateChild("C");
  a->SetSiblingIndex(-1);  // to the front (last drawn)
  EXPECT_EQ(root.Child(0), b);
  EXPECT_EQ(root.Child(1), c);
  EXPECT_EQ(root.Child(2), a);
  EXPECT_EQ(c->SiblingIndex(), 1);
  root.CreateChild("D", 0);
  EXPECT_EQ(root.Child(0)->Name(), "D");
}

// The destroyed nodes are the tree's own: freeing the root frees them, so no list of them
// outlives a game kept in a static (as a fuzz target's is).
TEST(NodeTest, NodesDestroyedAndNotYetFlushedAreFreedWithTheirRoot) {
  int destroyed = 0, freed = 0;
  {
    Node root("Canvas");
    root.CreateChild("Panel")->AddComponent<Probe>(destroyed, freed);
    root.Child(0)->Destroy();
    EXPECT_EQ(freed, 0);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(freed, 1);
}

TEST(NodeTest, DestroyDetachesEndsLifetimesAndFreesAtFlush) {
  Node root("Canvas");
  Node* panel = root.CreateChild("Panel");
  Node* button = panel->CreateChild("Button");
  int destroyed = 0, freed = 0;
  panel->AddComponent<Probe>(destroyed, freed);
  button->AddComponent<Probe>(destroyed, freed);
  const auto panelLife = panel->Life().Watch();
  const auto buttonLife = button->Life().Watch();

  // Destroying from inside a handler that runs on the node itself must be safe.
  button->button.emplace();
  button->button->onClick = [panel] { panel->Destroy(); };
  auto click = button->button->onClick;
  click();

  EXPECT_EQ(root.Find("Panel"), nullptr);
  EXPECT_EQ(root.ChildCount(), 0u);
  EXPECT_TRUE(panelLife.expired());
  EXPECT_TRUE(buttonLife.expired());
  EXPECT_TRUE(button->IsDestroyed());
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(freed, 0);  // still allocated: the handler may go on touching its node
  EXPECT_EQ(button->Name(), "Button");

  panel->Destroy();  // twice is harmless
  EXPECT_EQ(destroyed, 2);
  root.FlushDestroyed();
  EXPECT_EQ(freed, 2);
}

TEST(NodeTest, FreeingATreeWithoutDestroyStillTellsComponentsOnce) {
  int destroyed = 0, freed = 0;
  {
    Node root("Canvas");
    root.CreateChild("A")->AddComponent<Probe>(destroyed, freed);
    root.Find("A")->CreateChild("B")->AddComponent<Probe>(destroyed, freed);
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(freed, 2);
}

TEST(NodeTest, VisitSurvivesDestroyingChildrenDuringTheWalk) {
  Node root("R");
  for (int i = 0; i < 4; ++i) root.CreateChild("N" + std::to_string(i));
  std::vector<std::string> seen;
  root.Visit([&](Node& n) {
    seen.push_back(n.Name());
    if (n.Name() == "N1") root.Child(2)->Destroy();  // N2, not yet visited
  });
  // N2 was destroyed before its turn but is still allocated, so the walk goes on safely.
  EXPECT_EQ(seen.front(), "R");
  EXPECT_EQ(seen.back(), "N3");
  EXPECT_EQ(root.ChildCount(), 3u);
  root.FlushDestroyed();
}

}  // namespace
}  // namespace Vesmora
