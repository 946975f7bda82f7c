#pragma once
// An owner token for timed actions, subscriptions and requests: whoever holds a Lifetime
// owns what was bound to it, and everything bound ends when the Lifetime is destroyed
// or Reset(). Bound things keep only a weak reference, so they never keep an owner alive.

#include <memory>

namespace Vesmora {

class Lifetime final {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Ends everything bound so far; later bindings start a new life.
  void Reset() { token_ = std::make_shared<char>(0); }
  std::weak_ptr<void> Watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace Vesmora
