#pragma once
// Asynchronous HTTP without threads: requests run on libcurl's multi interface, which the app
// polls once a frame. A request never blocks a frame; its result arrives on the main thread in
// a later frame; a request whose owner has gone is dropped and delivers nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Lifetime.h"

namespace Vesmora {

class Log;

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

class Http final {
 public:
  explicit Http(Log& log);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  void SetTimeouts(long connectMs, long requestMs);
  // Only http and https URLs are fetched; anything else fails at once (delivered next poll).
  void Get(const Lifetime& owner, const std::string& url,
           std::function<void(const HttpResponse&)> done);
  // Drives the transfers and delivers finished ones. Results of requests made during this
  // poll's deliveries wait for a later poll.
  void Poll();
  size_t Pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
