#pragma once
// The game in a browser page: the page's address gives the options, the browser's storage
// is read before the game starts, and the browser's main loop runs the frame loop, one pass
// an animation frame. Returns at once: the game starts from the storage's answer, and the
// page (with the runtime) lives on after main.

namespace Vesmora {

int RunInBrowser();

}  // namespace Vesmora
