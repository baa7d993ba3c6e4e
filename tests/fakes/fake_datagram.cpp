#include "fake_datagram.h"

#include <algorithm>

namespace orv {

void FakeDatagram::setLocalPort(int port) {
  portWrites.push_back(port);
  port_ = std::max(port, 1);
  if (portFree) bound = portFree();
}

void FakeDatagram::hostNameToAddress(const Text& name, ResolvedHandler onResolved) {
  lookups.push_back(name);
  unanswered_.push_back(std::move(onResolved));
}

bool FakeDatagram::answerLookup(size_t index, const Text& address) {
  if (index >= unanswered_.size() || !unanswered_[index]) return false;
  // Taken out first: the handler may well start the next lookup.
  ResolvedHandler onResolved = std::move(unanswered_[index]);
  unanswered_[index] = nullptr;
  onResolved(address);
  return true;
}

size_t FakeDatagram::answerLookups() {
  size_t answered = 0;
  // Only those out now: a lookup that an answer starts waits for the next call.
  const size_t out = unanswered_.size();
  for (size_t index = 0; index < out; ++index) {
    if (answerLookup(index, scriptedAddress(lookups[index]))) ++answered;
  }
  return answered;
}

Text FakeDatagram::scriptedAddress(const Text& name) const {
  const auto known = hostAddresses.find(name);
  return known == hostAddresses.end() ? Text() : known->second;
}

size_t FakeDatagram::oldestLookupOut() const {
  const auto out = std::find_if(unanswered_.begin(), unanswered_.end(),
                                [](const ResolvedHandler& h) { return bool(h); });
  return static_cast<size_t>(out - unanswered_.begin());
}

size_t FakeDatagram::lookupsOut() const {
  return static_cast<size_t>(
      std::count_if(unanswered_.begin(), unanswered_.end(), [](const auto& h) { return bool(h); }));
}

bool FakeDatagram::sendDatagram(const Text& address, int port, const ByteArray& data) {
  // Without a socket nothing leaves, as with the real control.
  if (!bound) return false;
  sent.push_back(Sent{address, port, data, port_});
  return !address.empty();
}

}  // namespace orv
