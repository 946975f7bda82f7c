#pragma once
// One move, as undo needs it: where the balls came from, where they went, and the balls in
// the order they left the source (top ball first), so popping yields the deepest ball first.

#include <vector>

namespace Vesmora {

class BottleController;
class BallController;

struct UndoDatas {
  BottleController* LastPopBottle = nullptr;
  BottleController* LastPushBottle = nullptr;
  std::vector<BallController*> LastPopBalls;  // a stack: back() is the top
};

}  // namespace Vesmora
