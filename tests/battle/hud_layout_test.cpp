// The control layout editor on a small HUD: a floating joystick placed by its local position
// and a fire button placed by its canvas anchor, both movable, a swipe area, the three input
// layers and the window manager whose entry 2 is the generated layout window. The drag
// handles are left enabled, as a careless scene might author them. Battles start
// by loading the scene through the scene manager, as a player's next battle would.
#include <cmath>
#include <string>

#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/layout/win_button_opt.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "engine/canvas/canvas.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/gui/draw_list.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Settings::GetFloat;
using eng::Settings::GetInt;
using eng::Settings::HasKey;
using eng::Vector2;
using eng::Vector3;

constexpr const char* kScene = "layout_battle";
// The joystick's y counts down from the top and the fire button's anchor counts up from the
// bottom. On a 1920 x 1080 screen the joystick is at (288, 810) and the button at (1632, 756).
const Vector3 kJoystickHome{0.15f, 0.75f, 0};  // local position, fractions of the screen
const Vector2 kFireHome{0.85f, 0.3f};          // canvas anchor

// The scene's layout prefix and its text tables (none: no language store), read by the builder.
int g_save_version = 0;
// The scene manager calls the builder without arguments, so a test passes its choices through
// these globals. They must be set before StartBattle, because the builder reads them during
// loading.
std::shared_ptr<ClassLanguage> g_menu_options, g_game_menu;

// Makes a table with a single language whose rows are the given texts, so a row's index is its
// place in the list. An empty list still yields a language, just one without rows.
std::shared_ptr<ClassLanguage> Table(std::vector<std::string> rows) {
  auto t = std::make_shared<ClassLanguage>();
  auto english = std::make_shared<ClassString>();
  english->text = std::move(rows);
  t->language.push_back(english);
  return t;
}

eng::Object* Child(const std::string& name, eng::Transform& parent, bool active = true) {
  eng::Object* o = eng::Runtime::Get().CreateObject(name, &parent);
  o->SetActive(active);
  return o;
}

// Runs again for each battle, so nothing from the previous scene survives except the stored
// settings and the globals above. The names "joystick" and "fire" matter: they form part of the
// setting keys, such as "0joystickpos_x".
void BuildBattle() {
  auto& rt = eng::Runtime::Get();
  eng::Object* hud_o = rt.CreateObject("HUD");
  auto* hud = hud_o->AddComponent<sc_input>();
  eng::Transform& root = hud_o->transform();
  hud->input_man = &Child("input_man", root)->transform();
  hud->input_spectator = &Child("input_spectator", root)->transform();
  // The horse layer and the dismount button start hidden. The editor shows them while it is open,
  // and the tests rely on this starting state to see them hidden again afterwards.
  hud->input_horse = &Child("input_horse", root, false)->transform();
  eng::Object* dismount = Child("but_dismount", root, false);
  hud->ui_but_dismount = dismount->AddComponent<gui_convas_button>();

  eng::Object* joy = Child("joystick", root);
  joy->transform().SetLocalPosition(kJoystickHome);
  joy->transform().SetLocalScale({0.1f, 0.1f, 1});
  hud->joystick = joy->AddComponent<in_joystick>();
  // The handle is left enabled on purpose: a test below checks that it neither draws nor moves
  // anything until the editor is open.
  joy->AddComponent<gui_move_button>();

  eng::Object* fire = Child("fire", root);
  auto* fire_rt = fire->AddComponent<eng::RectTransform>();
  // Both anchors get the same point, so the button has one place. Code that moves it has to keep
  // the two equal.
  fire_rt->anchorMin = fire_rt->anchorMax = kFireHome;
  hud->but_fire = fire->AddComponent<gui_button_fire>();
  fire->AddComponent<gui_move_button>();

  eng::Object* area = Child("attack_area", root);
  hud->attack_area = area->AddComponent<gui_attack_area>();
  // These are the controls the editor stores, moves and resets; the swipe area is not among them.
  hud->opt_button = {&joy->transform(), &fire->transform()};

  eng::Object* canvas = rt.CreateObject("canvas");
  auto* w = rt.CreateObject("windows")->AddComponent<windows>();
  w->script_input = hud;
  w->canvas = &canvas->transform();
  w->button_save_version = g_save_version;
  if (g_menu_options) {
    eng::Object* services = rt.CreateObject("Services");
    services->SetActive(false);  // only its tables are used
    auto* language = services->AddComponent<sc_language>();
    language->menu_options = g_menu_options;
    language->game_menu = g_game_menu;
    w->language = language;
  }
  // The list holds one entry for each window number from 0 up to menu, so the position in the list
  // equals the number. Entry 2 is the one given a resource path.
  for (int i = 0; i <= static_cast<int>(EnumWindow::menu); ++i) {
    auto entry = std::make_shared<ClassWindow>();
    entry->name = static_cast<EnumWindow>(i);
    w->window.push_back(entry);
  }
  w->window[2]->window_res = std::make_shared<ResourcesTransform>();
  w->window[2]->window_res->path = "battle/windows/button_opt";
}

class HudLayoutTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    g_save_version = 0;
    // The globals outlast a test, so a layout version or text table from an earlier one would
    // otherwise end up in the next scene.
    g_menu_options = g_game_menu = nullptr;
    eng::SceneManager::Register(kScene, BuildBattle);
  }

  // A new battle: the scene anew and its first frame.
  void StartBattle() {
    ASSERT_TRUE(eng::SceneManager::LoadScene(kScene));
    auto& rt = eng::Runtime::Get();
    win = rt.FindObjectOfType<windows>();
    hud = rt.FindObjectOfType<sc_input>();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(hud, nullptr);
    Frame();
  }
  // Marks the editor as seen, so a battle starts with no window.
  static void EditorSeen() { eng::Settings::SetInt("open_button_opt", 1); }

  // Gives null until the editor window has been created. Once created it stays reachable while
  // hidden, which lets a test check that it was switched off.
  win_button_opt* Editor() const {
    eng::Transform* t = win->window[2]->window.get();
    return t ? t->gameObject()->GetComponent<win_button_opt>() : nullptr;
  }
  void Open() {
    win->ActivateWindow(EnumWindow::button_opt);
    ASSERT_NE(Editor(), nullptr);
    Frame();  // the window's widgets find their places
  }
  // A tap on a widget's rectangle, then the frame in which the editor acts on it.
  void Tap(const eng::Rect& r) {
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    Frame({Begin(c)});
    Frame({End(c)});
    Frame();
  }
  // A finger from `from` to `to` in steps that stay on the dragged control, then lifted.
  void Drag(Vector2 from, Vector2 to, int steps = 8) {
    Frame({Begin(from)});
    for (int i = 1; i <= steps; ++i) Frame({Move(from + (to - from) * (static_cast<float>(i) / steps))});
    Frame({End(to)});
  }
  Vector3 Joystick() const { return hud->joystick->transform()->localPosition(); }
  // The local position is already in fractions from the top left, so scaling it is enough. The
  // fire button's anchor would need its y turned over first.
  Vector2 JoystickPixels() const {
    return {Joystick().x * static_cast<float>(W()), Joystick().y * static_cast<float>(H())};
  }
  eng::RectTransform* FireRect() const { return hud->but_fire->GetComponent<eng::RectTransform>(); }

  windows* win = nullptr;
  sc_input* hud = nullptr;
};

// Compares x and y, the two values a layout stores; z is left out.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// With no stored settings the editor opens by itself. It writes open_button_opt, so the second
// battle, given the same two frames, starts without a window. The three layer states checked while
// it is open are the reverse of those checked after closing.
TEST_F(HudLayoutTest, FirstBattleOpensTheEditorOnceAndStoresEveryControl) {
  StartBattle();
  Frame();
  EXPECT_EQ(win->current_window, EnumWindow::button_opt);
  EXPECT_EQ(GetInt("open_button_opt"), 1);
  // Opening stored each control where the scene put it, so the next battle keeps them.
  EXPECT_EQ(GetInt("0button_joystick"), 1);
  EXPECT_FLOAT_EQ(GetFloat("0joystickpos_x"), kJoystickHome.x);
  EXPECT_FLOAT_EQ(GetFloat("0joystickpos_y"), kJoystickHome.y);
  EXPECT_EQ(GetInt("0button_fire"), 1);
  EXPECT_FLOAT_EQ(GetFloat("0firepos_x"), kFireHome.x);
  EXPECT_FLOAT_EQ(GetFloat("0firepos_y"), kFireHome.y);
  // While open the controls only move.
  EXPECT_FALSE(hud->joystick->enabled());
  EXPECT_FALSE(hud->but_fire->enabled());
  EXPECT_TRUE(hud->joystick->GetComponent<gui_move_button>()->enabled());
  // With the editor open the horse layer and the dismount button are visible although no one is
  // riding, and the spectator layer makes way for them.
  EXPECT_TRUE(hud->input_horse->gameObject()->activeSelf());
  EXPECT_FALSE(hud->input_spectator->gameObject()->activeSelf());
  EXPECT_TRUE(hud->ui_but_dismount->gameObject()->activeSelf());

  Tap(Editor()->but_back->rect);
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_TRUE(hud->joystick->enabled());
  EXPECT_FALSE(hud->joystick->GetComponent<gui_move_button>()->enabled());
  EXPECT_FALSE(hud->input_horse->gameObject()->activeSelf());
  EXPECT_TRUE(hud->input_spectator->gameObject()->activeSelf());
  EXPECT_FALSE(hud->ui_but_dismount->gameObject()->activeSelf());

  StartBattle();
  Frame();
  EXPECT_EQ(win->current_window, EnumWindow::none);
}

// The drag takes the joystick from (288, 810) to (608, 570), about 0.317 and 0.528 of the screen.
// The values written by the save button must equal the live position, since the next battle has
// nothing else to place the joystick by.
TEST_F(HudLayoutTest, SavedJoystickPositionIsWhereTheNextBattlePlacesIt) {
  EditorSeen();
  StartBattle();
  Open();
  const Vector2 from = JoystickPixels();
  Drag(from, from + Vector2(320, -240));
  const Vector3 moved = Joystick();
  EXPECT_NEAR(moved.x * W(), from.x + 320, 1.0f);
  EXPECT_NEAR(moved.y * H(), from.y - 240, 1.0f);
  Tap(Editor()->but_save->rect);
  EXPECT_FLOAT_EQ(GetFloat("0joystickpos_x"), moved.x);
  // Saving writes the two switches along with the positions, even though neither was touched.
  EXPECT_EQ(GetInt("joystick_static"), 1);
  EXPECT_EQ(GetInt("but_attack"), 1);

  StartBattle();
  ExpectNear(Joystick(), moved);
  // The fire button was not dragged, so saving must have kept it at its scene place.
  EXPECT_EQ(FireRect()->anchorMin, kFireHome);
}

// Both kinds of placement are moved and reset, the joystick by local position and the button by
// anchors. The button's 300 pixel drag is 0.156 of the width, which clears the 0.1 margin checked
// below.
TEST_F(HudLayoutTest, ResetRestoresTheScenePositionsAndStoresNothing) {
  EditorSeen();
  StartBattle();
  Open();
  const Vector2 from = JoystickPixels();
  Drag(from, from + Vector2(200, 120));
  // The anchor's y is turned over because a finger position counts from the top: (1 - 0.3) x 1080
  // = 756.
  const Vector2 fire_from{kFireHome.x * W(), (1 - kFireHome.y) * H()};
  Drag(fire_from, fire_from - Vector2(300, 0));
  EXPECT_LT(FireRect()->anchorMin.x, kFireHome.x - 0.1f);
  Tap(Editor()->but_default->rect);
  ExpectNear(Joystick(), kJoystickHome);
  EXPECT_EQ(FireRect()->anchorMin, kFireHome);
  // Both anchors have to come back; restoring one alone would stretch the button between two
  // points.
  EXPECT_EQ(FireRect()->anchorMax, kFireHome);
  // Only opening wrote the keys: they still hold the scene positions.
  EXPECT_FLOAT_EQ(GetFloat("0joystickpos_x"), kJoystickHome.x);
  EXPECT_FLOAT_EQ(GetFloat("0firepos_x"), kFireHome.x);
}

// A pressed switch means the fire button, a released one the swipe area. The exchange is
// immediate, but the help waits until the editor closes, and it appears only if fire_help is still
// 0.
TEST_F(HudLayoutTest, AttackSwitchShowsTheSwipeAreaAtOnceAndItsHelpAfterClosing) {
  const struct {
    int fire_help;
    bool help;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fire_help);
    // Wiping the settings also removes the mark that the editor was seen, so EditorSeen has to
    // come after it.
    eng::Settings::DeleteAll();
    EditorSeen();
    eng::Settings::SetInt("fire_help", c.fire_help);
    StartBattle();
    EXPECT_TRUE(hud->but_fire->gameObject()->activeSelf());
    EXPECT_FALSE(hud->attack_area->gameObject()->activeSelf());
    Open();
    ASSERT_TRUE(Editor()->tumbler_attack->pressed);
    // The tap goes to rect_press, the part of the switch that reacts, and not to the area of the
    // whole widget.
    Tap(Editor()->tumbler_attack->rect_press);
    EXPECT_FALSE(Editor()->tumbler_attack->pressed);
    EXPECT_FALSE(hud->but_fire->gameObject()->activeSelf());
    EXPECT_TRUE(hud->attack_area->gameObject()->activeSelf());
    EXPECT_FALSE(hud->attack_area->draw_help);
    Tap(Editor()->but_back->rect);
    EXPECT_EQ(hud->attack_area->draw_help, c.help);
  }
}

// The joystick reaches 50 pixels from its centre, so 10 is on it and 120 is not. The second drag
// ends 40 pixels right of the centre and so crosses the joystick, which must still not pick it up:
// where the finger lands decides. The first moves it by 160 / 1920 = 0.083.
TEST_F(HudLayoutTest, OnlyAFingerThatLandsOnAControlMovesIt) {
  const struct {
    const char* what;
    Vector2 start;  // from the joystick's centre, pixels
    bool moves;
  } cases[] = {{"lands on it", {10, 0}, true}, {"lands beside it", {-120, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Settings::DeleteAll();
    EditorSeen();
    StartBattle();
    Open();
    const Vector2 centre = JoystickPixels();
    Drag(centre + c.start, centre + c.start + Vector2(160, 0));
    const Vector3 after = Joystick();
    if (c.moves)
      EXPECT_GT(after.x, kJoystickHome.x + 0.05f);
    else
      ExpectNear(after, kJoystickHome);
  }
}

// A stored place is used only if both coordinates are present, numeric and on the screen. One bad
// value discards the pair: with x at 1.5 the valid y of 0.4 is dropped too, and the control stays
// at its scene position with a message in the log. Joystick and fire button get the same values,
// so both ways of placing are covered.
TEST_F(HudLayoutTest, StoredPositionsThatWouldLeaveTheScreenGiveTheScenePosition) {
  const struct {
    const char* what;
    bool store_x, store_y;
    float x, y;
    bool placed;
  } cases[] = {{"inside", true, true, 0.3f, 0.4f, true},
               {"x beyond the right edge", true, true, 1.5f, 0.4f, false},
               {"y above the top", true, true, 0.3f, -0.2f, false},
               {"y key missing", true, false, 0.3f, 0, false},
               {"x not a number", false, true, 0, 0.4f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Settings::DeleteAll();
    EditorSeen();
    eng::Settings::SetInt("0button_joystick", 1);
    eng::Settings::SetInt("0button_fire", 1);
    if (c.store_x) {
      eng::Settings::SetFloat("0joystickpos_x", c.x);
      eng::Settings::SetFloat("0firepos_x", c.x);
    } else {
      // Text under a key that should hold a number stands for a damaged setting.
      eng::Settings::SetString("0joystickpos_x", "damaged");
      eng::Settings::SetString("0firepos_x", "damaged");
    }
    if (c.store_y) {
      eng::Settings::SetFloat("0joystickpos_y", c.y);
      eng::Settings::SetFloat("0firepos_y", c.y);
    }
    // Loading may log a message about the layout, so lines from the previous case have to go
    // before each battle.
    log.clear();
    StartBattle();
    if (c.placed) {
      ExpectNear(Joystick(), {c.x, c.y, 0});
      EXPECT_EQ(FireRect()->anchorMin, Vector2(c.x, c.y));
      EXPECT_FALSE(LogHas("control layout"));
    } else {
      ExpectNear(Joystick(), kJoystickHome);
      EXPECT_EQ(FireRect()->anchorMin, kFireHome);
      EXPECT_TRUE(LogHas("control layout"));
    }
  }
}

// The version number is the prefix of the layout keys. With version 3 the battle looks for keys
// that begin with "3", so the place stored under "0" is passed over and the scene position stays.
TEST_F(HudLayoutTest, ANewSaveVersionIgnoresSavedLayouts) {
  const struct {
    int version;
    bool placed;
  } cases[] = {{0, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    eng::Settings::DeleteAll();
    EditorSeen();
    eng::Settings::SetInt("0button_joystick", 1);
    eng::Settings::SetFloat("0joystickpos_x", 0.5f);
    eng::Settings::SetFloat("0joystickpos_y", 0.5f);
    g_save_version = c.version;
    StartBattle();
    ExpectNear(Joystick(), c.placed ? Vector3(0.5f, 0.5f, 0) : kJoystickHome);
    // Opening under the new prefix stores the layout afresh there.
    Open();
    EXPECT_EQ(HasKey(std::to_string(c.version) + "button_joystick"), true);
  }
}

// At battle start an absent but_attack counts as 1 and is written back. A stored 0 brings the
// swipe area, with its help if fire_help is 0. The fire button and the swipe area are never shown
// together.
TEST_F(HudLayoutTest, StoredAttackAndJoystickChoicesApplyAtBattleStart) {
  const struct {
    const char* what;
    int but_attack;  // -1: absent
    int fire_help;
    bool fire_shown, help;
  } cases[] = {{"absent", -1, 0, true, false},
               {"fire button", 1, 0, true, false},
               {"swipe, help unseen", 0, 0, false, true},
               {"swipe, help seen", 0, 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Settings::DeleteAll();
    EditorSeen();
    if (c.but_attack >= 0) eng::Settings::SetInt("but_attack", c.but_attack);
    eng::Settings::SetInt("fire_help", c.fire_help);
    StartBattle();
    EXPECT_EQ(hud->but_fire->gameObject()->activeSelf(), c.fire_shown);
    EXPECT_EQ(hud->attack_area->gameObject()->activeSelf(), !c.fire_shown);
    EXPECT_EQ(hud->attack_area->draw_help, c.help);
    // The default of -1 tells a key that was never written from one that holds 0.
    EXPECT_EQ(GetInt("but_attack", -1), c.but_attack < 0 ? 1 : c.but_attack);
    EXPECT_TRUE(hud->joystick->statical);  // "joystick_static" absent becomes 1
  }
  // The help box's yes goes back to the fire button.
  win->HelpFunction(1);
  EXPECT_TRUE(hud->but_fire->gameObject()->activeSelf());
  EXPECT_FALSE(hud->attack_area->gameObject()->activeSelf());
  EXPECT_EQ(GetInt("but_attack"), 1);
}

// A stored 0 must reach both the joystick and the editor's switch. Tapping the switch changes the
// live joystick at once, and the setting is checked after saving.
TEST_F(HudLayoutTest, JoystickSwitchAndLeavingForAnotherWindow) {
  EditorSeen();
  eng::Settings::SetInt("joystick_static", 0);
  StartBattle();
  EXPECT_FALSE(hud->joystick->statical);
  Open();
  EXPECT_FALSE(Editor()->tumbler_joystick->pressed);
  Tap(Editor()->tumbler_joystick->rect_press);
  EXPECT_TRUE(hud->joystick->statical);
  Tap(Editor()->but_save->rect);
  EXPECT_EQ(GetInt("joystick_static"), 1);
  // Another window replaces the editor: the HUD gets its controls back first.
  win->ActivateWindow(EnumWindow::menu);
  // The editor is switched off and not destroyed, so it can still be reached here. Leaving through
  // another window has to undo the editor's changes just as its back button does, or the battle
  // would go on with dead controls.
  EXPECT_FALSE(Editor()->gameObject()->activeSelf());
  EXPECT_TRUE(hud->joystick->enabled());
  EXPECT_TRUE(hud->but_fire->enabled());
  EXPECT_FALSE(hud->joystick->GetComponent<gui_move_button>()->enabled());
}

// Forgetting removes the keys but leaves the running battle alone, so the joystick stays where it
// was dragged. The scene position returns only when the next battle finds nothing stored.
TEST_F(HudLayoutTest, ForgettingTheLayoutKeepsControlsUntilTheNextBattle) {
  EditorSeen();
  StartBattle();
  Open();
  const Vector2 from = JoystickPixels();
  Drag(from, from + Vector2(200, 0));
  Tap(Editor()->but_save->rect);
  const Vector3 moved = Joystick();
  win->ResetSaveButton();
  EXPECT_FALSE(HasKey("0button_joystick"));
  EXPECT_FALSE(HasKey("0joystickpos_x"));
  // The fire button was never dragged, but opening the editor had stored it too, so its keys have
  // to go as well.
  EXPECT_FALSE(HasKey("0firepos_y"));
  ExpectNear(Joystick(), moved);
  StartBattle();
  ExpectNear(Joystick(), kJoystickHome);
}

TEST_F(HudLayoutTest, DragHandlesDrawOverTheirControlsOnlyWhileTheEditorIsOpen) {
  EditorSeen();
  StartBattle();
  auto* handle = hud->joystick->GetComponent<gui_move_button>();
  const auto back = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  const auto face = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  handle->texture2 = back;
  handle->texture = face;
  handle->normalColor = eng::Color(0.2f, 0.4f, 0.6f, 0.1f);
  handle->alpha = 0.5f;
  handle->depth = -3;
  const auto drawn = [](const eng::AssetRef<eng::Texture>& t) -> const eng::GUI::DrawCommand* {
    // Gives the first command with the texture, or null if it was not drawn.
    for (const eng::GUI::DrawCommand& c : Drawn().commands)
      if (c.kind == eng::GUI::DrawKind::Texture && c.texture == t) return &c;
    return nullptr;
  };
  Frame();
  EXPECT_EQ(drawn(face), nullptr);
  // Nor does a closed editor's handle move its control.
  const Vector2 from = JoystickPixels();
  Drag(from, from + Vector2(160, 0));
  ExpectNear(Joystick(), kJoystickHome);
  Open();
  Frame();
  const eng::GUI::DrawCommand* under = drawn(back);
  const eng::GUI::DrawCommand* over = drawn(face);
  ASSERT_NE(under, nullptr);
  ASSERT_NE(over, nullptr);
  // Both pointers lead into the same command list, so the difference from its start is the drawing
  // order: the back must come before the face.
  EXPECT_LT(under - Drawn().commands.data(), over - Drawn().commands.data());
  // 100 px square (local scale 0.1 of (W + H) / 3) centred on the joystick.
  EXPECT_EQ(over->rect, eng::Rect(288 - 50, 810 - 50, 100, 100));
  EXPECT_EQ(under->tint, eng::Color::white());
  // The red, green and blue come from normalColor, while the opacity is the handle's own alpha of
  // 0.5 in place of the color's 0.1. The back keeps its plain white.
  EXPECT_EQ(over->tint, eng::Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(over->depth, -3);
}

// Five texts come from fixed rows of the options table, the last at row 36, and the save label
// from row 1 of the game table. Where a row is missing, the editor falls back to its built-in
// English text and logs a message, so a short table never leaves a control without a label.
TEST_F(HudLayoutTest, WindowTextsComeFromTheTextTablesWhenTheyHoldThem) {
  // 37 rows are just enough to reach row 36; those without a letter stay empty.
  std::vector<std::string> options(37);
  options[26] = "R";
  options[27] = "J";
  options[28] = "F";
  options[29] = "I";
  options[36] = "A";
  const struct {
    const char* what;
    std::shared_ptr<ClassLanguage> options, game;
    const char *reset, *joystick, *fire, *info, *attack, *save;
    bool warned;
  } cases[] = {{"full tables", Table(options), Table({"", "S"}), "R", "J", "F", "I", "A", "S", false},
               {"short tables", Table({"x"}), Table({}), "Reset", "static joystick", "static impact button",
                "Move the buttons to adjust the controls for you.", "attack button", "Save", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSeen();
    // The tables go into the globals before the battle starts, because the builder hands them to
    // the language component while the scene loads.
    g_menu_options = c.options;
    g_game_menu = c.game;
    log.clear();
    StartBattle();
    Open();
    win_button_opt* e = Editor();
    EXPECT_EQ(e->but_default->text, c.reset);
    EXPECT_EQ(e->tumbler_joystick->text, c.joystick);
    EXPECT_EQ(e->tumbler_fire->text, c.fire);
    EXPECT_EQ(e->info->text, c.info);
    EXPECT_EQ(e->tumbler_attack->text, c.attack);
    EXPECT_EQ(e->but_save->text, c.save);
    EXPECT_EQ(LogHas("text tables lack"), c.warned);
  }
}

}  // namespace
