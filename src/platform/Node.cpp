#include "platform/Node.h"

#include <cmath>
#include <numbers>

namespace Vesmora {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Division that maps a zero scale to zero instead of infinity: a node squashed to nothing
// has no meaningful inverse, and callers only need a finite answer.
float SafeDiv(float a, float b) { return b == 0 ? 0.f : a / b; }

size_t InsertPos(int index, size_t count) {
  return index < 0 || static_cast<size_t>(index) > count ? count : static_cast<size_t>(index);
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // A tree freed without Destroy() (the canvas at shutdown, a failed instantiation) still
  // tells its components, while the whole subtree is intact.
  if (!destroyed_) NotifyDestroy();
  // Nodes this root still keeps go while the rest of the tree is there.
  FlushDestroyed();
}

Node* Node::CreateChild(std::string name, int index) {
  return AddChild(std::make_unique<Node>(std::move(name)), index);
}

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(InsertPos(index, children_.size())),
                   std::move(child));
  return raw;
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

bool Node::IsAncestorOf(const Node& other) const {
  for (const Node* n = other.parent_; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

void Node::SetParent(Node& newParent, bool keepWorld, int index) {
  // Moving a node under itself or its own subtree would cut the tree loose: refuse.
  if (&newParent == this || IsAncestorOf(newParent) || !parent_) return;
  const Vec3 worldPos = WorldPosition();
  const Vec3 worldScale = WorldScale();
  const float worldRot = WorldRotationZ();
  std::unique_ptr<Node> self = Detach();
  newParent.AddChild(std::move(self), index);
  if (!keepWorld) return;
  position = newParent.WorldToLocal(worldPos);
  const Vec3 ps = newParent.WorldScale();
  scale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
  rotation.z = worldRot - newParent.WorldRotationZ();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  Node* parent = parent_;
  std::unique_ptr<Node> self = Detach();
  parent->AddChild(std::move(self), index);
}

Node* Node::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Node* current = this;
  while (current && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Node* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    current = next;
  }
  return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

std::string Node::Path() const {
  std::vector<const std::string*> names;
  for (const Node* n = this; n; n = n->parent_) names.push_back(&n->name_);
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += **it;
  }
  return out;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

Vec3 Node::LocalToWorld(Vec3 local) const {
  Vec3 v = local;
  for (const Node* n = this; n; n = n->parent_) {
    const Vec3 scaled{v.x * n->scale.x, v.y * n->scale.y, v.z * n->scale.z};
    v = n->position + RotateZ(scaled, n->rotation.z);
  }
  return v;
}

Vec3 Node::WorldToLocal(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->WorldToLocal(world) : world;
  const Vec3 unrotated = RotateZ(inParent - position, -rotation.z);
  return {SafeDiv(unrotated.x, scale.x), SafeDiv(unrotated.y, scale.y), SafeDiv(unrotated.z, scale.z)};
}

Vec3 Node::WorldPosition() const { return parent_ ? parent_->LocalToWorld(position) : position; }

void Node::SetWorldPosition(Vec3 world) { position = parent_ ? parent_->WorldToLocal(world) : world; }

Vec3 Node::WorldScale() const {
  Vec3 s = scale;
  for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->scale.x, s.y * n->scale.y, s.z * n->scale.z};
  return s;
}

float Node::WorldRotationZ() const {
  float r = 0;
  for (const Node* n = this; n; n = n->parent_) r += n->rotation.z;
  return r;
}

void Node::NotifyDestroy() {
  // Lifetimes end first, so no timed action bound to the subtree runs from a component's
  // OnDestroy; then components hear of it, parents before children.
  Visit([](Node& n) {
    n.destroyed_ = true;
    n.life_.Reset();
  });
  Visit([](Node& n) {
    for (auto& c : n.components_) c->OnDestroy();
  });
}

void Node::Destroy() {
  if (destroyed_) return;
  NotifyDestroy();
  // Kept by the root, so that a handler running on a node may destroy it (or its panel) and
  // return safely; no list outlives the tree it serves.
  Node* root = this;
  while (root->parent_) root = root->parent_;
  if (auto self = Detach()) root->destroyedNodes_.push_back(std::move(self));
}

void Node::FlushDestroyed() {
  // Freeing a node may run destructors that destroy further nodes: loop until none remain.
  while (!destroyedNodes_.empty()) {
    auto batch = std::move(destroyedNodes_);
    destroyedNodes_.clear();
    batch.clear();
  }
}

void Node::Visit(const std::function<void(Node&)>& fn) {
  fn(*this);
  // Raw pointers first: fn may reorder or destroy children, and destroyed nodes stay
  // allocated until FlushDestroyed.
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c.get());
  for (Node* c : kids) c->Visit(fn);
}

void OnClick(Node* node, std::function<void()> handler) {
  if (!node) return;
  if (!node->button) node->button.emplace();
  node->button->onClick = std::move(handler);
}

void SetText(Node* node, const std::string& text) {
  if (!node) return;
  if (!node->text) node->text.emplace();
  node->text->text = text;
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace Vesmora
