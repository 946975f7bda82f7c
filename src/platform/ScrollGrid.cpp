/*
 * Shows a long list through a few cells, made only for the indexes in view. Init settles cell size
 * and columns and makes the content node, without which Layout does nothing. Scrolling and data
 * changes end in Layout, which moves the content, recycles cells that left the range and asks the
 * maker for missing ones. A drag moves offset_ at once, while the wheel moves only target_ and
 * Update eases offset_ towards it.
 */
#include "platform/ScrollGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/ClipChildren.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace Vesmora {

void ScrollGrid::Init(int count, CellMaker maker, const ScrollGridParams& params) {
  params_ = params;
  Node& node = GetNode();
  if (params_.cellSize.x <= 0 || params_.cellSize.y <= 0) {
    for (const auto& c : node.Children())
      if (c->Name() == params_.prototype) params_.cellSize = c->size;
  }
  params_.cellSize.x = std::max(1.f, params_.cellSize.x);
  params_.cellSize.y = std::max(1.f, params_.cellSize.y);
  if (params_.columns <= 0) {
    // The last column needs no gap after it, so one spacing is added to the width: 640 with cells
    // of 200 and gaps of 20 gives 660 / 220 = 3 columns.
    const float pitch = params_.cellSize.x + params_.spacing.x;
    params_.columns = static_cast<int>((node.size.x + params_.spacing.x) / pitch);
  }
  params_.columns = std::max(1, params_.columns);
  maker_ = std::move(maker);
  if (!node.GetComponent<ClipChildren>()) node.AddComponent<ClipChildren>();
  if (!content_) content_ = node.CreateChild("Content");
  count_ = std::max(0, count);
  offset_ = target_ = 0;
  Layout(true);
}

float ScrollGrid::MaxOffset() const {
  // Rounds up, so a partly filled last row counts: 7 cells in 3 columns make 3 rows.
  const int rows = (count_ + params_.columns - 1) / params_.columns;
  const float height = params_.paddingTop + params_.paddingBottom + rows * params_.cellSize.y +
                       std::max(0, rows - 1) * params_.spacing.y;
  return std::max(0.f, height - GetNode().size.y);
}

void ScrollGrid::SetCount(int count) {
  count_ = std::max(0, count);
  // Fewer cells shorten the list, so both the offset and its goal are pulled back into range.
  offset_ = std::clamp(offset_, 0.f, MaxOffset());
  target_ = std::clamp(target_, 0.f, MaxOffset());
  Layout(true);
}

void ScrollGrid::RefreshAllShown() { Layout(true); }

void ScrollGrid::SetOffset(float offset) {
  // target_ moves along, or Update would ease the list back to the old goal.
  offset_ = target_ = std::clamp(offset, 0.f, MaxOffset());
  Layout(false);
}

Node* ScrollGrid::NewCell(const std::string& prototype) {
  auto& free = pool_[prototype];
  if (!free.empty()) {
    Node* cell = free.back();
    free.pop_back();
    cell->SetActive(true);
    return cell;
  }
  Node* proto = nullptr;
  // The content node is a child too and must not pass for a prototype.
  for (const auto& c : GetNode().Children())
    if (c.get() != content_ && c->Name() == prototype) proto = c.get();
  if (!proto || !content_) return nullptr;
  Node* cell = Resources::Clone(*proto, *content_);
  cell->SetActive(true);
  prototypeOf_[cell] = prototype;
  // Done once per copy; guarding again on reuse would wrap the filter in itself over and over.
  GuardButtons(*cell);
  return cell;
}

void ScrollGrid::Recycle(Node* cell) {
  cell->SetActive(false);
  auto it = prototypeOf_.find(cell);
  // A cell the maker got without NewCell is only hidden, not pooled.
  if (it == prototypeOf_.end()) return;
  // A pooled cell takes its prototype's name back, so a name the maker gave it (an index, an
  // id) names only the cell that shows it.
  cell->SetName(it->second);
  pool_[it->second].push_back(cell);
}

// Columns are centred on x 0: three at a pitch of 220 sit at -220, 0 and 220. The scroll is left
// out, as the content node carries it.
Vec3 ScrollGrid::CellPosition(int row, int column) const {
  const float pitchX = params_.cellSize.x + params_.spacing.x;
  const float x = (static_cast<float>(column) - static_cast<float>(params_.columns - 1) / 2.f) * pitchX;
  const float y = GetNode().size.y / 2.f - params_.paddingTop - params_.cellSize.y / 2.f -
                  static_cast<float>(row) * RowPitch();
  return {x, y, 0};
}

void ScrollGrid::Layout(bool remakeAll) {
  if (!content_) return;
  content_->position = {0, offset_, 0};
  int first = 0, last = -1;
  if (count_ > 0) {
    const float top = offset_ - params_.paddingTop;
    const float bottom = top + GetNode().size.y;
    // With cells 100 high, a pitch of 120, top 240 and bottom 640, the rows are floor(140 / 120) +
    // 1 = 2 to floor(640 / 120) = 5; row 1 ends at 220, above the view.
    const int firstRow = std::max(0, static_cast<int>(std::floor((top - params_.cellSize.y) / RowPitch())) + 1);
    const int lastRow = static_cast<int>(std::floor(bottom / RowPitch()));
    first = firstRow * params_.columns;
    last = std::min(count_ - 1, (lastRow + 1) * params_.columns - 1);
  }
  // Pooled last index first, so that a remake hands every index its own cell back (the pool
  // gives out its newest first): a cell under the finger stays the same node.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if (remakeAll || it->first < first || it->first > last) Recycle(it->second);
  // Must match the test above: a recycled cell left in shown_ would keep its index from being
  // filled.
  std::erase_if(shown_, [&](const auto& e) { return remakeAll || e.first < first || e.first > last; });
  for (int i = first; i <= last; ++i) {
    if (shown_.count(i)) continue;
    const int row = i / params_.columns, column = i % params_.columns;
    Node* cell = maker_ ? maker_(*this, i, row, column) : nullptr;
    // Nothing is stored for a null cell, so the maker is asked again at the next layout.
    if (!cell) continue;
    cell->position = CellPosition(row, column);
    shown_[i] = cell;
  }
}

bool ScrollGrid::InsideView(Vec2 p) const {
  const Node& node = GetNode();
  const Node* root = &node;
  while (root->Parent()) root = root->Parent();
  // Takes the point from the root's frame through world space into this node's, where the
  // rectangle is centred on 0.
  const Vec3 local = node.WorldToLocal(root->LocalToWorld({p.x, p.y, 0}));
  return std::fabs(local.x) <= node.size.x / 2 && std::fabs(local.y) <= node.size.y / 2;
}

void ScrollGrid::GuardButtons(Node& cell) {
  // A cell half scrolled out must not take taps on its hidden half (over the tabs or the
  // dialog's frame).
  const Lifetime& life = GetNode().Life();
  // The filter lives on the button, so it checks that the grid's node still exists before it
  // touches `this`.
  std::weak_ptr<void> alive = life.Watch();
  cell.Visit([this, alive](Node& n) {
    if (!n.button) return;
    auto inner = n.button->raycastFilter;
    n.button->raycastFilter = [this, alive, inner](Vec2 p) {
      if (alive.expired() || !InsideView(p)) return false;
      return inner ? inner(p) : true;
    };
  });
}

void ScrollGrid::OnDrag(Vec2 delta) {
  dragging_ = true;
  const float scaleY = std::fabs(GetNode().WorldScale().y);
  // Finger up (positive y) pulls the content up: further down the list.
  SetOffset(offset_ + (scaleY > 0 ? delta.y / scaleY : 0.f));
}

void ScrollGrid::OnDragEnd() {
  dragging_ = false;
  // Sets only the goal; Update glides there. At a pitch of 120, an offset of 170 settles at 120
  // and 190 at 240.
  if (params_.snapping) target_ = std::clamp(std::round(offset_ / RowPitch()) * RowPitch(), 0.f, MaxOffset());
}

void ScrollGrid::OnWheel(float notches) {
  // Turning the wheel away from the user shows what lies above.
  target_ = std::clamp(target_ - notches * params_.wheelStep, 0.f, MaxOffset());
}

void ScrollGrid::Update(float dt) {
  if (dragging_ || std::fabs(target_ - offset_) < 0.01f) return;
  // A frame of 1/60 s with smoothing 0.1 gives 0.5, half the remaining way. The cap at 1 keeps a
  // long frame from overshooting.
  const float k = params_.smoothing > 0 ? std::min(1.f, dt / params_.smoothing * 3.f) : 1.f;
  offset_ += (target_ - offset_) * k;
  // Easing only creeps closer, so the last half unit is taken at once and later updates return
  // early.
  if (std::fabs(target_ - offset_) < 0.5f) offset_ = target_;
  Layout(false);
}

}  // namespace Vesmora
