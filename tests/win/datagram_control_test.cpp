// The datagram control over loopback only; the runner keeps the whole exe in a network
// namespace of its own, so nothing here can leave the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "message_pump.h"
#include "platform/win32/datagram_control.h"

namespace orv {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

// Collects what a control delivers, copying it, since a datagram is valid only during its event.
struct Inbox {
  std::vector<Datagram> received;
  Win32DatagramControl::ArrivalHandler handler() {
    return [this](const Datagram& datagram) { received.push_back(datagram); };
  }
  bool waitFor(size_t count) {
    return test::pumpMessagesUntil([&] { return received.size() >= count; });
  }
};

struct Endpoint {
  Inbox inbox;
  Win32DatagramControl control;
  explicit Endpoint(int port) : control(port, inbox.handler()) {}
};

ByteArray bytes(const std::string& text) { return ByteArray(text.begin(), text.end()); }

// A plain socket beside the controls: to send what a control never sends (zero bytes) and to
// hold a port so that a control cannot have it.
class RawSocket {
 public:
  explicit RawSocket(int port) {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(port));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    bound_ = ::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
  }
  ~RawSocket() {
    closesocket(socket_);
    WSACleanup();
  }
  bool bound() const { return bound_; }
  void sendTo(int port, const ByteArray& data) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(port));
    to.sin_addr.s_addr = inet_addr(kLoopback);
    sendto(socket_, reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), 0,
           reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  bool bound_ = false;
};

TEST(DatagramControl, TwoControlsExchangeDatagramsWithTheSenderNamed) {
  Endpoint a(47101), b(47102);
  const ByteArray request = {0x1B, 0, 0, 0, 0xFF, 0x80, 0x7F, 0x01};

  ASSERT_TRUE(a.control.sendDatagram(kLoopback, 47102, request));
  ASSERT_TRUE(b.inbox.waitFor(1));
  EXPECT_EQ(b.inbox.received[0].data, request);
  EXPECT_EQ(b.inbox.received[0].senderAddress, "127.0.0.1");
  EXPECT_EQ(b.inbox.received[0].senderPort, 47101);

  ASSERT_TRUE(b.control.sendDatagram(kLoopback, 47101, bytes("reply")));
  ASSERT_TRUE(a.inbox.waitFor(1));
  EXPECT_EQ(a.inbox.received[0].data, bytes("reply"));
  EXPECT_EQ(a.inbox.received[0].senderPort, 47102);
}

TEST(DatagramControl, PortBelowOneMeansPortOne) {
  for (int port : {0, -1, INT_MIN}) {
    SCOPED_TRACE(port);
    Endpoint sender(47111);
    Endpoint made(port);
    EXPECT_EQ(made.control.localPort(), 1);
    // Sending to a port below 1 goes to port 1 as well.
    ASSERT_TRUE(sender.control.sendDatagram(kLoopback, port, bytes("to one")));
    ASSERT_TRUE(made.inbox.waitFor(1));
    EXPECT_EQ(made.inbox.received[0].data, bytes("to one"));

    Endpoint rewritten(47112);
    rewritten.control.setLocalPort(port);
    EXPECT_EQ(rewritten.control.localPort(), 1);
  }
}

TEST(DatagramControl, WritingTheStoredPortAgainKeepsTheSocket) {
  Endpoint sender(47121), receiver(47122);
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47122, bytes("queued")));
  // Not dispatched yet: a rebind here would throw the queued datagram away.
  receiver.control.setLocalPort(47122);
  ASSERT_TRUE(receiver.inbox.waitFor(1));
  EXPECT_EQ(receiver.inbox.received[0].data, bytes("queued"));
}

TEST(DatagramControl, ChangingThePortBindsTheNewOneAndDropsTheOld) {
  Endpoint sender(47131), receiver(47132);
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47132, bytes("to the old port")));
  receiver.control.setLocalPort(47133);
  EXPECT_EQ(receiver.control.localPort(), 47133);
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47133, bytes("to the new port")));
  sender.control.sendDatagram(kLoopback, 47132, bytes("old port again"));

  ASSERT_TRUE(receiver.inbox.waitFor(1));
  test::pumpMessagesFor(300);
  ASSERT_EQ(receiver.inbox.received.size(), 1u);
  EXPECT_EQ(receiver.inbox.received[0].data, bytes("to the new port"));
}

TEST(DatagramControl, ZeroByteDatagramRaisesNoEventAndHoldsNothingUp) {
  Endpoint receiver(47141);
  RawSocket raw(47142);
  raw.sendTo(47141, {});
  test::pumpMessagesFor(300);
  EXPECT_TRUE(receiver.inbox.received.empty());

  raw.sendTo(47141, {});
  raw.sendTo(47141, bytes("after the empty ones"));
  ASSERT_TRUE(receiver.inbox.waitFor(1));
  test::pumpMessagesFor(200);
  ASSERT_EQ(receiver.inbox.received.size(), 1u);
  EXPECT_EQ(receiver.inbox.received[0].data, bytes("after the empty ones"));
  EXPECT_EQ(receiver.inbox.received[0].senderPort, 47142);
}

TEST(DatagramControl, QueuedDatagramsArriveWholeSeparatelyAndInOrder) {
  Endpoint sender(47151), receiver(47152);
  const std::vector<ByteArray> sent = {bytes("x"), ByteArray(48, 0x5A), ByteArray(9000, 0xA5)};
  for (const ByteArray& datagram : sent) {
    ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47152, datagram));
  }
  ASSERT_TRUE(receiver.inbox.waitFor(sent.size()));
  test::pumpMessagesFor(200);
  ASSERT_EQ(receiver.inbox.received.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(receiver.inbox.received[i].data, sent[i]);
}

TEST(DatagramControl, ArrivalIsHandledOnlyWhereMessagesAreDispatched) {
  Endpoint self(47161);
  ASSERT_TRUE(self.control.sendDatagram(kLoopback, 47161, bytes("to myself")));
  Sleep(100);  // time enough to arrive; the event must still wait for the message loop
  EXPECT_TRUE(self.inbox.received.empty());
  ASSERT_TRUE(self.inbox.waitFor(1));
  EXPECT_EQ(self.inbox.received[0].data, bytes("to myself"));
}

TEST(DatagramControl, SendResults) {
  struct Case {
    const char* address;
    int port;
    ByteArray data;
    bool result;
    bool arrives;
  };
  const Case cases[] = {
      {"127.0.0.1", 47172, bytes("dotted"), true, true},
      {"localhost", 47172, bytes("by name"), true, true},
      {"127.0.0.1", 47172, {}, true, false},  // nothing to send is not a failure
      {"", 47172, bytes("nobody"), false, false},
      {"no-such-host.invalid", 47172, bytes("unresolved"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Endpoint sender(47171), receiver(47172);
    EXPECT_EQ(sender.control.sendDatagram(c.address, c.port, c.data), c.result);
    if (c.arrives) {
      ASSERT_TRUE(receiver.inbox.waitFor(1));
      EXPECT_EQ(receiver.inbox.received[0].data, c.data);
    } else {
      test::pumpMessagesFor(200);
      EXPECT_TRUE(receiver.inbox.received.empty());
      EXPECT_TRUE(sender.inbox.received.empty());
    }
  }
}

TEST(DatagramControl, BusyPortLeavesNoSocketAndEverySendFails) {
  auto holder = std::make_unique<RawSocket>(47181);
  ASSERT_TRUE(holder->bound());
  Endpoint blocked(47181), other(47182);
  EXPECT_EQ(blocked.control.localPort(), 47181);
  EXPECT_FALSE(blocked.control.isBound());
  EXPECT_TRUE(other.control.isBound());
  EXPECT_FALSE(blocked.control.sendDatagram(kLoopback, 47182, bytes("no socket")));

  blocked.control.setLocalPort(47183);
  EXPECT_TRUE(blocked.control.isBound());
  EXPECT_TRUE(blocked.control.sendDatagram(kLoopback, 47182, bytes("bound again")));
  ASSERT_TRUE(other.inbox.waitFor(1));
  EXPECT_EQ(other.inbox.received[0].data, bytes("bound again"));
}

TEST(DatagramControl, HandlerThatRebindsStopsTheReadingOfTheOldSocket) {
  Endpoint sender(47191);
  int events = 0;
  Win32DatagramControl* self = nullptr;
  Win32DatagramControl receiver(47192, [&](const Datagram&) {
    ++events;
    self->setLocalPort(47193);
  });
  self = &receiver;
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47192, bytes("first")));
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47192, bytes("second")));
  ASSERT_TRUE(test::pumpMessagesUntil([&] { return events >= 1; }));
  test::pumpMessagesFor(300);
  EXPECT_EQ(events, 1);
}

TEST(DatagramControl, NotificationsQueuedForADestroyedControlAreDropped) {
  Endpoint sender(47201);
  int events = 0;
  auto receiver =
      std::make_unique<Win32DatagramControl>(47202, [&](const Datagram&) { ++events; });
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47202, bytes("too late")));
  Sleep(100);
  receiver.reset();
  test::pumpMessagesFor(300);
  EXPECT_EQ(events, 0);
}

// Lookups run side by side and answer on this thread, from the message queue, never inside the
// call that starts them.
TEST(DatagramControl, HostNameToAddressAnswersLater) {
  struct Case {
    const char* name;
    const char* address;
  };
  const Case cases[] = {
      {"localhost", "127.0.0.1"},
      {"127.0.0.1", "127.0.0.1"},
      {"no-such-host.invalid", ""},
  };
  Endpoint resolver(47211);
  const DWORD thread = GetCurrentThreadId();
  std::vector<std::vector<std::string>> answers(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    resolver.control.hostNameToAddress(cases[i].name, [&answers, i, thread](const Text& address) {
      EXPECT_EQ(GetCurrentThreadId(), thread);
      answers[i].push_back(address);
    });
  }
  for (const auto& answer : answers) EXPECT_TRUE(answer.empty());
  ASSERT_TRUE(test::pumpMessagesUntil([&] {
    return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return !a.empty(); });
  }));
  test::pumpMessagesFor(200);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(answers[i], std::vector<std::string>{cases[i].address}) << cases[i].name;
  }
}

TEST(DatagramControl, LookupOfADestroyedControlIsNeverAnswered) {
  int answers = 0;
  auto control = std::make_unique<Win32DatagramControl>(47212, [](const Datagram&) {});
  control->hostNameToAddress("localhost", [&](const Text&) { ++answers; });
  control.reset();
  test::pumpMessagesFor(500);
  EXPECT_EQ(answers, 0);
}

// A control that could not bind its port tries it again when the same port is written, and
// keeps a socket it has.
TEST(DatagramControl, PortFreedLaterIsTakenAtTheNextWriteOfTheSamePort) {
  auto holder = std::make_unique<RawSocket>(47213);
  ASSERT_TRUE(holder->bound());
  Endpoint late(47213);
  late.control.setLocalPort(47213);
  EXPECT_FALSE(late.control.isBound());
  holder.reset();
  late.control.setLocalPort(47213);
  ASSERT_TRUE(late.control.isBound());

  Endpoint sender(47214);
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47213, bytes("heard")));
  ASSERT_TRUE(late.inbox.waitFor(1));
  late.control.setLocalPort(47213);
  ASSERT_TRUE(sender.control.sendDatagram(kLoopback, 47213, bytes("still heard")));
  ASSERT_TRUE(late.inbox.waitFor(2));
}

}  // namespace
}  // namespace orv
