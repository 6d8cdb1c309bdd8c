#pragma once
// A small campaign on the campaign map, for the tests of the campaign database and its
// save slots.
//
// Clans (position = index): 0 the player ("Player State"), 1 the enemy, 2 and 3 empty (not
// in the era), 4 the town characters.
//   clan 0 units: 0 the player's hero (player, character, hero, saved), 1 a recruit (squad
//                 type 1).
//   clan 1 units: 0 its lord (character, named person 3), 1 a spearman (squad type 1),
//                 2 an archer (squad type 2).
//   clan 4 units: 0 a town soldier, 1 a hero for hire (character, hero, saved, person 2).
// Named persons (`unit`): 0 none, 1 the player, 2 the hero (unit_info 1, in a tavern of
// clan 1), 3 the enemy lord (unit_info 2).
// Era (mod 0): year 1300, all_clans {0, 1, 4}, clan AI for clan 1 only, save_clans {0, 4},
// relations 0: 0-1 war, 1: 0-4 peace, 2: 1-4 peace; hero for hire (4, 1).
// Map units: 0 the player's army (clan 0, commander = unit type 0), 1 the enemy king's army
// (clan 1, generated soldiers, home = the town), 2 the enemy town (clan 1, registered by
// its marker at point 0, owner army 1).
// Squad make-up 0 of squad set 0: recruits of squad type 1 (procent 2) and 2 (procent 3),
// on foot.
// Objects: 100, price 10 x index; 1 helmet, 2 body armour, 3 boots, 6 horse (slot type 6),
// 84-87 and 91-92 goods, 93 and 94 ships, 95 a pack animal.
// Two difficulties (1 checks item skills); the slot's stored difficulty is 1.
#include <map>
#include <memory>
#include <string>

#include "battle/game/scenery/sc_point_radius.h"
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/save_slot.h"
#include "interface/widgets/gui_info.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"

namespace test {

class CampaignTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Settings::SetInt("0difficulty", 1);
  }

  // Builds the scene of slot `slot`: the campaign map when `map`, else a battle-like scene
  // (no "GlobalGame"). "Info" is left inactive so a test can change the content before
  // StartScene().
  sc_info* Build(bool map = true, int slot = 0) {
    eng::Settings::SetInt("save_index", slot);
    language = Make("Language")->AddComponent<sc_language>();
    info_simple = Make("InfoSimple")->AddComponent<sc_info_simple>();
    if (map) BuildMap();
    eng::Object* unit_template = Make("MapUnitTemplate");
    // The map stands still in these tests: a running map unit recruits and heals from its
    // first frame, and the slot's files are to come back exactly as they were loaded.
    unit_template->AddComponent<sc_global_unit>()->SetEnabled(map_life);
    unit_template->AddComponent<sc_global_build>();
    unit_template->AddComponent<sc_global_move>()->SetEnabled(map_life);
    unit_template->AddComponent<sc_global_bot>();
    unit_template->SetActive(false);
    eng::Object* ai_template = Make("ClanAITemplate");
    ai_template->AddComponent<sc_clan_ai>();
    ai_template->SetActive(false);

    info_object = Make("Info");
    info_object->SetActive(false);
    info = info_object->AddComponent<sc_info>();
    info->global_unit_ob = &unit_template->transform();
    info->clan_ai_ob = &ai_template->transform();
    FillContent(*info);
    return info;
  }

  // Creation steps of "Info", then one frame: the scene start (map set-up and load chain).
  void StartScene() {
    info_object->SetActive(true);
    Frames(1);
  }

  // A new scene as the next start of the campaign would build it (stored settings and
  // files stay).
  sc_info* Restart(bool map = true, int slot = 0) {
    eng::Settings::Save();
    eng::Runtime::Reset();
    Build(map, slot);
    StartScene();
    return info;
  }

  // A new campaign in the slot: the scene starts with "save" 0 and, with no new-game window
  // in the build, runs the load chain with the new campaign's defaults.
  sc_info* StartNewCampaign(int slot = 0) {
    eng::Settings::SetInt(save_slot::Key(slot, "save"), 0);
    Build(true, slot);
    StartScene();
    return info;
  }

  void SetSaved(int slot = 0, int value = 1) { eng::Settings::SetInt(save_slot::Key(slot, "save"), value); }

  // The decoded document text of a slot file ("" when missing or empty).
  std::string SlotXml(const char* prefix, int slot = 0) {
    auto text = eng::File::ReadText(save_slot::FileName(prefix, slot));
    if (!text) return {};
    return save_slot::Decode(*text).value_or("");
  }
  void WriteSlotXml(const char* prefix, const std::string& xml, int slot = 0) {
    eng::File::WriteText(save_slot::FileName(prefix, slot), save_slot::Encode(xml));
  }
  void WriteSlotRaw(const char* prefix, const std::string& text, int slot = 0) {
    eng::File::WriteText(save_slot::FileName(prefix, slot), text);
  }
  void DeleteSlotFile(const char* prefix, int slot = 0) { eng::File::Delete(save_slot::FileName(prefix, slot)); }
  // The raw texts of the seven files of a slot, by file name.
  std::map<std::string, std::string> SlotFiles(int slot = 0) {
    std::map<std::string, std::string> out;
    for (const char* p : save_slot::kPrefixes)
      out[save_slot::FileName(p, slot)] = eng::File::ReadText(save_slot::FileName(p, slot)).value_or("<missing>");
    return out;
  }

  static std::shared_ptr<ClassInventoryItem> Item(int object, float condition = 100, float health = 100) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = object;
    i->condition = condition;
    i->health = health;
    return i;
  }
  // A stack of an army; `alive` -1: all of them unwounded.
  static std::shared_ptr<ClassGlobalTypeUnit> Stack(int clan, int type, int count = 1, int alive = -1,
                                                    bool lord = false, int experience = 0) {
    auto s = std::make_shared<ClassGlobalTypeUnit>();
    s->clan = clan;
    s->type = type;
    s->count = count;
    s->count_alive = alive < 0 ? count : alive;
    s->lord = lord;
    s->experience = experience;
    return s;
  }

  ClassClan& Clan(int c) { return *info->clan.at(static_cast<size_t>(c)); }
  ClassGlobalUnit& UnitType(int c, int t) { return *Clan(c).units.at(static_cast<size_t>(t)); }

  bool map_life = false;  // the map units run their frames (set before Build)
  sc_info* info = nullptr;
  eng::Object* info_object = nullptr;
  sc_language* language = nullptr;
  sc_info_simple* info_simple = nullptr;
  sc_global_game* game = nullptr;
  sc_global_camera* camera = nullptr;
  global_windows* windows = nullptr;
  sc_add_global_builds* builds = nullptr;
  sc_global_build_set* town_marker = nullptr;

 private:
  void BuildMap() {
    eng::Object* go = Make("GlobalGame");
    game = go->AddComponent<sc_global_game>();
    // The pivot starts pitched as the map scene's does: a slot without a saved view keeps
    // it, so the camera writes only what the game can.
    eng::Object* pivot = Make("Camera", &go->transform());
    pivot->transform().SetLocalRotation(eng::Quaternion::Euler(60, 0, 0));
    camera = pivot->AddComponent<sc_global_camera>();
    windows = Make("Windows", &go->transform())->AddComponent<global_windows>();
    eng::Object* lab = Make("LabSave", &go->transform());
    lab->SetActive(false);
    game->lab_save = &lab->transform();
    eng::Object* input = Make("Input", &go->transform());
    input->SetActive(false);
    game->input_ob = &input->transform();
    game->list_info = Make("ListInfo", &go->transform())->AddComponent<gui_info>();
    for (int i = 0; i < 3; ++i) game->bisnes.push_back(std::make_shared<ClassBisnes>());
    game->script_camera = camera;
    game->script_windows = windows;

    eng::Object* b = Make("Builds");
    builds = b->AddComponent<sc_add_global_builds>();
    game->script_global_builds = builds;
    eng::Object* group = Make("Group0", &b->transform());
    eng::Object* marker = Make("Town0", &group->transform());
    marker->transform().SetLocalPosition({100, 0, 50});
    marker->AddComponent<sc_point_radius>()->radius = 4.7f;
    town_marker = marker->AddComponent<sc_global_build_set>();
    builds->building_points.emplace_back(&marker->transform());
    auto& town = *town_marker->unit;
    town.name = "Enemy town";
    town.clan = town.old_clan = 1;
    town.type = static_cast<int>(EnumGlobalUnitType::TownCastle);
    town.type_level = 4;
    town.name_index = 3;
    town.owner = 1;
    town.squad = -1;
    town.dialog.assign(6, 0);
  }

  static std::shared_ptr<ClassSkills> MakeSkills(int base, int skill) {
    auto s = std::make_shared<ClassSkills>();
    s->base_skill.clear();
    s->skill.clear();
    for (int i = 0; i < 5; ++i) {
      auto b = std::make_shared<ClassBaseSkill>();
      b->score = base;
      s->base_skill.push_back(b);
    }
    for (int i = 0; i < 30; ++i) {
      auto k = std::make_shared<ClassSkill>();
      k->score = skill;
      s->skill.push_back(k);
    }
    return s;
  }

  static std::shared_ptr<ClassGlobalUnit> MakeUnitType(int clan, int type) {
    auto u = std::make_shared<ClassGlobalUnit>();
    u->clan = clan;
    u->type = type;
    u->level = 1;
    u->health = 100;
    u->health_restore = 100;
    u->skills = MakeSkills(5, 10);
    for (int i = 0; i < 6; ++i) {
      auto b = std::make_shared<ClassInt>();
      b->value = {0};
      u->body.push_back(b);
    }
    for (int i = 0; i < 7; ++i) {
      auto a = std::make_shared<ClassInt>();
      a->value = {0};
      u->armor[static_cast<size_t>(i)] = a;
      u->item[static_cast<size_t>(i)] = std::make_shared<ClassInventoryItem>();
      u->item[static_cast<size_t>(i)]->index = 0;
    }
    return u;
  }

  static std::shared_ptr<ClassClan> MakeClan(int index, const std::string& name) {
    auto c = std::make_shared<ClassClan>();
    c->index = index;
    c->name = name;
    c->name_index = index;
    for (int i = 0; i < 4; ++i) {
      c->global_unit.push_back(std::make_shared<ClassGlobalUnitList>());
      c->native_unit[static_cast<size_t>(i)] = std::make_shared<ClassListInt>();
    }
    return c;
  }

  static void FillContent(sc_info& in) {
    // Objects.
    for (int i = 0; i < 100; ++i) {
      auto o = std::make_shared<ClassObject>();
      o->name = "object " + std::to_string(i);
      o->price = 10 * i;
      o->type = 12;
      o->info = {0, 0, 0, 0};
      in.objects.push_back(o);
    }
    for (int slot = 0; slot < 7; ++slot) in.objects[static_cast<size_t>(slot + 1)]->type = slot;
    in.objects[93]->type = in.objects[94]->type = 14;
    in.objects[93]->info = {12, 50, 0, 0};
    in.objects[94]->info = {20, 80, 0, 0};
    in.objects[95]->type = 15;
    in.objects[95]->info = {10, 0, 0, 0};

    // Clans.
    in.clan = {MakeClan(0, "Player State"), MakeClan(1, "Enemy"), MakeClan(2, "Unused 2"), MakeClan(3, "Unused 3"),
               MakeClan(4, "Town")};
    auto& c0 = *in.clan[0];
    c0.units = {MakeUnitType(0, 0), MakeUnitType(0, 1)};
    c0.units[0]->player = c0.units[0]->character = c0.units[0]->hero = true;
    c0.units[0]->save = c0.units[0]->save_skills = c0.units[0]->save_body = c0.units[0]->save_armor = true;
    c0.units[1]->squad_type = EnumSquadTypes::Recruit_1;
    c0.ships = {93};
    c0.icon_man = {0};
    c0.icon_horse = {1};
    auto& c1 = *in.clan[1];
    c1.units = {MakeUnitType(1, 0), MakeUnitType(1, 1), MakeUnitType(1, 2)};
    c1.units[0]->character = true;
    c1.units[0]->unit = 3;
    c1.units[0]->armor[6]->value = {6};
    c1.units[1]->squad_type = EnumSquadTypes::Recruit_1;
    c1.units[1]->soldier_type = EnumSoldierTypes::swordsman;
    c1.units[2]->squad_type = EnumSquadTypes::Recruit_2;
    c1.units[2]->soldier_type = EnumSoldierTypes::spearman;
    c1.squad_type_all = c1.squad_type_king = c1.squad_type_warlord = {0};
    c1.squad_type_town = c1.squad_type_castle = c1.squad_type_village = {0};
    c1.icon_man = {2};
    c1.icon_horse = {3};
    c1.ships = {94};
    auto& c4 = *in.clan[4];
    c4.units = {MakeUnitType(4, 0), MakeUnitType(4, 1)};
    c4.units[1]->character = c4.units[1]->hero = true;
    c4.units[1]->unit = 2;
    c4.units[1]->save = c4.units[1]->save_skills = c4.units[1]->save_body = c4.units[1]->save_armor = true;
    c4.icon_man = {4};
    c4.icon_horse = {5};

    // Squad make-up.
    auto set = std::make_shared<ClassClanSquadType>();
    auto make_up = std::make_shared<ClassSquadType>();
    for (auto [type, procent] : {std::pair{EnumSquadTypes::Recruit_1, 2}, std::pair{EnumSquadTypes::Recruit_2, 3}}) {
      auto e = std::make_shared<ClassSquadTypeUnit>();
      e->unit = type;
      e->procent = procent;
      make_up->squad.push_back(e);
    }
    set->squad.push_back(make_up);
    in.squad_type.push_back(set);

    // Era.
    auto m = std::make_shared<ClassMod>();
    m->year = 1300;
    m->all_clans = {0, 1, 4};
    m->clans = {1};
    m->save_clans = {0, 4};
    for (auto [a, b, state] : {std::tuple{0, 1, EnumClanRespectType::War}, std::tuple{0, 4, EnumClanRespectType::Peace},
                               std::tuple{1, 4, EnumClanRespectType::Peace}}) {
      auto r = std::make_shared<ClassClanRespect>();
      r->clan1 = static_cast<EnumClanName>(a);
      r->clan2 = static_cast<EnumClanName>(b);
      r->state = state;
      m->clan_respect.push_back(r);
    }
    auto hero = std::make_shared<ClassUnitIndex>();
    hero->clan = 4;
    hero->type = 1;
    m->hero.push_back(hero);
    in.mod_type.push_back(m);

    // Named persons.
    for (int i = 0; i < 4; ++i) {
      auto u = std::make_shared<ClassUnit>();
      u->name_index = i == 2 ? 5 : i == 3 ? 6 : 0;
      u->unit_info = i == 2 ? 1 : i == 3 ? 2 : 0;
      in.unit.push_back(u);
    }
    for (int i = 0; i < 3; ++i) {
      auto ui = std::make_shared<ClassUnitInfo>();
      ui->building_clan = 1;
      ui->status = i == 1 ? EnumUnitStatus::Tavern : EnumUnitStatus::None;
      in.unit_info.push_back(ui);
    }

    // Map units (the era files the armies into the clans at scene start).
    auto player_army = std::make_shared<ClassGlobalMapUnit>();
    player_army->name = "Player";
    player_army->name_index = 1;
    player_army->attack = false;
    player_army->squad = 0;
    player_army->home = -1;
    player_army->owner = -1;
    player_army->commander = Stack(0, 0, 1, 1, true);
    auto enemy_army = std::make_shared<ClassGlobalMapUnit>();
    enemy_army->name = "Enemy king";
    enemy_army->clan = enemy_army->old_clan = 1;
    enemy_army->name_index = 2;
    enemy_army->king = 1;
    enemy_army->home = -1;
    enemy_army->owner = -1;
    enemy_army->commander = Stack(1, 0, 1, 1, true);
    enemy_army->dialog.assign(6, 0);
    in.global_unit = {player_army, enemy_army};

    // Rules' tables.
    in.skill_info->experience_max.clear();
    for (int level = 1; level <= 50; ++level) in.skill_info->experience_max.push_back(100 * level);
    for (auto& s : in.skill_info->skill) s = std::make_shared<ClassSkillInfo>();
    in.skill_info->skill[0]->factor = 10;  // health per point of Health
    for (int i = 0; i < 6; ++i) in.inventory.push_back(std::make_shared<ClassInventory>());
    in.inventory_not_sell_index.assign(6, 0);
    for (int i = 0; i < 2; ++i) {
      auto d = std::make_shared<ClassDifficulty>();
      d->name = i == 0 ? "Easy" : "Hard";
      d->item_permission = i == 1;
      in.difficulties.push_back(d);
    }
    in.start_history.push_back(std::make_shared<ClassStartHistory>());
    for (int i = 0; i < 2; ++i) in.flag.push_back(std::make_shared<ClassFlag>());
    for (int i = 0; i < 2; ++i) {
      auto b = std::make_shared<ClassBook>();
      b->index = i;
      in.book.push_back(b);
    }
    for (int i = 0; i < 2; ++i) {
      auto p = std::make_shared<ClassProduct>();
      p->product = {84 + i};
      in.product.push_back(p);
    }
    for (int i = 0; i < 10; ++i) in.product_price.push_back(std::make_shared<ClassProductPrice>());
    in.culture_product.push_back(std::make_shared<ClassCultureProduct>());
    in.object_condition.push_back(std::make_shared<ClassObjectCondition>());
    auto oc = std::make_shared<ClassObjectCondition>();
    oc->condition = {EnumObjectCondition::Holed, EnumObjectCondition::WornOut, EnumObjectCondition::Frayed,
                     EnumObjectCondition::Worn, EnumObjectCondition::New};
    in.object_condition.push_back(oc);
  }
};

}  // namespace test
