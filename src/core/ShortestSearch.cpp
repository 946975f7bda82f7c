#include "core/ShortestSearch.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/Engine.h"

namespace Vesmora {
namespace {
constexpr float kPollSeconds = 0.1f;
}  // namespace

ShortestSearch::ShortestSearch(GameContext& ctx, bool background)
    : ctx_(ctx), search_(background, kBudget) {}

void ShortestSearch::Start(const SortBoard& dealt) {
  poll_.Kill();
  ctx_.manager.shortestMoves = -1;
  search_.Start(dealt);
  poll_ = ctx_.engine.GetScheduler().Repeat(life_, kPollSeconds, [this] { Poll(); }, -1, 0);
}

void ShortestSearch::Poll() {
  if (!search_.Poll()) return;
  poll_.Kill();
  ctx_.manager.shortestMoves = search_.ShortestLength();
}

}  // namespace Vesmora
