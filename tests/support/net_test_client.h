#pragma once
// A raw protocol client for the room server's tests: the real transport on loopback, every
// message it receives kept in order until a test takes it. Waits poll with a deadline.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/protocol.h"
#include "engine/net/transport.h"

namespace test {

// One message of every type with every field away from its default: the codec tests'
// cases and the fuzz tests' seeds.
std::vector<eng::net::Message> SampleMessages();

class NetTestClient {
 public:
  static constexpr int kWaitMs = 3000;

  NetTestClient() = default;
  // Connects from this loopback address (127.0.0.N) instead of the system's choice: what a
  // client on another machine looks like to the server's bans. Before Connect.
  void SetLocalAddress(const std::string& address) { local_address_ = address; }
  // The connection id presented in Hello; ConnectAndHello keeps the one Welcome gives.
  void SetToken(const std::string& token) { token_ = token; }
  const std::string& token() const { return token_; }
  // Connects to the server on loopback; false if no connection came up in time.
  bool Connect(uint16_t port, int timeout_ms = kWaitMs);
  // Connect, Hello, then Welcome and the first room list taken off the inbox.
  bool ConnectAndHello(uint16_t port, const std::string& nick, const std::string& user_id,
                       const std::string& version = "1.0");

  // Encodes with the server's bound, so tests can send what the server must refuse.
  void Send(const eng::net::Message& m);
  void SendRaw(std::span<const uint8_t> bytes, eng::net::Channel channel);
  // Creates or joins; the Joined, or nullopt when refused (refusal() tells why).
  std::optional<eng::net::Joined> Create(eng::net::CreateRoom m);
  std::optional<eng::net::Joined> Join(const std::string& room, const std::string& password = {});
  const std::optional<eng::net::Refused>& refusal() const { return refusal_; }

  // Receives for up to timeout_ms; returns when nothing more is ready.
  void Pump(int timeout_ms = 0);
  // Takes the first kept message of type T, receiving until one comes or the time is up.
  template <class T>
  std::optional<T> Wait(int timeout_ms = kWaitMs) {
    if (!WaitIndex(eng::net::Message(std::in_place_type<T>).index(), timeout_ms)) return std::nullopt;
    return Take<T>();
  }
  // Takes the first kept message of type T that `pred` accepts, receiving until one comes.
  template <class T, class P>
  std::optional<T> WaitFor(P pred, int timeout_ms = kWaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      for (auto it = inbox_.begin(); it != inbox_.end(); ++it)
        if (auto* x = std::get_if<T>(&*it); x && pred(*x)) {
          T out = std::move(*x);
          inbox_.erase(it);
          return out;
        }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      Pump(5);
    }
  }
  // The lobby's news of a room: the first room in a kept RoomsChanged that `pred` accepts,
  // taken out of it, receiving until one comes; and the same for a removed name.
  std::optional<eng::net::RoomSummary> WaitRoom(const std::function<bool(const eng::net::RoomSummary&)>& pred,
                                                int timeout_ms = kWaitMs);
  bool WaitRoomRemoved(const std::string& name, int timeout_ms = kWaitMs);
  // Kept messages of type T, not taking them.
  template <class T>
  std::vector<T> Kept() const {
    std::vector<T> out;
    for (const auto& m : inbox_)
      if (auto* x = std::get_if<T>(&m)) out.push_back(*x);
    return out;
  }
  void ClearInbox() { inbox_.clear(); }
  // Every kept message, taken, in the order received.
  std::vector<eng::net::Message> TakeAll() { return std::exchange(inbox_, {}); }

  // Receives until the server disconnects us; its code, or nullopt if it did not in time.
  std::optional<eng::net::DisconnectReason> WaitDisconnected(int timeout_ms = kWaitMs);
  bool connected() const { return connected_; }
  // Leaves properly and waits for the server's acknowledgement.
  void Close();
  // Messages that did not decode: always a server fault.
  int undecodable() const { return undecodable_; }

 private:
  bool WaitIndex(size_t index, int timeout_ms);
  // Joined, or nullopt with refusal() set when the server refused, or on time-out.
  std::optional<eng::net::Joined> AwaitJoined();
  template <class T>
  std::optional<T> Take() {
    for (auto it = inbox_.begin(); it != inbox_.end(); ++it)
      if (auto* x = std::get_if<T>(&*it)) {
        T out = std::move(*x);
        inbox_.erase(it);
        return out;
      }
    return std::nullopt;
  }
  void Handle(eng::net::TransportEvent& e);

  std::string local_address_, token_;
  eng::net::Transport transport_;
  eng::net::PeerId server_ = 0;
  bool connected_ = false;
  std::optional<eng::net::DisconnectReason> disconnect_;
  std::vector<eng::net::Message> inbox_;
  std::optional<eng::net::Refused> refusal_;
  int undecodable_ = 0;
};

}  // namespace test
