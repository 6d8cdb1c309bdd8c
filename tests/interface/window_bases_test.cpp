// The window bases: activation under each manager and the way back, the row selection of
// the two item lists, and an item's lines and bars in a shop and in an inventory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwnui_language_elements.h"
#include "data/sc_info.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/windows/sc_window.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"
#include "support/gui_fixture.h"
#include "support/language_tables.h"

namespace BANNERET_UNIT {

using Item = std::shared_ptr<ClassInventoryItem>;

// Condition and health default to 100 and the price to 0, so a test names only the values it
// checks. Each call makes a new object, so comparing two Items compares identity, not content.
Item MakeItem(int index, float condition = 100, float health = 100, int price = 0) {
  auto i = std::make_shared<ClassInventoryItem>();
  i->index = index;
  i->condition = condition;
  i->health = health;
  i->price = price;
  return i;
}

class WindowBasesTest : public test::GuiFixture {
 protected:
  // An item's index is a position in info->objects, so the order of the object() calls below fixes
  // what MakeItem(1) or MakeItem(2) means. A new object has to go at the end, or the numbers in
  // the tests shift.
  void SetUp() override {
    GuiFixture::SetUp();
    // The services stay inactive: only their data is used.
    eng::Object* services = Make("Services");
    services->SetActive(false);
    language = services->AddComponent<sc_language>();
    info = services->AddComponent<sc_info>();
    info->language = language;
    language->object_name = test::English({"nothing", "Helmet", "Bread", "Wood"});
    // Row 9 is the text the tests expect for an item of object 0; the caption in the activation
    // test reads the same row.
    language->other = test::English({"", "", "", "", "", "", "", "", "", "not chosen"});
    // The table needs 103 rows so that row 102, the caption of the condition bar, exists.
    std::vector<std::string> other(103);
    other[102] = "state";
    language->gwn_other = test::English(other);
    language->object_health = test::English({"", "life", "quantity"});
    // Row 1 supplies the word in brackets in "Helmet (worn)".
    language->object_condition = test::English({"new", "worn"});
    std::vector<std::string> object_info(8);
    // The expected description of bread, "Food-5", joins this row with the 5 that object() puts
    // into info.
    object_info[7] = "Food";
    language->object_info = test::English(object_info);
    // 0 nothing, 1 a helmet with a condition, 2 bread counted by quantity, 3 plain wood.
    auto object = [&](int name, int type, EnumObjectConditionType cond, EnumObjectHealthType health) {
      // The lambda gives the objects the same info and varies the fields that decide the lines and
      // bars: a condition type brings up the condition bar, a health type the quantity bar.
      auto o = std::make_shared<ClassObject>();
      o->name_index = name;
      o->type = type;
      o->condition_type = cond;
      o->health_type = health;
      o->info = {5};
      info->objects.push_back(o);
    };
    object(0, 12, EnumObjectConditionType::None, EnumObjectHealthType::None);
    object(1, 12, EnumObjectConditionType::Costume, EnumObjectHealthType::None);
    object(2, 7, EnumObjectConditionType::None, EnumObjectHealthType::Count);
    object(3, 12, EnumObjectConditionType::None, EnumObjectHealthType::None);
    // A null entry fills position 0, so the real record lands at position 1.
    info->object_condition.push_back(nullptr);
    auto worn = std::make_shared<ClassObjectCondition>();
    // All five steps say Worn, so the helmet's name line does not depend on which step a condition
    // of 40 falls into.
    worn->condition.assign(5, EnumObjectCondition::Worn);
    info->object_condition.push_back(worn);

    manager_object = Make("Manager");
    lines = Make("Lines");
    l_info = lines->AddComponent<gui_label>();
    l_name = lines->AddComponent<gui_label>();
    l_price = lines->AddComponent<gui_label>();
    b_cond = Make("Condition")->AddComponent<gui_bar>();
    b_health = Make("Health")->AddComponent<gui_bar>();
  }

  // These are plain pointers to components that live on their objects. The table tests destroy
  // manager_object after every pass, so a component taken from it must not be used in the next
  // one.
  sc_language* language = nullptr;
  sc_info* info = nullptr;
  eng::Object* manager_object = nullptr;
  eng::Object* lines = nullptr;
  gui_label *l_info = nullptr, *l_name = nullptr, *l_price = nullptr;
  gui_bar *b_cond = nullptr, *b_health = nullptr;
};

// ---- selection ----

TEST_F(WindowBasesTest, SelectObjectPicksARowOfEitherList) {
  // flag tells whether the selection flag of the addressed list must go up; row and index are -1
  // where nothing may be written.
  struct Row {
    const char* name;
    int list;
    int rows;
    int object;
    bool flag;
    int row, index;  // what the list's fields hold afterwards
  };
  // The lists' entries are objects 10, 11, 12, ...
  const std::vector<Row> rows = {
      {"a row of list 0", 0, 5, 2, true, 2, 12},
      {"a row of list 1", 1, 5, 3, true, 3, 13},
      {"past the end: the last row", 0, 5, 7, true, 4, 14},
      {"before the start: the first row", 1, 5, -3, true, 0, 10},
      {"an empty list: row 0, object 0", 0, 0, 3, true, 0, 0},
      {"no such list", 2, 5, 1, false, -1, -1},
  };
  for (const Row& r : rows) {
    // Every row runs through both overloads, the one taking object numbers and the one taking
    // items, and both must leave the same row and index.
    for (bool items : {false, true}) {
      SCOPED_TRACE(std::string(r.name) + (items ? ", items" : ", object numbers"));
      auto* m = manager_object->AddComponent<sc_windows>();
      // No valid selection yields -1, so a field that was left alone can be told from one set to
      // row 0.
      m->select_index = m->select_index1 = -1;
      m->object_index = m->object_index1 = -1;
      // Object 99 is in neither list, so finding this very pointer afterwards proves that the
      // selected item was not replaced.
      const Item kept = MakeItem(99);
      m->select_item = m->select_item1 = kept;
      std::vector<int> numbers;
      std::vector<Item> list;
      // Row i holds object 10 + i in both forms. Asking for row 7 of five rows gives the last row,
      // 4, and so object 14.
      for (int i = 0; i < r.rows; ++i) {
        numbers.push_back(10 + i);
        list.push_back(MakeItem(10 + i));
      }
      if (items)
        m->SelectObject(r.list, list, r.object);
      else
        m->SelectObject(r.list, numbers, r.object);
      // For the unknown list 2 this is false, so the checks look at the fields of list 0 and the
      // "other list" check covers list 1. Together they show that neither list changed.
      const bool one = r.list == 1;
      EXPECT_EQ(m->select_object, r.flag && !one);
      EXPECT_EQ(m->select_object1, r.flag && one);
      EXPECT_EQ(one ? m->select_index1 : m->select_index, r.row);
      EXPECT_EQ(one ? m->object_index1 : m->object_index, r.index);
      // The other list is untouched.
      EXPECT_EQ(one ? m->select_index : m->select_index1, -1);
      const Item& selected = one ? m->select_item1 : m->select_item;
      if (items && r.flag && r.rows > 0)
        EXPECT_EQ(selected, list[static_cast<size_t>(r.row)]);
      else
        EXPECT_EQ(selected, kept);  // the number form and an empty list keep it
      // A fresh manager for the next pass keeps a raised selection flag from carrying over; the
      // flags, unlike the indices, are not reset above.
      eng::Runtime::Get().DestroyNow(manager_object);
      manager_object = Make("Manager");
    }
  }
}

// ---- item lines ----

TEST_F(WindowBasesTest, SetItemFillsTheLinesAndShowsTheBarsThatApply) {
  // cond and health say whether a bar must be shown. The two values count only where the bar is
  // shown and are filler elsewhere.
  struct Row {
    const char* name;
    EnumGwnInventoryType screen;
    Item item;
    std::string name_line, price, description;
    bool cond, health;
    float cond_value, health_value;
  };
  // The bread rows differ in the screen alone: the quantity bar stays hidden in a shop and shows 3
  // as booty. The helmet has a health of 70 but no health type, so that number appears nowhere.
  // The item of object 0 costs 8, yet its price line must read "0".
  const std::vector<Row> rows = {
      {"helmet in a shop", EnumGwnInventoryType::shop, MakeItem(1, 40, 70, 12), "Helmet (worn)", "12", "", true, false,
       40, 0},
      {"helmet in the inventory", EnumGwnInventoryType::inventory, MakeItem(1, 40, 70, 12), "Helmet (worn)", "12", "",
       true, false, 40, 0},
      {"bread in a shop", EnumGwnInventoryType::shop, MakeItem(2, 100, 3, 5), "Bread", "5", "Food-5", false, false, 0,
       0},
      {"bread as booty", EnumGwnInventoryType::booty, MakeItem(2, 100, 3, 5), "Bread", "5", "Food-5", false, true, 0,
       3},
      {"plain wood", EnumGwnInventoryType::inventory, MakeItem(3, 50, 50, 1), "Wood", "1", "", false, false, 0, 0},
      {"nothing chosen", EnumGwnInventoryType::inventory, MakeItem(0, 30, 30, 8), "not chosen", "0", "", false, false,
       0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* m = manager_object->AddComponent<sc_windows>();
    m->language = language;
    m->script_info = info;
    m->inventory_type = r.screen;
    b_cond->count_1 = b_health->count_1 = 0;
    // Both bars start in the opposite of the expected state, so SetItem has to switch them on and
    // off itself; a bar it forgot would fail the check.
    b_cond->SetEnabled(!r.cond);
    b_health->SetEnabled(!r.health);
    m->SetItem(r.item, l_info, l_name, l_price, b_cond, b_health);
    EXPECT_EQ(l_name->text, r.name_line);
    EXPECT_EQ(l_price->text, r.price);
    EXPECT_EQ(l_info->text, r.description);
    EXPECT_EQ(b_cond->enabled(), r.cond);
    EXPECT_EQ(b_health->enabled(), r.health);
    if (r.cond) {
      EXPECT_EQ(b_cond->text, "state");
      EXPECT_FLOAT_EQ(b_cond->count_1, r.cond_value);
    }
    if (r.health) {
      EXPECT_EQ(b_health->text, "quantity");
      EXPECT_FLOAT_EQ(b_health->count_1, r.health_value);
    }
    eng::Runtime::Get().DestroyNow(manager_object);
    manager_object = Make("Manager");
  }
}

TEST_F(WindowBasesTest, NothingChosenStillAsksObjectZeroAboutTheBars) {
  // In SetUp object 0 has no condition type, which would hide the bar. With one set here, the name
  // line still reads "not chosen" while the bar comes on and shows the item's 30.
  info->objects[0]->condition_type = EnumObjectConditionType::Costume;
  auto* m = manager_object->AddComponent<sc_windows>();
  m->language = language;
  m->script_info = info;
  m->SetItem(MakeItem(0, 30), l_info, l_name, l_price, b_cond, b_health);
  EXPECT_EQ(l_name->text, "not chosen");
  EXPECT_TRUE(b_cond->enabled());
  EXPECT_FLOAT_EQ(b_cond->count_1, 30);
  // The four-argument form leaves the bars alone.
  b_cond->SetEnabled(false);
  // The helmet has a condition type, so the form with bars would switch this bar on; its staying
  // off shows that the short form did not reach it.
  m->SetItem(MakeItem(1, 50, 50, 7), l_info, l_name, l_price);
  EXPECT_EQ(l_price->text, "7");
  EXPECT_FALSE(b_cond->enabled());
}

TEST_F(WindowBasesTest, SkillPermissionColoursTheLabel) {
  auto helmet = std::make_shared<ClassObject>();
  helmet->type = 0;
  helmet->info = {5, 0, 0, 10};  // needs power 10
  // SetUp filled positions 0 to 3, so the new helmet is object 4, the index given to MakeItem
  // below.
  info->objects.push_back(helmet);
  language->base_skills = test::English({"Power"});
  // This replaces the table from SetUp. "Required Power - 10" is put together from row 14, the
  // first base skill's name and the number in the object's info.
  std::vector<std::string> object_info(15);
  object_info[14] = "Required";
  language->object_info = test::English(object_info);
  auto* label = Make("Skill")->AddComponent<gui_new_label>();
  auto* m = manager_object->AddComponent<sc_windows>();
  m->script_info = info;
  const eng::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
  struct Row {
    const char* name;
    bool checked;  // the difficulty asks for item skills
    int power;
    std::string text;
    eng::Color color;
  };
  const std::vector<Row> rows = {
      {"not checked: the database gives no colour", false, 0, "", eng::Color(0, 0, 0, 0)},
      {"strong enough", true, 12, "Required Power - 10", green},
      {"too weak", true, 8, "Required Power - 10", red},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto difficulty = std::make_shared<ClassDifficulty>();
    difficulty->item_permission = r.checked;
    // The list is replaced on every pass and holds one difficulty, so index 0 is the one in force.
    info->difficulties = {difficulty};
    info->difficulty = 0;
    auto unit = std::make_shared<ClassGlobalUnit>();
    unit->skills = std::make_shared<ClassSkills>();
    // The entries start out as null pointers; without a record in each, setting the score below
    // would write through null.
    for (auto& b : unit->skills->base_skill) b = std::make_shared<ClassBaseSkill>();
    unit->skills->base_skill[0]->score = r.power;
    // The leftover text shows that the unchecked case empties the label rather than leaving it as
    // it was.
    label->text = "old";
    m->CheckSkillPermission(MakeItem(4), unit, label);
    EXPECT_EQ(label->text, r.text);
    EXPECT_EQ(label->text_params->gui_style->normal.textColor, r.color);
  }
}

// ---- activation and the way back ----

class Recorder : public sc_window {
  ENG_COMPONENT(Recorder, sc_window)
 public:
  using sc_window::Activate;
  int activations = 0;
  // Declaring this override hides the base's other Activate overloads, and the using line above
  // brings the four-argument form back. The body only counts, so what the tests see afterwards is
  // the work of the base class.
  void Activate() override { ++activations; }
};
ENG_DEFINE_COMPONENT(Recorder)

TEST_F(WindowBasesTest, ActivationTakesTheServicesAndTheManagerByItsKind) {
  auto* menu = manager_object->AddComponent<sc_main_menu>();
  // The last entry is the open window, here 5. Going back drops it and opens the one before, 3,
  // which leaves one entry; a second step back then has no earlier window and opens the menu.
  menu->windows_history = {3, 5};
  menu->window_num = static_cast<EnumMenuWindow>(5);
  eng::Object* window = Make("Window");
  auto* w = window->AddComponent<Recorder>();
  // The captions sit on the window's own object and must be in place before Activate, which fills
  // in their texts.
  auto* elements = window->AddComponent<gwnui_language_elements>();
  auto caption = std::make_shared<ClassGWNUILangElement>();
  auto* canvas_text = Make("Caption")->AddComponent<eng::UI::Text>();
  caption->text = canvas_text;
  caption->language_type = EnumLanguageType::other;
  caption->language_index = 9;
  elements->element.push_back(caption);
  // Locking the cursor first makes the later check mean something: activation has to release it.
  eng::Cursor::SetLockState(eng::CursorLockMode::Locked);

  // The main menu hands no content database.
  w->Activate(language, nullptr, nullptr, menu);
  EXPECT_EQ(w->activations, 1);
  EXPECT_EQ(w->language.get(), language);
  EXPECT_EQ(w->script_info.get(), nullptr);
  // The manager is kept twice, as the general parent and in the field for its own kind, while the
  // fields of the other kinds stay null. BackRoot behaves differently for each kind.
  EXPECT_EQ(w->parent_windows.get(), menu);
  EXPECT_EQ(w->script_menu.get(), menu);
  EXPECT_EQ(w->script_windows.get(), nullptr);
  EXPECT_EQ(w->script_global_windows.get(), nullptr);
  EXPECT_EQ(canvas_text->text, "not chosen");
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None);

  w->BackRoot();
  EXPECT_EQ(static_cast<int>(menu->window_num), 3);
  EXPECT_EQ(menu->windows_history, std::vector<int>{3});
  w->BackRoot();  // too short a history: the first window
  EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
}

TEST_F(WindowBasesTest, BackRootGoesBackUnderEachManager) {
  // Battle: the open window closes.
  {
    auto* battle = manager_object->AddComponent<windows>();
    battle->ActivateWindow(EnumWindow::shop);
    auto* w = Make("Window")->AddComponent<Recorder>();
    w->Activate(language, info, nullptr, battle);
    EXPECT_EQ(w->script_windows.get(), battle);
    EXPECT_EQ(w->script_info.get(), info);
    w->BackRoot();
    EXPECT_EQ(battle->current_window, EnumWindow::none);
  }
  // Campaign: one step back in the history.
  {
    auto* campaign = Make("Campaign")->AddComponent<global_windows>();
    // Two activations leave 4 and 7 in the history, so one step back drops 7 and returns to 4.
    campaign->ActivateWindow(true, 4, true);
    campaign->ActivateWindow(true, 7, true);
    auto* w = Make("Window")->AddComponent<Recorder>();
    w->Activate(language, info, nullptr, campaign);
    EXPECT_EQ(w->script_global_windows.get(), campaign);
    w->BackRoot();
    EXPECT_EQ(campaign->current_window, 4);
    EXPECT_EQ(campaign->history, std::vector<int>{4});
  }
  // Never activated: nothing to go back to.
  auto* w = Make("Window")->AddComponent<Recorder>();
  // Without a manager the call must simply return. The count of 0 also shows that going back does
  // not activate the window.
  w->BackRoot();
  EXPECT_EQ(w->activations, 0);
}

TEST_F(WindowBasesTest, CreateElementPutsACopyUnderTheParentAtScaleOne) {
  auto* w = Make("Window")->AddComponent<Recorder>();
  eng::Object* row = Make("Row");
  // The source has scale 3 and the parent scale 2, so a local scale of 1 on the copy can come from
  // neither of them.
  row->transform().SetLocalScale({3, 3, 3});
  // A value other than the default shows that the copy takes over the component's data, not just
  // the component.
  row->AddComponent<gui_bar>()->count_0 = 40;
  eng::Object* list = Make("List");
  list->transform().SetLocalScale({2, 2, 2});
  eng::Transform* copy = w->CreateElement(&row->transform(), &list->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &row->transform());
  EXPECT_EQ(copy->parent(), &list->transform());
  EXPECT_EQ(copy->localScale(), eng::Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(copy->gameObject()->GetComponent<gui_bar>()->count_0, 40);
}

}  // namespace
