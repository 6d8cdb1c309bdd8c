// The battle manager's tables and the soldier's templates: the battle scene's "Game" reads
// them into sc_game, every swing times its blow by its clip, every pool plays a sound, the
// templates carry what the soldier looks up, and the battle rules of the content check pass
// on the content and refuse broken copies with the place named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/characters/animation/clip_kinds.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_flag.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/siege/sc_bomb.h"
#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/anim.h"
#include "engine/anim/controller.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/io/paths.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "menu/online/sc_net_work.h"
#include "menu/scenes.h"
#include "support/asset_rules_fixture.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Checks the battle content from two sides. The tests on this fixture load the Fight_forest scene
// and follow the indices, paths and references in sc_game from one table to the next until they
// end in a clip, sound, material or template that loads. The tests on the second fixture run the
// content rules over the JSON files, then over a copy in which one file at a time is broken, and
// look for the message that names the place. The engine side needs the content folder set and the
// scenes registered before LoadGame; the rule side needs the copy restored after each case.
class BattleAssetsTest : public test::EngineTest {
 protected:
  // The content folder comes before any load because resource paths such as
  // "animation/man/soldier" are relative to it, and the scenes must be registered before LoadGame
  // can ask for one by name.
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }
  // The content folder is a global setting, so it is cleared here for the tests that follow,
  // before the base fixture is taken down.
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // Gives null when the scene fails to load, when it has no "Game" object or when that object has
  // no sc_game, so one ASSERT_NE in the caller covers the three cases. The scene owns the result;
  // callers must not delete it.
  sc_game* LoadGame() {
    if (!eng::SceneManager::LoadScene("Fight_forest")) return nullptr;
    eng::Object* o = eng::Object::Find("Game");
    return o ? o->GetComponent<sc_game>() : nullptr;
  }
  // Turns a motion into the name its clip is filed under, without folder or extension; sword_up,
  // for example, is loaded as "animation/man/sword_up".
  static std::string Name(EnumAnimLegasy m) { return anim_clips::AnimLegasyName(static_cast<int>(m)); }
};

// The scene file's fields land in the battle manager's records, and each swing starts its
// controller state and lands its blow when the engine clip of its motion says.
TEST_F(BattleAssetsTest, SwingsTimeTheirBlowsByTheirClips) {
  sc_game* game = LoadGame();
  ASSERT_NE(game, nullptr);
  // A scene can load and still have logged errors about its fields, so the log is searched as
  // well. The message prints the last log line, and the empty check is needed because back() must
  // not be called on an empty log.
  EXPECT_FALSE(LogHas("error: ")) << (log.empty() ? "" : log.back());
  ASSERT_EQ(game->kick_type.size(), 11u);  // one per EnumWeaponLocalType
  for (size_t k = 0; k < game->kick_type.size(); ++k) {
    const ClassKickType& kt = *game->kick_type[k];
    SCOPED_TRACE(kt.name);
    // The table is indexed by the local weapon type, so an entry out of its place would give one
    // weapon another's swings.
    EXPECT_EQ(static_cast<size_t>(kt.local_type), k);
    // Indices 0 to 6 are melee kinds and 7 to 10 are ranged ones; inserting a kind in the middle
    // shifts this border.
    EXPECT_EQ(kt.type, k >= 7 ? EnumWeaponType::bow : EnumWeaponType::sword);
    ASSERT_GE(kt.direction.size(), 2u);
    // Starts at 1 because entry 0 is not a swing of its own: an attack_direction of 0 means a
    // random choice. That is also why at least two entries are required above.
    for (size_t d = 1; d < kt.direction.size(); ++d) {
      const ClassKickDirection& dir = *kt.direction[d];
      SCOPED_TRACE(dir.name);
      // The same motion is stored as a number and as an enum value, and the two have to agree, or
      // the controller would start one motion while the blow is timed by another.
      EXPECT_EQ(dir.animation, static_cast<int>(dir.animation_legasy));
      auto clip = eng::Resources::Load<eng::AnimationClip>("animation/man/" + Name(dir.animation_legasy));
      ASSERT_TRUE(clip);
      // time_kick_full is in seconds, while time_kick_start below is a fraction of the clip. A bow
      // clip of 1.5 s with its event at 1.05 s would need 1.5 and 0.7.
      EXPECT_NEAR(dir.time_kick_full, clip->length, 1e-3f);
      const char* lands = kt.type == EnumWeaponType::sword ? "StartKick" : "Shoot";
      // Stays at -1 when the clip has no event of the expected name, which then fails against a
      // start fraction between 0 and 1. If the event occurs more than once, the last one counts.
      float at = -1;
      for (const eng::AnimationEvent& e : clip->events)
        if (e.function_name == lands) at = e.time / clip->length;
      EXPECT_NEAR(dir.time_kick_start, at, 1e-3f) << lands;
      EXPECT_GT(dir.damage, 0);
    }
    // The controller's strokes pick swings of this weapon; 0 leaves the swing to chance.
    ASSERT_EQ(kt.attack_direction.size(), 7u);
    EXPECT_EQ(kt.attack_direction[0], 0);
    // A stroke must point at a real swing, from 1 up to the last direction. For a kind with two
    // directions, 1 is the one legal value; the broken copies below include a stroke set to 2 that
    // is refused for this reason.
    for (size_t a = 1; a < 7; ++a) {
      EXPECT_GE(kt.attack_direction[a], 1);
      EXPECT_LT(static_cast<size_t>(kt.attack_direction[a]), kt.direction.size());
    }
  }
  // A bow hangs on the left hand with the arrow in the right; a sword is slung on its holder.
  EXPECT_EQ(game->kick_type[7]->bone, EnumBone::itemL);
  EXPECT_EQ(game->kick_type[7]->bone_object, EnumBone::itemR);
  EXPECT_EQ(game->kick_type[1]->weapon_point, EnumWeaponPointType::sword);
  EXPECT_EQ(game->kick_type[0]->skill, EnumSkill::None);  // bare hands count 3 × strength
  ASSERT_EQ(game->defence_direction.size(), 5u);
}

// The base and kick layers of the settings are the controller's two action layers, and the
// locomotion grids stand still in their middle cell.
TEST_F(BattleAssetsTest, SettingsAndGridsFitTheController) {
  sc_game* game = LoadGame();
  ASSERT_NE(game, nullptr);
  auto controller = eng::Resources::Load<eng::AnimatorController>("animation/man/soldier");
  ASSERT_TRUE(controller);
  const auto& layers = controller->layers;
  // Strictly greater, so that the kick layer is a valid index before its name is read. The cast
  // keeps the comparison between signed numbers.
  ASSERT_GT(static_cast<int>(layers.size()), game->settings->animator_kick_layer);
  EXPECT_EQ(layers[game->settings->animator_base_layer].name, "Action");
  EXPECT_EQ(layers[game->settings->animator_kick_layer].name, "ActionUpper");
  ASSERT_EQ(game->settings->speed_factor.size(), 2u);

  // Listed in the order of the grids, so idle[g] is the standing motion expected at the centre of
  // grid g.
  const EnumAnimLegasy idle[] = {EnumAnimLegasy::idle, EnumAnimLegasy::idle_sword, EnumAnimLegasy::idle_axe};
  ASSERT_EQ(game->anim_legasy.size(), 3u);
  for (size_t g = 0; g < 3; ++g) {
    const auto& rows = game->anim_legasy[g]->anim;
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& r : rows) ASSERT_EQ(r->anim.size(), 5u);
    // Cells count from the centre: the row less 2 is the forward step and the column less 2 the
    // step to the right. Cell [2][2] is therefore no movement, [3][3] is one step forward and
    // right, a walk, and [0][2] is two steps back, a run.
    EXPECT_EQ(rows[2]->anim[2], idle[g]);
    // Forward is the row, right the column: walking forward and to the right.
    EXPECT_NE(Name(rows[3]->anim[3]).find("walk_"), std::string::npos);
    EXPECT_NE(Name(rows[3]->anim[3]).find("forward_right"), std::string::npos);
    EXPECT_NE(Name(rows[0]->anim[2]).find("run_"), std::string::npos);
    EXPECT_NE(Name(rows[0]->anim[2]).find("back"), std::string::npos);
  }
  // type_anim picks one of the three grids, so 0 to 2 are the values that can be looked up.
  for (const auto& kt : game->kick_type) EXPECT_LT(static_cast<size_t>(kt->type_anim), game->anim_legasy.size());
}

// Every pool's clips load, and the material tables send each pair to the clip made for it.
TEST_F(BattleAssetsTest, PoolsPlayAndMaterialsPickTheirPair) {
  sc_game* game = LoadGame();
  ASSERT_NE(game, nullptr);
  // Paths from the differently shaped tables are gathered here and loaded in a single loop, where
  // a missing sound is reported by its path without hiding the next one.
  std::vector<std::string> paths;
  // The braces list pointers, so the loop walks the manager's own lists instead of copying them.
  for (const auto* list : {&game->sound_destroy_shield, &game->sound_fire_man, &game->sound_fire_woman,
                           &game->sound_release_bow, &game->sound_shot_bow, &game->sound_effect})
    for (const auto& p : *list) paths.push_back(p.path);
  for (const auto* pools :
       {&game->sound_attack, &game->sound_death, &game->sound_fire_damage, &game->sound_breath,
        &game->sound_shield_damage, &game->sound_damage, &game->sound_hit_damage, &game->sound_hit_weapon,
        &game->sound_hit_shield, &game->sound_hit_other, &game->sound_foot_step, &game->voice_laugh})
    for (const auto& pool : *pools) {
      // An empty pool would add no path and so pass the loading loop unnoticed; it has to be
      // refused here.
      EXPECT_FALSE(pool->sound.empty());
      for (const auto& p : pool->sound) paths.push_back(p.path);
    }
  for (const auto* voices : {&game->voice_cheer, &game->voice_siege_force, &game->voice_attack,
                             &game->voice_attack_enemy, &game->voice_command_attack}) {
    // The first index is the body kind and the second the language, which makes 2 × 11 pools for
    // each kind of shout.
    ASSERT_EQ(voices->size(), 2u);  // body kinds
    for (const auto& v : *voices) {
      EXPECT_EQ(v->sound.size(), 11u);  // languages
      for (const auto& pool : v->sound)
        for (const auto& p : pool->sound) paths.push_back(p.path);
    }
  }
  for (const auto& kt : game->kick_type)
    for (const auto& p : kt->sound_select) paths.push_back(p.path);
  for (const std::string& p : paths) EXPECT_TRUE(eng::Resources::Load<eng::AudioClip>(p)) << p;
  EXPECT_EQ(game->sound_foot_step.size(), 8u);

  // (table, what was struck, what struck it) -> the pool's clip.
  struct Case {
    // Pointers to the manager's tables, so the cases stay valid only as long as the loaded scene
    // does.
    const std::vector<std::shared_ptr<ClassInt>>* table;
    const std::vector<std::shared_ptr<ClassAudioClip>>* pool;
    int struck, by;
    const char* clip;
  } cases[] = {
      {&game->damage_material, &game->sound_damage, 0, 5, "audio/damage/5_flesh_arrow"},
      {&game->damage_material, &game->sound_damage, 2, 1, "audio/damage/13_horse_axe"},
      {&game->shield_material, &game->sound_hit_shield, 2, 0, "audio/hit_shield/6_wood_blade"},
      {&game->shield_material, &game->sound_hit_shield, 1, 5, "audio/hit_shield/5_metal_arrow"},
      {&game->weapon_material, &game->sound_hit_weapon, 1, 2, "audio/hit_weapon/6_metal_wood"},
      {&game->other_material, &game->sound_hit_other, 1, 4, "audio/hit_other/10_stone_hand"},
  };
  // Follows the lookup in two steps: the struck material picks the row and the striking one the
  // column, and the number found there picks the pool. For the first case,
  // damage_material[0].value[5] must lead to the sound_damage pool whose first clip is
  // 5_flesh_arrow.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // Each index is checked before it is used, because operator[] on a vector does not check its
    // range and a wrong table entry would otherwise read outside it.
    ASSERT_LT(static_cast<size_t>(c.struck), c.table->size());
    const auto& row = (*c.table)[c.struck]->value;
    ASSERT_LT(static_cast<size_t>(c.by), row.size());
    const int pool = row[c.by];
    ASSERT_LT(static_cast<size_t>(pool), c.pool->size());
    EXPECT_EQ((*c.pool)[pool]->sound.at(0).path, c.clip);
  }
}

// The templates the manager names carry what the soldier, the outfit and the damage code
// look up on them.
TEST_F(BattleAssetsTest, TemplatesCarryWhatTheSoldierFinds) {
  sc_game* game = LoadGame();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->man_object);
  auto* man = game->man_object->gameObject()->GetComponent<sc_man>();
  ASSERT_NE(man, nullptr);
  EXPECT_TRUE(man->optimize_grounded);
  auto* body = game->man_object->gameObject()->GetComponent<eng::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Masking first asks that the whole set of rotation bits be present while leaving other
  // constraints free; a plain non-zero test would accept a body frozen on one axis.
  EXPECT_EQ(body->constraints() & eng::kFreezeRotation, eng::kFreezeRotation);
  // The soldier keeps his own copy of the constraints, and it must equal the body's full value,
  // not just the rotation bits.
  EXPECT_EQ(man->rb_constraints, body->constraints());
  ASSERT_TRUE(man->capsule_collider);
  // The collider has to sit on the template's root, beside the rigid body, and not on a child.
  EXPECT_EQ(man->capsule_collider->gameObject(), game->man_object->gameObject());
  // Three sources, one each, none playing on its own.
  ASSERT_TRUE(man->audio_source && man->audio_source_voice && man->audio_source_step);
  EXPECT_NE(man->audio_source.get(), man->audio_source_voice.get());
  EXPECT_NE(man->audio_source_voice.get(), man->audio_source_step.get());
  for (eng::AudioSource* s : {man->audio_source.get(), man->audio_source_voice.get(), man->audio_source_step.get()})
    EXPECT_FALSE(s->play_on_awake);
  ASSERT_TRUE(man->text_name && man->text_name_fon);
  EXPECT_FALSE(man->text_name->gameObject()->activeSelf());  // shown by SetName
  // The references are tested together and fatally because the lines below follow them.
  ASSERT_TRUE(man->sphere && man->aim_point_parent && man->aim_point && man->rotate_object);
  EXPECT_FALSE(man->sphere->gameObject()->activeSelf());
  EXPECT_EQ(man->aim_point->parent(), man->aim_point_parent.get());
  EXPECT_TRUE(man->weapon_point.empty());  // filled by the outfit from the manager's holders

  ASSERT_EQ(game->weapon_point.size(), 8u);
  // Slot 0 holds no template on purpose, which is why the loop on the next line starts at 1.
  EXPECT_FALSE(game->weapon_point[0]);
  for (size_t i = 1; i < 8; ++i) EXPECT_TRUE(game->weapon_point[i]) << i;
  for (eng::Transform* t : {game->fire_man.get(), game->smola_man.get()}) {
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->gameObject()->GetComponent<eng::AudioSource>(), nullptr);  // the burning scream plays here
  }
  // Indices into take_object whose templates must load. The bound is asserted before each access,
  // so a shortened table fails cleanly instead of being read past its end.
  for (size_t i : {1u, 2u, 4u}) {
    ASSERT_LT(i, game->take_object.size());
    EXPECT_NE(game->take_object[i]->take_object->Load(), nullptr) << i;
  }
}

// The squad factory copies the squad template; every soldier carries his squad marker with
// its ring, badge and selection ring, coloured by his side.
TEST_F(BattleAssetsTest, SquadTemplateAndSoldierMarker) {
  // This is the template itself and not a copy in a scene, so the test reads it without changing
  // it.
  eng::Object* squad = eng::Resources::LoadTemplate("battle/squad");
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(squad->name, std::string("Squad"));
  auto* s = squad->GetComponent<sc_squad_soldiers>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->target_point);
  // Compares with the root's transform, so the marker must hang directly under the squad and not
  // deeper down.
  EXPECT_EQ(s->target_point->parent(), &squad->transform());
  ASSERT_GE(s->target_point->childCount(), 1);
  EXPECT_NE(s->target_point->GetChild(0)->gameObject()->GetComponent<eng::Renderer>(), nullptr);
  // A copy's marker is the copy's own.
  eng::Object* copy = eng::Runtime::Get().Instantiate(*squad);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<sc_squad_soldiers>();
  ASSERT_TRUE(copied && copied->target_point);
  // Copying has to redirect the reference from the template's marker to the new one. If it still
  // led to the template, moving one squad's marker would move the one shared by the others.
  EXPECT_EQ(copied->target_point->parent(), &copy->transform());

  sc_game* game = LoadGame();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->man_object);
  auto* man = game->man_object->gameObject()->GetComponent<sc_man>();
  // The field is held through a base type, so the cast gives null both when nothing is set and
  // when another kind of marker is set; the assertion below catches either.
  auto* marker = dynamic_cast<sc_scuad_soldier*>(man->script_squad_gui.get());
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(marker->plane && marker->team_point && marker->plane_select);
  EXPECT_EQ(marker->plane->gameObject()->name, std::string("plane"));
  EXPECT_EQ(marker->team_point->gameObject()->name, std::string("team_point"));
  EXPECT_EQ(marker->plane_select->gameObject()->name, std::string("plane_select"));
  EXPECT_FALSE(marker->plane_select->gameObject()->activeSelf());
  // Every side colour names the materials the marker takes, and they load.
  ASSERT_FALSE(game->team_color.empty());
  for (const auto& colour : game->team_color) {
    ASSERT_TRUE(colour);
    // Loads the materials by path, since the colour record stores names and a wrong name would
    // otherwise show only when a side takes that colour.
    for (const eng::AssetPath* p : {&colour->mat_select_point, &colour->mat_team_point})
      EXPECT_TRUE(eng::Resources::Load<eng::Material>(p->path)) << p->path;
  }
  // A side's colour reaches the ring.
  auto side = std::make_shared<ClassTeam>();
  // Uses the last colour, and the line below replaces the teams with this one side, so that index
  // 0 in SetTeam means the side built here.
  side->color = game->team_color.back();
  game->team = {side};
  marker->SetTeam(game, 0, false);
  // Compares identity and not looks: the ring must use the very material that loading the same
  // path returns, which relies on the resource cache handing out one shared object per path.
  EXPECT_EQ(marker->plane->sharedMaterial(), eng::Resources::Load<eng::Material>(side->color->mat_select_point.path));
  // With false as the last argument the badge must be switched off although the side has a colour.
  EXPECT_FALSE(marker->team_point->enabled());
}

// The round modes find their scene data on "Game": rules for every mode covering the team
// slots, spawn rectangles, the flag and bomb points, the templates they create, and the
// scene's view and connection logic beside the manager.
TEST_F(BattleAssetsTest, RoundModesFindTheirSceneData) {
  // Loaded as a connected client does: offline the connection logic drops the scene's view.
  eng::NetworkMirror::SetConnected(true);
  sc_game* game = LoadGame();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->game_mod_info.size(), 12u);
  for (size_t m = 0; m < game->game_mod_info.size(); ++m) {
    const ClassGameModInfo& info = *game->game_mod_info[m];
    SCOPED_TRACE(m);
    // The rules are looked up by using the mode as an index, so an entry stored in another mode's
    // place would apply the wrong rules without any error.
    EXPECT_EQ(static_cast<size_t>(info.game_mod), m);
    // Each mode must describe as many team slots as team_info has, because the same slot number is
    // used in both lists.
    ASSERT_EQ(info.team.size(), game->team_info.size());
    for (const auto& t : info.team) EXPECT_LT(static_cast<size_t>(t->color), game->team_color.size());
  }
  const ClassGameModInfo& standard = *game->game_mod_info[static_cast<size_t>(EnumGameMod::Standard)];
  EXPECT_GT(standard.buy_timer, 0);
  // The cap has to lie above the starting money, or a player would begin at or over the limit.
  EXPECT_GT(standard.max_money, standard.start_money);
  EXPECT_EQ(standard.start_window, EnumWindow::units);
  EXPECT_EQ(game->game_mod_info[static_cast<size_t>(EnumGameMod::Battle)]->start_window, EnumWindow::none);
  ASSERT_EQ(game->team_info.size(), 3u);
  EXPECT_FALSE(game->team_info[0]->flag_taken->sound.empty());
  ASSERT_EQ(game->team_controll.size(), game->team_info.size());

  const ClassGameSetting& setting = *game->game_setting;
  // Indices 0 and 1 are read for their flag points just below, so the size is asserted first. The
  // third area must exist too but is not asked for a flag point.
  ASSERT_GE(setting.spawn_area.size(), 3u);
  for (const auto& a : setting.spawn_area) {
    ASSERT_FALSE(a->area.empty());
    // The rectangles are stored through a base pointer; the cast confirms that each one really is
    // an sc_area and is null for an empty reference as well.
    for (const auto& r : a->area) EXPECT_NE(dynamic_cast<sc_area*>(r.get()), nullptr);
  }
  ASSERT_TRUE(setting.spawn_area[0]->flag_point && setting.spawn_area[1]->flag_point);
  EXPECT_TRUE(setting.bomb_base_point);
  EXPECT_EQ(setting.bomb_target_point.size(), 2u);
  EXPECT_EQ(setting.mod.size(), 12u);
  EXPECT_TRUE(setting.projectiles);

  // Load resolves the template named in the scene. The components are read from the template
  // directly, so no flag or bomb is placed in the scene.
  eng::Transform* flag = game->res_object->flag->Load();
  eng::Transform* bomb = game->res_object->bomb->Load();
  ASSERT_TRUE(flag && bomb && game->res_object->flag_base->Load());
  EXPECT_NE(flag->gameObject()->GetComponent<sc_flag>(), nullptr);
  EXPECT_NE(flag->gameObject()->GetComponent<eng::NetworkView>(), nullptr);
  auto* keg = bomb->gameObject()->GetComponent<sc_bomb>();
  ASSERT_NE(keg, nullptr);
  // The bomb's reference must lead to the view on its own root. Merely being set is not enough,
  // since it could point to another object's view.
  EXPECT_EQ(keg->net_view.get(), bomb->gameObject()->GetComponent<eng::NetworkView>());

  ASSERT_TRUE(game->net_view && game->script_network);
  EXPECT_EQ(game->net_view->gameObject(), game->gameObject());
  // Scene views are numbered below 1000; the content rules refuse 1000 itself for this view.
  EXPECT_LT(game->net_view->view_id, 1000);
  EXPECT_EQ(game->script_network->gameObject(), game->gameObject());
  EXPECT_EQ(game->script_network->color_network.size(), 4u);
  // Undoes the connected state set before the load. It is global, so leaving it on would change
  // how the connection logic treats the scenes loaded by later tests.
  eng::NetworkMirror::Reset();
}

// Hung on the right item point as the outfit hangs it and scaled to a reach of 1 m, the
// trigger runs from the grip along the forearm's -x and the blow lands near its end.
TEST_F(BattleAssetsTest, WeaponTriggerReachesAlongTheBlade) {
  eng::Object* hand = Make("item");
  eng::Object* ctl = eng::Resources::InstantiateTemplate("battle/weapon_controller");
  ASSERT_NE(ctl, nullptr);
  // With false the controller keeps its local values under the hand instead of holding its place
  // in the world, so the turn set next is measured from the hand.
  ctl->transform().SetParent(&hand->transform(), false);
  // A turn of -90 degrees about y carries the local +z axis to -x, which is why the checks below
  // expect negative x for points along the blade.
  ctl->transform().SetLocalEulerAngles({0, -90, 0});
  ASSERT_GE(ctl->transform().childCount(), 1);
  eng::Transform* trigger = ctl->transform().GetChild(0);
  auto* box = trigger->gameObject()->GetComponent<eng::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->is_trigger);
  const float reach = 1.0f;
  // Length lies on z, so the reach and a margin of 0.1 go there. The scale must be set before any
  // position is read, because the children's world positions follow from it.
  trigger->SetLocalScale({0.25f, 0.25f, reach + 0.1f});
  eng::Transform* hit = trigger->Find("hit_point");
  ASSERT_NE(hit, nullptr);
  // For a reach of 1 the hit point must lie between x = -0.8 and x = -1.1: well out along the
  // weapon, but still inside the trigger.
  EXPECT_LT(hit->position().x, -0.8f * reach);
  EXPECT_GT(hit->position().x, -(reach + 0.1f));
  EXPECT_NEAR(hit->position().z, 0, 1e-4f);
  // Half a unit past the centre is the far face of a box one unit long. A centre at z = 0.5 gives
  // z = 1, which the scale of 1.1 and the turn carry to x = -1.1.
  const eng::Vector3 tip = trigger->TransformPoint(box->center.get() + eng::Vector3{0, 0, 0.5f});
  EXPECT_NEAR(tip.x, -(reach + 0.1f), 1e-3f);
}

// Holds the helpers for breaking the battle scene. They return references into the parsed
// document, so an assignment through them changes the JSON that Edit was given; returning by value
// would leave the file as it was.
class BattleRulesTest : public test::AssetRulesTest {
 protected:
  // Gives the problems found as text; an empty string means the rules passed.
  std::string Check(const fs::path& root) { return Run(content_db::asset_rules::Battle, root); }
  // The folders the battle rules read.
  fs::path Copy() {
    // The tests break files in this copy, so the content folder stays untouched and can still be
    // checked by the other tests.
    return CopyFolders({"scenes", "battle", "animation/man", "animation/horse", "audio", "figures/weapons/holders",
                        "figures/projectiles", "figures/siege", "figures/scenery/interiors", "language"});
  }
  // Searches the top-level objects by name and throws when there is none. Indexing a missing key
  // of a JSON object would instead add it, and the case would then edit something the scene never
  // had.
  static Json& GameObject(Json& scene) {
    for (Json& o : scene["objects"])
      if (o["name"] == "Game") return o;
    throw std::runtime_error("no Game");
  }
  // Relies on sc_game being the first component of "Game". Putting another component before it
  // would make the edits land in the wrong fields.
  static Json& Game(Json& scene) { return GameObject(scene)["components"][0]["fields"]; }
  static Json& Setting(Json& scene) { return Game(scene)["game_setting"]; }
  // Finds a component by type, so the sound source and the network view can stand anywhere in the
  // list, unlike sc_game above.
  static Json& GameComponent(Json& scene, const std::string& type) {
    for (Json& c : GameObject(scene)["components"])
      if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
  }
};

// The starting point for the broken copies: if the content itself had problems, a message found
// there would not prove that the edit caused it.
TEST_F(BattleRulesTest, PassOnTheContent) { EXPECT_EQ(Check(BANNERET_CONTENT_DIR), ""); }

// Runs each case as break, check, restore, check again. The cases share one copy, so none may
// leave a trace for the next.
TEST_F(BattleRulesTest, RefuseBrokenCopies) {
  const std::string scene = "scenes/Fight_forest.json";
  // The common start of the messages about the manager's fields; a case adds the field's path and
  // the complaint.
  const std::string at = scene + ": Game.sc_game.";
  using Edit_ = std::function<void(Json&)>;
  // A case names a file, how to spoil it and the text expected in return. Indices in the edit and
  // in the text must match: erasing entry 7 of the eight footstep pools leaves seven, and the
  // message then asks for 8.
  struct Case {
    const char* what;
    std::string file;  // edited, or removed when there is no edit
    // Left null to delete the file, which is how the cases of missing clips, materials and
    // templates are made.
    Edit_ edit;
    // Compared as a part of the full report, so it may hold just the end of a message when the
    // start is of no interest, as with the ranged attack kind for swords.
    std::string problem;
  } cases[] = {
      {"soldier without ground following", "battle/soldier.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"]["optimize_grounded"] = false; },
       "battle/soldier.json: soldier.sc_man.optimize_grounded: not set"},
      {"soldier without his voice", "battle/soldier.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"].erase("audio_source_voice"); },
       "battle/soldier.json: soldier.sc_man.audio_source_voice: not set"},
      {"soldier without his squad marker", "battle/soldier.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"].erase("script_squad_gui"); },
       "battle/soldier.json: soldier.sc_man.script_squad_gui: not set"},
      {"manager naming no soldier", scene,
       [](Json& j) {
         // The nested braces build a JSON object with the one key "template", replacing the whole
         // reference, and not an array of two strings.
         Game(j)["man_object"] = {{"template", "battle/nobody"}};
       },
       at + "man_object: template battle/nobody is missing"},
      {"trigger that is solid", "battle/weapon_controller.json",
       [](Json& j) { j["objects"][0]["children"][0]["components"][0]["fields"]["is_trigger"] = false; },
       at + "weapon_controller: the template's first child carries no trigger collider"},
      {"weapon kinds beyond the attack kinds", scene,
       [](Json& j) {
         while (Game(j)["kick_type"].size() > 6) Game(j)["kick_type"].erase(6);
       },
       "campaign/objects.json: objects[550].type2: weapon kind 7 of \"Short bow\" has no attack kind (" + scene +
           " Game.sc_game.kick_type has 6)"},
      {"a ranged attack kind for swords", scene, [](Json& j) { Game(j)["kick_type"][1]["type"] = 1; },
       "is a melee weapon but Game.sc_game.kick_type[1] is ranged"},
      {"swing of no motion", scene, [](Json& j) { Game(j)["kick_type"][1]["direction"][1]["animation_legasy"] = 200; },
       at + "kick_type[1].direction[1].animation_legasy: not a motion (EnumAnimLegasy 1..95): 200"},
      {"swing whose clip is gone", "animation/man/sword_up.clip.json", nullptr,
       at + "kick_type[1].direction[4].animation_legasy: clip of sword_up (animation/man/sword_up.clip.json) is "
            "missing"},
      {"swing that starts another state", scene,
       [](Json& j) { Game(j)["kick_type"][1]["direction"][2]["animation"] = 5; },
       at + "kick_type[1].direction[2].animation: 5 does not start sword_righttoleft"},
      {"swing longer than its clip", scene,
       [](Json& j) { Game(j)["kick_type"][2]["direction"][1]["time_kick_full"] = 2.5; },
       at + "kick_type[2].direction[1].time_kick_full: 2.500000 s is not the clip's length 1.500000 s"},
      {"shot leaving late", scene, [](Json& j) { Game(j)["kick_type"][7]["direction"][1]["time_kick_start"] = 0.5; },
       at + "kick_type[7].direction[1].time_kick_start: 0.500000 is not the fraction at which bow shoots (0.700000)"},
      {"shot as a melee swing", scene,
       [](Json& j) { Game(j)["kick_type"][3]["direction"][1]["animation_legasy"] = 66; },
       at + "kick_type[3].direction[1].animation_legasy: bow is a shot of a melee attack kind"},
      {"stroke to a missing swing", scene, [](Json& j) { Game(j)["kick_type"][5]["attack_direction"][3] = 2; },
       at + "kick_type[5].attack_direction[3]: swing 2 is not one of its directions"},
      {"grid cell standing for nothing", scene, [](Json& j) { Game(j)["anim_legasy"][1]["anim"][2]["anim"][2] = 0; },
       at + "anim_legasy[1].anim[2].anim[2]: not a motion"},
      {"grid short of a row", scene, [](Json& j) { Game(j)["anim_legasy"][0]["anim"].erase(4); },
       at + "anim_legasy[0].anim: a grid has 5 rows"},
      {"attack kind without its grid", scene, [](Json& j) { Game(j)["anim_legasy"].erase(2); },
       at + "kick_type[3].type_anim: 2 has no locomotion grid in anim_legasy"},
      {"footstep of no sound", scene,
       [](Json& j) { Game(j)["sound_foot_step"][7]["sound"][0] = "audio/foot_step/9_lava"; },
       at + "sound_foot_step[7].sound[0]: sound audio/foot_step/9_lava is missing"},
      {"draw sound of no sound", scene, [](Json& j) { Game(j)["kick_type"][1]["sound_select"][0] = "audio/nothing"; },
       at + "kick_type[1].sound_select[0]: sound audio/nothing is missing"},
      {"too few footstep pools", scene, [](Json& j) { Game(j)["sound_foot_step"].erase(7); },
       at + "sound_foot_step: needs 8 pools, one per step material"},
      {"voice without languages", scene, [](Json& j) { Game(j)["voice_cheer"][0]["sound"] = Json::array(); },
       at + "voice_cheer[0].sound: no language entry to fall back to"},
      {"damage row without arrows", scene, [](Json& j) { Game(j)["damage_material"][0]["value"].erase(5); },
       at + "damage_material[0].value: no column for material 5"},
      {"shield material outside its pool", scene, [](Json& j) { Game(j)["shield_material"][0]["value"][1] = 99; },
       at + "shield_material[0].value[1]: pool 99 is not in sound_hit_shield (12 pools)"},
      {"scenery table short of a row", scene, [](Json& j) { Game(j)["other_material"].erase(3); },
       at + "other_material: no row for material 3 (3 rows)"},
      {"holder gone", scene, [](Json& j) { Game(j)["weapon_point"][7] = nullptr; },
       at + "weapon_point[7]: no holder template"},
      {"projectile kind without a template", scene, [](Json& j) { Game(j)["res_projectile"]["path"].erase(7); },
       at + "res_projectile.path[7]: no projectile template"},
      {"projectile template without its arrow", "figures/projectiles/javelin.json",
       [](Json& j) { j["objects"][0].erase("components"); },
       at + "res_projectile.path[5]: template figures/projectiles/javelin: the root carries no sc_arrow"},
      {"arrow returning to another pool", "figures/projectiles/bolt.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"]["projectile"] = 0; },
       at + "res_projectile.path[1]: template figures/projectiles/bolt: its sc_arrow returns to another kind's pool"},
      {"stone that is no stone", "figures/projectiles/stone.json",
       [](Json& j) { j["objects"][0]["components"].erase(2); },
       at + "res_projectile.path[3]: template figures/projectiles/stone: the root carries no sc_stone"},
      {"shots testing no layers", scene, [](Json& j) { Game(j)["layer_mask_kick"] = 0; },
       at + "layer_mask_kick: no layers"},
      {"horse without a saddle point", "battle/horse.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"].erase("bone"); },
       "battle/horse.json: horse.sc_horse.bone: not set"},
      {"horse head under another name", "battle/horse.json",
       [](Json& j) {
         // Renames the child without touching the reference to it, so the reference still resolves
         // and the complaint is about the name "head", not about a missing object.
         for (Json& c : j["objects"][0]["children"])
           if (c["name"] == "collider_head") c["name"] = "head";
       },
       "battle/horse.json: horse.sc_horse.collision_head: names \"head\""},
      {"manager naming no horse", scene, [](Json& j) { Game(j).erase("horse_object"); },
       at + "horse_object: no template is named"},
      {"animal cell of no clip", scene, [](Json& j) { Game(j)["anim_animal"][0]["anim"][4]["anim"][1] = 16; },
       at + "anim_animal[0].anim[4].anim[1]: not a clip (EnumAnimAnimal 1..15): 16"},
      {"animal clip not added", scene, [](Json& j) { Game(j)["clip_animal"][0]["clip"].erase(6); },
       at + "anim_animal[0].anim[4].anim[1]: forward_2 is not among the clips of clip_animal[0]"},
      {"horse clip gone", "animation/horse/idle.clip.json", nullptr,
       at + "clip_animal[0].clip[0]: clip animation/horse/idle is missing"},
      {"horse without a gallop's steps", scene,
       [](Json& j) { Game(j)["sound_animal_step"][0]["sound"].erase(2); },
       at + "sound_animal_step: no step sound of band 2"},
      {"battle manager gone", scene,
       [](Json& j) {
         // The object stays and loses its components, so the rule has to report a missing sc_game
         // and not a missing "Game".
         for (Json& o : j["objects"])
           if (o["name"] == "Game") o.erase("components");
       },
       scene + ": Game: carries no sc_game"},
      {"field-battle driver gone", scene,
       [](Json& j) {
         // Renaming makes the root impossible to find by name. The next case keeps the name and
         // removes the components, and the two must give different messages.
         for (Json& o : j["objects"])
           if (o["name"] == "Fight") o["name"] = "Fought";
       },
       scene + ": objects: the battle scene has no root object \"Fight\""},
      {"field-battle driver without its component", scene,
       [](Json& j) {
         for (Json& o : j["objects"])
           if (o["name"] == "Fight") o.erase("components");
       },
       scene + ": Fight: carries no sc_fight"},
      {"a mode without its rules", scene, [](Json& j) { Game(j)["game_mod_info"].erase(11); },
       at + "game_mod_info[11]: no rules for mode 11"},
      {"rules filed under another mode", scene, [](Json& j) { Game(j)["game_mod_info"][3]["game_mod"] = 4; },
       at + "game_mod_info[3].game_mod: the entry at index 3 is for mode 4"},
      {"rules short of a team slot", scene, [](Json& j) { Game(j)["game_mod_info"][5]["team"].erase(2); },
       at + "game_mod_info[5].team: covers 2 team slots, team_info has 3"},
      {"a team of no colour", scene, [](Json& j) { Game(j)["game_mod_info"][1]["team"][2]["color"] = 3; },
       at + "game_mod_info[1].team[2].color: colour 3 is not in team_color (3 colours)"},
      {"a round mode without experience steps", scene,
       [](Json& j) { Game(j)["game_mod_info"][2]["experience_max"] = Json::array(); },
       at + "game_mod_info[2].experience_max: 0 steps"},
      {"a team slot of no name", scene, [](Json& j) { Game(j)["team_info"][1]["all_mod"]["name"] = 9; },
       at + "team_info[1].all_mod.name: row 9 is not in the team-name table (language/team_name.json, 6 rows)"},
      {"an announcement of no sound", scene,
       [](Json& j) { Game(j)["team_info"][0]["flag_scored"]["sound"][0] = "audio/flag_scored/7/0_english"; },
       at + "team_info[0].flag_scored.sound[0]: sound audio/flag_scored/7/0_english is missing"},
      {"a manager with no interface source", scene, [](Json& j) { Game(j).erase("audio_source"); },
       at + "audio_source: not set: results, money and announcements would be silent"},
      {"an interface source that is gone", scene,
       [](Json& j) {
         // A reference, so that the erase reaches the scene. The manager's audio_source field is
         // left in place and now names a component that is gone, whereas the case before removed
         // the field and expects "not set".
         Json& comps = GameObject(j)["components"];
         // The size is read again on each pass, so the loop stays in range after the erase has
         // shortened the list.
         for (size_t i = 0; i < comps.size(); ++i)
           if (comps[i]["type"] == "AudioSource") comps.erase(i);
       },
       at + "audio_source: names {\"component\":\"AudioSource\",\"ref\":\"game\"}, which is no AudioSource of the scene"},
      {"an interface source that plays at the start", scene,
       [](Json& j) { GameComponent(j, "AudioSource")["fields"]["play_on_awake"] = true; },
       at + "audio_source: the interface source plays on awake"},
      {"a sound effect short", scene, [](Json& j) { Game(j)["sound_effect"].erase(4); },
       at + "sound_effect: needs 5 clips, one per sound effect"},
      {"a flag team without its announcement", scene,
       [](Json& j) { Game(j)["team_info"][1]["flag_taken"]["sound"] = Json::array(); },
       at + "team_info[1].flag_taken: no clip, though team 1 has a flag"},
      {"a bomb planted in silence", scene, [](Json& j) { Game(j)["sound_bomb_planted"] = Json::array(); },
       at + "sound_bomb_planted: no entry 0"},
      {"a marker material gone", "battle/materials/select_green.mat.json", nullptr,
       at + "team_color[2].mat_select_point: material \"battle/materials/select_green\" is missing"},
      {"a spawn area without a rectangle", scene,
       [](Json& j) { Setting(j)["spawn_area"][2]["area"] = Json::array(); },
       at + "game_setting.spawn_area[2].area: no rectangle"},
      {"a spawn rectangle that is no area", scene,
       [](Json& j) {
         // The rectangles are children of "Spawn" and are found by id; spawn_area_1_0 is rectangle
         // 0 of area 1, as in the expected message. Using value() with a default skips children
         // that have no id, where indexing would add an empty one to the file. The object itself
         // remains, so the reference fails for want of an sc_area.
         for (Json& o : j["objects"])
           if (o["name"] == "Spawn")
             for (Json& c : o["children"])
               if (c.value("id", "") == "spawn_area_1_0") c.erase("components");
       },
       at + "game_setting.spawn_area[1].area[0]: {\"component\":\"sc_area\",\"ref\":\"spawn_area_1_0\"} names no "
            "object of the scene with an sc_area"},
      {"mode objects short of a mode", scene, [](Json& j) { Setting(j)["mod"].erase(11); },
       at + "game_setting.mod: no entry for mode 11"},
      {"a bomb without its start", scene, [](Json& j) { Setting(j).erase("bomb_base_point"); },
       at + "game_setting.bomb_base_point: names no object of the scene"},
      {"a bomb without targets", scene, [](Json& j) { Setting(j)["bomb_target_point"] = Json::array(); },
       at + "game_setting.bomb_target_point: no target"},
      {"flag template gone", "battle/round/flag.json", nullptr,
       at + "res_object.flag: template battle/round/flag is missing"},
      {"a flag short of a team's cloth", "battle/round/flag.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"]["texture"].erase(2); },
       at + "res_object.flag: template battle/round/flag: 2 cloths for 3 team slots"},
      {"a flag cloth gone", "battle/round/cloth_1.png", nullptr,
       at + "res_object.flag: template battle/round/flag: cloth 1 \"battle/round/cloth_1\" is missing"},
      {"a flag without its lying model", "battle/round/flag.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"].erase("dropped"); },
       at + "res_object.flag: template battle/round/flag: sc_flag names no dropped model"},
      {"a bomb that is not networked", "figures/siege/bomb.json",
       [](Json& j) { j["objects"][0]["components"].erase(2); },
       at + "res_object.bomb: template figures/siege/bomb: the root carries no NetworkView"},
      {"no explosion listed", scene, [](Json& j) { Game(j).erase("explosion"); },
       at + "explosion: no template is named: the bomb would go off without a burst"},
      {"an explosion that deals no damage", "figures/siege/explosion.json",
       [](Json& j) { j["objects"][0]["components"].erase(0); },
       at + "explosion: template figures/siege/explosion: the root carries no sc_explosion"},
      {"the explosion effect gone", "figures/siege/explosion_effect.json", nullptr,
       at + "res_explosion_effect: template figures/siege/explosion_effect is missing or holds no single root"},
      {"the game's view numbered as the room's", scene,
       [](Json& j) { GameComponent(j, "NetworkView")["fields"]["view_id"] = 1000; },
       scene + ": Game.NetworkView.view_id: 1000 is not a scene view's number"},
      {"a manager that does not name its view", scene, [](Json& j) { Game(j).erase("net_view"); },
       at + "net_view: not set"},
      {"a musician with nothing to play", "figures/scenery/interiors/tavern_0.json",
       [](Json& j) {
         // Finds the musician by his type, 4, and sets his carried object to 0, the number the
         // message ends with. The message also gives his place as man[2], so reordering the people
         // in the tavern changes the expected text.
         for (Json& place : j["objects"][0]["components"][0]["fields"]["man"])
           if (place["type"] == 4) place["take_object"] = 0;
       },
       "figures/scenery/interiors/tavern_0.json: sc_interior.man[2]: the musician carries nothing that plays the 5 "
       "melodies a conversation orders (carried object 0)"},
      {"a lute short of a melody", "battle/carry/lute.json",
       [](Json& j) {
         // Removes the fifth melody, leaving four where a conversation orders five. The edit is
         // made in the lute's template, but the complaint is about the musician who carries it,
         // here as object 5.
         for (Json& c : j["objects"][0]["components"])
           if (c["type"] == "sc_take_object") c["fields"]["sound"].erase(4);
       },
       "the musician carries nothing that plays the 5 melodies a conversation orders (carried object 5)"},
      {"a melody gone", "audio/melody/4_serenity.wav", nullptr,
       "scenes/TownInteriorNew.json: Game.sc_game.take_object[5].sound[4].audio: sound audio/melody/4_serenity is "
       "missing"},
  };
  // Made once for the whole loop, since copying the folders for each case would be slow; this is
  // what makes the restoring below necessary.
  const fs::path root = Copy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = root / c.file;
    // The raw bytes are kept before anything is changed, because writing the parsed JSON back
    // could alter its layout and a deleted file could not be rebuilt at all.
    const std::string before = test::ReadRaw(file);
    if (c.edit)
      Edit(file, c.edit);
    else
      fs::remove(file);
    const std::string text = Check(root);
    // Looks for the expected text anywhere in the report, since one broken field can upset several
    // rules at once. On failure the whole report is printed.
    EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    // Binary mode and truncation put back exactly the old bytes and also recreate a deleted file.
    // The unnamed stream is destroyed at the end of the statement, so the data is written out
    // before the next check reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
    // Checking inside the loop pins a failed restore on the case that caused it and not on the one
    // after.
    EXPECT_EQ(Check(root), "");  // put back, the copy passes again
  }
}

}  // namespace
