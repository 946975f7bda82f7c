/*
 * Collects calls under one mutex and replays them in batches. Post puts each call in one of three
 * guarded places: the queue, the tally of unknown names or the tally of calls that found no room.
 * Deliver swaps all three for empty ones, then logs the tallies and runs the batch from its own
 * locals.
 */
#include "platform/HostCallbackQueue.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/HostChannel.h"

namespace Vesmora {

HostCallbackQueue::HostCallbackQueue(std::vector<std::string> callbacks, std::size_t capacity)
    : callbacks_(std::move(callbacks)), capacity_(capacity) {}

bool HostCallbackQueue::IsCallback(const std::string& method) const {
  return std::find(callbacks_.begin(), callbacks_.end(), method) != callbacks_.end();
}

void HostCallbackQueue::Rejected::Add(const std::string& name) {
  ++count;
  if (names.size() < kRejectedNamesKept) names.push_back(name);
}

bool HostCallbackQueue::Post(std::string method, std::string arg) {
  const bool known = IsCallback(method);
  std::lock_guard<std::mutex> lock(mutex_);
  // Checked before the capacity, so an unknown name is tallied as unknown even when the queue is
  // full.
  if (!known) {
    unknown_.Add(method);
    return false;
  }
  if (calls_.size() >= capacity_) {
    full_.Add(method);
    return false;
  }
  calls_.push_back({std::move(method), std::move(arg)});
  return true;
}

std::size_t HostCallbackQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_.size();
}

void HostCallbackQueue::LogRejected(Log& log, const Rejected& r, const std::string& why) {
  if (r.count == 0) return;
  std::string names;
  for (const std::string& n : r.names) names += (names.empty() ? "\"" : ", \"") + n + "\"";
  // With 10 rejections and 8 names kept, the list ends in ", ..." while the count still says 10.
  if (r.count > r.names.size()) names += ", ...";
  log.Engine("Host callbacks dropped (" + why + "): " + std::to_string(r.count) + " (" +
             names + ")");
}

std::size_t HostCallbackQueue::Deliver(const HostChannel& channel, Log& log) {
  std::deque<Call> batch;
  Rejected full, unknown;
  {
    // The lock must end with this block: a receiver that calls Post would otherwise lock a mutex
    // its own thread holds.
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(calls_);
    std::swap(full, full_);
    std::swap(unknown, unknown_);
  }
  LogRejected(log, unknown, "not a host callback");
  LogRejected(log, full, "queue full at " + std::to_string(capacity_));
  for (const Call& c : batch) {
    // One receiver that fails must not lose the calls behind it.
    try {
      channel.Deliver(c.method, c.arg);
    } catch (const std::exception& e) {
      log.Engine("Host callback " + c.method + " failed: " + e.what());
    }
  }
  return batch.size();
}

}  // namespace Vesmora
