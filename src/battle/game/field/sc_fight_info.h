#pragma once
// The hand-over record "FightInfo": carries a campaign encounter from the map into a
// battle, town or arena scene and the outcome back. Its object survives scene changes; the
// map units it lists are the campaign's own objects, so the battle's losses need no copy.
#include <memory>
#include <vector>

#include "data/records/battle.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

class sc_info;

class sc_fight_info : public eng::Behaviour {
  ENG_COMPONENT(sc_fight_info, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassGlobalMapUnit>> FU_0;  // the player's side, his army first
  std::vector<std::shared_ptr<ClassGlobalMapUnit>> FU_1;  // the other side
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_weapon_0, siege_weapon_1, siege_weapon_player;
  std::vector<std::shared_ptr<ClassFIMessage>> fight_messages;
  std::vector<std::shared_ptr<ClassFightTeam>> team_set;  // two entries, by side
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> prisoner;
  std::vector<std::shared_ptr<ClassWar>> war;
  std::vector<int> tower;  // by defence-engine slot: the engine there, 0 none
  std::vector<int> interior = std::vector<int>(5, 0);
  int gate = 0;
  int clan = 0;
  int arena = 0;
  int flag = 0;
  int gate_weapon = 0;
  int fon_castle = 0;
  std::shared_ptr<ClassBooty> booty = std::make_shared<ClassBooty>();
  std::shared_ptr<ClassFIInfo> info = std::make_shared<ClassFIInfo>();
  // Prepared for no building yet: -1, so the first visit to map unit 0 draws its offer too.
  std::shared_ptr<ClassFIBuildInfo> build_info = NewBuildInfo();
  std::shared_ptr<ClassGlobalMapUnit> global_map_player = std::make_shared<ClassGlobalMapUnit>();
  int team = 0;  // the defending side
  std::vector<int> type_castle;
  int landscape = 0;
  int unit_loss_0 = 0, unit_loss_1 = 0;  // nothing reads or writes them
  int interior_start_point = 0;
  int buisness_type = 0;

  // Marks the object to survive scene loads.
  void Start() override;
  void AddMessage(int _text, const eng::Color& _color);
  // Draws the building's offer anew when it is another building than last time; the
  // heroes present are listed on every visit.
  void LoadBuildInfo(int _index, sc_info* _info);

  static void Reflect(eng::TypeBuilder<sc_fight_info>& t);

 private:
  static std::shared_ptr<ClassFIBuildInfo> NewBuildInfo();
};
