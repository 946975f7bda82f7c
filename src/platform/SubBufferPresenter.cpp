#include "platform/SubBufferPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define VESMORA_GLX_SUB_BUFFER 1
#endif

namespace Vesmora {

#ifdef VESMORA_GLX_SUB_BUFFER

namespace {

// GLX's own types, without GLX's header: a context is a pointer, a drawable an X id.
using GlxContext = void*;
using GlxDrawable = unsigned long;
using GetCurrentContextFn = GlxContext (*)();
using GetCurrentDrawableFn = GlxDrawable (*)();
using QueryExtensionsFn = const char* (*)(Display*, int);
using QueryContextFn = int (*)(Display*, GlxContext, int, int*);
using CopySubBufferFn = void (*)(Display*, GlxDrawable, int, int, int, int);
constexpr int kGlxScreen = 0x800C;  // GLX_SCREEN

bool HasExtension(const char* list, std::string_view name) {
  if (!list) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    const size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

struct SubBufferPresenter::Glx {
  void* library = nullptr;  // the GLX library SDL loaded, held while we call into it
  Display* display = nullptr;
  GlxDrawable window = 0;
  GlxContext context = nullptr;
  GetCurrentContextFn currentContext = nullptr;
  CopySubBufferFn copySubBuffer = nullptr;
  ~Glx() {
    if (library) dlclose(library);
  }
};

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::Open(SDL_Renderer* renderer) {
  SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
  SDL_RendererInfo info;
  if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return nullptr;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  auto glx = std::make_unique<Glx>();
  // Only a GLX library SDL has already loaded: when SDL draws through EGL there is none, or
  // none of its contexts is current.
  for (const char* name : {"libGL.so.1", "libGLX.so.0", "libGL.so"}) {
    glx->library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (glx->library) break;
  }
  if (!glx->library) return nullptr;
  glx->currentContext = reinterpret_cast<GetCurrentContextFn>(dlsym(glx->library, "glXGetCurrentContext"));
  auto drawable = reinterpret_cast<GetCurrentDrawableFn>(dlsym(glx->library, "glXGetCurrentDrawable"));
  auto extensions = reinterpret_cast<QueryExtensionsFn>(dlsym(glx->library, "glXQueryExtensionsString"));
  auto queryContext = reinterpret_cast<QueryContextFn>(dlsym(glx->library, "glXQueryContext"));
  if (!glx->currentContext || !drawable || !extensions) return nullptr;
  // The renderer's context is current once it has drawn; a flush makes sure it has.
  SDL_RenderFlush(renderer);
  glx->context = glx->currentContext();
  glx->display = wm.info.x11.display;
  glx->window = wm.info.x11.window;
  if (!glx->context || drawable() != glx->window) return nullptr;
  int screen = DefaultScreen(glx->display);
  if (queryContext) queryContext(glx->display, glx->context, kGlxScreen, &screen);
  if (!HasExtension(extensions(glx->display, screen), "GLX_MESA_copy_sub_buffer")) return nullptr;
  glx->copySubBuffer = reinterpret_cast<CopySubBufferFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!glx->copySubBuffer) return nullptr;
  return std::unique_ptr<SubBufferPresenter>(new SubBufferPresenter(renderer, std::move(glx)));
}

bool SubBufferPresenter::Current() const { return glx_->currentContext() == glx_->context; }

void SubBufferPresenter::Copy(int x, int y, int w, int h, int outputHeight) {
  // GLX counts rows from the bottom.
  if (w > 0 && h > 0) glx_->copySubBuffer(glx_->display, glx_->window, x, outputHeight - y - h, w, h);
}

#else

struct SubBufferPresenter::Glx {};

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::Open(SDL_Renderer*) { return nullptr; }
bool SubBufferPresenter::Current() const { return false; }
void SubBufferPresenter::Copy(int, int, int, int, int) {}

#endif

SubBufferPresenter::SubBufferPresenter(SDL_Renderer* renderer, std::unique_ptr<Glx> glx)
    : renderer_(renderer), glx_(std::move(glx)), shownSize_(OutputSize()) {}

SubBufferPresenter::~SubBufferPresenter() = default;

SubBufferPresenter::Size SubBufferPresenter::OutputSize() const {
  Size s;
  SDL_GetRendererOutputSize(renderer_, &s.w, &s.h);
  return s;
}

bool SubBufferPresenter::ShowWhole() {
  const Size now = OutputSize();
  if (keeps_ && !(now == shownSize_)) {
    // Copying from a back buffer of the old size into the resized window fails (X refuses
    // the image, or shows it shifted). A swap makes the driver take the window's size for
    // the next frame; what this one shows is drawn over at once.
    SDL_RenderPresent(renderer_);
    shownSize_ = now;
    return false;
  }
  Show({SDL_Rect{0, 0, now.w, now.h}});
  return true;
}

void SubBufferPresenter::ShowAreas(const std::vector<SDL_Rect>& areas) { Show(areas); }

void SubBufferPresenter::Show(const std::vector<SDL_Rect>& areas) {
  SDL_RenderFlush(renderer_);
  if (!Current()) {
    // Someone else's context took over: the frame is shown the ordinary way from now on.
    keeps_ = false;
    SDL_RenderPresent(renderer_);
    return;
  }
  const int outputHeight = OutputSize().h;
  for (const SDL_Rect& a : areas) Copy(a.x, a.y, a.w, a.h, outputHeight);
}

}  // namespace Vesmora
