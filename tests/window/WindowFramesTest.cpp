// The desktop window as a player's machine shows it: a real X11 window (a virtual X server)
// and SDL's OpenGL renderer, whose frames are drawn and shown by their changed areas where
// the driver keeps the back buffer. What the X server shows must be what a whole frame
// shows, after moves and after the window is resized.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/RenderSettings.h"
#include "platform/Resources.h"
#include "platform/SdlRenderer.h"
#include "platform/Window.h"
#include "support/ColouredRect.h"
#include "window/WindowPixels.h"

namespace Vesmora {
namespace {

class WindowFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = Window::Open("Vesmora window test", 540, 960, error);
    ASSERT_NE(window_, nullptr) << error;
    settings_.fontPath = std::string(VESMORA_ASSET_DIR) + "/fonts/game.ttf";
    renderer_ = std::make_unique<SdlRenderer>(window_->GetRenderer(), settings_);
    canvas_.size = {1080, 1920};
    Rect(canvas_, "BG", {}, {1080, 1920}, {0.1f, 0.1f, 0.4f, 1});
    ball_ = Rect(canvas_, "Ball", {-300, 0, 0}, {120, 120}, {1, 0.2f, 0.2f, 1});
    ball_->image->cornerRadius = 60;
    // Texts at fractions of a pixel, where a copy of a drawing may round differently.
    for (int i = 0; i < 6; ++i) {
      Node* label = Rect(canvas_, "Label", {0, 600 - 97.3f * static_cast<float>(i), 0}, {700, 90}, {0, 0, 0, 0});
      label->text.emplace().text = "Level " + std::to_string(i) + " - jogging quietly";
    }
    dialog_ = canvas_.CreateChild("Dialog");
    dialog_->SetActive(false);
    Rect(*dialog_, "Dim", {}, {1080, 2400}, {0, 0, 0, 0.6f});
    Node* card = Rect(*dialog_, "Card", {0, -300.4f, 0}, {700, 420}, {1, 1, 1, 1});
    card->image->sprite = std::make_shared<Sprite>(Sprite{"plate", std::string(VESMORA_ASSET_DIR) + "/sprites/ui/dialog_plate.png", 256, 256});
    for (float& edge : card->image->slice) edge = 60;
    Node* title = Rect(*card, "Title", {0, 80.3f, 0}, {500, 80}, {0, 0, 0, 0});
    title->text.emplace().text = "Settings: gently jiggly";
    title->text->outlineWidth = 3;
    for (int i = 0; i < 3; ++i) {
      Node* button = Rect(*card, "Button", {-180 + 180.f * static_cast<float>(i), -60.7f, 0}, {150, 90}, {1, 1, 1, 1});
      button->image->sprite = std::make_shared<Sprite>(Sprite{"btn", std::string(VESMORA_ASSET_DIR) + "/sprites/ui/btn_claim.png", 440, 176});
    }
    pointer_ = Rect(*dialog_, "Pointer", {-200, -300, 0}, {60, 60}, {1, 1, 1, 1});
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
  }

  Node* Rect(Node& parent, const char* name, Vec3 pos, Vec2 size, Color color) {
    return ColouredRect(parent, name, pos, size, color);
  }
  // Draws the frame the usual way (by areas where it can), then the same frame whole, and
  // expects the window to have shown the same both times.
  void ExpectShownAsWhole(const std::string& when) {
    renderer_->Present(canvas_);
    const WindowPixels byAreas = WindowPixels::Read(window_->Handle());
    renderer_->DrawWholeNext();
    renderer_->Present(canvas_);
    const WindowPixels whole = WindowPixels::Read(window_->Handle());
    ASSERT_EQ(byAreas.w, whole.w) << when;
    ASSERT_EQ(byAreas.h, whole.h) << when;
    ASSERT_FALSE(whole.rgb.empty()) << when;
    int wrong = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < whole.rgb.size(); ++i)
      if (byAreas.rgb[i] != whole.rgb[i] && wrong++ == 0) {
        firstX = static_cast<int>(i) % whole.w;
        firstY = static_cast<int>(i) / whole.w;
      }
    EXPECT_EQ(wrong, 0) << when << ": first at " << firstX << "," << firstY;
  }
  // Resizes the window and waits until the renderer's output has the new size.
  void Resize(int w, int h) {
    SDL_SetWindowSize(window_->Handle(), w, h);
    int ow = 0, oh = 0;
    for (int i = 0; i < 200 && (ow != w || oh != h); ++i) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      SDL_GetRendererOutputSize(window_->GetRenderer(), &ow, &oh);
      if (ow != w || oh != h) SDL_Delay(5);
    }
    ASSERT_EQ(ow, w);
    ASSERT_EQ(oh, h);
  }

  std::unique_ptr<Window> window_;
  RenderSettings settings_;
  std::unique_ptr<SdlRenderer> renderer_;
  Node canvas_{"Canvas"};
  Node* ball_ = nullptr;
  Node* dialog_ = nullptr;
  Node* pointer_ = nullptr;
};

TEST_F(WindowFramesTest, WhatMovesIsShownAsAWholeFrameShowsIt) {
  ExpectShownAsWhole("first frame");
  for (int i = 1; i <= 6; ++i) {
    ball_->position.x = -300 + 90.f * static_cast<float>(i);
    ExpectShownAsWhole("ball moved, frame " + std::to_string(i));
  }
  dialog_->SetActive(true);
  ExpectShownAsWhole("dialog opened");
  for (int i = 1; i <= 4; ++i) {
    pointer_->position.x = -200 + 100.f * static_cast<float>(i);
    ExpectShownAsWhole("pointer moved, frame " + std::to_string(i));
  }
  dialog_->SetActive(false);
  ExpectShownAsWhole("dialog closed");
  // Where the window keeps its last frame (Mesa's GLX here), the moves were drawn by areas.
  EXPECT_GT(renderer_->AreaFrames(), 0);
}

TEST_F(WindowFramesTest, AResizedWindowShowsTheWholeFrameAtItsNewSize) {
  renderer_->Present(canvas_);
  const int sizes[][2] = {{300, 400}, {360, 720}, {200, 500}, {270, 480}};
  for (const auto& s : sizes) {
    Resize(s[0], s[1]);
    ball_->position.x += 40;
    ExpectShownAsWhole("resized to " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
    ball_->position.x += 40;
    ExpectShownAsWhole("a move after the resize to " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
  }
}

}  // namespace
}  // namespace Vesmora
