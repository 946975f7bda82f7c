#pragma once
// Host callbacks that arrive on any thread wait here until the main thread hands them on.
// Post only copies the call into the queue under a lock; Deliver, on the main thread, takes
// what is queued and passes each call to the HostSlot's receiver in the order it was posted.
// A call posted while Deliver runs waits for the next Deliver. A full queue or a method name
// that is not a host callback rejects the call; the rejections are logged by the next Deliver
// (the log is not for other threads), never a crash.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Vesmora {

class HostSlot;
class Log;

class HostCallbackQueue final {
 public:
  static constexpr std::size_t kDefaultCapacity = 1024;
  // Names of rejected calls kept for the log line; the rest are only counted.
  static constexpr std::size_t kRejectedNamesKept = 8;

  explicit HostCallbackQueue(std::size_t capacity = kDefaultCapacity);
  HostCallbackQueue(const HostCallbackQueue&) = delete;
  HostCallbackQueue& operator=(const HostCallbackQueue&) = delete;

  // Any thread. False when the call was rejected (queue full, or not a host callback).
  bool Post(std::string method, std::string arg);
  // Main thread: delivers everything queued before this call, oldest first, and logs the
  // calls rejected since the last Deliver. Returns how many were delivered.
  std::size_t Deliver(const HostSlot& slot, Log& log);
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
  static void LogRejected(Log& log, const Rejected& r, const std::string& why);

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<Call> calls_;
  Rejected full_;
  Rejected unknown_;
};

}  // namespace Vesmora
