/*
 * Stores each distinct position once in packed form and refers to it by index, while the queue
 * orders those indices by moves made plus weighted bound. The loop pops an index, closes its
 * position, and then either stores its children or gives a known child a shorter route. Parent
 * indices kept with the positions lead back from the goal to the start.
 */
#include "content/solver/BestFirstSearch.h"

#include <algorithm>

#include "content/solver/OpenQueue.h"
#include "content/solver/StateStore.h"

namespace Vesmora::Solver {

namespace {

std::vector<Position> PathTo(const SearchSpace& space, StateStore& store, std::uint32_t index) {
  std::vector<Position> path;
  // The start has kNone as its parent, which ends the walk; the path is gathered goal first and
  // then reversed.
  for (; index != StateStore::kNone; index = store.At(index).parent) path.push_back(space.Unpack(store.State(index)));
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

SearchOutcome BestFirstSearch::Run(const SearchSpace& space, const Position& start, int weight,
                                   std::size_t budget, const std::atomic<bool>* cancel) {
  SearchOutcome outcome;
  StateStore store(space.StateBytes(), std::max<std::size_t>(budget, 1));
  OpenQueue open;
  std::vector<std::uint8_t> packed(space.StateBytes());
  auto track = [&] { outcome.memoryBytes = std::max(outcome.memoryBytes, store.MemoryBytes() + open.MemoryBytes()); };

  const int startBound = space.LowerBound(start);
  space.Pack(start, packed.data());
  store.Insert(packed.data(), {StateStore::kNone, 0, static_cast<std::uint8_t>(startBound), 0});
  // Index 0 relies on the store giving its first entry that number.
  open.Push(weight * startBound, startBound, 0);

  std::uint32_t goal = StateStore::kNone;
  bool full = false;
  std::uint32_t index = 0;
  int priority = 0;
  while (goal == StateStore::kNone && !full && open.Pop(index, priority)) {
    StateStore::Meta& meta = store.At(index);
    // A shorter route pushes a position again and leaves the old entry in the queue, so an index
    // can come up after it was closed.
    if (meta.closed) continue;
    meta.closed = 1;
    ++outcome.expanded;
    if (meta.bound == 0) {
      goal = index;
      break;
    }
    const int moves = meta.moves + 1;
    if (moves > 0xFFFF) continue;  // no board of 16 tubes needs that many
    space.ForEachChild(space.Unpack(store.State(index)), [&](const Position& child, int bound) {
      // The sink cannot stop ForEachChild, so the remaining children are passed over once the
      // search has ended.
      if (goal != StateStore::kNone || full) return;
      space.Pack(child, packed.data());
      const auto inserted = store.Insert(
          packed.data(), {index, static_cast<std::uint16_t>(moves), static_cast<std::uint8_t>(bound), 0});
      if (inserted.index == StateStore::kNone) {
        full = true;
        return;
      }
      if (inserted.added) {
        // With a bound that drops at most one a move, a goal met here is as short as any left.
        if (bound == 0) goal = inserted.index;
        else open.Push(moves + weight * bound, bound, inserted.index);
        return;
      }
      StateStore::Meta& known = store.At(inserted.index);
      // Closed positions are not reopened. At weight 1 they already have their shortest route;
      // above 1 this can make the solution longer.
      if (known.closed || known.moves <= moves) return;
      known.moves = static_cast<std::uint16_t>(moves);
      known.parent = index;
      open.Push(moves + weight * known.bound, known.bound, inserted.index);
    });
    if ((outcome.expanded & 1023) == 0) {
      track();
      // Cancelling shares the full flag, so it ends the loop and is reported as OutOfBudget, never
      // as Exhausted.
      if (cancel && cancel->load(std::memory_order_relaxed)) full = true;
    }
  }
  track();
  outcome.stored = store.Size();
  if (goal != StateStore::kNone) {
    outcome.kind = SearchOutcome::Kind::Found;
    outcome.path = PathTo(space, store, goal);
  } else {
    outcome.kind = full ? SearchOutcome::Kind::OutOfBudget : SearchOutcome::Kind::Exhausted;
  }
  return outcome;
}

}  // namespace Vesmora::Solver
