/*
 * Folds what nodes show into 64-bit numbers, so that two moments of a scene can be compared
 * without keeping a copy. DigestScene walks the active tree once and gives two results, one with
 * every visited node's place and one that leaves out the places of chosen nodes. The remaining
 * functions extend a digest the caller carries from call to call, so the order of calls counts.
 * Addresses are mixed in, so digests mean nothing outside the running process.
 */
#include "platform/SceneDigest.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/HoleMask.h"
#include "platform/Node.h"

namespace Vesmora {
namespace {

// FNV-1a over the bytes of each value, in order.
class Digest {
 public:
  explicit Digest(std::uint64_t start = kEmptyDigest) : value_(start) {}
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  // Takes the raw bytes, so a pointer counts by its address and not by what it points to. Vectors,
  // colors and strings have their own overloads, which add them member by member or by content.
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    // The length goes first so that neighbouring strings cannot run together: "ab", "c" and "a",
    // "bc" hold the same letters but differ in their lengths.
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_;
};

// What the renderer reads of a hole mask (see HoleMask.h).
void AddMask(Digest& d, const HoleMask* mask) {
  d.Add(mask != nullptr);
  if (!mask) return;
  d.Add(mask->color);
  const HoleMaterial* m = mask->material.get();
  d.Add(m);
  if (!m) return;
  d.Add(static_cast<int>(m->Shape()));
  const Vec4 c = m->GetVector("_Center");
  d.Add(c.x), d.Add(c.y);
  d.Add(m->GetFloat("_SliderX")), d.Add(m->GetFloat("_SliderY")), d.Add(m->GetFloat("_Slider"));
}

void AddOwn(Digest& d, const Node& n, bool withTransform = true) {
  d.Add(&n);  // a node replaced by another one is a change even where the values match
  if (withTransform) {
    d.Add(n.position);
    d.Add(n.scale);
    d.Add(n.rotation);
  }
  d.Add(n.size);
  if (n.image) {
    d.Add(n.image->sprite.get());
    d.Add(n.image->color);
    d.Add(n.image->cornerRadius);
    for (float edge : n.image->slice) d.Add(edge);
  }
  if (n.text) {
    d.Add(n.text->text);
    d.Add(n.text->fontSize);
    d.Add(n.text->color);
    // Packs three settings into one number: align 1 with bold and no wrap gives 1 * 4 + 2 + 0 = 6.
    d.Add(static_cast<int>(n.text->align) * 4 + n.text->bold * 2 + n.text->wrap);
    d.Add(n.text->outline);
    d.Add(n.text->outlineWidth);
  }
  if (n.slider) {
    d.Add(n.slider->Fraction());
    d.Add(n.slider->fillColor);
    d.Add(n.slider->fillSprite.get());
  }
  if (n.input) {
    d.Add(n.input->text);
    d.Add(n.input->placeholder);
  }
  // A stopped effect adds nothing, so changes to its fields leave the digest alone.
  if (n.particles && n.particles->playing) {
    const ParticlePart& p = *n.particles;
    d.Add(p.time);
    d.Add(p.seed);
    d.Add(p.count);
    d.Add(p.duration);
    d.Add(p.speed);
    d.Add(p.size);
    d.Add(p.color);
    d.Add(p.sprite.get());
  }
  if (!n.Components().empty()) AddMask(d, n.GetComponent<HoleMask>());
  // Marks the tree's shape: a node with two leaves adds 2, 0, 0, a chain of three 1, 1, 0.
  d.Add(n.ChildCount());
}

// Each node's drawn values but its place are digested once, then added to both digests with
// its place, or without it in the still one where it is unplaced.
void AddNode(Digest& whole, Digest& still, const Node& n, const std::vector<const Node*>& unplaced) {
  // Skips the whole subtree.
  if (!n.ActiveSelf() || n.IsDestroyed()) return;
  Digest look;
  AddOwn(look, n, false);
  Digest place;
  place.Add(n.position);
  place.Add(n.scale);
  place.Add(n.rotation);
  const bool placed = std::find(unplaced.begin(), unplaced.end(), &n) == unplaced.end();
  whole.Add(look.Value());
  whole.Add(place.Value());
  still.Add(look.Value());
  // A fixed value stands in for the place: moving a listed node from x 10 to 20 changes `whole`
  // but not `still`. Its children still add their own places unless they are listed too.
  still.Add(placed ? place.Value() : kEmptyDigest);
  for (const auto& c : n.Children()) AddNode(whole, still, *c, unplaced);
}

}  // namespace

std::uint64_t AddNodeToDigest(std::uint64_t digest, const Node& node) {
  Digest d(digest);
  AddOwn(d, node);
  return d.Value();
}

std::uint64_t AddNodeLookToDigest(std::uint64_t digest, const Node& node) {
  Digest d(digest);
  AddOwn(d, node, false);
  return d.Value();
}

std::uint64_t AddValueToDigest(std::uint64_t digest, std::uint64_t value) {
  Digest d(digest);
  d.Add(value);
  return d.Value();
}

// With `unplaced` empty both results are equal.
SceneDigests DigestScene(const Node& root, const std::vector<const Node*>& unplaced) {
  Digest whole, still;
  AddNode(whole, still, root, unplaced);
  return {whole.Value(), still.Value()};
}

}  // namespace Vesmora
