/*
 * Looks up day and box marks without adding entries to the player's maps; marking a box creates
 * the month's list on demand.
 */
#include "meta/ChallengeProgress.h"

#include "state/PlayerData.h"

namespace Vesmora {

int ChallengeDay(const PlayerData& player, int dayOfYear) {
  const auto it = player.ChallengeInfo.find(dayOfYear);
  return it == player.ChallengeInfo.end() ? 0 : it->second;
}

bool BoxClaimed(const PlayerData& player, int month, int slot) {
  const auto it = player.ChallengeRewardInfo.find(month);
  if (it == player.ChallengeRewardInfo.end() || slot < 0) return false;
  const auto& boxes = it->second;
  return static_cast<size_t>(slot) < boxes.size() && boxes[static_cast<size_t>(slot)] == 1;
}

void MarkBoxClaimed(PlayerData& player, int month, int slot) {
  if (slot < 0) return;
  auto& boxes = player.ChallengeRewardInfo[month];
  const size_t need = static_cast<size_t>(slot) + 1;
  const size_t full = static_cast<size_t>(kBoxesPerMonth);
  // Marking slot 1 of a month not yet stored gives 0, 1, 0, 0; a slot beyond the usual four grows
  // the list just far enough to hold it.
  if (boxes.size() < need) boxes.resize(need < full ? full : need, 0);
  boxes[static_cast<size_t>(slot)] = 1;
}

}  // namespace Vesmora
