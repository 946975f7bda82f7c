#pragma once
// Host callbacks that arrive on any thread wait here until the main thread hands them on.
// Post only copies the call into the queue under a lock; Deliver, on the main thread, takes
// what is queued and passes each call to the HostChannel's receiver in the order it was
// posted. A call posted while Deliver runs waits for the next Deliver. A full queue or a method
// name that is not one of the host's callbacks (the names it was made with) rejects the call; the rejections are logged by the next Deliver
// (the log is not for other threads), never a crash.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Vesmora {

class HostChannel;
class Log;

class HostCallbackQueue final {
 public:
  static constexpr std::size_t kDefaultCapacity = 1024;
  // Names of rejected calls kept for the log line; the rest are only counted.
  static constexpr std::size_t kRejectedNamesKept = 8;

  // `callbacks`: the method names a host may send; anything else is rejected.
  explicit HostCallbackQueue(std::vector<std::string> callbacks, std::size_t capacity = kDefaultCapacity);
  HostCallbackQueue(const HostCallbackQueue&) = delete;
  HostCallbackQueue& operator=(const HostCallbackQueue&) = delete;

  // Any thread. False when the call was rejected (queue full, or not a host callback).
  bool Post(std::string method, std::string arg);
  // Main thread: delivers everything queued before this call, oldest first, and logs the
  // calls rejected since the last Deliver. Returns how many were delivered.
  std::size_t Deliver(const HostChannel& channel, Log& log);
  std::size_t Size() const;

 private:
  struct Call {
    std::string method;
    std::string arg;
  };
  struct Rejected {
    std::size_t count = 0;
    std::vector<std::string> names;
    void Add(const std::string& name);
  };
  bool IsCallback(const std::string& method) const;
  static void LogRejected(Log& log, const Rejected& r, const std::string& why);

  const std::vector<std::string> callbacks_;  // read-only after construction: no lock
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<Call> calls_;
  Rejected full_;
  Rejected unknown_;
};

}  // namespace Vesmora
