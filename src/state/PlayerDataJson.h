#pragma once
// The stored form of the player record: compact JSON, keys in field order, the two maps with
// decimal text keys. Reading builds a default record (with the stored "Id") and lets every
// stored key replace its field whole; keys match exactly or, failing that, ignoring case;
// missing keys keep their default and unknown keys are ignored.
//
// What "does not fit" means, chosen so that one damaged value costs as little as possible:
// - a text that is not JSON, or JSON that is not an object: nothing is readable (`parsed`
//   false) and the result is the default record;
// - a field of the wrong type (a text where an int belongs, an int beyond the int range, a
//   fraction, null, a list where an int belongs ...) keeps its default; the other fields are
//   still read;
// - inside a list or map, an entry that does not fit (a key that is not a decimal integer, a
//   value of the wrong type) is left out and the other entries are kept.
// Every such case is listed in `problems`, so the caller can keep the original text.

#include <string>
#include <vector>

#include "state/PlayerData.h"

namespace Vesmora {

std::string WritePlayerData(const PlayerData& data);

struct PlayerDataReadResult {
  PlayerData data;
  bool parsed = false;                // the text was a JSON object
  std::vector<std::string> problems;  // what did not fit; empty when everything was read
  bool Clean() const { return parsed && problems.empty(); }
};

PlayerDataReadResult ReadPlayerData(const std::string& text);

}  // namespace Vesmora
