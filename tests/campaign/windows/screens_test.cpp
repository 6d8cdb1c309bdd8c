// The rules of the map's screens that need no map: the immediate-mode text filler, the
// button menus' one press a frame, and a mail the window cannot word.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_info.h"
#include "campaign/windows/gwn_language_elements.h"
#include "campaign/windows/gwn_open_window.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"
#include "support/language_tables.h"

namespace BANNERET_UNIT {

// Wires single campaign window components by hand and runs them without loading a scene. The
// helpers put each component on an inactive object, and the tests then drive it through direct
// Activate() and Update() calls. A component gets its surroundings by pointer: a text store with
// numbered rows, a bare window manager, and the widgets it should write to or read. Results are
// read back from widget captions, the manager's fields and the log.
class ScreensTest : public test::EngineTest {
 protected:
  sc_language* Store(const std::string& prefix) {
    eng::Object* o = Make("Language " + prefix);
    o->SetActive(false);
    auto* l = o->AddComponent<sc_language>();
    // Three rows only, 0 to 2, so the entry for row 7 further down finds nothing. The prefix in
    // the text tells which store a caption came from.
    l->game_menu = test::English({prefix + " 0", prefix + " 1", prefix + " 2"});
    return l;
  }
  global_windows* Manager() {
    eng::Object* o = Make("Windows");
    o->SetActive(false);
    return o->AddComponent<global_windows>();
  }
  template <class T>
  T* Widget(const std::string& name) {
    eng::Object* o = Make(name);
    o->SetActive(false);
    return o->AddComponent<T>();
  }
  static std::shared_ptr<ClassGuiLabel> Entry(int row) {
    auto e = std::make_shared<ClassGuiLabel>();
    e->language_type = EnumLanguageType::game_menu;
    e->language_index = row;
    return e;
  }
};

TEST_F(ScreensTest, TextFillerCaptionsEveryWidgetKindFromTheManagersStore) {
  sc_language* own = Store("own");
  global_windows* manager = Manager();
  // Both stores are set and differ in their prefix. Reading "manager 1" rather than "own 1" proves
  // that the manager's store goes first.
  manager->language = Store("manager");
  eng::Object* o = Make("filler");
  o->SetActive(false);
  auto* filler = o->AddComponent<gwn_language_elements>();
  filler->language = own;
  filler->script_windows = manager;
  auto* label = Widget<gui_label>("label");
  auto* button = Widget<gui_button2>("button");
  auto* new_label = Widget<gui_new_label>("new_label");
  auto* new_button = Widget<gui_new_button>("new_button");
  auto* tumbler = Widget<gui_tumbler>("tumbler");
  auto all = Entry(1);
  all->label = label;
  all->button = button;
  all->new_label = new_label;
  all->new_button = new_button;
  all->tumbler = tumbler;
  auto missing = Entry(7);  // a row the table lacks: the caption stays
  auto* kept = Widget<gui_label>("kept");
  kept->text = "as it was";
  missing->label = kept;
  // The null entry stands before the useful ones, so a filler that stopped or failed there would
  // leave the later captions unset.
  filler->label = {Entry(0), nullptr, all, missing};  // the first has no widget at all

  filler->Activate();
  for (const std::string* text : {&label->text, &button->text, &new_label->text, &new_button->text, &tumbler->text})
    EXPECT_EQ(*text, "manager 1");
  EXPECT_EQ(kept->text, "as it was");
  EXPECT_TRUE(LogHas("no text row 7")) << ::testing::PrintToString(log);

  // Without a manager, its own store.
  filler->script_windows = nullptr;
  // Set again so that this run does not depend on what the first Activate() left in the field.
  filler->language = own;
  filler->Activate();
  EXPECT_EQ(label->text, "own 1");
}

TEST_F(ScreensTest, ButtonMenuActsOnTheFirstPressAndKeepsAPressWithoutAWindow) {
  global_windows* manager = Manager();
  eng::Object* o = Make("menu");
  o->SetActive(false);
  auto* menu = o->AddComponent<gwn_open_window>();
  menu->script_windows = manager;
  for (int i = 0; i < 3; ++i) menu->button.emplace_back(Widget<gui_button2>("button " + std::to_string(i)));
  // Two windows for three buttons: index 2 lies past the end of the list.
  menu->window = {17, 19};  // the third button has no window
  // One goods list only: button 0 selects list 4, and button 1 has no list of its own.
  menu->inventory_type = {4};

  menu->button[2]->down_pressed = true;
  menu->Update();
  EXPECT_TRUE(manager->history.empty());
  EXPECT_FALSE(manager->shop_sale);
  EXPECT_TRUE(menu->button[2]->down_pressed) << "ignored, and the press stays";

  // Button 2 is still down from the step before. Button 0 comes first in the order, so window 17
  // opens and the other presses wait.
  menu->button[0]->down_pressed = menu->button[1]->down_pressed = true;
  menu->Update();
  EXPECT_EQ(manager->history, std::vector<int>{17}) << "only the first press acts";
  EXPECT_EQ(manager->inventory_index, 4);
  EXPECT_FALSE(menu->button[0]->down_pressed);
  EXPECT_TRUE(menu->button[1]->down_pressed);

  // A button past the goods lists leaves the list as it was, and still sells.
  manager->shop_sale = false;
  // Button 0 was cleared by its own press, which makes button 1 the first one down in this frame.
  menu->button[1]->down_pressed = true;
  menu->Update();
  EXPECT_EQ(manager->history.back(), 19);
  EXPECT_TRUE(manager->shop_sale);
  EXPECT_EQ(manager->inventory_index, 4);
}

TEST_F(ScreensTest, MailThatNamesNoClanOrPlaceIsLoggedAndLeavesTheLabel) {
  global_windows* manager = Manager();
  eng::Object* i = Make("Info");
  i->SetActive(false);
  auto* info = i->AddComponent<sc_info>();
  eng::Object* o = Make("mail");
  o->SetActive(false);
  auto* mail = o->AddComponent<gwn_mail>();
  mail->script_windows = manager;
  mail->script_info = info;
  mail->label = Widget<gui_label>("label");
  manager->mail->clan = 99;  // no such clan, and no place
  manager->mail_index = 2;
  mail->Update();
  // A second frame with the same mail: the count of 1 below shows that the message is logged once
  // and not on every Update().
  mail->Update();
  EXPECT_EQ(mail->label->text, " ");
  EXPECT_EQ(LogCount("gwn_mail: the message names no clan or place"), 1);
}

}  // namespace
