#pragma once
// A siege engine's state stream. Online the copy that owns the engine's view writes its pose,
// velocity, clip, spawn slots, health, controlling place, clip speed, turret, crew flags and
// the crew's view ids; every other copy checks it, writes it into the engine and glides
// toward the pose. Offline the component and the view go at creation.
#include <string>

#include "battle/characters/soldier/sc_man_network.h"

class sc_siege;

class sc_siege_network : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(sc_siege_network, eng::Behaviour)
 public:
  eng::Ref<sc_siege> script_siege;
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Vector3 correctPlayerPos;
  eng::Vector3 correctPlayerRot;
  eng::Vector3 velocity;
  eng::Vector3 turret_angle;

  // The values before the crew ids: the twelve of the engine and the count of ids after them.
  static constexpr int kBaseValues = 13;
  // Jumps instead of gliding beyond this distance.
  static constexpr float kJumpDistance = 3;

  void OnSerializeNetworkView(eng::NetworkStream& stream) override;
  // Packets refused so far (tests read it).
  int droppedPackets() const { return drops_.dropped(); }

  static void Reflect(eng::TypeBuilder<sc_siege_network>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Read(eng::NetworkStream& stream);

  StreamDropLog drops_;
};
