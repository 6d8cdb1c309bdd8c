#pragma once
// The campaign simulation on "GlobalGame": the clock, the real-time schedule of the
// campaign's routines, pausing, the water quality, the map and its sectors, the player's
// standing (money, fame, respect, throne, lords' support, skills) and the info list. The
// scheduled routines of army upkeep, profit, lord tasks and diplomacy live in files of their own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/battle.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/core/field_values.h"
#include "engine/core/routine.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI

class sc_global_camera;
class sc_add_global_builds;
class sc_global_player;
class sc_global_input;
class sc_global_move;
class sc_global_unit;
class sc_water_surface;
class sc_fight_info;
class sc_body_screen;
class sc_info;
class sc_language;
class global_windows;
class gui_label;
class gui_info;
namespace eng {
class Light;
}

class sc_global_game : public eng::Behaviour {
  ENG_COMPONENT(sc_global_game, eng::Behaviour)
 public:
  static inline eng::Ref<sc_global_game> instance;
  bool pause = false;
  bool nav_mesh = true;
  bool start_money = false;   // developer switch: 1,000,000 after 10 s
  bool all_products = false;  // developer switch: everything in shops
  bool mobile = false;        // set at start
  float sector_size = 100;
  std::shared_ptr<ClassTime> time = std::make_shared<ClassTime>();
  std::shared_ptr<eng::GUIStyle> gui_style = std::make_shared<eng::GUIStyle>();
  std::vector<eng::Ref<sc_global_unit>> unit;       // every map unit, by map unit index
  std::vector<eng::Ref<sc_global_unit>> buildings;  // towns, castles, villages, ports
  std::vector<std::shared_ptr<ClassPathPoint>> path;
  std::vector<std::shared_ptr<ClassTarget>> target;
  std::vector<std::shared_ptr<ClassProfit>> profit;
  std::vector<std::shared_ptr<ClassGlobalSector>> sector;
  std::vector<std::shared_ptr<ClassBisnes>> bisnes;  // business kinds
  std::vector<eng::Color32> color_info;               // info-line colours by index
  std::vector<eng::LayerMask> layer_mask_water;       // refraction masks of the water qualities
  std::vector<eng::Ref<eng::Transform>> building_points;
  std::vector<eng::Ref<eng::Transform>> water;  // one per water quality
  eng::Ref<eng::Transform> global_map_point;    // parent of the instanced map
  eng::Ref<eng::Transform> fight_ob;            // template of "FightInfo"
  eng::Ref<eng::Transform> global_fight_ob;     // template of the automatic-battle marker
  eng::Ref<eng::Transform> input_ob;            // the map's input object, active once loaded
  eng::Ref<eng::Transform> _camera;
  eng::Ref<eng::Transform> target_task;
  eng::Ref<eng::Transform> target_task_ob;
  eng::LayerMask lm_landscape;
  eng::LayerMask lm_global_unit;
  eng::LayerMask lm_landscape_ray;
  eng::Ref<gui_label> lab_money_add;  // with an AudioSource on its object
  eng::Ref<eng::UI::Text> lab_time_0;
  eng::Ref<eng::UI::Text> lab_time_1;
  eng::Ref<eng::UI::Image> lab_squad_arrow;
  eng::Ref<gui_info> list_info;
  eng::Ref<eng::Transform> lab_save;  // the "saving" label; its gui_label takes the text
  eng::Ref<sc_water_surface> script_water;
  eng::Ref<eng::Light> direction_light;
  std::vector<eng::Ref<eng::Transform>> spawn_point;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_global_player> script_global_player;
  eng::Ref<sc_global_camera> script_camera;
  eng::Ref<sc_global_input> script_global_input;
  eng::Ref<sc_add_global_builds> script_global_builds;
  std::shared_ptr<ClassGlobalUnit> player;  // the player character: unit 0 of clan 0
  eng::Ref<sc_fight_info> script_fight;
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_move> script_unit_move;
  std::shared_ptr<ClassGlobalMapUnit> player_global_unit;
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<sc_global_unit> task_castle;
  int player_clan_war = 0;
  int add_money = 0;
  float timer = 0;
  float info_timer = 0;
  float timer5 = 0, timer10 = 0, timer20 = 0, timer30 = 0, timer60 = 0;
  float task_timer = 0;
  eng::Vector3 landscape_pos_old;
  float time_speed = 500;
  float DeltaTime = 0;

  // Each scheduled routine tells this when it runs (tests watch the schedule through it).
  std::function<void(std::string_view routine)> routine_trace;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- state and clock ----
  void Pause(bool _index, int _time);
  void SetWaterQuality();
  void CreateMap();
  void CreateSectors();
  void ActivateUnits(bool _active);
  void NextTime();
  void StartTimer();
  void AddFightMessages();
  void Timer5();
  void Timer10();
  void Timer20() {}
  void Timer30();
  void Timer60();
  void Timer5min() {}
  void NextDay() {}
  void NextWeek();
  void NextMounth() {}
  void NextYear() {}
  void Monday();
  void Tuesday() {}
  void Wednesday() {}
  void Thursday();
  void Friday() {}
  void Saturday() {}
  void Sunday();
  // The map record of the current mod, null (logged) when the mod names none.
  std::shared_ptr<ClassMap> CurrentMap() const;

  // ---- standing and messages ----
  void AddMoney(int _money, bool _visual);
  void AddStartMoney();
  void AddFame(int _num);
  void AddRespect(int _num);
  void AddThrone(int _num);
  void AddLordSupport(int _num);
  void AddSpirit(int _num);
  void AddSquadStamina(int _num);
  void AddSkillExperience(EnumSkill _skill, int _exp, bool _mex);
  void AddSkillScore(EnumSkill _skill, int _exp);
  void CheckExperience(bool _mail);
  void SetPlayer(eng::Transform* _player);
  void InfoAdd(const std::string& _text);
  void DrawText(const eng::Vector2& _position, const std::string& _text, int _style, const eng::Color& _color);
  void DrawTextSimple(const eng::Vector2& _position, const std::string& _text, int _style, const eng::Color& _color);
  void DrawNames();
  eng::Routine MoneyVisualFalse();
  void VisualSave();
  int check_experience_calls = 0;  // how often the load chain and windows asked

  // ---- army upkeep: food, forage, health, stamina, spirit, training, wear (sc_global_upkeep.cpp) ----
  void CheckHunger();
  void CheckHungerAnimals();
  void CheckFood();
  void CheckFoodAnimals();
  void HungerUnits();
  void HungerHorses();
  void RestoreWoundedUnits();
  void RestoreWoundedHorses();
  void CheckSpirit();
  void AddFlagFightSpirit();
  void CheckSquadStamina();
  void SquadStamina();
  void SquadStaminaCamp();
  void TrainingSquad();
  void Deserters();
  void ObjectsCondition();
  // Helpers of the routines above: the difficulty row (null, logged once, when the slot's
  // index names none), the player's army record, camp or inside a settlement, the pause
  // (the routine issues itself again), a run that a damaged record stops with a log line,
  // a help window or red info line by its setting, and one info line with its amount.
  const ClassDifficulty* UpkeepDifficulty() const;
  ClassGlobalMapUnit* UpkeepArmy() const;
  bool UpkeepCamp() const;
  bool UpkeepPaused(const char* routine);
  void UpkeepRun(const char* routine, const std::function<void()>& body);
  void UpkeepHelp(const char* setting, int row, const char* english);
  void UpkeepLine(int label, const eng::Color& color, const std::string& amount, const eng::Color& amount_color);

  // ---- weekly profit and businesses (sc_global_profit.cpp) ----
  // The week's wages, a king's incomes and garrison pay, shop businesses and tributes into
  // `profit`, paid through the database (a shortfall becomes debt); opens the profit window.
  void Profit();
  // The production businesses' rent, staff and sales of the week, the same way.
  void ProfitBuisness();
  // A minute's production: supplies bought (only these check the balance), goods made.
  void AddProductBuisness();

  // ---- lord tasks and tavern heroes (sc_global_task.cpp) ----
  void AddTask();
  void CheckTask();
  // Binds the stored task to its map unit and shows the task panel; a stored target that
  // names no map unit (a damaged slot) ends the task, logged.
  void LoadTask();
  void ResetTask();
  void CreateTargetTask(sc_global_unit* _target);
  // The nearest attackable building that is no village within 10,000 of map unit `_index`.
  sc_global_unit* FindNearBuild(int _index) const;
  void UpdateHeroesInfo();
  void HeroRandomTavern();

  // ---- diplomacy (sc_global_diplomacy.cpp) ----
  void DeclareWarClan();
  void Rebels();
  void Tribute();
  void CheckWarTime();
  void AddPoliticalStats();
  void DeclareWarSingle(int clan_0, int clan_1, bool _open_window, int _reason, const std::string& _reason_text);
  void MakesPeaceSingle(int clan_0, int clan_1, int _reason, const std::string& _reason_text);
  // Queues a war of every army of `unit_1` on `unit_0`'s clan (a battle the player starts).
  void DeclareWar(sc_global_unit* unit_0, const std::vector<eng::Ref<sc_global_unit>>& unit_1);
  void AddDeclareWar(int clan_0, int clan_1, int _reason, const std::string& _reason_text);
  void AddClanRespect(int _clan1, int _clan2, int _respect);
  void AddClanEnemiesRespect(int _clan);
  // Queries of the advisor, the clan AI and the lord tasks; a null result is "none".
  eng::Vector3 MiddleClanPos(const std::shared_ptr<ClassClan>& _clan) const;
  eng::Vector3 MiddleClanPos(const ClassClan& _clan) const;
  std::shared_ptr<ClassClan> NearClanFriend(const std::shared_ptr<ClassClan>& _clan, int _buildings) const;
  std::shared_ptr<ClassClan> LowClanFriend(const std::shared_ptr<ClassClan>& _clan) const;
  std::shared_ptr<ClassClan> HighClanEnemy(const std::shared_ptr<ClassClan>& _clan) const;
  std::shared_ptr<ClassClan> ClanTribute(const std::shared_ptr<ClassClan>& _clan) const;
  int ClanFriendCount(const std::shared_ptr<ClassClan>& _clan) const;
  int ClanEnemyCount(const std::shared_ptr<ClassClan>& _clan) const;
  // The clan AI's invitations of a vassal to its operations (a lord task).
  void MillitaryCampaign(const std::shared_ptr<ClassClan>& _clan, const std::shared_ptr<ClassGlobalMapUnit>& _castle);
  void DefenceCampaign(const std::shared_ptr<ClassClan>& _clan, const std::shared_ptr<ClassGlobalMapUnit>& _castle);
  // Row `row` of the war reasons in the chosen language; empty (logged) when missing.
  std::string WarReasonText(int row) const;
  // Both invitations: help text row `_help`, lord task type `_task`.
  void Campaign(const std::shared_ptr<ClassClan>& _clan, const std::shared_ptr<ClassGlobalMapUnit>& _castle, int _help,
                int _task);

  // A random point of a random wander area, dropped onto the ground. With no area the
  // asking army's own place (the result of `fallback`), logged once.
  eng::Vector3 GetRandomPlace(const eng::Vector3& fallback);
  eng::Vector3 GetRandomPlace() { return GetRandomPlace({}); }

  // ---- automatic map battles and the dice model (sc_global_fight.cpp) ----
  using UnitList = std::vector<eng::Ref<sc_global_unit>>;
  // A battle of `_unit1` (the attacker) against `_unit2` under a new marker.
  void CreateGlobalFight(sc_global_unit* _unit1, sc_global_unit* _unit2);
  // At most `_fight_scale` exchanges; beaten units leave the lists. The losses by side.
  std::shared_ptr<ClassAutoFightUnit> GlobalFight(UnitList& units1, UnitList& units2, int _fight_scale);
  int GFAddFightUnits(const UnitList& _units);
  std::shared_ptr<ClassGlobalTypeUnit> GFDamageUnit(sc_global_unit* _global_unit,
                                                    const std::shared_ptr<ClassAutoFightUnit>& _loss, int _unit_loss);
  void GFAddExperience(sc_global_unit* _global_unit, const std::shared_ptr<ClassGlobalTypeUnit>& _dead_unit);
  void GFCalculateSolders(const UnitList& unit_0, const UnitList& unit_1);
  // Ends the battle once a fighting list is empty (or when `_end_fight`): the beaten side
  // suffers the defeat, everyone goes back to the map, the marker object `_fight` goes.
  void EndFight(const UnitList& unit_0, const UnitList& unit_1, const UnitList& unit_all_0, const UnitList& unit_all_1,
                eng::Object* _fight, bool _end_fight);
  // The unit-information window for the map unit on `_unit1` against the one on `_unit2`.
  void GoTo(eng::Transform* _unit1, eng::Transform* _unit2);
  eng::Vector3 GetPosition(const eng::Vector3& _position) const;

  // ---- booty, prisoners and taken towns (sc_global_booty.cpp) ----
  // What a victory would bring, into the hand-over record: money, objects, prisoners.
  void Booty();
  void BootyClear();
  // The booty window, as soon as the campaign is not paused.
  void StartBooty();
  void TownLoss(sc_global_unit* _unit, int _old_clan);
  // The king pays level x count x 10 for recruits of his town; false (nothing taken) when
  // the treasury has too little.
  bool AddSoldersOldClan(const std::shared_ptr<ClassGlobalTypeUnit>& temp_solders);

  // How far a point lies from the map camera's pivot; the map units' names, icons and far
  // steps follow it. Tests may set `camera_distance` in its place.
  std::function<float(const eng::Vector3& _position)> camera_distance;
  float CameraDistance(const eng::Vector3& _position) const;

  // ---- encounters and the battle hand-over (sc_global_encounter.cpp) ----
  // `_unit1` reached `_unit2`: a computer meeting starts or joins a map battle or enters a
  // friendly building; a meeting of the player's army fills the window manager's lists and
  // the hand-over record and opens the window, help box or conversation that fits.
  void HitUnit(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _ready_to_fight);
  // Puts `_unit1` into `_unit2`'s map battle, on its side when `_friend`.
  void AddTeamFight(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _friend);
  // The siege engines of the unit's inventory (the items themselves) into side `_team`.
  void HUAddSiegeWeapon(sc_global_unit* _unit, int _team);
  // The fame and respect a won battle brings, into the hand-over record's `info`.
  void FightInfo();
  // Grants them after the battle.
  void AddInfo();
  // The battle's landscape, the sea scene and the castle backdrop from the ground under
  // the player.
  void SetLandscape();
  void LoadFonCastle();
  // The landscape code 0..9 under the player's army, for the portrait backdrop.
  int GetLandscape() const;
  // True on the first call and whenever the player's army moved more than 30 units since
  // the last true.
  bool GetLandscapeDistance();
  // The nearest attackable building nearer than `_distance` to `_pos`, or none.
  sc_global_unit* FindNearBuild(const eng::Vector3& _pos, int _distance, EnumFNBtype _type) const;
  // A siege of `_unit` by clan `_clan` began: the info line, the mail to a ruling player,
  // the owner clan's defence.
  void Siege(sc_global_unit* _unit, int _clan);
  void PlayerTownAttack(int _clan, sc_global_unit* _unit);

  static void Reflect(eng::TypeBuilder<sc_global_game>& t);

 private:
  // HitUnit's steps once both units are known; a missing record throws std::out_of_range.
  void Encounter(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _ready_to_fight);
  void Ran(std::string_view routine) {
    if (routine_trace) routine_trace(routine);
  }
  // Issues the routine as a delayed call after a random 0 to 3 s.
  void Issue(const char* routine);
  // The family of standing counters: guard, clamp to 0..1000, one info line.
  void AddCounter(int& counter, int _num, int label, const eng::Color& label_color, bool guard);
  std::string Label(int row) const;
  eng::Color InfoColor(size_t index) const;
  std::string SkillName(EnumSkill skill) const;
};
