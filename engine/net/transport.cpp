#include "engine/net/transport.h"

#include <enet/enet.h>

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

}  // namespace

struct Transport::Impl {
  bool enet = false;
  ENetHost* host = nullptr;
  PeerId next_id = 1;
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
    return host != nullptr;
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

bool Transport::Open(size_t max_peers) { return impl_->Create(nullptr, max_peers); }

PeerId Transport::Connect(const std::string& address, uint16_t port) {
  if (!impl_->host) return 0;
  ENetAddress a{};
  if (enet_address_set_host(&a, address.c_str()) != 0) return 0;
  a.port = port;
  ENetPeer* p = enet_host_connect(impl_->host, &a, kChannels, 0);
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
  ENetEvent e;
  int r = enet_host_service(impl_->host, &e, timeout_ms < 0 ? 0 : static_cast<enet_uint32>(timeout_ms));
  while (r > 0) {
    TransportEvent out;
    if (impl_->Translate(e, out)) {
      events.push_back(std::move(out));
      ++added;
    }
    if (added >= kEventsPerService) break;
    r = enet_host_service(impl_->host, &e, 0);
  }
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

}  // namespace eng::net
