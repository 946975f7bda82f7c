#pragma once
// One skin that can be collected.

#include "content/CollectionButtonType.h"

namespace Vesmora {

struct CollectionData {
  int Id = 0;           // category * 1000 + n (1001, 2001, 3001, 4001 are the defaults)
  int UnlockLevel = 0;  // available once the current level is at least UnlockLevel + 1
  int UnlockCoin = 0;   // > 0: price in coins; 0: by rewarded ad; -1: free when first shown

  CollectionData() = default;
  CollectionData(int id, int unlockLevel, int unlockCoin)
      : Id(id), UnlockLevel(unlockLevel), UnlockCoin(unlockCoin) {}

  friend bool operator==(const CollectionData&, const CollectionData&) = default;
};

}  // namespace Vesmora
