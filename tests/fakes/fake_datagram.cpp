#include "fake_datagram.h"

#include <algorithm>

namespace orv {

void FakeDatagram::setLocalPort(int port) {
  portWrites.push_back(port);
  port_ = std::max(port, 1);
}

Text FakeDatagram::hostNameToAddress(const Text& name) {
  lookups.push_back(name);
  if (duringLookup) duringLookup();
  const auto known = hostAddresses.find(name);
  return known == hostAddresses.end() ? Text() : known->second;
}

bool FakeDatagram::sendDatagram(const Text& address, int port, const ByteArray& data) {
  sent.push_back(Sent{address, port, data, port_});
  return !address.empty();
}

}  // namespace orv
