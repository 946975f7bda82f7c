#pragma once
// The special-level offer after every fifth level: play the special board, or skip it for the
// next normal level. It costs nothing and always leaves onto a board.

#include <memory>

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
class Node;

struct SPLevelStartPanelData final : PanelData {
  int SPId = 0;  // id of the offered level in the special-level table
};

class SPLevelStartPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "SPLevelStartPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit SPLevelStartPanel(GameContext& ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

  void PlayClick();
  void SkipClick();
  int SPId() const { return spId_; }

 private:
  // Starts the player's next normal level; the home screen when even that has no board.
  void StartNormal();
  GameContext& ctx_;
  int spId_ = 0;
  bool done_ = false;
};

}  // namespace Vesmora
