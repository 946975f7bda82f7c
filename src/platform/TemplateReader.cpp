/*
 * Turns JSON templates into trees of nodes. Build loads a template and starts BuildNode, which
 * recurses through `children` and passes a node with `include` to BuildInclude; that one merges
 * two JSON objects and comes back to BuildNode with the result. A plain node gets its transform
 * first, then its parts, then its anchor, because the later steps use the position and size left
 * by the earlier ones. NodeReader checks types and puts the node's place in its errors. files_ is
 * the stack of templates being read: its last entry names the file in messages, and the whole
 * stack reveals include loops, so BuildNode needs at least one entry.
 */
#include "platform/TemplateReader.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace Vesmora {

using Json = nlohmann::json;

// Reads the keys of one template node. Every accessor checks the JSON type, so a wrong
// value names its node and key instead of throwing from deep inside the JSON library.
class TemplateReader::NodeReader {
 public:
  // Keeps a reference to the JSON, not a copy, so the document must outlive the reader and the
  // readers that Part makes from it.
  NodeReader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}

  bool Has(const char* key) const { return j_.contains(key); }
  // Throws the JSON library's own exception when the key is absent, so callers test Has first or
  // know the key is there.
  const Json& At(const char* key) const { return j_.at(key); }
  [[noreturn]] void Fail(const std::string& what) const { throw TemplateError(where_ + ": " + what); }

  std::string Text(const char* key, std::string def = "") const {
    // Only an absent key gives the default. A key present with a null value goes on to the type
    // check and fails there.
    if (!Has(key)) return def;
    if (!At(key).is_string()) Fail(std::string("'") + key + "' must be a text");
    return At(key).get<std::string>();
  }
  float Number(const char* key, float def) const {
    if (!Has(key)) return def;
    if (!At(key).is_number()) Fail(std::string("'") + key + "' must be a number");
    return At(key).get<float>();
  }
  int Integer(const char* key, int def) const {
    if (!Has(key)) return def;
    // The test is on how the number was written: 3 passes, 3.0 is stored as a floating-point value
    // and fails.
    if (!At(key).is_number_integer()) Fail(std::string("'") + key + "' must be a whole number");
    return At(key).get<int>();
  }
  bool Bool(const char* key, bool def) const {
    if (!Has(key)) return def;
    if (!At(key).is_boolean()) Fail(std::string("'") + key + "' must be true or false");
    return At(key).get<bool>();
  }
  // [x, y] or [x, y, z]; `scalar` (if given) also accepts one number, spread by the caller.
  std::vector<float> Numbers(const char* key, size_t minCount, size_t maxCount, bool scalar) const {
    // The key must exist, since there is no default here; callers ask Has first.
    const Json& v = At(key);
    // A lone number comes back as a vector of one element. Where minCount is 2 or more, a size of
    // 1 therefore tells the caller that the scalar form was used, as an array like [5] is refused
    // below.
    if (scalar && v.is_number()) return {v.get<float>()};
    const bool ok = v.is_array() && v.size() >= minCount && v.size() <= maxCount &&
                    std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
    if (!ok) {
      // Appended piece by piece: GCC 12 takes `"literal" + std::string` for an overlapping copy.
      std::string what = "'";
      what.append(key).append("' must be ").append(scalar ? "a number or " : "").append("an array of ");
      what.append(std::to_string(minCount));
      // A fixed count leaves the range out. For `scale` (2 to 3, scalar allowed) the text reads
      // "'scale' must be a number or an array of 2 to 3 numbers"; for `size` it is "an array of 2
      // numbers".
      if (maxCount > minCount) what.append(" to ").append(std::to_string(maxCount));
      what.append(" numbers");
      Fail(what);
    }
    std::vector<float> out;
    for (const Json& e : v) out.push_back(e.get<float>());
    return out;
  }
  Color ColorOf(const char* key, Color def) const {
    if (!Has(key)) return def;
    const auto c = Numbers(key, 3, 4, false);
    // Three numbers mean an opaque colour: [1, 0, 0] becomes {1, 0, 0, 1}. The values are not
    // clamped.
    return {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.f};
  }
  NodeReader Part(const char* key) const {
    if (!At(key).is_object()) Fail(std::string("'") + key + "' must be an object");
    // The key is added to the place, so an error inside a part reads like "menu.json: node
    // 'Title'.image: ...".
    return NodeReader(At(key), where_ + "." + key);
  }
  void WarnUnknown(std::initializer_list<std::string_view> known, Log& log) const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        log.Warning(where_ + ": unknown key '" + it.key() + "' ignored");
  }

 private:
  const Json& j_;
  std::string where_;
};

TemplateReader::TemplateReader(ResourceLoader& loader, Log& log) : loader_(loader), log_(log) {}

std::unique_ptr<Node> TemplateReader::Build(const std::string& templateName) {
  // This pointer holds the document while BuildNode works, because the node readers refer into it.
  auto json = Load(templateName);
  files_.push_back(templateName);
  auto node = BuildNode(*json, 0);
  files_.pop_back();
  return node;
}

std::shared_ptr<const Json> TemplateReader::Load(const std::string& name) {
  std::string problem;
  auto json = loader_.LoadTemplate(name, problem);
  if (!json) throw TemplateError(problem);
  return json;
}

std::string TemplateReader::Where(const Json& j) const {
  const auto name = j.find("name");
  // A node without a usable name shows as '?', so this can also describe a node whose missing name
  // is the error.
  return files_.back() + ".json: node '" + (name != j.end() && name->is_string() ? name->get<std::string>() : "?") +
         "'";
}

std::unique_ptr<Node> TemplateReader::BuildNode(const Json& j, int depth) {
  // The root has depth 0, and both a child and an include add one, so depth 64 is still built and
  // 65 throws.
  if (depth > 64) throw TemplateError(files_.back() + ".json: nodes nested too deeply (or included in a loop)");
  if (!j.is_object()) throw TemplateError(files_.back() + ".json: a node must be a JSON object");
  // Comes before the name check because a node with `include` may leave its name to the included
  // template; the merged node is checked when it returns here.
  if (j.contains("include")) return BuildInclude(j, depth);
  NodeReader r(j, Where(j));
  if (!r.Has("name") || !r.At("name").is_string()) r.Fail("every node needs a text 'name'");
  r.WarnUnknown({"name", "active", "position", "scale", "rotation", "size", "image", "text", "button", "slider",
                 "input", "particles", "loop", "layout", "anchor", "margin", "include", "children"},
                log_);
  auto node = std::make_unique<Node>(r.Text("name"));
  ReadTransform(r, *node);
  ReadParts(r, *node);
  ReadAnchor(r, *node);  // after the parts: a picture's own size is the shape a cover keeps
  if (r.Has("children")) {
    if (!r.At("children").is_array()) r.Fail("'children' must be an array of nodes");
    for (const Json& c : r.At("children")) node->AddChild(BuildNode(c, depth + 1));
  }
  return node;
}

// `include`: the other template's root, with the keys given here laid over it.
std::unique_ptr<Node> TemplateReader::BuildInclude(const Json& j, int depth) {
  const Json& inc = j.at("include");
  if (!inc.is_string()) throw TemplateError(Where(j) + ": 'include' must be a template name");
  const std::string name = inc.get<std::string>();
  // With files_ holding A and B, an include of A from B is caught here. Using one template twice
  // side by side is allowed, since its name is popped after each use.
  if (std::find(files_.begin(), files_.end(), name) != files_.end())
    throw TemplateError(Where(j) + ": template '" + name + "' includes itself");
  // A copy, because the loaded document is const and shared, and the overrides must stay with this
  // one use.
  Json merged = *Load(name);
  // Keys are replaced whole, not merged inside. If the template has an `image` with a sprite and a
  // colour and this node gives an `image` with only a colour, the sprite is gone; `children` given
  // here likewise replace the template's list. An `include` at the root of the included template
  // survives in the merged object and is followed next, with these overrides still on top.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "include") merged[it.key()] = it.value();
  files_.push_back(name);
  auto node = BuildNode(merged, depth + 1);
  files_.pop_back();
  return node;
}

void TemplateReader::ReadTransform(const NodeReader& r, Node& n) {
  n.SetActive(r.Bool("active", true));
  if (r.Has("position")) {
    const auto p = r.Numbers("position", 2, 3, false);
    n.position = {p[0], p[1], p.size() > 2 ? p[2] : 0.f};
  }
  if (r.Has("scale")) {
    const auto s = r.Numbers("scale", 2, 3, true);
    // One number scales all three axes: 2 gives {2, 2, 2}. An array of two leaves z at 1: [2, 3]
    // gives {2, 3, 1}.
    n.scale = s.size() == 1 ? Vec3{s[0], s[0], s[0]} : Vec3{s[0], s[1], s.size() > 2 ? s[2] : 1.f};
  }
  if (r.Has("rotation")) {
    const auto a = r.Numbers("rotation", 3, 3, true);
    // One number is a turn about z alone, so 90 gives {0, 0, 90}.
    n.rotation = a.size() == 1 ? Vec3{0, 0, a[0]} : Vec3{a[0], a[1], a[2]};
  }
  if (r.Has("size")) {
    const auto s = r.Numbers("size", 2, 2, false);
    n.size = {s[0], s[1]};
  }
}

// `anchor` keeps the node to its parent's edge or makes it fill the parent; the template's
// position becomes the offset from that edge (see AnchorPart).
void TemplateReader::ReadAnchor(const NodeReader& r, Node& n) {
  // Stands before the early return so that a margin without any anchor is refused too: Text then
  // yields an empty string, which matches neither kind.
  if (r.Has("margin") && r.Text("anchor") != "stretch" && r.Text("anchor") != "fit")
    r.Fail("'margin' needs \"anchor\": \"stretch\" or \"fit\"");
  if (!r.Has("anchor")) return;
  const std::string kind = r.Text("anchor");
  AnchorPart a;
  if (kind == "center")
    a.kind = Anchor::Center;
  else if (kind == "top")
    a.kind = Anchor::Top;
  else if (kind == "bottom")
    a.kind = Anchor::Bottom;
  else if (kind == "stretch")
    a.kind = Anchor::Stretch;
  else if (kind == "cover")
    a.kind = Anchor::Cover;
  else if (kind == "fit")
    a.kind = Anchor::Fit;
  else
    r.Fail("'anchor' must be \"top\", \"bottom\", \"center\", \"stretch\", \"cover\" or \"fit\"");
  // Takes the position ReadTransform has already stored; z is not part of the offset.
  a.offset = Vec2{n.position.x, n.position.y};
  a.shape = n.size;
  if (r.Has("margin")) {
    // The order in the template is left, top, right, bottom.
    const auto m = r.Numbers("margin", 4, 4, false);
    a.marginLeft = m[0];
    a.marginTop = m[1];
    a.marginRight = m[2];
    a.marginBottom = m[3];
  }
  n.anchor = a;
}

std::shared_ptr<const Sprite> TemplateReader::Picture(const NodeReader& part, const char* spriteKey, const char* bundleKey) {
  const std::string name = part.Text(spriteKey);
  if (name.empty()) return nullptr;
  // A missing picture is logged by the loader and leaves the node without one.
  return loader_.LoadSprite(name, part.Text(bundleKey));
}

void TemplateReader::ReadParts(const NodeReader& r, Node& n) {
  // The key's presence alone creates a part, here and below: an empty object gives a part with
  // default values.
  if (r.Has("image")) {
    const NodeReader p = r.Part("image");
    p.WarnUnknown({"sprite", "bundle", "color", "raycastTarget", "cornerRadius", "slice"}, log_);
    ImagePart& image = n.image.emplace();
    image.sprite = Picture(p, "sprite", "bundle");
    image.color = p.ColorOf("color", image.color);
    image.raycastTarget = p.Bool("raycastTarget", false);
    image.cornerRadius = p.Number("cornerRadius", 0);
    if (p.Has("slice")) {
      const std::vector<float> slice = p.Numbers("slice", 4, 4, false);
      // Negative borders become 0.
      for (size_t i = 0; i < 4; ++i) image.slice[i] = std::max(0.f, slice[i]);
    }
    // An explicit `size` wins. Without one, a 320 by 200 picture makes the node 320 by 200, and
    // ReadAnchor then uses that as the shape.
    if (image.sprite && !r.Has("size"))
      n.size = {static_cast<float>(image.sprite->width), static_cast<float>(image.sprite->height)};
  }
  if (r.Has("text")) {
    const NodeReader p = r.Part("text");
    p.WarnUnknown({"text", "fontSize", "color", "align", "bold", "wrap", "outline", "outlineWidth"}, log_);
    TextPart& text = n.text.emplace();
    text.text = p.Text("text");
    text.fontSize = p.Number("fontSize", text.fontSize);
    text.color = p.ColorOf("color", text.color);
    const std::string align = p.Text("align", "center");
    if (align == "left")
      text.align = TextAlign::Left;
    else if (align == "right")
      text.align = TextAlign::Right;
    else if (align == "center")
      text.align = TextAlign::Center;
    else
      p.Fail("'align' must be \"left\", \"center\" or \"right\"");
    text.bold = p.Bool("bold", false);
    text.wrap = p.Bool("wrap", false);
    // `outlineWidth` counts only beside `outline`; alone it is a known key that changes nothing.
    if (p.Has("outline")) {
      text.outline = p.ColorOf("outline", text.outline);
      text.outlineWidth = p.Number("outlineWidth", 4);
    }
  }
  if (r.Has("button")) {
    const NodeReader p = r.Part("button");
    p.WarnUnknown({"interactable", "hitPadding"}, log_);
    ButtonPart& b = n.button.emplace();
    b.interactable = p.Bool("interactable", true);
    if (p.Has("hitPadding")) {
      const auto pad = p.Numbers("hitPadding", 2, 2, false);
      b.hitPadding = Vec2{std::max(0.f, pad[0]), std::max(0.f, pad[1])};
    }
  }
  if (r.Has("slider")) {
    const NodeReader p = r.Part("slider");
    p.WarnUnknown({"min", "max", "value", "fillColor", "fillSprite", "fillBundle"}, log_);
    SliderPart& s = n.slider.emplace();
    s.minValue = p.Number("min", 0);
    s.maxValue = p.Number("max", 1);
    // Without a `value` the slider starts at its minimum, so a `min` of 2 alone gives 2, not 0.
    s.value = p.Number("value", s.minValue);
    s.fillColor = p.ColorOf("fillColor", s.fillColor);
    s.fillSprite = Picture(p, "fillSprite", "fillBundle");
  }
  if (r.Has("input")) {
    const NodeReader p = r.Part("input");
    p.WarnUnknown({"text", "placeholder"}, log_);
    InputFieldPart& in = n.input.emplace();
    in.text = p.Text("text");
    in.placeholder = p.Text("placeholder");
  }
  if (r.Has("particles")) {
    const NodeReader p = r.Part("particles");
    p.WarnUnknown({"count", "duration", "speed", "size", "color", "sprite", "bundle"}, log_);
    ParticlePart& pp = n.particles.emplace();
    // A negative count becomes 0, while a fractional one is an error.
    pp.count = std::max(0, p.Integer("count", pp.count));
    pp.duration = p.Number("duration", pp.duration);
    pp.speed = p.Number("speed", pp.speed);
    pp.size = p.Number("size", pp.size);
    pp.color = p.ColorOf("color", pp.color);
    pp.sprite = Picture(p, "sprite", "bundle");
  }
  if (r.Has("loop")) ReadLoop(r.Part("loop"), n);
  if (r.Has("layout")) {
    const NodeReader p = r.Part("layout");
    p.WarnUnknown({"horizontal", "spacing"}, log_);
    LayoutPart& l = n.layout.emplace();
    l.horizontal = p.Bool("horizontal", true);
    l.spacing = p.Number("spacing", 0);
  }
}

void TemplateReader::ReadLoop(const NodeReader& p, Node& n) {
  p.WarnUnknown({"kind", "amount", "period", "speed", "playing", "decorative"}, log_);
  LoopAnimationPart& l = n.loop.emplace();
  // A loop without a `kind` pulses, but a misspelt kind throws instead of falling back to that.
  const std::string kind = p.Text("kind", "pulse");
  if (kind == "pulse")
    l.kind = LoopKind::Pulse;
  else if (kind == "spin")
    l.kind = LoopKind::Spin;
  else if (kind == "sweepx")
    l.kind = LoopKind::SweepX;
  else if (kind == "bob")
    l.kind = LoopKind::Bob;
  else
    p.Fail("'kind' must be \"pulse\", \"spin\", \"sweepx\" or \"bob\"");
  // Keys left out keep the values the new part was created with, whatever the kind.
  l.amount = p.Number("amount", l.amount);
  l.period = p.Number("period", l.period);
  l.speed = p.Number("speed", l.speed);
  l.playing = p.Bool("playing", true);
  l.decorative = p.Bool("decorative", true);
}

}  // namespace Vesmora
