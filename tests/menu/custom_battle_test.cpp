// The custom battle set-up window on a small fixture: clans of 3, 5 and 6 unit types, row
// templates with a clan drop-down, unit type drop-downs and count fields. The side lists
// lead and the rows follow one step a frame; the counts come from the fields, with bad
// numbers mended; Play hands the same lists and catapults to the battle driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "menu/widgets/ui_kit.h"
#include "menu/widgets/wn_custom_battle.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::RectTransform;

// Builds the set-up window by hand from bare canvas objects and drives it through its own methods,
// with no scene file or mouse. SetUp links the clan data, one list and one total per side, and the
// two row templates to the window. A test then writes the side lists FU_0 and FU_1, runs frames so
// that the window makes and fills its rows, and reads both the lists and the row widgets back.
// Frames have to pass between a change and its check, because rows and options are brought into
// line step by step.
class CustomBattleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Object* db = Make("Info");
    db->SetActive(false);
    info = db->AddComponent<sc_info>();
    info->clan.clear();
    // Position 0 is a clan without units, so a clan's number is also its place in the list: clans
    // 1, 2 and 3 have 3, 5 and 6 types.
    for (int types : {0, 3, 5, 6}) {
      auto c = std::make_shared<ClassClan>();
      for (int t = 0; t < types; ++t) c->units.push_back(std::make_shared<ClassGlobalUnit>());
      info->clan.push_back(c);
    }
    info->current_mod = std::make_shared<ClassMod>();
    // A clan drop-down offers these entries, so a choice is a position here and not a clan number:
    // choice 1 means clan 2.
    info->current_mod->native_clans = {1, 2, 3};
    canvas = Make("Canvas")->AddComponent<eng::Canvas>();
    w = Element("window", canvas->transform())->gameObject()->AddComponent<wn_custom_battle>();
    w->script_info = info;
    // The index is the side: 0 goes with FU_0 and clan_element_0, 1 with FU_1 and clan_element_1.
    for (int t = 0; t < 2; ++t) {
      w->content[static_cast<size_t>(t)] = Element("content", w->transform());
      w->button_plus[static_cast<size_t>(t)] = Element("plus", w->content[static_cast<size_t>(t)]->transform());
      w->text_count[static_cast<size_t>(t)] = Element("count", w->transform())->gameObject()->AddComponent<eng::UI::Text>();
      w->catapults_count[static_cast<size_t>(t)] =
          Element("catapults", w->transform())->gameObject()->AddComponent<eng::UI::InputField>();
    }
    // The clan row: its drop-down, colour list, unit holder, add and remove buttons.
    RectTransform* clan = Element("clan row", w->transform());
    auto* cr = clan->gameObject()->AddComponent<ui_cb_clan_element>();
    cr->text = Element("text", clan->transform())->gameObject()->AddComponent<eng::UI::Text>();
    cr->drop_down = Element("drop", clan->transform())->gameObject()->AddComponent<eng::UI::Dropdown>();
    cr->drop_down_controller = cr->drop_down->gameObject()->AddComponent<ui_drop_down_controller>();
    cr->content = Element("units", clan->transform());
    cr->button_plus = Element("plus", cr->content->transform());
    cr->tra_minus = Element("minus", clan->transform());
    // The template itself stays hidden; the rows the tests look at are held in clan_element_0 and
    // clan_element_1.
    clan->gameObject()->SetActive(false);
    w->clan_element = clan->transform();
    // The unit row: type drop-down, count field, avatar, count and remove boxes.
    RectTransform* unit = Element("unit row", w->transform());
    auto* ur = unit->gameObject()->AddComponent<ui_cb_unit_element>();
    ur->drop_down = Element("drop", unit->transform())->gameObject()->AddComponent<eng::UI::Dropdown>();
    ur->count = Element("count", unit->transform())->gameObject()->AddComponent<eng::UI::InputField>();
    ur->tra_avatar = Element("avatar box", unit->transform());
    ur->avatar = ur->tra_avatar->gameObject()->AddComponent<eng::UI::Image>();
    ur->tra_count = Element("count box", unit->transform());
    ur->tra_minus = Element("minus", unit->transform());
    ur->select = Element("select", unit->transform())->gameObject()->AddComponent<eng::UI::Image>();
    unit->gameObject()->SetActive(false);
    w->unit_element = unit->transform();
  }
  RectTransform* Element(const std::string& name, eng::Transform* parent) {
    return Make(name, parent)->AddComponent<RectTransform>();
  }
  // Makes one clan entry with a hundred soldiers for each listed type, in the order given.
  // `player` marks the entry that is led by the player's character.
  static std::shared_ptr<ClassGlobalMapUnit> Entry(int clan, std::vector<int> types, bool player = false) {
    auto e = std::make_shared<ClassGlobalMapUnit>();
    e->clan = clan;
    e->player = player;
    for (int t : types) {
      auto u = std::make_shared<ClassGlobalTypeUnit>();
      u->clan = clan;
      u->type = t;
      u->count_alive = 100;
      e->unit.push_back(u);
    }
    return e;
  }
  // Gives null for a row that has not been made yet, so a test can stop at an ASSERT instead of
  // reading past the end of the list.
  ui_cb_clan_element* Row(int team, size_t i) const {
    const auto& rows = team == 0 ? w->clan_element_0 : w->clan_element_1;
    return i < rows.size() ? rows[i].get() : nullptr;
  }
  // Looks at the object's own switch and not at its parents; a null component counts as hidden.
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeSelf(); }
  static std::vector<int> Types(const ClassGlobalMapUnit& e) {
    std::vector<int> t;
    for (const auto& u : e.unit) t.push_back(u->type);
    return t;
  }

  sc_info* info = nullptr;
  eng::Canvas* canvas = nullptr;
  wn_custom_battle* w = nullptr;
};

TEST_F(CustomBattleTest, ChoosingAClanFillsTheEntryAndTheRowsFollow) {
  w->FU_0 = {Entry(1, {0}, true)};
  w->FU_1 = {Entry(1, {0})};
  Frames(10);
  ASSERT_NE(Row(0, 0), nullptr);
  ASSERT_EQ(Row(0, 0)->drop_down->options.size(), 3u) << "one option per native clan";
  // Clan 2 (five types) is native choice 1, through each side's own row.
  Row(0, 0)->SelectClan(1);
  Row(1, 0)->SelectClan(1);
  Frames(20);
  const ClassGlobalMapUnit& hero_side = *w->FU_0[0];
  // The player's entry takes all five types of clan 2, with type 0 as the hero, while the enemy
  // entry below starts at type 1.
  EXPECT_EQ(Types(hero_side), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(hero_side.unit[0]->count_alive, 1) << "the hero";
  ui_cb_clan_element* row = Row(0, 0);
  ASSERT_EQ(row->unit_element.size(), 5u);
  const ui_cb_unit_element* hero = row->unit_element[0].get();
  EXPECT_TRUE(Shown(hero->tra_avatar.get()));
  EXPECT_FALSE(Shown(hero->tra_count.get()));
  EXPECT_FALSE(Shown(hero->tra_minus.get()));
  for (size_t j = 1; j < 5; ++j) {
    EXPECT_EQ(hero_side.unit[j]->count_alive, 100);
    EXPECT_EQ(row->unit_element[j]->count->text, "100") << "as typed in its field";
    EXPECT_TRUE(Shown(row->unit_element[j]->tra_minus.get()));
  }
  // One hero and four units of a hundred: 1 + 4 * 100.
  EXPECT_EQ(w->text_count[0]->text, "401");
  EXPECT_FALSE(Shown(row->tra_minus.get())) << "the first entry cannot go";
  // Side 1: four units, the first row without remove.
  EXPECT_EQ(Types(*w->FU_1[0]), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(Row(1, 0)->unit_element.size(), 4u);
  EXPECT_FALSE(Shown(Row(1, 0)->unit_element[0]->tra_minus.get()));
  EXPECT_TRUE(Shown(Row(1, 0)->unit_element[0]->tra_count.get()));
  EXPECT_EQ(w->text_count[1]->text, "400");
  // A new side-1 clan: clan 1 with one unit of type 0, a row that can be removed.
  w->AddClanFU_1();
  Frames(6);
  ASSERT_EQ(w->FU_1.size(), 2u);
  EXPECT_EQ(w->FU_1[1]->clan, 1);
  EXPECT_EQ(Types(*w->FU_1[1]), (std::vector<int>{0}));
  ASSERT_NE(Row(1, 1), nullptr);
  EXPECT_TRUE(Shown(Row(1, 1)->tra_minus.get()));
  // The 400 from before plus the new entry's hundred.
  EXPECT_EQ(w->text_count[1]->text, "500");
}

TEST_F(CustomBattleTest, RowsChangeOneStepAFrame) {
  w->FU_1 = {Entry(1, {0, 1, 2})};
  Frames(10);
  ui_cb_clan_element* row = Row(1, 0);
  ASSERT_EQ(row->unit_element.size(), 3u);
  const char* typed[] = {"10", "20", "30"};
  // Set without the change callback, so the total of 60 below shows that the window reads the
  // fields by itself in its frame.
  for (size_t j = 0; j < 3; ++j) row->unit_element[j]->count->SetTextWithoutNotify(typed[j]);
  Frames(1);
  EXPECT_EQ(w->text_count[1]->text, "60");
  // Removing unit 1 of three: the last row goes; the unit that was third reads the second
  // field.
  row->unit_element[1]->RemoveUnit();
  Frames(1);
  ASSERT_EQ(row->unit_element.size(), 2u);
  // Fields keep their text by position while the units move up. After unit 1 goes, type 2 stands
  // second and takes the \"20\" left in that field; its own \"30\" went with the last row. This
  // frame reads those counts, giving 10 + 20.
  Frames(1);
  EXPECT_EQ(Types(*w->FU_1[0]), (std::vector<int>{0, 2}));
  EXPECT_EQ(w->FU_1[0]->unit[0]->count_alive, 10);
  EXPECT_EQ(w->FU_1[0]->unit[1]->count_alive, 20);
  EXPECT_EQ(w->text_count[1]->text, "30");
  // Clan 3 has six types: the type lists grow by one empty option a frame, named when they
  // agree.
  w->FU_1[0]->clan = 3;
  eng::UI::Dropdown* d = row->unit_element[0]->drop_down.get();
  // Still the three types of clan 1, since no frame has run after the clan was changed. The next
  // three frames bring 4, 5 and 6 options, and one more gives the last its name.
  ASSERT_EQ(d->options.size(), 3u);
  for (size_t expect : {4u, 5u, 6u}) {
    Frames(1);
    EXPECT_EQ(d->options.size(), expect);
    EXPECT_EQ(d->options.back().text, "") << "added empty";
  }
  Frames(1);
  EXPECT_EQ(d->options.size(), 6u);
  EXPECT_NE(d->options.back().text, "") << "named from the clan's unit type";
}

TEST_F(CustomBattleTest, CountFieldsAreMended) {
  // `last` is the count to fall back on, `cap` the largest allowed and `read` the expected result.
  struct Case {
    const char* text;
    int last, cap, read;
  } cases[] = {{"12", 100, 300, 12},  {"", 100, 300, 100},  {"abc", 7, 300, 7},   {"-5", 100, 300, 0},
               {"99999", 1, 300, 300}, {"12x", 40, 300, 40}, {"99999999999999999999", 1, 300, 300},
               {"-99999999999999999999", 1, 300, 0}, {"60", 10, 50, 50}};
  // Text that is not a number as a whole keeps the last count, so \"12x\" gives 40 and not 12. A
  // number out of range is brought to the nearest end of 0 to cap: -5 gives 0, and 60 with a cap
  // of 50 gives 50. Twenty digits overflow even 64 bits, yet still count as a number and end at
  // the cap or at 0.
  for (const Case& c : cases) EXPECT_EQ(wn_custom_battle::ReadCount(c.text, c.last, c.cap), c.read) << c.text;
}

TEST_F(CustomBattleTest, PlayHandsTheSameListsAndCatapultsToTheDriver) {
  eng::Object* o = Make("Windows");
  o->SetActive(false);
  auto* manager = o->AddComponent<windows>();
  auto* game = Make("Game", &o->transform())->AddComponent<sc_game>();
  auto* fight = Make("Fight", &o->transform())->AddComponent<sc_fight>();
  // These links lead from the window to the driver: script_windows, then script_game, then
  // scrip_fight.
  game->scrip_fight = fight;
  manager->script_game = game;
  w->script_windows = manager;
  w->FU_0 = {Entry(2, {0, 1}, true)};
  w->FU_1 = {Entry(3, {1})};
  w->Activate();
  // Activate writes the starting number into the field; side 1 falls back on the same 10 when its
  // text cannot be read.
  EXPECT_EQ(w->catapults_count[0]->text, "10");
  w->catapults_count[0]->SetTextWithoutNotify("7");
  w->catapults_count[1]->SetTextWithoutNotify("lots");
  // Kept as a plain address from before Play, to tell the same object from an equal copy.
  const auto* side0 = w->FU_0[0].get();
  w->Play();
  ASSERT_EQ(fight->FU_0.size(), 1u);
  EXPECT_EQ(fight->FU_0[0].get(), side0) << "the same list objects, not copies";
  EXPECT_EQ(fight->FU_1[0].get(), w->FU_1[0].get());
  EXPECT_EQ(fight->catapults_0, 7);
  EXPECT_EQ(fight->catapults_1, 10) << "no number: the last stays";
}

}  // namespace BANNERET_UNIT
