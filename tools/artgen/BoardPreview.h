#pragma once
// A mock board (background, tubes with balls) painted with the same painters as the sprites,
// for judging how the pieces look together. Written next to the contact sheet.
#include "Canvas.h"

namespace Vesmora {

Canvas PaintBoardPreview();

}  // namespace Vesmora
