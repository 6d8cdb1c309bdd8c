#pragma once
// A siege engine as soldiers and the battle see it: its crew seats, the seat that drives
// it, its throttle and steer, where crew walk to and the radius in which they sit down.
// Driving, aiming and shooting come with the siege engines themselves; this is the part
// the soldiers' seats and the AI use.
#include <memory>
#include <vector>

#include "battle/characters/soldier/sc_unit.h"
#include "data/records/battle.h"

class sc_man;
namespace eng {
struct NetworkPlayer;
}

enum class EnumSiegeType { catapult = 0, ram = 1, siege_tower = 2, balista = 3, tower = 4 };
// What an engine aims at by preference, as its squad orders it.
enum class EnumTarget { none = 0, man = 1, siege = 2, gate = 3 };

class sc_siege : public sc_unit {
  ENG_COMPONENT(sc_siege, sc_unit)
 public:
  // One crew seat.
  class ClassPlace {
    ENG_RECORD(ClassPlace)
   public:
    eng::Ref<eng::Transform> point;
    eng::Ref<sc_man> man;       // seated
    eng::Ref<sc_man> busy_man;  // claiming it (walking there, or seated)
    int anim = 0;               // the seated soldier's animator "doing"
    int man_id = 0;             // the seated soldier's view id; 0 nobody
    static void Reflect(eng::TypeBuilder<ClassPlace>& t);
  };

  // The fire cycle's states.
  enum class EnumCondition { idle = 0, move = 1, load = 2, fire = 3, death = 4 };

  EnumSiegeType type = EnumSiegeType::catapult;
  bool activate = true;
  bool full = false;
  std::vector<std::shared_ptr<ClassPlace>> place;
  int controll_place = 0;
  float throttle = 0;
  float steer = 0;
  eng::Ref<eng::Transform> find_point;
  float find_radius = 2;
  int projectile_count = 0;
  int kill_icon = 0;
  int team_spawn = -1;             // the team a round mode spawned it for
  int spawn_defence_index = -1;    // the battlefield's defence-engine slot it stands in
  // What the operating player needs: whether the crew can drive and fire it, its camera
  // preset and anchor, the aim point and the engagement distances.
  bool controlled = false;
  EnumCamera camera_type = EnumCamera::catapult;
  eng::Ref<eng::Transform> camera_point;
  eng::Ref<eng::Transform> target_point;
  int range = 100;
  int range_min = 20;
  EnumCondition condition = EnumCondition::idle;
  bool have_projectile = true;  // loaded
  // Squad orders: the formation point it drives to (none: free), whether it holds there
  // instead of acting on its own, and the kind of target it prefers.
  eng::Ref<eng::Transform> target;
  bool other_doing = false;
  EnumTarget main_target_type = EnumTarget::none;
  eng::Ref<sc_unit> enemy;                   // what it shoots at
  eng::Ref<eng::Behaviour> script_squad_gui;  // sc_scuad_soldier marker; template

  // Forgets its current enemy (a new target kind was ordered).
  void NullEnemy() { enemy = nullptr; }

  // Joins the team's engines kept by the round modes.
  void SetTeamSpawn(int _team);
  // Remembers its defence-engine slot, which then holds it.
  void SetSpawnDefenceIndex(int index);

  // Starts a shot when loaded, with shots left and standing idle. The shot, the reload and the
  // clips come with the engines' fire cycle; until then the engine only enters `fire`.
  void Fire();
  // Recounts the seats after a soldier sits down or leaves (sets `full`).
  void UpdatePlaces();
  // This machine takes the engine's network view.
  void SetOwner();
  // Accepted only from the player it names.
  void SetOwnerNet(std::shared_ptr<eng::NetworkPlayer> player);
  // Tells every machine who sits on the seat.
  void SetViewID(eng::NetworkView* view, int seat);
  void SetViewIDNet(int id, int seat);

  static void Reflect(eng::TypeBuilder<sc_siege>& t);
};
