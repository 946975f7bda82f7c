#pragma once
// The scene object: a tree of named nodes, each with a local transform in reference units
// (the canvas is 1080 wide and as tall as the screen's shape makes it; origin at the parent's
// centre, y up), a rectangle size centred on its position, an active flag and optional parts
// (image, text, button, ...). Sibling order is draw order: later siblings are drawn on top and
// hit first.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Lifetime.h"
#include "platform/Vec.h"

namespace Vesmora {

struct Sprite;

struct ImagePart {
  std::shared_ptr<const Sprite> sprite;  // none: a plain rectangle of `color`
  Color color;
  bool raycastTarget = false;  // blocks taps to what lies below, like a dialog's backdrop
  float cornerRadius = 0;      // rounded plain rectangles, in reference units
  // Nine-slice borders in the sprite's own pixels (left, top, right, bottom): the corners
  // keep their size, the edges stretch one way and the middle both, so a framed plate keeps
  // its frame at any size. All 0: the picture is stretched whole. The middle is also the
  // room a text drawn on the plate keeps to.
  float slice[4] = {0, 0, 0, 0};
  bool Sliced() const { return slice[0] > 0 || slice[1] > 0 || slice[2] > 0 || slice[3] > 0; }
};

enum class TextAlign { Left, Center, Right };

struct TextPart {
  std::string text;
  float fontSize = 48;  // reference units
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool wrap = false;  // break lines at blanks to fit the node's width
  // A ring of this colour and width (reference units) around the glyphs; none at width 0.
  // A text longer than its box is shrunk to fit, then wrapped (see TextFit.h), either way.
  Color outline{0, 0, 0, 1};
  float outlineWidth = 0;
};

struct ButtonPart {
  std::function<void()> onClick;
  bool interactable = true;
  // Optional raycast filter: given the tap in canvas coordinates, false lets the tap pass
  // through this node to whatever lies below.
  std::function<bool(Vec2 canvasPoint)> raycastFilter;
  // How far (local units, each side) taps are taken beyond the node's rectangle, so a slim
  // target is still easy to hit; the rectangle itself stays what is drawn.
  Vec2 hitPadding;
};

struct SliderPart {
  float minValue = 0, maxValue = 1, value = 0;
  Color fillColor{0.3f, 0.9f, 0.4f, 1};
  std::shared_ptr<const Sprite> fillSprite;
  // The filled share, 0 to 1.
  float Fraction() const {
    return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f) : 0.f;
  }
};

struct InputFieldPart {
  std::string text;
  std::string placeholder;
};

// A burst of particles drawn around the node; `Play` restarts it. How many particles are
// drawn follows the quality level of the device (see Device).
struct ParticlePart {
  int count = 24;
  float duration = 0.6f;  // seconds of one burst
  float speed = 500;      // reference units per second
  float size = 18;
  Color color{1, 0.95f, 0.6f, 1};
  std::shared_ptr<const Sprite> sprite;
  bool playing = false;
  float time = 0;
  unsigned seed = 1;
  void Play() { playing = true; time = 0; ++seed; }
  void Stop() { playing = false; }
};

// A looping animation of the layout, advanced every frame by the app.
enum class LoopKind { Pulse, Spin, SweepX, Bob };
struct LoopAnimationPart {
  LoopKind kind = LoopKind::Pulse;
  float amount = 0.1f;   // Pulse: scale added; Spin: degrees per second; SweepX/Bob: half range
  float period = 1.0f;   // seconds of one cycle
  float speed = 1.0f;    // 0 freezes it
  bool playing = true;
  // Decoration (a pulse, a bob, a spin) may be shown at a lower frame rate and pauses under a
  // covering screen; a loop the player acts on (a sweeping pointer) is not decorative.
  bool decorative = true;
  float phase = 0;       // seconds into the cycle
  Vec3 base;             // position or scale the loop moves around, taken when it starts
  bool started = false;
};

// Keeps a node to an edge of its parent's rectangle, or makes it fill that rectangle, however
// tall the parent is (the canvas is as tall as the screen's shape makes it). Applied by the
// engine every frame (see Layout.h). `offset` is the node's position measured from the point
// it keeps to, y up: for Top from the middle of the parent's top edge (so y is usually
// negative), for Bottom from the middle of its bottom edge (usually positive). Top and Bottom
// set only position.y; x stays the node's own. Stretch gives the node the parent's size less
// the margins and puts its centre at the margins' centre plus `offset`. Cover scales the
// node's own `shape` up or down, keeping its proportions, until it covers the parent (a
// picture cut at the sides rather than distorted), centred plus `offset`. Center leaves the
// node where its position puts it, from the parent's centre. Fit shrinks the node (a uniform
// scale, never above 1) until its `shape` fits the parent less the margins, so a dialog drawn
// for 1920 still fits a 3:4 tablet whole; its centre is the margins' centre plus `offset`.
enum class Anchor { Center, Top, Bottom, Stretch, Cover, Fit };
struct AnchorPart {
  Anchor kind = Anchor::Center;
  Vec2 offset;
  Vec2 shape{100, 100};  // Cover and Fit: the size whose proportions are kept
  float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;  // Stretch and Fit
  static AnchorPart Of(Anchor kind, Vec2 offset = {}) {
    AnchorPart a;
    a.kind = kind;
    a.offset = offset;
    return a;
  }
};

// Arranges the active children side by side (horizontal) or stacked, centred, with spacing.
struct LayoutPart {
  bool horizontal = true;
  float spacing = 0;
};

class Node final {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* CreateChild(std::string name, int index = -1);
  Node* AddChild(std::unique_ptr<Node> child, int index = -1);
  // Moves this node under another parent (index -1: last). With keepWorld the node keeps its
  // place, scale and rotation on screen; otherwise its local values stay.
  void SetParent(Node& newParent, bool keepWorld = false, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Looks a descendant up by a path of names: "BG/Center/Tab". Null when absent.
  Node* Find(std::string_view path) const;
  // The first descendant with this name, depth first, in sibling order. Null when absent.
  Node* FindDescendant(std::string_view name) const;
  Node* Root();
  // The names from the topmost ancestor down to this node, joined by "/".
  std::string Path() const;

  // Activity: a node is visible when it and all its ancestors are active.
  bool ActiveSelf() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool ActiveInHierarchy() const;

  // Local transform.
  Vec3 position;
  Vec3 scale{1, 1, 1};
  Vec3 rotation;  // degrees about x, y and z (z turns in the screen plane)
  Vec2 size{100, 100};

  // World transform (the scene root's space, which is the canvas).
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  Vec3 WorldScale() const;
  float WorldRotationZ() const;
  Vec3 LocalToWorld(Vec3 local) const;  // a point in this node's space to world space
  Vec3 WorldToLocal(Vec3 world) const;  // a world point into this node's space

  // Parts: absent until added.
  std::optional<ImagePart> image;
  std::optional<TextPart> text;
  std::optional<ButtonPart> button;
  std::optional<SliderPart> slider;
  std::optional<InputFieldPart> input;
  std::optional<ParticlePart> particles;
  std::optional<LoopAnimationPart> loop;
  std::optional<LayoutPart> layout;
  std::optional<AnchorPart> anchor;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Timed actions, tweens and subscriptions bound here end when the node is destroyed.
  const Lifetime& Life() const { return life_; }

  // Takes the node out of the tree at once (Find no longer sees it), ends everything bound
  // to it and its subtree and tells their components; the memory itself is kept by the tree's
  // root until its FlushDestroyed (the engine's canvas: the end of the frame), so a handler
  // may destroy its own node safely.
  void Destroy();
  // True once Destroy() ran on this node or an ancestor (the memory may still be there).
  bool IsDestroyed() const { return destroyed_; }
  // Frees the nodes of this tree destroyed since the last call (a root keeps them; a root
  // freed frees them too). The engine calls it on its canvas once a frame.
  void FlushDestroyed();

  // Every node of the subtree, this one first, depth first in sibling order.
  void Visit(const std::function<void(Node&)>& fn);

 private:
  void NotifyDestroy();
  bool IsAncestorOf(const Node& other) const;
  std::unique_ptr<Node> Detach();
  std::string name_;
  Node* parent_ = nullptr;
  bool active_ = true;
  bool destroyed_ = false;
  // On a root: nodes of its tree taken out by Destroy() and not yet freed. Declared before the
  // children, so it outlives them.
  std::vector<std::unique_ptr<Node>> destroyedNodes_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime life_;
};

// Gives the node a button part if it has none and sets its tap handler, replacing any earlier
// one, so binding again when a screen reopens is harmless. A missing node is skipped.
void OnClick(Node* node, std::function<void()> handler);
// The node's text (given a text part if it has none). A missing node is skipped: the screen
// that looked it up has logged it.
void SetText(Node* node, const std::string& text);
// Shows or hides the node; a missing node is skipped.
void SetShown(Node* node, bool shown);

}  // namespace Vesmora
