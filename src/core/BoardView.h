#pragma once
// The board's tubes on the game screen: made from the tube template, laid out in one row or
// two between the screen's bars (again at every extra tube and canvas change), filled with the
// dealt balls and cleared away. The screen decides what is dealt; the level controller's board
// model, dealt here first, holds the board and decides the moves, and the tubes show it.

#include <cstddef>
#include <vector>

namespace Vesmora {

class BottleController;
class GameManager;
class Node;
class ResourceLoader;

class BoardView final {
 public:
  explicit BoardView(GameManager& manager);
  BoardView(const BoardView&) = delete;
  BoardView& operator=(const BoardView&) = delete;

  // The screen's nodes: its root (with the "Top" and "Bottom" bars the board keeps clear of),
  // the board's placement and row areas, and the stuck notice. Until Unbind the view re-lays
  // the board out when the canvas changes height.
  void Bind(Node& screenRoot, ResourceLoader& loader, Node* center, Node* areaTop, Node* areaBottom,
            Node* areaCenter, Node* noMove);
  // Clears the board and lets go of the screen's nodes.
  void Unbind();

  // A new tube of capacity index `height` at the end of the board (null if the template
  // fails); LayoutTubes puts it in its row.
  BottleController* MakeTube(int index);
  // The one layout of the board, at every build, extra tube and canvas change: the tubes in
  // one row (below 8, or where one row makes them larger) or two, at the largest scale (up to
  // a cap) that fits them between the bars, centred there, each on its row's baseline.
  void LayoutTubes();
  // The extra tube: made (room for one ball on boards of 4, the full height on taller ones) when
  // `addIndex` is 0, else grown by one ball; the level controller's board model follows and the
  // board is laid out again. Returns the next `addIndex`.
  int GrowExtraTube(int addIndex, int levelHeight);
  // Deals the level controller's board model (balls bottom first per tube, covered as the
  // board's kind covers them) and the balls that show it.
  void FillTubes(const std::vector<std::vector<int>>& tubes);
  void ClearBoard();

  std::vector<BottleController*> bottleControllers;
  int height = 4;     // the capacity index of the board's tubes
  float chazhi = 1;   // the board's own scale for two rows

 private:
  // The room between the top bar (with the stuck notice) and the booster buttons, as canvas
  // heights.
  struct Band {
    float top, bottom;
  };
  Band FreeBand();
  // One row or two of `n` tubes in the band: how many a row and at what scale they fit.
  struct Arrangement {
    bool twoRows = false;
    size_t perRow = 0;
    float scale = 1;
  };
  Arrangement Fit(size_t n, bool twoRows, const Band& band) const;
  void LayOutArea(Node& area);

  GameManager& manager_;
  Node* root_ = nullptr;
  ResourceLoader* loader_ = nullptr;
  Node *Center = nullptr, *AreaTop = nullptr, *AreaBottom = nullptr, *AreaCenter = nullptr;
  Node* NoMove = nullptr;
};

}  // namespace Vesmora
