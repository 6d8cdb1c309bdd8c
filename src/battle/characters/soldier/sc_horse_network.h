#pragma once
// The horse's state stream: the owner writes its pose, velocity, body lean, model, vital
// numbers, team, rider and clip; other copies check it and glide toward it. Offline the
// component and the view go at creation.
#include "battle/characters/soldier/sc_man_network.h"

class sc_horse;

class sc_horse_network : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(sc_horse_network, eng::Behaviour)
 public:
  eng::Ref<sc_horse> script_horse;
  eng::Ref<eng::Rigidbody> rigid_body;
  EnumBool is_mine = EnumBool::None;
  eng::Vector3 correctPlayerPos;
  eng::Vector3 correctPlayerRot;
  eng::Vector3 velocity;
  eng::Vector3 body_rotation;

  static constexpr float kJumpDistance = 3;

  void OnSerializeNetworkView(eng::NetworkStream& stream) override;
  int droppedPackets() const { return drops_.dropped(); }

  static void Reflect(eng::TypeBuilder<sc_horse_network>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Read(eng::NetworkStream& stream);

  StreamDropLog drops_;
};
