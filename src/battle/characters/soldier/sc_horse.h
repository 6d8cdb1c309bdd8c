#pragma once
// A mount on the battlefield: a rigid body driven by the throttle and steer its rider sets
// every frame, following the ground by rays, posed by legacy clips chosen by speed and
// turning, with step, idle, pain and death sounds. The owning copy simulates it; other
// copies show what the state stream brings.
#include <vector>

#include "data/records/animation.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_game;
class sc_man;
class sc_body_death;
namespace eng {
struct NetworkPlayer;
class Animation;
class AudioClip;
class AudioSource;
class NetworkView;
class Renderer;
}  // namespace eng

class sc_horse : public eng::Behaviour {
  ENG_COMPONENT(sc_horse, eng::Behaviour)
 public:
  bool death = false;
  bool create = false;  // a body model has been built
  bool TEMP_ISMINE = true;
  bool visible = false;
  bool optimize_grounded = false;
  int horse = 0;  // object index of the model to show; a change rebuilds the body
  int health = 500;
  int health_max = 500;
  int team = 0;  // 2 once its rider died
  int team_spawn = -1;
  int animal_type = 0;
  int material = 0;
  int man_id = 0;  // network view id of the rider
  int lod = 0;
  int lod_visible = 0;
  float speed = 50;
  float quckly = 10;
  float throttle = 0;
  float steer = 0;
  float steer_throttle = 1;
  float anim_speed_death = 1;
  eng::Vector3 velocity;
  EnumAnimAnimal anim = EnumAnimAnimal::none;
  EnumAnimAnimal anim_network = EnumAnimAnimal::none;
  int rb_constraints = 0;  // RigidbodyConstraints bits while not grounded by ray
  eng::Ref<eng::Animation> anim_component;
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::AudioSource> audio_source_voice;
  eng::Ref<eng::Collider> collision;       // body, on the team layer
  eng::Ref<eng::Collider> collision_head;  // "collider_head"
  eng::Ref<eng::Collider> collision_move;
  eng::Ref<eng::Transform> bone;  // saddle point
  eng::Ref<eng::Transform> body;
  eng::Ref<eng::Transform> abdomen, thorax, spine_2, spine_3, neck, neck2;
  eng::Ref<sc_game> script_game;
  eng::Ref<eng::NetworkView> net_view;
  eng::Ref<sc_man> script_man;       // rider
  eng::Ref<sc_man> script_man_busy;  // soldier mounting or walking to it
  bool grounded = false;
  eng::Vector3 bone_pos, bone_rot;
  eng::Vector3 body_rotation;
  eng::Vector3 normal, normal_point, normal_direction;
  float magnitude = 0;
  float current_speed = 0;
  float anim_speed = 0;
  float throttle_temp = 0;
  float steer_temp = 0;
  float grounded_ray_timer = 0;
  float sound_timer = 0;
  float idle_timer = 0;
  float speed_steer = 1;
  float temp_distance = 0;
  float ray_position_lerp = 0;
  int current_horse = 0;
  int update_timer_01 = 0;
  int team_spawn_old = -1;
  int temp_sound_index = 0;
  eng::Vector3 temp_direction_anim, temp_direction, temp_velocity, temp_force, temp_angle;
  std::vector<eng::Ref<eng::Renderer>> lod_mesh;
  eng::RaycastHit ray_cast;

  void SetThrottle(float throttle, float steer);
  void SetTeam(int team);
  void SetTeamSpawn(int team);
  void Damage(float damage, int material, sc_man* killer);
  // A blow's damage for the owner and its sound for the others, naming the attacker's view
  // (0 for none); taken under the blow rule (sc_blow_check.h).
  void DamageNet(int damage, int attacker);
  void DamageALLNet(int attacker);
  // Whether a received blow naming that attacker may be taken; logs a drop.
  bool AcceptBlowCall(const char* call, int attacker) const;
  void SetOwner();
  void SetOwnerNet(std::shared_ptr<eng::NetworkPlayer> player);
  void SetViewID(eng::NetworkView* rider_view);
  void SetViewIDNet(int id);
  void ManDeath();
  void Dismount();
  void Death();
  void CreateBody(int index);
  void FindBones();
  void AddAnimClips();
  void AddLODController();
  void CheckLod();
  void PlayAnim(EnumAnimAnimal clip, float speed);
  void FootSteps();
  void PlaySoundEffect(const eng::AssetRef<eng::AudioClip>& clip, float volume);
  void PlaySoundVoice(const eng::AssetRef<eng::AudioClip>& clip, float volume);
  void OptimizeGrounded(bool on);
  void FindManID();
  void OutArea();
  void ResetThrottle();
  void DestroyObject();
  void DestroyAnimation();
  sc_body_death* AddDeathController();

  // The clip (and clip state) name of a legacy horse clip; "" outside the enum.
  static const char* AnimName(EnumAnimAnimal clip);
  static constexpr int kAnimCount = 16;

  static void Reflect(eng::TypeBuilder<sc_horse>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
