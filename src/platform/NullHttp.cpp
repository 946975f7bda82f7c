#include "platform/NullHttp.h"

namespace Vesmora {

void NullHttp::Get(const Lifetime& owner, const std::string&,
                   std::function<void(const HttpResponse&)> done) {
  waiting_.push_back({owner.Watch(), std::move(done)});
}

void NullHttp::Poll() {
  std::vector<Waiting> ready;
  ready.swap(waiting_);  // requests made by a callback wait for the next poll
  HttpResponse failed;
  failed.error = "no HTTP client";
  for (auto& w : ready)
    if (!w.owner.expired() && w.done) w.done(failed);
}

}  // namespace Vesmora
