/*
 * Opens libcurl once on a background thread and publishes a table of its functions. Every entry
 * point goes through StartLoading, so whichever is called first begins the work; Ready only looks,
 * while Get blocks until the result is there.
 */
#include "platform/CurlLibrary.h"

#include <SDL_loadso.h>

#include <chrono>
#include <future>
#include <mutex>

namespace Vesmora {
namespace {

struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string error;
};

// One list drives the binding on both platforms. A new function needs a field in CurlLibrary and
// an entry here; without the entry its pointer stays null.
#define VESMORA_CURL_FUNCTIONS(X)                                                                   \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(multi_init) \
  X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read)        \
  X(multi_strerror)

#if defined(__ANDROID__)
// The app carries its own libcurl, linked in: nothing to open.
bool Bind(CurlLibrary& a, std::string&) {
#define VESMORA_BIND(name) a.name = &curl_##name;
  VESMORA_CURL_FUNCTIONS(VESMORA_BIND)
#undef VESMORA_BIND
  return true;
}
#else
// The system's libcurl. The handle stays open for the life of the process, as a linked
// library's would.
bool Bind(CurlLibrary& a, std::string& error) {
  void* lib = nullptr;
  for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
    if ((lib = SDL_LoadObject(name))) break;
  if (!lib) {
    // SDL keeps the latest error, so this text describes the last name tried.
    error = std::string("libcurl could not be opened: ") + SDL_GetError();
    return false;
  }
#define VESMORA_BIND(name)                                                                         \
  a.name = reinterpret_cast<decltype(a.name)>(SDL_LoadFunction(lib, "curl_" #name));              \
  if (!a.name) {                                                                                   \
    error = "libcurl lacks curl_" #name;                                                           \
    return false;                                                                                  \
  }
  VESMORA_CURL_FUNCTIONS(VESMORA_BIND)
#undef VESMORA_BIND
  return true;
}
#endif

Loaded Open() {
  Loaded out;
  if (!Bind(out.api, out.error)) return out;
  if (out.api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    out.error = "curl_global_init failed";
    return out;
  }
  out.ok = true;
  return out;
}

std::once_flag gStarted;
std::shared_future<Loaded> gLoading;

}  // namespace

void CurlLibrary::StartLoading() {
  // A deferred task would never report ready to Ready's zero wait, hence the explicit async
  // launch.
  std::call_once(gStarted, [] { gLoading = std::async(std::launch::async, Open).share(); });
}

bool CurlLibrary::Ready() {
  StartLoading();
  return gLoading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const CurlLibrary* CurlLibrary::Get(std::string* error) {
  StartLoading();
  const Loaded& loaded = gLoading.get();
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  // Points into the shared result that gLoading holds, so callers must not free it.
  return &loaded.api;
}

}  // namespace Vesmora
