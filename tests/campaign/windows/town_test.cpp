// The town windows headless on the real campaign map: the settlement menus and the oath, the
// town walk's hand-over, the businesses, the defences, the profit report, and a campaign saved
// after trading in a town that loads back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_bisnes.h"
#include "campaign/windows/gwn_create_buisnese.h"
#include "campaign/windows/gwn_menu_town.h"
#include "campaign/windows/gwn_profit.h"
#include "campaign/windows/gwn_town_control.h"
#include "data/functions.h"
#include "interface/lists/gui_inv_list.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "engine/core/runtime.h"
#include "support/quiet_campaign.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

// Stands the player at a castle town of the loaded campaign map and works the town's windows by
// number and button name. Open() shows a window, runs its first frame and returns its component; a
// test then presses buttons, runs frames and reads the result from the window manager, the
// campaign data and the settlement's own records. Those records are live and shared, so what a
// test writes to them is what the windows see. The pointers to the settlement and the army last
// only until another scene is loaded.
class CampaignTownTest : public test::CampaignWindowsTest {
 protected:
  void SetUp() override {
    CampaignWindowsTest::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so the failure has to be asked
    // for here before `game` is used.
    if (HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    place = Settlement(1, 2);
    ASSERT_NE(place, nullptr) << "a castle town on the map";
    At(place);
    army = game->script_unit->global_unit.get();
    ASSERT_NE(army, nullptr);
  }

  // A settlement of the map type and battle scene asked for, not of the player's clan.
  sc_global_unit* Settlement(int type, int type_level) const {
    // Takes the first match in the map's order. Entries without a unit record or a build script
    // are passed over, because the tests read both without checking again. Null means that the map
    // has no such settlement.
    for (const auto& b : game->buildings)
      if (b && b->global_unit && b->script_build && b->global_unit->type == type &&
          b->global_unit->type_level == type_level && b->global_unit->clan != 0)
        return b.get();
    return nullptr;
  }
  // The player stands at the settlement.
  void At(sc_global_unit* s) {
    // The manager holds the settlement twice, as the current one and as a list of one. Both are
    // set together so that they cannot disagree.
    w->global_unit_1 = s;
    w->unit_1 = {s};
  }
  // Window `id` opened with history, its first frame run.
  template <class T>
  T* Open(int id) {
    w->OpenWindow(id);
    Frames(1, 1.0 / 60);
    // A window that did not come up gives null here, and so does one without a T, which is why
    // callers assert the result.
    eng::Object* o = Shown(id);
    return o ? o->GetComponentInChildren<T>() : nullptr;
  }
  // The window must be on show, since the result of Shown() is used unchecked. Inactive children
  // are searched too, so this tells whether a layout contains the button, not whether the player
  // can see it.
  bool Has(int id, const std::string& name) const {
    for (eng::Transform* t : Shown(id)->GetComponentsInChildren<eng::Transform>(true))
      if (t->gameObject()->name == name) return true;
    return false;
  }
  // A reference to the campaign's own list: adding or clearing through it changes the inventory
  // itself.
  std::vector<std::shared_ptr<ClassInventoryItem>>& Goods(int kind) { return info->GetInventory(kind); }
  void Give(int kind, int object, int n) {
    // Adds n separate items rather than one stack, so the size of the list grows by n.
    for (int i = 0; i < n; ++i) Goods(kind).push_back(Functions::AddInvetoryItem(object, 100, 100));
  }
  // Counts list entries with this object's index; null entries are skipped.
  int Count(int kind, int object) {
    return static_cast<int>(std::count_if(Goods(kind).begin(), Goods(kind).end(),
                                          [object](const auto& i) { return i && i->index == object; }));
  }

  // The player's money as a payment starts from it (the stored copy too).
  void Money(int n) {
    // The old copy goes first, then the number is set, and the payment of 0 runs the normal money
    // path without changing the sum.
    info->money_current.clear();
    info->money = n;
    info->AddMoney(0);
  }

  sc_global_unit* place = nullptr;
  ClassGlobalMapUnit* army = nullptr;
};

// ---- the settlement menus ----

TEST_F(CampaignTownTest, EachLayoutCarriesItsButtonsAndTheMenuNamesTheSettlement) {
  struct Case {
    int id;
    bool oath, ships, town;
  };
  for (const Case& c : {Case{8, true, false, true}, Case{41, false, false, false}, Case{43, true, true, true}}) {
    SCOPED_TRACE(c.id);
    // -1 stands for no owner, which is why the owner label is expected to be empty below.
    place->global_unit->owner = -1;
    auto* menu = Open<gwn_menu_town>(c.id);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Has(c.id, "button_oath"), c.oath);
    EXPECT_EQ(Has(c.id, "button_ships"), c.ships);
    EXPECT_EQ(Has(c.id, "button_town"), c.town);
    // The caption is the name with the unit count in brackets, such as "Arden(40)".
    EXPECT_EQ(menu->lab_name->text, place->global_unit->name_text + "(" + std::to_string(place->global_unit->unit_count) + ")");
    EXPECT_EQ(menu->lab_clan->text, info->clan[static_cast<size_t>(place->global_unit->clan)]->name_text);
    EXPECT_TRUE(menu->lab_name_owner->text.empty()) << "no owner";
    EXPECT_TRUE(menu->lab_photo->texture) << "the settlement's photo";
    EXPECT_EQ(menu->button_back->text, "Back");
  }
  // A village without the oath button never asks for one, however long it is shown.
  w->apply_index = 7;
  // The last window of the loop is still open. Five frames without a press must leave the 7 alone,
  // so only a button may write apply_index.
  Frames(5, 1.0 / 60);
  EXPECT_EQ(w->apply_index, 7);
  EXPECT_EQ(w->current_window, 43);
}

TEST_F(CampaignTownTest, TheOathAsksByTheClansAndTheArmysSize) {
  const int theirs = place->global_unit->clan;
  // A clan that is neither the player's 0 nor the settlement's: 2 if the settlement belongs to
  // clan 1, otherwise 1.
  const int other = theirs == 1 ? 2 : 1;
  // The first four fields are set before the press. The others are expected after it: the text's
  // index, the window (9 asks, 12 only tells) and the number added to the text.
  struct Case {
    int own, settlement, difficulty, soldiers;
    int help, window;
    std::string after;
  };
  // The rows at difficulty 0 and 4 lie on both sides of the least army, 5 and 25, which fits 5 *
  // (difficulty + 1). The renouncing rows have a single soldier, so the army's size does not
  // matter there.
  const std::vector<Case> cases = {
      {0, theirs, 0, 4, 17, 12, " 5"},   // the least army at difficulty 0
      {0, theirs, 0, 5, 1, 9, ""},
      {0, theirs, 4, 24, 17, 12, " 25"},  // and at difficulty 4
      {0, theirs, 4, 25, 1, 9, ""},
      {0, 0, 0, 1, 2, 9, ""},             // a settlement of his own state: renouncing
      {theirs, theirs, 0, 1, 2, 9, ""},   // serving this clan
      {other, theirs, 0, 30, 3, 12, ""},  // serving another
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " at " + std::to_string(c.settlement) + ", " + std::to_string(c.soldiers));
    // Rows start from a closed window; otherwise the window of the row before would remain in the
    // history.
    w->Close();
    army->clan = c.own;
    place->global_unit->clan = c.settlement;
    info->difficulty = c.difficulty;
    army->unit_count = c.soldiers;
    // Cleared before the press, so that text and index left by the row before cannot pass for this
    // row's result.
    w->help_text_1.clear();
    w->apply_index = -1;
    ASSERT_NE(Open<gwn_menu_town>(8), nullptr);
    Press(8, "button_oath");
    EXPECT_EQ(w->current_window, c.window);
    EXPECT_EQ(w->help_index, c.help);
    EXPECT_EQ(w->help_text_1, c.after);
    // The index is 1 even where the answer is only a message, so it names the subject of the
    // request and not the player's consent.
    EXPECT_EQ(w->apply_index, 1);
    EXPECT_EQ(w->back_level, 8);
  }
}

TEST_F(CampaignTownTest, SwearingJoinsTheClanAndRenouncingQueuesTheWar) {
  const int theirs = place->global_unit->clan;
  // Well above the 25 soldiers needed at difficulty 4, so that the army's size does not turn the
  // oath down.
  army->unit_count = 40;
  info->throne = 300;
  info->lord_support = 200;
  auto respect = info->GetRespectRecord(0, theirs);
  ASSERT_NE(respect, nullptr);
  // Starting from 0 makes the value afterwards equal to the gain. It is checked as a range, 5 to
  // 14, and not as one number.
  respect->respect = 0;
  ASSERT_NE(Open<gwn_menu_town>(8), nullptr);
  Press(8, "button_oath");
  ASSERT_EQ(w->current_window, 9);
  Press(9, "button_ok");
  // These frames let the question close and the town menu, on show again, carry out the confirmed
  // oath.
  Frames(2, 1.0 / 60);
  EXPECT_EQ(w->current_window, 8) << "the question returns to the town menu";
  EXPECT_EQ(army->clan, theirs);
  EXPECT_EQ(info->throne, 0);
  EXPECT_EQ(info->lord_support, 0);
  EXPECT_GE(info->GetRespectRecord(0, theirs)->respect, 5);
  EXPECT_LE(info->GetRespectRecord(0, theirs)->respect, 14);
  // If the 1 stayed, the menu would find a confirmed oath again in a later frame.
  EXPECT_NE(w->apply_index, 1) << "the confirmation is used up";

  ASSERT_TRUE(game->script_fight);
  const size_t wars = game->script_fight->war.size();
  // The oath has just set the throne to 0. A fresh value is needed for the zero after renouncing
  // to prove anything.
  info->throne = 50;
  // The same button as before, but the army now serves this clan, so it asks about refusing the
  // oath.
  Press(8, "button_oath");
  ASSERT_EQ(w->help_index, 2) << "do you want to refuse the oath";
  Press(9, "button_ok");
  Frames(2, 1.0 / 60);
  EXPECT_EQ(army->clan, 0);
  EXPECT_EQ(info->throne, 0);
  ASSERT_EQ(game->script_fight->war.size(), wars + 1);
  // The new war is the last in the list, with the clan that was left on one side and the player's
  // 0 on the other.
  const ClassWar& war = *game->script_fight->war.back();
  EXPECT_EQ(war.clan_0, theirs);
  EXPECT_EQ(war.clan_1, 0);
  EXPECT_EQ(war.reason, 11);
}

TEST_F(CampaignTownTest, RecruitingOffersTheSettlementsPeopleOrSaysNobodyWants) {
  sc_global_build& b = *place->script_build;
  struct Case {
    int id;
    std::string button;
    bool tavern;
  };
  for (const Case& c : {Case{8, "button_recruit", false}, Case{10, "button_recruit", false}, Case{10, "button_mercenary", true}}) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.button);
    // A reference to the settlement's own pointer, so the changes below reach the pool that the
    // window offers.
    auto& pool = c.tavern ? b.mercenary : b.recruit;
    // A copy of the list, put back at the end of the row: the first two rows share the recruits'
    // pool.
    const auto kept = pool->unit;
    pool->unit.clear();
    w->Close();
    w->OpenWindow(c.id);
    Frames(1, 1.0 / 60);
    Press(c.id, c.button);
    EXPECT_EQ(w->current_window, 12);
    EXPECT_EQ(w->help_index, 0) << "nobody wants to join";

    auto group = std::make_shared<ClassGlobalTypeUnit>();
    group->clan = place->global_unit->clan;
    // The count and the living are set together, as a group of three with nobody lost.
    group->count = group->count_alive = 3;
    pool->unit = {group};
    w->Close();
    w->OpenWindow(c.id);
    Frames(1, 1.0 / 60);
    Press(c.id, c.button);
    EXPECT_EQ(w->current_window, 2);
    // The manager must hold the very same pool and not an equal one, so that hiring takes people
    // from the settlement.
    EXPECT_EQ(w->global_unit, pool);
    EXPECT_EQ(w->type_units, c.tavern ? EnumGwnTypeUnits::tavern : EnumGwnTypeUnits::volunteers);
    EXPECT_EQ(w->unit_price, c.tavern ? 50 : 5);
    pool->unit = kept;
  }
}

TEST_F(CampaignTownTest, TheStreetKeepsTheLastTavernsInteriorAndLoadsTheTownScene) {
  sc_fight_info* fi = game->script_fight.get();
  ASSERT_NE(fi, nullptr);
  // This interior differs from the settlement's in the first place already, so the check at the
  // end shows which of the two was handed over.
  fi->interior = {4, 4, 4, 4, 4};
  place->script_build->build->interior = {1, 2, 3, 0, 1};
  // Set to a value no town button writes, so that the 7 below must come from this press.
  eng::Settings::SetInt("LoadLevel", -1);
  // Read before the press, because loading the town scene destroys the map and `place` with it.
  const int index = place->global_unit->index;
  ASSERT_NE(Open<gwn_menu_town2>(58), nullptr);
  // The town scene's loading replaces the map: only the hand-over record stays.
  Press(58, "button_street");
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 7);
  // The street has no start point inside a building, while the tavern below sets 5.
  EXPECT_EQ(fi->interior_start_point, -1);
  EXPECT_EQ(fi->interior, (std::vector<int>{4, 4, 4, 4, 4}));
  EXPECT_EQ(fi->build_info->build_index, index);
}

TEST_F(CampaignTownTest, TheTavernTakesTheSettlementsInteriorAndTheArenaItsKind) {
  sc_fight_info* fi = game->script_fight.get();
  ASSERT_NE(fi, nullptr);
  place->script_build->build->interior = {1, 2, 3, 0, 1};
  place->script_build->arena = 0;
  auto* walk = Open<gwn_menu_town2>(58);
  ASSERT_NE(walk, nullptr);
  EXPECT_FALSE(walk->button_arena->gameObject()->activeSelf()) << "no arena here";
  place->script_build->arena = 2;
  // The arena is looked at when the window opens, so a change to the settlement shows only after
  // opening it again. `walk` stays valid, as the same component is shown each time.
  w->OpenWindow(58);
  Frames(1, 1.0 / 60);
  EXPECT_TRUE(walk->button_arena->gameObject()->activeSelf());
  // The next town without an arena offers none.
  place->script_build->arena = 0;
  // The button was left on by the opening before. The menu has to switch it off again and not only
  // on.
  w->OpenWindow(58);
  Frames(1, 1.0 / 60);
  EXPECT_FALSE(walk->button_arena->gameObject()->activeSelf()) << "the arena of the last town";
  Press(58, "button_tavern");
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 7);
  EXPECT_EQ(fi->interior_start_point, 5);
  EXPECT_EQ(fi->interior, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(CampaignTownTest, TheArenaButtonLoadsTheArenaScene) {
  place->script_build->arena = 3;
  sc_fight_info* fi = game->script_fight.get();
  ASSERT_NE(fi, nullptr);
  ASSERT_NE(Open<gwn_menu_town2>(58), nullptr);
  Press(58, "button_arena");
  // The arena has a scene number of its own, 9, where the street and the tavern both give 7.
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 9);
  EXPECT_EQ(fi->arena, 3);
}

// ---- businesses ----

class CampaignBusinessTest : public CampaignTownTest {
 protected:
  // Object indexes of the content's business recipes (the coop is type 1, the barn type 6).
  static constexpr int kWood = 110, kStone = 111, kFoodShelf = 117, kChicken = 141, kOats = 170, kEggs = 163;
  // These numbers are also positions in info->buisnese_create, as Created() uses them.
  static constexpr int kCoop = 1, kBarn = 6;

  void SetUp() override {
    CampaignTownTest::SetUp();
    // Without a settlement from the base SetUp, `place` is null and the next line would crash.
    if (HasFatalFailure()) return;
    ASSERT_GE(place->script_build->create_buisness.size(), 5u);
    // The window finds its slot through this index, so it must name the same slot as the pointer
    // below.
    w->buisnese_index = 1;
    // The slot is then emptied by assignment and not replaced, so this pointer and the
    // settlement's own keep naming one object.
    slot = place->script_build->create_buisness[1].get();
    *slot = ClassBuildBuisnes();
  }
  // The slot created as `type` with nothing in it, and its window on the given tab.
  gwn_create_buisnese* Created(int type) {
    slot->type = type;
    // One place per tool of the type, with 0 for a tool not yet there. The slot is filled before
    // the window opens, so that the first frame already shows the management view.
    slot->objects.assign(info->buisnese_create[static_cast<size_t>(type)]->objects.size(), 0);
    auto* b = Open<gwn_create_buisnese>(59);
    return b;
  }
  // A press of the business window's tab `i`, as the player opens it.
  void Tab(gwn_create_buisnese* b, int i) {
    // Raises the flag a mouse press would set, then runs a frame for the window to act on it.
    b->button_activate[static_cast<size_t>(i)]->down_pressed = true;
    Frames(1, 1.0 / 60);
  }
  int Help() {
    // Reads the last toast's index and resets it to -1, so the next call reports only what came
    // after. A bare Help() before a press throws away an older toast.
    const int h = w->help_simple_index;
    w->help_simple_index = -1;
    return h;
  }
  ClassBuildBuisnes* slot = nullptr;
};

TEST_F(CampaignBusinessTest, CreatingTakesEveryResourceOrNone) {
  auto* b = Open<gwn_create_buisnese>(59);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->win_create->gameObject()->activeSelf());
  EXPECT_FALSE(b->win_buisness->gameObject()->activeSelf());
  EXPECT_EQ(b->inv_resources->objects.size(), 2u) << "the first type's resources listed at once";
  EXPECT_EQ(b->lab_info1->text, "Coop");
  Give(4, kWood, 10);
  // The coop takes 10 wood and 4 stone. With 3 stone the wood alone would be enough, which shows
  // whether the recipe is checked as a whole.
  Give(4, kStone, 3);  // one short
  Give(4, kOats, 1);
  const size_t goods = Goods(4).size();
  Help();
  Press(59, "button_next");
  EXPECT_EQ(Help(), 8) << "buy the necessary resources";
  EXPECT_EQ(slot->type, 0);
  // The resources must be checked before the first one is taken, or the ten pieces of wood would
  // be gone with no coop to show for them.
  EXPECT_EQ(Goods(4).size(), goods) << "nothing taken";

  Give(4, kStone, 1);
  Press(59, "button_next");
  EXPECT_EQ(slot->type, kCoop);
  EXPECT_EQ(Count(4, kWood), 0);
  EXPECT_EQ(Count(4, kStone), 0);
  EXPECT_EQ(Count(4, kOats), 1) << "what the recipe does not name stays";
  EXPECT_EQ(slot->objects, std::vector<int>{0}) << "one place per tool, empty";
  EXPECT_TRUE(b->win_buisness->gameObject()->activeSelf()) << "the management view opens";
  EXPECT_FALSE(b->win_create->gameObject()->activeSelf());
}

TEST_F(CampaignBusinessTest, ToolsComeFromTheGoodsAndATypeWithoutToolsNeedsNone) {
  auto* b = Created(kCoop);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->but_take_obj_inv->enabled());
  Help();
  Press(59, "but_take_obj_inv");
  EXPECT_EQ(Help(), 9) << "not in the inventory";
  Give(4, kFoodShelf, 1);
  Press(59, "but_take_obj_inv");
  // The tool moves: its object index fills the slot's place and the item leaves the goods.
  EXPECT_EQ(slot->objects, std::vector<int>{kFoodShelf});
  EXPECT_EQ(Count(4, kFoodShelf), 0);
  EXPECT_TRUE(b->CheckObjInv());
  EXPECT_FALSE(b->but_take_obj_inv->enabled());

  w->Close();
  b = Created(kBarn);
  EXPECT_TRUE(slot->objects.empty());
  // With an empty list there is nothing that could be lacking, so the check holds at once and the
  // button stays off.
  EXPECT_TRUE(b->CheckObjInv()) << "no tools to take";
  EXPECT_FALSE(b->but_take_obj_inv->enabled());
}

TEST_F(CampaignBusinessTest, ABusinessStartsOnlyWithItsToolsAnAnimalAndAWorker) {
  struct Case {
    bool tools;
    int animals, workers;
    int help;  // -1: it starts
  };
  // The first three rows lack one thing each, so each toast can be tied to its own condition; the
  // last row lacks nothing.
  const std::vector<Case> cases = {{false, 1, 1, 10}, {true, 0, 1, 11}, {true, 1, 0, 12}, {true, 1, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tools) + std::to_string(c.animals) + std::to_string(c.workers));
    w->Close();
    *slot = ClassBuildBuisnes();
    auto* b = Created(kCoop);
    ASSERT_NE(b, nullptr);
    // Written after the window has opened, so the start button has to judge the slot as it is at
    // the press.
    slot->objects = {c.tools ? kFoodShelf : 0};
    slot->animals_count = c.animals;
    slot->workers_count = c.workers;
    Help();
    Press(59, "button_start");
    EXPECT_EQ(slot->start, c.help < 0);
    // For the row that starts, -1 means that no toast was raised at all.
    EXPECT_EQ(Help(), c.help);
    EXPECT_EQ(b->button_start->text, c.help < 0 ? "Stop" : "Run");
  }
  // The last row left the business running, so the same button now stops it.
  Press(59, "button_start");
  EXPECT_FALSE(slot->start) << "a running business stops";
}

TEST_F(CampaignBusinessTest, AnimalsWorkersAndFoodFillUpToTheirLimits) {
  auto* b = Created(kCoop);
  ASSERT_NE(b, nullptr);
  const ClassBuisneseCreate& kind = *info->buisnese_create[kCoop];
  // Animals from the goods, up to the type's count.
  Help();
  // The flag stands for a click on the list's own button, which asks for one more animal.
  b->inv_animals->selected = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(Help(), 9);
  Give(4, kChicken, kind.animals_count + 2);
  // One animal comes in per frame, so the loop asks twice more than the type allows. The two
  // chickens left over prove that a refused request takes nothing from the goods.
  for (int i = 0; i < kind.animals_count + 2; ++i) {
    b->inv_animals->selected = true;
    Frames(1, 1.0 / 60);
  }
  EXPECT_EQ(slot->animals_count, kind.animals_count);
  EXPECT_EQ(Count(4, kChicken), 2);
  // An animal beyond what the workers tend shows red.
  ASSERT_EQ(b->inv_animals->objects.size(), static_cast<size_t>(kind.animals_count));
  // No worker has been hired yet, so even the first animal is untended.
  EXPECT_EQ(b->inv_animals->objects[0]->color, eng::Color::red());
  // Workers cost their object's price.
  const int price = info->objects[static_cast<size_t>(kind.workers_index)]->price;
  // One coin short of the price, the nearest case that must be refused.
  Money(price - 1);
  b->inv_workers->selected = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(Help(), 0) << "no money";
  EXPECT_EQ(slot->workers_count, 0);
  // Ten times the price, so that 9 * price remains after one worker and a double payment would
  // show.
  Money(10 * price);
  b->inv_workers->selected = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(slot->workers_count, 1);
  EXPECT_EQ(info->money, 9 * price);
  EXPECT_EQ(b->inv_animals->objects[0]->color, eng::Color::white()) << "a worker tends it now";
  // The food store stops at 40 even while the provisions hold food.
  slot->food.assign(gwn_create_buisnese::kFoodStore - 1, kOats);
  Give(1, kOats, 3);
  b->inv_food_need->selected = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(slot->food.size(), gwn_create_buisnese::kFoodStore);
  EXPECT_EQ(Count(1, kOats), 2);
  Help();
  b->inv_food_need->selected = true;
  Frames(1, 1.0 / 60);
  // The full store raises the same toast as missing goods, so only the two counts tell the cases
  // apart.
  EXPECT_EQ(Help(), 9);
  EXPECT_EQ(Count(1, kOats), 2) << "nothing moved";
}

TEST_F(CampaignBusinessTest, TakingAllProductsStopsWhereTheProvisionsAreFull) {
  auto* b = Created(kCoop);
  ASSERT_NE(b, nullptr);
  slot->product.assign(5, kEggs);
  // The provisions are emptied so that the limit of 3 set next is exactly the free room.
  Goods(1).clear();
  info->inventory_max[1] = 3;
  // The products were written straight into the slot, so the window is opened again to list them.
  w->OpenWindow(59);
  Frames(1, 1.0 / 60);
  ASSERT_EQ(b->inv_products->Held().size(), 5u);
  Tab(b, 3);
  Help();
  // Of the 5 eggs, 3 fit and 2 stay behind: the transfer goes item by item and is not given up as
  // a whole.
  Press(59, "but_take_product_all");
  EXPECT_EQ(Count(1, kEggs), 3);
  EXPECT_EQ(slot->product.size(), 2u) << "the rest stays in the store";
  EXPECT_EQ(b->inv_products->Held().size(), 2u);
  EXPECT_EQ(Help(), 2) << "the full bag";
  Press(59, "but_take_product");
  EXPECT_EQ(Help(), 2);
  EXPECT_EQ(slot->product.size(), 2u);
  // With room for ten, the single take moves one egg: 4 in the provisions, 1 in the store.
  info->inventory_max[1] = 10;
  Press(59, "but_take_product");
  EXPECT_EQ(Count(1, kEggs), 4);
  EXPECT_EQ(slot->product.size(), 1u);
}

TEST_F(CampaignBusinessTest, ASellerAndASupplierAreHiredForTheirPriceAndSackedWithoutARefund) {
  auto* b = Created(kCoop);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->lab_price_trader->text, "weekly salary - 160");
  EXPECT_EQ(b->lab_price_provider->text, "weekly salary - 120");
  Tab(b, 1);
  EXPECT_TRUE(b->lab_money->gameObject()->activeSelf()) << "the staff tab shows the money";
  struct Case {
    std::string button;
    // A pointer to the slot's flag lets the same steps run for the seller and for the supplier.
    bool ClassBuildBuisnes::*who;
    int price;
  };
  for (const Case& c : {Case{"but_recruit_trader", &ClassBuildBuisnes::trader, 160},
                        Case{"but_recruit_provider", &ClassBuildBuisnes::provider, 120}}) {
    SCOPED_TRACE(c.button);
    Money(c.price - 1);
    Help();
    Press(59, c.button);
    EXPECT_EQ(Help(), 0);
    EXPECT_FALSE(slot->*c.who);
    Money(1000);
    Press(59, c.button);
    EXPECT_TRUE(slot->*c.who);
    EXPECT_EQ(info->money, 1000 - c.price);
    // The button works both ways: the first paid press hires, the next one sacks.
    Press(59, c.button);
    EXPECT_FALSE(slot->*c.who) << "sacked";
    EXPECT_EQ(info->money, 1000 - c.price) << "no refund";
  }
}

TEST_F(CampaignBusinessTest, LandIsBoughtOncePerKind) {
  auto* land = Open<gwn_bisnes>(46);
  ASSERT_NE(land, nullptr);
  ASSERT_EQ(land->inv_bisnes->objects.size(), game->bisnes.size());
  // Land that the campaign starts with would make the purchase fail for the wrong reason, so every
  // kind is marked as not bought.
  std::fill(place->script_build->old_buisness.begin(), place->script_build->old_buisness.end(), false);
  land->inv_bisnes->select_num = 2;
  const int price = game->bisnes[2]->price;
  Money(price - 1);
  Help();
  Press(46, "button_buy");
  EXPECT_EQ(Help(), 0);
  EXPECT_FALSE(place->script_build->old_buisness[2]);
  EXPECT_EQ(land->lab_name->text, "Stable");
  EXPECT_EQ(land->lab_price->text, "price - " + std::to_string(price));
  // The 5 coins above the price must be what is left, so the exact price was paid.
  Money(price + 5);
  Press(46, "button_buy");
  EXPECT_TRUE(place->script_build->old_buisness[2]);
  EXPECT_EQ(info->money, 5);
  EXPECT_EQ(land->inv_bisnes->objects[2]->text_0, "Bought");
  // Enough money for another purchase, so an unchanged sum means it was refused for being a
  // repeat.
  Money(2 * price);
  Press(46, "button_buy");
  EXPECT_EQ(info->money, 2 * price) << "bought once";
}

TEST_F(CampaignBusinessTest, TheSlotChooserNamesEachSlotAndOpensIt) {
  // Only slot 3 gets a type, so its caption also shows that the buttons follow the order of the
  // slots.
  place->script_build->create_buisness[3]->type = kBarn;
  w->OpenWindow(69);
  Frames(2, 1.0 / 60);
  eng::Object* o = Shown(69);
  ASSERT_NE(o, nullptr);
  std::vector<std::string> captions;
  // The slot buttons are picked by the start of their name, leaving out Back, which begins the
  // same way.
  for (gui_button2* b : o->GetComponentsInChildren<gui_button2>())
    if (b->gameObject()->name.rfind("button_", 0) == 0 && b->gameObject()->name != "button_back") captions.push_back(b->text);
  EXPECT_EQ(captions, (std::vector<std::string>{"<< Empty >>", "<< Empty >>", "<< Empty >>", "Barn", "<< Empty >>"}));
  Press(69, "button_3");
  EXPECT_EQ(w->buisnese_index, 3);
  EXPECT_EQ(w->current_window, 59);
}

// ---- defences ----

TEST_F(CampaignTownTest, DefencesAreBoughtOnceAndAnyLevelReplacesTheGate) {
  ClassGlobalMapUnit& p = *place->global_unit;
  // A gate of level 2 and one tower of level 1 at the start give the first rows something already
  // bought to meet.
  p.gate = 2;
  p.tower = {1, 0, 0, 0};
  p.gate_weapon = 0;
  auto* d = Open<gwn_town_control>(33);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->type, 0) << "a castle's layout";
  // The order is that of the player's steps: the slot's button fills the list of offers, an offer
  // is chosen, then bought. `offer` counts from 0, so offer 2 is level 3.
  const auto buy = [&](const std::string& button, int offer) {
    Press(33, button);
    d->inv_list->select = true;
    d->inv_list->select_index = offer;
    Press(33, "button_buy");
  };
  // The gate, the towers and the weapon are the levels expected after the purchase; `spent` is 0
  // where it is refused.
  struct Case {
    std::string button;
    int offer, money;
    int gate, tower0, tower1, weapon;
    int spent;
    std::string info;
  };
  // Gate offers are levels 1 to 4 (500, 1500, 3000, 5000); towers 1 and 2 (800, 2500); the
  // gate weapon 1 (1200).
  const std::vector<Case> cases = {
      {"button_gate_0", 1, 9000, 2, 1, 0, 0, 0, "It is already purchased."},
      {"button_gate_0", 0, 9000, 1, 1, 0, 0, 500, ""},  // a lower gate replaces it
      {"button_gate_0", 3, 9000, 4, 1, 0, 0, 5000, ""},
      {"button_tower_0_0", 0, 9000, 4, 1, 0, 0, 0, "It is already purchased."},
      {"button_tower_0_1", 0, 9000, 4, 1, 1, 0, 800, ""},  // the same offer in another slot
      {"button_gate_weapon_0", 0, 1000, 4, 1, 1, 0, 0, "No money."},
      {"button_gate_weapon_0", 0, 1200, 4, 1, 1, 1, 1200, ""},
  };
  // Only the money is set anew in each row. The defences carry over, so the order of the rows
  // matters: the gate goes from 2 to 1 and then to 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + " " + std::to_string(c.offer));
    Money(c.money);
    buy(c.button, c.offer);
    EXPECT_EQ(p.gate, c.gate);
    EXPECT_EQ(p.tower[0], c.tower0);
    EXPECT_EQ(p.tower[1], c.tower1);
    EXPECT_EQ(p.gate_weapon, c.weapon);
    EXPECT_EQ(info->money, c.money - c.spent);
    EXPECT_EQ(d->lab_info->text, c.info);
  }
  // The button shows the level last bought, 4, from the third row.
  EXPECT_EQ(d->button_gate[0]->text, "4");
}

TEST_F(CampaignTownTest, AnotherBattleSceneKeepsTheLayoutAndItsExtraTowerButtonsBuyNothing) {
  // Two settlements of other battle scenes: the first has a layout of its own, the second has none
  // and takes over what was shown before.
  sc_global_unit* great = Settlement(1, 4);
  sc_global_unit* village = Settlement(2, 3);
  ASSERT_TRUE(great && village);
  At(great);
  auto* d = Open<gwn_town_control>(33);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->type, 1);
  EXPECT_TRUE(d->window[1]->gameObject()->activeSelf());
  EXPECT_FALSE(d->window[0]->gameObject()->activeSelf());
  w->Close();
  At(village);
  village->global_unit->tower = {0, 0};  // fewer slots than the kept layout's buttons
  Open<gwn_town_control>(33);
  // `d` is the same component as before, and it keeps its layout number when the window is closed.
  EXPECT_EQ(d->type, 1) << "kept from the town before";
  Money(9000);
  // The last number is the tower's slot, and 3 is past the end of the two slots set above.
  Press(33, "button_tower_1_3");
  EXPECT_EQ(d->inv_list->element.size(), 0u) << "the button past the slots opens no offers";
  // The fields are set as though an offer for slot 3 had been chosen, because the button itself
  // refuses to get that far. This way the purchase has to check the slot too; writing tower[3]
  // would run past the list's end.
  d->index = 1;
  d->tower_index = 3;
  d->inv_list->element.resize(2);
  d->button_buy->gameObject()->SetActive(true);
  d->inv_list->select = true;
  d->inv_list->select_index = 0;
  Press(33, "button_buy");
  EXPECT_EQ(info->money, 9000);
  EXPECT_EQ(village->global_unit->tower, (std::vector<int>{0, 0}));
  // Slot 1 does exist, so the first offer raises it to level 1 although the layout is not this
  // settlement's own.
  Press(33, "button_tower_1_1");
  d->inv_list->select = true;
  d->inv_list->select_index = 0;
  Press(33, "button_buy");
  EXPECT_EQ(village->global_unit->tower, (std::vector<int>{0, 1})) << "its own slots still buy";
}

// ---- the profit report ----

TEST_F(CampaignTownTest, TheReportShowsIncomeInYellowWithPlusAndNothingOrExpenseInRed) {
  // Builds one line of the report; type chooses the wording, and type2 and text are used by some
  // types only.
  const auto row = [](int money, int type, int type2 = 0, const std::string& text = "") {
    auto r = std::make_shared<ClassProfit>();
    r->money = money;
    r->type = type;
    r->type2 = type2;
    r->text = text;
    return r;
  };
  ASSERT_GT(info->unit.size(), 1u);
  // The row of type 22 has type2 = 1, which is the position of this unit, so its name becomes the
  // row's title.
  info->unit[1]->name_text = "Hugo";
  game->profit = {row(0, 0), row(250, 3, 0, "Arden"), row(-120, 22, 1), row(130, 13)};
  auto* report = Open<gwn_profit>(23);
  ASSERT_NE(report, nullptr);
  const gui_list2& l = *report->list;
  // The plus is written only above zero: 250 becomes "+250", while 0 and -120 stand as they are.
  EXPECT_EQ(l.text_1, (std::vector<std::string>{"0", "+250", "-120", "+130"}));
  EXPECT_EQ(l.text_0, (std::vector<std::string>{"the salaries of the soldiers", "income from towns", "Hugo", "TOTAL"}));
  EXPECT_EQ(l.text_2, (std::vector<std::string>{"", "Arden", "", ""}));
  // Zero counts with the expenses, so the first row is red though nothing was spent.
  EXPECT_EQ(l.colors, (std::vector<eng::Color>{eng::Color::red(), eng::Color::yellow(), eng::Color::red(), eng::Color::yellow()}));
}

TEST_F(CampaignTownTest, AnEmptyReportStillClosesAndSavesAMomentLater) {
  game->profit.clear();
  auto* report = Open<gwn_profit>(23);
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->list->text_0.empty());
  Press(23, "button_back");
  EXPECT_EQ(w->current_window, -1);
  EXPECT_TRUE(info->IsInvoking("Save")) << "the save comes 0.1 s later";
  // 12 frames at 1/60 s make 0.2 s, twice the delay, so the save must have run by then.
  Frames(12, 1.0 / 60);
  EXPECT_FALSE(info->IsInvoking("Save"));
}

// ---- a campaign saved after a visit to the town ----

TEST_F(CampaignBusinessTest, TheBusinessTheDefencesAndTheMoneyComeBackWithTheSlot) {
  // A coop created from the goods and started, a gate bought.
  Give(4, kWood, 10);
  Give(4, kStone, 4);
  Give(4, kFoodShelf, 1);
  Give(4, kChicken, 3);
  // One sum for everything that follows: the worker, the seller, the gate of level 3 and the land.
  Money(20000);
  Open<gwn_create_buisnese>(59);
  Press(59, "button_next");
  Press(59, "but_take_obj_inv");
  // Fetched again from the window on show, since the component returned by Open() was not kept.
  auto* b = Shown(59)->GetComponent<gwn_create_buisnese>();
  for (int i = 0; i < 3; ++i) {
    b->inv_animals->selected = true;
    Frames(1, 1.0 / 60);
  }
  b->inv_workers->selected = true;
  Frames(1, 1.0 / 60);
  // The seller is hired on the staff tab; the first tab is opened again afterwards for the start
  // button.
  Tab(b, 1);
  Press(59, "but_recruit_trader");
  Tab(b, 0);
  Press(59, "button_start");
  ASSERT_TRUE(slot->start);
  w->Close();
  auto* d = Open<gwn_town_control>(33);
  ASSERT_NE(d, nullptr);
  Press(33, "button_gate_0");
  d->inv_list->select = true;
  // Offer 2 is the gate of level 3, the number expected both now and after loading.
  d->inv_list->select_index = 2;
  Press(33, "button_buy");
  ASSERT_EQ(place->global_unit->gate, 3);
  w->Close();
  auto* land = Open<gwn_bisnes>(46);
  ASSERT_NE(land, nullptr);
  land->inv_bisnes->select_num = 4;
  Press(46, "button_buy");
  ASSERT_TRUE(place->script_build->old_buisness[4]);
  // Read after the last purchase, so the saved sum includes every cost.
  const int money = info->money;
  // The index and a full copy of the slot are kept by value, because loading the scene destroys
  // the objects that `place` and `slot` point to.
  const int index = place->index;
  const ClassBuildBuisnes saved = *slot;
  w->Close();
  // Saved at once by a direct call, with no wait for the delayed save that the windows ask for.
  info->Save();

  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  eng::Object* g = eng::Object::Find("GlobalGame");
  ASSERT_NE(g, nullptr);
  sc_global_game* again = g->GetComponent<sc_global_game>();
  ASSERT_TRUE(again && again->script_info);
  EXPECT_EQ(again->script_info->money, money);
  sc_global_unit* town = nullptr;
  // The loaded map has new objects, so the town is found by the index noted before the save.
  for (const auto& u : again->buildings)
    if (u && u->index == index) town = u.get();
  ASSERT_TRUE(town && town->script_build && town->global_unit);
  EXPECT_EQ(town->global_unit->gate, 3);
  ASSERT_GT(town->script_build->old_buisness.size(), 4u);
  EXPECT_TRUE(town->script_build->old_buisness[4]) << "the land bought";
  // The sizes are asserted before the elements are read, so a slot lost in the save is reported as
  // a failure and does not crash the test.
  ASSERT_GT(town->script_build->create_buisness.size(), 1u);
  const ClassBuildBuisnes& back = *town->script_build->create_buisness[1];
  EXPECT_EQ(back.type, kCoop);
  EXPECT_TRUE(back.start);
  EXPECT_TRUE(back.trader);
  // Compared with the copy and not with a fixed number, so the test does not depend on how many
  // animals the coop accepted.
  EXPECT_EQ(back.animals_count, saved.animals_count);
  EXPECT_EQ(back.workers_count, 1);
  EXPECT_EQ(back.objects, saved.objects);
}

}  // namespace BANNERET_UNIT
