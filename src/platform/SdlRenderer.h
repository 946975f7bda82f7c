#pragma once
// Draws the node tree with an SDL_Renderer it is given (a window's, or a software renderer
// over a picture for screenshots), letterboxed into the renderer's output size. Sprites are
// textures with colour and alpha modulation and z rotation; plain rectangles may be rounded;
// texts are rendered at output resolution; sliders draw their fill; particles follow the
// device's quality level. Whatever an opaque full-canvas picture hides is not drawn; what a
// full-canvas dim covers is drawn once into a still picture (the backdrop) when it stays the
// same from one frame to the next, and copied from there while it does, so a dialog costs
// what the dialog alone costs. Where the output keeps the last frame shown (see
// FramePresenter), a frame redraws and shows only the areas that changed since (see
// FrameDamage): every node that overlaps them, in draw order, cut to them.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/CanvasCover.h"
#include "platform/FrameDamage.h"
#include "platform/RenderSettings.h"
#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Vesmora {

struct DrawReport;
class FramePresenter;
struct ImagePart;
struct Sprite;
class SpriteCache;
class TextCache;
struct RenderQuad;

class SdlRenderer final : public Renderer {
 public:
  // `renderer` must outlive this object; it is not destroyed here. Frames are shown through
  // `presenter` (null, or none given: the best the renderer's window offers,
  // FramePresenter::For).
  SdlRenderer(SDL_Renderer* renderer, RenderSettings settings);
  SdlRenderer(SDL_Renderer* renderer, RenderSettings settings, std::unique_ptr<FramePresenter> presenter);
  ~SdlRenderer() override;

  void Present(const Node& canvas) override;
  // Measured from the output now, so the canvas follows a resized window before it is drawn.
  Letterbox View() const override;
  long FramesPresented() const override { return frames_; }
  void ReleaseUnshown() override;
  bool Prepare(const Node& tree, double seconds) override;
  void AssetsArrived() override;
  void DrawWholeNext() override;
  void HoldDecoration(std::vector<const Node*> nodes) override;
  // Textures held for pictures and for texts.
  size_t CachedTextures() const;

  // Draws a frame without showing it (screenshots read the pixels afterwards).
  void Draw(const Node& canvas);
  // Every text drawn from now on is added to `report` (null: none); see DrawReport.h.
  void SetReport(DrawReport* report) { report_ = report; }
  // Times the backdrop was drawn afresh (tests and benchmarks).
  long BackdropsDrawn() const { return backdropsDrawn_; }
  // Frames drawn and shown by their changed areas only (tests and benchmarks).
  long AreaFrames() const { return areaFrames_; }

 private:
  // Which nodes a pass draws: those hidden under an opaque cover are drawn by none, those
  // under a dim (the dim included) by the backdrop's pass, the rest by the live pass.
  enum class Phase { Hidden, Backdrop, Live };
  // What every frame finds before drawing: the view, the covers and the backdrop.
  void BeginFrame(const Node& canvas);
  // Draws the frame, or only `area` of it over what the output holds (null: all of it).
  void DrawFrame(const Node& canvas, const PixelArea* area);
  void DrawPass(const Node& canvas, Phase pass, bool clear);
  // The canvas's rectangle in output pixels: nothing is drawn outside it.
  PixelArea CanvasClip() const;
  // Lists what the frame draws in damage_, and where, in drawnAt_.
  void Measure(const Node& canvas);
  // `held`: decoration moves the node or one that carries it (see HoldDecoration).
  void MeasureNode(const Node& node, const PixelArea& clip, bool& hidden, bool held);
  // Pieces that wait are drawn where they were shown (see FrameDamage).
  void KeepShownPlaces(const FrameDamage::Change& change);
  // The output pixels a node's own drawing may touch.
  PixelArea Bounds(const Node& node, const RenderQuad& q, bool masked);
  bool UpdateBackdrop(const Node& canvas);
  // How many of the nodes after the dim join the backdrop: those that stayed the same since
  // the last frame, before the first that changed. Keeps this frame's in afterDim_.
  size_t StillAfterDim(const Node& canvas);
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
  // Where a node's text picture is drawn: shifted along its box by its alignment.
  static float TextShift(const RenderQuad& q, const NodeText& made);
  static RenderQuad TextQuad(const RenderQuad& q, const NodeText& made);
  // Whether the node's own drawing reaches the area being drawn (always, drawing whole).
  bool Touches(const Node& node) const;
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
  std::unique_ptr<FramePresenter> presenter_;
  FrameDamage damage_;
  std::unordered_map<const Node*, PixelArea> drawnAt_;  // this frame's pieces, for area frames
  const Node* lastPiece_ = nullptr;                     // while measuring: the piece before
  bool measuringStill_ = false;                         // while measuring: in the still picture
  const PixelArea* area_ = nullptr;                     // the area being drawn; null: all
  long areaFrames_ = 0;
  bool byArea_ = false;  // this frame is presented by its changed areas
  std::unordered_set<const Node*> decorated_;  // the next frame's, see HoldDecoration
  struct Places;
  std::unique_ptr<Places> places_;  // where pieces were measured, and shown
};

}  // namespace Vesmora
