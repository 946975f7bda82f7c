#pragma once
// Behaviour attached to a node. The node owns its components and destroys them with itself.

namespace Vesmora {

class Node;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }

  // Called once when the node is destroyed (before the memory goes): release loaders,
  // unsubscribe. Timed actions bound to the node's lifetime have already ended.
  virtual void OnDestroy() {}
  // Called every frame while the node is active in the hierarchy, with the frame time.
  virtual void Update(float /*dt*/) {}
  // True when Update changes the node every frame (a spin, a drift): the frame loop keeps
  // running frames for it instead of resting until the next event or timer.
  virtual bool Animates() const { return false; }

 protected:
  Component() = default;

 private:
  friend class Node;
  Node* node_ = nullptr;
};

}  // namespace Vesmora
