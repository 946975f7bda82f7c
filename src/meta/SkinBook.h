#pragma once
// The rules every skin screen shares: which skin a player owns and uses, how a skin id picks
// the in-use field of its category, and the name of its icon in the "ShowIcon" bundle.

#include <functional>
#include <string>
#include <vector>

namespace Vesmora {

struct PlayerData;
struct CollectionData;

namespace SkinBook {

inline constexpr const char* IconBundle = "ShowIcon";

// "GameTheme_3" for 1003 and so on; empty for an id of no known category.
std::string IconName(int id);
bool Owns(const PlayerData& player, int id);
// The id is one of the four skins in use.
bool InUse(const PlayerData& player, int id);
// Reached: the level it asks for has been won.
bool Reached(const PlayerData& player, const CollectionData& skin);
// Adds the id to the owned skins once (ownership is never removed).
void Grant(PlayerData& player, int id);
// Sets the in-use field of the id's category; an id of no known category sets none.
void PutInUse(PlayerData& player, int id);
// An in-use skin that `known` does not hold, or of another kind than its field, goes back to
// its kind's default skin; the owned skins stay as they are. One line a skin replaced.
std::vector<std::string> KeepKnownSkins(PlayerData& player, const std::function<bool(int)>& known);

}  // namespace SkinBook
}  // namespace Vesmora
