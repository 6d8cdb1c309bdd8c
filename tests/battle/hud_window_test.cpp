// The field battle's HUD as a player meets it in a real window: the control layout editor
// that the first battle opens, the screenshot key, the developer outlines and the squad map.
// Clicks and keys go through SDL's event queue. Needs an X server like the other window tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_squad_controll.h"
#include "battle/characters/ai/sc_squad_list.h"
#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/layout/win_button_opt.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "engine/canvas/canvas.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/render/gizmos.h"
#include "interface/lists/gui_list_squad_type.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_tumbler.h"
#include "menu/scenes.h"
#include "menu/widgets/ui_feeds.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;
namespace fs = std::filesystem;
using eng::Rect;

class HudWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Random::InitState(3);
    eng::Settings::SetInt("game_mod", 9);  // a custom battle, as the command line starts it
  }
  void TearDown() override {
    eng::Gizmos::SetEnabled(false);
    BattleSceneWindowFixture::TearDown();
  }

  sc_game* Load() {
    EXPECT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
    PlayTheSetup();
    for (int i = 0; i < 10; ++i) Frame();
    eng::Object* o = eng::Object::Find("Game");
    return o ? o->GetComponent<sc_game>() : nullptr;
  }
  static void Frame() { Window::Frame(1.0 / 30); }

  // A left click at a window pixel (origin top left), each step a frame apart.
  static void Click(eng::Vector2 at) {
    test::input::Motion(at.x, at.y);
    Frame();
    for (bool down : {true, false}) {
      test::input::Button(down, at.x, at.y);
      Frame();
    }
    Frame();
  }
  static void Key(SDL_Keycode key) {
    for (bool down : {true, false}) Hold(key, down);
  }
  static void Hold(SDL_Keycode key, bool down) {
    test::input::Key(key, down);
    Frame();
  }
  static eng::Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  // A canvas element's drawn rectangle in window pixels from the top left.
  static Rect Drawn(const eng::Object* o) {
    const auto* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return {};
    const Rect r = rt->screenRect();
    return {r.x, kH - (r.y + r.height), r.width, r.height};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
};

// The first battle opens the editor by itself; its buttons and switches leave the HUD's
// corners in view, and Save says that it saved.
TEST_F(HudWindowTest, LayoutEditorLeavesTheHudInViewAndSaveShowsASign) {
  sc_game* game = Load();
  ASSERT_TRUE(game && game->script_windows);
  // A returning player opens it from the pause menu.
  game->script_windows->ActivateWindow(EnumWindow::button_opt);
  Frame();
  ASSERT_EQ(game->script_windows->current_window, EnumWindow::button_opt);
  auto* editor = eng::Runtime::Get().FindObjectOfType<win_button_opt>();
  ASSERT_TRUE(editor && editor->but_back && editor->but_save && editor->but_default && editor->info);

  struct Shown {
    const char* name;
    Rect rect;
  };
  std::vector<Shown> hud;
  for (const char* id : {"img_avatar", "bar_health", "bar_stamina", "bar_level", "bar_horse_health",
                         "horse_caption", "ui_but_menu", "ui_but_camera"}) {
    eng::Object* o = eng::Object::Find(id);
    ASSERT_NE(o, nullptr) << id;
    ASSERT_TRUE(o->activeInHierarchy()) << id << " is in view while the editor is open";
    hud.push_back({id, Drawn(o)});
  }
  // The horse caption starts after its bar ends.
  EXPECT_GE(Drawn(eng::Object::Find("horse_caption")).x, hud[4].rect.x + hud[5].rect.width);
  const struct {
    const char* name;
    Rect rect;
  } editor_parts[] = {{"Back", editor->but_back->rect},
                      {"Reset", editor->but_default->rect},
                      {"Save", editor->but_save->rect},
                      {"static impact button", editor->tumbler_fire->rect_press},
                      {"static joystick", editor->tumbler_joystick->rect_press},
                      {"attack button", editor->tumbler_attack->rect_press},
                      {"explanation", editor->info->rect}};
  for (const auto& part : editor_parts) {
    EXPECT_GT(part.rect.width, 0) << part.name;
    for (const Shown& s : hud) EXPECT_FALSE(Overlap(part.rect, s.rect)) << part.name << " covers " << s.name;
  }

  const std::string explanation = editor->info->text;
  Click(Centre(editor->but_save->rect));
  EXPECT_EQ(editor->info->text, "Saving") << "a sign that the press saved";
  EXPECT_TRUE(eng::Settings::HasKey("joystick_static"));
  for (int i = 0; i < 75; ++i) Frame();
  EXPECT_EQ(editor->info->text, explanation) << "the explanation comes back";

  Click(Centre(editor->but_back->rect));
  EXPECT_EQ(game->script_windows->current_window, EnumWindow::none);
}

// Q writes a picture of the battle into the data folder's Screens.
TEST_F(HudWindowTest, QWritesAScreenshotUnderTheDataFolder) {
  ASSERT_NE(Load(), nullptr);
  const fs::path shot = eng::DataDir() / "Screens" / "Screen_1.png";
  EXPECT_TRUE(fs::is_directory(eng::DataDir() / "Screens")) << "made at start";
  Key(SDLK_q);
  for (int i = 0; i < 15; ++i) Frame();
  ASSERT_TRUE(fs::exists(shot));
  const auto img = eng::LoadPng(shot);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, kW);
  EXPECT_EQ(img->height, kH);
}

// With the developer drawing on, the spawn areas' outlines lie on the ground where the
// camera sees them, not under the landscape.
TEST_F(HudWindowTest, GizmosOfTheBattleDrawAboveTheGround) {
  eng::Gizmos::SetEnabled(true);
  ASSERT_NE(Load(), nullptr);
  ASSERT_NE(eng::Runtime::Get().FindObjectOfType<sc_area>(), nullptr);
  Frame();
  const auto lines = eng::Gizmos::Lines();
  ASSERT_FALSE(lines.empty()) << "the battle draws developer shapes";
  int above = 0;
  for (const auto& l : lines) {
    for (const eng::Vector3& p : {l.from, l.to}) {
      EXPECT_GE(p.y, Ground(p.x, p.z) + 0.05f) << p.x << "," << p.z;
      ++above;
    }
  }
  EXPECT_GT(above, 0);
}

// On the squad map the slot row's background holds the add tile, the pad that the hold
// command shows says what it does, and the placed order's marker is large enough to see.
TEST_F(HudWindowTest, SquadMapLabelsFitAndOrdersShowAMarker) {
  sc_game* game = Load();
  ASSERT_TRUE(game && game->script_windows && game->script_player && game->script_input);
  sc_input* hud = game->script_input.get();
  ASSERT_TRUE(hud->ui_but_squad);
  // The HUD's buttons take the pointer while Tab is held.
  Hold(SDLK_TAB, true);
  Click(Centre(hud->ui_but_squad->rect));
  Hold(SDLK_TAB, false);
  auto* map = game->script_player->squad_menu->GetComponent<sc_squad_controll>();
  ASSERT_TRUE(map && map->gameObject()->activeSelf()) << "the squad button opened the map";

  // The row: its background reaches past the add tile behind the last slot.
  sc_squad_list* row = map->list_squad.get();
  ASSERT_NE(row, nullptr);
  const float w = kW, h = kH;
  const eng::Vector3 at = row->transform()->localPosition(), scale = row->transform()->localScale();
  const float back_right = at.x * w - row->back_round_size.x * w + 2 * row->back_round_size.x * w +
                           row->scroll_size.x * w + scale.x * w;
  const float add_right = at.x * w + row->slot_size.x * w * float(row->objects.size() + 1);
  EXPECT_GE(back_right, add_right) << "the add tile sticks out of the row";
  (void)h;

  // The first slot, then hold: the pad shows with its caption.
  Click({at.x * w + row->slot_size.x * w / 2, at.y * h + row->slot_size.y * w / 2});
  auto* squad = dynamic_cast<sc_squad_soldiers*>(row->objects[0]->squad.get());
  ASSERT_NE(squad, nullptr);
  map->list_squad_command->select_index = sc_squad_soldiers::kHold;
  map->list_squad_command->select = true;
  Frame();
  ASSERT_TRUE(map->target_pos);
  eng::Object* caption = eng::Object::Find("pad_caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->activeInHierarchy());
  auto* text = caption->GetComponent<gui_box>();
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->text.empty());

  // The marker of the order seen from the map camera: wider than a few pixels.
  ASSERT_TRUE(squad->target_point && squad->target_point->childCount() > 0);
  eng::Camera* cam = map->main_camera.get();
  ASSERT_NE(cam, nullptr);
  eng::Transform* flag = squad->target_point->GetChild(0);
  const eng::Vector3 c = flag->position();
  const float half = flag->lossyScale().x / 2;
  const eng::Vector3 l = cam->WorldToScreenPoint(c - eng::Vector3{half, 0, 0});
  const eng::Vector3 r = cam->WorldToScreenPoint(c + eng::Vector3{half, 0, 0});
  EXPECT_GE(std::abs(r.x - l.x), 16) << "the order's marker is a speck on the map";
  Capture("hud_squad_map_hold.png");
}

// The weapon button opens the wheel in view; each slot arms the player with its weapon, and
// the button's icon follows, bare hands included.
TEST_F(HudWindowTest, WeaponWheelArmsThePlayerAndTheIconFollows) {
  sc_game* game = Load();
  ASSERT_TRUE(game && game->script_player && game->script_input);
  sc_input* hud = game->script_input.get();
  sc_man* man = game->script_player->script_man.get();
  ASSERT_TRUE(man && hud->ui_but_sel_weap && hud->list_weapon && hud->select_weap_icon);
  ASSERT_GE(man->weapon.size(), 2u) << "bare hands and a weapon";
  const size_t n = man->weapon.size();

  for (size_t pick = 0; pick < n; ++pick) {
    const size_t slot = n - 1 - pick;  // from the last back to bare hands in slot 0
    for (int i = 0; i < 30 && (man->kick || man->doing != EnumDoing::none); ++i) Frame();
    // The HUD's buttons take the pointer while Tab is held; the open wheel keeps it.
    Hold(SDLK_TAB, true);
    Frame();
    Click(Centre(hud->ui_but_sel_weap->rect));
    Hold(SDLK_TAB, false);
    ASSERT_TRUE(hud->list_weapon->isActiveAndEnabled()) << "the button opened the wheel";
    // The slot's square as the wheel lays it out (its ring at the default angles).
    const float W = kW, H = kH, count = float(n);
    const float z = n < 4 ? hud->list_weapon->slot_size * float((kW + kH) / 3) / 10
                          : hud->list_weapon->slot_size * H / (2 * std::sin(3.14159265f / count)) /
                                (0.2f * count * count + count);
    const eng::Vector3 lp = hud->list_weapon->transform()->localPosition();
    const eng::Vector2 c{lp.x * W + hud->list_weapon->offset_pos.x * W, lp.y * H + hud->list_weapon->offset_pos.y * H};
    const float ring = z * count * hud->list_weapon->slot_step;
    const float a = (180 - 180 / count * float(slot)) * 3.14159265f / 180;
    const float x = c.x - z / 2 + ring * (1 + std::sin(a)), y = c.y - z / 2 + ring * std::cos(a);
    ASSERT_TRUE(x >= 0 && y >= 0 && x + z <= W && y + z <= H) << "slot " << slot << " is on the screen";
    if (pick == 0) Capture("hud_weapon_wheel.png");
    const auto* was = hud->select_weap_icon->sprite.get();
    Click({x + z * 0.3f, y + z * 0.3f});  // inside the button, whether or not the slot was the chosen one
    EXPECT_FALSE(hud->list_weapon->isActiveAndEnabled()) << "the choice closed the wheel";
    EXPECT_EQ(man->weapon_index, int(slot)) << "the player holds the weapon chosen";
    EXPECT_EQ(man->current_weapon, man->weapon[slot]);
    ASSERT_TRUE(hud->select_weap_icon->sprite) << "slot " << slot;
    ResourcesTexture* icon = hud->WeaponIcon(man->weapon[slot].get());
    ASSERT_NE(icon, nullptr) << "every slot shows a picture";
    EXPECT_EQ(hud->select_weap_icon->sprite.get(), icon->GetSprite().get()) << "the icon shows slot " << slot;
    if (pick > 0) {
      EXPECT_NE(hud->select_weap_icon->sprite.get(), was) << "the icon changed with the weapon";
    }
    EXPECT_TRUE(hud->select_weap_icon->gameObject()->activeInHierarchy()) << "the button is back";
  }
  Capture("hud_weapon_hands.png");
}

// The reinforcement line names what arrived and leaves by its timer while the player watches.
TEST_F(HudWindowTest, ReinforcementLineReadsAndLeavesWhileSpectating) {
  sc_game* game = Load();
  ASSERT_TRUE(game && game->script_player && game->script_input && game->script_input->list_info);
  sc_man* man = game->script_player->script_man.get();
  ASSERT_NE(man, nullptr);
  man->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
  for (int i = 0; i < 10; ++i) Frame();
  ui_info* feed = game->script_input->list_info.get();
  feed->Clear();
  const struct {
    bool enemy;
    const char* line;
  } waves[] = {{false, "Reinforcements arrived +5"}, {true, "Enemy reinforcements arrived +5"}};
  for (const auto& wave : waves) {
    game->AddSupport(wave.enemy, 5);
    Frame();
    Frame();
    ASSERT_FALSE(feed->element.empty());
    ui_info_element* line = feed->element[0].get();
    ASSERT_TRUE(line && line->text);
    EXPECT_TRUE(line->gameObject()->activeInHierarchy());
    EXPECT_EQ(line->text->text, wave.line);
    for (int i = 0; i < 4 * 30; ++i) Frame();  // the feed's timer is 3 s
    EXPECT_TRUE(feed->text.empty()) << wave.line;
    EXPECT_FALSE(line->gameObject()->activeInHierarchy()) << wave.line << " stays on screen";
  }
}

// Several messages and kills at once stand one under the other, each readable.
TEST_F(HudWindowTest, FeedLinesStackInsteadOfCoveringEachOther) {
  sc_game* game = Load();
  ASSERT_TRUE(game && game->script_input && game->script_input->list_info && game->script_input->list_kills);
  ui_info* feed = game->script_input->list_info.get();
  ui_kills_list* kills = game->script_input->list_kills.get();
  feed->Clear();
  kills->Clear();
  for (const char* line : {"first", "second", "third"}) {
    feed->AddElement(line);
    kills->AddElement(line, "x", eng::Color::white(), eng::Color::white(), {}, false);
    Frame();
  }
  Frame();
  const auto tops = [](const auto& elements) {
    std::vector<Rect> out;
    for (const auto& e : elements)
      if (e && e->gameObject()->activeInHierarchy()) out.push_back(Drawn(e->gameObject()));
    return out;
  };
  for (const auto& lines : {tops(feed->element), tops(kills->element)}) {
    ASSERT_EQ(lines.size(), 3u);
    for (size_t a = 0; a < lines.size(); ++a)
      for (size_t b = a + 1; b < lines.size(); ++b) EXPECT_FALSE(Overlap(lines[a], lines[b])) << a << " " << b;
  }
}

}  // namespace
