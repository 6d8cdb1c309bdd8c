// The profile window from the main menu's name plate in the real window: the tiles in
// avatar order under their packs, the tick, choosing an avatar and Back into the profile
// file and the plate, a second opening that builds nothing, a damaged avatar index, and
// the campaign's facts and name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/world.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "menu/sc_main_menu.h"
#include "menu/sc_menu_window.h"
#include "menu/scenes.h"
#include "menu/widgets/ui_kit.h"
#include "menu/wn_profile.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

// Opens the profile window by clicking the menu's name plate and checks what the clicks and keys
// change on screen, in memory and in the stored settings. SetUp loads the menu scene and puts ten
// known avatars in the shared info before a test opens the window. ClickElement turns a canvas
// rectangle into a pointer position, and OpenFromThePlate builds on it to return the open window.
// The first test follows an avatar from tile to profile file and plate; the second hands the
// window a campaign and edits the name.
class ProfileWindowTest : public test::BattlefieldWindowFixture {
 protected:
  // Used both to size the window and to flip y in ClickElement, so the two stay in step.
  static constexpr int kH = 720;
  // Ten avatars: four free, two of each pack; avatar 7 has a picture of its own.
  static constexpr EnumAvatar kPacks[10] = {EnumAvatar::free,         EnumAvatar::free,          EnumAvatar::free,
                                            EnumAvatar::free,         EnumAvatar::pack_exlusive, EnumAvatar::pack_exlusive,
                                            EnumAvatar::pack_animals, EnumAvatar::pack_animals,  EnumAvatar::pack_monsters,
                                            EnumAvatar::pack_monsters};
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is tested
    // again here before the scene is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret profile", 1280, kH);
    game::RegisterGameScenes();
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    hands.Frames(3);
    menu = eng::Object::Find("Menu")->GetComponent<sc_main_menu>();
    ASSERT_NE(menu, nullptr);
    simple = menu->script_info_simple.get();
    ASSERT_NE(simple, nullptr);
    // The scene's own avatars are dropped, so tile counts and packs depend on kPacks alone.
    simple->avatar.clear();
    for (int i = 0; i < 10; ++i) {
      auto a = std::make_shared<ClassAvatar>();
      a->pack = kPacks[i];
      a->sprite = std::make_shared<ResourcesSprite>();
      a->sprite->path = i == 7 ? "menu/choice/map_0" : "battle/hud/avatar";
      simple->avatar.push_back(a);
    }
  }
  void ClickElement(const eng::Component* c) {
    ASSERT_NE(c, nullptr);
    // screenRect counts y from the bottom and the pointer from the top: a rectangle at y 100 with
    // height 40 has its centre at 120 and is clicked at 720 - 120 = 600.
    const eng::Rect r = c->gameObject()->GetComponent<eng::RectTransform>()->screenRect();
    ASSERT_GT(r.width, 0) << c->gameObject()->name;
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
    hands.Frames(1);
  }
  wn_profile* OpenFromThePlate() {
    auto* plate = menu->window.at(0)->GetComponent<sc_menu>();
    // Fatal gtest assertions need a void function, so failures here are recorded with EXPECT and
    // the caller gets null.
    EXPECT_TRUE(plate && plate->main_menu);
    if (!plate || !plate->main_menu) return nullptr;
    ClickElement(plate->main_menu->GetComponent<eng::RectTransform>());
    EXPECT_EQ(menu->window_num, EnumMenuWindow::profile);
    eng::Object* w = menu->window.at(17).get();
    hands.Frames(1);
    return w ? w->GetComponent<wn_profile>() : nullptr;
  }
  void Type(const std::string& text) { hands.Type(text); }
  int Tiles(const wn_profile& p) const {
    // Counting the children under the packs, not p.element, would also reveal extra tiles left in
    // the scene.
    int n = 0;
    for (const auto& t : p.pack)
      for (eng::Transform* c : t->children()) n += c->gameObject()->GetComponent<ui_avatar_element>() != nullptr;
    return n;
  }

  test::PlayerInput hands{1.0 / 30};
  sc_main_menu* menu = nullptr;
  sc_info_simple* simple = nullptr;
};

TEST_F(ProfileWindowTest, TilesByPackTheTickAndBackIntoTheProfileFile) {
  // Set before the window opens, and not 0, so the tick cannot pass by falling on the first tile.
  simple->prifile_info->avatar = 3;
  wn_profile* p = OpenFromThePlate();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->element.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    ui_avatar_element* tile = p->element[static_cast<size_t>(i)].get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->index, i);
    // The pack's enum value is the index into p->pack, so the two orders must agree.
    EXPECT_EQ(tile->transform()->parent(), p->pack[static_cast<size_t>(kPacks[i])].get()) << "under its pack";
    EXPECT_EQ(tile->apply->gameObject()->activeSelf(), i == 3) << "the tick";
  }
  // Tiles of a pack keep avatar order.
  EXPECT_EQ(p->element[4]->transform()->GetSiblingIndex() + 1, p->element[5]->transform()->GetSiblingIndex());
  EXPECT_EQ(p->image_avatar->sprite, simple->avatar[3]->sprite->LoadAsync());
  EXPECT_FALSE(p->text_kills->gameObject()->activeSelf()) << "no campaign lines in the menu";
  EXPECT_FALSE(p->text_difficulty->gameObject()->activeSelf());
  EXPECT_EQ(p->text_pack[0]->text, "Free avatars");
  Capture("profile_tiles.png");

  ClickElement(p->element[7]->button.get());
  EXPECT_EQ(p->current_avatar_index, 7);
  EXPECT_FALSE(p->element[3]->apply->gameObject()->activeSelf());
  EXPECT_TRUE(p->element[7]->apply->gameObject()->activeSelf());
  eng::Transform* back = nullptr;
  for (eng::Transform* t : p->gameObject()->GetComponentsInChildren<eng::Transform>())
    if (t->gameObject()->name == "button_back") back = t;
  // If no child has that name, back is still null and ClickElement records the failure.
  ClickElement(back);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
  hands.Frames(1);
  // The file holds 7: read it back over a changed memory.
  simple->prifile_info->avatar = 0;
  simple->LoadProfile();
  EXPECT_EQ(simple->prifile_info->avatar, 7);
  auto* plate = menu->window.at(0)->GetComponent<sc_menu>();
  EXPECT_EQ(plate->image_avatar->sprite, simple->avatar[7]->sprite->LoadAsync()) << "the plate shows it";

  // A second opening makes no tiles; a damaged index reads as avatar 0.
  simple->prifile_info->avatar = 99;
  // Index 99 is past the ten avatars.
  p = OpenFromThePlate();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Tiles(*p), 10);
  EXPECT_EQ(p->ProfileAvatar(), 0);
}

TEST_F(ProfileWindowTest, CampaignFactsAndANameThatGoesToTheSlotAtOnce) {
  eng::Object* o = eng::Runtime::Get().CreateObject("Campaign");
  // Switched off before sc_info is added, so the component never sits on an active object.
  o->SetActive(false);
  auto* info = o->AddComponent<sc_info>();
  info->difficulty = 4;
  info->save_info->kills = 12;
  info->save_info->deaths = 3;
  // The slot number leads the settings key, which is why the name is later read from
  // "2player_name".
  info->save_index = 2;
  info->player_name = "Hugh";
  wn_profile* p = OpenFromThePlate();
  ASSERT_NE(p, nullptr);
  // Activated again by hand, this time with a campaign, which brings out the lines the menu alone
  // keeps hidden.
  p->Activate(menu->language.get(), info, simple, nullptr);
  hands.Frames(1);
  EXPECT_EQ(p->text_difficulty->text, "Difficulty - Very high");
  EXPECT_EQ(p->text_kills->text, "Kills - 12");
  EXPECT_EQ(p->text_deaths->text, "Wounds - 3");
  EXPECT_TRUE(p->text_kills->gameObject()->activeSelf());
  EXPECT_EQ(p->input_name->text, "Hugh");
  // Typing a name: a click on the field, the letters, then Return.
  ClickElement(p->input_name.get());
  // One Backspace for each letter of "Hugh"; a letter left over would show in the stored name.
  for (int i = 0; i < 4; ++i) hands.Key(SDLK_BACKSPACE);
  Type("Odo");
  hands.Key(SDLK_RETURN);
  EXPECT_EQ(eng::Settings::GetString("2player_name"), "Odo") << "without waiting for Back";
  EXPECT_EQ(info->player_name, "Odo");
  Capture("profile_campaign.png");
}

}  // namespace BANNERET_UNIT
