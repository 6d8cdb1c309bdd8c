// Dressing a soldier from the content: the parts on their bones with the fallback models,
// the banner carriers, the weapon slots and the weapon in hand, a copy's rebuild of one
// part, and stream indexes the content lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/engine.h"
#include "engine/physics/hit_volumes.h"
#include "support/content_db_fixture.h"
#include "support/engine_fixture.h"

// Stands for the melee trigger: the outfit gives it its wielder.
class outfit_test_trigger : public eng::Behaviour {
  // The melee trigger prefab that SetUp builds carries this component on its blade, so a cast from
  // a soldier's weapon_controller to this type is valid in these cases.
  ENG_COMPONENT(outfit_test_trigger, eng::Behaviour)
 public:
  eng::Ref<sc_man> script_man;
  // Lists the field by name with the type builder. The first case reads script_man back after
  // dressing and expects the soldier himself there.
  static void Reflect(eng::TypeBuilder<outfit_test_trigger>& t) {
    t.Field("script_man", &outfit_test_trigger::script_man);
  }
};
ENG_DEFINE_COMPONENT(outfit_test_trigger)

namespace BANNERET_UNIT {

using eng::Vector3;

// Content objects the cases wear.
constexpr int kSpangenhelm = 1, kGreatHelm = 284, kLeather = 22, kPadded = 20, kRidingBoots = 588,
              kRoundShield = 509, kHeaterShield = 510, kArmingSword = 380, kShortBow = 550, kSpear = 440, kBanner = 818;

// Gives "-" for a null transform or one without a parent, so a failed comparison prints a readable
// name instead of following a null pointer.
std::string ParentName(const eng::Transform* t) {
  return t && t->parent() ? t->parent()->gameObject()->name.str() : std::string("-");
}
// Reads the object's own switch and not its ancestors'. Null counts as not shown, so where a part
// must exist but be hidden, its presence needs an expectation of its own.
bool Shown(const eng::Transform* t) { return t && t->gameObject()->activeSelf(); }

// SetUp builds the tables, the fight options and the game by hand. The cases then make units with
// Unit, turn them into soldiers with Soldier or Dressed, and change content through Variant.
// Googletest makes a new fixture for each test, so changed content does not carry over from one
// case to the next.
class SoldierOutfitTest : public test::WithContentDb<test::EngineTest> {
 protected:

  void SetUp() override {
    EngineTest::SetUp();
    // The directory has to be set before the weapon holders are loaded below, and the resources
    // are cleared so that nothing loaded under an earlier directory is used again.
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    // Inactive parent for the objects that serve as patterns, such as the weapon trigger and the
    // mug. They stay out of play themselves.
    templates_ = Make("templates");
    templates_->SetActive(false);

    eng::Object* io = Make("Info");
    io->SetActive(false);
    info = io->AddComponent<sc_info>();
    CopyFigureTables(*info);

    eng::Object* so = Make("InfoSimple");
    so->SetActive(false);
    auto* simple = so->AddComponent<sc_info_simple>();
    // The fixture keeps the same shared object that it gives to the simple info, so a change made
    // through options is seen there too.
    options = std::make_shared<ClassFightOpt>();
    options->visible_weapon = options->visible_weapon_player = true;
    options->visible_quiver = options->visible_quiver_player = true;
    simple->current_fight_opt = options;

    game = Make("Game")->AddComponent<sc_game>();
    // The battle counts as set up: the tests drive soldiers, not rounds.
    game->start_game = game->create_game = game->start_mod_all = true;
    game->script_info = info;
    game->script_info_simple = simple;
    game->player_material = std::make_shared<eng::PhysicMaterial>();
    game->kick_type = KickTypes();
    const char* holders[] = {"sword", "sword_big", "axe", "axe_big", "bow", "crossbow", "shield"};
    // Entry 0 stays null, so the holders sit at 1 to 7 in the order of the list: sword at 1, bow
    // at 5, shield at 7. Reordering the names moves every holder behind the change to another
    // number.
    game->weapon_point.assign(1, nullptr);
    for (const char* h : holders) {
      eng::Object* t = eng::Resources::LoadTemplate(std::string("figures/weapons/holders/") + h);
      // A fatal failure here leaves SetUp, and googletest then skips the test body but still runs
      // TearDown.
      ASSERT_NE(t, nullptr) << h;
      game->weapon_point.push_back(&t->transform());
    }
    // Two levels on purpose: the root is what the game hands out as weapon_controller, while the
    // collider and the component sit on the child. That is why the first case climbs one extra
    // parent from the component to reach the hand.
    eng::Object* trigger = Make("weapon_trigger", &templates_->transform());
    eng::Object* blade = Make("blade", &trigger->transform());
    blade->AddComponent<eng::BoxCollider>()->is_trigger = true;
    blade->AddComponent<outfit_test_trigger>();
    game->weapon_controller = &trigger->transform();
  }
  void TearDown() override {
    // Undoes SetUp backwards: loaded resources go first, then the content directory, and the
    // engine itself last.
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // One attack kind per weapon kind, placed as the battle scene places them.
  static std::vector<std::shared_ptr<ClassKickType>> KickTypes() {
    std::vector<std::shared_ptr<ClassKickType>> out;
    // The position in the list is the weapon kind, 0 to 10, with 0 for the bare hands. Kind 42,
    // used in a later case, therefore lies outside the table.
    for (int k = 0; k <= 10; ++k) {
      auto t = std::make_shared<ClassKickType>();
      // Kinds 7 to 10 are ranged: they get the bow type and the left hand's item bone, the others
      // the sword type and the right. For k = 7 that gives a bow held at itemL and slung on the
      // bow holder.
      const bool ranged = k >= 7;
      t->type = ranged ? EnumWeaponType::bow : EnumWeaponType::sword;
      t->bone = ranged ? EnumBone::itemL : EnumBone::itemR;
      t->bone_object = EnumBone::itemR;
      t->bone_quiver = EnumBone::pelvis;
      // Needs one entry for each k, eleven in all, since it is indexed by k without a check. Kinds
      // 0, 5, 6, 9 and 10 have no holder.
      const EnumWeaponPointType holder[] = {EnumWeaponPointType::none,     EnumWeaponPointType::sword,
                                            EnumWeaponPointType::sword_big, EnumWeaponPointType::axe,
                                            EnumWeaponPointType::axe_big,   EnumWeaponPointType::none,
                                            EnumWeaponPointType::none,      EnumWeaponPointType::bow,
                                            EnumWeaponPointType::crossbow,  EnumWeaponPointType::none,
                                            EnumWeaponPointType::none};
      t->weapon_point = holder[k];
      // The kind doubles as the skill number. Kind 1 reads skill 1, which Unit scores at 10 + 1 =
      // 11, the value expected of the sword in hand.
      t->skill = k == 0 ? EnumSkill::None : static_cast<EnumSkill>(k);
      t->type_anim = k;
      t->select_anim = k == 0 ? 0 : 1;  // the bare hands have no draw
      // The one-handed sword and axe kinds, 1 and 3, and kind 5 leave the arm free for a shield;
      // with the rest in hand it is not allowed.
      t->shield = k == 1 || k == 3 || k == 5;
      out.push_back(t);
    }
    return out;
  }

  // A unit wearing one choice per armour slot (0 helmet ... 6 horse).
  static std::shared_ptr<ClassGlobalUnit> Unit(std::vector<int> armor, int man = 0) {
    auto u = std::make_shared<ClassGlobalUnit>();
    u->skills = std::make_shared<ClassSkills>();
    // Thirty skills with different scores, 10 to 39, so a skill read from the wrong place shows up
    // as a wrong number. The base skills all get 7 and cannot be told apart this way.
    u->skills->skill.resize(30);
    for (size_t i = 0; i < u->skills->skill.size(); ++i) {
      u->skills->skill[i] = std::make_shared<ClassSkill>();
      u->skills->skill[i]->score = 10 + static_cast<int>(i);
    }
    for (auto& b : u->skills->base_skill) {
      b = std::make_shared<ClassBaseSkill>();
      b->score = 7;
    }
    // Whatever a new unit starts with is dropped first, so the slot numbers match the positions in
    // the argument.
    u->armor.clear();
    for (int a : armor) {
      auto l = std::make_shared<ClassInt>();
      // A list with a single value leaves nothing to chance: the soldier wears exactly this
      // object, and 0 stands for an empty slot.
      l->value = {a};
      u->armor.push_back(l);
    }
    // The body kind shows up in the model names: the same leather gives body_0_leather for 0 and
    // body_1_leather for 1.
    u->man = man;
    return u;
  }
  static std::shared_ptr<ClassGlobalUnit> Footman() {
    return Unit({kSpangenhelm, kLeather, kRidingBoots, kRoundShield, kArmingSword, kShortBow, 0});
  }

  // Makes a soldier with his links and components but does not dress him. A case that must set
  // something first, such as the flag, or that builds the parts one by one, starts from here and
  // calls the rest itself.
  sc_man* Soldier(std::shared_ptr<ClassGlobalUnit> unit, const std::string& name = "soldier") {
    eng::Object* o = Make(name);
    auto* m = o->AddComponent<sc_man>();
    m->capsule_collider = o->AddComponent<eng::CapsuleCollider>();
    // Walks over the addresses of the two fields, so that each gets an audio source of its own,
    // one for sounds and one for the voice. Neither starts playing by itself.
    for (auto* source : {&m->audio_source, &m->audio_source_voice}) {
      auto* s = o->AddComponent<eng::AudioSource>();
      s->play_on_awake = false;
      *source = s;
    }
    m->script_info = info;
    m->script_game = game;
    m->unit = std::move(unit);
    // The bare hands' skill is worked out from this: 3 * 5 = 15.
    m->power = 5;
    return m;
  }
  // The whole path: a soldier with his links, then CreateMan to build the parts. Without an
  // argument he is the footman with helmet, boots, shield, sword and bow.
  sc_man* Dressed(std::shared_ptr<ClassGlobalUnit> unit = Footman()) {
    sc_man* m = Soldier(std::move(unit));
    m->CreateMan();
    return m;
  }

  // A copy of a content object the case changes.
  int Variant(int of, const std::function<void(ClassObject&)>& change) {
    // The change is made on a clone, and at() throws for an index beyond the table instead of
    // reading past it.
    auto o = eng::Clone(*info->objects.at(static_cast<size_t>(of)));
    change(*o);
    // Appending leaves the existing indexes as they are. In a table of N objects the variant
    // becomes object N, which is the value returned.
    info->objects.push_back(o);
    return static_cast<int>(info->objects.size()) - 1;
  }

  eng::Object* templates_ = nullptr;
  sc_info* info = nullptr;
  sc_game* game = nullptr;
  std::shared_ptr<ClassFightOpt> options;
};

// Walks once through everything CreateMan builds for a footman: where each part hangs, what is
// shown or hidden, which layers and colliders it gets, and that the current and old values agree
// at the end.
TEST_F(SoldierOutfitTest, CreateManHangsEveryPartOnItsBone) {
  sc_man* m = Dressed();
  ASSERT_TRUE(m->transform_child);
  EXPECT_EQ(m->transform_child->gameObject()->name.str(), "body_0_leather");
  EXPECT_EQ(m->transform_child->parent(), m->transform());
  EXPECT_NEAR(m->transform_child->localEulerAngles().y, 180, 1e-3);
  EXPECT_EQ(m->capsule_collider->sharedMaterial(), game->player_material);

  // The size is asserted before the loop, as a shorter or empty list would otherwise pass it
  // unnoticed.
  ASSERT_EQ(m->bone.size(), 14u);
  for (const auto& b : m->bone) EXPECT_TRUE(b);
  EXPECT_EQ(m->item_r->gameObject()->name.str(), "item");
  EXPECT_EQ(ParentName(m->item_r), "hand.R");

  // An empty model means that only the bone is compared. The slung parts hang on "point", a child
  // of their holder, so the holder's own bone is checked separately.
  struct Part {
    const char* what;
    eng::Transform* part;
    const char* model;
    const char* bone;
  } parts[] = {
      {"helmet", m->c_helmet, "helmet_spangenhelm", "head"},
      {"left boot", m->c_boot_l, "boot_riding_l", "calf.L"},
      {"right boot", m->c_boot_r, "boot_riding_r", "calf.R"},
      {"head", m->c_head, "head_0_1", "head"},
      {"left hand", m->gauntle_l, "gauntlet_l", "hand.L"},
      {"right hand", m->gauntle_r, "gauntlet_r", "hand.R"},
      {"shield", m->shield, "shield_round", "forearm.L"},
      {"slung shield holder", m->shield_point, "holder_shield", "thorax"},
      {"slung shield", m->shield_hide, "shield_round", "point"},
      {"sword", m->weapon[1]->weapon_object, "sword_straight", "item"},
      {"slung sword", m->weapon[1]->weapon_hide, "sword_straight", "point"},
      {"bow", m->weapon[2]->weapon_object, "bow_short", "item"},
      {"arrow in hand", m->weapon[2]->projectile, "", "item"},
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(p.part);
    if (*p.model) {
      EXPECT_EQ(p.part->gameObject()->name.str(), p.model);
    }
    EXPECT_EQ(ParentName(p.part), p.bone);
  }
  // The sword's holder hangs lower on the back than the others.
  EXPECT_EQ(ParentName(m->weapon[1]->weapon_hide->parent()->parent()), "spine");
  // Climbs from the slung bow to point and from there to the holder, whose parent is the bone:
  // thorax, holder, point, bow.
  EXPECT_EQ(ParentName(m->weapon[2]->weapon_hide->parent()->parent()), "thorax");
  // The item bones of both hands share the name "item", so the table above cannot tell left from
  // right. Comparing the pointer does.
  EXPECT_EQ(m->weapon[2]->weapon_object->parent(), m->item_l);
  EXPECT_FALSE(m->c_hair);  // hair stays under a helmet

  // The shield's collider waits for blocking on its own layer.
  ASSERT_TRUE(m->shield_collider);
  EXPECT_FALSE(m->shield_collider->enabled());
  EXPECT_EQ(m->shield_collider->gameObject()->layer, 31);
  EXPECT_FALSE(Shown(m->shield_hide->Find("collider")));

  // The bare hands first, then the weapon and the bow; the last is in hand.
  ASSERT_EQ(m->weapon.size(), 3u);
  // The bare hands' slot carries index 1, the same number as kSpangenhelm among the objects, but
  // holds no models. Cases that build the slots by hand add it with AddWeapon(1).
  EXPECT_EQ(m->weapon[0]->index, 1);
  EXPECT_TRUE(m->weapon[0]->objects.empty());
  EXPECT_EQ(m->weapon_index, 2);
  EXPECT_EQ(m->current_weapon, m->weapon[2]);
  EXPECT_FALSE(Shown(m->weapon[1]->weapon_object));
  EXPECT_TRUE(Shown(m->weapon[1]->weapon_hide));
  EXPECT_TRUE(Shown(m->weapon[2]->weapon_object));
  // The arrow already hangs at the hand but stays hidden, although update_arrow is set for the
  // bow.
  EXPECT_FALSE(Shown(m->weapon[2]->projectile));
  EXPECT_TRUE(m->update_arrow);
  EXPECT_TRUE(m->bow_string && m->bow_string_pos2 && m->bow_arrow_point);

  // One trigger for the melee slots, in the right hand, on the team's weapon layer.
  ASSERT_TRUE(m->weapon_controller);
  EXPECT_EQ(m->weapon[0]->weapon_controller, m->weapon_controller);
  EXPECT_EQ(m->weapon[1]->weapon_controller, m->weapon_controller);
  // Team 0 gets layer 13, team 1 layer 14, so the blades of different sides can be told apart by
  // layer.
  EXPECT_EQ(m->weapon_controller->gameObject()->layer, 13 + m->team);
  // weapon_controller is the component on the blade. Its parent is the trigger's root, and the
  // root's parent is the item bone of the hand.
  EXPECT_EQ(ParentName(m->weapon_controller->transform()->parent()), "item");
  // The cast is unchecked and relies on the trigger prefab from SetUp, where the blade carries
  // this very component.
  EXPECT_EQ(static_cast<outfit_test_trigger*>(m->weapon_controller.get())->script_man, m);
  EXPECT_TRUE(m->weapon[1]->weapon_collider);
  // The blade is off until a swing turns it on (live from the start it noted what it
  // brushed on the march and struck that at the first swing), listed as a hit volume of
  // his side, and out of the dynamic world.
  auto* blade = dynamic_cast<eng::Collider*>(m->weapon[1]->weapon_collider.get());
  ASSERT_TRUE(blade);
  EXPECT_FALSE(blade->enabled());
  EXPECT_TRUE(eng::HitVolumes::Contains(blade));
  EXPECT_FALSE(blade->inDynamicWorld());

  // The sum is 22. The shield adds nothing to it and has its own health instead.
  EXPECT_FLOAT_EQ(m->armor, 10 + 8 + 4);  // body, helmet, boots
  EXPECT_EQ(m->shield_health_max, 200);
  EXPECT_EQ(m->lod_mesh.size(), 3u);
  EXPECT_TRUE(m->animator_used);
  EXPECT_FALSE(m->animation_man_used);
  // A current value differing from its old one marks a part that still has to be rebuilt. After
  // dressing all five pairs must agree, or the parts just made would be made again.
  struct Pair {
    int current, old;
  } pairs[] = {{m->current_body, m->old_body},     {m->current_helmet, m->old_helmet},
               {m->current_boot, m->old_boot},     {m->current_shield, m->old_shield},
               {m->current_weapon_index, m->old_weapon_index}};
  for (const Pair& p : pairs) EXPECT_EQ(p.current, p.old);
  EXPECT_EQ(m->current_body, kLeather);
  EXPECT_EQ(m->current_weapon_index, kShortBow);
}

// First checks that four objects of the shipped content have a model path and load, then takes the
// models away from worn parts and looks at what is put on instead.
TEST_F(SoldierOutfitTest, PartsWithoutModelsTakeTheFallbacksAndTheFallbacksExist) {
  for (int index : {968, 379, 869, 101}) {
    SCOPED_TRACE(index);
    // Asserted before the table is indexed, so content that is too short gives a failure and not a
    // read past the end.
    ASSERT_LT(static_cast<size_t>(index), info->objects.size());
    const auto& o = info->objects[static_cast<size_t>(index)];
    ASSERT_TRUE(o && o->res_objects && !o->res_objects->path.empty());
    EXPECT_NE(o->res_objects->Load(0), nullptr);
  }
  // Gives the object a new, empty set of models and not a null pointer, so the object stays valid
  // and merely has nothing to load.
  auto bare = [](ClassObject& o) { o.res_objects = std::make_shared<ResourcesTransforms>(); };
  const int helmet = Variant(kSpangenhelm, bare), body = Variant(kLeather, bare), boots = Variant(kRidingBoots, bare);
  sc_man* m = Dressed(Unit({helmet, body, boots, 0, 0, 0, 0}));
  ASSERT_TRUE(m->transform_child && m->c_helmet && m->c_boot_l && m->c_boot_r);
  EXPECT_EQ(m->transform_child->gameObject()->name.str(), "body_0_shirt");
  EXPECT_EQ(m->c_helmet->gameObject()->name.str(), "helmet_bare");
  EXPECT_EQ(m->c_boot_l->gameObject()->name.str(), "boot_wraps_l");
  EXPECT_EQ(m->c_boot_r->gameObject()->name.str(), "boot_wraps_r");
  // The fallback replaces the model and not the index: he still wears the variant, and that is the
  // number kept in current_body.
  EXPECT_EQ(m->current_body, body);

  // No boots at all is the shoe; a body kind of its own takes its own model.
  sc_man* w = Dressed(Unit({0, kLeather, 0, 0, 0, 0, 0}, 1));
  EXPECT_EQ(w->transform_child->gameObject()->name.str(), "body_1_leather");
  ASSERT_TRUE(w->c_boot_l);
  EXPECT_EQ(w->c_boot_l->gameObject()->name.str(), "boot_shoes_l");
  EXPECT_FALSE(w->c_helmet);
  EXPECT_TRUE(w->c_hair);  // no helmet: the hair shows
  ASSERT_EQ(w->weapon.size(), 1u);  // the bare hands only
  EXPECT_TRUE(w->weapon[0]->objects.empty());
}

// A banner depends on chance, so the case dresses 60 soldiers and counts. One in five would be 12;
// the bounds of 5 and 22 leave room for the spread. The other rows take away one condition at a
// time and expect none at all.
TEST_F(SoldierOutfitTest, AboutOneSoldierInFiveOfAFlagArmyCarriesABanner) {
  // The first info value is the damage. Setting it to 45 on a copy fixes what the case depends on,
  // whatever the content gives the arming sword.
  const int heavy = Variant(kArmingSword, [](ClassObject& o) { o.info.at(0) = 45; });
  struct Case {
    const char* what;
    int weapon;
    bool flag, character;
    int least, most;  // banner carriers among 60
  } cases[] = {
      {"damage 45 under a flag", heavy, true, false, 5, 22},
      {"no weapon", 0, true, false, 0, 0},
      {"no flag", heavy, false, false, 0, 0},
      {"a named person", heavy, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same seed before each row makes the counts repeatable and independent of the order of
    // the rows.
    eng::Random::InitState(11);
    int banners = 0;
    for (int i = 0; i < 60; ++i) {
      auto unit = Unit({0, kLeather, 0, 0, c.weapon, 0, 0});
      unit->character = c.character;
      sc_man* m = Soldier(unit);
      // Must be set before CreateMan, which is where the choice between banner and weapon shows
      // up.
      m->fight_unit->flag = c.flag ? 3 : 0;
      m->CreateMan();
      // Slot 0 is the bare hands, so a carried weapon or banner sits at 1. With one slot alone the
      // result is 0, which equals the weapon of the unarmed row.
      const int carried = m->weapon.size() > 1 ? m->weapon[1]->index : 0;
      if (carried == kBanner) {
        ++banners;
        const auto& pole = m->weapon[1]->weapon_object;
        ASSERT_TRUE(pole);
        // Compares the angle between two rotations, because the same rotation can be written with
        // different Euler angles.
        EXPECT_LT(eng::Quaternion::Angle(pole->localRotation(), eng::Quaternion::Euler(Vector3(200, 0, 0))), 0.1f);
        int cloths = 0;
        // The pole has three cloths and exactly one may be switched on. A missing cloth counts as
        // not shown.
        for (const char* f : {"flag_0", "flag_1", "flag_2"}) cloths += Shown(pole->Find(f)) ? 1 : 0;
        EXPECT_EQ(cloths, 1);
      } else {
        EXPECT_EQ(carried, c.weapon);
      }
      eng::Destroy(m->gameObject());
    }
    // Runs a frame so that the destroyed soldiers are gone before the next row makes its own.
    Frames(1);
    EXPECT_GE(banners, c.least);
    EXPECT_LE(banners, c.most);
  }
}

// One soldier goes through all the steps, so each starts in the slot where the one before ended.
// From 2 of three slots: forward wraps to 0, back wraps to 2, back gives 1; a swing and a raised
// shield both hold him at 1; then back to 0 and again to 2.
TEST_F(SoldierOutfitTest, NextWeaponWrapsAndWaitsForTheSwingAndTheShield) {
  sc_man* m = Dressed();
  ASSERT_EQ(m->weapon_index, 2);
  struct Step {
    bool forward;
    int kick_index;
    bool shielding;
    int slot;
  } steps[] = {
      {true, 0, false, 0}, {false, 0, false, 2}, {false, 0, false, 1}, {true, 3, false, 1},
      {true, 0, true, 1},  {false, 0, false, 0}, {false, 0, false, 2},
  };
  for (const Step& s : steps) {
    // Both are written anew for each step, so a block from one step does not reach into the next.
    m->kick_index = s.kick_index;
    m->shielding = s.shielding;
    m->NextWeapon(s.forward);
    EXPECT_EQ(m->weapon_index, s.slot);
    // The slot number and the pointer to the weapon must move together, also where the change was
    // held back.
    EXPECT_EQ(m->current_weapon, m->weapon[static_cast<size_t>(m->weapon_index)]);
  }
}

// Each row starts with the bow in slot 2, so an expected 2 means that the request was refused. The
// third argument overrides a swing, but neither mounting, nor an object in hand, nor a slot
// outside 0 to 2.
TEST_F(SoldierOutfitTest, WeaponSelectWaitsWhileBusyAndRefusesAMissingSlot) {
  struct Case {
    const char* what;
    std::function<void(sc_man&)> state;
    int slot;
    bool even_in_swing;
    int expected;
  } cases[] = {
      {"free", [](sc_man&) {}, 1, false, 1},
      {"in a swing", [](sc_man& m) { m.kick = true; }, 1, false, 2},
      {"in a swing, forced", [](sc_man& m) { m.kick = true; }, 1, true, 1},
      {"mounting", [](sc_man& m) { m.doing = EnumDoing::mounting; }, 1, true, 2},
      {"holding an object", [](sc_man& m) { m.doing_local = sc_man::EnumDoingLocal::take_object; }, 1, true, 2},
      {"slot 7 of 3", [](sc_man&) {}, 7, true, 2},
      {"slot -1", [](sc_man&) {}, -1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new soldier for each row, since the states set here are not taken back.
    sc_man* m = Dressed();
    c.state(*m);
    m->WeaponSelect(c.slot, true, c.even_in_swing);
    EXPECT_EQ(m->weapon_index, c.expected);
    // The object index must follow the slot too: after a refusal it still names the bow.
    EXPECT_EQ(m->current_weapon_index, m->weapon[static_cast<size_t>(c.expected)]->index);
  }
  EXPECT_TRUE(LogHas("no weapon slot 7"));
}

TEST_F(SoldierOutfitTest, TheWeaponInHandSetsSkillShieldAndReach) {
  sc_man* m = Dressed();
  m->WeaponSelect(1, true, false);  // the sword, a shield allowed
  EXPECT_EQ(m->weapon_skill, 11);   // one-handed
  EXPECT_TRUE(m->have_shield);
  EXPECT_TRUE(Shown(m->shield));
  EXPECT_FALSE(Shown(m->shield_hide));
  EXPECT_FALSE(m->update_arrow);
  EXPECT_FALSE(m->bow_string);
  const float reach = info->objects[kArmingSword]->info.at(1);
  // The trigger is stretched along z to the weapon's reach plus 0.1, so a reach of 0.9 would give
  // 1.0. Its width does not depend on the reach here.
  EXPECT_NEAR(m->weapon_controller->transform()->localScale().z, reach + 0.1f, 1e-5);
  EXPECT_NEAR(m->weapon_controller->transform()->localScale().x, 0.25f, 1e-6);

  m->WeaponSelect(0, true, false);  // bare hands: no skill of their own
  // Kind 0 has no skill, so three times the power takes its place: 3 * 5 = 15.
  EXPECT_EQ(m->weapon_skill, 3 * m->power);
  EXPECT_FALSE(m->have_shield);
  // The shield exists twice, on the arm and on the back, and the two trade places: with the sword
  // the arm shows it, with the bare hands the back does.
  EXPECT_FALSE(Shown(m->shield));
  EXPECT_TRUE(Shown(m->shield_hide));

  // The same sword as above, but the second argument turns the shield down. Both the weapon's kind
  // and the caller have to allow it.
  m->WeaponSelect(1, false, false);  // asked without the shield
  EXPECT_FALSE(m->have_shield);

  // The draw animation starts a moment later and its event ends it.
  EXPECT_FALSE(m->weapon_selecting);
  // Nobody sees a headless soldier, which switches his animator off; keep it on, as for
  // the local player.
  m->check_lod = false;
  // The check goes off first, since it could otherwise switch the animator off again while the
  // frames below run.
  m->ActivateAnimator(true);
  Frames(15);
  EXPECT_TRUE(m->weapon_selecting);
  // Calls the animation event's method by name, as no animation is waited for here.
  m->gameObject()->CallByName("SelectWeaponFalse");
  EXPECT_FALSE(m->weapon_selecting);

  // Nothing to draw for the bare hands: no selection starts that no draw would end.
  m->WeaponSelect(0, false, false);
  // As many frames as the sword's draw was given to start, so a selection begun by mistake would
  // show by now.
  Frames(15);
  EXPECT_FALSE(m->weapon_selecting);
}

// Each row is repeated with twelve seeds. Every pick must be among the allowed weapons, and at the
// end all of the allowed ones must have turned up. Mounted, the sword is out even when he carries
// it; the bow and the spear remain.
TEST_F(SoldierOutfitTest, ANamedPersonChoosesHisWeaponByTheSituation) {
  struct Case {
    const char* what;
    std::vector<int> weapons;  // besides the bare hands
    bool mounted;
    std::vector<int> allowed;  // object indexes he may take
  } cases[] = {
      {"mounted, bow and sword", {kArmingSword, kShortBow}, true, {kShortBow}},
      {"mounted, bow, sword and spear", {kArmingSword, kShortBow, kSpear}, true, {kShortBow, kSpear}},
      {"on foot, sword", {kArmingSword}, false, {kArmingSword}},
      {"on foot, sword and bow", {kArmingSword, kShortBow}, false, {kArmingSword, kShortBow}},
      {"on foot, spear only", {kSpear}, false, {kSpear}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      eng::Random::InitState(seed);
      sc_man* m = Soldier(Unit({0, kLeather, 0, 0, 0, 0, 0}));
      // Built by hand instead of through CreateMan, so that the slots hold exactly the weapons of
      // the row. The body comes first because the weapons hang on its bones, then the bare hands
      // for slot 0.
      m->CreateBody(kLeather);
      m->AddWeapon(1);
      for (int w : c.weapons) m->AddWeapon(w);
      if (c.mounted) m->use = sc_man::EnumUse::horse;
      m->WeaponSelectCharacter();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), m->current_weapon_index), c.allowed.end());
      if (std::find(seen.begin(), seen.end(), m->current_weapon_index) == seen.end())
        seen.push_back(m->current_weapon_index);
    }
    // As every pick was allowed and seen holds no duplicates, equal sizes mean that both lists
    // hold the same weapons.
    EXPECT_EQ(seen.size(), c.allowed.size());  // a coin decides between two
  }
}

// Plays the part of a copy: it writes the received value into the current field and then calls the
// builder for that part. The helmet, the shield and the whole body are changed in turn on the same
// soldier.
TEST_F(SoldierOutfitTest, ACopyRebuildsOnlyThePartThatChanged) {
  sc_man* m = Dressed();
  // Held as references and not as raw pointers, because a reference turns false once its object is
  // destroyed. The check after the new body depends on that.
  const eng::Ref<eng::Transform> body = m->transform_child;
  const eng::Ref<eng::Transform> boots = m->c_boot_l;
  ASSERT_TRUE(m->c_head);

  // A helmet that hides the head: the helmet and the head, nothing else.
  m->current_helmet = kGreatHelm;
  m->CreateHelmet(m->current_helmet);
  // The frame lets the replaced objects disappear before what is left gets looked at.
  Frames(1);
  EXPECT_EQ(m->transform_child, body);
  EXPECT_EQ(m->c_boot_l, boots);
  ASSERT_TRUE(m->c_helmet);
  EXPECT_EQ(m->c_helmet->gameObject()->name.str(), "helmet_great");
  EXPECT_FALSE(m->c_head);
  EXPECT_EQ(m->old_helmet, kGreatHelm);

  // Another shield: one on the arm and one on the back, the old ones gone.
  m->current_shield = kHeaterShield;
  m->CreateShield(m->current_shield);
  Frames(1);
  EXPECT_EQ(m->old_shield, kHeaterShield);
  ASSERT_TRUE(m->shield_hide);
  const eng::Transform* pose = m->shield_hide->Find("shield_point");
  ASSERT_TRUE(pose);  // a heater shield lies on the back as its model says
  EXPECT_EQ(m->shield_hide->localPosition(), pose->localPosition());
  int on_back = 0;
  // Counts the holders, since a rebuild that left the old one behind would still point shield_hide
  // at a correct new shield.
  for (eng::Transform* c : m->spine_2->children()) on_back += c->gameObject()->name == "holder_shield" ? 1 : 0;
  EXPECT_EQ(on_back, 1);
  // Inactive objects are counted too, so an old shield that was merely hidden on the arm would be
  // found.
  EXPECT_EQ(m->fofearm_l->gameObject()->GetComponentsInChildren<eng::BoxCollider>(true).size(), 1u);

  // A new body: everything again on the new model, its levels only; what he carries
  // is taken again once the body stands.
  auto mug = std::make_shared<ClassTakeObject>();
  mug->bone = EnumBone::handR;
  mug->take_object = std::make_shared<ResourcesTransform>();
  mug->take_object->current_transform = &Make("mug", &templates_->transform())->transform();
  // Entry 0 is an empty placeholder and the mug sits at 1, the number passed to TakeObject.
  game->take_object = {std::make_shared<ClassTakeObject>(), mug};
  m->TakeObject(1);
  m->current_body = kPadded;
  m->CreateCurrentBody();
  // The rebuild leaves this pair unequal on purpose: the hand that held the mug is gone with the
  // old body, and the difference is the sign to take the object again. The next line does what a
  // copy would do on seeing it.
  EXPECT_NE(m->old_take_object, m->current_take_object);
  m->TakeObject(m->current_take_object);
  Frames(1);
  ASSERT_TRUE(m->take_object_transform);
  // hand_r is a bone of the new body by now, so the mug must have moved along with it.
  EXPECT_EQ(m->take_object_transform->parent(), m->hand_r);
  EXPECT_FALSE(body);
  ASSERT_TRUE(m->transform_child);
  EXPECT_EQ(m->transform_child->gameObject()->name.str(), "body_0_padded");
  EXPECT_EQ(m->old_body, kPadded);
  // Still three and not six: the list is filled anew, without the levels of the old body, and the
  // loop checks that each belongs to the new one.
  ASSERT_EQ(m->lod_mesh.size(), 3u);
  for (const auto& r : m->lod_mesh) {
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->transform()->IsChildOf(m->transform_child));
  }
  // Starts at 1, as the bare hands in slot 0 have no model to look for.
  for (size_t j = 1; j < m->weapon.size(); ++j) {
    ASSERT_TRUE(m->weapon[j]->weapon_object);
    EXPECT_TRUE(m->weapon[j]->weapon_object->IsChildOf(m->transform_child));
    EXPECT_TRUE(m->weapon[j]->weapon_hide);
  }
  ASSERT_TRUE(m->weapon_controller);
  EXPECT_TRUE(m->weapon_controller->transform()->IsChildOf(m->transform_child));
  ASSERT_TRUE(m->shield && m->shield_hide);
  EXPECT_EQ(m->transform_child->gameObject()->GetComponentsInChildren<eng::BoxCollider>(true).size(),
            3u);  // the shield's, the slung shield's and the trigger's: nothing left over
  // The weapon in hand outlives the change of body: the bow is still selected and shown on the new
  // model.
  EXPECT_EQ(m->weapon_index, 2);
  EXPECT_TRUE(Shown(m->weapon[2]->weapon_object));
}

// Such a costume brings its own head, hands and boots, so none of them is built. The weapons get
// their slots without models, which keeps selecting by slot and by index working.
TEST_F(SoldierOutfitTest, AFullCostumeWithWeaponsShowsNoWeaponsYetHasItsSlots) {
  const int costume = Variant(kLeather, [](ClassObject& o) { o.value = {1, 1, 0, 0}; });
  sc_man* m = Dressed(Unit({kSpangenhelm, costume, kRidingBoots, kRoundShield, kArmingSword, kShortBow, 0}));
  EXPECT_TRUE(m->full_costume && m->full_costume_weapon);
  EXPECT_FALSE(m->c_helmet || m->c_boot_l || m->c_head || m->gauntle_l);
  EXPECT_EQ(m->old_helmet, m->current_helmet);  // nothing to build, nothing asked again
  ASSERT_EQ(m->weapon.size(), 3u);
  for (const auto& w : m->weapon) {
    EXPECT_TRUE(w->objects.empty());
    EXPECT_FALSE(w->weapon_hide);
  }
  // The shield still protects: it has its full health and an object on the arm, but its visible
  // root is off and none is slung on the back.
  EXPECT_EQ(m->shield_health, 200);
  ASSERT_TRUE(m->shield);
  EXPECT_FALSE(Shown(m->shield->Find("root")));
  EXPECT_FALSE(m->shield_hide);
  EXPECT_EQ(m->current_weapon_index, kShortBow);
}

// Each row hands a builder an index or kind that the content does not have and expects a log line
// naming it. The soldier must keep his body, boots, shield and weapon slots untouched.
TEST_F(SoldierOutfitTest, IndexesTheContentLacksAreRefusedWithALine) {
  // This object exists, but its weapon kind 42 is beyond the kinds 0 to 10 of the game's table. It
  // tests a second check, after the one on the object index.
  const int odd_kind = Variant(kArmingSword, [](ClassObject& o) { o.type2 = 42; });
  struct Case {
    const char* what;
    std::function<void(sc_man&)> receive;
    const char* line;
  } cases[] = {
      {"helmet",
       [](sc_man& m) {
         m.current_helmet = 99999;
         m.CreateHelmet(m.current_helmet);
       },
       "helmet object 99999"},
      {"boots",
       [](sc_man& m) {
         m.current_boot = -3;
         m.CreateBoots(m.current_boot);
       },
       "boots object -3"},
      {"shield",
       [](sc_man& m) {
         m.current_shield = 70000;
         m.CreateShield(m.current_shield);
       },
       "shield object 70000"},
      {"body",
       [](sc_man& m) {
         m.current_body = 123456;
         m.CreateCurrentBody();
       },
       "body object 123456"},
      {"weapon",
       [](sc_man& m) {
         m.current_weapon_index = -8;
         m.SelectWeaponNetwork(m.current_weapon_index, true);
       },
       "weapon object -8"},
      {"weapon kind",
       [odd_kind](sc_man& m) {
         m.current_weapon_index = odd_kind;
         m.SelectWeaponNetwork(odd_kind, true);
       },
       "has weapon kind 42"},
      {"head model", [](sc_man& m) { m.CreateHead(77, 1, 0, 0, 0, 0); }, "head model 77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Dressed(Unit({0, kLeather, kRidingBoots, kRoundShield, kArmingSword, kShortBow, 0}));
    // Taken before the bad value arrives. The same pointers afterwards mean that nothing was torn
    // down and built again.
    eng::Transform* body = m->transform_child;
    eng::Transform* boots = m->c_boot_l;
    eng::Transform* shield = m->shield;
    const size_t slots = m->weapon.size();
    c.receive(*m);
    EXPECT_TRUE(LogHas(c.line));
    EXPECT_EQ(m->transform_child, body);
    EXPECT_EQ(m->c_boot_l, boots);
    EXPECT_EQ(m->shield, shield);
    EXPECT_EQ(m->weapon.size(), slots);
    // In the two weapon rows the bad value was written into this field, so the refusal has to put
    // the bow's index back.
    EXPECT_EQ(m->current_weapon_index, kShortBow);
    // The pairs agree again, so the copy does not try every frame.
    EXPECT_EQ(m->current_helmet, m->old_helmet);
    EXPECT_EQ(m->current_boot, m->old_boot);
    EXPECT_EQ(m->current_shield, m->old_shield);
    EXPECT_EQ(m->current_body, m->old_body);
    EXPECT_EQ(m->current_weapon_index, m->old_weapon_index);
  }
}

// The spear is not among the three slots, so the first report adds a fourth and selects it as slot
// 3. Going to the sword and back finds both by index, and the count stays at four.
TEST_F(SoldierOutfitTest, ACopyAddsAReportedWeaponOnceAndSelectsIt) {
  sc_man* m = Dressed();
  m->current_weapon_index = kSpear;
  m->SelectWeaponNetwork(kSpear, false);
  ASSERT_EQ(m->weapon.size(), 4u);
  EXPECT_EQ(m->weapon_index, 3);
  // The second argument says whether the shield is on the arm, and false is kept for the copy.
  EXPECT_FALSE(m->current_shield_inarm);
  m->current_weapon_index = kArmingSword;
  m->SelectWeaponNetwork(kArmingSword, true);
  m->current_weapon_index = kSpear;
  m->SelectWeaponNetwork(kSpear, true);
  EXPECT_EQ(m->weapon.size(), 4u);
  EXPECT_EQ(m->weapon_index, 3);
  EXPECT_EQ(m->old_weapon_index, kSpear);
}

TEST_F(SoldierOutfitTest, FirstPersonHidesHeadAndHandsAndArrowsFindTheNearestBone) {
  sc_man* m = Dressed();
  m->FPS(true);
  // The head is a bone with other parts hanging on it, so scaling it to zero makes the helmet
  // vanish along with it. The hands are switched off as objects instead.
  EXPECT_EQ(m->head->localScale(), Vector3::zero());
  EXPECT_FALSE(Shown(m->gauntle_l) || Shown(m->gauntle_r));
  m->FPS(false);
  EXPECT_EQ(m->head->localScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(Shown(m->gauntle_l) && Shown(m->gauntle_r));

  EXPECT_EQ(m->FindNearBone(m->head->position() + Vector3(0, 0.02f, 0)), m->head);
  EXPECT_EQ(m->FindNearBone(m->foot_r->position()), m->foot_r);
  // More than ten units away there is no near bone, and the result is null instead of the least
  // distant one. Callers have to expect that.
  EXPECT_EQ(m->FindNearBone(m->transform()->position() + Vector3(0, 0, 10.5f)), nullptr);
}

// The looks come from the unit's body list instead of chance. The values mostly differ, so a
// swapped pair shows: head 2 gives head_player_0_2, hair 3 gives hair_player_0_3, face 1 loads
// texture 1.
TEST_F(SoldierOutfitTest, ANamedPersonShowsHisOwnFaceBeardAndHair) {
  auto unit = Unit({0, kLeather, 0, 0, 0, 0, 0});
  // Marks him as a named person, and has to be set before he is dressed.
  unit->character = true;
  for (int v : {2, 3, 2, 1, 4, 5}) {  // head, hair, beard, face, hair colour, beard colour
    auto l = std::make_shared<ClassInt>();
    l->value = {v};
    // The position in the list decides the meaning, in the order given above, so the six values
    // must be added in that sequence.
    unit->body.push_back(l);
  }
  sc_man* m = Dressed(unit);
  ASSERT_TRUE(m->c_head && m->c_hair);
  EXPECT_EQ(m->c_head->gameObject()->name.str(), "head_player_0_2");
  EXPECT_EQ(m->c_hair->gameObject()->name.str(), "hair_player_0_3");
  eng::Transform* beards = m->c_head->Find("beards");
  ASSERT_TRUE(beards);
  EXPECT_TRUE(Shown(beards->Find("beard_2")));
  // All beards are part of the head model and the chosen one is switched on, so another one must
  // be found hidden.
  EXPECT_FALSE(Shown(beards->Find("beard_1")));
  auto* face = m->c_head->Find("root/face")->gameObject()->GetComponent<eng::Renderer>();
  ASSERT_TRUE(face && face->material());
  EXPECT_EQ(face->material()->mainTexture(), info->res_tex_face[0]->Load(1));
  auto* beard = beards->Find("beard_2")->gameObject()->GetComponent<eng::Renderer>();
  // Beard and hair take their colours from the same table by separate numbers, 5 and 4. A builder
  // that used one number for both would fail here or just below.
  EXPECT_EQ(beard->material()->color(), info->color_player_hair[5]);
  auto* cap = m->c_hair->GetChild(0)->gameObject()->GetComponent<eng::Renderer>();
  EXPECT_EQ(cap->material()->color(), info->color_player_hair[4]);
  EXPECT_EQ(m->current_head, 2);
  EXPECT_EQ(m->current_hair, 3);
  EXPECT_EQ(m->current_beard, 2);

  // A copy rebuilt from its stream, and a helmet put on and off, make the same head again.
  const std::pair<const char*, std::function<void()>> rebuilds[] = {
      {"the copy's rebuild", [m] { m->CreateCurrentBody(); }},
      {"a helmet change", [m] { m->CreateHelmet(m->current_helmet); }},
  };
  // Both rebuilds run on the same soldier, one after the other, so the second starts from what the
  // first has made.
  for (const auto& [what, rebuild] : rebuilds) {
    SCOPED_TRACE(what);
    rebuild();
    ASSERT_TRUE(m->c_head && m->c_hair);
    // Looked up again and not reused from above, since the rebuild may have replaced the head and
    // everything below it.
    auto* again = m->c_head->Find("root/face")->gameObject()->GetComponent<eng::Renderer>();
    EXPECT_EQ(again->material()->mainTexture(), info->res_tex_face[0]->Load(1));
    eng::Transform* b = m->c_head->Find("beards/beard_2");
    ASSERT_TRUE(b && Shown(b));
    EXPECT_EQ(b->gameObject()->GetComponent<eng::Renderer>()->material()->color(), info->color_player_hair[5]);
    EXPECT_EQ(m->c_hair->GetChild(0)->gameObject()->GetComponent<eng::Renderer>()->material()->color(),
              info->color_player_hair[4]);
  }
}

}  // namespace
