#pragma once
// The game in a browser page: the page's address gives the options, the browser's storage
// is read before the game starts, and the browser's main loop runs the frame loop, one pass
// an animation frame. Never returns to the caller's stack: the page lives on.

namespace Vesmora {

int RunInBrowser();

}  // namespace Vesmora
