#pragma once
// A clan's campaign AI, one object per clan of the era: from time to time it sends a share
// of the clan's free armies against the nearest town of an enemy clan, relieves its own
// besieged towns, and calls off an operation that took too long. The armies walk, fight
// and besiege on their own (mover, bot, encounters); the AI only picks and releases them.
#include <memory>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "data/records/world.h"
#include "engine/math/math.h"

class sc_global_game;
class sc_info;

class sc_clan_ai : public eng::Behaviour {
  ENG_COMPONENT(sc_clan_ai, eng::Behaviour)
 public:
  using EnumDoing = sc_global_move::EnumDoing;

  std::shared_ptr<ClassClan> clan;
  std::vector<int> enemy_clan;                         // scratch: the clans at war with `clan`
  std::vector<std::shared_ptr<ClassClanSquad>> squad;  // the clan's current operations
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;
  bool load = false;  // the restored squads went out, or an operation started first
  float timer = 0;
  float timer_max = 0;   // 15 to 29 s between decisions to attack
  float save_timer = 0;  // 0.5 to 1 s before the restored squads go out
  std::vector<std::shared_ptr<ClassClanSquad>> squad_remove;

  void Start() override;
  void Update() override;

  // Starts an operation against `_enemy`, else the place `_pos`, else the nearest enemy town;
  // `_lords_count` per cent of the clan's armies go, at least one. `_send` has no effect.
  void Attack(bool _send, const eng::Vector3& _pos, EnumDoing _doing, int _lords_count, sc_global_unit* _enemy,
              bool _important, int _timer);
  // Relief of the besieged building `_temp_unit`.
  void Defence(sc_global_unit* _temp_unit);
  // The squad's armies (with none, every army of the clan out of battle) attack now.
  void TargetAttacked(std::shared_ptr<ClassClanSquad> _squad);
  void AttackFalse(const std::shared_ptr<ClassClanSquad>& _squad);
  // Sends out a squad restored from the save.
  void LoadAttack(const std::shared_ptr<ClassClanSquad>& _squad);
  sc_global_unit* FindNearEnemy();
  int FindEnemyClan();

  static void Reflect(eng::TypeBuilder<sc_clan_ai>& t);

 private:
  // The clan's armies, in the order of its `unit` list; entries naming no map unit are skipped.
  std::vector<sc_global_unit*> Armies() const;
  // Armies that may join an operation: not the player's, out of battle, above their minimum,
  // idle unless `_important`.
  std::vector<sc_global_unit*> FreeArmies(bool _important) const;
  // Step 7 of Attack: sends candidates until the squad holds its share; their positions.
  std::vector<eng::Vector3> Send(ClassClanSquad& _squad, const std::vector<sc_global_unit*>& _candidates);
  float Duration(const eng::Vector3& _from, const ClassClanSquad& _squad) const;
};
