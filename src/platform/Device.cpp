/*
 * Keeps opened URLs until they are taken, whether or not a handler is set.
 */
#include "platform/Device.h"

namespace Vesmora {

void Device::OpenURL(const std::string& url) {
  opened_.push_back(url);
  if (urlHandler_) urlHandler_(url);
}

std::vector<std::string> Device::TakeOpenedUrls() {
  std::vector<std::string> out;
  out.swap(opened_);
  return out;
}

}  // namespace Vesmora
