#pragma once
// The fewest moves a board needs, as dealt: the solver's proven shortest solution, found away
// from the frame loop while the player plays (on a worker thread in a window, at the next poll
// headless), so the won screen can set the player's moves against it the moment it opens. The
// answer goes to the level controller's `shortestMoves`, -1 until it is known (and for good
// when the search cannot prove a shortest within its budget).

#include "core/HintSearch.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace Vesmora {

struct GameContext;
struct SortBoard;

class ShortestSearch final {
 public:
  // Positions one search may store: a dealt board of the shipped levels needs far fewer, and
  // the search must not hold the memory a hint may ask for (about 40 to 70 bytes a position).
  static constexpr std::size_t kBudget = 250'000;

  ShortestSearch(GameContext& ctx, bool background);
  ShortestSearch(const ShortestSearch&) = delete;
  ShortestSearch& operator=(const ShortestSearch&) = delete;

  // A new board was dealt: forgets the old answer and searches this one.
  void Start(const SortBoard& dealt);

 private:
  void Poll();
  GameContext& ctx_;
  HintSearch search_;
  TweenHandle poll_;
  Lifetime life_;
};

}  // namespace Vesmora
