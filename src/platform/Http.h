#pragma once
// Asynchronous HTTP without threads: a request never blocks a frame; its result arrives on
// the main thread in a later frame, from Poll(); a request whose owner has gone is dropped and
// delivers nothing. The desktop backend is CurlHttp; a browser build answers through fetch.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "platform/Lifetime.h"

namespace Vesmora {

struct HttpResponse {
  bool ok = false;       // transfer finished (whatever the status)
  int status = 0;        // HTTP status, 0 when the transfer failed
  std::string error;     // transfer error text when !ok
  std::string body;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
  }
};

class Http {
 public:
  virtual ~Http() = default;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  virtual void SetTimeouts(long connectMs, long requestMs) = 0;
  // Only http and https URLs are fetched; anything else fails at once (delivered next poll).
  virtual void Get(const Lifetime& owner, const std::string& url,
                   std::function<void(const HttpResponse&)> done) = 0;
  // Drives the transfers and delivers finished ones. Results of requests made during this
  // poll's deliveries wait for a later poll.
  virtual void Poll() = 0;
  // Requests not yet delivered (the frame loop keeps polling while there are any).
  virtual size_t Pending() const = 0;

 protected:
  Http() = default;
};

}  // namespace Vesmora
