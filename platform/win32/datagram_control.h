#pragma once
#include <functional>
#include <list>
#include <memory>

#include "../datagram.h"
#include "win32.h"

namespace orv {

// The datagram control on Winsock 1.1: one UDP socket whose arrivals, like the answers of its
// name lookups (WSAAsyncGetHostByName), are signalled to a message-only window of its own, so
// they are handled on the user-interface thread wherever messages are dispatched. The socket
// closes with the control.
class Win32DatagramControl final : public DatagramControl {
 public:
  using ArrivalHandler = std::function<void(const Datagram&)>;
  Win32DatagramControl(int initialPort, ArrivalHandler onArrival);
  ~Win32DatagramControl() override;
  Win32DatagramControl(const Win32DatagramControl&) = delete;
  Win32DatagramControl& operator=(const Win32DatagramControl&) = delete;

  void setLocalPort(int port) override;
  int localPort() const override;
  bool isBound() const override { return socket_ != INVALID_SOCKET; }
  void hostNameToAddress(const Text& name, ResolvedHandler onResolved) override;
  bool sendDatagram(const Text& address, int port, const ByteArray& data) override;

 private:
  static LRESULT CALLBACK notifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void bind(int port);
  void closeSocket();
  void readPending();
  void answerLookup(HANDLE task, LPARAM status);

  // One lookup that Winsock has not answered yet. The system writes the host entry into
  // `hostBuffer` whenever the lookup ends, so the buffer lives until its answer is read.
  struct Lookup {
    HANDLE task = nullptr;  // null: it could not even start, and answers "" from the queue
    std::unique_ptr<char[]> hostBuffer;
    ResolvedHandler onResolved;
  };

  // The largest payload a UDP datagram can carry fits, so every datagram is read whole.
  static constexpr size_t kLargestDatagram = 65536;

  ArrivalHandler onArrival_;
  std::list<Lookup> lookups_;
  ByteArray receiveBuffer_;
  HWND notifyWindow_ = nullptr;
  SOCKET socket_ = INVALID_SOCKET;
  int port_ = 0;
  bool winsockStarted_ = false;
};

}  // namespace orv
