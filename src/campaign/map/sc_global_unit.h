#pragma once
// Components of the map-unit object template: the map unit itself (an army, town, castle,
// village or port), a building's town logic, an army's mover with its walking figure, and
// the army's bot.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/math/math.h"
#include "campaign/map/sc_global_fight.h"

namespace eng {
class TextMesh;
class Mesh;
class MeshFilter;
class MeshRenderer;
struct RaycastHit;
}  // namespace eng

class sc_info;
class sc_global_game;
class sc_global_move;
class sc_global_bot;
class sc_global_build;
class sc_global_anim;

// The icon an army shows: its marching figure, its ship or its camp.
enum class EnumGlobalMove { Ground = 0, Water = 1, Camp = 2 };

// A map unit: binds the map object to its record and keeps the numbers the map reads
// (soldier counts, marching weight, strength), its sector, its label and markers; refills
// and heals its soldiers on slow timers, changes owner when taken and goes home when beaten.
class sc_global_unit : public eng::Behaviour {
  ENG_COMPONENT(sc_global_unit, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassInventoryItem>> inventory;
  std::vector<int> wounded_unit;                // healing queue: positions in the record's `unit`
  std::vector<eng::Ref<eng::Transform>> friend_;  // on a building: the armies hidden in it ("friend")
  std::shared_ptr<ClassGlobalMapUnit> global_unit;
  std::shared_ptr<ClassGlobalSector> sector = std::make_shared<ClassGlobalSector>();  // inactive until filed
  eng::Ref<sc_global_fight> fight;  // the automatic battle it takes part in
  int index = 0;
  int power = 0;
  int power_index = 1;  // 3 for buildings and armies hidden in one
  int new_clan = -1;    // an owner change held back until the automatic battle ends
  bool siege = false;   // the older map menus' siege build-up has finished against it
  int d_throne = 0;
  int fire_stone = 0;
  bool player = false;
  bool hide = false;  // the army is inside a building
  bool draw_name = false;
  bool player_controll = false;
  eng::Color color{0, 0, 0, 0};
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_bot> script_bot;
  eng::Ref<sc_global_move> script_move;
  eng::Ref<sc_global_build> script_build;
  eng::Ref<sc_info> script_info;
  eng::Ref<eng::TextMesh> name_text_mesh;
  eng::Ref<eng::TextMesh> name_text_mesh_fon;
  eng::Ref<eng::Transform> king_ob;
  eng::Ref<eng::Transform> star_ob;
  eng::Ref<eng::Transform> flag_ob;
  float camera_timer = 0;
  float camera_timer_max = 1;
  float loss_timer = 0.2f;
  float timer_10 = 0;
  float timer_10_hide = 0;
  float timer_30 = 0;
  std::string name_text;
  int font_size = 100;
  int activate_king_calls = 0;  // how often the crown and star were refreshed

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // This unit has reached `_unit`: the encounter.
  void HitUnit(sc_global_unit* _unit);
  void ColculateSolders();
  void CalculatePower();
  void ColculateCharacters();
  // ---- the soldier list; each ends with ColculateSolders ----
  void AddSolders(const std::shared_ptr<ClassGlobalTypeUnit>& _solders);
  void AddSoldersSingle(const std::shared_ptr<ClassGlobalTypeUnit>& _solders, bool _insert);
  void AddSoldersNew(const std::shared_ptr<ClassGlobalTypeUnit>& _solders);
  void AddSoldersClan(int _min, int _max);
  void AddSoldersOldClan(int _min, int _max);
  void AddUnits(bool _add, const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& _units);
  void RemoveSolders(int _solder);
  void RemoveSolder(const std::shared_ptr<ClassGlobalTypeUnit>& _unit);
  void RomoveAllUnits();
  void SetSquadSkills();
  // ---- the bot's truce with one unit ----
  void SetIgnoreUnit(int _unit);
  void CheckIgnoreUnit();
  void IgnoreUnitFalse();
  // ---- name, colour and markers ----
  void InCamera();
  void ActivateName(bool _activate);
  void DrawName();
  void LoadName();
  void LoadNameText();
  void SetColor();
  void ActivateKing();
  void ActivateFlag();
  // ---- automatic battles, owner changes and defeat ----
  void ActivateComponents(bool _index);
  void FightFalse();
  void NewClan(int _clan);
  void Loss(const std::shared_ptr<ClassGlobalMapUnit>& _unit);
  void RestoreLord();
  // ---- internal steps ----
  void StartLoss();
  void AddToSector();
  void RestoreWoundedUnits();
  void AddWoundedUnits();
  void AddSoldierTimer();
  void Timer10();
  void Timer30();
  void Timer10Hide();

  static void Reflect(eng::TypeBuilder<sc_global_unit>& t);

 private:
  bool Paused() const;
  // Checked look-ups: null (logged) when the content or a damaged slot names nothing there.
  ClassClan* ClanAt(int clan, const char* why) const;
  std::shared_ptr<ClassGlobalUnit> UnitType(const ClassGlobalTypeUnit& entry, const char* why) const;
};


// The walking figure of a marching army: swaps its walk meshes.
class sc_global_anim : public eng::Behaviour {
  ENG_COMPONENT(sc_global_anim, eng::Behaviour)
 public:
  bool run = false;
  float speed = 0.1f;
  eng::AssetRef<eng::Mesh> idle_mesh;
  std::vector<eng::AssetRef<eng::Mesh>> run_mesh;
  eng::Ref<eng::MeshFilter> mesh_filter;
  eng::Ref<eng::MeshRenderer> mesh_renderer;
  int run_frame = 0;
  float timer = 0;
  bool hide = false;

  void Update() override;
  void Idle();
  // True makes the figure visible.
  void Hide(bool _hide);
  void Run();
  static void Reflect(eng::TypeBuilder<sc_global_anim>& t);
};

// Moves one army across the map: straight lines to a point or a map unit at a speed set by
// the army's size, its riders and at sea the player's fleet; follows the ground, switches
// between its figure, ship and camp, and reports reaching its target unit.
class sc_global_move : public eng::Behaviour {
  ENG_COMPONENT(sc_global_move, eng::Behaviour)
 public:
  // What the army is busy with.
  enum class EnumDoing { idle = 0, attack = 1, defence = 2, attack_now = 3, siege = 4 };
  bool move = false;  // the army is travelling
  bool out_camera = false;
  bool camp = false;  // the army has pitched camp
  EnumDoing doing = EnumDoing::idle;
  std::vector<eng::Vector3> points;
  std::vector<int> dialog = std::vector<int>(4);  // dispositions by EnumDialogMove
  float speed = 20;
  float local_speed = 0;
  float timer = 0;
  float timer_max = 1;
  float timer_temp = 0;
  float delta_time = 0;
  eng::Ref<eng::Transform> target;  // the map unit travelled to, if any
  eng::Ref<sc_global_build> enemy_siege;
  eng::Vector3 target_position;
  eng::Vector3 point_position;
  bool have_point = false;
  int nma_point = 0;
  EnumGlobalMove icon_index = EnumGlobalMove::Ground;
  eng::Ref<eng::Transform> body;
  eng::Ref<eng::Transform> icon_player;
  eng::Ref<eng::Transform> icon_ship;
  eng::Ref<eng::Transform> icon_camp;
  std::shared_ptr<ClassPathPoint> point;
  eng::Ref<sc_global_unit> script_target;  // the map unit of `target`
  eng::Ref<sc_global_unit> script_target_build;
  eng::Ref<sc_global_unit> target_friend;
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_bot> script_bot;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_anim> script_anim;
  float target_timer = 0;
  int old_point = 0;

  void Start() override;
  void Update() override;

  // Travels to the point, or to the map unit `_target` (whose position then replaces it).
  void Go(const eng::Vector3& _position, eng::Transform* _target);
  void Stop();
  // Enters (true) or leaves (false) the building `_target`.
  void Hide(bool _hide, eng::Transform* _target);
  void UpdateIcon();
  void CreateDefaultIcon();
  void Siege(sc_global_unit* _unit);
  void SiegeFalse();
  void TargetFriend(sc_global_unit* _target);
  void TargetFriendFalse();
  void RandomNearPosition(int _radius);
  // True when the army is near the camera: the icons show and it moves every frame.
  void HideIcon(bool _hide);
  void Move(float _delta_time);
  void ActivateIcon(EnumGlobalMove _index);
  void CreateIcon(int _index);
  void CreateShip(int _index);
  void CreateCamp(int _index);
  void OutCamera(bool _out);
  eng::Vector3 PositionNormal(const eng::Vector3& _position) const;
  void CanGo();
  void FindNearPoint(const eng::Vector3& _position);
  void NextPoint();
  void NextNMAPoint();

  static void Reflect(eng::TypeBuilder<sc_global_move>& t);

 private:
  // The ground under the army: a ray from 500 m above, 1000 m long, against the map's
  // unit and ground layers but not the army's own layer (it never stands on itself or on
  // another army). False when nothing is under it.
  bool GroundBelow(eng::RaycastHit& hit) const;
  // Puts the army on the ground under it; boarding or landing swaps the ship and the figure.
  void SettleOnGround();
  // A fresh icon from the template under `body`, inactive; the old one destroyed.
  eng::Transform* MakeIcon(eng::Ref<eng::Transform>& slot, const std::string& path);
  void PointInRadius();
};

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_bot.h"
