#include "platform/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>
#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

// A software renderer over a picture, and PNG files written for the cache to read.
class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vesmora_sprites_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    log_.SetEcho(false);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    fs::remove_all(dir_);
  }

  // A w x h picture, red on its left half and blue on its right, at `alpha` everywhere.
  Sprite Picture(const char* name, int w, int h, Uint8 alpha = 255) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, alpha));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, alpha));
    const std::string file = (dir_ / (std::string(name) + ".png")).string();
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    return Sprite{name, file, w, h};
  }
  static SDL_Point Size(SDL_Texture* t) {
    SDL_Point p{0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
  }
  // The colour of the texture's pixel (x, y), drawn 1:1 onto the target.
  SDL_Color Pixel(SDL_Texture* t, int x, int y) {
    const SDL_Point size = Size(t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{0, 0, size.x, size.y};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    SDL_RenderFlush(renderer_);
    const Uint8* p = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  fs::path dir_;
  Log log_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// A picture shown at half its size gets a texture of half its pixels each way that still shows
// its colours where they were; a draw that needs clearly more detail makes it again, one that
// needs a little more (a node swelling for a moment) keeps it.
TEST_F(SpriteCacheTest, TexturesHoldTheDetailTheDrawNeedsAndAreMadeAgainForMore) {
  SpriteCache cache(renderer_, &log_);
  const Sprite sprite = Picture("halves", 40, 20);
  SDL_Texture* small = cache.Get(sprite, 0.5f);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(Size(small).x, 20);
  EXPECT_EQ(Size(small).y, 10);
  SDL_Color left = Pixel(small, 2, 5), right = Pixel(small, 17, 5);
  EXPECT_TRUE(left.r == 255 && left.b == 0) << int(left.r) << "," << int(left.b);
  EXPECT_TRUE(right.r == 0 && right.b == 255) << int(right.r) << "," << int(right.b);

  EXPECT_EQ(cache.Get(sprite, 0.6f), small);  // a punch of a fifth: the texture stays
  EXPECT_EQ(cache.Get(sprite, 0.3f), small);

  SDL_Texture* full = cache.Get(sprite, 1.5f);  // never more than the picture has
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(Size(full).x, 40);
  EXPECT_EQ(Size(full).y, 20);
  EXPECT_EQ(cache.Size(), 1u);
  right = Pixel(full, 35, 10);
  EXPECT_TRUE(right.r == 0 && right.b == 255);
  EXPECT_EQ(cache.Get(sprite, 0.25f), full);  // a smaller need keeps the bigger texture
}

// Whether a picture may be copied without blending is read from its own pixels, at any scale.
TEST_F(SpriteCacheTest, OpaqueOnlyWhenEveryPixelIsAtFullAlpha) {
  SpriteCache cache(renderer_, &log_);
  const Sprite solid = Picture("solid", 16, 16);
  const Sprite faded = Picture("faded", 16, 16, 254);
  ASSERT_NE(cache.Get(solid, 0.5f), nullptr);
  ASSERT_NE(cache.Get(faded, 0.5f), nullptr);
  EXPECT_TRUE(cache.IsOpaque(solid));
  EXPECT_FALSE(cache.IsOpaque(faded));
}

// A texture freed while its screen was closed is read again when the screen comes back.
// Where a picture's pixels show: the whole of an opaque one; the box and the circle of a glow
// in the middle of a clear picture, two texels wider for filtering; nothing of an empty one.
TEST_F(SpriteCacheTest, TheExtentHoldsEveryPixelThatShows) {
  SpriteCache cache(renderer_, &log_);
  const Sprite solid = Picture("solid", 20, 20);
  const Sprite clear = Picture("clear", 20, 20, 0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  const SDL_Rect middle{5, 5, 10, 10};  // u and v from -0.25 to 0.25
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 255, 255, 255, 40));
  const std::string file = (dir_ / "glow.png").string();
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  const Sprite glow{"glow", file, 20, 20};
  for (const Sprite* sp : {&solid, &clear, &glow}) ASSERT_NE(cache.Get(*sp), nullptr);
  const SpriteExtent whole = cache.Extent(solid);
  EXPECT_LE(whole.left, -0.5f);
  EXPECT_GE(whole.bottom, 0.5f);
  EXPECT_GE(whole.radius, 0.707f);
  EXPECT_EQ(cache.Extent(clear).radius, 0);
  const SpriteExtent e = cache.Extent(glow);
  EXPECT_NEAR(e.left, -0.35f, 1e-4);  // two texels (1/20 each) beyond the pixels
  EXPECT_NEAR(e.right, 0.35f, 1e-4);
  EXPECT_NEAR(e.top, -0.35f, 1e-4);
  EXPECT_GE(e.radius, std::sqrt(0.125f));  // the corner of the glow
  EXPECT_LT(e.radius, 0.5f);
}

TEST_F(SpriteCacheTest, AFreedTextureComesBackOnItsNextDraw) {
  SpriteCache cache(renderer_, &log_);
  const Sprite sprite = Picture("back", 8, 8);
  ASSERT_NE(cache.Get(sprite), nullptr);
  for (int i = 0; i < 5; ++i) cache.EndFrame(3);
  EXPECT_EQ(cache.Size(), 0u);
  SDL_Texture* again = cache.Get(sprite);
  ASSERT_NE(again, nullptr);
  const SDL_Color c = Pixel(again, 1, 1);
  EXPECT_TRUE(c.r == 255 && c.b == 0);
}

// A picture whose file comes later (a browser's second download): drawn as nothing until
// the renderer is told files arrived, then read; a broken file is not read again.
TEST_F(SpriteCacheTest, AMissingPictureIsReadAgainOnceFilesArrive) {
  std::vector<std::string> warnings;
  log_.AddSink([&](const LogRecord& r) { warnings.push_back(r.text); });
  SpriteCache cache(renderer_, &log_);
  const Sprite later{"later", (dir_ / "later.png").string(), 8, 8};
  EXPECT_EQ(cache.Get(later), nullptr);
  EXPECT_EQ(cache.Get(later), nullptr);
  cache.RetryMissing();
  EXPECT_EQ(cache.Get(later), nullptr);  // still not there
  Picture("later", 8, 8);
  EXPECT_EQ(cache.Get(later), nullptr);  // not looked for until told
  cache.RetryMissing();
  ASSERT_NE(cache.Get(later), nullptr);
  EXPECT_EQ(warnings.size(), 1u);  // once, not once a frame or a retry
  std::ofstream(dir_ / "broken.png") << "not a picture";
  const Sprite broken{"broken", (dir_ / "broken.png").string(), 8, 8};
  EXPECT_EQ(cache.Get(broken), nullptr);
  cache.RetryMissing();
  EXPECT_EQ(cache.Get(broken), nullptr);
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace Vesmora
