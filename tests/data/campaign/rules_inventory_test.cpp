// The player's baggage and the condition of items.
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Checks how items enter, leave and are found in the player's baggage, and how an item's condition
// scales its values and picks its word. SetUp builds a scene for each test and gives all six lists
// the same capacity; tests then change only the state their rule reads. Lists are filled through
// Kind(), which returns the list that the rules themselves use, so a direct push and an
// AddInventory call meet in the same place. List comparisons go by record identity, not by equal
// contents, so two items of the same object still differ.
class RulesInventoryTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Build(false);
    StartScene();
    // One capacity per list, indexed by the list's number. Tests that need another limit overwrite
    // one entry or assign all six again.
    info->inventory_max.assign(6, 3);
  }
  sc_info::List<ClassInventoryItem>& Kind(EnumInventoryType t) { return info->GetInventory(static_cast<int>(t)); }
};

TEST_F(RulesInventoryTest, AddInventoryOldMakesTheItemAndDrawsAMissingCondition) {
  info->AddInventoryOld(1, 84, 70, 40);
  // Fatal on purpose: the next line reads element 0, which must not happen on an empty list.
  ASSERT_EQ(Kind(EnumInventoryType::Provisions).size(), 1u);
  const auto& i = *Kind(EnumInventoryType::Provisions)[0];
  EXPECT_EQ(i.index, 84);
  EXPECT_FLOAT_EQ(i.condition, 70);
  EXPECT_FLOAT_EQ(i.health, 40);

  // A negative condition is a whole-number draw from 0..99; capacity is not tested.
  info->inventory_max.assign(6, 0);
  // The fixed seed makes the 200 draws repeatable, so the check that both halves of the range turn
  // up cannot fail by chance on some runs.
  eng::Random::InitState(7);
  bool low = false, high = false;
  for (int n = 0; n < 200; ++n) {
    info->AddInventoryOld(0, 5, -1, 100);
    float c = Kind(EnumInventoryType::Things).back()->condition;
    ASSERT_GE(c, 0);
    ASSERT_LE(c, 99);
    ASSERT_EQ(c, std::floor(c));
    low |= c < 50;
    high |= c >= 50;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(Kind(EnumInventoryType::Things).size(), 200u);
}

TEST_F(RulesInventoryTest, AddInventoryWithAndWithoutTheCapacityTest) {
  info->inventory_max.assign(6, 1);
  auto first = Item(5), second = Item(6);
  // The two overloads differ by their first argument. A plain list number adds without a limit;
  // the enum form compares the list's size with its capacity and returns whether it added the
  // item.
  info->AddInventory(0, first);
  info->AddInventory(0, second);  // the plain form never refuses
  EXPECT_EQ(Kind(EnumInventoryType::Things), (sc_info::List<ClassInventoryItem>{first, second}));

  struct Case {
    const char* what;
    int max, already;
    bool added;
  };
  const Case cases[] = {
      {"room left", 3, 2, true},
      {"full", 2, 2, false},
      {"over full", 1, 2, false},
      {"no capacity", 0, 0, false},
  };
  // An item fits only while the size is below the capacity: 2 in a list of 3 goes in, 2 in a list
  // of 2 does not, and a capacity of 0 refuses even the first.
  for (const Case& c : cases) {
    auto& list = Kind(EnumInventoryType::Ships);
    list.clear();
    for (int n = 0; n < c.already; ++n) list.push_back(Item(93));
    info->inventory_max[3] = c.max;
    auto item = Item(94);
    EXPECT_EQ(info->AddInventory(EnumInventoryType::Ships, item), c.added) << c.what;
    EXPECT_EQ(list.size(), static_cast<size_t>(c.already + (c.added ? 1 : 0))) << c.what;
    // A refused item must not be at the end of the list. The empty test guards back() in the row
    // without capacity, where the list stays empty.
    EXPECT_EQ(!list.empty() && list.back() == item, c.added) << c.what;
  }
  // No record is no item.
  EXPECT_FALSE(info->AddInventory(EnumInventoryType::Other, nullptr));
  // List 4 is Other. Its capacity is still 1 and it holds nothing, so it is the null record that
  // keeps the item out, not a full list.
  info->AddInventory(4, nullptr);
  EXPECT_TRUE(Kind(EnumInventoryType::Other).empty());
}

TEST_F(RulesInventoryTest, RemoveInventoryTypeTakesTheVeryRecordOrEmptiesTheWornSlot) {
  // Both records are of object 5, so a removal by object number would take a, the first one. Only
  // b may go.
  auto a = Item(5, 80), b = Item(5, 30);
  Kind(EnumInventoryType::Things) = {a, b};
  auto selection = std::make_shared<ClassItemInventoryType>();
  selection->item = b;
  selection->type = EnumInventoryType::Things;
  info->RemoveInventoryType(selection);
  EXPECT_EQ(Kind(EnumInventoryType::Things), sc_info::List<ClassInventoryItem>{a});
  info->RemoveInventoryType(selection);  // gone already: nothing changes
  EXPECT_EQ(Kind(EnumInventoryType::Things), sc_info::List<ClassInventoryItem>{a});

  // Worn: the slot of the object's type gets an empty item; the lists stay as they are.
  auto helmet = Item(1, 60);
  info->player_unit->SetItem(helmet, 0);
  // The worn helmet is put in the baggage as well, so a removal that searched the lists would show
  // up in the last check.
  Kind(EnumInventoryType::Things).push_back(helmet);
  selection->item = helmet;
  selection->type = EnumInventoryType::Equipment;
  info->RemoveInventoryType(selection);
  // Taking off leaves a record of object 0 in full condition rather than a null pointer. The
  // slot's armour candidate must become 0 too, because the searches read worn things from there.
  const auto& worn = *info->player_unit->item[0];
  EXPECT_EQ(worn.index, 0);
  EXPECT_FLOAT_EQ(worn.condition, 100);
  EXPECT_FLOAT_EQ(worn.health, 100);
  EXPECT_EQ(info->player_unit->armor[0]->value[0], 0);
  EXPECT_EQ(Kind(EnumInventoryType::Things), (sc_info::List<ClassInventoryItem>{a, helmet}));
}

TEST_F(RulesInventoryTest, Searches) {
  auto sword = Item(5), food = Item(84), food2 = Item(84, 50), ship = Item(93);
  Kind(EnumInventoryType::Things) = {sword};
  Kind(EnumInventoryType::Provisions) = {food, food2};
  Kind(EnumInventoryType::Ships) = {ship};
  info->objects[84]->type = 7;
  info->objects[84]->type2 = 1;
  info->objects[5]->type2 = 2;

  // The result holds object numbers in list order, with duplicates kept.
  EXPECT_EQ(info->GetInventoryItem(1), (std::vector<int>{84, 84}));
  info->GetInventory(1).push_back(Item(85));  // the live list
  EXPECT_EQ(info->GetInventoryItem(1), (std::vector<int>{84, 84, 85}));
  // The lists are numbered 0 to 5, so 6 is the first bad number and must throw.
  EXPECT_THROW(info->GetInventory(6), std::out_of_range);

  EXPECT_EQ(info->CheckObjectsInInventory(EnumInventoryType::Provisions, 84),
            (sc_info::List<ClassInventoryItem>{food, food2}));
  EXPECT_TRUE(info->CheckObjectsInInventory(EnumInventoryType::Things, 84).empty());
  EXPECT_EQ(info->CheckTypesInInventory(EnumInventoryType::Provisions, 7),
            (sc_info::List<ClassInventoryItem>{food, food2}));
  EXPECT_EQ(info->CheckTypesInInventory(EnumInventoryType::Things, 4), sc_info::List<ClassInventoryItem>{sword});

  // This search covers the lists together: 93 lies in Ships and 5 in Things. 7 is the type of the
  // food, not an object carried, so it is not found.
  struct Case {
    int object;
    bool found;
  };
  for (Case c : {Case{93, true}, Case{5, true}, Case{7, false}, Case{50, false}})
    EXPECT_EQ(info->CheckObjectInInventory(c.object), c.found) << c.object;
  EXPECT_FALSE(info->CheckTypeInInventory(5));
  EXPECT_TRUE(info->CheckTypeInInventory(14));
  // The optional second argument narrows the type by type2. The food is 7/1, so 7/2 finds nothing.
  EXPECT_TRUE(info->CheckTypeInInventory(7, 1));
  EXPECT_FALSE(info->CheckTypeInInventory(7, 2));
  EXPECT_TRUE(info->CheckTypeInInventory(4, 2));

  // What the player wears counts by the first candidate of the slot.
  info->objects[6]->type2 = 3;
  // Object 6 comes first and counts as worn; 50 is only an alternative and does not. Type 5,
  // absent from the lists above, is now found through object 6.
  info->player_unit->armor[5]->value = {6, 50};
  info->player_unit->armor[6]->value = {};  // a slot without candidates is skipped
  EXPECT_TRUE(info->CheckObjectInInventory(6));
  EXPECT_FALSE(info->CheckObjectInInventory(50));
  EXPECT_TRUE(info->CheckTypeInInventory(5));
  EXPECT_TRUE(info->CheckTypeInInventory(5, 3));
  EXPECT_FALSE(info->CheckTypeInInventory(5, 2));
}

TEST_F(RulesInventoryTest, ConditionWeighting) {
  struct Case {
    float value, condition;
    int expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Within 0 to 100 the rows fit value x (1/3 + 2/3 x condition / 100), cut to a whole number: 10
  // at condition 49 gives 6.6, so 6.
  const Case cases[] = {
      {90, 100, 90},                                        // full value
      {90, 0, 30},                                          // a third, without dividing by zero
      {90, 50, 60},  {10, 49, 6}, {0, 0, 0}, {90, nan, 0},  // no number is no value
  };
  for (const Case& c : cases)
    EXPECT_EQ(info->GetItemConditionInfo(Item(1, c.condition), c.value), c.expected) << c.value << " " << c.condition;

  info->objects[2]->info = {0, 45, 0, 0};
  // A whole-number second argument picks an entry of the object's info instead of giving the value
  // itself: entry 1 is 45, and a third of it is 15. There are four entries, so 4 throws.
  EXPECT_EQ(info->GetItemConditionInfo(Item(2, 0), 1), 15);
  EXPECT_THROW(info->GetItemConditionInfo(Item(2, 0), 4), std::out_of_range);
}

TEST_F(RulesInventoryTest, ConditionWordByBandOfTwentyPoints) {
  info->objects[1]->condition_type = static_cast<EnumObjectConditionType>(1);
  const auto& words = info->object_condition[1]->condition;  // worst band first
  struct Case {
    float condition;
    int band;
  };
  // The band is the condition divided by 20, cut down and held within 0 to 4: 79.9 gives 3, while
  // 100 would give 5 and is held at 4.
  for (Case c : {Case{100, 4}, Case{99.9f, 4}, Case{80, 4}, Case{79.9f, 3}, Case{20, 1}, Case{19.9f, 0}, Case{0, 0},
                 Case{-5, 0}, Case{150, 4}}) {
    std::string word = info->Text(language->object_condition, static_cast<int>(words[static_cast<size_t>(c.band)]));
    EXPECT_EQ(info->GetItemCondition(Item(1, c.condition)), " (" + word + ")") << c.condition;
  }
  // Objects whose condition does not matter have no word.
  EXPECT_EQ(info->GetItemCondition(Item(2, 10)), "");
}

}  // namespace
