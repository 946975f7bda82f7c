/*
 * Reads and changes the skins held in a player record. The thousands of an id give its kind (1
 * theme, 2 tube, 3 ball, 4 background) and the remainder its number within the kind. Owning a skin
 * and using it are stored apart, so Grant does not put a skin in use and PutInUse does not check
 * that it is owned.
 */
#include "meta/SkinBook.h"

#include <algorithm>

#include "content/CollectionButtonType.h"
#include "content/CollectionData.h"
#include "state/GameConst.h"
#include "state/PlayerData.h"

namespace Vesmora::SkinBook {

// Id 2003 gives the tube prefix followed by "3", without leading zeros; an id of no known kind
// gives an empty name.
std::string IconName(int id) {
  const char* prefix = nullptr;
  switch (id / 1000) {
    case 1: prefix = GameConst::ResThemeName; break;
    case 2: prefix = GameConst::ResTubeName; break;
    case 3: prefix = GameConst::ResBallName; break;
    case 4: prefix = GameConst::ResBGName; break;
    default: return {};
  }
  return prefix + std::to_string(id % 1000);
}

bool Owns(const PlayerData& player, int id) {
  const auto& ids = player.CollectionDataIds;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool InUse(const PlayerData& player, int id) {
  return id == player.ThemeId || id == player.TubeId || id == player.BallId || id == player.BGId;
}

// A skin with UnlockLevel 10 is reached at CurrentLevel 11, not at 10.
bool Reached(const PlayerData& player, const CollectionData& skin) {
  return player.CurrentLevel >= skin.UnlockLevel + 1;
}

// Granting an owned skin again changes nothing, so this adds no duplicates to the list.
void Grant(PlayerData& player, int id) {
  if (!Owns(player, id)) player.CollectionDataIds.push_back(id);
}

void PutInUse(PlayerData& player, int id) {
  switch (id / 1000) {
    case 1: player.ThemeId = id; break;
    case 2: player.TubeId = id; break;
    case 3: player.BallId = id; break;
    case 4: player.BGId = id; break;
    default: break;
  }
}

std::vector<std::string> KeepKnownSkins(PlayerData& player, const std::function<bool(int)>& known) {
  std::vector<std::string> replaced;
  const struct {
    const char* field;
    int* id;
    int kind, fallback;
  } fields[] = {{"ThemeId", &player.ThemeId, 1, GameConst::DefaultTheme},
                {"TubeId", &player.TubeId, 2, GameConst::DefaultTube},
                {"BallId", &player.BallId, 3, GameConst::DefaultBall},
                {"BGId", &player.BGId, 4, GameConst::DefaultBG}};
  for (const auto& f : fields) {
    // The kind is tested first: 2001 in ThemeId is replaced even if the table knows it as a tube.
    if (*f.id / 1000 == f.kind && known(*f.id)) continue;
    // The message is built before the field is overwritten, so that it names the rejected id.
    replaced.push_back(std::string(f.field) + " " + std::to_string(*f.id) + " is no skin of the table; " +
                       std::to_string(f.fallback) + " is used instead");
    *f.id = f.fallback;
  }
  return replaced;
}

}  // namespace Vesmora::SkinBook
