// The unit preview stage: showing it (turn, layout, camera, banner, backdrops), dressing a
// figure from the content's items on its bones and attachment points, the head under a
// helmet, the horse, a lord with companions, turning and the camera glide, and the unit or
// content data it cannot use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/hud/controls/in_joystick.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "interface/widgets/gui_button2.h"
#include "support/army_content.h"
#include "support/content_db_fixture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Content objects the cases use.
constexpr int kSpangenhelm = 1, kBascinet = 283, kGreatHelm = 284, kLeather = 22, kRidingBoots = 588,
              kRoundShield = 509, kArmingSword = 380, kBroadsword = 381, kShortBow = 550, kCrossbow = 970,
              kPony = 600;

// Armour slots of a unit.
constexpr size_t kHelmet = 0, kBody = 1, kBoots = 2, kShield = 3, kWeapon = 4, kRanged = 5, kHorse = 6, kWeapon2 = 7;

// Searches the direct children only and returns the first match. Children already marked for
// destruction are skipped, because they stay in the list until the engine removes them and a
// figure just replaced would otherwise still be found. A null parent gives null, so a bone the
// stage did not find fails the check instead of crashing the test.
eng::Transform* ChildNamed(eng::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (eng::Transform* c : parent->children())
    if (c->gameObject()->name == name && !c->gameObject()->destroyPending()) return c;
  return nullptr;
}
// Counts direct children with the same rule for pending destruction as ChildNamed, but reads the
// transform without a null check, so the caller must pass a real one.
int LiveChildren(eng::Transform* t) {
  int n = 0;
  for (eng::Transform* c : t->children()) n += c->gameObject()->destroyPending() ? 0 : 1;
  return n;
}

// Assembles a stage by hand: SetUp creates the spots, cameras, shadows, buttons and weapon holders
// and assigns them to the fields of sc_body_screen. The cases then call the stage directly and
// look for the resulting models by name under its bones and points.
class UnitPreviewTest : public test::WithContentDb<test::EngineTest> {
 protected:

  void SetUp() override {
    EngineTest::SetUp();
    // The content directory must be set before the weapon holders are loaded further down.
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    eng::Object* io = Make("Info");
    io->SetActive(false);
    info = io->AddComponent<sc_info>();
    CopyFigureTables(*info);

    eng::Object* so = Make("BodyScreen");
    stage = so->AddComponent<sc_body_screen>();
    stage->script_info = info;
    // Three spots at x 0, 1 and 2. Their positions in the list are the spot numbers that Show
    // takes as `at`, so 0 to 2 are valid here and 7 is not.
    for (int i = 0; i < 3; ++i) {
      eng::Object* spot = Make("create_point_" + std::to_string(i), &so->transform());
      spot->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      stage->create_point.push_back(&spot->transform());
    }
    stage->create_point_horse = &Make("create_point_horse", &so->transform())->transform();
    stage->cameras = &Make("cameras", &so->transform())->transform();
    // The two camera positions differ both in distance (z -3 and -4) and in turn (0 and 30
    // degrees), so the glide case can check that position and rotation both arrive.
    for (int i = 0; i < 2; ++i) {
      eng::Object* p = Make("camera_point_" + std::to_string(i), stage->cameras.get());
      p->transform().SetLocalPosition({0, 1, -3.0f - static_cast<float>(i)});
      p->transform().SetLocalEulerAngles({0, i * 30.0f, 0});
      stage->camera_point.push_back(&p->transform());
    }
    stage->camera_tr = &Make("camera", stage->cameras.get())->transform();
    stage->shadow = &Make("shadow", &so->transform())->transform();
    stage->shadow_horse = &Make("shadow_horse", &so->transform())->transform();
    stage->buttons = &Make("buttons", &so->transform())->transform();
    for (int i = 0; i < 2; ++i) {
      auto* b = Make("button_" + std::to_string(i), stage->buttons.get())->AddComponent<gui_button2>();
      b->SetEnabled(false);  // the cases press them by hand
      stage->button_camera.push_back(b);
    }
    stage->touch_area = Make("touch_area", &so->transform())->AddComponent<gui_touch_area>();
    // Layout 0 has the touch area and the buttons, layout 1 has neither. The second argument of
    // Activate picks between them.
    for (bool turns : {true, false}) {
      auto g = std::make_shared<sc_body_screen::ClassBSgui>();
      g->gui = &Make("gui", &so->transform())->transform();
      g->touch_area = g->buttons = turns;
      stage->gui.push_back(g);
    }
    eng::Object* banner = Make("flag", &so->transform());
    Make("flag", &banner->transform());
    stage->flag = &banner->transform();

    // Slot 0 stays null so that holder numbers start at 1. The order of the paths is therefore
    // data: sword 1, big sword 2, axe 3, big axe 4, bow 5, crossbow 6, shield 7 and point_8 at 8.
    // Moving a path would break the cases that look for an item on a numbered point.
    stage->point_weapon.assign(1, nullptr);
    for (const char* h : {"figures/weapons/holders/sword", "figures/weapons/holders/sword_big",
                          "figures/weapons/holders/axe", "figures/weapons/holders/axe_big",
                          "figures/weapons/holders/bow", "figures/weapons/holders/crossbow",
                          "figures/weapons/holders/shield", "battle/preview/point_8"}) {
      // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body but
      // still runs TearDown.
      eng::Object* t = eng::Resources::LoadTemplate(h);
      ASSERT_NE(t, nullptr) << h;
      stage->point_weapon.push_back(&t->transform());
    }
    using P = EnumWeaponPointType;
    // A row has no key but its position, so rows must not be reordered. Row 0 draws nothing, rows
    // 5 and 6 draw a weapon and quiver but name no point, and rows 9 and 10 draw only the quiver
    // part.
    const struct {
      P point;
      bool weapon, quiver;
    } kinds[] = {{P::none, false, false},   {P::sword, true, true},    {P::sword_big, true, true},
                 {P::axe, true, true},      {P::axe_big, true, true},  {P::none, true, true},
                 {P::none, true, true},     {P::bow, true, true},      {P::crossbow, true, true},
                 {P::throwing_axes, false, true}, {P::throwing_axes, false, true}};
    for (const auto& k : kinds) {
      auto w = std::make_shared<sc_body_screen::ClassWeaponType>();
      w->weapon_point = k.point;
      w->create_weapon = k.weapon;
      w->create_quiver = k.quiver;
      stage->weapon_type.push_back(w);
    }
    // Four paths make 0 to 3 the valid backdrop numbers; the -1 and 9 tried below fall outside on
    // either side.
    stage->res_interior->path = {"battle/preview/backdrop_0", "battle/preview/backdrop_1", "battle/preview/backdrop_2",
                                 "battle/preview/backdrop_3"};
  }
  void TearDown() override {
    // Loaded resources and the content directory are global to the process, so both are reset
    // before the base fixture goes, or the next fixture would inherit them.
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // Each armour pair is a slot and an item number. The body list starts with head, hair and beard
  // in that order, and `character` selects the figure with a separate face and beard.
  static std::shared_ptr<ClassGlobalUnit> Unit(const std::vector<std::pair<size_t, int>>& armor,
                                               const std::vector<int>& body = {}, bool character = false) {
    return test::DressedUnit(armor, body, character);
  }
  // Asks for everything the cases normally want drawn. With `lider` true the stage is cleared
  // first; with false the unit joins those already standing, so a group must be shown leader
  // first.
  void Show(const std::shared_ptr<ClassGlobalUnit>& u, int at = 0, bool lider = true, bool helmet = true) {
    stage->CreateUnit(u, true, true, true, false, true, helmet, lider, at);
  }
  // Gives the name of the n-th model of an item, which the stage's copy of that model also
  // carries. Items can have several: boots have left 0 and right 1, a bow has the bow 0 and the
  // quiver 1. A model that does not load gives "?", which fails the comparison, while an item
  // number outside the table throws.
  std::string ModelName(int item, int n = 0) const {
    eng::Transform* t = info->objects.at(static_cast<size_t>(item))->res_objects->Load(n);
    return t ? t->gameObject()->name.str() : std::string("?");
  }
  // Reads only the first entry of the list; `n` picks the model inside that entry, not the entry.
  std::string ListName(const std::vector<std::shared_ptr<ResourcesTransforms>>& list, int n) const {
    eng::Transform* t = list.at(0)->Load(n);
    return t ? t->gameObject()->name.str() : std::string("?");
  }

  sc_info* info = nullptr;
  sc_body_screen* stage = nullptr;
};

TEST_F(UnitPreviewTest, ActivateSetsUpTheStageAndBuildsBackdropsEvenWhileHiding) {
  stage->angle = 77;
  // A leftover drag, which opening the stage has to clear, or the figure would start turning by
  // itself.
  stage->touch_area->move_delta = {3, 4};
  // The arguments after the first are layout, camera position, flag and backdrop.
  stage->Activate(true, 0, 1, 0, 2);
  EXPECT_EQ(stage->angle, 10) << "every opening starts from the same turn";
  EXPECT_TRUE(stage->activate);
  EXPECT_TRUE(stage->gameObject()->activeSelf());
  EXPECT_TRUE(stage->buttons->gameObject()->activeSelf());
  EXPECT_TRUE(stage->touch_area->enabled());
  EXPECT_EQ(stage->touch_area->move_delta.x, 0);
  EXPECT_TRUE(stage->gui[0]->gui->gameObject()->activeSelf());
  EXPECT_FALSE(stage->gui[1]->gui->gameObject()->activeSelf());
  EXPECT_EQ(stage->camera_index, 1);
  EXPECT_FALSE(stage->flag->gameObject()->activeSelf()) << "flag 0: no banner";
  // Backdrop 2 needs slots 0 to 2, so the list is three long even though four paths are known. The
  // size is asserted before slot 2 is read.
  ASSERT_EQ(stage->interior.size(), 3u);
  ASSERT_TRUE(stage->interior[2]);
  EXPECT_EQ(stage->interior[2]->parent(), stage->transform());
  EXPECT_TRUE(stage->interior[2]->gameObject()->activeSelf());

  stage->angle = 50;
  stage->Activate(false, 1, 0, 0, 0);
  EXPECT_EQ(stage->angle, 10);
  EXPECT_FALSE(stage->gameObject()->activeSelf());
  EXPECT_FALSE(stage->buttons->gameObject()->activeSelf());
  EXPECT_FALSE(stage->touch_area->enabled());
  EXPECT_TRUE(stage->gui[1]->gui->gameObject()->activeSelf());
  ASSERT_TRUE(stage->interior[0]) << "built while hiding";
  // activeSelf reports the object's own switch and ignores its parent, so this holds although the
  // stage around it is hidden.
  EXPECT_TRUE(stage->interior[0]->gameObject()->activeSelf());
  EXPECT_FALSE(stage->interior[2]->gameObject()->activeSelf());
  // The address is kept because only the same object, not an equal copy, shows that the backdrop
  // was reused.
  eng::Transform* built = stage->interior[0].get();
  stage->Activate(true, 0, 0, 0, 0);
  EXPECT_EQ(stage->interior[0].get(), built) << "built once";

  // Numbers the stage's data lacks: a log line and no backdrop.
  for (int bad : {-1, 9}) {
    // Cleared in each round, otherwise the line logged for -1 would also satisfy the check for 9.
    log.clear();
    stage->Activate(true, 0, 0, 0, bad);
    EXPECT_TRUE(LogHas("backdrop")) << bad;
    EXPECT_FALSE(stage->interior[0]->gameObject()->activeSelf()) << bad;
  }
}

TEST_F(UnitPreviewTest, BannerShowsForAKnownFlagOnly) {
  // Flag 0 means no banner, so flag 1 is the first that can show one and the table needs at least
  // two entries.
  ASSERT_GE(info->flag.size(), 2u);
  stage->Activate(true, 0, 0, 1, 0);
  EXPECT_TRUE(stage->flag->gameObject()->activeSelf());
  // A flag number past the table (saved data): no banner, a log line, no crash.
  const int past = static_cast<int>(info->flag.size());
  // The table size is the first number past its end. The banner is still up from the call before,
  // so the stage has to switch it off, not merely leave it alone.
  stage->Activate(true, 0, 0, past, 0);
  EXPECT_FALSE(stage->flag->gameObject()->activeSelf());
  EXPECT_TRUE(LogHas("flag " + std::to_string(past)));
}

TEST_F(UnitPreviewTest, DressesTheFigureOnItsBonesAndAttachmentPoints) {
  Show(Unit({{kHelmet, kSpangenhelm},
             {kBody, kLeather},
             {kBoots, kRidingBoots},
             {kShield, kRoundShield},
             {kWeapon, kArmingSword},
             {kRanged, kShortBow}},
            {0, 1}));
  ASSERT_TRUE(stage->unit);
  EXPECT_EQ(stage->unit->parent(), stage->create_point[0].get());
  // The body armour's model is the figure itself, not something hung on it, so the unit's root
  // carries the leather's name.
  EXPECT_EQ(stage->unit->gameObject()->name, ModelName(kLeather));
  EXPECT_TRUE(stage->shadow->gameObject()->activeSelf());
  EXPECT_FALSE(stage->shadow_horse->gameObject()->activeSelf());
  // The list holds pointers to the stage's fields, so one loop can check them all. Later checks
  // search under several of these bones, and a null one would make them fail for the wrong reason.
  for (const auto* bone : {&stage->pelvus, &stage->spine_1, &stage->spine_2, &stage->leg_l, &stage->leg_r, &stage->head,
                           &stage->foot_l, &stage->foot_r, &stage->fofearm_l, &stage->fofearm_r, &stage->hand_l,
                           &stage->hand_r, &stage->item_l, &stage->item_r})
    EXPECT_TRUE(*bone);
  // Slot 0 is unused here as in point_weapon, so eight points need nine entries. The assertion
  // guards the indexing below.
  ASSERT_EQ(stage->point.size(), 9u);
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(stage->point[static_cast<size_t>(n)]) << "point " << n;
  EXPECT_TRUE(stage->point[1]->IsChildOf(stage->spine_1.get()));
  EXPECT_TRUE(stage->point[5]->IsChildOf(stage->spine_2.get()));
  // Inactive children are searched too, and a model without an animator passes. With root motion
  // on, the animation could carry the figure off its spot.
  if (auto* a = stage->unit->gameObject()->GetComponentInChildren<eng::Animator>(true)) {
    EXPECT_FALSE(a->applyRootMotion);
  }

  EXPECT_TRUE(ChildNamed(stage->head.get(), ModelName(kSpangenhelm)));
  EXPECT_TRUE(ChildNamed(stage->head.get(), ListName(info->res_head, 0))) << "the helmet leaves the face";
  EXPECT_TRUE(ChildNamed(stage->foot_l.get(), ModelName(kRidingBoots, 0)));
  EXPECT_TRUE(ChildNamed(stage->foot_r.get(), ModelName(kRidingBoots, 1)));
  EXPECT_TRUE(ChildNamed(stage->hand_l.get(), info->hand->Load(0)->gameObject()->name.str()));
  EXPECT_TRUE(ChildNamed(stage->hand_r.get(), info->hand->Load(1)->gameObject()->name.str()));
  EXPECT_TRUE(ChildNamed(stage->point[7].get(), ModelName(kRoundShield)));
  EXPECT_TRUE(ChildNamed(stage->point[1].get(), ModelName(kArmingSword)));
  EXPECT_TRUE(ChildNamed(stage->point[5].get(), ModelName(kShortBow, 0)));
  EXPECT_TRUE(ChildNamed(stage->spine_2.get(), ModelName(kShortBow, 1))) << "the quiver";
}

TEST_F(UnitPreviewTest, WhatTheCallerLeavesOutIsNotDrawn) {
  auto u = Unit({{kHelmet, kSpangenhelm}, {kBody, kLeather}, {kShield, kRoundShield}, {kWeapon, kArmingSword},
                 {kRanged, kShortBow}, {kHorse, kPony}});
  // Every drawing switch is off, yet the figure itself is still built: its head bone and points
  // must exist for the checks below. The pony is in its slot but not drawn, so the cameras must
  // stay at height 0 as for a unit on foot.
  stage->CreateUnit(u, false, false, false, false, false, false, true, 0);
  EXPECT_FALSE(ChildNamed(stage->head.get(), ModelName(kSpangenhelm)));
  EXPECT_TRUE(ChildNamed(stage->head.get(), ListName(info->res_hair, 1))) << "no helmet drawn: the hair";
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(LiveChildren(stage->point[static_cast<size_t>(n)].get()), 0) << "point " << n;
  EXPECT_FALSE(stage->horse);
  EXPECT_EQ(stage->cameras->localPosition().y, 0);
}

TEST_F(UnitPreviewTest, EmptyBodyListGivesHeadZeroAndHairOne) {
  Show(Unit({{kBody, kLeather}}));
  EXPECT_TRUE(ChildNamed(stage->head.get(), ListName(info->res_head, 0)));
  EXPECT_TRUE(ChildNamed(stage->head.get(), ListName(info->res_hair, 1)));
}

TEST_F(UnitPreviewTest, TwoMeleeWeaponsOfOnePointShowOnlyTheFirst) {
  // The case means something only while both swords share a type and so compete for point 1; a
  // change in the content stops it here.
  ASSERT_EQ(info->objects[kArmingSword]->type2, info->objects[kBroadsword]->type2);
  Show(Unit({{kBody, kLeather}, {kWeapon, kArmingSword}, {kWeapon2, kBroadsword}}));
  // The count is needed besides the name, since a second sword laid over the first would still let
  // the name be found.
  EXPECT_EQ(LiveChildren(stage->point[1].get()), 1);
  EXPECT_TRUE(ChildNamed(stage->point[1].get(), ModelName(kArmingSword)));
}

TEST_F(UnitPreviewTest, CrossbowCaseHangsOnTheRightThigh) {
  Show(Unit({{kBody, kLeather}, {kRanged, kCrossbow}}));
  // Model 0 goes to the crossbow's point, while model 1, the case, hangs on the leg. The bow's
  // second model goes to the upper spine instead.
  EXPECT_TRUE(ChildNamed(stage->point[6].get(), ModelName(kCrossbow, 0)));
  EXPECT_TRUE(ChildNamed(stage->leg_r.get(), ModelName(kCrossbow, 1)));
}

TEST_F(UnitPreviewTest, HelmetDecidesFaceAndBeardOfACharacter) {
  // The first flag lets the face show and the second the beard. With 1 and 0 the bascinet keeps
  // the face and hides the beard, which is the third row of the table below.
  ASSERT_EQ(info->objects[kBascinet]->value.at(0), 1);
  ASSERT_EQ(info->objects[kBascinet]->value.at(1), 0);
  // Helmet 0 stands for an empty slot. The last two rows use the same great helm: drawn, it hides
  // face and beard; not drawn, it must hide neither.
  const struct {
    int helmet;
    bool draw_helmet, face, beard;
  } cases[] = {{0, true, true, true},           {kSpangenhelm, true, true, true}, {kBascinet, true, true, false},
               {kGreatHelm, true, false, false}, {kGreatHelm, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "helmet " << c.helmet << (c.draw_helmet ? "" : " not drawn"));
    // Head 0, hair 0 (none), beard 2.
    Show(Unit({{kHelmet, c.helmet}, {kBody, kLeather}}, {0, 0, 2, 0, 0, 0}, true), 0, true, c.draw_helmet);
    EXPECT_EQ(static_cast<bool>(stage->face), c.face);
    if (stage->face) {
      EXPECT_EQ(stage->face->parent(), stage->head.get());
    }
    EXPECT_EQ(static_cast<bool>(stage->beard), c.beard);
    if (stage->beard) {
      EXPECT_TRUE(stage->beard->gameObject()->activeSelf());
      // Beards sit together under one node of the head model and are numbered from 1, with 0 for
      // none, so beard n is child n - 1.
      EXPECT_EQ(stage->beard->parent()->gameObject()->name, "beards");
      EXPECT_EQ(stage->beard->parent()->GetChild(1), stage->beard.get()) << "beard 2 is child 1";
    }
    // "-" is a name no child is expected to have, so an empty slot looks for a helmet that cannot
    // be found and the expected result is false.
    EXPECT_EQ(static_cast<bool>(ChildNamed(stage->head.get(), c.helmet ? ModelName(c.helmet) : "-")),
              c.helmet && c.draw_helmet);
  }
}

TEST_F(UnitPreviewTest, BeardTheHeadLacksIsLeftOffWithALogLine) {
  // A beard past the head's beards.
  Show(Unit({{kBody, kLeather}}, {0, 0, 500}, true));
  // Only the beard is dropped; the face must survive a bad beard number.
  ASSERT_TRUE(stage->face);
  EXPECT_FALSE(stage->beard);
  EXPECT_TRUE(LogHas("no beard 500"));

  // A head without beards at all.
  log.clear();
  // A head made on the spot, without a "beards" node. Its transform is put straight into
  // current_transform, so Load(0) can return it without a content file of that path.
  eng::Object* bare = Make("bare_head");
  bare->SetActive(false);
  auto heads = std::make_shared<ResourcesTransforms>();
  heads->path = {"bare_head"};
  heads->current_transform = {&bare->transform()};
  // Replaces the heads used for characters, which is why the unit below is created with
  // `character` true.
  info->res_head_player = {heads};
  Show(Unit({{kBody, kLeather}}, {0, 0, 1}, true));
  EXPECT_TRUE(ChildNamed(stage->head.get(), "bare_head"));
  EXPECT_FALSE(stage->beard);
  EXPECT_TRUE(LogHas("no beard 1"));
}

TEST_F(UnitPreviewTest, ARiderSitsOnTheHorsesBackAndTheCamerasRise) {
  Show(Unit({{kBody, kLeather}, {kHorse, kPony}}));
  ASSERT_TRUE(stage->horse);
  EXPECT_EQ(stage->horse->parent(), stage->create_point_horse.get());
  EXPECT_NEAR(stage->horse->localEulerAngles().y, 180, 1e-3);
  // The rider is parented to this bone of the horse model, not to spot 0, so he follows the horse
  // when it turns and spot 0 stays empty.
  eng::Transform* saddle = stage->horse->Find("abdomen/thorax/spine_2/bone");
  ASSERT_NE(saddle, nullptr);
  EXPECT_EQ(stage->unit->parent(), saddle);
  // He looks where the horse looks: both figures face their own -z.
  EXPECT_GT(eng::Vector3::Dot(stage->unit->forward(), stage->horse->forward()), 0.99f);
  EXPECT_FALSE(stage->shadow->gameObject()->activeSelf());
  EXPECT_TRUE(stage->shadow_horse->gameObject()->activeSelf());
  EXPECT_EQ(stage->cameras->localPosition().y, 0.5f);

  // The next unit on foot brings the cameras down and takes the horse away.
  Show(Unit({{kBody, kLeather}}));
  EXPECT_EQ(stage->cameras->localPosition().y, 0);
  EXPECT_FALSE(stage->horse);
  EXPECT_EQ(LiveChildren(stage->create_point_horse.get()), 0);
}

TEST_F(UnitPreviewTest, LordAndCompanionsStandAtThreeSpotsAndOnlySpotZeroTurns) {
  // These two leave spots 0 and 1 occupied. If the lord's call did not clear them, the counts
  // below would be 1 on spot 0 and 2 on spot 1.
  Show(Unit({{kBody, kLeather}}));
  Show(Unit({{kBody, kLeather}}), 1, false);
  // A conversation: the lord clears what was shown, the companions join him.
  auto lord = Unit({{kBody, kLeather}, {kHorse, kPony}});
  Show(lord, 0, true);
  Show(Unit({{kBody, kLeather}}), 1, false);
  Show(Unit({{kBody, kLeather}}), 2, false);
  EXPECT_EQ(stage->shown_unit, lord);
  EXPECT_EQ(LiveChildren(stage->create_point[0].get()), 0) << "the lord rides";
  EXPECT_EQ(LiveChildren(stage->create_point[1].get()), 1);
  EXPECT_EQ(LiveChildren(stage->create_point[2].get()), 1);
  EXPECT_EQ(LiveChildren(stage->create_point_horse.get()), 1);

  stage->Activate(true, 0, 0, 0, 0);
  stage->touch_area->SetEnabled(false);  // the drag is set by hand
  stage->touch_area->move_delta = {2, 0};
  Frames(1, 0.1);
  // The opening turn is 10 degrees, and a drag of 2 at -50 degrees per unit and second over 0.1 s
  // takes 10 away, which gives 0. The horse's spot stands 45 degrees further round.
  const float turned = 10 + 2 * -50 * 0.1f;
  EXPECT_NEAR(stage->angle, turned, 1e-3);
  // Compared as the angle between two rotations, because Euler angles can read as nearly 360 where
  // 0 is meant.
  EXPECT_NEAR(eng::Quaternion::Angle(stage->create_point[0]->localRotation(), eng::Quaternion::Euler(0, turned, 0)), 0,
              0.01);
  EXPECT_NEAR(eng::Quaternion::Angle(stage->create_point_horse->localRotation(),
                                     eng::Quaternion::Euler(0, turned + 45, 0)),
              0, 0.01);
  for (int i : {1, 2}) EXPECT_NEAR(stage->create_point[static_cast<size_t>(i)]->localEulerAngles().y, 0, 1e-3);

  stage->DestroyUnit();
  for (const auto& spot : stage->create_point) EXPECT_EQ(LiveChildren(spot.get()), 0);
  EXPECT_EQ(LiveChildren(stage->create_point_horse.get()), 0);
  EXPECT_FALSE(stage->shadow->gameObject()->activeSelf());
  EXPECT_FALSE(stage->shadow_horse->gameObject()->activeSelf());
  // The test does not reset the drag itself; with no unit on the stage the angle must stay put
  // regardless.
  const float still = stage->angle;
  Frames(1, 0.1);
  EXPECT_EQ(stage->angle, still) << "nothing to turn";
}

TEST_F(UnitPreviewTest, CameraGlidesToItsPositionAndTheLastPressedButtonWins) {
  stage->Activate(true, 0, 0, 0, 0);
  stage->camera_tr->SetPosition(stage->camera_point[0]->position());
  // Both buttons go down in the same frame, and the later one in the list decides the camera.
  stage->button_camera[0]->down_pressed = stage->button_camera[1]->down_pressed = true;
  Frames(1, 0.02);
  EXPECT_EQ(stage->camera_index, 1);
  // Released before measuring, so the next frame only glides.
  stage->button_camera[0]->down_pressed = stage->button_camera[1]->down_pressed = false;
  const float start = Vector3::Distance(stage->camera_tr->position(), stage->camera_point[1]->position());
  Frames(1, 0.02);
  const float after = Vector3::Distance(stage->camera_tr->position(), stage->camera_point[1]->position());
  // One frame of 0.02 s covers 0.2 of the remaining distance, so 0.8 of it is left. The step is a
  // share of what remains, not a fixed length.
  EXPECT_NEAR(after, start * 0.8f, 1e-3) << "a fifth of the way in a fiftieth of a second";
  // Four seconds are ample for the glide to finish, so the camera must now match the target in
  // place and turn.
  Frames(40, 0.1);
  EXPECT_LT(Vector3::Distance(stage->camera_tr->position(), stage->camera_point[1]->position()), 1e-3);
  EXPECT_LT(eng::Quaternion::Angle(stage->camera_tr->rotation(), stage->camera_point[1]->rotation()), 0.1);
}

TEST_F(UnitPreviewTest, ItemWithoutItsModelTakesTheStandInOfItsType) {
  // A stand_in of 0 means that the type has none, so nothing may be drawn and the item's name must
  // be logged.
  const struct {
    int type, stand_in;
  } cases[] = {{0, 379}, {1, 968}, {2, 869}, {5, 0}};
  eng::Object* bone = Make("bone");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ClassObject item;
    item.name = "modelless";
    item.type = c.type;
    log.clear();
    eng::Transform* t = stage->CreateArmor(nullptr, &item, 0, &bone->transform(), false);
    if (c.stand_in) {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->gameObject()->name, ModelName(c.stand_in));
    } else {
      EXPECT_EQ(t, nullptr) << "no stand-in for its type: nothing drawn";
      EXPECT_TRUE(LogHas("modelless"));
    }
  }
  // Worn items sit at their equip pose, others only turned.
  ClassObject sword = *info->objects[kArmingSword];
  sword.equip_pos = {0.1f, 0.2f, 0.3f};
  sword.rotation = {0, 90, 0};
  sword.equip_rot = {0, 0, 30};
  eng::Transform* worn = stage->CreateArmor(nullptr, &sword, 0, &bone->transform(), true);
  ASSERT_NE(worn, nullptr);
  EXPECT_LT(Vector3::Distance(worn->localPosition(), sword.equip_pos), 1e-4);
  // The item's own turn and its equip turn add up: (0, 90, 0) and (0, 0, 30) give (0, 90, 30).
  EXPECT_LT(eng::Quaternion::Angle(worn->localRotation(), eng::Quaternion::Euler(0, 90, 30)), 0.01);
  // The last argument chooses between worn and held. Held, the item ignores equip_pos and stays at
  // the bone's origin.
  eng::Transform* held = stage->CreateArmor(nullptr, &sword, 0, &bone->transform(), false);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->localPosition(), Vector3::zero());
}

TEST_F(UnitPreviewTest, BodyFlagsTheContentLacksReadAsFalse) {
  // A costume body with one flag (full costume), and one with none.
  for (std::vector<std::uint8_t> flags : {std::vector<std::uint8_t>{1}, std::vector<std::uint8_t>{}}) {
    SCOPED_TRACE(flags.size());
    auto body = std::make_shared<ClassObject>(*info->objects[kLeather]);
    body->value = flags;
    // Appended at the end, so existing item numbers stay valid and the new item's number is the
    // last index.
    info->objects.push_back(body);
    const int index = static_cast<int>(info->objects.size()) - 1;
    Show(Unit({{kBody, index}, {kWeapon, kArmingSword}}));
    ASSERT_TRUE(stage->unit);
    const bool costume = !flags.empty();
    // The first flag marks a body that is a full costume, so no separate head is added. With an
    // empty list the flag reads as false and the usual head appears.
    EXPECT_EQ(static_cast<bool>(ChildNamed(stage->head.get(), ListName(info->res_head, 0))), !costume);
    EXPECT_TRUE(ChildNamed(stage->point[1].get(), ModelName(kArmingSword))) << "no second flag: not its own weapons";
  }
}

TEST_F(UnitPreviewTest, UnusableCallsAndItemsAreLoggedAndChangeNothing) {
  Show(Unit({{kBody, kLeather}}));
  // Kept to prove that neither refused call rebuilt or replaced the figure on spot 0.
  eng::Transform* shown = stage->unit.get();
  log.clear();
  Show(Unit({{kBody, kLeather}}), 7, false);
  EXPECT_TRUE(LogHas("no stage spot 7"));
  Show(nullptr, 1, false);
  EXPECT_TRUE(LogHas("no unit"));
  EXPECT_EQ(stage->unit.get(), shown);
  EXPECT_EQ(LiveChildren(stage->create_point[1].get()), 0);

  // Item numbers the content lacks come from saved data: left out with a log line.
  log.clear();
  // Unlike the refused calls above, this one goes through: the leather still gives a figure, and
  // each unknown item is left out on its own. The numbers lie both past the table and below zero.
  Show(Unit({{kBody, kLeather}, {kHelmet, 99999}, {kWeapon, -5}, {kHorse, 99998}}));
  ASSERT_TRUE(stage->unit);
  EXPECT_TRUE(LogHas("item 99999"));
  EXPECT_TRUE(LogHas("item 99998"));
  EXPECT_FALSE(stage->horse);
}

}  // namespace
