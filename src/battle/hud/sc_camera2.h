#pragma once
// The battle camera rig: a chain of pivots that follows a target (the player's soldier, a
// watched soldier, a siege engine's camera point, or nothing for the free camera), turns
// with touch drags or the mouse, keeps out of walls, zooms by the field of view, shakes
// after explosions and has a first-person view with arm models. One per scene.
#include <memory>
#include <vector>

#include "data/records/battle.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class Camera;
}
class sc_game;
class sc_man;
class sc_exit_arrow;
class sc_post_process;

class sc_camera2 : public eng::Behaviour {
  ENG_COMPONENT(sc_camera2, eng::Behaviour)
 public:
  static sc_camera2* instance;

  eng::Ref<sc_post_process> script_post_process;
  eng::Ref<sc_game> script_game;
  bool mobile = false;  // touch look input; the mouse when clear
  // Set each frame by a scene panel over play that takes clicks (the arena's entry and bet
  // panels): the pointer is free while it stands.
  bool panel_wants_pointer = false;
  bool local_rotation = false;
  bool raycast = true;
  bool controll = true;
  int mask = ~0;  // layers of the obstacle test
  eng::Ref<sc_exit_arrow> arrow;
  std::vector<std::shared_ptr<ClassCameraType>> camera_type_man;  // presets by EnumCamera
  std::shared_ptr<ClassCameraType> camera_type;
  eng::Ref<sc_man> target_man;
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::Transform> camera_root;
  eng::Ref<eng::Transform> camera_children;
  eng::Ref<eng::Transform> camera_children_root;
  eng::Ref<eng::Transform> camera_transform;
  eng::Ref<eng::Transform> camera_main_transform;
  eng::Ref<eng::Transform> ray_point;
  eng::Ref<eng::Transform> head;
  eng::Ref<eng::Transform> hand_l, hand_r, fofearm_l, fofearm_r;
  eng::Ref<eng::Camera> main_camera;
  eng::Ref<eng::Camera> fon_main_camera;
  float speed = 10;
  float rotation_speed = 50;
  float rotate_y = 0;
  float rotate_x = 0;
  float explosion_effect = 0;
  int index = 0;
  eng::Vector2 view;
  eng::Vector3 start_position;
  eng::Vector3 start_rotation;
  eng::Vector3 rotation;  // the look drag of the touch scan, pixels
  eng::Vector2 explosion_pos;
  eng::Vector2 explosion_target_pos;
  bool snap_target = false;
  bool create_hands = false;
  bool rotate = false;
  float rotate_timer = 0;
  float speed_target = 10;
  float view_hor = 0;
  float view_ver = 0;
  float view_x = 0;
  float view_y = 0;

  void SetCamera(int _index, eng::Transform* _target);
  void SetTarget(eng::Transform* _target);
  void SetTargetNull();
  void SetRotationHor(float _angle);
  void NextCamera();
  eng::Vector2 GetRotation() const;
  void ExplosionEffect(float _power);
  void LookToTarget(const eng::Vector3& _point, float _factor, float _height);
  void CreateHands();
  void ActivateHands(bool _activate);
  void SetHands(bool _activate);

  // The current preset, or null when the table has no entry for `index`.
  const ClassCameraType* Preset() const { return camera_type.get(); }
  // Desktop play in a window holds the pointer (hidden, relative movement) while nothing on
  // screen needs it; these say whether it is held now, or free for clicking the HUD.
  bool PointerHeld() const { return pointer_held_; }
  bool PointerFree() const;
  // The pitch range of the mouse look in the current preset: a third-person camera stays
  // above its pivot's ground and never looks so far down that it sits over the head. Touch
  // look keeps -90..90.
  eng::Vector2 PitchRange() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<sc_camera2>& t);

 private:
  bool FirstPerson() const;
  // The late step's parts: glide to and turn with the target, the free flight, and the
  // touch scan that finds the next frame's look drag.
  void Follow(eng::Transform* _target, float _dt);
  void FreeFlight(float _dt);
  void ScanTouches();
  // Pointer hold: wanted on a desktop with a window while no battle window, pause, squad map
  // or held Tab needs the pointer; taken and given back once per change.
  bool WantsPointer() const;
  void HoldPointer(bool _on);
  // The main camera kept out of the bodies between it and the followed soldier, and above
  // the ground under it.
  void KeepCameraClear();

  bool pointer_held_ = false;       // the hold this rig took
  bool pointer_just_held_ = false;  // the frame the hold was taken: its movement is the trip back
};
