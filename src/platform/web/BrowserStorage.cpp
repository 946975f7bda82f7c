/*
 * Bridges C++ to Emscripten's IDBFS through two JavaScript functions that share one state object
 * on `window`. Mounting creates that object and reports back to C++ through `dynCall`. Persisting
 * does nothing until the object exists, then folds overlapping requests together.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace Vesmora {
namespace {

using ReadyFn = BrowserStorage::ReadyFn;

// clang-format off
EM_JS(void, vesmora_storage_mount, (const char* dirPtr, ReadyFn ready, void* arg), {
  var dir = UTF8ToString(dirPtr);
  var state = { ready: false, copying: false, again: false, copies: 0, failures: 0 };
  window.vesmoraStorage = state;
  var done = function(err) {
    if (err) {
      state.failures++;
      console.error("Prefs: cannot read the browser's storage: " + err);
    }
    state.ready = true;
    dynCall('vi', ready, [arg]);
  };
  // The page may have started reading this folder while the game downloaded
  // (Module.vesmoraStorageRead, see the page's shell): its answer is taken, at once when it is
  // in already.
  var early = Module.vesmoraStorageRead;
  if (early && early.dir === dir && early.mounted) {
    if (early.done) done(early.error);
    else early.then = done;
    return;
  }
  try { FS.mkdirTree(dir); } catch (e) {}
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    console.error("Prefs: cannot use the browser's storage: " + e + "; progress is kept in memory only");
    // No error is passed, so `failures` stays 0 here; the timer lets Mount return before `ready`
    // runs.
    setTimeout(done, 0);
    return;
  }
  FS.syncfs(true, done);
});

EM_JS(void, vesmora_storage_persist, (), {
  var state = window.vesmoraStorage;
  if (!state) return;
  if (state.copying) { state.again = true; return; }
  var copy = function() {
    state.copying = true;
    // Cleared before the copy starts, so a request arriving while it runs sets it again and is not
    // lost.
    state.again = false;
    FS.syncfs(false, function(err) {
      if (err) {
        state.failures++;
        console.error("Prefs: cannot write the browser's storage: " + err);
      } else {
        state.copies++;
      }
      // Three requests during one copy lead to one further copy, not three; a failed copy is
      // repeated only if another request came.
      if (state.again) copy(); else state.copying = false;
    });
  };
  copy();
});
// clang-format on

}  // namespace

void BrowserStorage::Mount(const std::string& dir, ReadyFn ready, void* arg) {
  // The path is decoded to a JavaScript string during this call, so `dir` need not outlive it.
  vesmora_storage_mount(dir.c_str(), ready, arg);
}

void BrowserStorage::Persist() { vesmora_storage_persist(); }

}  // namespace Vesmora
