#include "platform/web/FetchHttp.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "platform/HttpText.h"
#include "platform/Log.h"
#include "platform/web/BrowserLoop.h"

namespace Vesmora {
namespace {

// clang-format off
// Whether the address is on the page's own server (a relative address is).
EM_JS(int, vesmora_same_origin, (const char* url), {
  try {
    return new URL(UTF8ToString(url), location.href).origin === location.origin ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// Asked of the page's own server, an answer is checked with it rather than taken from the
// browser's cache: the calendar reads its date from that answer. Other servers get no such
// header, which would cost a CORS preflight.
const char* const kRevalidate[] = {"Cache-Control", "no-cache", nullptr};

// An answer larger than this is refused, as on the desktop.
constexpr size_t kMaxBodyBytes = 16u * 1024 * 1024;

// "Name: value\r\n" lines, names lower-cased, repeated names joined as one list.
void ReadHeaders(emscripten_fetch_t* fetch, HttpResponse& r) {
  const size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return;
  std::string text(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
  text.resize(std::strlen(text.c_str()));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    AddHeaderLine(line, r);
  }
}

}  // namespace

struct FetchHttp::State {
  struct Transfer {
    std::weak_ptr<State> state;
    std::weak_ptr<void> owner;
    std::function<void(const HttpResponse&)> done;
    std::string url;
    HttpResponse response;
  };
  using TransferPtr = std::unique_ptr<Transfer>;

  explicit State(Log& l) : log(l) {}
  void Fail(TransferPtr t, std::string error) {
    log.Warning("Http: GET " + t->url + " failed: " + error);
    t->response = HttpResponse{};
    t->response.error = std::move(error);
    settled.push_back(std::move(t));
  }

  Log& log;
  unsigned long requestMs = 20000;
  size_t running = 0;
  std::vector<TransferPtr> settled;  // answered; delivered by the next Poll
  bool polling = false;
};

namespace {

// The browser's answer, good or bad. The transfer goes back to its client if the client is
// still there; either way the browser's request is closed here.
void OnFetched(emscripten_fetch_t* fetch) {
  std::unique_ptr<FetchHttp::State::Transfer> t(static_cast<FetchHttp::State::Transfer*>(fetch->userData));
  std::shared_ptr<FetchHttp::State> state = t->state.lock();
  if (state) {
    --state->running;
    HttpResponse& r = t->response;
    if (fetch->status == 0) {
      // No answer at all: the network, a timeout, or a server refused by CORS.
      const std::string text = fetch->statusText[0] ? fetch->statusText : "no answer";
      state->Fail(std::move(t), text);
    } else if (fetch->numBytes > kMaxBodyBytes) {
      state->Fail(std::move(t), "answer too large");
    } else {
      r.ok = true;
      r.status = fetch->status;
      if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
      ReadHeaders(fetch, r);
      state->settled.push_back(std::move(t));
    }
  }
  emscripten_fetch_close(fetch);
  BrowserLoop::Wake();  // the answer is delivered by the next pass
}

}  // namespace

FetchHttp::FetchHttp(Log& log) : state_(std::make_shared<State>(log)) {}

// Requests still in the browser's hands find their state gone when they answer, and only
// close themselves.
FetchHttp::~FetchHttp() = default;

void FetchHttp::SetTimeouts(long connectMs, long requestMs) {
  if (connectMs <= 0 || requestMs <= 0) {
    state_->log.Warning("Http: ignoring timeouts " + std::to_string(connectMs) + "/" +
                        std::to_string(requestMs) + " ms; they must be positive");
    return;
  }
  // The browser has one limit for the whole request.
  state_->requestMs = static_cast<unsigned long>(requestMs);
}

void FetchHttp::Get(const Lifetime& owner, const std::string& url,
                    std::function<void(const HttpResponse&)> done) {
  auto t = std::make_unique<State::Transfer>();
  t->state = state_;
  t->owner = owner.Watch();
  t->done = std::move(done);
  t->url = url;
  if (!IsHttpUrl(url)) return state_->Fail(std::move(t), "only http and https URLs are fetched");
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = state_->requestMs;
  attr.onsuccess = OnFetched;
  attr.onerror = OnFetched;
  attr.userData = t.get();
  if (vesmora_same_origin(url.c_str())) attr.requestHeaders = kRevalidate;
  ++state_->running;
  State::Transfer* raw = t.release();  // owned by the request until it answers
  if (!emscripten_fetch(&attr, raw->url.c_str())) {
    --state_->running;
    state_->Fail(std::unique_ptr<State::Transfer>(raw), "the browser refused the request");
  }
}

void FetchHttp::Poll() {
  State& s = *state_;
  if (s.polling) return;  // a callback polling again would deliver out of turn
  s.polling = true;
  std::erase_if(s.settled, [](const State::TransferPtr& t) { return t->owner.expired(); });
  // What a callback below starts waits for a later poll.
  std::vector<State::TransferPtr> ready = std::move(s.settled);
  s.settled.clear();
  for (auto& t : ready) {
    if (t->owner.expired() || !t->done) continue;
    auto done = std::move(t->done);
    done(t->response);
  }
  s.polling = false;
}

size_t FetchHttp::Pending() const { return state_->running + state_->settled.size(); }

}  // namespace Vesmora
