#include "datagram_control.h"

#include <algorithm>
#include <optional>

namespace orv {
namespace {

constexpr UINT kSocketMessage = WM_APP + 1;
// wParam: the lookup's task handle, or 0 for a lookup that could not start.
constexpr UINT kLookupMessage = WM_APP + 2;
constexpr wchar_t kNotifyClassName[] = L"OrvendalDatagramNotify";

bool registerNotifyClass(WNDPROC procedure) {
  // Registered once for the process; every control's window shares it.
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kNotifyClassName;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

std::optional<in_addr> firstIPv4(const hostent* host) {
  if (!host || host->h_addrtype != AF_INET || host->h_length != sizeof(in_addr) ||
      !host->h_addr_list[0])
    return std::nullopt;
  in_addr address;
  std::copy_n(host->h_addr_list[0], sizeof address, reinterpret_cast<char*>(&address));
  return address;
}

std::optional<in_addr> resolveIPv4(const Text& name) { return firstIPv4(gethostbyname(name.c_str())); }

}  // namespace

Win32DatagramControl::Win32DatagramControl(int initialPort, ArrivalHandler onArrival)
    : onArrival_(std::move(onArrival)) {
  WSADATA data;
  winsockStarted_ = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  if (registerNotifyClass(notifyProc)) {
    notifyWindow_ = CreateWindowExW(0, kNotifyClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), this);
  }
  setLocalPort(initialPort);
}

Win32DatagramControl::~Win32DatagramControl() {
  for (Lookup& lookup : lookups_) {
    if (!lookup.task) continue;
    WSACancelAsyncRequest(lookup.task);
    // Some Winsocks (Wine's among them) finish a cancelled lookup all the same and write its
    // host entry: the buffer is left to the process rather than freed under them.
    static_cast<void>(lookup.hostBuffer.release());
  }
  closeSocket();
  // Notifications still queued for this control die with its window.
  if (notifyWindow_) DestroyWindow(notifyWindow_);
  if (winsockStarted_) WSACleanup();
}

void Win32DatagramControl::setLocalPort(int port) {
  port = std::max(port, 1);
  if (port == port_ && isBound()) return;
  port_ = port;
  closeSocket();
  bind(port);
}

int Win32DatagramControl::localPort() const { return port_; }

void Win32DatagramControl::hostNameToAddress(const Text& name, ResolvedHandler onResolved) {
  // Without its window the control can hear nothing, answers included.
  if (!notifyWindow_) return;
  Lookup& lookup = lookups_.emplace_back();
  lookup.onResolved = std::move(onResolved);
  lookup.hostBuffer = std::make_unique<char[]>(MAXGETHOSTSTRUCT);
  lookup.task = WSAAsyncGetHostByName(notifyWindow_, kLookupMessage, name.c_str(),
                                      lookup.hostBuffer.get(), MAXGETHOSTSTRUCT);
  // Answered from the queue all the same, never inside this call.
  if (!lookup.task) PostMessageW(notifyWindow_, kLookupMessage, 0, WSAMAKEASYNCREPLY(0, WSANO_RECOVERY));
}

bool Win32DatagramControl::sendDatagram(const Text& address, int port, const ByteArray& data) {
  if (socket_ == INVALID_SOCKET) return false;
  if (data.empty()) return true;
  // With no address there is nobody to send to. Broadcasting instead would put the request in
  // front of every machine on the local network, so nothing is sent at all.
  if (address.empty()) return false;

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<u_short>(std::max(port, 1)));
  to.sin_addr.s_addr = inet_addr(address.c_str());
  if (to.sin_addr.s_addr == INADDR_NONE) {
    const std::optional<in_addr> resolved = resolveIPv4(address);
    if (!resolved) return false;
    to.sin_addr = *resolved;
  }
  const int sent = sendto(socket_, reinterpret_cast<const char*>(data.data()),
                          static_cast<int>(data.size()), 0, reinterpret_cast<const sockaddr*>(&to),
                          sizeof to);
  return sent == static_cast<int>(data.size());
}

LRESULT CALLBACK Win32DatagramControl::notifyProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<Win32DatagramControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // A notification can still be queued for a socket closed since; its data went with it.
  if (message == kSocketMessage && control && static_cast<SOCKET>(wParam) == control->socket_) {
    control->readPending();
    return 0;
  }
  if (message == kLookupMessage && control) {
    control->answerLookup(reinterpret_cast<HANDLE>(wParam), lParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32DatagramControl::bind(int port) {
  if (!notifyWindow_) return;
  SOCKET candidate = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (candidate == INVALID_SOCKET) return;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(static_cast<u_short>(port));
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(candidate, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      WSAAsyncSelect(candidate, notifyWindow_, kSocketMessage, FD_READ) != 0) {
    closesocket(candidate);
    return;
  }
  socket_ = candidate;
}

void Win32DatagramControl::closeSocket() {
  if (socket_ == INVALID_SOCKET) return;
  closesocket(socket_);
  socket_ = INVALID_SOCKET;
}

void Win32DatagramControl::answerLookup(HANDLE task, LPARAM status) {
  const auto found = std::find_if(lookups_.begin(), lookups_.end(),
                                  [task](const Lookup& lookup) { return lookup.task == task; });
  if (found == lookups_.end()) return;
  // Out of the list before the handler runs: it may start the next lookup.
  Lookup lookup = std::move(*found);
  lookups_.erase(found);
  std::optional<in_addr> address;
  if (WSAGETASYNCERROR(status) == 0)
    address = firstIPv4(reinterpret_cast<const hostent*>(lookup.hostBuffer.get()));
  lookup.onResolved(address ? Text(inet_ntoa(*address)) : Text());
}

void Win32DatagramControl::readPending() {
  // One datagram per notification: the read re-arms FD_READ, and Winsock posts the next
  // notification by itself while more is queued. Reading on in a loop would leave one stale
  // notification in the queue for every datagram read, which a flood turns into seconds of a
  // window that does not answer.
  receiveBuffer_.resize(kLargestDatagram);
  sockaddr_in from{};
  int fromLength = sizeof from;
  const int received = recvfrom(socket_, reinterpret_cast<char*>(receiveBuffer_.data()),
                                static_cast<int>(receiveBuffer_.size()), 0,
                                reinterpret_cast<sockaddr*>(&from), &fromLength);
  if (received == SOCKET_ERROR || received == 0) return;
  const Datagram datagram{ByteArray(receiveBuffer_.begin(), receiveBuffer_.begin() + received),
                          inet_ntoa(from.sin_addr), ntohs(from.sin_port)};
  onArrival_(datagram);
}

}  // namespace orv
