#pragma once
// The field-battle driver on the object "Fight": drives a campaign battle (mode 0) or a custom
// battle (mode 9). It turns both sides' armies into reserves, scales them to the battle size,
// queues the first wave and the catapults, places soldiers in grids facing the enemy, sends
// reinforcement waves, books every casualty in the armies' count records and ends the battle.
// The soldiers and their AI read the close-battle and attack switches, the castle battle's
// tactic points and facing angles.
//
// sc_fight.cpp: start-up, the frame step, building and scaling the armies.
// sc_fight_spawn.cpp: formations, spawning, reinforcements, siege engines and stones.
// sc_fight_end.cpp: casualties, experience, the end, saving and restarts.
// sc_fight_custom.cpp: the custom battle's armies when no window has composed them.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/scene.h"
#include "data/records/units.h"
#include "engine/core/object.h"

class sc_game;
class sc_info;
class sc_fight_info;
class sc_siege;
class windows;
struct ClassFightPlaces;
namespace eng {
class AudioSource;
}

class sc_fight : public eng::Behaviour {
  ENG_COMPONENT(sc_fight, eng::Behaviour)
 public:
  // ---- scene choices ----
  bool castle = false;
  bool near_battle = false;  // close battle: bots search nearer, no catapults, no pause
  bool start_points = false;
  bool water_fight = false;
  bool can_attack = false;  // attackers may leave their assault points
  bool update_solders = true;
  bool rotate_points = true;
  bool set_fight_time = false;
  bool set_deactive_trees = false;
  bool alone = false;
  bool fire_stone_active = true;
  bool fight_ready = false;  // the horn has sounded
  eng::Ref<eng::Transform> input_ob;
  eng::Ref<eng::Transform> enemy_point, friend_point;
  eng::Ref<eng::AudioSource> audio_horn;
  std::vector<eng::Ref<eng::Transform>> spawn_unit;
  std::vector<eng::Ref<eng::Transform>> spawn_near_fight;
  std::vector<std::shared_ptr<ClassInt>> spawn_combination;  // pairs of spawn_unit indexes, near to far
  std::vector<eng::Ref<eng::Behaviour>> siege_ship;          // sc_siege_old
  std::vector<eng::Ref<eng::Behaviour>> support_area;        // sc_area
  std::vector<std::shared_ptr<ClassFS>> fight_sit = {std::make_shared<ClassFS>(), std::make_shared<ClassFS>()};
  std::vector<int> fire_stones = {0, 0};  // left per side

  // ---- queue, reserves and armies ----
  std::vector<std::shared_ptr<ClassFU>> FU;  // the spawn queue
  std::vector<std::shared_ptr<ClassFUALL>> FU_all = {std::make_shared<ClassFUALL>(), std::make_shared<ClassFUALL>()};
  std::vector<std::shared_ptr<ClassFU>> FU_siege_0, FU_siege_1;
  std::vector<std::shared_ptr<ClassGlobalUnit>> unit_0, unit_1;
  std::vector<std::shared_ptr<ClassGlobalMapUnit>> FU_0, FU_1;
  std::vector<int> resources_object;
  // Tactic points, shared by every soldier that takes one (a taken point leaves the list).
  std::shared_ptr<std::vector<eng::Vector3>> points_archer = std::make_shared<std::vector<eng::Vector3>>();
  std::shared_ptr<std::vector<eng::Vector3>> points_sworder = std::make_shared<std::vector<eng::Vector3>>();
  std::shared_ptr<std::vector<eng::Vector3>> points_attack = std::make_shared<std::vector<eng::Vector3>>();
  std::vector<std::shared_ptr<ClassInventoryItem>> stones;
  // Free places per side on engines, ships and walls; every soldier spawned here gets the
  // same record (fight_places), whose lists are these.
  std::vector<std::shared_ptr<ClassTransformList>> sworder_point = {std::make_shared<ClassTransformList>(),
                                                                    std::make_shared<ClassTransformList>()};
  std::vector<std::shared_ptr<ClassTransformList>> archer_point = {std::make_shared<ClassTransformList>(),
                                                                   std::make_shared<ClassTransformList>()};
  std::shared_ptr<ClassAutoFightUnit> unit_loss = std::make_shared<ClassAutoFightUnit>();
  std::shared_ptr<ClassGlobalMapUnit> global_map_player;

  // ---- sizes ----
  int fight_dis = 0;  // 0 near, 1 middle, 2 far
  int fight_near_commbin = 0, fight_far_commbin = 0;
  int fight_scale = 50;
  int fight_scale_max = 300;
  int set_fight_scale = 0;
  int set_fight_distance = -1;
  int set_landscape = -1;  // the scene's landscape without a hand-over record
  int set_player_point = -1, set_enemy_point = -1;
  int unit_all_scale = 50;
  int unit_0_scale = 25, unit_1_scale = 25;
  int unit_count_0 = 0, unit_count_1 = 0;
  int unit_start_count_0 = 0, unit_start_count_1 = 0;
  int catapults_0 = 10, catapults_1 = 10;  // a custom battle's
  int respawn_count = 0;
  int spawn_speed = 5;
  float step = 2;
  float step_castle = 1;
  float squad_width = 1;

  // ---- links ----
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_fight_info> script_fight_info;
  eng::Ref<windows> script_windows;
  eng::Ref<eng::Behaviour> script_gate;  // sc_gate

  // ---- state ----
  int archer_num = 0, sworder_num = 0, attack_num = 0;
  int fight_timer = 0;
  int fight_timer_max = 2;
  int tactic_team = 0;  // the defending side
  int defence_angle = -90, attack_angle = 90;
  bool winner = false;  // side 1 was wiped out
  bool restart = false;
  bool fight_time = false;
  bool ready_to_fight = true;
  bool respawn_player = false;
  bool load_units = false;
  bool load_resources_object = false;
  bool insert_player_team = false;
  bool use_tactic = false;
  bool load_recources = false;
  int lr_timer = 0;
  int lr_timer_max = 1;
  int lr_index = 0;
  float update_coldiers_timer = 0;
  int add_units_calls = 0;  // restarts that asked for the armies back
  bool field_seen = false;  // soldiers have stood on the field since the last start

  // ==== start-up and armies (sc_fight.cpp) ====
  void Awake() override;
  void Start() override;
  void Update() override;
  // Builds both reserves, scales them to the battle size and queues the first wave (once).
  void LoadFightUnits();
  void AddCatapults(eng::Transform* _point_0, eng::Transform* _point_1);
  void CalculateUnits();
  void LoadRecources();
  void LoadRecourcesObject();
  // Whether the driver works: enabled, in a campaign or custom battle.
  bool Works() const;

  // ==== formations, spawning, reinforcements (sc_fight_spawn.cpp) ====
  void CreateFightUnits();
  void CreateFight();
  void UpdateSolders();
  void AddSupport();
  void CreateSiegeWeapons();
  // A tower's or ship's archer and swordsman places (the children of the two holders, either
  // may be absent) join side `side`'s lists; a side the battle has no lists for is logged by
  // `who` and adds nothing.
  void AddSidePlaces(int side, const eng::Transform* archers, const eng::Transform* swordsmen, const std::string& who);
  void FightReady();
  void ReadyToFight();
  void AddStones();
  void RemoveStone();
  void FireStone(sc_siege* _siege);
  void REC_SwordsmanArcherPoints();
  // Soldiers of a side on the field (its team list, the dead excluded).
  int FieldCount(int side) const;
  int ReserveCount(int side) const;

  // ==== casualties, end, saving (sc_fight_end.cpp) ====
  void DeathUnit(const std::shared_ptr<ClassFU>& _unit);
  // A hero's horse died (booked as lost with his battle record).
  void DeathHorse(const std::shared_ptr<ClassFU>& _unit);
  void AddExperience(const std::shared_ptr<ClassFU>& _unit, int _exp);
  // The battle is over: the result, the losses, the cheering and the end window in 10 s.
  void EndBattle();
  void CalculateLoss();
  void MansCheer();
  void OpenEndFightWin();
  void EndFight();
  void BackFight();
  void SaveUnits();
  void Restart();
  // After a restart has cleared the field, the battle manager asks for the armies back: both
  // reserves are rebuilt from the armies' soldiers still fit to fight and a first wave queued.
  void AddUnits();
  // Y and U, behind the stored developer switch "developer_keys" (1 on).
  void DeveloperKeys();

  // ==== a custom battle's starting sides (sc_fight_custom.cpp) ====
  // Two clans' armies from the content: the clans of the battle's two teams (else the
  // content's first two with soldiers), the player's character at the head of side 0. The
  // set-up window starts from them; a battle without that window fields them as they are.
  static void CustomBattleSides(const sc_info& info, std::vector<std::shared_ptr<ClassGlobalMapUnit>>& side_0,
                                std::vector<std::shared_ptr<ClassGlobalMapUnit>>& side_1);
  void CustomBattleArmies();

  // The record every soldier spawned here shares (its lists are sworder_point and archer_point).
  std::shared_ptr<ClassFightPlaces> fight_places;

  static void Reflect(eng::TypeBuilder<sc_fight>& t);

 private:
  void FillReserve(int side, const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& armies, eng::Transform* point);
  void ScaleArmies();
  void PlaceEntry(const std::shared_ptr<ClassFU>& entry);
  sc_info* Database() const;
  sc_game* Manager() const;
};
