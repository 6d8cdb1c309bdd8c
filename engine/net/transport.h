#pragma once
// A thin wrapper over ENet: one host that listens (the server) or connects out (a client),
// peers by number, two channels, and the events of a service call. No ENet type shows
// here. Not thread-safe: one thread drives a transport.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/protocol.h"

namespace eng::net {

// Numbers a transport gives its peers, 1 and up, never reused by that transport.
using PeerId = uint32_t;

struct TransportEvent {
  // TooLarge: the peer began a packet over the receive limit; nothing of it was kept.
  enum class Kind { Connect, Receive, Disconnect, TooLarge };
  Kind kind = Kind::Receive;
  PeerId peer = 0;
  Channel channel = Channel::Reliable;  // Receive only
  std::vector<uint8_t> bytes;           // Receive only
  uint32_t reason = 0;                  // Disconnect only: the other side's code, 0 on a timeout
};

class Transport {
 public:
  Transport();
  ~Transport();
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  // A host accepting up to max_peers connections on address:port ("" or "0.0.0.0": every
  // interface). Port 0 takes a free one; port() tells which. False if the port is taken.
  bool Listen(const std::string& address, uint16_t port, size_t max_peers);
  // A host for outgoing connections only, from `bind_address` ("" lets the system choose).
  bool Open(size_t max_peers = 1, const std::string& bind_address = {});
  // The largest packet taken in and sent out (call before Listen or Open). ENet keeps one
  // limit for both ways, the larger; a packet coming in over `receive_bytes` is refused at
  // its first fragment, before ENet gathers any of it.
  void SetPacketLimits(size_t receive_bytes, size_t send_bytes);
  // Starts connecting; the Connect event tells when it is up, a Disconnect when it failed.
  // 0 if the address does not resolve or no peer slot is free.
  PeerId Connect(const std::string& address, uint16_t port);

  // Queues the bytes: reliable and ordered on Channel::Reliable, unreliable and sequenced on
  // Channel::Stream. False for an unknown or closing peer.
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes);
  // Disconnects after what is queued for the peer has gone out; the other side gets `reason`.
  // The peer's Disconnect event follows; nothing more is received from it.
  void Disconnect(PeerId peer, uint32_t reason);
  // Drops the peer at once (the other side is told once, unreliably); no event follows.
  void DisconnectNow(PeerId peer, uint32_t reason);

  // Sends what is queued, then waits up to timeout_ms for events and appends every event
  // that is ready. Returns the number appended, or -1 on a socket error.
  int Service(int timeout_ms, std::vector<TransportEvent>& events);
  // Sends what is queued without waiting.
  void Flush();

  bool IsOpen() const;
  uint16_t port() const;
  // The peer's IP address as text ("" for an unknown peer).
  std::string addressOf(PeerId peer) const;
  size_t peerCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::net
