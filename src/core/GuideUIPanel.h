#pragma once
// The first level's guide overlay: darkens the screen except for the tube to tap, points the
// finger at it and shows the text of the step. Step 0 highlights tube 0, step 1 tube 1, step 2
// only leaves its text and blocks nothing. Each step is a fresh opening of the overlay.

#include <memory>

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
struct GuideUIPanelData;
class BottleController;
class GuideController;
class Node;

struct GuideUIPanelData final : PanelData {
  Node* guideBtn = nullptr;  // the tube to highlight, or none
  int guideId = 0;           // the step: 0, 1 or 2
};

class GuideUIPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "GuideUIPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit GuideUIPanel(GameContext& ctx);

  void OnOpen(std::shared_ptr<PanelData> data) override;

  // Runs before the move rule on every tap of a tube: moves the guide on a step when the
  // highlighted tube is the one tapped.
  static void OnTubeTapped(GameContext& ctx, BottleController& tube);

  int GuideId() const;
  GuideController* Mask() const { return mask_; }

 private:
  void PlaceTexts();
  GameContext& ctx_;
  std::shared_ptr<GuideUIPanelData> data_;
  Node* canvas = nullptr;
  Node *MaskNode = nullptr, *Finger = nullptr, *GuideTexts = nullptr, *desc = nullptr;
  GuideController* mask_ = nullptr;
};

}  // namespace Vesmora
