#pragma once
// The soldier's state stream. Online the machine that owns the soldier's view writes its
// pose, velocities, vital numbers, outfit indices, flags and a few animator values; every
// other copy reads them and glides toward them. Offline the component and the view go at
// creation and the soldier runs itself.
#include <string>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/net/network.h"

class sc_man;
namespace eng {
class Rigidbody;
}

// A tri-state: not decided yet, no, yes.
enum class EnumBool { None = 0, False = 1, True = 2 };

// The stream's warning about dropped packets: one line, then at most one a few seconds, with
// how many went in between, so a flood of bad packets does not flood the log.
class StreamDropLog {
 public:
  void Drop(const std::string& who, const std::string& why);
  int dropped() const { return dropped_; }

 private:
  int dropped_ = 0;
  int unlogged_ = 0;
  double next_line_ = 0;
};

// Reads a stream's values in order into a packet's locals; the first missing or mistyped
// one names itself, and nothing after it is read.
class StreamReader {
 public:
  explicit StreamReader(eng::NetworkStream& s) : s_(s) {}
  template <class T>
  StreamReader& operator()(T& out, const char* name) {
    if (!fault_.empty()) return *this;
    ++n_;
    if (!s_.ReceiveNext(out)) fault_ = "value " + std::to_string(n_) + " (" + name + ") missing or of another kind";
    return *this;
  }
  const std::string& fault() const { return fault_; }

 private:
  eng::NetworkStream& s_;
  int n_ = 0;
  std::string fault_;
};

class sc_man_network : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(sc_man_network, eng::Behaviour)
 public:
  eng::Ref<sc_man> script_man;
  eng::Ref<eng::Rigidbody> rigid_body;
  EnumBool is_mine = EnumBool::None;
  float rot_hor = 0, rot_ver = 0;
  eng::Vector3 correctPlayerPos;
  eng::Vector3 correctPlayerRot;
  eng::Vector3 aim_point_rot;
  eng::Vector3 velocity;
  eng::Vector3 current_velocity;
  eng::Vector2 direction_defend;

  // The values before the animator part; a copy without an animator reads only these.
  static constexpr int kBaseValues = 24;
  // Jumps instead of gliding beyond this distance.
  static constexpr float kJumpDistance = 3;

  void OnSerializeNetworkView(eng::NetworkStream& stream) override;
  // Packets refused so far (tests read it).
  int droppedPackets() const { return drops_.dropped(); }

  static void Reflect(eng::TypeBuilder<sc_man_network>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Write(eng::NetworkStream& stream);
  void Read(eng::NetworkStream& stream);
  // Frame time as the soldier counts it.
  float FrameTime() const;

  StreamDropLog drops_;
  bool streamed_ = false;  // a packet has been applied to this copy
};
