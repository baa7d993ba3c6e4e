#pragma once
// A datagram control that sends nothing anywhere: it writes down port changes, lookups and every
// send it is asked for while bound (one to the empty address too, which it refuses). Lookups
// stay out until a test answers them, from a script of names or with an address of its own.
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
  void hostNameToAddress(const Text& name, ResolvedHandler onResolved) override;
  bool sendDatagram(const Text& address, int port, const ByteArray& data) override;

  // Answers the lookup numbered `index` (0 is the first ever asked for) with `address`, as its
  // event would; false when it was answered before.
  bool answerLookup(size_t index, const Text& address);
  // Answers every lookup still out, oldest first, from `hostAddresses`; how many there were.
  size_t answerLookups();
  // The name's address in `hostAddresses`, or "".
  Text scriptedAddress(const Text& name) const;
  // The number of the oldest lookup still out, or lookups.size() when none is.
  size_t oldestLookupOut() const;
  size_t lookupsOut() const;

  // false: the port is held by another process, as after a failed bind.
  bool bound = true;
  // Set: a write of the port binds it only when this says the port is free again.
  std::function<bool()> portFree;
  // Names the resolver knows; any other name gives "".
  std::map<Text, Text> hostAddresses;

  std::vector<int> portWrites;
  std::vector<Text> lookups;  // every name looked up, in order
  std::vector<Sent> sent;     // every call of sendDatagram while bound

 private:
  int port_ = 123;  // what the window data stores for 数据报1
  std::vector<ResolvedHandler> unanswered_;  // by lookup number; empty once answered
};

}  // namespace orv
