// The unit preview stage of the forest field, drawn at 1280x720: a dressed soldier before the
// field backdrop, then a mounted lord with two companions in the tent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/hud/windows.h"
#include "data/sc_info.h"
#include "engine/core/object.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "support/army_content.h"
#include "support/battlefield_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

// Object numbers for the slot and object pairs that `Unit` takes. The slot decides where a thing
// goes: 0 helmet, 1 body, 2 boots, 3 shield, 4 hand weapon, 5 bow, 6 horse, so the spear shares
// slot 4 with the sword.
constexpr int kSpangenhelm = 1, kLeather = 22, kPadded = 20, kRidingBoots = 588, kRoundShield = 509,
              kArmingSword = 380, kShortBow = 550, kSpear = 440, kPony = 600;

class UnitPreviewWindowTest : public test::BattlefieldWindowFixture {
 protected:
  // `Changed` samples by these same constants, so a capture of another size would be read in the
  // wrong region; the tests assert the width first.
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so without this
    // check `Reopen` would still run.
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret unit preview", kW, kH);
  }

  static std::shared_ptr<ClassGlobalUnit> Unit(const std::vector<std::pair<size_t, int>>& armor,
                                               const std::vector<int>& body = {}, bool character = false) {
    return test::DressedUnit(armor, body, character);
  }

  // Sampled pixels of the middle of the picture that differ clearly between two captures.
  static int Changed(const eng::Image& a, const eng::Image& b) {
    // Rows 120 to 596 and columns 426 to 850 in steps of 4 give 120 by 107, or 12840 samples. The
    // floor of 300 used below is thus a little over 2 percent of them.
    int n = 0;
    for (int y = kH / 6; y < kH * 5 / 6; y += 4)
      for (int x = kW / 3; x < kW * 2 / 3; x += 4) {
        const uint32_t p = a.Rgba(x, y), q = b.Rgba(x, y);
        int d = 0;
        // Shifts 8, 16 and 24 leave the lowest byte out. The casts come before the subtraction
        // because an unsigned difference would wrap. A difference of 20 in each of the three bytes
        // sums to 60 and does not count; 21 in each gives 63 and does.
        for (int s = 8; s < 32; s += 8) d += std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((q >> s) & 255));
        n += d > 60 ? 1 : 0;
      }
    return n;
  }
};

TEST_F(UnitPreviewWindowTest, DressedUnitsStandOnTheStageBeforeTheirBackdrop) {
  test::FieldBattle battle;
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  auto* manager = eng::Object::Find("Windows")->GetComponent<windows>();
  ASSERT_NE(manager, nullptr);
  sc_body_screen* stage = manager->script_body_screen.get();
  ASSERT_NE(stage, nullptr);
  for (int i = 0; i < 5; ++i) eng::Window::Frame(1.0 / 25);

  // The shop's call: a soldier with everything drawn, the clan's banner, the field backdrop.
  stage->Activate(true, 1, 0, 1, 0);
  for (int i = 0; i < 20; ++i) eng::Window::Frame(1.0 / 25);
  // The reference picture is taken after `Activate` but before `CreateUnit`, so that the figure is
  // what sets the two captures apart.
  const eng::Image empty_field = Capture("unit_preview_empty_field.png");
  stage->CreateUnit(Unit({{0, kSpangenhelm},
                          {1, kLeather},
                          {2, kRidingBoots},
                          {3, kRoundShield},
                          {4, kArmingSword},
                          {5, kShortBow}},
                         {0, 1, 1, 0, 0, 0}, false),
                    true, true, true, false, true, true, true, 0);
  for (int i = 0; i < 20; ++i) eng::Window::Frame(1.0 / 25);
  const eng::Image foot = Capture("unit_preview_soldier.png");
  ASSERT_EQ(foot.width, kW);
  EXPECT_GT(Changed(foot, empty_field), 300) << "the figure stands before the backdrop";

  // The conversation's call: camera 5, the tent, a lord on his horse between two companions.
  stage->Activate(true, 0, 5, 1, 3);
  // The soldier of the first half must go before the empty tent is captured, or he would be part
  // of the reference picture.
  stage->DestroyUnit();
  for (int i = 0; i < 30; ++i) eng::Window::Frame(1.0 / 25);
  const eng::Image empty_tent = Capture("unit_preview_empty_tent.png");
  stage->CreateUnit(Unit({{1, kPadded}, {2, kRidingBoots}, {4, kArmingSword}, {6, kPony}}, {1, 2, 2, 1, 1, 1}, true),
                    true, true, true, false, true, true, true, 0);
  ASSERT_TRUE(stage->horse);
  // No frame runs between `CreateUnit` and this check, so the height has to be in place when the
  // call returns.
  EXPECT_EQ(stage->cameras->localPosition().y, 0.5f) << "raised for the rider";
  // The last argument is the place on the stage: the lord took 0, the companions take 1 and 2. No
  // `DestroyUnit` comes between these calls, because the three have to stand together in the
  // capture.
  stage->CreateUnit(Unit({{0, kSpangenhelm}, {1, kLeather}, {4, kSpear}}, {2, 1}, false), true, true, true, false,
                    true, true, false, 1);
  stage->CreateUnit(Unit({{1, kLeather}, {3, kRoundShield}, {5, kShortBow}}, {1, 2}, false), true, true, true, false,
                    true, true, false, 2);
  for (int i = 0; i < 30; ++i) eng::Window::Frame(1.0 / 25);
  const eng::Image lord = Capture("unit_preview_lord.png");
  ASSERT_EQ(lord.width, kW);
  EXPECT_GT(Changed(lord, empty_tent), 600) << "three figures and a horse";
}

}  // namespace
