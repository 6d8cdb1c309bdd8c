#pragma once
// The campaign simulation on "GlobalGame": the clock, the real-time schedule of the
// campaign's routines, pausing, the water quality, the map and its sectors, the player's
// standing (money, fame, respect, throne, lords' support, skills) and the info list. The
// routines of army upkeep, profit, lord tasks and diplomacy are declared here and filled by
// the simulation; until then each only reports itself to `routine_trace`.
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

  // Until the simulation fills the scheduled routines, each stub tells this (tests watch
  // the schedule through it).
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

  // ---- routines of the simulation, issued by the schedule (stubs until then) ----
  void CheckHunger() { Stub("CheckHunger"); }
  void CheckHungerAnimals() { Stub("CheckHungerAnimals"); }
  void CheckSpirit() { Stub("CheckSpirit"); }
  void CheckTask() { Stub("CheckTask"); }
  void CheckSquadStamina() { Stub("CheckSquadStamina"); }
  void Deserters() { Stub("Deserters"); }
  void SquadStaminaCamp() { Stub("SquadStaminaCamp"); }
  void DeclareWarClan() { Stub("DeclareWarClan"); }
  void RestoreWoundedUnits() { Stub("RestoreWoundedUnits"); }
  void RestoreWoundedHorses() { Stub("RestoreWoundedHorses"); }
  void TrainingSquad() { Stub("TrainingSquad"); }
  void Rebels() { Stub("Rebels"); }
  void AddTask() { Stub("AddTask"); }
  void CheckFood() { Stub("CheckFood"); }
  void CheckFoodAnimals() { Stub("CheckFoodAnimals"); }
  void SquadStamina() { Stub("SquadStamina"); }
  void ObjectsCondition() { Stub("ObjectsCondition"); }
  void HungerUnits() { Stub("HungerUnits"); }
  void HungerHorses() { Stub("HungerHorses"); }
  void Tribute() { Stub("Tribute"); }
  void AddFlagFightSpirit() { Stub("AddFlagFightSpirit"); }
  void CheckWarTime() { Stub("CheckWarTime"); }
  void AddPoliticalStats() { Stub("AddPoliticalStats"); }
  void UpdateHeroesInfo() { Stub("UpdateHeroesInfo"); }
  void AddProductBuisness() { Stub("AddProductBuisness"); }
  void Profit() { Stub("Profit"); }
  void HeroRandomTavern() { Stub("HeroRandomTavern"); }
  void ProfitBuisness() { Stub("ProfitBuisness"); }
  void StartBooty() { Stub("StartBooty"); }
  void LoadTask() { Stub("LoadTask"); }
  void DeclareWarSingle(int clan_0, int clan_1, bool _open_window, int _reason, const std::string& _reason_text);
  void HitUnit(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _ready_to_fight);
  // A siege of building `_unit` by clan `_clan` has started: the owner hears of it.
  void Siege(sc_global_unit* _unit, int _clan);
  // The unit-information window for the map unit on `_unit1` against the one on `_unit2`.
  void GoTo(eng::Transform* _unit1, eng::Transform* _unit2);
  eng::Vector3 GetPosition(const eng::Vector3& _position) const;
  void TownLoss(sc_global_unit* _unit, int _old_clan);
  // The king pays level x count x 10 for recruits of his town; false (nothing taken) when
  // the treasury has too little.
  bool AddSoldersOldClan(const std::shared_ptr<ClassGlobalTypeUnit>& temp_solders);
  // A random point of a random wander area, dropped onto the ground. With no area the
  // asking army's own place (the result of `fallback`), logged once.
  eng::Vector3 GetRandomPlace(const eng::Vector3& fallback);
  eng::Vector3 GetRandomPlace() { return GetRandomPlace({}); }

  // How far a point lies from the map camera's pivot; the map units' names, icons and far
  // steps follow it. Tests may set `camera_distance` in its place.
  std::function<float(const eng::Vector3& _position)> camera_distance;
  float CameraDistance(const eng::Vector3& _position) const;

  // The landscape number of the campaign's current place: the hand-over record's, which the
  // terrain under the player's army sets; 0 without a record.
  int GetLandscape() const;
  // Whether the unit preview's landscape backdrop draws a new variant; the current one is
  // kept until the map simulation tells distances apart.
  bool GetLandscapeDistance() const { return false; }

  static void Reflect(eng::TypeBuilder<sc_global_game>& t);

 private:
  void Stub(std::string_view routine) {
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
