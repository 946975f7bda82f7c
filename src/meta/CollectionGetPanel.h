#pragma once
// The skin dialog the won screen opens when a level reaches a skin: the skin's icon over a
// turning star, "get it" by a rewarded advertisement, and "use it" for a free skin (granted as
// soon as the dialog shows it). Closing it brings the won screen back.

#include <memory>

#include "platform/EventBus.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
class Node;
class ResourceLoader;

struct CollectionGetPanelData final : PanelData {
  int collectionId = 0;
};

class CollectionGetPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "CollectionGetPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit CollectionGetPanel(GameContext& ctx);
  ~CollectionGetPanel() override;

  void OnOpen(std::shared_ptr<PanelData> data) override;
  void OnClose() override;

  void InitView();
  void ADUseBtnClick();
  void NoADUseBtnClick();
  void GetWatchAdReward(int eventid, const EventArgs& args);

  int CollectionId() const { return collectionId_; }

 private:
  // After the skin was put in use: reported, the board follows, the dialog closes.
  void SkinInUse();
  GameContext& ctx_;
  std::unique_ptr<ResourceLoader> resLoader_;
  int collectionId_ = 0;
  bool adAsked_ = false;  // the ad button asked for an advertisement for this skin
  Node *StarBg = nullptr, *CollectionIcon = nullptr, *ADUseBtn = nullptr, *NoADUseBtn = nullptr;
  Node* CloseBtn = nullptr;
};

}  // namespace Vesmora
