#pragma once
// Draws the node tree with an SDL_Renderer it is given (a window's, or a software renderer
// over a picture for screenshots), letterboxed into the renderer's output size. Sprites are
// textures with colour and alpha modulation and z rotation; plain rectangles may be rounded;
// texts are rendered at output resolution; sliders draw their fill; particles follow the
// device's quality level. Whatever an opaque full-canvas picture hides is not drawn; what a
// full-canvas dim covers is drawn once into a still picture (the backdrop) when it stays the
// same from one frame to the next, and copied from there while it does, so a dialog costs
// what the dialog alone costs.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/CanvasCover.h"
#include "platform/RenderSettings.h"
#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Vesmora {

struct DrawReport;
struct ImagePart;
struct Sprite;
class SpriteCache;
class TextCache;
struct RenderQuad;

class SdlRenderer final : public Renderer {
 public:
  // `renderer` must outlive this object; it is not destroyed here.
  SdlRenderer(SDL_Renderer* renderer, RenderSettings settings);
  ~SdlRenderer() override;

  void Present(const Node& canvas) override;
  // Measured from the output now, so the canvas follows a resized window before it is drawn.
  Letterbox View() const override;
  long FramesPresented() const override { return frames_; }
  void ReleaseUnshown() override;
  bool Prepare(const Node& tree, double seconds) override;
  void AssetsArrived() override;
  // Textures held for pictures and for texts.
  size_t CachedTextures() const;

  // Draws a frame without showing it (screenshots read the pixels afterwards).
  void Draw(const Node& canvas);
  // Every text drawn from now on is added to `report` (null: none); see DrawReport.h.
  void SetReport(DrawReport* report) { report_ = report; }
  // Times the backdrop was drawn afresh (tests and benchmarks).
  long BackdropsDrawn() const { return backdropsDrawn_; }

 private:
  // Which nodes a pass draws: those hidden under an opaque cover are drawn by none, those
  // under a dim (the dim included) by the backdrop's pass, the rest by the live pass.
  enum class Phase { Hidden, Backdrop, Live };
  void DrawPass(const Node& canvas, Phase pass, bool clear);
  bool UpdateBackdrop(const Node& canvas);
  // The last node of the backdrop: the dim, or the last of the nodes after it that stayed
  // the same since the last frame before the first that changed.
  const Node* StillUpTo(const Node& canvas);
  void DropBackdrop();
  void DrawNode(const Node& node);
  void DrawClippedChildren(const Node& node);
  void DrawImage(const Node& node, const RenderQuad& q);
  // A nine-slice picture (see ImagePart::slice).
  void DrawSliced(SDL_Texture* tex, const Sprite& sprite, const ImagePart& image, const RenderQuad& q);
  void DrawSliderFill(const Node& node, const RenderQuad& q);
  void DrawText(const Node& node, const RenderQuad& q);
  // The texture of a node's text or input field, with the style it is drawn in.
  struct NodeText;
  NodeText TextOf(const Node& node, const RenderQuad& q);
  // Makes what the node draws ready; false once `deadline` (performance counter) is passed.
  bool PrepareTree(const Node& node, std::uint64_t deadline);
  void DrawParticles(const Node& node, const RenderQuad& q);
  RenderQuad NodeQuad(const Node& node) const;

  SDL_Renderer* renderer_;
  RenderSettings settings_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  Letterbox view_;
  long frames_ = 0;
  DrawReport* report_ = nullptr;
  struct OnTop;
  std::unique_ptr<OnTop> onTop_;  // a text a layout check has drawn last
  CanvasCover cover_;
  bool backdropOn_ = false;       // this frame draws what the dim covers from the backdrop
  Phase phase_ = Phase::Live;     // of the node being visited
  Phase drawing_ = Phase::Live;   // the pass under way
  SDL_Texture* backdrop_ = nullptr;
  std::uint64_t backdropDigest_ = 0;
  std::uint64_t lastBackdropDigest_ = 0;  // what the dim covered last frame
  const Node* backdropEnd_ = nullptr;
  std::vector<std::pair<const Node*, std::uint64_t>> afterDim_;  // last frame's nodes after the dim
  long backdropsDrawn_ = 0;
};

}  // namespace Vesmora
