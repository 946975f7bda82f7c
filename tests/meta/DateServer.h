#pragma once
// A loopback web server for the calendar's date request. cpp-httplib sends no Date header of
// its own, so each answer carries exactly the header the test sets (or none); it can also
// answer with an error status or hang until released.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Vesmora {

class DateServer {
 public:
  DateServer() {
    server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (hang_) released_.wait_for(lock, std::chrono::seconds(10), [this] { return !hang_; });
      ++requests_;
      if (date_) res.set_header("Date", *date_);
      res.status = status_;
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~DateServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  DateServer(const DateServer&) = delete;
  DateServer& operator=(const DateServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // The Date header of the next answers; nothing: no header at all.
  void SetDate(std::optional<std::string> date) {
    std::lock_guard<std::mutex> lock(mutex_);
    date_ = std::move(date);
  }
  void SetStatus(int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
  }
  void Hang() {
    std::lock_guard<std::mutex> lock(mutex_);
    hang_ = true;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hang_ = false;
    }
    released_.notify_all();
  }
  int Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::optional<std::string> date_ = std::string("Sun, 20 Dec 2026 11:49:06 GMT");
  int status_ = 200;
  bool hang_ = false;
  int requests_ = 0;
};

}  // namespace Vesmora
