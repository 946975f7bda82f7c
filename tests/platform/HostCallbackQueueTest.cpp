// The host's callback queue: in order, once, on the frame after they arrive.

#include <gtest/gtest.h>

#include <stdexcept>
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
    if (a == "1") queue.Post("reviewResult", "again");
  });
  queue.Post("purchaseResult", "1");
  queue.Post("reviewResult", "2");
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
  queue.Deliver(channel, log);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken"), std::string::npos);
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
  engine.GetScheduler().Delay(life, 0.01f, [&] { order.push_back("timer"); });
  queue.Post("App2Foreground", "");
  EXPECT_TRUE(order.empty());
  engine.Step(1.f / 60.f);
  EXPECT_EQ(order, (std::vector<std::string>{"App2Foreground", "timer"}));
}

}  // namespace
}  // namespace Vesmora
