#include "core/ShortestSearch.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/Engine.h"

namespace Vesmora {
namespace {
constexpr float kPollSeconds = 0.1f;
// The first poll comes once time has moved, so not in the step before the game's first frame
// (which takes none): without a thread of its own (a browser's) the poll runs the whole
// search, which held the first board.
constexpr float kFirstPollSeconds = 0.001f;
}  // namespace

ShortestSearch::ShortestSearch(GameContext& ctx, bool background)
    : ctx_(ctx), search_(background, kBudget) {}

void ShortestSearch::Start(const SortBoard& dealt) {
  poll_.Kill();
  ctx_.manager.shortestMoves = -1;
  search_.Start(dealt);
  poll_ = ctx_.engine.GetScheduler().Repeat(life_, kPollSeconds, [this] { Poll(); }, -1, kFirstPollSeconds);
}

void ShortestSearch::Poll() {
  if (!search_.Poll()) return;
  poll_.Kill();
  ctx_.manager.shortestMoves = search_.ShortestLength();
}

}  // namespace Vesmora
