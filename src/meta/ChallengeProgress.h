#pragma once
// Reading and marking the player's daily-challenge progress. A record from an older or damaged
// store may hold fewer days or boxes than a new one (a stored map replaces the default whole):
// a day or box that is not stored reads as not done and not claimed, and nothing indexes past
// what is stored.

namespace Vesmora {

struct PlayerData;

inline constexpr int kBoxesPerMonth = 4;

// The stored value of the day of the year (1 = won), 0 when the day is not stored.
int ChallengeDay(const PlayerData& player, int dayOfYear);
// Whether box `slot` (0 to 3) of `month` (1 to 12) is claimed; false when not stored.
bool BoxClaimed(const PlayerData& player, int month, int slot);
// Marks the box claimed, growing a short stored list with unclaimed boxes first.
void MarkBoxClaimed(PlayerData& player, int month, int slot);

}  // namespace Vesmora
