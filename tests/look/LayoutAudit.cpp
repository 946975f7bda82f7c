#include "LayoutAudit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>

#include "platform/ClipChildren.h"
#include "platform/DrawReport.h"
#include "platform/Engine.h"
#include "platform/Letterbox.h"
#include "platform/Node.h"
#include "platform/Panel.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/SdlRenderer.h"

namespace Vesmora {
namespace {

struct Box {
  float left, right, bottom, top;  // canvas units, y up
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
};

Box BoxOf(const Node& n) {
  const Vec3 c = n.WorldPosition();
  const Vec3 s = n.WorldScale();
  const float hw = n.size.x * std::fabs(s.x) / 2, hh = n.size.y * std::fabs(s.y) / 2;
  return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

float OverlapArea(const Box& a, const Box& b) {
  const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return w > 0 && h > 0 ? w * h : 0.f;
}

std::string Str(const Box& b) {
  std::ostringstream o;
  o.precision(0);
  o << std::fixed << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
  return o.str();
}

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) { return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b); }

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // ARGB
  float R(int x, int y) const { return static_cast<float>((px[static_cast<size_t>(y * w + x)] >> 16) & 255) / 255.f; }
  float G(int x, int y) const { return static_cast<float>((px[static_cast<size_t>(y * w + x)] >> 8) & 255) / 255.f; }
  float B(int x, int y) const { return static_cast<float>(px[static_cast<size_t>(y * w + x)] & 255) / 255.f; }
};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// One software renderer over one picture, kept for every drawing of a frame (its caches too).
class Drawer {
 public:
  Drawer(Engine& engine, int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
    if (!renderer_) return;
    RenderSettings settings;
    settings.fontPath = engine.GetResources().Paths().assets + "/fonts/game.ttf";
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), settings);
  }
  bool Ready() const { return drawer_ != nullptr; }
  // Draws the canvas with `report` and reads the pixels of `clip` (all of them when empty).
  Picture Draw(const Node& canvas, DrawReport& report, const std::string& pngFile = {}) {
    Picture pic;
    drawer_->SetReport(&report);
    drawer_->Draw(canvas);
    drawer_->SetReport(nullptr);
    SDL_RenderFlush(renderer_.get());
    if (!pngFile.empty()) IMG_SavePNG(surface_.get(), pngFile.c_str());
    pic.w = surface_->w;
    pic.h = surface_->h;
    pic.px.assign(static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h), 0);
    const int x0 = report.clipWidth > 0 ? std::max(0, report.clipLeft) : 0;
    const int y0 = report.clipWidth > 0 ? std::max(0, report.clipTop) : 0;
    const int x1 = report.clipWidth > 0 ? std::min(pic.w, report.clipLeft + report.clipWidth) : pic.w;
    const int y1 = report.clipWidth > 0 ? std::min(pic.h, report.clipTop + report.clipHeight) : pic.h;
    SDL_LockSurface(surface_.get());
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                               static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch));
      for (int x = x0; x < x1; ++x) pic.px[static_cast<size_t>(y * pic.w + x)] = row[x];
    }
    SDL_UnlockSurface(surface_.get());
    return pic;
  }

 private:
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
  std::unique_ptr<SdlRenderer> drawer_;
};

// The panels whose texts and buttons a player is meant to read and tap: the topmost visible
// one (a dialog over the game screen hides the screen's texts behind its backdrop), and the
// game screen itself while only its tutorial overlay lies over it.
std::vector<const Node*> ScreensOnTop(Engine& engine) {
  std::vector<const Node*> out;
  const auto list = engine.Panels().List();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->visible) continue;
    const Panel* p = engine.Panels().Find(it->name);
    if (!p) continue;
    out.push_back(&p->Root());
    if (it->name != "GuideUIPanel" && it->name != "Toast") break;
  }
  return out;
}

bool Under(const Node& n, const std::vector<const Node*>& roots) {
  for (const Node* p = &n; p; p = p->Parent())
    for (const Node* r : roots)
      if (p == r) return true;
  return false;
}

// Where a button takes taps: its rectangle and its hit padding.
Box HitBoxOf(const Node& n) {
  Box b = BoxOf(n);
  if (!n.button) return b;
  const Vec3 s = n.WorldScale();
  const float px = n.button->hitPadding.x * std::fabs(s.x), py = n.button->hitPadding.y * std::fabs(s.y);
  return {b.left - px, b.right + px, b.bottom - py, b.top + py};
}

// False for a node a scrolling list has moved partly out of its window: the list cuts it
// off, and the player scrolls to it before reading or tapping it.
bool WhollyShown(const Node& n) {
  const Box b = BoxOf(n);
  for (const Node* p = n.Parent(); p; p = p->Parent()) {
    if (!p->GetComponent<ClipChildren>()) continue;
    const Box w = BoxOf(*p);
    if (b.left < w.left - 0.5f || b.right > w.right + 0.5f || b.bottom < w.bottom - 0.5f || b.top > w.top + 0.5f)
      return false;
  }
  return true;
}

bool IsAncestor(const Node& a, const Node& b) {
  for (const Node* p = b.Parent(); p; p = p->Parent())
    if (p == &a) return true;
  return false;
}

std::string Label(const Node& n) {
  std::string s = n.Path();
  if (n.text && !n.text->text.empty()) s += " \"" + n.text->text + "\"";
  return s;
}

// The framed plate a text is drawn on: the nearest sliced picture under it (its own, an
// earlier sibling's or an ancestor's, walking up), whose box holds the text's centre.
const Node* PlateUnder(const Node& text) {
  const Vec3 c = text.WorldPosition();
  auto holds = [&](const Node& n) {
    if (!n.ActiveInHierarchy() || !n.image || !n.image->sprite || !n.image->Sliced()) return false;
    const Box b = BoxOf(n);
    return c.x >= b.left && c.x <= b.right && c.y >= b.bottom && c.y <= b.top;
  };
  for (const Node* n = &text; n && n->Parent(); n = n->Parent()) {
    if (holds(*n)) return n;
    const Node& parent = *n->Parent();
    for (int i = n->SiblingIndex() - 1; i >= 0; --i)
      if (holds(*parent.Child(static_cast<size_t>(i)))) return parent.Child(static_cast<size_t>(i));
  }
  return nullptr;
}

// The middle of a sliced plate, inside its frame, as drawn.
Box Inside(const Node& plate) {
  const Box b = BoxOf(plate);
  const Vec3 s = plate.WorldScale();
  const float* slice = plate.image->slice;
  const float sx = std::fabs(s.x), sy = std::fabs(s.y);
  const float fitX = std::min(1.f, b.Width() / std::max(1.f, (slice[0] + slice[2]) * sx));
  const float fitY = std::min(1.f, b.Height() / std::max(1.f, (slice[1] + slice[3]) * sy));
  return {b.left + slice[0] * sx * fitX, b.right - slice[2] * sx * fitX, b.bottom + slice[3] * sy * fitY,
          b.top - slice[1] * sy * fitY};
}

}  // namespace

float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
  const float l1 = Luminance(r1, g1, b1), l2 = Luminance(r2, g2, b2);
  return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}

std::vector<std::string> AuditFrame(Engine& engine, int pixelWidth, int pixelHeight, const AuditLimits& limits,
                                    const std::string& pngFile) {
  std::vector<std::string> problems;
  engine.Panels().Flush();
  const auto roots = ScreensOnTop(engine);
  Drawer drawer(engine, pixelWidth, pixelHeight);
  if (!drawer.Ready()) return {"the frame could not be drawn"};
  DrawReport shown;
  drawer.Draw(engine.Canvas(), shown, pngFile);
  const Letterbox view = Letterbox::Fit(pixelWidth, pixelHeight);
  const Vec2 canvas = view.CanvasSize();
  const Box screen{-canvas.x / 2, canvas.x / 2, -canvas.y / 2, canvas.y / 2};
  auto toCanvas = [&](float px, float py) { return view.PixelToCanvas({px, py}); };

  // Texts.
  struct Read {
    const Node* node;
    Box ink;
  };
  std::vector<Read> inks;
  const float slack = 2.f;
  for (const DrawnText& t : shown.texts) {
    if (!t.node || !Under(*t.node, roots) || t.color.a < 0.05f || !WhollyShown(*t.node)) continue;
    const Node& n = *t.node;
    const int x0 = std::max(0, static_cast<int>(std::floor(t.left)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(t.top)) - 2);
    const int x1 = std::min(pixelWidth, static_cast<int>(std::ceil(t.left + t.width)) + 2);
    const int y1 = std::min(pixelHeight, static_cast<int>(std::ceil(t.top + t.height)) + 2);
    if (x1 <= x0 || y1 <= y0) continue;
    // The text's own pixels: where marking it in a colour of its own changes the picture from
    // the picture without it. None: something drawn over it hides it from the player.
    DrawReport hidden, marked;
    for (DrawReport* r : {&hidden, &marked}) {
      r->focusNode = &n;
      r->clipLeft = x0;
      r->clipTop = y0;
      r->clipWidth = x1 - x0;
      r->clipHeight = y1 - y0;
    }
    DrawReport onTop = marked;
    hidden.focus = DrawReport::Focus::Hide;
    marked.focus = DrawReport::Focus::Mark;
    onTop.focus = DrawReport::Focus::MarkOnTop;
    const Picture under = drawer.Draw(engine.Canvas(), hidden);
    const Picture mark = drawer.Draw(engine.Canvas(), marked);
    const Picture whole = drawer.Draw(engine.Canvas(), onTop);
    std::vector<float> ratios;
    int inkL = x1, inkR = x0, inkT = y1, inkB = y0, own = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float d = std::fabs(mark.R(x, y) - under.R(x, y)) + std::fabs(mark.G(x, y) - under.G(x, y)) +
                        std::fabs(mark.B(x, y) - under.B(x, y));
        if (d < 0.3f) continue;
        ++own;
        inkL = std::min(inkL, x);
        inkR = std::max(inkR, x + 1);
        inkT = std::min(inkT, y);
        inkB = std::max(inkB, y + 1);
        if (t.outlinePixels > 0) continue;
        const float a = t.color.a;
        const float br0 = under.R(x, y), bg0 = under.G(x, y), bb0 = under.B(x, y);
        ratios.push_back(ContrastRatio(br0 + (t.color.r - br0) * a, bg0 + (t.color.g - bg0) * a,
                                       bb0 + (t.color.b - bb0) * a, br0, bg0, bb0));
      }
    }
    if (own < 8) continue;  // covered
    // All of the text's pixels, as it shows when nothing is drawn over it: a text partly
    // under a button or a picture drawn later is cut off for the player.
    int all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (std::fabs(whole.R(x, y) - under.R(x, y)) + std::fabs(whole.G(x, y) - under.G(x, y)) +
                std::fabs(whole.B(x, y) - under.B(x, y)) >= 0.3f)
          ++all;
    // (The game screen under the tutorial's dimming mask is meant to show through it dimmed.)
    if (own < all * 0.95f && Under(n, {roots.front()})) {
      std::ostringstream o;
      o << "text " << Label(n) << " is partly covered by what is drawn over it (" << (100 * (all - own) / std::max(all, 1))
        << "% of it)";
      problems.push_back(o.str());
    }
    const Vec2 tl = toCanvas(t.left, t.top), br = toCanvas(t.left + t.width, t.top + t.height);
    const Box drawn{tl.x, br.x, br.y, tl.y};
    const Box box = BoxOf(n);
    if (drawn.left < box.left - slack || drawn.right > box.right + slack || drawn.bottom < box.bottom - slack ||
        drawn.top > box.top + slack)
      problems.push_back("text " + Label(n) + " " + Str(drawn) + " runs past its box " + Str(box));
    if (drawn.left < screen.left || drawn.right > screen.right || drawn.bottom < screen.bottom || drawn.top > screen.top)
      problems.push_back("text " + Label(n) + " " + Str(drawn) + " leaves the screen");
    float contrast = 1.f;
    if (t.outlinePixels > 0) {
      contrast = ContrastRatio(t.color.r, t.color.g, t.color.b, t.outline.r, t.outline.g, t.outline.b);
    } else if (!ratios.empty()) {
      // The worst fifth of the text's pixels decides: a text half on a light band does not pass.
      std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 5), ratios.end());
      contrast = ratios[ratios.size() / 5];
    }
    if (contrast < limits.minContrast) {
      std::ostringstream o;
      o.precision(2);
      o << std::fixed << "text " << Label(n) << " reads at " << contrast << ":1 against what is under it";
      problems.push_back(o.str());
    }
    const Vec2 ia = toCanvas(static_cast<float>(inkL), static_cast<float>(inkT));
    const Vec2 ib = toCanvas(static_cast<float>(inkR), static_cast<float>(inkB));
    const Box ink{ia.x, ib.x, ib.y, ia.y};
    inks.push_back({&n, ink});
    if (const Node* plate = PlateUnder(n)) {
      const Box inside = Inside(*plate);
      if (ink.left < inside.left - slack || ink.right > inside.right + slack || ink.bottom < inside.bottom - slack ||
          ink.top > inside.top + slack)
        problems.push_back("text " + Label(n) + " " + Str(ink) + " runs past the middle of its plate " +
                           plate->Path() + " " + Str(inside));
    }
  }
  for (size_t i = 0; i < inks.size(); ++i)
    for (size_t j = i + 1; j < inks.size(); ++j)
      if (OverlapArea(inks[i].ink, inks[j].ink) > 4.f)
        problems.push_back("text " + Label(*inks[i].node) + " " + Str(inks[i].ink) + " runs into text " +
                           Label(*inks[j].node) + " " + Str(inks[j].ink));

  // Buttons (a backdrop that closes a dialog on a tap anywhere is no button a player aims at).
  std::vector<const Node*> buttons;
  for (const Node* root : roots) {
    const_cast<Node*>(root)->Visit([&](Node& n) {
      if (!n.button || !n.button->interactable || !n.ActiveInHierarchy() || !WhollyShown(n)) return;
      const Box b = BoxOf(n);
      if (b.Width() >= canvas.x * 0.95f && b.Height() >= canvas.y * 0.6f) return;
      buttons.push_back(&n);
    });
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Node& n = *buttons[i];
    const Box b = HitBoxOf(n);
    // A tube takes taps across its share of the row: nine tubes in the 1000 units of a row
    // cannot each be 120 wide, so a tube only has to reach as far as its share.
    float least = limits.minButton;
    if (n.Parent() && n.Parent()->Name().rfind("Area", 0) == 0 && n.Parent()->Parent() &&
        n.Parent()->Parent()->Name() == "Center")
      least = std::min(least, (canvas.x - 2.f * limits.boardClearance) / static_cast<float>(n.Parent()->ChildCount()));
    if (std::min(b.Width(), b.Height()) < least - 1.f)
      problems.push_back("button " + Label(n) + " is " + std::to_string(static_cast<int>(std::lround(b.Width()))) + " x " +
                         std::to_string(static_cast<int>(std::lround(b.Height()))));
    if (b.left < screen.left - 0.5f || b.right > screen.right + 0.5f || b.bottom < screen.bottom - 0.5f ||
        b.top > screen.top + 0.5f)
      problems.push_back("button " + Label(n) + " " + Str(b) + " leaves the screen");
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const Node& m = *buttons[j];
      if (IsAncestor(n, m) || IsAncestor(m, n)) continue;
      if (OverlapArea(b, HitBoxOf(m)) > 1.f)
        problems.push_back("button " + Label(n) + " " + Str(b) + " overlaps button " + Label(m) + " " + Str(HitBoxOf(m)));
    }
  }

  // The board, while the game screen is on top.
  for (const Node* root : roots) {
    const Node* center = root->Find("Center");
    const Node* bottom = root->Find("Bottom");
    if (root->Name() != "GamePanel" || !center || !bottom) continue;
    float boosters = screen.bottom;
    const_cast<Node*>(bottom)->Visit([&](Node& n) {
      if (n.ActiveInHierarchy() && (n.image || n.button)) boosters = std::max(boosters, BoxOf(n).top);
    });
    for (const char* area : {"AreaCenter", "AreaTop", "AreaBottom"}) {
      const Node* a = center->Find(area);
      if (!a) continue;
      for (const auto& tube : a->Children()) {
        if (!tube->ActiveInHierarchy()) continue;
        const Box b = BoxOf(*tube);
        if (b.left < screen.left + limits.boardClearance - 0.5f || b.right > screen.right - limits.boardClearance + 0.5f)
          problems.push_back("tube " + tube->Path() + " " + Str(b) + " is within " +
                             std::to_string(static_cast<int>(limits.boardClearance)) + " of the screen's side");
        if (b.bottom < boosters + limits.boardClearance - 0.5f)
          problems.push_back("tube " + tube->Path() + " " + Str(b) + " is within " +
                             std::to_string(static_cast<int>(limits.boardClearance)) + " of the boosters (top " +
                             std::to_string(static_cast<int>(boosters)) + ")");
      }
    }
  }
  return problems;
}

}  // namespace Vesmora
