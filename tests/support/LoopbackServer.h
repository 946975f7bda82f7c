#pragma once
// A cpp-httplib server on a free loopback port, listening on a thread of its own, for tests of
// what the game asks of the network. Add the routes to Server() first, then Start(). A route
// may hold its answer with WaitWhileHung() while the test has called Hang(); the destructor
// releases every held request before it stops the server, so none keeps a test from ending.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Vesmora {

class LoopbackServer final {
 public:
  // An HTTPS test hands in its SSLServer.
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {}
  ~LoopbackServer() {
    Release();
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Server() { return *server_; }
  void Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path = "", const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Requests that wait in WaitWhileHung() from now on hold their answers until Release().
  void Hang() {
    std::lock_guard<std::mutex> lock(gate_);
    hung_ = true;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(gate_);
      hung_ = false;
    }
    released_.notify_all();
  }
  // For a route: holds the answer while hung, at most `limit`.
  void WaitWhileHung(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(gate_);
    released_.wait_for(lock, limit, [this] { return !hung_; });
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex gate_;
  std::condition_variable released_;
  bool hung_ = false;
};

}  // namespace Vesmora
