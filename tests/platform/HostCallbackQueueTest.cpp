// The host's callback queue: in order, once, on the frame after they arrive.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/HostCallbackQueue.h"
#include "platform/HostChannel.h"
#include "platform/Lifetime.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace Vesmora {
namespace {

// The names this host may send.
const std::vector<std::string> kCallbacks = {"purchaseResult", "reviewResult", "App2Foreground"};

TEST(HostCallbackQueue, ACallPostedWhileDeliveringWaitsForTheNextDelivery) {
  Log log;
  log.SetEcho(false);
  HostCallbackQueue queue(kCallbacks);
  HostChannel channel;
  std::vector<std::string> got;
  channel.SetReceiver([&](const std::string& m, const std::string& a) {
    got.push_back(m + ":" + a);
    // Posts from inside Deliver, on the same thread, so Deliver cannot hold a non-recursive lock
    // while it calls the receiver. Only the argument 1 triggers it, so one extra call is made.
    if (a == "1") queue.Post("reviewResult", "again");
  });
  queue.Post("purchaseResult", "1");
  queue.Post("reviewResult", "2");
  // Two and not three: the call added during this round is left for the next, so a receiver that
  // keeps posting cannot hold up a frame.
  EXPECT_EQ(queue.Deliver(channel, log), 2u);
  EXPECT_EQ(got, (std::vector<std::string>{"purchaseResult:1", "reviewResult:2"}));
  EXPECT_EQ(queue.Deliver(channel, log), 1u);
  EXPECT_EQ(got.back(), "reviewResult:again");
}

TEST(HostCallbackQueue, AFailingReceiverDoesNotLoseTheCallsBehindIt) {
  Log log;
  log.SetEcho(false);
  std::vector<std::string> lines;
  log.AddSink([&](const LogRecord& r) { lines.push_back(r.text); });
  HostCallbackQueue queue(kCallbacks);
  HostChannel channel;
  std::vector<std::string> got;
  channel.SetReceiver([&](const std::string&, const std::string& a) {
    if (a == "bad") throw std::runtime_error("broken");
    got.push_back(a);
  });
  for (const char* a : {"a", "bad", "b"}) queue.Post("purchaseResult", a);
  // The exception has to be caught inside Deliver; it reaches the log as one line with the text of
  // what().
  queue.Deliver(channel, log);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken"), std::string::npos);
}

TEST(HostCallbackQueue, ANameTheHostMayNotSendIsRejectedAndLoggedByTheNextDelivery) {
  Log log;
  log.SetEcho(false);
  std::vector<std::string> lines;
  log.AddSink([&](const LogRecord& r) { lines.push_back(r.text); });
  HostCallbackQueue queue(kCallbacks);
  HostChannel channel;
  std::vector<std::string> got;
  channel.SetReceiver([&](const std::string& m, const std::string&) { got.push_back(m); });
  EXPECT_FALSE(queue.Post("sendMessage", "x"));
  EXPECT_TRUE(queue.Post("reviewResult", "1"));
  EXPECT_TRUE(lines.empty()) << "nothing is logged off the main thread";
  // Counts only the accepted call; the same Deliver writes the line about the rejected name, as
  // the sink was still empty before it.
  EXPECT_EQ(queue.Deliver(channel, log), 1u);
  EXPECT_EQ(got, std::vector<std::string>{"reviewResult"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"sendMessage\""), std::string::npos) << lines[0];
}

TEST(HostCallbackQueue, CallsPostedFromManyThreadsWhileTheMainThreadDeliversArriveOnceEachInOrder) {
  Log log;
  log.SetEcho(false);
  constexpr int kThreads = 4, kCalls = 500;
  // The second argument is 4 * 500 = 2000, the number of calls the senders post in all, and each
  // Post is expected to be accepted.
  HostCallbackQueue queue(kCallbacks, kThreads * kCalls);
  HostChannel channel;
  std::map<std::string, std::vector<int>> got;  // by thread, the numbers in arrival order
  // Runs only inside Deliver, on the main thread, so got needs no lock. An argument such as 2:17
  // is split into thread 2 and number 17.
  channel.SetReceiver([&](const std::string&, const std::string& a) {
    const auto colon = a.find(':');
    got[a.substr(0, colon)].push_back(std::stoi(a.substr(colon + 1)));
  });
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([&queue, t] {
      for (int i = 0; i < kCalls; ++i) EXPECT_TRUE(queue.Post("purchaseResult", std::to_string(t) + ":" + std::to_string(i)));
    });
  std::size_t delivered = 0;
  while (delivered < static_cast<std::size_t>(kThreads * kCalls)) {
    delivered += queue.Deliver(channel, log);
    std::this_thread::yield();
  }
  // Destroying a std::thread that is still joinable ends the program, so each is joined first.
  // After that no sender can post, and the zero below is final.
  for (auto& s : senders) s.join();
  EXPECT_EQ(queue.Deliver(channel, log), 0u);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kThreads));
  for (const auto& [thread, numbers] : got) {
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kCalls)) << "thread " << thread;
    // Order is checked per sender only; calls from different threads may mix in any way, which is
    // why the numbers are kept by thread.
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(numbers[i], i) << "thread " << thread;
  }
}

TEST(HostCallbackQueue, TheEnginePumpsAtTheStartOfAFrameBeforeTimedActions) {
  EngineOptions o;
  o.dataDir = ":memory:";
  o.echoLog = false;
  o.seed = 1;
  Engine engine(o);
  HostCallbackQueue queue(kCallbacks);
  std::vector<std::string> order;
  engine.Host().SetReceiver([&](const std::string& m, const std::string&) { order.push_back(m); });
  engine.Host().SetPump([&] { queue.Deliver(engine.Host(), engine.GetLog()); });
  Lifetime life;
  // Due after 0.01 s, less than the 1/60 s (about 0.0167 s) of the one step below, so the timer
  // and the posted call both run in that step and their order can be compared.
  engine.GetScheduler().Delay(life, 0.01f, [&] { order.push_back("timer"); });
  queue.Post("App2Foreground", "");
  EXPECT_TRUE(order.empty());
  engine.Step(1.f / 60.f);
  EXPECT_EQ(order, (std::vector<std::string>{"App2Foreground", "timer"}));
}

}  // namespace
}  // namespace Vesmora
