#pragma once
// One cell of the skin grid: the skin's icon, its lock with the level it waits for, the
// in-use mark, and the button that unlocks it (an advertisement or a price in coins). A free
// skin that is reached is granted as soon as its cell shows it.

#include <memory>

#include "content/CollectionData.h"
#include "platform/Component.h"

namespace Vesmora {

struct GameContext;
class Node;
class ResourceLoader;

// The watch-an-ad-for-coins dialog, for a purchase the coins do not cover (a toast saying so
// where that dialog does not exist).
void OpenCoinDialog(GameContext& ctx);

class CollectionItem final : public Component {
 public:
  explicit CollectionItem(GameContext& ctx);
  ~CollectionItem() override;

  // Binds the view references under the cell and wires its three buttons.
  void Bind();
  void SetInfo(const CollectionData& data);
  void ChooseCollection();
  void ADButtonClick();
  void CoinButtonClick();

  const CollectionData& Data() const { return thisData; }
  void OnDestroy() override;

 private:
  void RedrawShownCells();

  GameContext& ctx_;
  std::unique_ptr<ResourceLoader> resLoader_;
  CollectionData thisData;
  Node *mButton = nullptr, *mIcon = nullptr, *mLock = nullptr, *mSelect = nullptr;
  Node *mLockLevel = nullptr, *CoinButton = nullptr, *CoinNeed = nullptr, *ADButton = nullptr;
};

}  // namespace Vesmora
