#pragma once
// HTTP where the platform has none: every request fails with "no HTTP client", delivered on
// the next poll like any other answer, so callers take their offline paths.

#include <vector>

#include "platform/Http.h"

namespace Vesmora {

class NullHttp final : public Http {
 public:
  NullHttp() = default;
  void SetTimeouts(long, long) override {}
  void Get(const Lifetime& owner, const std::string& url,
           std::function<void(const HttpResponse&)> done) override;
  void Poll() override;
  size_t Pending() const override { return waiting_.size(); }

 private:
  struct Waiting {
    std::weak_ptr<void> owner;
    std::function<void(const HttpResponse&)> done;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace Vesmora
