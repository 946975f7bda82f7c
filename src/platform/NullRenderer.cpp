/*
 * Fits the letterbox once at construction; presenting only raises the frame count.
 */
#include "platform/NullRenderer.h"

namespace Vesmora {

NullRenderer::NullRenderer(int screenWidth, int screenHeight)
    : view_(Letterbox::Fit(screenWidth, screenHeight)) {}

void NullRenderer::Present(const Node&) { ++frames_; }

}  // namespace Vesmora
