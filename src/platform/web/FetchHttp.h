#pragma once
// The browser's HTTP backend: the page's own fetch (through Emscripten's fetch API). The
// browser calls back between frames; the answers wait and are delivered from Poll(), as on
// every other platform. A server on another origin must allow the page with CORS, and show
// its Date header (Access-Control-Expose-Headers) to the calendar.

#include <memory>
#include <string>

#include "platform/Http.h"

namespace Vesmora {

class Log;

class FetchHttp final : public Http {
 public:
  explicit FetchHttp(Log& log);
  ~FetchHttp() override;

  void SetTimeouts(long connectMs, long requestMs) override;
  void Get(const Lifetime& owner, const std::string& url,
           std::function<void(const HttpResponse&)> done) override;
  void Poll() override;
  size_t Pending() const override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Vesmora
