#pragma once
// A vertical grid of cells that scrolls inside its node's rectangle, by drag and by mouse
// wheel, and keeps only the cells of the rows in view: a cell that scrolls out goes back to a
// pool and is handed out again for the next index that scrolls in. The cells are copies of a
// prototype child of the grid's node (hidden on the template, found by name). Children are
// drawn cut to the rectangle, and a cell's buttons take taps only inside it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/DragTarget.h"

namespace Vesmora {

class Node;

struct ScrollGridParams {
  std::string prototype = "Item";  // the child whose size the cells take when cellSize is zero
  int columns = 0;                 // 0: as many as the width holds
  Vec2 cellSize{0, 0};
  Vec2 spacing{20, 20};
  float paddingTop = 20;
  float paddingBottom = 20;
  float wheelStep = 160;   // canvas units a wheel notch scrolls
  float smoothing = 0.1f;  // seconds in which the list covers most of the way to a wheel target
  bool snapping = false;   // whole rows come to rest at the top edge
};

class ScrollGrid final : public DragTarget {
 public:
  // Makes the cell for `index` (row and column given), normally through NewCell; null: none.
  using CellMaker = std::function<Node*(ScrollGrid& grid, int index, int row, int column)>;

  // Builds the grid: a "Content" child that moves, `count` cells.
  void Init(int count, CellMaker maker, const ScrollGridParams& params = {});
  bool Initialised() const { return content_ != nullptr; }
  // A new number of cells; the scroll position is kept where it still fits.
  void SetCount(int count);
  int Count() const { return count_; }
  // Makes every cell in view again (its data changed).
  void RefreshAllShown();
  // A cell made from the prototype child named `prototype`: a pooled one, else a new copy.
  // Null when the prototype is missing.
  Node* NewCell(const std::string& prototype);

  // How far the content is scrolled (0: first row at the top), and the furthest it can go.
  float Offset() const { return offset_; }
  float MaxOffset() const;
  void SetOffset(float offset);
  // The cells in view, by index.
  const std::map<int, Node*>& Shown() const { return shown_; }

  void OnDrag(Vec2 delta) override;
  void OnDragEnd() override;
  void OnWheel(float notches) override;
  void Update(float dt) override;

 private:
  float RowPitch() const { return params_.cellSize.y + params_.spacing.y; }
  void Layout(bool remakeAll);
  void Recycle(Node* cell);
  Vec3 CellPosition(int row, int column) const;
  bool InsideView(Vec2 canvasPoint) const;
  void GuardButtons(Node& cell);

  ScrollGridParams params_;
  CellMaker maker_;
  Node* content_ = nullptr;
  int count_ = 0;
  float offset_ = 0;
  float target_ = 0;
  bool dragging_ = false;
  std::map<int, Node*> shown_;
  std::map<std::string, std::vector<Node*>> pool_;  // by prototype name
  std::map<const Node*, std::string> prototypeOf_;
};

}  // namespace Vesmora
