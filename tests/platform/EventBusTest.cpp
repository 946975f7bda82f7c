#include "platform/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vesmora {
namespace {

TEST(EventBusTest, DeliversInSubscriptionOrderWithArguments) {
  EventBus bus;
  std::string seen;
  bus.Subscribe(106, [&](int id, const EventArgs& a) { seen += std::to_string(id) + ":" + ToText(a.at(0)) + ";"; });
  bus.Subscribe(107, [&](int, const EventArgs&) { seen += "other;"; });
  bus.Subscribe(106, [&](int, const EventArgs& a) { seen += "second " + ToText(a.at(1)) + ";"; });
  bus.Send(106, {-50, std::string("shop")});
  EXPECT_EQ(seen, "106:-50;second shop;");
}

TEST(EventBusTest, SubscribeAndUnsubscribeDuringDeliveryAreSafe) {
  EventBus bus;
  std::vector<std::string> calls;
  EventBus::SubscriptionId second = 0;
  bus.Subscribe(1, [&](int, const EventArgs&) {
    calls.push_back("first");
    bus.Unsubscribe(second);  // removed before its turn: not called again
    // Added during delivery: hears the next event only. Many, to force the list to grow.
    for (int i = 0; i < 20; ++i) bus.Subscribe(1, [&](int, const EventArgs&) { calls.push_back("late"); });
  });
  second = bus.Subscribe(1, [&](int, const EventArgs&) { calls.push_back("second"); });
  EventBus::SubscriptionId self = 0;
  self = bus.Subscribe(1, [&](int, const EventArgs&) {
    calls.push_back("self");
    bus.Unsubscribe(self);
    bus.Send(2);  // nested delivery while the outer one runs
  });
  bus.Send(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  EXPECT_EQ(bus.SubscriberCount(1), 21u);
  calls.clear();
  bus.Send(1);
  EXPECT_EQ(calls.size(), 21u);  // "first" and the 20 late ones; this round's 20 wait
  EXPECT_EQ(calls.front(), "first");
  EXPECT_EQ(bus.SubscriberCount(1), 41u);
}

TEST(EventBusTest, OwnedSubscriptionsEndWithTheirOwner) {
  EventBus bus;
  int heard = 0;
  auto owner = std::make_unique<Lifetime>();
  bus.Subscribe(*owner, 110, [&](int, const EventArgs&) { ++heard; });
  bus.Send(110, {true, std::string("admob_levelWin")});
  owner.reset();
  EXPECT_EQ(bus.SubscriberCount(110), 0u);
  bus.Send(110, {true});
  EXPECT_EQ(heard, 1);

  Lifetime panel;
  bus.Subscribe(panel, 110, [&](int, const EventArgs&) { ++heard; });
  panel.Reset();  // a closed panel hears nothing more
  bus.Send(110);
  EXPECT_EQ(heard, 1);
}

TEST(EventBusTest, ArgumentText) {
  EXPECT_EQ(ToText(true), "true");
  EXPECT_EQ(ToText(false), "false");
  EXPECT_EQ(ToText(12), "12");
  EXPECT_EQ(ToText(0.5), "0.5");
  EXPECT_EQ(ToText(3.0), "3");
  EXPECT_EQ(ToText(std::string("1")), "1");
}

}  // namespace
}  // namespace Vesmora
