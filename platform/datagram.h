#pragma once
#include <functional>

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
  // A port below 1 becomes 1. Writing the port already stored keeps a bound socket, and has a
  // control left without one try that port again. Otherwise the socket is bound anew on any
  // local address. On failure no socket is left, silently.
  virtual void setLocalPort(int port) = 0;
  virtual int localPort() const = 0;
  // Whether a socket is bound to the local port, so that answers can reach the control.
  virtual bool isBound() const = 0;
  // Looks the name up without holding the thread: `onResolved` gets its first IPv4 address as
  // dotted text, or "" when it cannot be resolved, later, as an event on the user-interface
  // thread (never inside this call). Lookups may overlap, and each is answered at most once;
  // one still running when the control goes is never answered.
  using ResolvedHandler = std::function<void(const Text& address)>;
  virtual void hostNameToAddress(const Text& name, ResolvedHandler onResolved) = 0;
  // One datagram to address:port. An empty address sends nothing and gives false.
  virtual bool sendDatagram(const Text& address, int port, const ByteArray& data) = 0;
};

}  // namespace orv
