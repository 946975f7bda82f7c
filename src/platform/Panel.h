#pragma once
// A screen or dialog: a node tree made from the template named after the panel, placed on a
// layer of the panel manager. Subclasses bind their view references by name in OnOpen.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Lifetime.h"

namespace Vesmora {

class Node;
class PanelManager;

enum class Layer { Common = 0, PopUI = 2 };

// Base of the data records handed to a panel when it opens (GamePanelData, ...).
struct PanelData {
  virtual ~PanelData() = default;
};

class Panel {
 public:
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  const std::string& Name() const { return name_; }
  Node& Root() const { return *root_; }
  Layer GetLayer() const { return layer_; }
  bool IsVisible() const;

  // Runs once per opening, after the template has been made under the layer. `data` may be
  // null. Opening a panel that is already open shows it again and does not call this.
  virtual void OnOpen(std::shared_ptr<PanelData> /*data*/) {}
  // Runs once when the panel closes, before its nodes go.
  virtual void OnClose() {}
  // Panels that open as a new instance every time (flying coins) return true.
  virtual bool MultiInstance() const { return false; }

  // Closing is safe from inside the panel's own handlers: the nodes are freed after the frame.
  void Close();
  void Hide();
  void Show();

  // Ends when the panel closes: bind delays, tweens and subscriptions here.
  const Lifetime& Life() const { return life_; }
  // The first descendant of the root with this name; logs an error naming the panel and the
  // reference when it is missing.
  Node* Ref(std::string_view name) const;

 protected:
  Panel() = default;
  PanelManager& Manager() const { return *manager_; }
  // From now until it closes, the panel stays in front of its layer: panels opened there later
  // go under it (a notice the player must read over whatever opens after it).
  void StayInFront() { inFront_ = true; }

 private:
  friend class PanelManager;
  std::string name_;
  Node* root_ = nullptr;
  Layer layer_ = Layer::Common;
  PanelManager* manager_ = nullptr;
  bool inFront_ = false;
  Lifetime life_;
};

}  // namespace Vesmora
