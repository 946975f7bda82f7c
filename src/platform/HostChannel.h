#pragma once
// Where a host (an app around the game: Android's activity, a test's script) hands the game
// its callbacks: a method name and one text argument, delivered on the main thread to the one
// receiver. What the methods are is the game's business; the engine only carries them.

#include <cstdint>
#include <functional>
#include <string>

namespace Vesmora {

class HostChannel final {
 public:
  using Receiver = std::function<void(const std::string& method, const std::string& arg)>;
  using Pump = std::function<void()>;

  void SetReceiver(Receiver r) { receiver_ = std::move(r); }
  // A callback from the host: passed to the receiver on the calling (main) thread; dropped
  // while no receiver is set.
  void Deliver(const std::string& method, const std::string& arg) const {
    if (!receiver_) return;
    ++delivered_;
    receiver_(method, arg);
  }
  // Callbacks delivered so far (each may change the scene).
  std::uint64_t Delivered() const { return delivered_; }
  // A host whose callbacks arrive on other threads queues them and hands them over here: the
  // engine runs the pump at the start of every frame, on the main thread.
  void SetPump(Pump pump) { pump_ = std::move(pump); }
  void BeginFrame() const {
    if (pump_) pump_();
  }

 private:
  Receiver receiver_;
  Pump pump_;
  mutable std::uint64_t delivered_ = 0;
};

}  // namespace Vesmora
