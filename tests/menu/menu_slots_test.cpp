// The older save-slot window, built from the immediate-mode widgets: the single save of
// older versions listed as slot 0, the entry a new campaign chooses and its lines, a stored
// difficulty outside the table's rows, and play's refusal and keys; and the per-language
// canvas texts.
#include <gtest/gtest.h>

#include <string>

#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"
#include "menu/scenes.h"
#include "menu/sc_menu_choice.h"
#include "menu/wn_save_slots.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace Settings = eng::Settings;

class OlderSaveSlotsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The window under a menu controller, its widgets on children of its object.
  sc_menu_save_slots* Make() {
    game::AddSceneSingletons();
    eng::Object* m = EngineTest::Make("Menu");
    menu = m->AddComponent<sc_main_menu>();
    menu->language = sc_language::instance.get();
    menu->script_info_simple = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
    eng::Object* o = EngineTest::Make("save_slots", &m->transform());
    o->SetActive(false);
    auto* w = o->AddComponent<sc_menu_save_slots>();
    const auto child = [this, o](const char* name) { return EngineTest::Make(name, &o->transform()); };
    w->slots_list = child("list")->AddComponent<gui_list>();
    w->input_label = child("label")->AddComponent<gui_mobile_label>();
    w->input_name = child("name")->AddComponent<gui_mobile_label>();
    w->input_clan = child("clan")->AddComponent<gui_mobile_label>();
    w->label_info = child("info")->AddComponent<gui_label>();
    w->but_play = child("play")->AddComponent<gui_button2>();
    w->but_back = child("back")->AddComponent<gui_button2>();
    w->slider_difficulty = child("difficulty")->AddComponent<gui_slider>();
    o->SetActive(true);
    return w;
  }
  sc_main_menu* menu = nullptr;
};

TEST_F(OlderSaveSlotsTest, TheOlderSingleSaveIsListedAsSlotZero) {
  Settings::SetInt("save", 1);
  Settings::SetString("player_name", "Boris");
  sc_menu_save_slots* w = Make();
  w->Activate(false);
  EXPECT_EQ(Settings::GetString("0save_name"), "Boris");
  ASSERT_EQ(w->slots_list->names.size(), 10u);
  EXPECT_EQ(w->slots_list->names[0], "Boris");
  EXPECT_EQ(w->slots_list->names[1], "empty slot - 1");
  EXPECT_EQ(w->but_back->text, "Back");
  EXPECT_EQ(w->but_play->text, "Continue game");
}

// A new campaign: the first free entry and the hint; with all ten named, the entry play
// would overwrite shows the busy warning.
TEST_F(OlderSaveSlotsTest, NewCampaignEntryAndItsLine) {
  struct Case {
    int named;  // slots 0..named-1 have names
    int chosen;
    const char* line;
  };
  const std::string hint = "If after pressing the button <New game> nothing happens, allow memory access in the app settings.";
  const std::string busy = "This slot is busy. If you continue, all saves recorded on this slot will be lost.";
  for (const Case& c : {Case{2, 2, nullptr}, Case{10, 0, "busy"}}) {
    SCOPED_TRACE(c.named);
    Settings::DeleteAll();
    eng::Runtime::Reset();
    for (int n = 0; n < c.named; ++n) Settings::SetString(std::to_string(n) + "save_name", "Kept");
    sc_menu_save_slots* w = Make();
    w->Activate(true);
    EXPECT_EQ(w->slots_list->select_num, c.chosen);
    EXPECT_EQ(w->label_info->text, c.line ? busy : hint);
    EXPECT_EQ(w->but_play->text, "New game");
  }
}

// A stored difficulty outside 0..4 shows and stores its nearest row.
TEST_F(OlderSaveSlotsTest, StoredDifficultyOutsideTheTableIsClamped) {
  Settings::SetString("0save_name", "Mine");
  Settings::SetInt("0difficulty", 9);
  sc_menu_save_slots* w = Make();
  w->Activate(false);
  Frames(1);
  EXPECT_EQ(w->slider_difficulty->value, 4);
  EXPECT_EQ(w->slider_difficulty->text, "Difficulty - Very high");
  EXPECT_EQ(LogCount("text lookup"), 0) << "no lookup past the table";
}

// Continuing an unnamed entry is refused with the empty-slot line; a named one stores its
// keys and loads the campaign map through "Loading".
TEST_F(OlderSaveSlotsTest, PlayRefusesAnEmptySlotAndStoresANamedOne) {
  Settings::SetString("3save_name", "Third");
  Settings::SetString("3player_name", "Ivo");
  sc_menu_save_slots* w = Make();
  w->Activate(false);
  w->but_play->down_pressed = true;
  Frames(1);
  EXPECT_EQ(w->label_info->text, "This slot is empty. Select another slot.");
  EXPECT_TRUE(w->label_info->enabled());
  EXPECT_FALSE(Settings::HasKey("save_index"));
  w->slots_list->select_num = 3;
  w->slots_list->selected = true;
  Frames(1);
  EXPECT_EQ(w->input_label->text, "Third");
  EXPECT_EQ(w->input_name->text, "Ivo");
  w->input_label->text = "Renamed";
  w->but_play->down_pressed = true;
  Frames(2);
  EXPECT_EQ(Settings::GetInt("save_index", -1), 3);
  EXPECT_EQ(Settings::GetString("3save_name"), "Renamed");
  EXPECT_EQ(Settings::GetString("3player_name"), "Ivo");
  EXPECT_EQ(Settings::GetInt("LoadLevel", -2), 0);
  EXPECT_FALSE(Settings::HasKey("3save")) << "continuing leaves the campaign's flag alone";
}

// Per-language canvas texts: the entry of the current language, entry 0 where the array
// has none, and elements without a text or strings left alone.
TEST_F(OlderSaveSlotsTest, LanguageTextTakesTheCurrentLanguagesEntry) {
  eng::Object* o = EngineTest::Make("texts");
  o->SetActive(false);
  auto* texts = o->AddComponent<wn_language_text>();
  const auto element = [&](std::vector<std::string> strings) {
    auto e = std::make_shared<wn_language_text::ClassElement>();
    e->text = EngineTest::Make("text", &o->transform())->AddComponent<eng::UI::Text>();
    e->text->text = "before";
    e->language_text = std::move(strings);
    texts->element.push_back(e);
    return e;
  };
  auto three = element({"Play", "Играть", "玩"});
  auto eleven = element({"Play", "", "", "", "", "", "", "", "Spielen", "", ""});
  auto none = element({});
  sc_language::language_index = 8;
  o->SetActive(true);
  EXPECT_EQ(three->text->text, "Play");
  EXPECT_EQ(eleven->text->text, "Spielen");
  EXPECT_EQ(none->text->text, "before");
  sc_language::language_index = 0;
}

}  // namespace
