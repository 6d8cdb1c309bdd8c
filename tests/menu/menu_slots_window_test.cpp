// The menu's save-slot, era, language, map and mode windows in the real window at 1280x720,
// each made from its template under a menu controller and played through the event queue:
// clicks on the drawn rows, buttons and cards, typed names, and what the player then sees
// and what the game stored or loaded.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/io/settings.h"
#include "engine/io/utf.h"
#include "engine/window/window.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_maps.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"
#include "menu/sc_menu_choice.h"
#include "menu/scenes.h"
#include "menu/wn_cb_settings.h"
#include "menu/wn_save_slots.h"
#include "menu/widgets/ui_save_slot.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Settings = eng::Settings;

class MenuSlotsWindowTest : public test::BattlefieldWindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;

  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret menu windows", kW, kH);
    game::RegisterGameScenes();
  }

  // The menu's singletons, a controller and its canvas, with this branch's window templates.
  void OpenMenu() {
    game::AddSceneSingletons();
    simple = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
    lang = sc_language::instance.get();
    eng::Object* o = Make("Menu");
    menu = o->AddComponent<sc_main_menu>();
    eng::Object* canvas = Make("Canvas", &o->transform());
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    menu->canvas = &canvas->transform();
    menu->language = lang;
    menu->script_info_simple = simple;
    menu->mods = simple->mod;
    menu->window_res.resize(kMenuWindowCount);
    const std::pair<int, const char*> templates[] = {{3, "language"}, {8, "save_slots"}, {9, "mods"},
                                                     {13, "maps"},    {14, "game_mods"}, {21, "cb_settings"}};
    for (const auto& [id, name] : templates) {
      menu->window_res[static_cast<size_t>(id)] = std::make_shared<ResourcesTransform>();
      menu->window_res[static_cast<size_t>(id)]->path = std::string("menu/windows/") + name;
    }
    hands.Frames(2);
  }

  eng::Object* Open(EnumMenuWindow id) {
    menu->ActivateWindow(id, 0, true);
    hands.Frames(3);
    eng::Object* w = menu->window.at(static_cast<size_t>(id)).get();
    EXPECT_TRUE(w && w->activeInHierarchy()) << "window " << static_cast<int>(id);
    return w;
  }

  // A click in the middle of a canvas element as drawn (its rectangle counts y up).
  void ClickCanvas(eng::Component* c) {
    ASSERT_NE(c, nullptr);
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    ASSERT_GT(r.width, 0) << c->gameObject()->name;
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  }
  static eng::Transform* Deep(eng::Object* window, const std::string& name) {
    for (eng::Transform* t : window->GetComponentsInChildren<eng::Transform>(true))
      if (t->gameObject()->name == name) return t;
    return nullptr;
  }
  void ClickNamed(eng::Object* window, const std::string& name) {
    eng::Transform* t = Deep(window, name);
    ASSERT_NE(t, nullptr) << name;
    ClickCanvas(t->GetComponent<eng::RectTransform>());
  }
  void Type(const std::string& text) { hands.Type(text); }
  void Erase(int characters) {
    for (int i = 0; i < characters; ++i) hands.Key(SDLK_BACKSPACE);
  }
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const eng::Object* o) { return o && o->activeInHierarchy(); }

  // Every card's caption is drawn inside its own cell of the grid (the cells are the grid's
  // empty buttons, in card order), not over the next row's cards.
  static void ExpectCaptionsInTheirCells(const std::vector<std::string>& names) {
    std::vector<eng::Rect> cells;
    const auto& commands = eng::GUI::LastFrameDrawList().commands;
    for (const auto& c : commands)
      if (c.kind == eng::GUI::DrawKind::Button && c.text.empty() && c.clipped) cells.push_back(c.rect);
    ASSERT_GE(cells.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      int drawn = 0;
      for (const auto& c : commands) {
        if (c.kind != eng::GUI::DrawKind::Label || c.text != names[i] || c.lines.empty()) continue;
        ++drawn;
        const eng::GUI::TextLine& line = c.lines.front();
        const float x = line.position.x + line.width / 2, y = line.position.y + line.height / 2;
        EXPECT_TRUE(cells[i].Contains(eng::Vector2(x, y))) << "caption at " << x << ", " << y << "; cell " << cells[i].x << ", "
                                               << cells[i].y << " " << cells[i].width << "x" << cells[i].height;
      }
      EXPECT_GT(drawn, 0) << "the caption is drawn";
    }
  }

  test::PlayerInput hands;
  sc_info_simple* simple = nullptr;
  sc_language* lang = nullptr;
  sc_main_menu* menu = nullptr;
};

// Slots 0 and 1 named, a new campaign: slot 2 is chosen with the memory-access hint; slot 1
// warns that its saves will be lost; slot 5 shows no line.
TEST_F(MenuSlotsWindowTest, NewCampaignPicksTheFirstFreeSlotAndWarnsOnABusyOne) {
  Settings::SetString("0save_name", "Old");
  Settings::SetString("1save_name", "Older");
  OpenMenu();
  menu->new_game = true;
  auto* w = Open(EnumMenuWindow::save_slot)->GetComponent<wn_save_slots>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->current_slot, 2);
  EXPECT_TRUE(Shown(w->save_slots.at(2)->img_select.get()));
  EXPECT_EQ(w->save_slots.at(0)->txt_name->text, "Old");
  EXPECT_EQ(w->save_slots.at(3)->txt_name->text, "empty slot - 3");
  EXPECT_EQ(w->txt_info->text, "If after pressing the button <New game> nothing happens, allow memory access in the app settings.");
  EXPECT_FALSE(Shown(w->slot_params.get())) << "a new campaign keeps the slot's names";
  EXPECT_EQ(w->txt_button_play->text, "New game");

  ClickCanvas(w->save_slots.at(1).get());
  EXPECT_EQ(w->current_slot, 1);
  EXPECT_FALSE(Shown(w->save_slots.at(2)->img_select.get()));
  EXPECT_TRUE(Shown(w->txt_info.get()));
  EXPECT_EQ(w->txt_info->text, "This slot is busy. If you continue, all saves recorded on this slot will be lost.");
  Capture("menu_save_slots_busy.png");

  ClickCanvas(w->save_slots.at(5).get());
  EXPECT_EQ(w->current_slot, 5);
  EXPECT_FALSE(Shown(w->txt_info.get()));
}

// All ten named: the kept slot is selected again, with its warning, before play overwrites it.
TEST_F(MenuSlotsWindowTest, NewCampaignWithEverySlotNamedWarnsOnTheKeptOne) {
  for (int n = 0; n < 10; ++n) Settings::SetString(std::to_string(n) + "save_name", "Kept " + std::to_string(n));
  OpenMenu();
  menu->new_game = true;
  auto* w = Open(EnumMenuWindow::save_slot)->GetComponent<wn_save_slots>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->current_slot, 0);
  EXPECT_TRUE(Shown(w->save_slots.at(0)->img_select.get()));
  EXPECT_TRUE(Shown(w->txt_info.get()));
  EXPECT_EQ(w->txt_info->text, "This slot is busy. If you continue, all saves recorded on this slot will be lost.");
}

// Continuing with slot 0 unnamed: no line at the opening; play refuses and stores nothing.
TEST_F(MenuSlotsWindowTest, ContinuingAnEmptySlotIsRefusedOnPlay) {
  OpenMenu();
  menu->new_game = false;
  eng::Object* o = Open(EnumMenuWindow::save_slot);
  auto* w = o->GetComponent<wn_save_slots>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(w->txt_info.get()));
  EXPECT_TRUE(Shown(w->slot_params.get()));
  EXPECT_EQ(w->txt_button_play->text, "Continue game");
  ClickNamed(o, "button_play");
  EXPECT_TRUE(Shown(w->txt_info.get()));
  EXPECT_EQ(w->txt_info->text, "This slot is empty. Select another slot.");
  EXPECT_FALSE(Settings::HasKey("save_index"));
  EXPECT_FALSE(Settings::HasKey("LoadLevel"));
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "");
}

// Renaming slot 4: its own default label stores no name; "Campaign" is stored on play only.
TEST_F(MenuSlotsWindowTest, RenamingStoresTheNameOnPlayOnlyAndNeverTheDefaultLabel) {
  struct Case {
    const char* typed;  // nullptr: the label as the panel shows it
    bool stored;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"Campaign", true}}) {
    SCOPED_TRACE(c.typed ? c.typed : "default label");
    Settings::DeleteAll();
    eng::Runtime::Reset();
    OpenMenu();
    menu->new_game = true;
    eng::Object* o = Open(EnumMenuWindow::save_slot);
    auto* w = o->GetComponent<wn_save_slots>();
    ASSERT_NE(w, nullptr);
    ClickNamed(o, "slot_4_edit");
    ASSERT_TRUE(Shown(w->slot_edit.get()));
    EXPECT_EQ(w->if_edit_slot->text, "empty slot - 4");
    if (c.typed) {
      ClickCanvas(w->if_edit_slot.get());
      Erase(14);
      Type(c.typed);
    }
    ClickNamed(o, "button_apply");
    EXPECT_FALSE(Shown(w->slot_edit.get()));
    EXPECT_EQ(w->save_slots.at(4)->txt_name->text, c.typed ? c.typed : "empty slot - 4");
    EXPECT_FALSE(Settings::HasKey("4save_name")) << "nothing before play";
    ClickNamed(o, "button_play");
    EXPECT_EQ(Settings::HasKey("4save_name"), c.stored);
    if (c.stored) {
      EXPECT_EQ(Settings::GetString("4save_name"), "Campaign");
    }
    EXPECT_EQ(Settings::GetInt("save_index", -1), 4);
  }
}

// The era window: the second era and play open the slots; a new campaign in slot 2 keeps
// its names and stores the era, the slot and the campaign map's scene number, then loads.
TEST_F(MenuSlotsWindowTest, EraThenSlotStartsANewCampaignKeepingTheSlotsNames) {
  Settings::SetString("0save_name", "Old");
  Settings::SetString("1save_name", "Older");
  Settings::SetString("2player_name", "Anna");
  Settings::SetString("2clan_name", "North");
  Settings::SetInt("2difficulty", 2);
  OpenMenu();
  std::vector<std::string> loaded;
  // Removed before `loaded` goes, however the test ends.
  struct Listener {
    int id;
    ~Listener() { eng::SceneManager::RemoveLoadedListener(id); }
  } listener{eng::SceneManager::AddLoadedListener([&loaded](const std::string& scene) { loaded.push_back(scene); })};
  menu->new_game = true;
  eng::Object* eras = Open(EnumMenuWindow::mods);
  auto* list = eras->GetComponentInChildren<gui_inventory_hard>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->objects.size(), 2u);
  EXPECT_EQ(list->objects[0]->text_0, "Varnholt");
  EXPECT_EQ(list->objects[1]->text_0, "WHOLE WORLD");
  EXPECT_EQ(list->objects[0]->text_1, "14 Century");
  EXPECT_TRUE(list->objects[1]->image) << "the era's picture";
  // The second tile, right of the first.
  const float tile_w = list->fon_size.x * kW, tile_h = list->fon_size.y * kH;
  hands.Click(list->rect.x + tile_w * 1.5f, list->rect.y + tile_h * 0.5f);
  EXPECT_EQ(list->select_num, 1);
  Capture("menu_eras.png");
  auto* play = Deep(eras, "but_play")->GetComponent<gui_button2>();
  hands.Click(play->rect);
  EXPECT_EQ(simple->current_mod, EnumMod::World_13th);
  ASSERT_EQ(menu->window_num, EnumMenuWindow::save_slot) << "the save-slot window shown";
  eng::Object* o = menu->window.at(8).get();
  auto* w = o->GetComponent<wn_save_slots>();
  ASSERT_TRUE(w && Shown(w));
  EXPECT_EQ(w->current_slot, 2);
  ClickNamed(o, "button_play");
  hands.Frames(1);
  EXPECT_EQ(Settings::GetInt("2save", -1), 0);
  EXPECT_EQ(Settings::GetInt("2mod", -1), 1);
  EXPECT_EQ(Settings::GetInt("save_index", -1), 2);
  EXPECT_EQ(Settings::GetInt("LoadLevel", -2), 0);
  EXPECT_EQ(Settings::GetString("2player_name"), "Anna");
  EXPECT_EQ(Settings::GetString("2clan_name"), "North");
  EXPECT_EQ(Settings::GetInt("2difficulty", -1), 2);
  EXPECT_FALSE(Settings::HasKey("2save_name")) << "a new campaign under the default label stays unnamed";
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.front(), "Loading");
}

// The difficulty caption follows the slot, and a stored difficulty outside the table's rows
// shows and stores its nearest.
TEST_F(MenuSlotsWindowTest, DifficultyCaptionOfTheSlotClampedToTheTable) {
  struct Case {
    int stored;
    const char* caption;
    int kept;
  };
  for (const Case& c : {Case{2, "Difficulty - Middle", 2}, Case{7, "Difficulty - Very high", 4},
                        Case{-3, "Difficulty - Very low", 0}}) {
    SCOPED_TRACE(c.stored);
    Settings::DeleteAll();
    eng::Runtime::Reset();
    Settings::SetString("0save_name", "Mine");
    Settings::SetInt("0difficulty", c.stored);
    OpenMenu();
    menu->new_game = false;
    eng::Object* o = Open(EnumMenuWindow::save_slot);
    auto* w = o->GetComponent<wn_save_slots>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txt_difficulty->text, c.caption);
    EXPECT_EQ(static_cast<int>(w->slider_difficulty->value), c.kept);
    ClickNamed(o, "button_play");
    EXPECT_EQ(Settings::GetInt("0difficulty", -1), c.kept);
  }
}

// Button 8 of the language window: "Deutsch" on the label, "language" 8 stored, the texts
// in German from then on.
TEST_F(MenuSlotsWindowTest, LanguageButtonSwitchesEveryText) {
  OpenMenu();
  eng::Object* o = Open(EnumMenuWindow::language);
  auto* w = o->GetComponent<sc_menu_language>();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->button.size(), 12u);
  EXPECT_EQ(w->button[8]->text, "Deutsch");
  EXPECT_EQ(w->button[11]->text, "ไทย");
  // Drawn left to right, the Arabic name is turned round as the stored Arabic texts are, so
  // that it reads "العربيه" on the screen.
  EXPECT_EQ(w->button[6]->text, eng::ReverseUtf16("العربيه"));
  EXPECT_EQ(w->label->text, "English");
  const std::string german_clan = lang->clan_name->language.at(8)->text.at(1);
  hands.Click(w->button[8]->rect);
  hands.Frames(1);
  EXPECT_EQ(w->label->text, "Deutsch");
  EXPECT_EQ(Settings::GetInt("language", -1), 8);
  EXPECT_EQ(lang->language, 8);
  EXPECT_EQ(lang->GetText(lang->clan_name, 1), german_clan);
  Capture("menu_language_german.png");
  hands.Click(w->button_back->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
}

// A map of modes 5, 1, 6 (and a hidden one): next leads to the modes for a quick battle,
// which offer CaptureFlag, Standard and Bomb; for a custom battle to its settings window.
TEST_F(MenuSlotsWindowTest, MapNextOpensTheModesOrTheCustomBattleSettings) {
  struct Case {
    EnumGameType type;
    EnumMenuWindow next;
  };
  for (const Case& c : {Case{EnumGameType::quick_battle, EnumMenuWindow::game_mods},
                        Case{EnumGameType::custom_battle, EnumMenuWindow::cb_settings}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    eng::Runtime::Reset();
    OpenMenu();
    simple->map.at(0)->mod = {EnumGameMod::CaptureFlag, EnumGameMod::Standard, EnumGameMod::Arena, EnumGameMod::Bomb};
    menu->game_type = c.type;
    eng::Object* o = Open(EnumMenuWindow::maps);
    auto* maps = o->GetComponent<sc_menu_maps>();
    ASSERT_NE(maps, nullptr);
    ASSERT_GE(maps->list_maps->map.size(), 1u);
    std::vector<std::string> names;
    for (const auto& m : maps->list_maps->map) {
      EXPECT_FALSE(m->hide) << m->name;
      names.push_back(lang->GetText(lang->map, m->index));
    }
    ExpectCaptionsInTheirCells(names);
    EXPECT_EQ(maps->but_next->text, "Next");
    hands.Click(maps->but_next->rect);
    hands.Frames(1);
    EXPECT_EQ(simple->current_map, 0);
    ASSERT_EQ(menu->window_num, c.next);
    eng::Object* next = menu->window.at(static_cast<size_t>(c.next)).get();
    ASSERT_TRUE(next && next->activeInHierarchy());
    if (c.next == EnumMenuWindow::game_mods) {
      auto* modes = next->GetComponent<sc_menu_mods>();
      ASSERT_NE(modes, nullptr);
      std::vector<EnumGameMod> offered;
      std::vector<std::string> names;
      for (const auto& m : modes->list_mods->element) {
        offered.push_back(m->mod);
        names.push_back(lang->GetText(lang->game_mod, static_cast<int>(m->mod)));
      }
      EXPECT_EQ(offered, (std::vector<EnumGameMod>{EnumGameMod::CaptureFlag, EnumGameMod::Standard, EnumGameMod::Bomb}));
      hands.Frames(1);
      ExpectCaptionsInTheirCells(names);
      EXPECT_EQ(simple->current_game_mod, EnumGameMod::CaptureFlag);
    } else {
      auto* settings = next->GetComponent<wn_cb_settings>();
      ASSERT_NE(settings, nullptr);
      EXPECT_EQ(settings->txt_caption->text, "Map - Field");
    }
  }
}

}  // namespace
