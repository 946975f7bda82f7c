#pragma once
// A mock board (background, tubes with balls) painted with the same painters as the sprites,
// for judging how the pieces look together. Written next to the contact sheet.
#include "Canvas.h"

namespace Vesmora {

Canvas PaintBoardPreview();
// Every background, and every theme over the first background, side by side.
Canvas PaintScreenPreview();

}  // namespace Vesmora
