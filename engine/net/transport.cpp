#include "engine/net/transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace eng::net {

namespace {

// ENet's global set-up, shared by every transport of the process.
std::mutex g_init_mutex;
int g_init_count = 0;

bool AcquireEnet() {
  std::lock_guard lock(g_init_mutex);
  if (g_init_count == 0 && enet_initialize() != 0) return false;
  ++g_init_count;
  return true;
}

void ReleaseEnet() {
  std::lock_guard lock(g_init_mutex);
  if (--g_init_count == 0) enet_deinitialize();
}

constexpr size_t kChannels = 2;
// Events handed out per Service call at most, so a flood cannot hold the caller forever.
constexpr int kEventsPerService = 8192;

PeerId IdOf(const ENetPeer* p) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(p->data)); }

// ENet's defaults: 32 MiB a packet and waiting for one peer.
constexpr size_t kDefaultPacketBytes = 32 * 1024 * 1024;

// ENet walks every peer slot of a host several times a service call and at each flush: a
// server of 4000 slots spent some 10 µs a turn (far more with cold caches) on empty ones.
// The host is made with every slot, but ENet is shown only the low ones, which it fills
// first, and more once the top few are taken.
constexpr size_t kFirstSlots = 256;
constexpr size_t kSpareSlots = 128;

// The datagram's peer and the total length of the largest packet a fragment in it begins,
// or 0. Only what ENet itself would accept is read; anything odd is left to ENet.
size_t LargestFragmentedPacket(const ENetHost* host, ENetPeer** peer_out) {
  const uint8_t* data = host->receivedData;
  const size_t size = host->receivedDataLength;
  if (size < 2) return 0;
  uint16_t peer_id = 0;
  std::memcpy(&peer_id, data, 2);
  peer_id = ENET_NET_TO_HOST_16(peer_id);
  const uint16_t flags = peer_id & ENET_PROTOCOL_HEADER_FLAG_MASK;
  peer_id &= ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  // Compressed or checksummed datagrams are not ours; connects have no peer yet.
  if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) || host->checksum || peer_id >= host->peerCount) return 0;
  ENetPeer* peer = &host->peers[peer_id];
  if (peer->address.host != host->receivedAddress.host || peer->address.port != host->receivedAddress.port) return 0;
  size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2;
  size_t largest = 0;
  while (at + sizeof(ENetProtocolCommandHeader) <= size) {
    const uint8_t command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
    if (command == ENET_PROTOCOL_COMMAND_NONE || command >= ENET_PROTOCOL_COMMAND_COUNT) break;
    const size_t command_size = enet_protocol_command_size(command);
    if (command_size == 0 || at + command_size > size) break;
    ENetProtocol p;
    std::memcpy(&p, data + at, command_size);
    size_t payload = 0;
    switch (command) {
      case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: payload = ENET_NET_TO_HOST_16(p.sendReliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: payload = ENET_NET_TO_HOST_16(p.sendUnreliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: payload = ENET_NET_TO_HOST_16(p.sendUnsequenced.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
        payload = ENET_NET_TO_HOST_16(p.sendFragment.dataLength);
        largest = std::max<size_t>(largest, ENET_NET_TO_HOST_32(p.sendFragment.totalLength));
        break;
      default: break;
    }
    at += command_size + payload;
  }
  *peer_out = peer;
  return largest;
}

}  // namespace

struct Transport::Impl {
  bool enet = false;
  ENetHost* host = nullptr;
  size_t slots = 0;  // the peer slots the host was made with; ENet sees host->peerCount
  PeerId next_id = 1;
  size_t receive_limit = kDefaultPacketBytes, send_limit = kDefaultPacketBytes;
  std::vector<PeerId> too_large;  // peers that began a packet over the receive limit
  struct Peer {
    ENetPeer* peer;
    bool closing = false;
  };
  std::unordered_map<PeerId, Peer> peers;

  bool Create(const ENetAddress* address, size_t max_peers) {
    if (host) return false;
    if (!enet) enet = AcquireEnet();
    if (!enet) return false;
    host = enet_host_create(address, max_peers, kChannels, 0, 0);
    if (!host) return false;
    slots = host->peerCount;
    host->peerCount = std::min(slots, kFirstSlots);
    host->maximumPacketSize = std::max(receive_limit, send_limit);
    // What a peer may have waiting to be handed out: a few of the largest packets.
    host->maximumWaitingData = std::max<size_t>(4 * receive_limit, 1024 * 1024);
    if (receive_limit < kDefaultPacketBytes) host->intercept = &Impl::Intercept;
    return true;
  }

  // More slots for ENet once any of the top few it sees is taken (a free slot is
  // DISCONNECTED; ENet takes the lowest). A connect that found none is sent again by its
  // client and finds one then.
  void Grow() {
    const size_t seen = host->peerCount;
    if (seen >= slots) return;
    for (size_t i = seen - std::min(seen, kSpareSlots); i < seen; ++i)
      if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
        host->peerCount = std::min(slots, 2 * seen);
        return;
      }
  }

  // The transport whose host is in enet_host_service on this thread (the intercept has no
  // user pointer of its own).
  static Impl*& Servicing() {
    thread_local Impl* impl = nullptr;
    return impl;
  }

  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
    Impl* self = Servicing();
    if (!self || self->host != host) return 0;
    ENetPeer* peer = nullptr;
    if (LargestFragmentedPacket(host, &peer) <= self->receive_limit) return 0;
    // The whole datagram goes: ENet never starts gathering the packet.
    if (peer->data && std::find(self->too_large.begin(), self->too_large.end(), IdOf(peer)) == self->too_large.end())
      self->too_large.push_back(IdOf(peer));
    return 1;
  }

  PeerId Adopt(ENetPeer* p) {
    if (!p->data) {
      const PeerId id = next_id++;
      p->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
      peers[id] = {p};
    }
    return IdOf(p);
  }

  Peer* Find(PeerId id) {
    auto it = peers.find(id);
    return it == peers.end() ? nullptr : &it->second;
  }

  // One ENet event as ours; false when it is dropped (a closing peer's packet).
  bool Translate(ENetEvent& e, TransportEvent& out) {
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        out.kind = TransportEvent::Kind::Connect;
        out.peer = Adopt(e.peer);
        return true;
      case ENET_EVENT_TYPE_RECEIVE: {
        const PeerId id = IdOf(e.peer);
        const Peer* p = Find(id);
        const bool keep = p && !p->closing;
        if (keep) {
          out.kind = TransportEvent::Kind::Receive;
          out.peer = id;
          out.channel = e.channelID == 1 ? Channel::Stream : Channel::Reliable;
          out.bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
        }
        enet_packet_destroy(e.packet);
        return keep;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        const PeerId id = IdOf(e.peer);
        e.peer->data = nullptr;
        if (!peers.erase(id)) return false;
        out.kind = TransportEvent::Kind::Disconnect;
        out.peer = id;
        out.reason = e.data;
        return true;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
    return false;
  }
};

Transport::Transport() : impl_(std::make_unique<Impl>()) {}

Transport::~Transport() {
  if (impl_->host) {
    // Tell every peer at once, so the other side does not wait for a timeout.
    for (auto& [id, p] : impl_->peers) enet_peer_disconnect_now(p.peer, 0);
    enet_host_flush(impl_->host);
    impl_->host->peerCount = impl_->slots;  // every slot is reset and freed
    enet_host_destroy(impl_->host);
  }
  if (impl_->enet) ReleaseEnet();
}

bool Transport::Listen(const std::string& address, uint16_t port, size_t max_peers) {
  if (!AcquireEnet()) return false;
  ENetAddress a{};
  a.host = ENET_HOST_ANY;
  a.port = port;
  const bool resolved = address.empty() || address == "0.0.0.0" || enet_address_set_host(&a, address.c_str()) == 0;
  ReleaseEnet();
  return resolved && impl_->Create(&a, max_peers);
}

bool Transport::Open(size_t max_peers, const std::string& bind_address) {
  if (bind_address.empty()) return impl_->Create(nullptr, max_peers);
  if (!AcquireEnet()) return false;
  ENetAddress a{};
  a.port = 0;
  const bool resolved = enet_address_set_host_ip(&a, bind_address.c_str()) == 0;
  ReleaseEnet();
  return resolved && impl_->Create(&a, max_peers);
}

void Transport::SetPacketLimits(size_t receive_bytes, size_t send_bytes) {
  impl_->receive_limit = receive_bytes;
  impl_->send_limit = send_bytes;
}

PeerId Transport::Connect(const std::string& address, uint16_t port) {
  if (!impl_->host) return 0;
  ENetAddress a{};
  if (enet_address_set_host(&a, address.c_str()) != 0) return 0;
  a.port = port;
  ENetPeer* p = enet_host_connect(impl_->host, &a, kChannels, 0);
  while (!p && impl_->host->peerCount < impl_->slots) {
    impl_->host->peerCount = std::min(impl_->slots, 2 * impl_->host->peerCount);
    p = enet_host_connect(impl_->host, &a, kChannels, 0);
  }
  if (p) impl_->Grow();
  return p ? impl_->Adopt(p) : 0;
}

bool Transport::Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) {
  Impl::Peer* p = impl_->Find(peer);
  if (!p || p->closing) return false;
  // A stream packet over the MTU goes in unreliable fragments (ENet would otherwise send
  // it reliably); losing one fragment loses the packet, as for a small one.
  const bool reliable = channel == Channel::Reliable;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
  if (!packet) return false;
  if (enet_peer_send(p->peer, static_cast<uint8_t>(channel), packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

void Transport::Disconnect(PeerId peer, uint32_t reason) {
  Impl::Peer* p = impl_->Find(peer);
  if (!p || p->closing) return;
  p->closing = true;
  enet_peer_disconnect_later(p->peer, reason);
}

void Transport::DisconnectNow(PeerId peer, uint32_t reason) {
  Impl::Peer* p = impl_->Find(peer);
  if (!p) return;
  ENetPeer* e = p->peer;
  impl_->peers.erase(peer);
  e->data = nullptr;
  enet_peer_disconnect_now(e, reason);
}

int Transport::Service(int timeout_ms, std::vector<TransportEvent>& events) {
  if (!impl_->host) return -1;
  int added = 0;
  Impl*& servicing = Impl::Servicing();
  Impl* const outer = servicing;
  servicing = impl_.get();
  ENetEvent e;
  int r = enet_host_service(impl_->host, &e, timeout_ms < 0 ? 0 : static_cast<enet_uint32>(timeout_ms));
  impl_->Grow();
  while (r > 0) {
    TransportEvent out;
    if (impl_->Translate(e, out)) {
      events.push_back(std::move(out));
      ++added;
    }
    if (added >= kEventsPerService) break;
    r = enet_host_service(impl_->host, &e, 0);
    impl_->Grow();
  }
  servicing = outer;
  for (PeerId id : impl_->too_large) {
    Impl::Peer* p = impl_->Find(id);
    if (!p || p->closing) continue;
    TransportEvent out;
    out.kind = TransportEvent::Kind::TooLarge;
    out.peer = id;
    events.push_back(std::move(out));
    ++added;
  }
  impl_->too_large.clear();
  return r < 0 ? -1 : added;
}

void Transport::Flush() {
  if (impl_->host) enet_host_flush(impl_->host);
}

bool Transport::IsOpen() const { return impl_->host != nullptr; }

uint16_t Transport::port() const {
  if (!impl_->host) return 0;
  ENetAddress a{};
  if (enet_socket_get_address(impl_->host->socket, &a) != 0) return impl_->host->address.port;
  return a.port;
}

size_t Transport::peerCount() const { return impl_->peers.size(); }

std::string Transport::addressOf(PeerId peer) const {
  const Impl::Peer* p = impl_->Find(peer);
  if (!p) return {};
  char text[64] = {};
  if (enet_address_get_host_ip(&p->peer->address, text, sizeof text) != 0) return {};
  return text;
}

}  // namespace eng::net
