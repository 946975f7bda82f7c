#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/ClipChildren.h"
#include "platform/HoleMask.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "platform/SdlRenderer.h"
#include "support/AreaFrames.h"
#include "support/ColouredRect.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

TEST(Letterbox, CanvasIsMatchedOnWidthDownToThreeByFourThenGetsSideBars) {
  // The canvas is 1080 wide and as high as the window's shape asks, but at least 1440. For 1600 x
  // 1920 the shape gives 1296, so the height becomes 1440, the scale 1920 / 1440 = 1.333 and the
  // picture 1440 wide, which leaves (1600 - 1440) / 2 = 80 on each side.
  const struct {
    int w, h;
    float canvasHeight, scale, offsetX;
  } cases[] = {
      {1080, 1920, 1920, 1.f, 0},          // 9:16
      {540, 960, 1920, 0.5f, 0},           // the desktop window
      {1080, 2400, 2400, 1.f, 0},          // a long phone fills the screen
      {1080, 2520, 2520, 1.f, 0},          // 9:21
      {1536, 2048, 1440, 1536.f / 1080, 0},  // a 3:4 tablet fills it too
      {1600, 1920, 1440, 1920.f / 1440, 80}, // wider than 3:4: side bars
      {1080, 1080, 1440, 0.75f, 135},      // a square window
  };
  for (const auto& c : cases) {
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.canvasHeight, c.canvasHeight) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_NEAR(box.offsetY, 0, 1e-3) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, MapsCanvasCornersAndWindowPointsBothWays) {
  // The third argument is the number of drawable pixels per window unit; the first two are already
  // in pixels.
  const Letterbox box = Letterbox::Fit(1080, 2400, 2);
  const Vec2 topLeft = box.CanvasToPixel({-540, 1200});
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 0);
  // The scale is 1 here, so this pixel is the canvas point (270 - 540, 1200 - 1500) = (-270,
  // -300).
  const Vec2 back = box.PixelToCanvas({270, 1500});
  const Vec2 again = box.CanvasToPixel(back);
  EXPECT_FLOAT_EQ(again.x, 270);
  EXPECT_FLOAT_EQ(again.y, 1500);
  // A high-density window: mouse coordinates are half the drawable's pixels.
  const Vec2 centre = box.WindowToCanvas({270, 600});
  // (270, 600) doubles to pixel (540, 1200), the middle of the drawable.
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  // And back, with side bars: a wide window's click on a canvas point lands on that point.
  const Letterbox wide = Letterbox::Fit(1600, 900, 2);
  const Vec2 click = wide.CanvasToWindow({300, -200});
  const Vec2 landed = wide.WindowToCanvas(click);
  EXPECT_NEAR(landed.x, 300, 1e-3);
  EXPECT_NEAR(landed.y, -200, 1e-3);
  // The scale is 900 / 1440 = 0.625 and the left bar 462.5 pixels. The click lies at pixel 462.5 +
  // 840 * 0.625 = 987.5, well past the bar.
  EXPECT_GT(click.x * 2, wide.offsetX);
}

// Renders a tree to a PNG through the screenshot path and reads the pixels back.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vesmora_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder carries the test's name, so tests running side by side do not overwrite each
    // other's shot.png.
    fs::create_directories(dir_);
    log_.SetEcho(false);
    log_.AddSink([this](const LogRecord& r) { logged_.push_back(r.text); });
    settings_.fontPath = std::string(VESMORA_ASSET_DIR) + "/fonts/game.ttf";
    settings_.log = &log_;
    canvas_.size = {1080, 1920};
  }
  void TearDown() override {
    if (shot_) SDL_FreeSurface(shot_);
    fs::remove_all(dir_);
  }

  void Render(int w, int h) {
    const std::string file = (dir_ / "shot.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(canvas_, w, h, settings_, file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot_, nullptr);
  }
  SDL_Color At(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // A pixel of a canvas point in a picture of the current size.
  SDL_Color AtCanvas(float x, float y) const {
    const Letterbox box = Letterbox::Fit(shot_->w, shot_->h);
    const Vec2 p = box.CanvasToPixel({x, y});
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Node* Rect(Node& parent, const char* name, Vec3 pos, Vec2 size, Color color) {
    return ColouredRect(parent, name, pos, size, color);
  }
  static bool Is(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
  }

  fs::path dir_;
  Log log_;
  std::vector<std::string> logged_;
  RenderSettings settings_;
  Node canvas_{"Canvas"};
  SDL_Surface* shot_ = nullptr;
};

TEST_F(RenderTest, RectanglesLandWhereTheCanvasPutsThemInSiblingOrder) {
  Rect(canvas_, "BG", {}, {1080, 1920}, {0, 0, 1, 1});
  // At half size the centre falls on pixel ((540 - 270) / 2, (960 - 480) / 2) = (135, 240), and
  // the square covers x 85 to 185. The child below covers its right half, x 135 to 185.
  Node* panel = Rect(canvas_, "Panel", {-270, 480, 0}, {200, 200}, {1, 0, 0, 1});
  Rect(*panel, "OnTop", {50, 0, 0}, {100, 100}, {0, 1, 0, 1});
  Rect(canvas_, "Hidden", {270, -480, 0}, {300, 300}, {1, 1, 1, 1})->SetActive(false);
  Render(540, 960);
  EXPECT_TRUE(Is(At(135 - 40, 240), 255, 0, 0));  // the red square, left of its child
  EXPECT_TRUE(Is(At(135 + 25, 240), 0, 255, 0));  // the child, drawn after its parent
  EXPECT_TRUE(Is(At(135, 240 - 60), 0, 0, 255));  // above the square: the background
  EXPECT_TRUE(Is(AtCanvas(270, -480), 0, 0, 255)); // an inactive node draws nothing
}

TEST_F(RenderTest, LetterboxBarsStayBlackAndTheCanvasIsCentred) {
  // Being oversized, it would spill into the side bars if they were not kept clear.
  Rect(canvas_, "BG", {}, {4000, 4000}, {1, 1, 1, 1});  // larger than the canvas
  Render(1000, 960);  // too wide: the 1080 x 1440 canvas is 720 wide, bars of 140 each side
  EXPECT_TRUE(Is(At(100, 480), 0, 0, 0));
  EXPECT_TRUE(Is(At(900, 480), 0, 0, 0));
  // The canvas covers x 140 to 860, so this pixel and the next one checked lie just inside its
  // edges.
  EXPECT_TRUE(Is(At(145, 480), 255, 255, 255));
  EXPECT_TRUE(Is(At(854, 480), 255, 255, 255));
}

TEST_F(RenderTest, RotationScaleAndRoundedCornersShapeTheRectangle) {
  Node* bar = Rect(canvas_, "Bar", {}, {800, 100}, {1, 1, 1, 1});
  bar->rotation.z = 90;  // now upright
  Node* round = Rect(canvas_, "Round", {0, -600, 0}, {400, 400}, {1, 0, 0, 1});
  round->image->cornerRadius = 200;  // a circle
  Node* scaled = Rect(canvas_, "Scaled", {0, 600, 0}, {100, 100}, {0, 1, 0, 1});
  scaled->scale = {3, 1, 1};
  Node* tilt = Rect(canvas_, "Tilt", {0, 0, 0}, {700, 40}, {0, 0, 1, 1});
  tilt->rotation.z = 45;  // counter-clockwise: its right end rises
  Render(1080, 1920);
  // A tilt in the other direction would light the point (200, -200) instead, so the pair of checks
  // fixes the sign of the rotation.
  EXPECT_TRUE(Is(AtCanvas(200, 200), 0, 0, 255));
  EXPECT_TRUE(Is(AtCanvas(200, -200), 0, 0, 0));
  // Upright, the bar reaches 400 up and down but 50 to the sides. Without the rotation this check
  // and the next would swap.
  EXPECT_TRUE(Is(AtCanvas(0, 350), 255, 255, 255));
  EXPECT_TRUE(Is(AtCanvas(350, 0), 0, 0, 0));
  EXPECT_TRUE(Is(AtCanvas(0, -600), 255, 0, 0));
  // This point is 190 left of and 190 below the circle's centre: inside the 400 square, but about
  // 269 away, beyond the radius of 200.
  EXPECT_TRUE(Is(AtCanvas(-190, -790), 0, 0, 0));  // the corner cut away
  // Scaling by 3 widens the half width from 50 to 150, so x = 140 is covered. The height is
  // unscaled, so y = 660 is 10 past the top edge.
  EXPECT_TRUE(Is(AtCanvas(140, 600), 0, 255, 0));
  EXPECT_TRUE(Is(AtCanvas(0, 660), 0, 0, 0));
}

TEST_F(RenderTest, SliderFillCoversItsShareFromTheLeft) {
  Node* s = canvas_.CreateChild("Slider");
  s->size = {800, 100};
  s->slider.emplace();
  s->slider->value = 0.25f;
  s->slider->fillColor = {1, 1, 0, 1};
  Render(1080, 1920);
  // The slider starts at x = -400 and a quarter of 800 is 200, so the fill ends at -200. The point
  // at -100 lies beyond it and stays black.
  EXPECT_TRUE(Is(AtCanvas(-300, 0), 255, 255, 0));
  EXPECT_TRUE(Is(AtCanvas(-100, 0), 0, 0, 0));
}

TEST_F(RenderTest, TextIsDrawnInsideItsNode) {
  Node* t = canvas_.CreateChild("Title");
  t->position = {0, 400, 0};
  t->size = {1000, 200};
  t->text.emplace();
  t->text->text = "HELLO";
  t->text->fontSize = 120;
  Render(540, 960);
  int lit = 0, outside = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      // Skips the black background and the faint edges of the glyphs.
      if (At(x, y).r < 128) continue;
      // The node spans x 20..520 and y 230..330 at half size.
      (y >= 230 && y <= 330 && x >= 20 && x <= 520) ? ++lit : ++outside;
    }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, MissingFontAndPictureAreLoggedOnceAndDrawnSafely) {
  settings_.fontPath = (dir_ / "none.ttf").string();
  for (int i = 0; i < 2; ++i) {
    Node* t = canvas_.CreateChild("Text");
    t->text.emplace();
    // The two texts differ, so a message logged for each text would show up as two lines.
    t->text->text = "x" + std::to_string(i);
  }
  Node* pic = Rect(canvas_, "Pic", {}, {200, 200}, {0, 1, 1, 1});
  auto sprite = std::make_shared<Sprite>();
  sprite->key = "nothing";
  sprite->path = (dir_ / "nothing.png").string();
  pic->image->sprite = sprite;
  Render(1080, 1920);
  EXPECT_TRUE(Is(AtCanvas(0, 0), 0, 255, 255));  // a plain rectangle of the image's colour
  int fontLines = 0, spriteLines = 0;
  for (const std::string& l : logged_) {
    fontLines += l.find("none.ttf") != std::string::npos;
    // Matches the sprite's key as well as its path, so a second line naming either one would be
    // counted.
    spriteLines += l.find("nothing") != std::string::npos;
  }
  EXPECT_EQ(fontLines, 1);
  EXPECT_EQ(spriteLines, 1);
}

TEST_F(RenderTest, SpritesAreTintedByTheImageColour) {
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  const std::string file = (dir_ / "white.png").string();
  ASSERT_EQ(IMG_SavePNG(white, file.c_str()), 0);
  SDL_FreeSurface(white);
  // The picture is 8 x 8 but the node is 400 x 400, so the first pixel check also shows that the
  // sprite is stretched to the node.
  auto sprite = std::make_shared<Sprite>(Sprite{"white", file, 8, 8});
  Node* pic = Rect(canvas_, "Pic", {}, {400, 400}, {1, 0, 1, 1});
  pic->image->sprite = sprite;
  Render(1080, 1920);
  // The colour multiplies the sprite: white times (1, 0, 1) gives (255, 0, 255).
  EXPECT_TRUE(Is(AtCanvas(150, 150), 255, 0, 255));
  EXPECT_TRUE(Is(AtCanvas(250, 0), 0, 0, 0));
}

// A framed plate at awkward sizes, positions and scales, on the screens players have: its nine
// pieces meet, so not one pixel of the backdrop shows inside it.
TEST_F(RenderTest, NineSlicePiecesMeetWithoutAGapAtAnyScale) {
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 33, 31, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  const std::string file = (dir_ / "plate.png").string();
  ASSERT_EQ(IMG_SavePNG(white, file.c_str()), 0);
  SDL_FreeSurface(white);
  auto sprite = std::make_shared<Sprite>(Sprite{"plate", file, 33, 31});
  const struct {
    int w, h;
  } screens[] = {{1080, 2400}, {1536, 2048}, {1080, 1920}, {720, 1612}, {1000, 1777}};
  const struct {
    Vec3 pos;
    Vec2 size;
    float scale;
  } plates[] = {
      {{-200.3f, 300.7f, 0}, {401.3f, 237.9f}, 1.f},
      {{150.45f, -120.15f, 0}, {300.7f, 190.3f}, 0.913f},
      {{-10.6f, -500.2f, 0}, {250.1f, 150.9f}, 1.37f},
      {{260.33f, 480.55f, 0}, {177.7f, 99.1f}, 0.61f},
  };
  Rect(canvas_, "Backdrop", {}, {1080, 2600}, {19 / 255.f, 13 / 255.f, 46 / 255.f, 1});
  Node* pic = Rect(canvas_, "Plate", {}, {}, {1, 1, 1, 1});
  pic->image->sprite = sprite;
  const float slice[4] = {10.4f, 9.f, 11.6f, 12.3f};
  std::copy(std::begin(slice), std::end(slice), pic->image->slice);
  for (const auto& screen : screens) {
    for (const auto& plate : plates) {
      pic->position = plate.pos;
      pic->size = plate.size;
      pic->scale = {plate.scale, plate.scale, 1};
      if (shot_) SDL_FreeSurface(std::exchange(shot_, nullptr));
      Render(screen.w, screen.h);
      if (HasFatalFailure()) return;
      const Letterbox box = Letterbox::Fit(shot_->w, shot_->h);
      const Vec2 lo = box.CanvasToPixel({plate.pos.x - plate.size.x * plate.scale / 2,
                                         plate.pos.y + plate.size.y * plate.scale / 2});
      const Vec2 hi = box.CanvasToPixel({plate.pos.x + plate.size.x * plate.scale / 2,
                                         plate.pos.y - plate.size.y * plate.scale / 2});
      int gaps = 0, firstX = -1, firstY = -1;
      // The plate's inside, a pixel in from its outline (whose rounding may go either way).
      for (int y = static_cast<int>(lo.y) + 2; y < static_cast<int>(hi.y) - 1; ++y) {
        for (int x = static_cast<int>(lo.x) + 2; x < static_cast<int>(hi.x) - 1; ++x) {
          if (Is(At(x, y), 255, 255, 255)) continue;
          if (gaps++ == 0) firstX = x, firstY = y;
        }
      }
      EXPECT_EQ(gaps, 0) << screen.w << "x" << screen.h << " plate at " << plate.pos.x << "," << plate.pos.y
                         << " scale " << plate.scale << ": first at " << firstX << "," << firstY;
    }
  }
}

TEST_F(RenderTest, ShortOfMemoryTheRendererFreesOnlyWhatTheLastFrameDidNotShow) {
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  const std::string file = (dir_ / "white.png").string();
  ASSERT_EQ(IMG_SavePNG(white, file.c_str()), 0);
  Node* shown = Rect(canvas_, "Shown", {}, {100, 100}, {1, 1, 1, 1});
  shown->image->sprite = std::make_shared<Sprite>(Sprite{"a", file, 8, 8});
  Node* gone = Rect(canvas_, "Gone", {200, 0, 0}, {100, 100}, {1, 1, 1, 1});
  // Same file as the other sprite but a different key, and the two are cached as separate
  // textures.
  gone->image->sprite = std::make_shared<Sprite>(Sprite{"b", file, 8, 8});
  gone->text.emplace();
  gone->text->text = "Level 12";

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(soft, nullptr) << SDL_GetError();
  {
    // The inner scope ends the renderer before SDL_DestroyRenderer, because its cached textures
    // belong to soft.
    SdlRenderer renderer(soft, settings_);
    renderer.Present(canvas_);
    // Two sprites and one text.
    EXPECT_EQ(renderer.CachedTextures(), 3u);
    gone->SetActive(false);  // its screen closed
    renderer.Present(canvas_);
    EXPECT_EQ(renderer.CachedTextures(), 3u);  // kept for a while, in case it comes back
    // What counts as shown is decided by the latest Present, so the frame without the hidden node
    // has to be drawn first.
    renderer.ReleaseUnshown();
    EXPECT_EQ(renderer.CachedTextures(), 1u);
    renderer.Present(canvas_);  // what is on screen is still drawn
    EXPECT_EQ(renderer.CachedTextures(), 1u);
  }
  // The software renderer draws into target, so it is destroyed before that surface is freed.
  SDL_DestroyRenderer(soft);
  SDL_FreeSurface(target);
  SDL_FreeSurface(white);
}

// A software renderer over a picture of its own, drawn into frame by frame.
class CoverTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32);
    soft_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(soft_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<SdlRenderer>(soft_, settings_);
  }
  void TearDown() override {
    renderer_.reset();
    SDL_DestroyRenderer(soft_);
    SDL_FreeSurface(target_);
    RenderTest::TearDown();
  }
  SDL_Color Pixel(float x, float y) const {
    const Vec2 p = Letterbox::Fit(target_->w, target_->h).CanvasToPixel({x, y});
    const Uint8* px = static_cast<const Uint8*>(target_->pixels) + static_cast<int>(p.y) * target_->pitch +
                      static_cast<int>(p.x) * 4;
    return {px[0], px[1], px[2], px[3]};
  }
  std::string WhitePicture() {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    const std::string file = (dir_ / "white.png").string();
    EXPECT_EQ(IMG_SavePNG(white, file.c_str()), 0);
    SDL_FreeSurface(white);
    return file;
  }
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* soft_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(CoverTest, NothingUnderAnOpaqueFullCanvasFillOrPictureIsDrawn) {
  const std::string file = WhitePicture();
  // A screen with a picture on it, then an opaque screen over all of it: its fill, and an
  // opaque picture over that fill.
  Node* under = Rect(canvas_, "Under", {}, {300, 300}, {1, 0, 0, 1});
  under->image->sprite = std::make_shared<Sprite>(Sprite{"under", file, 8, 8});
  Node* screen = canvas_.CreateChild("Screen");
  Rect(*screen, "Fill", {}, {1080, 1920}, {0, 0, 1, 1});
  renderer_->Present(canvas_);
  EXPECT_EQ(renderer_->CachedTextures(), 0u);  // the picture under the fill was never needed
  EXPECT_TRUE(Is(Pixel(0, 0), 0, 0, 255));
  Node* pic = Rect(*screen, "Picture", {}, {1080, 1920}, {1, 1, 1, 1});
  pic->image->sprite = std::make_shared<Sprite>(Sprite{"bg", file, 8, 8});
  renderer_->Present(canvas_);  // the picture's opacity is known once it is decoded
  renderer_->Present(canvas_);
  EXPECT_TRUE(Is(Pixel(0, 0), 255, 255, 255));
  // A see-through fill hides nothing.
  screen->SetActive(false);
  Rect(canvas_, "Faint", {}, {1080, 1920}, {0, 0, 0, 0.3f});
  renderer_->Present(canvas_);
  EXPECT_EQ(renderer_->CachedTextures(), 2u);
  EXPECT_EQ(renderer_->BackdropsDrawn(), 0);
}

TEST_F(CoverTest, WhatADimCoversIsKeptAsAStillPictureAndDrawnAgainWhenItChanges) {
  Node* board = Rect(canvas_, "Board", {}, {1080, 1920}, {0, 0, 1, 1});
  Node* ball = Rect(*board, "Ball", {-300, 0, 0}, {200, 200}, {1, 0, 0, 1});
  Node* dialog = canvas_.CreateChild("Dialog");
  Rect(*dialog, "Dim", {}, {1080, 2400}, {0, 0, 0, 0.5f});
  Rect(*dialog, "Plate", {0, 300, 0}, {600, 200}, {1, 1, 1, 1});  // still, over the dim
  Node* pointer = Rect(*dialog, "Pointer", {300, 0, 0}, {100, 100}, {0, 1, 0, 1});
  // Every frame shows the same picture, whether drawn directly or from the still one.
  auto shows = [&](const char* when) {
    EXPECT_TRUE(Is(Pixel(-300, 0), 128 * ball->image->color.r, 128 * ball->image->color.g, 0)) << when;
    EXPECT_TRUE(Is(Pixel(0, 300), 255, 255, 255)) << when;
    EXPECT_TRUE(Is(Pixel(pointer->position.x, 0), 0, 255, 0)) << when;
    EXPECT_TRUE(Is(Pixel(pointer->position.x + 80, 0), 0, 0, 128)) << when;
  };
  renderer_->Present(canvas_);
  shows("first frame");
  // The pointer moves every frame: after a frame or two the still picture is made, then only
  // copied.
  for (int i = 1; i <= 4; ++i) {
    pointer->position.x = 300 - 40.f * i;
    renderer_->Present(canvas_);
    shows("pointer moving");
  }
  const long kept = renderer_->BackdropsDrawn();
  EXPECT_GE(kept, 1);
  for (int i = 5; i <= 9; ++i) {
    pointer->position.x = 300 - 40.f * i;
    renderer_->Present(canvas_);
    shows("pointer moving on");
  }
  EXPECT_EQ(renderer_->BackdropsDrawn(), kept);
  // Something under the dim changes: the picture follows at once, the still one a frame later.
  ball->image->color = {1, 1, 0, 1};
  renderer_->Present(canvas_);
  shows("the ball changed");
  renderer_->Present(canvas_);
  shows("a frame later");
  EXPECT_EQ(renderer_->BackdropsDrawn(), kept + 1);
  // The dialog closes: everything is drawn directly again.
  dialog->SetActive(false);
  renderer_->Present(canvas_);
  EXPECT_TRUE(Is(Pixel(-300, 0), 255, 255, 0));
  EXPECT_EQ(renderer_->BackdropsDrawn(), kept + 1);
}

// A piece over the dim that joined the still picture, and then moves, leaves it: the still
// picture is not the one with the piece in its old place.
TEST_F(CoverTest, APieceThatLeavesTheStillPictureIsNotLeftBehindInIt) {
  Rect(canvas_, "Board", {}, {1080, 1920}, {0, 0, 1, 1});
  Node* dialog = canvas_.CreateChild("Dialog");
  Rect(*dialog, "Dim", {}, {1080, 2400}, {0, 0, 0, 0.5f});
  Node* plate = Rect(*dialog, "Plate", {0, 300, 0}, {200, 200}, {1, 1, 1, 1});
  Node* pointer = Rect(*dialog, "Pointer", {300, 0, 0}, {100, 100}, {0, 1, 0, 1});
  for (int i = 0; i < 6; ++i) {  // the pointer moves; the plate joins the still picture
    pointer->position.x = 300 - 20.f * i;
    renderer_->Present(canvas_);
  }
  ASSERT_GE(renderer_->BackdropsDrawn(), 1);
  for (int i = 1; i <= 3; ++i) {  // now the plate moves too
    plate->position.x = -150.f * i;
    pointer->position.x = 180 - 20.f * i;
    renderer_->Present(canvas_);
    EXPECT_TRUE(Is(Pixel(0, 300), 0, 0, 128)) << "frame " << i << ": the plate's first place shows the dim";
    EXPECT_TRUE(Is(Pixel(plate->position.x, 300), 255, 255, 255)) << "frame " << i;
  }
}

TEST_F(CoverTest, AScreenAboutToOpenHasItsPicturesAndTextsMadeBeforeItShows) {
  const std::string file = WhitePicture();
  Node* screen = canvas_.CreateChild("Won");
  screen->SetActive(false);
  Node* halo = Rect(*screen, "Halo", {}, {400, 400}, {1, 1, 1, 1});
  halo->image->sprite = std::make_shared<Sprite>(Sprite{"halo", file, 8, 8});
  halo->text.emplace().text = "Level 12";
  Node* later = Rect(*screen, "Later", {}, {100, 100}, {1, 1, 1, 1});
  later->image->sprite = std::make_shared<Sprite>(Sprite{"later", file, 8, 8});
  later->SetActive(false);  // not shown when the screen opens
  EXPECT_FALSE(renderer_->Prepare(*screen, -1));  // no time at all: a node, not the whole
  EXPECT_TRUE(renderer_->Prepare(*screen, 1));
  EXPECT_EQ(renderer_->CachedTextures(), 2u);  // the halo's picture and its text
  renderer_->Present(canvas_);
  EXPECT_EQ(renderer_->CachedTextures(), 2u);
}

// Frames drawn by their changed areas over the last one, in a picture that keeps its pixels,
// beside the same frames drawn whole (see AreaFrames.h).
class AreaFrameTest : public RenderTest {
 protected:
  // A picture with see-through corners and an opaque middle, so turns and blends show.
  std::shared_ptr<Sprite> Picture(const std::string& name) {
    // At least as large as drawn, as the game's pictures are (see SpriteCache).
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const bool corner = (x < 32 || x >= 96) && (y < 32 || y >= 96);
        const SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(s, &px, SDL_MapRGBA(s->format, 255, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 2), corner ? 0 : 255));
      }
    const std::string file = (dir_ / (name + ".png")).string();
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    return std::make_shared<Sprite>(Sprite{name, file, 128, 128});
  }
  // Draws the frame by areas and whole, and expects the same picture.
  void ExpectSameFrame(const std::string& when) {
    std::string first;
    EXPECT_EQ(both_->Frame(canvas_, first), 0) << when << ": " << first;
  }
  void Outputs(int w, int h) {
    both_ = std::make_unique<SideBySide>(w, h, settings_);
    ASSERT_TRUE(both_->Ready()) << SDL_GetError();
  }
  const KeptPicture::Shown& Shown() const { return both_->Shown(); }
  SdlRenderer& Kept() { return *both_->Kept().renderer; }

  std::unique_ptr<SideBySide> both_;
};

TEST_F(AreaFrameTest, EveryKindOfDrawingLooksTheSameDrawnByAreas) {
  Outputs(270, 480);
  const auto pic = Picture("pic");
  Rect(canvas_, "BG", {}, {1080, 1920}, {0.1f, 0.1f, 0.4f, 0.8f});  // see-through: the clear shows
  Node* board = canvas_.CreateChild("Board");
  Node* spinner = Rect(*board, "Spinner", {-250, 500, 0}, {300, 300}, {1, 1, 1, 1});
  spinner->image->sprite = pic;
  Node* child = Rect(*spinner, "Child", {120, 0, 0}, {60, 60}, {0, 1, 0, 1});  // turns with it
  Node* plate = Rect(*board, "Plate", {300, -820, 0}, {300, 180}, {1, 1, 1, 1});
  plate->image->sprite = pic;
  for (float& edge : plate->image->slice) edge = 32;
  Rect(*board, "Badge", {170, -780, 0}, {120, 120}, {0.9f, 0.9f, 0.2f, 1});  // still, over the plate
  Node* label = Rect(*board, "Label", {0, 200, 0}, {600, 100}, {0, 0, 0, 0});
  label->text.emplace().text = "Level 1";
  label->text->outlineWidth = 4;
  Node* left = Rect(*board, "Left", {0, 80, 0}, {600, 80}, {0, 0, 0, 0});
  left->text.emplace().text = "x2";
  left->text->align = TextAlign::Left;
  Node* slider = Rect(*board, "Slider", {0, -50, 0}, {700, 50}, {0.2f, 0.2f, 0.2f, 1});
  slider->slider.emplace();
  Node* burst = board->CreateChild("Burst");
  burst->position = {-200, -300, 0};
  burst->particles.emplace();
  burst->particles->Play();
  Node* list = Rect(*board, "List", {250, -300, 0}, {300, 300}, {0.3f, 0, 0.3f, 1});
  list->AddComponent<ClipChildren>();
  Node* row = Rect(*list, "Row", {0, 0, 0}, {200, 120}, {1, 1, 0, 1});
  Node* rounded = Rect(*board, "Rounded", {0, -600, 0}, {200, 120}, {0, 1, 1, 0.7f});
  rounded->image->cornerRadius = 30;
  Node* mask = Rect(canvas_, "Mask", {-200, 100, 0}, {500, 400}, {0, 0, 0, 0});
  auto* hole = mask->AddComponent<HoleMask>();
  hole->material = std::make_shared<HoleMaterial>(HoleShape::Circle);
  hole->material->SetFloat("_Slider", 120);
  hole->color = {0, 0, 0, 0.4f};
  Node* dialog = canvas_.CreateChild("Dialog");
  dialog->SetActive(false);
  Rect(*dialog, "Dim", {}, {1080, 2400}, {0, 0, 0, 0.6f});
  Node* card = Rect(*dialog, "Card", {0, 300, 0}, {500, 300}, {1, 1, 1, 1});
  card->image->sprite = pic;
  Node* pointer = Rect(*dialog, "Pointer", {-300, 0, 0}, {80, 80}, {1, 0.5f, 0, 1});

  ExpectSameFrame("first frame");
  for (int i = 1; i <= 40; ++i) {
    const std::string when = "frame " + std::to_string(i);
    const float t = static_cast<float>(i);
    spinner->rotation.z = 7.f * t;
    child->image->color = {0, 1, t / 40, 1};
    label->position.x = 3 * t;
    if (i % 10 == 0) label->text->text = "Level " + std::to_string(i);
    left->text->text = i % 2 ? "x2" : "x345";
    slider->slider->value = t / 40;
    burst->particles->time = 0.02f * static_cast<float>(i % 25);
    row->position = {0, -200 + 12 * t, 0};  // through the list's window
    if (i == 15) list->size = {300, 150};
    rounded->scale = {1 + t / 40, 1, 1};
    hole->material->SetVector("_Center", {-300 + 5 * t, 100, 0, 0});
    if (i == 8) plate->SetActive(false);
    if (i == 12) plate->SetActive(true);
    if (i == 18) board->Find("Badge")->SetSiblingIndex(1);  // under the plate now, both still
    if (i == 20) dialog->SetActive(true);
    if (i > 20) pointer->position.x = -300 + 25 * (t - 20);
    if (i == 30) spinner->image->color = {1, 0.5f, 0.5f, 1};  // under the dim
    if (i == 36) dialog->SetActive(false);
    ExpectSameFrame(when);
  }
  EXPECT_GT(Shown().areas.size(), 20u);  // most frames were drawn by areas
}

TEST_F(AreaFrameTest, AFrameTheOutputLostIsDrawnWhole) {
  Outputs(270, 480);
  Rect(canvas_, "BG", {}, {1080, 1920}, {0.1f, 0.1f, 0.4f, 1});
  Node* ball = Rect(canvas_, "Ball", {0, 0, 0}, {100, 100}, {1, 0, 0, 1});
  Kept().Present(canvas_);
  ball->position.x = 50;
  Kept().Present(canvas_);
  ASSERT_EQ(Shown().whole, 1);
  ASSERT_EQ(Shown().areas.size(), 1u);
  // The window was exposed: its pixels are gone, and so is what it kept.
  SDL_SetRenderDrawColor(both_->Kept().soft.get(), 255, 255, 255, 255);
  SDL_RenderClear(both_->Kept().soft.get());
  Kept().DrawWholeNext();
  ExpectSameFrame("after the output lost its frame");
  EXPECT_EQ(Shown().whole, 2);
  // Nothing changed: nothing is drawn or shown.
  Kept().Present(canvas_);
  EXPECT_EQ(Shown().whole, 2);
  EXPECT_EQ(Shown().areas.size(), 1u);
}

TEST_F(AreaFrameTest, HeldDecorationStaysAsShownWhileOtherThingsMoveOverIt) {
  Outputs(270, 480);
  Rect(canvas_, "BG", {}, {1080, 1920}, {0.1f, 0.1f, 0.4f, 1});
  Node* spinner = Rect(canvas_, "Spinner", {0, 300, 0}, {500, 500}, {1, 1, 1, 1});
  spinner->image->sprite = Picture("rays");
  Node* star = Rect(*spinner, "Star", {150, 0, 0}, {80, 80}, {1, 1, 0, 1});  // turns with it
  Node* pointer = Rect(canvas_, "Pointer", {-400, 100, 0}, {90, 120}, {0, 1, 0, 1});  // crosses its edge
  ExpectSameFrame("first frame");
  float shown = 0;
  for (int i = 1; i <= 15; ++i) {
    spinner->rotation.z = 11.f * static_cast<float>(i);
    pointer->position.x = -400 + 55.f * static_cast<float>(i);
    if (i == 7) star->image->color = {1, 0, 0, 1};  // not a move: shows at once, turned as shown
    // Decoration shows every third frame; in between it stays where it was shown.
    const bool held = i % 3 != 0;
    if (held) both_->Kept().renderer->HoldDecoration({spinner});
    both_->Kept().renderer->Present(canvas_);
    if (!held) shown = spinner->rotation.z;
    const float now = spinner->rotation.z;
    spinner->rotation.z = shown;  // what the player should see
    std::string first;
    EXPECT_EQ(both_->Compare(canvas_, first), 0) << "frame " << i << ": " << first;
    spinner->rotation.z = now;
  }
  EXPECT_EQ(Shown().whole, 1);
}

TEST(Screenshot, UnwritableFileIsAnErrorNotACrash) {
  Node canvas("Canvas");
  RenderSettings settings;
  std::string error;
  EXPECT_FALSE(SaveScreenshot(canvas, 100, 100, settings, "/nonexistent-dir/x.png", error));
  // The message must name the file that could not be written.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  // A width of zero is refused as well.
  EXPECT_FALSE(SaveScreenshot(canvas, 0, 100, settings, "/tmp/x.png", error));
}

}  // namespace
}  // namespace Vesmora
