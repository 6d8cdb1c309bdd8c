#pragma once
// A small content database for the army widgets, in English (0) and Russian (1).
//
// Clan 0 (nation "Rus", red): unit types 0 the player (character), 1 a swordsman that can be
// upgraded to 2, 2 a veteran swordsman, 3 the named character Ivan (person 1, 50 of 100
// health, 2 skill points). Clan 1 (nation "Tat", blue): 0 its khan (person 2, no soldier
// kind), 1 a swordsman.
#include <memory>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "engine/core/object.h"
#include "language/sc_language.h"
#include "support/language_tables.h"

namespace test {

// A unit with one candidate in each listed armour slot (slot, item) and body list entry.
inline std::shared_ptr<ClassGlobalUnit> DressedUnit(const std::vector<std::pair<size_t, int>>& armor,
                                                    const std::vector<int>& body = {}, bool character = false) {
  auto u = std::make_shared<ClassGlobalUnit>();
  u->character = character;
  for (int v : body) {
    u->body.push_back(std::make_shared<ClassInt>());
    u->body.back()->value = {v};
  }
  for (auto [slot, item] : armor) {
    if (u->armor.size() <= slot) u->armor.resize(slot + 1);
    u->armor[slot] = std::make_shared<ClassInt>();
    u->armor[slot]->value = {item};
  }
  return u;
}

inline std::shared_ptr<ClassGlobalUnit> UnitType(int clan, int type, EnumSoldierTypes kind) {
  auto u = std::make_shared<ClassGlobalUnit>();
  u->clan = clan;
  u->type = type;
  u->soldier_type = kind;
  u->skills = std::make_shared<ClassSkills>();
  for (auto& s : u->skills->base_skill) s = std::make_shared<ClassBaseSkill>();
  for (auto& s : u->skills->skill) s = std::make_shared<ClassSkill>();
  return u;
}

inline std::shared_ptr<ClassGlobalTypeUnit> Group(int clan, int type, int count, int alive, int experience = 0,
                                                  int skill_type = 0) {
  auto g = std::make_shared<ClassGlobalTypeUnit>();
  g->clan = clan;
  g->type = type;
  g->count = count;
  g->count_alive = alive;
  g->experience = experience;
  g->experience_max = 100;
  g->skill_type = skill_type;
  return g;
}

// The services stay inactive: only their data is read.
inline void FillArmyContent(sc_info& info, sc_language& language) {
  info.language = &language;
  info.player_name = "Boris";
  language.unit_type =
      Rows({{"Recruit", "Swordsman", "Veteran swordsman"}, {"Новобранец", "Мечник", "Опытный мечник"}});
  language.unit_name = Rows({{"", "Ivan", "Khan Batu"}, {"", "Иван", "Хан Батый"}});
  language.unit_nation = Rows({{""}, {""}});
  language.skill_man_type = Rows({{"", "", "", "Surgeon"}, {"", "", "", "Лекарь"}});
  language.gwn_other =
      Rows({Sparse(116, {{13, "All"}, {115, "Combat-ready"}}), Sparse(116, {{13, "Всего"}, {115, "Боеспособные"}})});

  auto clan = [&](const std::string& nation, eng::Color color) {
    auto c = std::make_shared<ClassClan>();
    c->nation = nation;
    c->color = color;
    info.clan.push_back(c);
    return c;
  };
  auto rus = clan("Rus", eng::Color(1, 0, 0, 1));
  auto player = UnitType(0, 0, EnumSoldierTypes::none);
  player->player = player->character = true;
  auto swordsman = UnitType(0, 1, EnumSoldierTypes::swordsman);
  swordsman->next_solder->push_back(2);
  auto ivan = UnitType(0, 3, EnumSoldierTypes::none);
  ivan->unit = 1;
  ivan->character = true;
  ivan->health = 50;
  ivan->skills->score = 2;
  ivan->skills->skill[0]->score = 10;
  rus->units = {player, swordsman, UnitType(0, 2, EnumSoldierTypes::swordsman_experienced), ivan};
  auto tat = clan("Tat", eng::Color(0, 0, 1, 1));
  auto khan = UnitType(1, 0, EnumSoldierTypes::none);
  khan->unit = 2;
  khan->character = true;
  tat->units = {khan, UnitType(1, 1, EnumSoldierTypes::swordsman)};

  for (int name : {0, 1, 2}) {
    auto person = std::make_shared<ClassUnit>();
    person->name_index = name;
    person->image = std::make_shared<ResourcesTexture>();
    info.unit.push_back(person);
  }
  info.skill_info->skill[0] = std::make_shared<ClassSkillInfo>();
  info.skill_info->skill[0]->factor = 10;  // 10 health per point: Ivan's full health is 100
}

}  // namespace test
