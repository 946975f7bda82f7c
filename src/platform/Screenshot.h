#pragma once
// Renders the tree with SDL's software renderer into a picture of the given pixel size and
// saves it as PNG. Needs no window, so it works headless.

#include <string>

#include "platform/RenderSettings.h"

namespace Vesmora {

class Node;

// False, with the reason in `error`, when the picture cannot be made or written.
bool SaveScreenshot(const Node& canvas, int width, int height, const RenderSettings& settings,
                    const std::string& file, std::string& error);

}  // namespace Vesmora
