#pragma once
// The desktop HTTP backend: libcurl's multi interface, driven from Poll() once a frame.

#include <memory>
#include <string>

#include "platform/Http.h"

namespace Vesmora {

class Log;

class CurlHttp final : public Http {
 public:
  explicit CurlHttp(Log& log);
  ~CurlHttp() override;

  void SetTimeouts(long connectMs, long requestMs) override;
  // Trusts the certificates in this PEM file instead of the system's (a test server's own
  // certificate on loopback); "" goes back to the system's.
  void SetCaFile(std::string path);
  void Get(const Lifetime& owner, const std::string& url,
           std::function<void(const HttpResponse&)> done) override;
  void Poll() override;
  size_t Pending() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
