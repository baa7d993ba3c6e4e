#pragma once
// A datagram control that sends nothing anywhere: it writes down port changes, lookups and every
// send it is asked for (one to the empty address too, which it refuses), and resolves host names
// from a script.
#include <functional>
#include <map>
#include <vector>

#include "../../platform/datagram.h"

namespace orv {

class FakeDatagram : public DatagramControl {
 public:
  struct Sent {
    Text address;
    int port = 0;
    ByteArray data;
    int fromPort = 0;  // the local port bound when it left
  };

  void setLocalPort(int port) override;
  int localPort() const override { return port_; }
  bool isBound() const override { return bound; }
  Text hostNameToAddress(const Text& name) override;
  bool sendDatagram(const Text& address, int port, const ByteArray& data) override;

  // false: the port is held by another process, as after a failed bind.
  bool bound = true;
  // Names the resolver knows; any other name gives "".
  std::map<Text, Text> hostAddresses;
  // Runs inside every lookup, for a resolver that takes its time (a test advances a clock here).
  std::function<void()> duringLookup;

  std::vector<int> portWrites;
  std::vector<Text> lookups;
  std::vector<Sent> sent;  // every call of sendDatagram

 private:
  int port_ = 123;  // what the window data stores for 数据报1
};

}  // namespace orv
