#pragma once
// The browser's lasting storage for the game's files: a folder of Emscripten's file system
// backed by IndexedDB. Its files are read from IndexedDB once at start (before the game may
// read its preferences) and copied back after every write. Only one copy runs at a time; a
// write during a copy makes one more copy follow it, so the last write always lands.
// The page can see the state in `window.vesmoraStorage` ({ready, copying, copies, failures}).

#include <string>

namespace Vesmora {

class BrowserStorage final {
 public:
  using ReadyFn = void (*)(void*);
  // Mounts the folder and starts reading it from IndexedDB; `ready(arg)` is called once the
  // files are in place (or the read failed, and the folder starts empty: the failure is in the
  // browser's console): from a task of its own, or at once when the page had read the same
  // folder before the game started (`Module.vesmoraStorageRead`).
  static void Mount(const std::string& dir, ReadyFn ready, void* arg);
  // Copies the folder's files to IndexedDB as soon as no other copy is running.
  static void Persist();
};

}  // namespace Vesmora
