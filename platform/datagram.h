#pragma once
#include "text.h"

namespace orv {

// One datagram as it arrived, with who sent it, so a handler can tell a reply from a stranger.
struct Datagram {
  ByteArray data;
  Text senderAddress;  // dotted IPv4
  int senderPort = 0;
};

// A UDP socket owned by a window; arrivals are delivered as events on the user-interface thread
// (EventHandler bound to the control), never inside a send.
class DatagramControl {
 public:
  virtual ~DatagramControl() = default;
  // A port below 1 becomes 1; writing the port already stored keeps the socket. Otherwise the
  // socket is bound anew on any local address; on failure no socket is left, silently.
  virtual void setLocalPort(int port) = 0;
  virtual int localPort() const = 0;
  // Whether a socket is bound to the local port, so that answers can reach the control.
  virtual bool isBound() const = 0;
  // First IPv4 address of the name as dotted text; "" when it cannot be resolved.
  virtual Text hostNameToAddress(const Text& name) = 0;
  // One datagram to address:port. An empty address sends nothing and gives false.
  virtual bool sendDatagram(const Text& address, int port, const ByteArray& data) = 0;
};

}  // namespace orv
