#include "core/BoardView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/BottleController.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace Vesmora {

namespace {
constexpr float kTubeWidth = 130.f;
// Tubes keep 40 units from the canvas's sides, the top bar and the booster buttons.
constexpr float kClearance = 40.f;
constexpr float kCanvasHalfWidth = 540.f;
constexpr float kAreaWidth = 2.f * (kCanvasHalfWidth - kClearance);
// The largest scale a board takes, however much room there is: five tubes on a long phone
// stay tubes, not pillars.
constexpr float kMaxScale = 1.15f;
constexpr float kMinSpacing = 12.f;
// Eight tubes and more take one row instead of two only where that makes them this much
// larger (tall tubes on a wide screen): two rows fill a tall screen better.
constexpr float kOneRowGain = 1.25f;
constexpr float kMaxSpacing = 90.f;
// A lifted ball rises above its tube's rim (the select point is 80 over it, the ball's half
// height 56 more): every row keeps that much free above its tubes.
constexpr float kLiftRoom = 140.f;
constexpr float kRowGap = 30.f;      // at least this between a row's lifted ball and the row above
constexpr float kMaxExtraGap = 120.f;
const char* const kTubeTemplate = "Bottle";

float TubeHeight(int capacityIndex) { return static_cast<float>(capacityIndex) * 122.f + 164.f; }

bool Drawn(const Node& n) { return n.image || n.text || n.button || n.input; }

// The extent of a node on the canvas, bottom to top (rotation left aside: the bars are not
// turned).
struct Extent {
  float bottom, top;
};
Extent WorldExtent(const Node& n) {
  const float c = n.WorldPosition().y;
  const float hh = n.size.y * std::fabs(n.WorldScale().y) / 2.f;
  return {c - hh, c + hh};
}

// The lowest bottom edge (or highest top edge) of the drawn nodes of a subtree, shown now or
// not, so a button shown later never lands on the board.
float LowestEdge(Node& root, float start) {
  float low = start;
  root.Visit([&](Node& n) {
    if (Drawn(n)) low = std::min(low, WorldExtent(n).bottom);
  });
  return low;
}
float HighestEdge(Node& root, float start) {
  float high = start;
  root.Visit([&](Node& n) {
    if (Drawn(n)) high = std::max(high, WorldExtent(n).top);
  });
  return high;
}

// Re-lays the board out when the canvas changes height (a resized window).
float CanvasHeight(Node& n) { return n.Root()->size.y; }

class CanvasWatch final : public Component {
 public:
  CanvasWatch(float height, std::function<void()> onChange) : height_(height), onChange_(std::move(onChange)) {}
  void Update(float) override {
    const float now = CanvasHeight(GetNode());
    if (now == height_) return;
    height_ = now;
    onChange_();
  }

 private:
  float height_;
  std::function<void()> onChange_;
};
}  // namespace

BoardView::BoardView(GameManager& manager) : manager_(manager) {}

void BoardView::Bind(Node& screenRoot, ResourceLoader& loader, Node* center, Node* areaTop,
                     Node* areaBottom, Node* areaCenter, Node* noMove) {
  root_ = &screenRoot;
  loader_ = &loader;
  Center = center;
  AreaTop = areaTop;
  AreaBottom = areaBottom;
  AreaCenter = areaCenter;
  NoMove = noMove;
  screenRoot.AddComponent<CanvasWatch>(CanvasHeight(screenRoot), [this] { LayoutTubes(); });
}

void BoardView::Unbind() {
  ClearBoard();
  root_ = nullptr;
  loader_ = nullptr;
  Center = AreaTop = AreaBottom = AreaCenter = NoMove = nullptr;
}

BottleController* BoardView::MakeTube(int index) {
  if (!loader_ || !AreaCenter) return nullptr;
  Node* node = loader_->Instantiate(kTubeTemplate, *AreaCenter);
  if (!node) return nullptr;
  node->SetName(std::to_string(index));
  auto* tube = node->AddComponent<BottleController>(manager_);
  tube->boardIndex = index;
  tube->Init();
  tube->SetBottleInfo(height);
  bottleControllers.push_back(tube);
  return tube;
}

BoardView::Band BoardView::FreeBand() {
  if (!root_) return {0.f, 0.f};
  Node& root = *root_;
  ApplyAnchors(root);  // the bars where this frame's canvas puts them
  const float canvasTop = root.size.y / 2.f, canvasBottom = -root.size.y / 2.f;
  Node* top = root.Find("Top");
  Node* bottom = root.Find("Bottom");
  float high = top ? LowestEdge(*top, canvasTop) : canvasTop;
  // The stuck notice takes the level label's place in the top bar; the board keeps clear of
  // it wherever the template puts it, so it never covers a ball.
  if (NoMove) high = std::min(high, LowestEdge(*NoMove, canvasTop));
  const float low = bottom ? HighestEdge(*bottom, canvasBottom) : canvasBottom;
  return {high - kClearance, low + kClearance};
}

BoardView::Arrangement BoardView::Fit(size_t n, bool twoRows, const Band& band) const {
  Arrangement a;
  a.twoRows = twoRows;
  a.perRow = twoRows ? (n + 1) / 2 : n;
  const float rows = twoRows ? 2.f : 1.f;
  const float perRow = static_cast<float>(a.perRow);
  const float slot = TubeHeight(height) + kLiftRoom;
  const float fitHigh = (band.top - band.bottom - (rows - 1.f) * kRowGap) / (rows * slot);
  const float fitWide = (kAreaWidth - (perRow - 1.f) * kMinSpacing) / (perRow * kTubeWidth);
  a.scale = std::max(0.05f, std::min({kMaxScale, fitHigh, fitWide}));
  return a;
}

void BoardView::LayoutTubes() {
  const size_t n = bottleControllers.size();
  if (n == 0 || !Center || !AreaCenter || !AreaTop || !AreaBottom) return;
  // The tubes as large as the room between the bars and across the canvas lets them be (up to
  // the cap): one row below eight tubes; from eight on two rows, unless one row of tall tubes
  // (a special level on a tablet) makes them much larger. A tube's rectangle is its drawn body,
  // so a tap inside the drawn tube takes it.
  const Band band = FreeBand();
  Arrangement a = Fit(n, n >= 8, band);
  if (n >= 8) {
    const Arrangement oneRow = Fit(n, false, band);
    if (oneRow.scale > a.scale * kOneRowGain) a = oneRow;
  }
  const bool twoRows = a.twoRows;
  const size_t topCount = a.perRow;
  const float scale = a.scale;
  for (size_t i = 0; i < n; ++i) {
    Node& node = bottleControllers[i]->GetNode();
    Node& area = !twoRows ? *AreaCenter : (i < topCount ? *AreaTop : *AreaBottom);
    if (node.Parent() != &area) node.SetParent(area, false);
  }
  for (BottleController* tube : bottleControllers) tube->GetNode().scale = Vec3{scale, scale, scale};

  // The rows, each with the room a lifted ball needs above it, centred in the band as one
  // block (as world heights of their full tubes' centres).
  const float full = TubeHeight(height);
  const float rowSlot = (full + kLiftRoom) * scale;
  auto place = [&](Node& area, float centreY) {
    const Vec3 local = Center->WorldToLocal(Vec3{0, centreY, 0});
    area.position = Vec3{0, local.y, area.position.z};
  };
  const float middle = (band.top + band.bottom) / 2.f;
  if (!twoRows) {
    place(*AreaCenter, middle - rowSlot / 2.f + full * scale / 2.f);
  } else {
    const float room = std::max(0.f, band.top - band.bottom - 2.f * rowSlot - kRowGap);
    const float gap = kRowGap + std::min(room / 3.f, kMaxExtraGap);
    const float blockBottom = middle - (2.f * rowSlot + gap) / 2.f;
    place(*AreaBottom, blockBottom + full * scale / 2.f);
    place(*AreaTop, blockBottom + rowSlot + gap + full * scale / 2.f);
  }
  // Every tube of a row stands on the row's baseline, the growing extra tube too.
  for (BottleController* tube : bottleControllers) {
    Node& node = tube->GetNode();
    node.position.y = (node.size.y - full) * scale / 2.f;
  }
  for (Node* area : {AreaCenter, AreaTop, AreaBottom}) LayOutArea(*area);
}

void BoardView::LayOutArea(Node& area) {
  // Side by side, centred, with as much room between the tubes as the row allows.
  float width = 0;
  int count = 0;
  for (auto& child : area.Children()) {
    if (!child->ActiveSelf()) continue;
    width += child->size.x * child->scale.x;
    ++count;
  }
  const float room = count > 1 ? (kAreaWidth - width) / static_cast<float>(count - 1) : 0.f;
  if (!area.layout) area.layout.emplace();
  area.layout->horizontal = true;
  area.layout->spacing = std::clamp(room, kMinSpacing, kMaxSpacing);
  // At once, not at the next frame: moves and taps right after a rebuild read these positions.
  ArrangeChildren(area);
  // A slim tube still takes a finger's tap: its hit area reaches half way to its neighbours
  // (and as far to the outside), so it is at least 120 units wide wherever the row allows.
  const float reach = area.layout->spacing / 2.f;
  for (auto& child : area.Children()) {
    if (!child->button || child->scale.x <= 0) continue;
    // The outer tubes reach no further than the canvas's side.
    const float toSide = kCanvasHalfWidth - std::fabs(child->position.x) - child->size.x * child->scale.x / 2.f;
    child->button->hitPadding = Vec2{std::clamp(std::min(reach, toSide - 1.f), 0.f, reach) / child->scale.x, 0.f};
  }
}

void BoardView::FillTubes(const std::vector<std::vector<int>>& tubes) {
  // The model first, as dealt; the balls on screen then show it.
  SortBoard dealt;
  dealt.height = manager_.LevelHeight;
  for (size_t t = 0; t < bottleControllers.size(); ++t) {
    SortTube tube;
    tube.capacity = bottleControllers[t]->TopPosIndex;
    if (t < tubes.size()) tube.balls = tubes[t];
    if (static_cast<int>(tube.balls.size()) > tube.capacity) {
      manager_.GetEngine().GetLog().Error("Tube " + std::to_string(t) + " holds more balls than its capacity");
      tube.balls.resize(static_cast<size_t>(tube.capacity));
    }
    dealt.tubes.push_back(std::move(tube));
  }
  dealt.CoverAsDealt(manager_.DealtCoverMode());
  manager_.board = BoardModel(dealt);
  for (size_t t = 0; t < bottleControllers.size(); ++t) bottleControllers[t]->SpawnBalls(dealt.tubes[t].balls);
}

int BoardView::GrowExtraTube(int addIndex, int levelHeight) {
  if (addIndex != 0 && !bottleControllers.empty()) {
    bottleControllers.back()->SetBottleInfo(addIndex);
    manager_.board.SetCapacity(bottleControllers.back()->boardIndex, bottleControllers.back()->TopPosIndex);
    addIndex += 1;
  } else {
    BottleController* tube = MakeTube(static_cast<int>(bottleControllers.size()));
    if (tube) {
      tube->SetBottleInfo(levelHeight > 4 ? height : addIndex);
      manager_.board.AddTube(tube->TopPosIndex);
    }
    addIndex = levelHeight > 4 ? levelHeight : addIndex + 1;
  }
  // The same layout as at the build: the new tube joins the rows, the growing one keeps to
  // its row's baseline.
  LayoutTubes();
  return addIndex;
}

void BoardView::ClearBoard() {
  for (Node* area : {AreaCenter, AreaTop, AreaBottom}) {
    if (!area) continue;
    while (area->ChildCount() > 0) area->Child(0)->Destroy();
  }
  bottleControllers.clear();
  manager_.board = BoardModel();
  manager_.FirstBottle = -1;
}

}  // namespace Vesmora
