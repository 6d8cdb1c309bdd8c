#pragma once
// The local player's controller, on "Game" beside the battle manager: steers one soldier
// from the HUD's touch controls or the keyboard and mouse, locks on to enemies and assists
// the aim, fills the status bars, and runs the spectator view while there is no soldier.
#include <vector>

#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "data/resources.h"
#include "engine/assets/asset.h"
#include "engine/canvas/graphics.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
}
class sc_man;
class sc_horse;
class sc_siege;
class sc_game;
class sc_info;
class sc_fight;
class sc_language;
class windows;

class sc_player : public eng::Behaviour {
  ENG_COMPONENT(sc_player, eng::Behaviour)
 public:
  bool find_enemy = false;  // auto-aim ("aim")
  eng::Ref<in_joystick> joystick;
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_man> script_man_enemy;
  eng::Ref<sc_horse> script_near_horse;
  eng::Ref<sc_siege> script_near_siege;
  eng::Ref<sc_camera2> script_camera;
  eng::Ref<sc_game> script_game;
  std::vector<eng::AssetRef<eng::Texture>> textures;  // 1 enemy bar background, 2 its fill
  std::vector<eng::UI::SpriteRef> texture_use;       // use button: 0 horse, 1 + siege kind
  std::vector<int> cameras;                            // the presets the player cycles through
  eng::Ref<eng::Transform> squad_menu;
  eng::Ref<eng::Transform> squad_man_menu;
  std::shared_ptr<ResourcesTransform> target_plane_ob;  // template of the target marker
  eng::Ref<sc_language> language;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_input> script_input;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_fight> script_fight;
  int layer_mask_cross = ~0;
  eng::Ref<sc_enemy_point> target_plane;
  bool cursor_lock = false;
  float timer_next_target = 0;
  float timer_find = 0;
  float timer_attack_direction = 0;
  eng::Vector3 attack_direction;
  eng::Vector3 camera_ray_pos;
  int cam_index = 0;  // "cam"
  int cam_spec_index = 0;

  // Scratch of one frame (the fractions are the last displayed).
  float run_timer = 0;
  float health_procent = 0;
  float health_horse_procent = 0;
  float health_shield_procent = 0;
  eng::Vector3 temp_direction;
  bool temp_vehicle = false;
  float temp_distance = 0;
  float temp_angle = 0;
  float temp_angle_diff = 0;
  float temp_height = 0;
  eng::Vector3 temp_position;
  eng::Vector3 temp_rotation;
  eng::Vector3 temp_velocity;
  eng::Vector3 temp_cross_pos;
  eng::Vector2 temp_pos;

  void Save();
  void Load();
  void SetPlayer(sc_man* _man);
  void SetHorse(bool _horse);
  void ResetPlayer();
  void PlayerDeath();
  void ShowDeathAdvert();
  void UpdateWeaponIcon();
  void OpenSelectWeapon();
  void SelectWeapon();
  void HideBlock();
  void OpenLevel();
  void FindHorse();
  void FindSiege();
  void FindEnemy();
  void AddExperience(int _amount);
  void ExperienceEffect();
  void HitEffectFalse();
  void NextCamera();
  void NextCameraFree();
  void NextCameraBot();
  void NextCameraBotOld();
  void NextCameraTarget();
  void PrevCameraTarget();

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<sc_player>& t);

  // Entry `cam_index` of `cameras` (0 without presets).
  int CameraEntry() const;
  // The yaw the lock and the assist compare with: the rig's child pivot when riding, else its root.
  float ReferenceYaw() const;
  // The yaw (0..360) looking along `d`, snapped to a quarter: 0..4, halves to the even one.
  static int SnapQuarter(const eng::Vector3& d);
  // The drop height a ranged aim adds over `distance` with the target `height` above the shooter.
  static float DropHeight(float distance, float height);

 private:
  sc_input* Hud() const;
  const ClassCameraType* PresetOf(int index) const;
  void SiegeAimMarker(sc_siege& s);
  const ClassCameraType* CurrentPreset() const;
  float RootYaw() const;
  bool Mobile() const;
  void SoldierStep(float dt);
  void AttackDirectionStep(float dt);
  void MoveStep();
  void AttackStep();
  void ButtonsStep();
  void ZoomRunStep();
  void VehicleStep(float dt);
  void StatusBars(float dt);
  void TargetMarker();
  void CrosshairRay();
  void AimAssist(float dt);
  void SpectatorStep(float dt);
  void ObjectiveMarkers();
  void BombMarkers(sc_input& hud);
  void StepCameraTarget(int step);
  void PlaceMarker(eng::RectTransform* marker, const eng::Vector3& world);
  bool cursor_locked_ = false;  // the lock this controller applied
  eng::Ref<sc_siege> aim_engine_;  // the engine whose aim point temp_cross_pos holds
};
