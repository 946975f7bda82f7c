// The hole mask and clipped children as the software renderer draws them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/ClipChildren.h"
#include "platform/HoleMask.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Screenshot.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

class MaskDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = (fs::temp_directory_path() /
             ("vesmora_mask_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"))
                .string();
    log_.SetEcho(false);
    settings_.log = &log_;
    canvas_.size = {1080, 1920};
    Node* bg = canvas_.CreateChild("BG");
    bg->size = {1080, 1920};
    bg->image.emplace();
    bg->image->color = {1, 1, 1, 1};
  }
  void TearDown() override {
    if (shot_) SDL_FreeSurface(shot_);
    fs::remove(file_);
  }
  // Renders at the reference size, where a canvas point (x, y) is pixel (540 + x, 960 - y).
  void Render() {
    std::string error;
    ASSERT_TRUE(SaveScreenshot(canvas_, 1080, 1920, settings_, file_, error)) << error;
    SDL_Surface* loaded = IMG_Load(file_.c_str());
    ASSERT_NE(loaded, nullptr);
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  int Red(float x, float y) const {
    const int px = static_cast<int>(540 + x), py = static_cast<int>(960 - y);
    return static_cast<const Uint8*>(shot_->pixels)[py * shot_->pitch + px * 4];
  }
  HoleMask& Mask(HoleShape shape) {
    Node* n = canvas_.CreateChild("Mask");
    n->size = {1080, 1920};
    n->image.emplace();
    auto* m = n->AddComponent<HoleMask>();
    m->color = {0, 0, 0, 1};
    m->material = std::make_shared<HoleMaterial>(shape);
    return *m;
  }

  std::string file_;
  Log log_;
  RenderSettings settings_;
  Node canvas_{"Canvas"};
  SDL_Surface* shot_ = nullptr;
};

TEST_F(MaskDrawingTest, RectangularHoleStaysClearAroundItsCentre) {
  HoleMask& m = Mask(HoleShape::Rect);
  m.material->SetVector("_Center", {-200, 300, 0, 0});
  m.material->SetFloat("_SliderX", 115);
  m.material->SetFloat("_SliderY", 265);
  Render();
  EXPECT_EQ(Red(-200, 300), 255);
  EXPECT_EQ(Red(-200 + 110, 300 + 260), 255);  // just inside a corner
  EXPECT_EQ(Red(-200 + 125, 300), 0);           // just right of it
  EXPECT_EQ(Red(-200, 300 - 275), 0);           // just below it
  EXPECT_EQ(Red(400, -800), 0);
  EXPECT_TRUE(m.InHole({-200 + 114, 300}));
  EXPECT_FALSE(m.InHole({-200 + 116, 300}));
}

TEST_F(MaskDrawingTest, CircularHoleLeavesTheSquaresCornersDark) {
  HoleMask& m = Mask(HoleShape::Circle);
  m.material->SetVector("_Center", {100, -100, 0, 0});
  m.material->SetFloat("_Slider", 200);
  Render();
  EXPECT_EQ(Red(100, -100), 255);
  EXPECT_EQ(Red(100 + 190, -100), 255);
  EXPECT_EQ(Red(100, -100 + 190), 255);
  EXPECT_EQ(Red(100 + 180, -100 + 180), 0);  // inside the square, outside the circle
  EXPECT_EQ(Red(100 + 215, -100), 0);
  EXPECT_EQ(Red(-500, 900), 0);
}

TEST_F(MaskDrawingTest, ChildrenOfAClippingNodeShowOnlyInsideIt) {
  Node* view = canvas_.CreateChild("View");
  view->size = {400, 400};
  view->AddComponent<ClipChildren>();
  Node* child = view->CreateChild("Child");
  child->position = {0, 250, 0};  // half above the view
  child->size = {300, 300};
  child->image.emplace();
  child->image->color = {0, 0, 1, 1};
  Render();
  EXPECT_EQ(Red(0, 150), 0);    // inside both: the child
  EXPECT_EQ(Red(0, 250), 255);  // inside the child, outside the view: cut away
  EXPECT_EQ(Red(0, -100), 255); // inside the view, below the child: background
}

}  // namespace
}  // namespace Vesmora
