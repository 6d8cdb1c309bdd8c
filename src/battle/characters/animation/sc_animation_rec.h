#pragma once
// Authoring tools for the bone clips: sc_animation_rec samples, frame by frame, a rig that
// the engine's animation controller or clip player moves and writes each frame's 16 bone
// poses into a target clip; sc_animation_controller shows one of several animated objects
// at a time and steps through them with a click. Neither runs in play.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class sc_animation_clip;
class sc_animation_man;
namespace eng {
class Animation;
class Animator;
namespace UI {
class Text;
}
}  // namespace eng

class sc_animation_rec : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_rec, eng::Behaviour)
 public:
  static constexpr int kFramesPerSecond = 60;
  // The stored switch of the developer keys: without it P does nothing.
  static constexpr const char* kDeveloperKeys = "developer_keys";

  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Animation> animation;
  eng::Ref<sc_animation_man> animation_man;
  eng::Ref<sc_animation_clip> rec_animation;
  std::vector<eng::Ref<sc_animation_clip>> animations;
  bool angle_180_hands = false;
  bool reset_x = false;
  bool reset_y = false;
  bool reset_z = false;
  bool play = false;
  int frame = 0;
  eng::Vector3 offset_pos;
  eng::Vector3 reset_pos;

  void Start() override;
  void Update() override;
  // Starts a take over: frame 0, the target clip emptied, the rig's driver playing.
  void Rec();
  // Samples the rig into one frame when a take runs (the frame step without the key).
  void RecordFrame();
  // Editor command: the reference list is the battle manager's bone clip table.
  void CommandSetAnims();

  // The soldier's animation events the rig's clips may carry: nothing to do here.
  void DefenceEnemy() {}
  void KickFalse() {}
  void StartKick() {}
  void EndKick() {}
  void Shoot() {}
  void ActivateArrow() {}
  void ActivateArrowFalse() {}
  void ActivateArrowFalse2() {}
  void BowReleaseSound() {}
  void DoingLocalFalse() {}
  void HitFalse() {}
  void SelectWeaponSound() {}
  void SelectWeaponFalse() {}
  void Mount() {}
  void Dismount() {}

  static void Reflect(eng::TypeBuilder<sc_animation_rec>& t);

 private:
  bool Recording() const;
};

// Shows the objects of `anim` one at a time; a left click moves to the next.
class sc_animation_controller : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_controller, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> anim;
  eng::Ref<eng::UI::Text> text_anim;
  int index = 0;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_animation_controller>& t);
};
