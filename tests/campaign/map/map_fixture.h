#pragma once
// A small campaign map for the map units, their movement and the markers: "Info" with
// three clans, "GlobalGame" with a 4 x 4 grid of 100 m sectors round the origin, land
// (layer 8) for x < 100 and the sea ("global_water") beyond, and map units made as the
// content database makes them. The random source is seeded, and the camera distance every
// unit sees is `camera` (metres), so near and far can be set per test.
//
// Clans: 0 the player's, 1 a realm, 2 its rival (at war with 1). Unit types of clans 1
// and 2: 0 a lord (character, rides), 1 a foot soldier (level 1), 2 a rider (level 2).
// Squad set 0, row 0: foot soldiers only; row 1: riders, mounted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "engine/physics/physics.h"
#include "engine/assets/resources.h"
#include "support/engine_fixture.h"

namespace test {

class MapTest : public EngineTest {
 protected:
  static constexpr int kGround = 8, kUnits = 9;

  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Random::InitState(11);
    info_object = Make("Info");
    info_object->SetActive(false);
    info = info_object->AddComponent<sc_info>();
    Fill(*info);
    eng::Object* g = Make("GlobalGame");
    g->SetActive(false);
    game = g->AddComponent<sc_global_game>();
    game->script_info = info;
    game->lm_global_unit.value = (1 << kGround) | (1 << kUnits);
    game->routine_trace = [this](std::string_view r) { trace.emplace_back(r); };
    game->camera_distance = [this](const eng::Vector3&) { return camera; };
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        auto s = std::make_shared<ClassGlobalSector>();
        s->activate = true;
        s->_position = {-150.0f + 100 * i, 0, -150.0f + 100 * j};
        game->sector.push_back(s);
      }
    info->script_global_game = game;
    // Meetings start real map battles under the content's marker.
    if (eng::Object* marker = eng::Resources::LoadTemplate("terrain/global/fight_marker"))
      game->global_fight_ob = &marker->transform();
    Ground("land", {-100, -1, 0}, {400, 2, 800}, "ls_g");
    Ground("sea", {300, -1, 0}, {400, 2, 800}, "global_water");
    info_object->SetActive(true);
    g->SetActive(true);
    Frames(1);
    game->timer5 = game->timer10 = game->timer20 = game->timer30 = game->timer60 = -1e9f;
  }

  void Ground(const std::string& name, const eng::Vector3& at, const eng::Vector3& size, const std::string& tag) {
    eng::Object* o = Make(name);
    o->layer = kGround;
    o->tag = tag;
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider>()->size = size;
  }

  static std::shared_ptr<ClassGlobalTypeUnit> Entry(int clan, int type, int count, int alive = -1, bool lord = false) {
    auto e = std::make_shared<ClassGlobalTypeUnit>();
    e->clan = clan;
    e->type = type;
    e->count = count;
    e->count_alive = alive < 0 ? count : alive;
    e->lord = lord;
    return e;
  }

  // A map unit as the content database creates one: an army (type 0) with its mover and
  // bot, or a building (any other type). Started by the next frame.
  sc_global_unit* Unit(int clan, int type, std::vector<std::shared_ptr<ClassGlobalTypeUnit>> entries,
                       const eng::Vector3& at = {}) {
    auto r = std::make_shared<ClassGlobalMapUnit>();
    r->clan = r->old_clan = clan;
    r->type = type;
    r->index = static_cast<int>(info->global_unit.size());
    r->name = "Unit " + std::to_string(r->index);
    r->start_loss = -1;
    r->squad = 0;
    r->unit = std::move(entries);
    info->global_unit.push_back(r);
    eng::Object* o = Make(r->name);
    o->layer = kUnits;
    o->transform().SetPosition(at);
    o->AddComponent<eng::SphereCollider>()->radius = 1.5f;
    Make("body", &o->transform());
    auto* u = o->AddComponent<sc_global_unit>();
    u->index = r->index;
    u->global_unit = r;
    u->script_info = info;
    u->script_game = game;
    r->script_unit = u;
    game->unit.emplace_back(u);
    auto& clan_rec = *info->clan[static_cast<size_t>(clan)];
    if (type == 0) {
      auto* move = o->AddComponent<sc_global_move>();
      auto* bot = o->AddComponent<sc_global_bot>();
      move->script_unit = u;
      move->script_game = game;
      move->script_bot = bot;
      u->script_move = move;
      u->script_bot = bot;
      u->player = clan == 0;
      clan_rec.unit.push_back(r->index);
    } else {
      auto* build = o->AddComponent<sc_global_build>();
      u->script_build = build;
      u->power_index = 3;
      r->scale = 5;
      game->buildings.emplace_back(u);
      clan_rec.building.push_back(r->index);
    }
    return u;
  }

  static std::shared_ptr<ClassGlobalUnit> Type(int clan, int type, int level, bool rides, bool character = false) {
    auto t = std::make_shared<ClassGlobalUnit>();
    t->clan = clan;
    t->type = type;
    t->level = level;
    t->character = character;
    for (size_t i = 0; i < t->armor.size(); ++i) {
      t->armor[i] = std::make_shared<ClassInt>();
      t->armor[i]->value = {0};
    }
    t->armor[6]->value = {rides ? 600 : 0};
    t->skills = std::make_shared<ClassSkills>();
    for (auto& k : t->skills->skill) k = std::make_shared<ClassSkill>();
    for (auto& k : t->skills->base_skill) k = std::make_shared<ClassBaseSkill>();
    return t;
  }

  static void Fill(sc_info& in) {
    for (int c = 0; c < 3; ++c) {
      auto clan = std::make_shared<ClassClan>();
      clan->index = c;
      clan->name = "Clan " + std::to_string(c);
      clan->color = {0.2f * c, 0.5f, 0.5f, 1};
      clan->units = {Type(c, 0, 5, true, true), Type(c, 1, 1, false), Type(c, 2, 2, true)};
      clan->soldier_type.assign(40, 1);
      clan->soldier_type[30] = 2;  // the knights
      clan->icon_man = {c};
      clan->icon_horse = {c + 3};
      clan->icon_camp = {c % 2};
      clan->ships = {93};
      clan->global_unit.push_back(std::make_shared<ClassGlobalUnitList>());
      in.clan.push_back(clan);
    }
    auto set = std::make_shared<ClassClanSquadType>();
    for (int row = 0; row < 2; ++row) {
      auto r = std::make_shared<ClassSquadType>();
      auto m = std::make_shared<ClassSquadTypeUnit>();
      m->unit = static_cast<EnumSquadTypes>(row == 0 ? 0 : 30);
      m->procent = 100;
      r->squad.push_back(m);
      r->horses = row == 1;
      set->squad.push_back(r);
    }
    in.squad_type.push_back(set);
    for (int i = 0; i < 100; ++i) in.objects.push_back(std::make_shared<ClassObject>());
    in.objects[93]->res_objects = std::make_shared<ResourcesTransforms>();
    in.objects[93]->res_objects->path = {"terrain/global/icons/ship_cog"};
    in.res_icon = std::make_shared<ResourcesTransforms>();
    for (int k = 0; k < 6; ++k) in.res_icon->path.push_back("terrain/global/icons/walk_" + std::to_string(k));
    in.res_icon_camp = std::make_shared<ResourcesTransforms>();
    in.res_icon_camp->path = {"terrain/global/icons/camp_0", "terrain/global/icons/camp_1"};
    for (auto& s : in.skill_info->skill) s = std::make_shared<ClassSkillInfo>();
    in.skill_info->skill[0]->factor = 10;
    in.flag.push_back(std::make_shared<ClassFlag>());
    auto m = std::make_shared<ClassMod>();
    auto war = std::make_shared<ClassClanRespect>();
    war->clan1 = static_cast<EnumClanName>(1);
    war->clan2 = static_cast<EnumClanName>(2);
    war->state = EnumClanRespectType::War;
    m->clan_respect.push_back(war);
    m->all_clans = {0, 1, 2};
    in.mod_type.push_back(m);
    in.current_mod = m;
    for (auto& c : in.clan) c->respect_clan.assign(3, 0);
    in.clan[1]->respect_clan[2] = in.clan[2]->respect_clan[1] = 0;
    in.overall_speed = 10;
    in.overall_capacity = 40;
  }

  sc_info* info = nullptr;
  eng::Object* info_object = nullptr;
  sc_global_game* game = nullptr;
  float camera = 50;
  std::vector<std::string> trace;
};

}  // namespace test
