#include "platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ClipChildren.h"
#include "platform/Device.h"
#include "platform/DrawReport.h"
#include "platform/FramePresenter.h"
#include "platform/HoleMask.h"
#include "platform/MaskDrawing.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SceneDigest.h"
#include "platform/SpriteCache.h"
#include "platform/TextCache.h"
#include "platform/Vec.h"

namespace Vesmora {

// A node's rectangle in output pixels: centre, size, clockwise angle (SDL's sense, y down)
// and mirroring from negative scales.
struct RenderQuad {
  float cx = 0, cy = 0, w = 0, h = 0;
  float angle = 0;
  bool flipX = false, flipY = false;
  float scaleX = 1, scaleY = 1;  // world scale magnitudes (text and particles use them)

  // A point given in the quad's own unrotated frame (pixels from its centre, y down).
  SDL_FPoint At(float dx, float dy) const {
    // With y down, a positive angle turns clockwise: at 90 degrees the point (10, 0) lands 10
    // pixels below the centre.
    const float rad = angle * static_cast<float>(M_PI) / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    return {cx + dx * c - dy * s, cy + dx * s + dy * c};
  }
  // Places a part of another size within this quad. Angle, mirroring and scales are kept, so the
  // part turns with its node.
  RenderQuad Sub(float dx, float dy, float sw, float sh) const {
    RenderQuad q = *this;
    const SDL_FPoint p = At(dx, dy);
    q.cx = p.x;
    q.cy = p.y;
    q.w = sw;
    q.h = sh;
    return q;
  }
};

namespace {

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values above 1 stay at 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Corner points of a (possibly rounded) rectangle around its centre, in the quad's frame.
std::vector<SDL_FPoint> Outline(float w, float h, float radius) {
  std::vector<SDL_FPoint> pts;
  // Capped at half the shorter side, so opposite corners cannot overlap.
  radius = std::min({radius, w / 2, h / 2});
  if (radius <= 0.5f) return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  // Longer arcs get more segments: a radius of 30 gives 10 per corner, which makes 11 points each
  // and 44 in all.
  const int steps = std::clamp(static_cast<int>(radius / 3), 3, 16);
  const float cxs[4] = {w / 2 - radius, w / 2 - radius, -w / 2 + radius, -w / 2 + radius};
  const float cys[4] = {-h / 2 + radius, h / 2 - radius, h / 2 - radius, -h / 2 + radius};
  for (int corner = 0; corner < 4; ++corner) {
    // Starts at the top right corner with the angle pointing straight up, then goes clockwise, so
    // the arcs join into one ring.
    const float start = -90.f + 90.f * corner;
    for (int i = 0; i <= steps; ++i) {
      const float a = (start + 90.f * i / steps) * static_cast<float>(M_PI) / 180.f;
      pts.push_back({cxs[corner] + radius * std::cos(a), cys[corner] + radius * std::sin(a)});
    }
  }
  return pts;
}

void FillQuad(SDL_Renderer* r, const RenderQuad& q, Color color, float radius) {
  if (q.w <= 0 || q.h <= 0 || color.a <= 0) return;
  const SDL_Color c = ToSdl(color);
  if (radius <= 0.5f && Upright(q.angle)) {
    // An opaque fill needs no blending (much cheaper in the software renderer).
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h};
    SDL_RenderFillRectF(r, &rect);
    return;
  }
  const std::vector<SDL_FPoint> outline = Outline(q.w, q.h, radius);
  std::vector<SDL_Vertex> verts;
  verts.reserve(outline.size() + 1);
  verts.push_back({q.At(0, 0), c, {0, 0}});
  for (const SDL_FPoint& p : outline) verts.push_back({q.At(p.x, p.y), c, {0, 0}});
  std::vector<int> idx;
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    idx.push_back(0);
    idx.push_back(1 + i);
    idx.push_back(1 + (i + 1) % n);
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void CopyQuad(SDL_Renderer* r, SDL_Texture* tex, const RenderQuad& q, Color color,
              const SDL_Rect* src = nullptr, bool opaque = false) {
  if (q.w <= 0 || q.h <= 0 || color.a <= 0) return;
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  // An opaque picture at full alpha is copied without blending.
  SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h};
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  // The plain copy skips the software renderer's rotate-and-flip path when neither is needed.
  if (flip == 0 && Upright(q.angle)) {
    SDL_RenderCopyF(r, tex, src, &dst);
  } else {
    SDL_RenderCopyExF(r, tex, src, &dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

// Output pixels per picture pixel a node of `size` canvas units needs at rest. A node's own
// growth counts; its shrinking does not, so a scaled-down board keeps its detail.
float Detail(const Letterbox& view, Vec2 size, const RenderQuad& q, const Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0) return 1;
  const float sx = std::max(1.f, q.scaleX), sy = std::max(1.f, q.scaleY);
  // The more demanding axis decides: a 100 by 50 sprite shown at 200 by 50 units with a view scale
  // of 2 needs 2 * max(2, 1) = 4.
  return view.scale * std::max(size.x * sx / static_cast<float>(sprite.width),
                               size.y * sy / static_cast<float>(sprite.height));
}

// A fixed pseudo-random value in [0, 1) per particle, so a burst looks the same every frame.
float Hash01(unsigned seed, int i, int salt) {
  // The salt gives one particle several unrelated values. The arithmetic is unsigned, so overflow
  // wraps as intended.
  std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(i) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(salt) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the result cannot round up to 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

struct SdlRenderer::OnTop {
  SDL_Texture* texture;
  RenderQuad at;
};

struct SdlRenderer::Places {
  std::vector<std::pair<const Node*, RenderQuad>> measured;  // this frame's pieces, in draw order
  std::unordered_map<const Node*, RenderQuad> shownAt;       // where each piece shows now
  std::unordered_set<const Node*> waiting;                   // this frame's pieces left as shown
};

struct SdlRenderer::NodeText {
  TextTexture tex;
  TextPart style;
  std::string text;
  FittedText fit;
  int outlinePixels = 0;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, RenderSettings settings)
    : SdlRenderer(renderer, std::move(settings), nullptr) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, RenderSettings settings, std::unique_ptr<FramePresenter> presenter)
    : renderer_(renderer),
      settings_(std::move(settings)),
      sprites_(std::make_unique<SpriteCache>(renderer, settings_.log)),
      texts_(std::make_unique<TextCache>(renderer, settings_.fontPath, settings_.log)),
      presenter_(presenter ? std::move(presenter) : FramePresenter::For(renderer)),
      places_(std::make_unique<Places>()) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SdlRenderer::~SdlRenderer() { DropBackdrop(); }

void SdlRenderer::DropBackdrop() {
  if (backdrop_) SDL_DestroyTexture(backdrop_);
  backdrop_ = nullptr;
}

void SdlRenderer::Present(const Node& canvas) {
  // A layout check's frame or one drawn into another target is drawn whole.
  const bool byArea = presenter_->KeepsFrame() && !report_ && !SDL_GetRenderTarget(renderer_);
  byArea_ = byArea;
  BeginFrame(canvas);
  FrameDamage::Change change;
  change.whole = true;
  if (byArea) {
    Measure(canvas);
    change = damage_.Finish();
    KeepShownPlaces(change);
  } else {
    damage_ = FrameDamage();  // nothing shown is kept: the next frame by areas starts afresh
    places_->shownAt.clear();
  }
  if (change.whole) {
    DrawFrame(canvas, nullptr);
    if (!presenter_->ShowWhole()) {
      // The output took the window's new size only now: the frame is drawn again at it.
      DrawFrame(canvas, nullptr);
      presenter_->ShowWhole();
    }
  } else if (!change.areas.empty()) {
    std::vector<SDL_Rect> shown;
    for (const PixelArea& a : change.areas) {
      DrawFrame(canvas, &a);
      shown.push_back({a.x, a.y, a.w, a.h});
    }
    presenter_->ShowAreas(shown);
    ++areaFrames_;
  }
  ++frames_;
  decorated_.clear();  // held for one frame only
  places_->waiting.clear();
  sprites_->EndFrame();
  texts_->EndFrame();
}

void SdlRenderer::ReleaseUnshown() {
  DropBackdrop();
  sprites_->DropUnshown();
  texts_->DropUnshown();
  damage_.Forget();
}

void SdlRenderer::AssetsArrived() {
  sprites_->RetryMissing();
  DropBackdrop();  // it may show a picture that was missing
  damage_.Forget();
}

void SdlRenderer::HoldDecoration(std::vector<const Node*> nodes) {
  decorated_.clear();
  decorated_.insert(nodes.begin(), nodes.end());
}

void SdlRenderer::DrawWholeNext() {
  DropBackdrop();  // a lost context takes the textures drawn into with it
  damage_.Forget();
}

size_t SdlRenderer::CachedTextures() const { return sprites_->Size() + texts_->Size(); }

Letterbox SdlRenderer::View() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  float pixelsPerPoint = 1;
  // A renderer over a surface has no window and keeps the factor 1. On a high-density display,
  // 2000 output pixels for a window 1000 wide give 2.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww > 0) pixelsPerPoint = static_cast<float>(w) / static_cast<float>(ww);
  }
  return Letterbox::Fit(w, h, pixelsPerPoint);
}

namespace {

// The digest of everything drawn up to and including `last`, in draw order, with the
// output's size: while it stays the same, so does the picture of those nodes.
bool DigestUpTo(const Node& n, const Node& last, std::uint64_t& d) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return false;
  d = AddNodeToDigest(d, n);
  if (&n == &last) return true;
  for (const auto& c : n.Children())
    if (DigestUpTo(*c, last, d)) return true;
  return false;
}

// The active nodes drawn after `after`, in draw order, each with the digest of its own values.
void NodesAfter(const Node& n, const Node& after, bool& seen, std::vector<std::pair<const Node*, std::uint64_t>>& out) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return;
  if (seen) out.emplace_back(&n, AddNodeToDigest(kEmptyDigest, n));
  if (&n == &after) seen = true;
  for (const auto& c : n.Children()) NodesAfter(*c, after, seen, out);
}

}  // namespace

size_t SdlRenderer::StillAfterDim(const Node& canvas) {
  // The nodes after the dim that did not change since the last frame, up to the first that
  // did, join the still picture (a dialog's plate under its moving pointer).
  std::vector<std::pair<const Node*, std::uint64_t>> after;
  bool seen = false;
  NodesAfter(canvas, *cover_.dim, seen, after);
  size_t same = 0;
  while (same < after.size() && same < afterDim_.size() && after[same] == afterDim_[same]) ++same;
  afterDim_ = std::move(after);
  return same;
}

void SdlRenderer::Draw(const Node& canvas) {
  byArea_ = false;
  BeginFrame(canvas);
  DrawFrame(canvas, nullptr);
}

void SdlRenderer::BeginFrame(const Node& canvas) {
  view_ = View();
  cover_ = CanvasCover::Find(canvas, [this](const Sprite& s) { return sprites_->IsOpaque(s); });
  // The backdrop needs a texture to draw into; a frame drawn into another target (a
  // screenshot's) draws everything directly.
  backdropOn_ = cover_.dim && SDL_RenderTargetSupported(renderer_) && !SDL_GetRenderTarget(renderer_);
  if (backdropOn_) backdropOn_ = UpdateBackdrop(canvas);
  if (!backdropOn_ && !cover_.dim) DropBackdrop();
}

void SdlRenderer::DrawFrame(const Node& canvas, const PixelArea* area) {
  area_ = area;
  onTop_.reset();
  if (!backdropOn_) {
    DrawPass(canvas, Phase::Live, true);
  } else {
    const SDL_Rect cut = area ? SDL_Rect{area->x, area->y, area->w, area->h} : SDL_Rect{};
    SDL_RenderSetClipRect(renderer_, area ? &cut : nullptr);
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, backdrop_, area ? &cut : nullptr, area ? &cut : nullptr);
    DrawPass(canvas, Phase::Live, false);
  }
  // A text a layout check marks over everything (see DrawReport).
  if (onTop_) {
    CopyQuad(renderer_, onTop_->texture, onTop_->at, Color{1, 1, 1, 1});
    onTop_.reset();
  }
  area_ = nullptr;
}

PixelArea SdlRenderer::CanvasClip() const {
  return {static_cast<int>(std::lround(view_.offsetX)), static_cast<int>(std::lround(view_.offsetY)),
          static_cast<int>(std::lround(kCanvasWidth * view_.scale)),
          static_cast<int>(std::lround(view_.canvasHeight * view_.scale))};
}

void SdlRenderer::Measure(const Node& canvas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  damage_.Begin(w, h);
  drawnAt_.clear();
  places_->measured.clear();
  lastPiece_ = nullptr;
  measuringStill_ = backdropOn_;
  bool hidden = cover_.opaque != nullptr;
  MeasureNode(canvas, CanvasClip(), hidden, false);
}

void SdlRenderer::MeasureNode(const Node& node, const PixelArea& clip, bool& hidden, bool held) {
  // The same walk as DrawNode's, with the same covers and clips.
  if (!node.ActiveSelf()) return;
  if (&node == cover_.opaque) hidden = false;
  held = held || (!decorated_.empty() && decorated_.contains(&node));
  const bool shaped = !node.Components().empty();
  const bool masked = shaped && node.GetComponent<HoleMask>();
  // A mask and the clip of children are drawn where the node is now, not from its quad: they
  // and what they clip never wait.
  const bool clips = shaped && node.GetComponent<ClipChildren>();
  if (masked || clips) held = false;
  if (!hidden && (masked || node.image || node.slider || node.text || node.input || node.particles)) {
    const RenderQuad q = NodeQuad(node);
    const PixelArea at = Bounds(node, q, masked).Intersect(clip);
    // Where it lands, and how it draws there: its own values and what it is drawn after.
    std::uint64_t place = kEmptyDigest;
    // Exact values: a change too small to see can still move an edge that is rounded to whole
    // pixels (a nine-slice piece's) across to the next pixel.
    // (Bits copied, not std::bit_cast: the browser build's standard library lacks it.)
    for (float v : {q.cx, q.cy, q.w, q.h, q.angle, q.scaleX, q.scaleY}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      place = (place ^ bits) * 1099511628211ull;
    }
    place = (place ^ static_cast<std::uint64_t>(q.flipX * 2 + q.flipY)) * 1099511628211ull;
    // Drawn into the still picture and copied, a piece may land a pixel off its direct
    // drawing: a piece joining or leaving the still picture is redrawn.
    const std::uint64_t before =
        (kEmptyDigest ^ reinterpret_cast<std::uintptr_t>(lastPiece_) ^ (measuringStill_ ? 0x5157ull : 0)) * 1099511628211ull;
    const std::uint64_t look = AddNodeLookToDigest(before, node);
    damage_.Add(&node, place, look, at, held);
    drawnAt_[&node] = at;
    places_->measured.emplace_back(&node, q);
    lastPiece_ = &node;
  }
  if (&node == backdropEnd_) measuringStill_ = false;
  if (clips) {
    const SDL_Rect cut = ChildClipRect(view_, node, SDL_Rect{clip.x, clip.y, clip.w, clip.h});
    if (cut.w <= 0 || cut.h <= 0) return;
    const PixelArea inner{cut.x, cut.y, cut.w, cut.h};
    for (const auto& child : node.Children()) MeasureNode(*child, inner, hidden, held);
    return;
  }
  for (const auto& child : node.Children()) MeasureNode(*child, clip, hidden, held);
}

void SdlRenderer::KeepShownPlaces(const FrameDamage::Change& change) {
  // What waits is drawn where it was shown, within the rectangle it was shown in.
  std::unordered_map<const Node*, RenderQuad> shown;
  shown.reserve(places_->measured.size());
  for (const auto& [node, q] : places_->measured) {
    const auto waits = change.waiting.find(node);
    const auto was = places_->shownAt.find(node);
    if (waits != change.waiting.end() && was != places_->shownAt.end()) {
      shown.emplace(node, was->second);
      drawnAt_[node] = waits->second;
      places_->waiting.insert(node);
    } else {
      shown.emplace(node, q);
    }
  }
  places_->shownAt.swap(shown);
}

PixelArea SdlRenderer::Bounds(const Node& node, const RenderQuad& q, bool masked) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto add = [&](const RenderQuad& r) {
    for (const float dx : {-r.w / 2, r.w / 2})
      for (const float dy : {-r.h / 2, r.h / 2}) {
        const SDL_FPoint p = r.At(dx, dy);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
  };
  if (masked) {
    RenderQuad upright = q;  // a mask is drawn unturned
    upright.angle = 0;
    add(upright);
  }
  if (node.image) {
    // Also keeps the picture's texture marked as shown while the output shows it.
    const Sprite* sprite = node.image->sprite.get();
    SDL_Texture* tex = sprite ? sprites_->Get(*sprite, Detail(view_, node.size, q, *sprite)) : nullptr;
    if (tex && !node.image->Sliced()) {
      // Only where the picture's pixels show: a turning ray burst keeps to its circle.
      const SpriteExtent e = sprites_->Extent(*sprite);
      const float l = q.flipX ? -e.right : e.left, r = q.flipX ? -e.left : e.right;
      const float t = q.flipY ? -e.bottom : e.top, b = q.flipY ? -e.top : e.bottom;
      float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
      for (const float u : {l, r})
        for (const float v : {t, b}) {
          const SDL_FPoint p = q.At(u * q.w, v * q.h);
          bx0 = std::min(bx0, p.x), by0 = std::min(by0, p.y), bx1 = std::max(bx1, p.x), by1 = std::max(by1, p.y);
        }
      const float reach = e.radius * std::max(q.w, q.h);
      x0 = std::min(x0, std::max(bx0, q.cx - reach)), y0 = std::min(y0, std::max(by0, q.cy - reach));
      x1 = std::max(x1, std::min(bx1, q.cx + reach)), y1 = std::max(y1, std::min(by1, q.cy + reach));
    } else {
      add(q);
    }
  }
  if (node.slider) {
    add(q);
    if (node.slider->fillSprite) sprites_->Get(*node.slider->fillSprite, Detail(view_, node.size, q, *node.slider->fillSprite));
  }
  if (node.text || node.input) {
    const NodeText made = TextOf(node, q);
    if (made.tex.texture) add(TextQuad(q, made));
  }
  if (node.particles && node.particles->playing && node.particles->time < node.particles->duration) {
    const ParticlePart& p = *node.particles;
    const float reach = (std::fabs(p.speed) * p.time + p.size) * view_.scale;
    add(RenderQuad{q.cx, q.cy, 2 * reach, 2 * reach});
    if (p.sprite) sprites_->Get(*p.sprite, Detail(view_, {p.size, p.size}, q, *p.sprite));
  }
  if (x1 < x0 || y1 < y0) return {};
  // A pixel more on every side for the renderers' rounding of edges.
  const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
  return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

bool SdlRenderer::UpdateBackdrop(const Node& canvas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  std::uint64_t digest = kEmptyDigest ^ (static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint64_t>(h));
  // A frame drawn by areas draws what follows the dim itself: drawn into a texture and
  // copied, an edge that falls exactly between two pixels rounds the other way than drawn
  // directly, and an area drawn later would show the difference.
  const size_t still = byArea_ ? 0 : StillAfterDim(canvas);
  backdropEnd_ = still == 0 ? cover_.dim : afterDim_[still - 1].first;
  // Up to the dim node by node; then the still nodes after it by the digests just taken.
  DigestUpTo(canvas, *cover_.dim, digest);
  for (size_t i = 0; i < still; ++i) digest = AddValueToDigest(digest, afterDim_[i].second);
  int tw = 0, th = 0;
  if (backdrop_) SDL_QueryTexture(backdrop_, nullptr, nullptr, &tw, &th);
  if (backdrop_ && tw == w && th == h && digest == backdropDigest_) return true;
  // Kept only once it stays the same from one frame to the next: what changes every frame
  // under the dim (a burst of particles finishing) is drawn directly, not twice.
  const bool steady = digest == lastBackdropDigest_;
  lastBackdropDigest_ = digest;
  if (!steady) return false;
  if (!backdrop_ || tw != w || th != h) {
    DropBackdrop();
    backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!backdrop_) return false;
  }
  if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
    DropBackdrop();
    return false;
  }
  DrawPass(canvas, Phase::Backdrop, true);
  SDL_SetRenderTarget(renderer_, nullptr);
  backdropDigest_ = digest;
  ++backdropsDrawn_;
  return true;
}

void SdlRenderer::DrawPass(const Node& canvas, Phase pass, bool clear) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (clear && area_) {
    // Only the area is drawn again, over what the output holds of the last frame.
    const SDL_Rect cut{area_->x, area_->y, area_->w, area_->h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &cut);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  } else if (clear) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // The bars stay black: nothing is drawn outside the canvas.
  const PixelArea canvasClip = area_ ? CanvasClip().Intersect(*area_) : CanvasClip();
  SDL_Rect clip{canvasClip.x, canvasClip.y, canvasClip.w, canvasClip.h};
  if (report_ && report_->clipWidth > 0 && report_->clipHeight > 0) {
    const SDL_Rect limit{report_->clipLeft, report_->clipTop, report_->clipWidth, report_->clipHeight};
    SDL_Rect both;
    if (!SDL_IntersectRect(&clip, &limit, &both)) both = SDL_Rect{0, 0, 0, 0};
    clip = both;
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  phase_ = cover_.opaque ? Phase::Hidden : backdropOn_ ? Phase::Backdrop : Phase::Live;
  drawing_ = pass;
  DrawNode(canvas);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

RenderQuad SdlRenderer::NodeQuad(const Node& node) const {
  RenderQuad q;
  const Vec3 pos = node.WorldPosition();
  const Vec3 scale = node.WorldScale();
  const Vec2 centre = view_.CanvasToPixel({pos.x, pos.y});
  q.cx = centre.x;
  q.cy = centre.y;
  // Size uses the magnitude of the scale and mirroring its sign: 100 units at scale -2 and view
  // scale 1.5 become 300 pixels with flipX set.
  q.scaleX = std::fabs(scale.x);
  q.scaleY = std::fabs(scale.y);
  q.w = node.size.x * q.scaleX * view_.scale;
  q.h = node.size.y * q.scaleY * view_.scale;
  q.flipX = scale.x < 0;
  q.flipY = scale.y < 0;
  // Node angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  q.angle = -node.WorldRotationZ();
  return q;
}

void SdlRenderer::DrawNode(const Node& node) {
  if (!node.ActiveSelf()) return;
  // The opaque cover hides everything before it; it is itself the first thing drawn.
  if (&node == cover_.opaque) phase_ = backdropOn_ ? Phase::Backdrop : Phase::Live;
  const bool shaped = !node.Components().empty();
  if (phase_ == drawing_ && Touches(node)) {
    const RenderQuad q = !places_->waiting.empty() && places_->waiting.contains(&node) ? places_->shownAt.at(&node) : NodeQuad(node);
    const HoleMask* mask = shaped ? node.GetComponent<HoleMask>() : nullptr;
    if (mask)
      DrawHoleMask(renderer_, view_, node, *mask);
    else if (node.image)
      DrawImage(node, q);
    if (node.slider) DrawSliderFill(node, q);
    if (node.text || node.input) DrawText(node, q);
    if (node.particles) DrawParticles(node, q);
  }
  // The backdrop ends with the dim, or with the still nodes after it; what follows is live.
  if (&node == backdropEnd_ && backdropOn_) phase_ = Phase::Live;
  if (shaped && node.GetComponent<ClipChildren>()) {
    DrawClippedChildren(node);
    return;
  }
  for (const auto& child : node.Children()) DrawNode(*child);
}

bool SdlRenderer::Touches(const Node& node) const {
  if (!area_) return true;
  const auto at = drawnAt_.find(&node);
  return at == drawnAt_.end() || at->second.Overlaps(*area_);
}

void SdlRenderer::DrawClippedChildren(const Node& node) {
  SDL_Rect old;
  SDL_RenderGetClipRect(renderer_, &old);
  // The rectangle alone cannot tell whether clipping is on, so the flag is asked for; without a
  // clip the whole output is the outer bound.
  const bool hadClip = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect cut = ChildClipRect(view_, node, hadClip ? old : SDL_Rect{0, 0, w, h});
  // Leaves before the clip is changed, so there is nothing to restore.
  if (cut.w <= 0 || cut.h <= 0) return;  // nothing of the children can show
  SDL_RenderSetClipRect(renderer_, &cut);
  for (const auto& child : node.Children()) DrawNode(*child);
  // Puts the outer clip back for the siblings drawn next; null switches clipping off again if it
  // was off before.
  SDL_RenderSetClipRect(renderer_, hadClip ? &old : nullptr);
}

void SdlRenderer::DrawImage(const Node& node, const RenderQuad& q) {
  const ImagePart& image = *node.image;
  SDL_Texture* tex =
      image.sprite ? sprites_->Get(*image.sprite, Detail(view_, node.size, q, *image.sprite)) : nullptr;
  if (tex && image.Sliced()) {
    DrawSliced(tex, *image.sprite, image, q);
  } else if (tex) {
    CopyQuad(renderer_, tex, q, image.color, nullptr, sprites_->IsOpaque(*image.sprite));
  } else {
    const float radius = image.cornerRadius * view_.scale * std::min(q.scaleX, q.scaleY);
    FillQuad(renderer_, q, image.color, radius);
  }
}

void SdlRenderer::DrawSliced(SDL_Texture* tex, const Sprite& sprite, const ImagePart& image, const RenderQuad& q) {
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (sprite.width <= 0 || sprite.height <= 0 || tw <= 0 || th <= 0) return;
  // Texture pixels per sprite pixel (the cache may hold a smaller copy), output pixels per
  // sprite pixel (the node's world scale and the view's).
  const float kx = static_cast<float>(tw) / static_cast<float>(sprite.width);
  const float ky = static_cast<float>(th) / static_cast<float>(sprite.height);
  const float ox = view_.scale * q.scaleX, oy = view_.scale * q.scaleY;
  // Borders never take more than the quad has: a plate drawn smaller than its frame shrinks it.
  const float fitX = std::min(1.f, q.w / std::max(1.f, (image.slice[0] + image.slice[2]) * ox));
  const float fitY = std::min(1.f, q.h / std::max(1.f, (image.slice[1] + image.slice[3]) * oy));
  const float srcX[4] = {0, image.slice[0] * kx, static_cast<float>(tw) - image.slice[2] * kx, static_cast<float>(tw)};
  const float srcY[4] = {0, image.slice[1] * ky, static_cast<float>(th) - image.slice[3] * ky, static_cast<float>(th)};
  float dstX[4] = {-q.w / 2, -q.w / 2 + image.slice[0] * ox * fitX, q.w / 2 - image.slice[2] * ox * fitX, q.w / 2};
  float dstY[4] = {-q.h / 2, -q.h / 2 + image.slice[1] * oy * fitY, q.h / 2 - image.slice[3] * oy * fitY, q.h / 2};
  // Unturned, every edge falls on a whole output pixel, each computed once and shared by the
  // pieces on both sides of it: pieces at fractional positions would each be rounded on their
  // own and leave a line of what lies under them between neighbours.
  const bool upright = Upright(q.angle);
  if (upright) {
    for (float& x : dstX) x = std::round(q.cx + x) - q.cx;
    for (float& y : dstY) y = std::round(q.cy + y) - q.cy;
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int sx = static_cast<int>(std::lround(srcX[col])), sy = static_cast<int>(std::lround(srcY[row]));
      const SDL_Rect src{sx, sy, static_cast<int>(std::lround(srcX[col + 1])) - sx,
                         static_cast<int>(std::lround(srcY[row + 1])) - sy};
      const float w = dstX[col + 1] - dstX[col], h = dstY[row + 1] - dstY[row];
      if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) continue;
      RenderQuad piece = q.Sub(dstX[col] + w / 2, dstY[row] + h / 2, w, h);
      if (upright) {
        // Exact whole pixels, so the renderers' own rounding of the rectangle changes nothing.
        piece.cx = std::round(q.cx + dstX[col]) + std::round(w) / 2;
        piece.cy = std::round(q.cy + dstY[row]) + std::round(h) / 2;
        piece.w = std::round(w);
        piece.h = std::round(h);
      }
      CopyQuad(renderer_, tex, piece, image.color, &src);
    }
  }
}

void SdlRenderer::DrawSliderFill(const Node& node, const RenderQuad& q) {
  const SliderPart& slider = *node.slider;
  const float f = slider.Fraction();
  if (f <= 0) return;
  const float fillW = q.w * f;
  // Keeps the left edge in place: 200 pixels at a fraction of 0.25 give a fill 50 wide, centred 75
  // left of the middle.
  const RenderQuad fill = q.Sub(-q.w / 2 + fillW / 2, 0, fillW, q.h);
  SDL_Texture* tex = slider.fillSprite
                         ? sprites_->Get(*slider.fillSprite, Detail(view_, node.size, q, *slider.fillSprite))
                         : nullptr;
  if (tex) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Cuts the picture at the same fraction instead of squeezing it. At least one column is taken,
    // as a tiny fraction would round to none.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * f))), th};
    CopyQuad(renderer_, tex, fill, slider.fillColor, &src);
  } else {
    FillQuad(renderer_, fill, slider.fillColor, 0);
  }
}

SdlRenderer::NodeText SdlRenderer::TextOf(const Node& node, const RenderQuad& q) {
  std::string text;
  TextPart style;
  if (node.text) {
    style = *node.text;
    text = style.text;
  }
  if (node.input) {
    // An input field shows its text, or its placeholder dimmed while empty.
    text = node.input->text;
    if (text.empty()) {
      text = node.input->placeholder;
      style.color.a *= 0.5f;
    }
  }
  const int ownSize = static_cast<int>(std::lround(style.fontSize * view_.scale));
  // Fitted to the node's box at rest size, like the texture itself: the text is rendered at
  // rest size and stretched by the node's scale, so a punch animation does not render a new
  // texture every frame.
  const int boxW = q.scaleX > 0 ? static_cast<int>(q.w / q.scaleX) : 0;
  const int boxH = q.scaleY > 0 ? static_cast<int>(q.h / q.scaleY) : 0;
  TextOutline outline;
  if (style.outlineWidth > 0) {
    outline = {style.outline.r, style.outline.g, style.outline.b,
               std::max(1, static_cast<int>(std::lround(style.outlineWidth * view_.scale)))};
  }
  // The outline grows the picture on every side: the text itself fits what is left.
  const FittedText fit = texts_->Fit(text, ownSize, style.bold, boxW - 2 * outline.pixels,
                                     boxH - 2 * outline.pixels, style.wrap);
  const TextTexture tex =
      texts_->Get(text, fit.pixelSize, style.bold, style.color, style.align, fit.wrapPixels, outline);
  return {tex, style, text, fit, outline.pixels};
}

float SdlRenderer::TextShift(const RenderQuad& q, const NodeText& made) {
  const float tw = static_cast<float>(made.tex.width) * q.scaleX;
  if (made.style.align == TextAlign::Left) return -q.w / 2 + tw / 2;
  if (made.style.align == TextAlign::Right) return q.w / 2 - tw / 2;
  return 0;
}

RenderQuad SdlRenderer::TextQuad(const RenderQuad& q, const NodeText& made) {
  return q.Sub(TextShift(q, made), 0, static_cast<float>(made.tex.width) * q.scaleX,
               static_cast<float>(made.tex.height) * q.scaleY);
}

void SdlRenderer::DrawText(const Node& node, const RenderQuad& q) {
  const NodeText made = TextOf(node, q);
  const TextTexture& tex = made.tex;
  const TextPart& style = made.style;
  const FittedText& fit = made.fit;
  if (!tex.texture) return;
  const float dx = TextShift(q, made);
  const RenderQuad at = TextQuad(q, made);
  const float tw = at.w, th = at.h;
  Color tint{1, 1, 1, style.color.a};
  if (report_) {
    report_->texts.push_back(DrawnText{&node, at.cx - tw / 2, at.cy - th / 2, tw, th, fit.pixelSize,
                                       fit.wrapPixels > 0, style.color, style.outline, made.outlinePixels});
    const bool focused = report_->focusNode == &node;
    if (report_->hideTexts || (focused && report_->focus == DrawReport::Focus::Hide)) return;
    if (focused && (report_->focus == DrawReport::Focus::Mark || report_->focus == DrawReport::Focus::MarkOnTop)) {
      const Color mark = report_->markColor;
      const TextTexture marked =
          texts_->Get(made.text, fit.pixelSize, style.bold, mark, style.align, fit.wrapPixels);
      if (!marked.texture) return;
      const float mw = static_cast<float>(marked.width) * q.scaleX, mh = static_cast<float>(marked.height) * q.scaleY;
      // Without the outline the picture is smaller on every side alike: the same centre.
      const RenderQuad markAt = q.Sub(dx, 0, mw, mh);
      if (report_->focus == DrawReport::Focus::MarkOnTop) {
        onTop_ = std::make_unique<OnTop>(OnTop{marked.texture, markAt});
        return;
      }
      CopyQuad(renderer_, marked.texture, markAt, Color{1, 1, 1, 1});
      return;
    }
  }
  CopyQuad(renderer_, tex.texture, at, tint);
}

bool SdlRenderer::Prepare(const Node& tree, double seconds) {
  view_ = View();
  const double ticks = seconds * static_cast<double>(SDL_GetPerformanceFrequency());
  return PrepareTree(tree, SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(std::max(0.0, ticks)));
}

bool SdlRenderer::PrepareTree(const Node& node, std::uint64_t deadline) {
  const RenderQuad q = NodeQuad(node);
  if (node.image && node.image->sprite) sprites_->Get(*node.image->sprite, Detail(view_, node.size, q, *node.image->sprite));
  if (node.slider && node.slider->fillSprite)
    sprites_->Get(*node.slider->fillSprite, Detail(view_, node.size, q, *node.slider->fillSprite));
  if (node.particles && node.particles->sprite) {
    const ParticlePart& p = *node.particles;
    sprites_->Get(*p.sprite, Detail(view_, {p.size, p.size}, q, *p.sprite));
  }
  if ((node.text && !node.text->text.empty()) || node.input) TextOf(node, q);
  // Checked after the node's own work, so every call moves on by a node at least.
  if (SDL_GetPerformanceCounter() > deadline) return false;
  for (const auto& child : node.Children())
    if (child->ActiveSelf() && !PrepareTree(*child, deadline)) return false;
  return true;
}

// Keeps no state per particle: each place is worked out from the seed, the index and the time, so
// a burst can be drawn at any moment of its run.
void SdlRenderer::DrawParticles(const Node& node, const RenderQuad& q) {
  const ParticlePart& p = *node.particles;
  if (!p.playing || p.duration <= 0 || p.time >= p.duration) return;
  const float share = settings_.device ? settings_.device->ParticleShare() : 1.f;
  // Reducing the share drops the highest indexes; the remaining particles keep their paths.
  const int count = static_cast<int>(std::lround(static_cast<float>(p.count) * share));
  const float t = p.time / p.duration;
  Color color = p.color;
  // Over the run the burst fades to nothing, while its particles shrink to half their size.
  color.a *= 1 - t;
  SDL_Texture* tex =
      p.sprite ? sprites_->Get(*p.sprite, Detail(view_, {p.size, p.size}, q, *p.sprite)) : nullptr;
  const float size = p.size * (1 - 0.5f * t) * view_.scale;
  for (int i = 0; i < count; ++i) {
    const float dir = Hash01(p.seed, i, 1) * 2 * static_cast<float>(M_PI);
    // Each particle flies at between half and full speed: at speed 100, after 0.5 seconds, it is
    // 25 to 50 units out.
    const float dist = p.speed * (0.5f + 0.5f * Hash01(p.seed, i, 2)) * p.time * view_.scale;
    RenderQuad part = q;
    part.angle = 0;
    part.cx = q.cx + std::cos(dir) * dist;
    // Subtracted because output y runs down while the direction is measured with y up.
    part.cy = q.cy - std::sin(dir) * dist;
    part.w = part.h = size;
    if (tex)
      CopyQuad(renderer_, tex, part, color);
    else
      FillQuad(renderer_, part, color, 0);
  }
}

}  // namespace Vesmora
