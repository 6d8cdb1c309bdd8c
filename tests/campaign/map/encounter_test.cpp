// Encounters on the campaign map: what the player's meeting opens (window, help text, apply
// action or conversation) for each situation, who else takes a side, what the hand-over
// record carries into battle (sides, siege engines, fortification, scene), the fame and
// respect at stake, the landscape from the ground, and computer meetings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_fight.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/log.h"
#include "interface/widgets/gui_info.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

using Units = std::vector<eng::Ref<sc_global_unit>>;

// Clans: 0 the player's, 1 the enemy, 2 at war with both, 3 at war with the player and at
// peace with the enemy, 4 allied with the player and at war with the enemy.
class EncounterTest : public test::MapTest {
 protected:
  static constexpr int kRay2 = 10;  // the layer only the second landscape ray sees
  // Object records of siege engines.
  static constexpr int kCatapult = 50, kRam = 51, kRam2 = 52, kRamOther = 53, kTower = 54, kStones = 55, kSword = 56;

  // Adds clans 3 and 4 to those of the base fixture, lays down the relations, makes the
  // siege-engine objects, then wires windows, player and ground into the map. The order matters:
  // Relation writes into the respect lists by clan number, so all five clans and their lists must
  // be there before it is called.
  void SetUp() override {
    MapTest::SetUp();
    for (int c = 3; c < 5; ++c) {
      // The copy takes over the pointers held in clan 2's lists, so unit, building and global_unit
      // are replaced below. Without that, clan 3 or 4 would share clan 2's list of lords, and a
      // change to one would show in the other.
      auto clan = std::make_shared<ClassClan>(*info->clan[2]);
      clan->index = c;
      clan->name = "Clan " + std::to_string(c);
      clan->unit.clear();
      clan->building.clear();
      clan->global_unit = {std::make_shared<ClassGlobalUnitList>()};
      // Appended at the end, so index matches the position in info->clan only as long as the base
      // fixture leaves exactly three clans.
      info->clan.push_back(clan);
    }
    // Five slots, one per clan, each holding a position in current_mod->clan_respect, or -1 for no
    // relation. Pairs that get no Relation call below, such as 2 and 3, keep the -1.
    for (auto& c : info->clan) c->respect_clan.assign(5, -1);
    // Emptied after the slots are reset, so that the first Relation call gets position 0 and no
    // slot points at an older record.
    info->current_mod->clan_respect.clear();
    Relation(0, 1, EnumClanRespectType::War);
    Relation(0, 2, EnumClanRespectType::War);
    Relation(1, 2, EnumClanRespectType::War);
    Relation(0, 3, EnumClanRespectType::War);
    Relation(1, 3, EnumClanRespectType::Peace);
    Relation(0, 4, EnumClanRespectType::Union);
    Relation(1, 4, EnumClanRespectType::War);
    // Type 8 appears three times and differs only in type2: 0 ends up among the siege_ram items, 1
    // among siege_ram2, and 2 in neither list.
    Object(kCatapult, 10, 0, EnumObjectConditionGlobalType::SiegeWeapons);
    Object(kRam, 8, 0, EnumObjectConditionGlobalType::SiegeWeapons);
    Object(kRam2, 8, 1, EnumObjectConditionGlobalType::SiegeWeapons);
    Object(kRamOther, 8, 2, EnumObjectConditionGlobalType::SiegeWeapons);
    Object(kTower, 9, 0, EnumObjectConditionGlobalType::SiegeWeapons);
    Object(kStones, 16, 0, EnumObjectConditionGlobalType::SiegeWeapons);
    Object(kSword, 3, 0, EnumObjectConditionGlobalType::ArmourWeapon);
    // Makes sure that inventory[2] exists. The tests put the player's siege engines there, and an
    // encounter copies that inventory into his army.
    for (int k = 0; k < 6; ++k) info->inventory.push_back(std::make_shared<ClassInventory>());

    eng::Object* w = Make("Windows");
    windows = w->AddComponent<global_windows>();
    game->script_windows = windows;
    eng::Object* lang = Make("Language");
    game->language = lang->AddComponent<sc_language>();
    game->list_info = Make("list_info", game->transform())->AddComponent<gui_info>();
    // A plain view of the map's own hand-over record. The tests read the results of an encounter
    // through it, so it has to be the very object the map writes to.
    record = game->script_fight.get();
    ASSERT_NE(record, nullptr) << "the map made its hand-over record at start";

    // The player is named in three places that must agree: script_unit is his map object,
    // player_global_unit is its record, and script_global_player->player is its transform.
    player = Unit(0, 0, {Entry(0, 0, 1, 1, true), Entry(0, 1, 10)}, {0, 0, 0});
    game->script_unit = player;
    game->player_global_unit = player->global_unit;
    eng::Object* gp = Make("Player");
    gp->SetActive(false);  // only its reference to the player's map object is read
    game->script_global_player = gp->AddComponent<sc_global_player>();
    game->script_global_player->player = player->transform();
    // Centred at x 100 and 800 wide, this ground reaches from x -300 to 500. That is why a player
    // placed at x 900 in the landscape tests has nothing beneath him.
    Ground("under", {100, -6, 0}, {800, 2, 800}, "ls_g");
    // Moves the lower ground to a layer of its own. The two masks below share no bit, so the first
    // ray cannot meet this ground and the second cannot meet the one above it.
    eng::Object::Find("under")->layer = kRay2;
    game->lm_landscape.value = 1 << kGround;
    game->lm_landscape_ray.value = 1 << kRay2;
    // One frame runs after all the references are set, so whatever the new components do in it
    // finds a fully wired map.
    Frames(1);
  }

  // Makes one record for the pair and stores its position in both clans' lists, so the lookup
  // works from either side. The first call, for 0 and 1, takes position 0 and writes it to clan
  // 0's slot 1 and to clan 1's slot 0. The position is read before push_back, while the size still
  // equals the index of the new record.
  void Relation(int a, int b, EnumClanRespectType state) {
    auto r = std::make_shared<ClassClanRespect>();
    r->clan1 = static_cast<EnumClanName>(a);
    r->clan2 = static_cast<EnumClanName>(b);
    r->state = state;
    auto& list = info->current_mod->clan_respect;
    const int at = static_cast<int>(list.size());
    list.push_back(r);
    info->clan[static_cast<size_t>(a)]->respect_clan[static_cast<size_t>(b)] = at;
    info->clan[static_cast<size_t>(b)]->respect_clan[static_cast<size_t>(a)] = at;
  }
  // Changes the shared record in place, so both clans see the new state at once. The pair must
  // have been through Relation before: a slot of -1 is no valid position.
  void SetRelation(int a, int b, EnumClanRespectType state) {
    const int at = info->clan[static_cast<size_t>(a)]->respect_clan[static_cast<size_t>(b)];
    info->current_mod->clan_respect[static_cast<size_t>(at)]->state = state;
  }
  // Rewrites three fields of an object record that already exists. The index must lie within
  // info->objects, and the record's other fields stay as the base fixture left them.
  void Object(int index, int type, int type2, EnumObjectConditionGlobalType kind) {
    auto& o = *info->objects[static_cast<size_t>(index)];
    o.type = type;
    o.type2 = type2;
    o.global_type = kind;
  }
  // Each call makes a new item. The tests compare shared pointers, so two items made with the same
  // index still count as different, and a copied item would not pass for the original.
  static std::shared_ptr<ClassInventoryItem> Item(int index, float health = 100) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = index;
    i->health = health;
    return i;
  }
  // A building of `type` (1 town, 2 village, 3 port) with its town logic.
  sc_global_unit* Building(int clan, int type, const eng::Vector3& at, bool fortified = true, int level = 2) {
    // Two things are called siege here: build->siege says whether the place is fortified, while
    // script_build->siege, used by the window cases, describes the besiegers. The level set below
    // becomes the scene of a battle for the town, for instance 3 in the test of the besieged ally.
    sc_global_unit* b = Unit(clan, type, {Entry(clan, 1, 10)}, at);
    b->script_build->build = std::make_shared<ClassGlobalBuild>();
    b->script_build->build->siege = fortified;
    b->global_unit->type_level = level;
    // An owner of 0 names no lord, so a plain building leaves the record's banner alone.
    b->global_unit->owner = 0;
    return b;
  }
  // A map battle of `attacker` against `defender` under a marker of its own.
  sc_global_fight* Battle(sc_global_unit* attacker, sc_global_unit* defender) {
    // Builds the battle by hand, without HitUnit. The attacker is the first unit of side 1 and the
    // defender that of side 2. Each is entered in both lists of its side and points back at the
    // battle, which is how an encounter with either of them finds it.
    auto* f = Make("battle")->AddComponent<sc_global_fight>();
    f->units1 = f->units_all_1 = {attacker};
    f->units2 = f->units_all_2 = {defender};
    attacker->fight = defender->fight = f;
    return f;
  }
  // `army` inside `town`, as the mover leaves it.
  void Inside(sc_global_unit* army, sc_global_unit* town) {
    // Both halves are needed. The hidden mark keeps the army from joining as a bystander on the
    // map, and the entry in the town's friend_ list is what lets the town bring it along as
    // garrison.
    army->hide = true;
    town->friend_.emplace_back(army->transform());
  }
  // Looks for the very object, not for one of the same clan or index.
  static bool Has(const Units& list, const sc_global_unit* u) {
    return std::any_of(list.begin(), list.end(), [u](const auto& e) { return e.get() == u; });
  }
  // Keeps the order of the list, so a comparison also checks who comes first. An empty reference
  // shows up as -1 and fails the comparison instead of being followed.
  static std::vector<int> Indexes(const Units& list) {
    std::vector<int> out;
    for (const auto& u : list) out.push_back(u ? u->index : -1);
    return out;
  }

  // These three are set in SetUp and not owned by the test. They point at objects that belong to
  // the map.
  global_windows* windows = nullptr;
  sc_fight_info* record = nullptr;
  sc_global_unit* player = nullptr;
};

// ---- the window of the player's encounter ----

struct WindowCase {
  // Shown in failure messages only. The test itself is named after the row's position, counted
  // from 0, so a row put in the middle renames those after it.
  const char* name;
  int e_type;       // 0 an army, 1 a town, 2 a village, 3 a port
  int e_clan;       // 0 the player's, 1 the enemy, 3 at war with the player, 4 allied
  bool king;        // the player is his clan's king
  // Makes a town of another clan count as his own: the row with clan 3 opens window 10, just as
  // his own clan's town does.
  bool controlled;  // E is in the player's charge
  bool fortified;
  int battle_clan;  // E is in a battle whose first side is an army of this clan; -1 no battle
  EnumBuildStatus status;
  // Written to every building, but it tells something only where status is Siege or Attack. The
  // rows with Normal simply pass 0.
  int siege_clan;   // the besiegers' clan
  bool own_siege;   // the player's army leads the siege
  bool weapon;      // the player owns a siege engine
  bool ready;       // the defend-the-town window's call
  // what opens
  int window, help, apply;
  bool dialog;           // the lord's conversation, in window 26
  bool besieger_is_g1;   // global_unit_1 becomes the battle's first unit
};

using S = EnumBuildStatus;
// A -1 among the results means that the value is left unset. Clan 2 plays the player's enemies and
// clan 3 the others, because the test puts clan 3 at peace with him. For example, an enemy
// fortress besieged by clan 3 opens window 9 with help 30 and action 8. With his own army leading
// that siege the help becomes 29, and with clan 2 as besieger window 12 opens with help 31 and no
// action.
const WindowCase kWindowCases[] = {
    // 1
    {"own: the king meets an army of his clan", 0, 0, true, false, false, -1, S::Normal, 0, false, false, false, 26, -1, -1, true, false},
    // 2
    {"own: his town in a battle", 1, 0, true, false, true, 2, S::Normal, 0, false, false, false, 28, -1, -1, false, true},
    // 3
    {"own: his town", 1, 0, true, false, true, -1, S::Normal, 0, false, false, false, 10, -1, -1, false, false},
    {"own: his village", 2, 0, true, false, false, -1, S::Normal, 0, false, false, false, 42, -1, -1, false, false},
    {"own: his port", 3, 0, true, false, false, -1, S::Normal, 0, false, false, false, 45, -1, -1, false, false},
    {"own: a town in his charge", 1, 3, false, true, true, -1, S::Normal, 0, false, false, false, 10, -1, -1, false, false},
    // 4
    {"a town of his clan in a battle", 1, 0, false, false, true, 2, S::Normal, 0, false, false, false, 28, -1, -1, false, true},
    // 5
    {"siege by his enemies", 1, 1, false, false, true, -1, S::Siege, 2, false, false, false, 12, 31, -1, false, false},
    {"siege by others: join it", 1, 1, false, false, true, -1, S::Siege, 3, false, false, false, 9, 30, 8, false, false},
    {"his own siege: break it up", 1, 1, false, false, true, -1, S::Siege, 3, true, false, false, 9, 29, 8, false, false},
    // 6
    {"assault by his enemies", 1, 1, false, false, true, -1, S::Attack, 2, false, false, false, 12, 31, -1, false, false},
    {"assault by others: fight", 1, 1, false, false, true, -1, S::Attack, 3, false, false, false, 5, -1, -1, false, false},
    // 7
    {"a fortress at war, a siege engine", 1, 1, false, false, true, -1, S::Normal, 0, false, true, false, 9, 29, 8, false, false},
    {"a fortress at war, no siege engine", 1, 1, false, false, true, -1, S::Normal, 0, false, false, false, 12, 32, -1, false, false},
    // 8
    {"an open town at war in a battle with his enemies", 1, 1, false, false, false, 2, S::Normal, 0, false, false, false, 12, 31, -1, false, false},
    {"an open town at war in a battle with others", 1, 1, false, false, false, 3, S::Normal, 0, false, false, false, 5, -1, -1, false, false},
    // 9
    {"an open town at war", 1, 1, false, false, false, -1, S::Normal, 0, false, false, false, 5, -1, -1, false, false},
    // 10
    {"a friendly town besieged by his enemies", 1, 4, false, false, true, -1, S::Siege, 2, false, false, false, 9, 36, 9, false, false},
    {"a friendly town besieged by others", 1, 4, false, false, true, -1, S::Siege, 3, false, false, false, 12, 34, -1, false, false},
    // 11
    {"a friendly town", 1, 4, false, false, true, -1, S::Normal, 0, false, false, false, 8, -1, -1, false, false},
    {"a friendly village", 2, 4, false, false, false, -1, S::Normal, 0, false, false, false, 41, -1, -1, false, false},
    {"a friendly port", 3, 4, false, false, false, -1, S::Attack, 0, false, false, false, 43, -1, -1, false, false},
    // 12
    {"a friendly town attacked by his enemies", 1, 4, false, false, true, 2, S::Normal, 0, false, false, false, 28, -1, -1, false, true},
    {"a friendly town attacked by others", 1, 4, false, false, true, 3, S::Normal, 0, false, false, false, 12, 35, -1, false, false},
    // 13
    {"an army at war, from the defend window", 0, 1, false, false, false, -1, S::Normal, 0, false, false, true, 5, -1, -1, false, false},
    {"an army at war, met on the road", 0, 1, false, false, false, -1, S::Normal, 0, false, false, false, 26, -1, -1, true, false},
    {"an army at peace, from the defend window", 0, 4, false, false, false, -1, S::Normal, 0, false, false, true, 26, -1, -1, true, false},
};

// Joins the encounter map with the table row, so each row runs on a freshly built map and cannot
// be affected by the one before.
class EncounterCaseTest : public EncounterTest, public ::testing::WithParamInterface<WindowCase> {};

// Turns one row into a map situation, lets the player run into E, and compares what the windows
// object was told to open. All of the situation has to be in place before HitUnit, which decides
// at once.
TEST_P(EncounterCaseTest, OpensWhatTheSituationCallsFor) {
  const WindowCase& c = GetParam();
  // Here clan 3 stands for others, at peace with the player.
  SetRelation(0, 3, EnumClanRespectType::Peace);
  player->global_unit->king = c.king ? 1 : 0;
  // A catapult stands for any siege engine here. It goes into the siege-engine inventory and not
  // into player->inventory, which the encounter overwrites.
  if (c.weapon) info->inventory[2]->item.push_back(Item(kCatapult));
  sc_global_unit* e = c.e_type == 0 ? Unit(c.e_clan, 0, {Entry(c.e_clan, 1, 5)}, {5, 0, 0})
                                    : Building(c.e_clan, c.e_type, {5, 0, 0}, c.fortified);
  e->player = false;  // an army of the player's clan is not his
  e->player_controll = c.controlled;
  // Stays null in rows without a battle. The last check on global_unit_1 uses it only where
  // besieger_is_g1 is set, and those rows all name a battle clan.
  sc_global_unit* attacker = nullptr;
  if (c.battle_clan >= 0) {
    // Far from both: the battle's armies are no bystanders here.
    attacker = Unit(c.battle_clan, 0, {Entry(c.battle_clan, 1, 8)}, {-200, 0, 300});
    Battle(attacker, e);
  }
  // Armies have no building logic, so status and besiegers are written for towns, villages and
  // ports only.
  if (e->script_build) {
    e->script_build->status = c.status;
    e->script_build->siege->clan = c.siege_clan;
    // The siege is his when the stored index is that of his own army; 77 is some other army's. The
    // clan alone would not tell the two apart, as both siege rows with clan 3 show.
    e->script_build->siege->unit = c.own_siege ? player->index : 77;
  }
  Frames(1);
  // The player is passed first, which marks him as the one who moved and sets player_hit_unit. The
  // call in the other direction is checked in the field battle test.
  game->HitUnit(player, e, c.ready);

  EXPECT_TRUE(windows->player_hit_unit) << c.name;
  EXPECT_EQ(windows->current_window, c.window) << c.name;
  EXPECT_EQ(windows->help_index, c.help) << c.name;
  EXPECT_EQ(windows->apply_index, c.apply) << c.name;
  if (c.window >= 0) {
    // An assertion and not an expectation, because back() on an empty history is not allowed.
    ASSERT_FALSE(windows->history.empty()) << c.name;
    EXPECT_EQ(windows->history.back(), c.window) << c.name << ": opened with history";
  }
  // The value stays at -1 unless a conversation is asked for, so rows that open an ordinary window
  // also prove that no conversation came with it.
  EXPECT_EQ(windows->dialog_kind, c.dialog ? static_cast<int>(EnumDialog::Lord) : -1) << c.name;
  if (c.dialog) {
    EXPECT_EQ(windows->dialog_unit.get(), e) << c.name;
    EXPECT_FALSE(windows->dialog_back) << c.name;
  }
  EXPECT_EQ(windows->global_unit_0.get(), player) << c.name;
  EXPECT_EQ(windows->global_unit_1.get(), c.besieger_is_g1 ? attacker : e) << c.name;
  // Set for every kind of building, hostile ones included, and left null when E is an army.
  EXPECT_EQ(windows->shop_build.get(), c.e_type == 0 ? nullptr : e->script_build.get()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EncounterCaseTest, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& i) { return "case" + std::to_string(i.index); });

// ---- bystanders ----

TEST_F(EncounterTest, BystandersTakeTheSideTheirRelationsGive) {
  // The rows show two different measures of nearness. Those at war with the player join the enemy
  // when they stand near the player: at 10 away they do, at 25 they do not. His allies join him
  // when they stand near the enemy: at x 40 they are 20 from the enemy and join, at x -10 they are
  // 30 from him and do not. Being at war with both, being hidden, or being a town outside the
  // battle keeps a unit out.
  struct Case {
    const char* name;
    int clan, type;
    eng::Vector3 at;  // the player stands at 0, the enemy army at 20
    bool hidden;
    bool peace;  // the player and the enemy are at peace
    int side;    // 0 the player's, 1 the enemy's, -1 none
  } cases[] = {
      {"at war with both", 2, 0, {10, 0, 0}, false, false, -1},
      {"at war with the player, near him", 3, 0, {-10, 0, 0}, false, false, 1},
      {"the enemy's own clan, near the player", 1, 0, {-10, 0, 0}, false, false, 1},
      {"at war with the player, 25 away", 3, 0, {-25, 0, 0}, false, false, -1},
      {"at war with the player, inside a building", 3, 0, {-10, 0, 0}, true, false, -1},
      {"at war with the player, a town", 3, 1, {-10, 0, 0}, false, false, -1},
      {"allied, near the enemy", 4, 0, {40, 0, 0}, false, false, 0},
      {"allied, near the player only", 4, 0, {-10, 0, 0}, false, false, -1},
      {"allied, inside a building", 4, 0, {40, 0, 0}, true, false, -1},
      {"allied, a town not in the battle", 4, 1, {30, 0, 0}, false, false, -1},
      {"allied, but no war between the two", 4, 0, {40, 0, 0}, false, true, -1},
  };
  // All the cases share one map, so each has to undo what would influence the next one.
  for (const Case& c : cases) {
    // Set in every round, not just for the row with peace, so no row depends on what an earlier
    // one left behind.
    SetRelation(0, 1, c.peace ? EnumClanRespectType::Peace : EnumClanRespectType::War);
    sc_global_unit* e = Unit(1, 0, {Entry(1, 1, 5)}, {20, 0, 0});
    sc_global_unit* u = c.type == 0 ? Unit(c.clan, 0, {Entry(c.clan, 1, 5)}, c.at) : Building(c.clan, c.type, c.at);
    Frames(1);
    u->hide = c.hidden;
    game->HitUnit(player, e, true);
    // A bystander is entered in both lists of its side. FightInfo later sums the power from the
    // unit_all lists, so a unit missing there would fight without counting for the stakes.
    EXPECT_EQ(Has(windows->unit_0, u), c.side == 0) << c.name;
    EXPECT_EQ(Has(windows->unit_all_0, u), c.side == 0) << c.name;
    EXPECT_EQ(Has(windows->unit_1, u), c.side == 1) << c.name;
    EXPECT_EQ(Has(windows->unit_all_1, u), c.side == 1) << c.name;
    // The record must carry one entry for each unit the windows list, or the battle would be
    // fought by fewer armies than the player was shown.
    EXPECT_EQ(record->FU_0.size(), windows->unit_0.size()) << c.name;
    EXPECT_EQ(record->FU_1.size(), windows->unit_1.size()) << c.name;
    // Out of the way of the next case.
    e->transform()->SetPosition({-3000, 0, 0});
    u->transform()->SetPosition({-3000, 0, 0});
    u->hide = true;
  }
}

// Placed as it is, this army of clan 3 would join the enemy, as the bystander table shows. Its
// absence from both sides is therefore due to the clan number alone: the clans run from 0 to 4,
// and 9 is outside them.
TEST_F(EncounterTest, AnArmyOfNoClanTakesNoSideLogged) {
  sc_global_unit* e = Unit(1, 0, {Entry(1, 1, 5)}, {20, 0, 0});
  sc_global_unit* u = Unit(3, 0, {Entry(3, 1, 5)}, {-10, 0, 0});
  Frames(1);
  u->global_unit->clan = 9;  // a damaged slot's
  game->HitUnit(player, e, true);
  EXPECT_FALSE(Has(windows->unit_all_0, u) || Has(windows->unit_all_1, u));
  EXPECT_TRUE(LogHas("names no clan (9); it takes no side"));
  EXPECT_EQ(windows->current_window, static_cast<int>(EnumGWN::fight)) << "the encounter goes on";
}

// The enemy is already fighting clan 4's town when the player reaches him. The town takes the
// player's side because it is in that battle; an allied town outside it stays out.
TEST_F(EncounterTest, ABesiegedAlliedTownJoinsWithItsGarrisonAndGivesItsWalls) {
  sc_global_unit* e = Unit(1, 0, {Entry(1, 1, 20)}, {20, 0, 0});
  e->inventory = {Item(kRam)};
  sc_global_unit* town = Building(4, 1, {35, 0, 0}, true, 3);
  // Different from the present clan 4, so the check on record->clan can tell which of the two was
  // carried over.
  town->global_unit->old_clan = 2;
  // Four different values, so a swapped or repeated wall section would show. The towers below
  // follow the same idea.
  town->global_unit->type_castle = {1, 2, 3, 4};
  town->global_unit->tower = {5, 6, 7, 8};
  town->global_unit->gate = 3;
  town->global_unit->gate_weapon = 2;
  sc_global_unit* garrison = Unit(4, 0, {Entry(4, 1, 6)}, {35, 0, 0});
  sc_global_unit* guest = Unit(3, 0, {Entry(3, 1, 6)}, {35, 0, 0});  // at peace with the besiegers
  // Ties the town to the battle. Without this line it would be a mere bystander and bring neither
  // garrison nor walls.
  Battle(e, town);
  Frames(1);
  Inside(garrison, town);
  Inside(guest, town);
  game->HitUnit(player, e, true);

  // The order is part of the check: the player leads, then comes the town, then its garrison. The
  // guest in the same town is missing because his clan is at war with the player and at peace with
  // the besiegers.
  EXPECT_EQ(Indexes(windows->unit_0), (std::vector<int>{player->index, town->index, garrison->index}));
  EXPECT_EQ(Indexes(windows->unit_all_0), Indexes(windows->unit_0));
  EXPECT_EQ(Indexes(windows->unit_1), (std::vector<int>{e->index}));
  EXPECT_EQ(record->team, 0) << "the player holds the walls";
  EXPECT_EQ(record->type_castle, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(record->tower, (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(record->gate, 3);
  EXPECT_EQ(record->gate_weapon, 2);
  EXPECT_EQ(record->clan, 2) << "the town's old clan";
  EXPECT_EQ(windows->level, 3) << "fought in the town's scene";
  ASSERT_EQ(record->FU_0.size(), 3u);
  // Compares the pointers, so the battle works on the town's own record and losses written there
  // reach the map.
  EXPECT_EQ(record->FU_0[1], town->global_unit) << "the records themselves";
  ASSERT_EQ(record->team_set.size(), 2u);
  // The ram comes from the enemy's inventory set above: type 8 with type2 0, entered for side 1.
  EXPECT_EQ(record->team_set[1]->siege_ram.size(), 1u) << "the besiegers' ram";
  EXPECT_EQ(windows->current_window, static_cast<int>(EnumGWN::fight));
}

TEST_F(EncounterTest, AnEnemyTownBringsItsGarrisonWallsBannerAndScene) {
  struct Case {
    const char* name;
    // A position in the clan's list of lords, where 0 means no owner and not the first lord.
    int owner;     // the town's owner lord
    int flag;      // the banner the battle shows
    bool logged;
  } cases[] = {
      {"lord 1 of the clan", 1, 9, false},
      {"0 names no lord", 0, 4, false},
      {"a lord the clan does not have", 5, 4, true},
  };
  auto& lords = info->clan[1]->global_unit[0]->global_unit;
  // The two lords take positions 0 and 1, so owner 1 yields banner 9. Banner 7 must never appear,
  // since owner 0 names nobody.
  for (int flag : {7, 9}) {
    auto lord = std::make_shared<ClassGlobalMapUnit>();
    lord->flag = flag;
    lords.push_back(lord);
  }
  for (const Case& c : cases) {
    // Set again for each row, so a 4 afterwards means that the encounter left the banner as it
    // was. This is the expected result for owner 0 and for owner 5, of which only the latter is
    // logged.
    record->flag = 4;
    sc_global_unit* town = Building(1, 1, {5, 0, 0}, false, 4);
    town->global_unit->owner = c.owner;
    town->global_unit->index_clan = 1;
    town->global_unit->type_castle = {2, 0, 1, 0};
    sc_global_unit* garrison = Unit(1, 0, {Entry(1, 1, 6)}, {5, 0, 0});
    Frames(1);
    Inside(garrison, town);
    // Without this, a message about the owner from an earlier row would count for the present one.
    log.clear();
    // Here ready is false, yet the fight window opens: an unfortified town at war needs no siege
    // first.
    game->HitUnit(player, town, false);
    EXPECT_EQ(record->flag, c.flag) << c.name;
    EXPECT_EQ(LogHas("owner lord"), c.logged) << c.name;
    EXPECT_EQ(record->team, 1) << c.name;
    EXPECT_EQ(record->type_castle, (std::vector<int>{2, 0, 1, 0})) << c.name;
    EXPECT_EQ(Indexes(windows->unit_1), (std::vector<int>{town->index, garrison->index})) << c.name;
    EXPECT_EQ(windows->level, 4) << c.name;
    EXPECT_EQ(record->global_map_player, player->global_unit) << c.name;
    EXPECT_EQ(windows->current_window, static_cast<int>(EnumGWN::fight)) << c.name;
    // Only the town has to leave. Its garrison stays hidden where it is, and hidden armies take no
    // side in the next round.
    town->transform()->SetPosition({-3000, 0, 0});
  }
}

TEST_F(EncounterTest, AFieldBattleIsFoughtInSceneOne) {
  sc_global_unit* e = Unit(1, 0, {Entry(1, 1, 5)}, {5, 0, 0});
  Frames(1);
  // A leftover town scene. The field battle has to write 1 itself, or the armies would meet in the
  // scene of the previous encounter.
  windows->level = 4;  // the last encounter's
  // The enemy comes first this time. The player must still end up as global_unit_0, so side 0 is
  // his whoever moved.
  game->HitUnit(e, player, false);
  EXPECT_FALSE(windows->player_hit_unit) << "the enemy moved into the player";
  EXPECT_EQ(windows->global_unit_0.get(), player);
  EXPECT_EQ(windows->global_unit_1.get(), e);
  EXPECT_EQ(windows->level, 1);
  EXPECT_EQ(record->team, 1);
}

// ---- siege engines ----

TEST_F(EncounterTest, SiegeEnginesGoToTheirSideAsTheItemsThemselves) {
  // One item per row, with the number of entries it should add to each list. The fire stones
  // depend on health: 50 gives 2, 30 gives 1 and 19 gives none, which fits one stone for each full
  // 20. A ram with type2 2 and a sword add nothing.
  struct Case {
    const char* name;
    int object;
    float health;
    int rams, rams2, towers, stones, catapults;
  } cases[] = {
      {"a ram of the first kind", kRam, 100, 1, 0, 0, 0, 0},
      {"a ram of the second kind", kRam2, 100, 0, 1, 0, 0, 0},
      {"a ram of another kind", kRamOther, 100, 0, 0, 0, 0, 0},
      {"a siege tower", kTower, 100, 0, 0, 1, 0, 0},
      {"fire stones of health 50", kStones, 50, 0, 0, 0, 2, 0},
      {"fire stones of health 30", kStones, 30, 0, 0, 0, 1, 0},
      {"fire stones of health 19", kStones, 19, 0, 0, 0, 0, 0},
      {"a catapult", kCatapult, 100, 0, 0, 0, 0, 1},
      {"a sword", kSword, 100, 0, 0, 0, 0, 0},
  };
  sc_global_unit* ally = Unit(4, 0, {Entry(4, 1, 5)}, {5, 0, 0});
  Frames(1);
  for (const Case& c : cases)
    for (int team : {0, 1}) {
      // HUAddSiegeWeapon is called on its own here and adds to what is there, so the lists that
      // HitUnit would start afresh are emptied by hand. team_set needs both entries because the
      // function picks one by team number.
      record->team_set = {std::make_shared<ClassFightTeam>(), std::make_shared<ClassFightTeam>()};
      record->siege_weapon_0.clear();
      record->siege_weapon_1.clear();
      record->siege_weapon_player.clear();
      const auto item = Item(c.object, c.health);
      ally->inventory = {item};
      game->HUAddSiegeWeapon(ally, team);
      // Taken anew in each round, since the two team objects are replaced above and an older
      // reference would point at ones already gone.
      const ClassFightTeam& t = *record->team_set[static_cast<size_t>(team)];
      const ClassFightTeam& other = *record->team_set[static_cast<size_t>(1 - team)];
      EXPECT_EQ(t.siege_ram.size(), static_cast<size_t>(c.rams)) << c.name;
      EXPECT_EQ(t.siege_ram2.size(), static_cast<size_t>(c.rams2)) << c.name;
      EXPECT_EQ(t.siege_tower.size(), static_cast<size_t>(c.towers)) << c.name;
      EXPECT_EQ(t.fire_stone, c.stones) << c.name;
      // Catapults are kept on the record itself, one list per side, and not in ClassFightTeam like
      // the rams and towers.
      const auto& mine = team == 0 ? record->siege_weapon_0 : record->siege_weapon_1;
      const auto& theirs = team == 0 ? record->siege_weapon_1 : record->siege_weapon_0;
      EXPECT_EQ(mine.size(), static_cast<size_t>(c.catapults)) << c.name;
      EXPECT_TRUE(theirs.empty()) << c.name;
      EXPECT_TRUE(record->siege_weapon_player.empty()) << c.name << ": not the player's army";
      EXPECT_TRUE(other.siege_ram.empty() && other.siege_ram2.empty() && other.siege_tower.empty() &&
                  other.fire_stone == 0)
          << c.name;
      for (const auto* list : {&t.siege_ram, &t.siege_ram2, &t.siege_tower, &mine})
        for (const auto& i : *list) EXPECT_EQ(i, item) << c.name << ": the item itself, so battle wear writes through";
    }
}

TEST_F(EncounterTest, ThePlayersCatapultIsHisAndHisSides) {
  const auto own = Item(kCatapult), stones = Item(kStones, 50);
  // Two items of different fate: the catapult goes into the weapon lists, while the stones of
  // health 50 become a count of 2.
  info->inventory[2]->item = {own, stones};
  player->inventory = {Item(kTower)};  // replaced by the siege-engine inventory
  // At x 25 the ally is 15 from the enemy at x 10, near enough to join the player's side and bring
  // his catapult.
  sc_global_unit* ally = Unit(4, 0, {Entry(4, 1, 5)}, {25, 0, 0});
  const auto allied = Item(kCatapult);
  ally->inventory = {allied};
  sc_global_unit* e = Unit(1, 0, {Entry(1, 1, 5)}, {10, 0, 0});
  const auto enemy = Item(kCatapult);
  e->inventory = {enemy};
  Frames(1);
  game->HitUnit(player, e, true);
  // Vectors of shared pointers compare by identity and order, so the army must hold the same two
  // items as the inventory, not copies of them.
  EXPECT_EQ(player->inventory, (std::vector<std::shared_ptr<ClassInventoryItem>>{own, stones}));
  // The ally's catapult counts for side 0 but not as the player's own; the next check finds both,
  // his first.
  EXPECT_EQ(record->siege_weapon_player, (std::vector<std::shared_ptr<ClassInventoryItem>>{own}));
  EXPECT_EQ(record->siege_weapon_0, (std::vector<std::shared_ptr<ClassInventoryItem>>{own, allied}));
  EXPECT_EQ(record->siege_weapon_1, (std::vector<std::shared_ptr<ClassInventoryItem>>{enemy}));
  EXPECT_EQ(record->team_set[0]->fire_stone, 2);
  EXPECT_TRUE(record->team_set[0]->siege_tower.empty()) << "the old inventory is gone";

  // The next encounter starts from empty lists.
  info->inventory[2]->item.clear();
  ally->inventory.clear();
  game->HitUnit(player, e, true);
  EXPECT_TRUE(record->siege_weapon_player.empty());
  EXPECT_EQ(record->siege_weapon_0.size(), 0u);
  // Still one and not two: the enemy's catapult was entered again after the lists had been
  // emptied. In the same way FU_0 holds the player and the ally once each, so 2 and not 4.
  EXPECT_EQ(record->siege_weapon_1.size(), 1u);
  EXPECT_EQ(record->team_set.size(), 2u);
  EXPECT_EQ(record->FU_0.size(), 2u);
}

TEST_F(EncounterTest, AnItemOfNoObjectStopsTheEncounterLogged) {
  sc_global_unit* e = Unit(1, 0, {Entry(1, 1, 5)}, {10, 0, 0});
  // An index with no object record behind it, as a damaged save could hold. The encounter has to
  // give up before it asks for a window.
  e->inventory = {Item(5000)};
  Frames(1);
  log.clear();
  game->HitUnit(player, e, true);
  EXPECT_TRUE(LogHas("encounter of map units"));
  EXPECT_EQ(windows->current_window, -1) << "no window on half a hand-over";
  // The second failure is met earlier, before any unit is looked at, and has a message of its own.
  game->HitUnit(nullptr, e, true);  // nothing to meet
  EXPECT_TRUE(LogHas("without two map units"));
}

// ---- the fame and respect at stake ----

TEST_F(EncounterTest, FameAndRespectGrowTheWeakerThePlayersSide) {
  struct Case {
    // The player's side has power s, the enemy's n. Against 100, fame falls from 110 to 19 to 10
    // as s goes from 0 to 100 to 130, and respect from 200 to 18 to 0. From 119 upwards the rows
    // no longer differ. An enemy of power 0 or 9 brings neither.
    int s, n, fame, respect;
  } cases[] = {
      {0, 100, 110, 200}, {100, 100, 19, 18}, {130, 100, 10, 0}, {120, 100, 10, 0}, {119, 100, 10, 0},
      {0, 0, 0, 0},       {50, 9, 0, 0},
  };
  // Armies without soldiers, whose power is written directly in each round, so the stakes depend
  // on nothing but the two numbers of the row.
  sc_global_unit* a = Unit(0, 0, {}, {0, 0, 0});
  sc_global_unit* b = Unit(1, 0, {}, {0, 0, 0});
  Frames(1);
  for (const Case& c : cases) {
    a->power = c.s;
    b->power = c.n;
    windows->unit_all_0 = {a};
    windows->unit_all_1 = {b};
    // A value that no row expects. Rows that expect 0 therefore prove that FightInfo wrote it and
    // did not just leave the record alone.
    record->info->fame = record->info->respect = 77;
    game->FightInfo();
    EXPECT_EQ(record->info->fame, c.fame) << "S " << c.s << " N " << c.n;
    EXPECT_EQ(record->info->respect, c.respect) << "S " << c.s << " N " << c.n;
  }
  // Both sides sum every unit that took part.
  windows->unit_all_0 = {a, a};
  // The same army is listed twice, so side 0 sums to 50 + 50 = 100 against 100. That must give the
  // 19 of the second row; counting one army alone would give a higher fame.
  a->power = 50;
  b->power = 100;
  game->FightInfo();
  EXPECT_EQ(record->info->fame, 19);

  // Granted after the battle; nothing of a 0.
  info->fame = 10;
  info->respect = 10;
  record->info->fame = 5;
  record->info->respect = 0;
  game->AddInfo();
  EXPECT_EQ(info->fame, 15);
  EXPECT_EQ(info->respect, 10);
}

// ---- the landscape ----

TEST_F(EncounterTest, TheBattleLandscapeComesFromTheGroundUnderThePlayer) {
  // At sea the result depends on the level already set. A field battle, level 1, becomes level 6
  // and keeps its landscape. Levels 2 and 6 stay as they are and take the landscape from the
  // ground below, here 2 for ls_d. An unknown tag, or no ground at all, changes nothing.
  struct Case {
    const char* name;
    eng::Vector3 at;    // land below x 100, the sea beyond, nothing past 500
    const char* below;  // the tag the second ray meets
    int level;
    int landscape, level_after;  // the landscape starts at 5
  } cases[] = {
      {"sand", {0, 0, 0}, "ls_s", 1, 1, 1},
      {"the second grass", {0, 0, 0}, "ls_g2", 1, 9, 1},
      {"the second grass of the hills", {0, 0, 0}, "ls_em_g2", 1, 10, 1},
      {"snowy mountains", {0, 0, 0}, "ls_m_s", 1, 7, 1},
      {"an unknown tag", {0, 0, 0}, "rock", 1, 5, 1},
      {"a field battle at sea", {300, 0, 0}, "ls_d", 1, 5, 6},
      {"a castle at sea", {300, 0, 0}, "ls_d", 2, 2, 2},
      {"a sea battle again at sea", {300, 0, 0}, "ls_d", 6, 2, 6},
      {"off the map", {900, 0, 0}, "ls_d", 1, 5, 1},
  };
  eng::Object* under = eng::Object::Find("under");
  for (const Case& c : cases) {
    // The same piece of ground gets a new tag in each round, so the tag is all that differs
    // between the rows on land.
    under->tag = c.below;
    player->transform()->SetPosition(c.at);
    // Both values are restored each time because SetLandscape may change either; a level of 6 left
    // from the sea row would alter the outcome of the next one.
    windows->level = c.level;
    record->landscape = 5;
    game->SetLandscape();
    EXPECT_EQ(record->landscape, c.landscape) << c.name;
    EXPECT_EQ(windows->level, c.level_after) << c.name;
  }
}

TEST_F(EncounterTest, ThePortraitBackdropCodeComesFromTheGroundAndChangesNothing) {
  // The codes are not those of SetLandscape throughout: ls_g2 gives 0 here and 9 there. A field
  // battle at sea gives 9 whatever lies below, and a castle battle at sea goes by the ground. Code
  // 0 stands for grass as well as for an unknown tag or no ground, so a caller cannot tell these
  // apart.
  struct Case {
    const char* name;
    eng::Vector3 at;
    const char* below;
    int level, code;
  } cases[] = {
      {"grass", {0, 0, 0}, "ls_g", 1, 0},       {"desert hills", {0, 0, 0}, "ls_em_d", 1, 5},
      {"the second grass", {0, 0, 0}, "ls_g2", 1, 0}, {"an unknown tag", {0, 0, 0}, "rock", 1, 0},
      {"at sea", {300, 0, 0}, "ls_d", 1, 9},    {"at sea in a castle battle", {300, 0, 0}, "ls_m_d", 2, 8},
      {"off the map", {900, 0, 0}, "ls_d", 1, 0},
  };
  eng::Object* under = eng::Object::Find("under");
  for (const Case& c : cases) {
    under->tag = c.below;
    player->transform()->SetPosition(c.at);
    windows->level = c.level;
    // None of the rows yields 3, so a function that also stored its code in the record would be
    // noticed.
    record->landscape = 3;
    EXPECT_EQ(game->GetLandscape(), c.code) << c.name;
    EXPECT_EQ(windows->level, c.level) << c.name;
    EXPECT_EQ(record->landscape, 3) << c.name;
  }
}

TEST_F(EncounterTest, TheBackdropIsRebuiltOnlyAfterAMoveOfMoreThanThirty) {
  // This place is only about 14 from the origin, so the first true is not the result of a move of
  // more than 30 from there.
  player->transform()->SetPosition({10, 0, 10});
  EXPECT_TRUE(game->GetLandscapeDistance()) << "the first call";
  EXPECT_FALSE(game->GetLandscapeDistance()) << "the same place";
  player->transform()->SetPosition({39, 0, 10});
  EXPECT_FALSE(game->GetLandscapeDistance()) << "29 away";
  // Only 2 from the place of the previous call, but 31 from (10, 0, 10). The distance is measured
  // from the last rebuild, so many short moves add up; a refused call must not store its position.
  player->transform()->SetPosition({41, 0, 10});
  EXPECT_TRUE(game->GetLandscapeDistance()) << "31 away";
  // An accepted call stores the new place, from which the next 30 are counted.
  EXPECT_EQ(game->landscape_pos_old, eng::Vector3(41, 0, 10));
}

TEST_F(EncounterTest, TheNearestAttackableBuildingAndTheCastleBackdrop) {
  // The places are chosen around the origin: the closed town at 5, the village at 10, two towns at
  // 40 and one at 49. Far_town is made before twin, which settles the tie between them.
  sc_global_unit* far_town = Building(1, 1, {40, 0, 0}, true, 2);
  sc_global_unit* village = Building(1, 2, {10, 0, 0}, false, 3);
  sc_global_unit* closed = Building(1, 1, {5, 0, 0}, true, 4);
  sc_global_unit* twin = Building(1, 1, {0, 0, 40}, true, 8);
  sc_global_unit* great = Building(1, 1, {0, 0, 49}, true, 4);
  Frames(1);
  // The closed town is nearest to the origin and would win every search from there, were it not
  // left out for this.
  closed->global_unit->attack = false;
  struct Case {
    const char* name;
    eng::Vector3 at;
    // The limit itself is not included: searching within 10 finds nothing although the village
    // stands exactly 10 away.
    int distance;
    EnumFNBtype type;
    sc_global_unit* found;
  } cases[] = {
      {"the village is nearest", {0, 0, 0}, 50, EnumFNBtype::All, village},
      {"without villages: of two at 40 the earlier", {0, 0, 0}, 50, EnumFNBtype::WithoutVillages, far_town},
      {"none that near", {0, 0, 0}, 10, EnumFNBtype::All, nullptr},
      {"the one not attackable is left out", {5, 0, 0}, 3, EnumFNBtype::All, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game->FindNearBuild(c.at, c.distance, c.type), c.found) << c.name;
  (void)twin;
  (void)great;

  // The village is the nearest attackable building to the origin, so its level alone picks the
  // backdrop: 2 and 8 give 1, and 4 gives 2. Level 5 has no backdrop and leaves the old value, as
  // does a player 200 away from everything.
  struct Fon {
    eng::Vector3 at;
    int type_level, fon;
  } fons[] = {{{0, 0, 0}, 2, 1}, {{0, 0, 0}, 8, 1}, {{0, 0, 0}, 4, 2}, {{0, 0, 0}, 5, 7}, {{0, 0, -200}, 2, 7}};
  for (const Fon& f : fons) {
    village->global_unit->type_level = f.type_level;
    player->transform()->SetPosition(f.at);
    // A value that no level yields, so finding 7 afterwards means that nothing was written.
    record->fon_castle = 7;
    game->LoadFonCastle();
    EXPECT_EQ(record->fon_castle, f.fon) << "type_level " << f.type_level;
  }
}

// ---- sieges reported ----

TEST_F(EncounterTest, ASiegeIsReportedAndARulingPlayerGetsMail) {
  // Mail needs both conditions: an office, with 1 for king and 2 for warlord, and a town of the
  // player's own clan. The list line is expected in every row, mail or not.
  struct Case {
    const char* name;
    int king, town_clan;
    bool mail;
  } cases[] = {
      {"the king's town", 1, 0, true},
      {"the warlord's town", 2, 0, true},
      {"a town of his clan while he holds no office", 0, 0, false},
      {"a king, another clan's town", 1, 4, false},
  };
  eng::Object* ai = Make("ClanAI");
  // Kept inactive so that the clan's AI does nothing by itself; the squad checked below can then
  // be put down to the Siege call, which reaches it through the clan's clan_ai.
  ai->SetActive(false);
  auto* clan_ai = ai->AddComponent<sc_clan_ai>();
  clan_ai->clan = info->clan[4];
  clan_ai->script_game = game;
  clan_ai->script_info = info;
  info->clan[4]->clan_ai = clan_ai;
  // Two armies of clan 4 to send to its town's relief.
  for (float z : {300.0f, 320.0f}) Unit(4, 0, {Entry(4, 1, 20)}, {-250, 0, z});
  for (const Case& c : cases) {
    player->global_unit->king = c.king;
    sc_global_unit* town = Building(c.town_clan, 1, {300, 0, 300});
    Frames(1);
    // The first two rows leave a window and mail behind, which would spoil the rows that expect
    // neither.
    windows->current_window = -1;
    windows->mail_index = 0;
    windows->mail->unit = nullptr;
    game->list_info->element.clear();
    // Runs over a copy of the list, so the squads may be changed by AttackFalse while the loop
    // goes on.
    for (const auto& s : std::vector(clan_ai->squad)) clan_ai->AttackFalse(s);
    // The second argument is the besieging clan, which is the one the mail must name.
    game->Siege(town, 1);
    EXPECT_EQ(windows->current_window, c.mail ? static_cast<int>(EnumGWN::attack_your_town) : -1) << c.name;
    EXPECT_EQ(windows->mail_index, c.mail ? 3 : 0) << c.name;
    if (c.mail) {
      EXPECT_EQ(windows->mail->clan, 1) << c.name;
      EXPECT_EQ(windows->mail->unit.get(), town) << c.name;
    }
    ASSERT_EQ(game->list_info->element.size(), 1u) << c.name;
    const std::string& line = game->list_info->element[0]->text;
    // Only fixed parts of the sentence are looked for, the verb and the town's name, so the check
    // does not hang on the rest of its wording.
    EXPECT_NE(line.find(" besieged "), std::string::npos) << line;
    EXPECT_NE(line.find(town->name_text), std::string::npos) << line;
    // Only clan 4 has an AI here, so only the siege of its own town may raise a squad, and exactly
    // one.
    ASSERT_EQ(clan_ai->squad.size(), c.town_clan == 4 ? 1u : 0u) << c.name << ": its clan AI defends it";
    if (c.town_clan == 4) {
      EXPECT_EQ(clan_ai->squad[0]->target.get(), town) << c.name;
    }
  }
}

// ---- computer encounters ----

TEST_F(EncounterTest, ComputerArmiesJoinBattlesEnterFriendlyTownsOrStartABattle) {
  // The army belongs to clan 1. In a battle it helps its own clan's town on side 2 and goes
  // inside, but attacks a clan 2 army alongside the attackers on side 1. A town at peace only
  // takes it in. A fortress under siege is left alone, whereas one under assault can be fought at
  // once.
  struct Case {
    const char* name;
    int army_clan;
    int target_clan, target_type;  // type 0 an army
    bool fortified;
    EnumBuildStatus status;
    bool target_in_battle, army_in_battle;
    bool fight_started, hidden;
    int joined_side;  // side of the target's battle the army joined: 1, 2, or 0 none
  } cases[] = {
      {"its clan's town", 1, 1, 1, true, S::Normal, false, false, false, true, 0},
      {"its clan's town in a battle", 1, 1, 1, true, S::Normal, true, false, false, true, 2},
      {"a town at peace in a battle", 1, 3, 1, true, S::Normal, true, false, false, true, 0},
      {"an army in a battle", 1, 2, 0, false, S::Normal, true, false, false, false, 1},
      {"an army in a battle while in one itself", 1, 2, 0, false, S::Normal, true, true, false, false, 0},
      {"a fortress under siege", 1, 2, 1, true, S::Siege, false, false, false, false, 0},
      {"a fortress under assault", 1, 2, 1, true, S::Attack, false, false, true, false, 0},
      {"an open town at war", 1, 2, 1, false, S::Normal, false, false, true, false, 0},
      {"an army", 1, 2, 0, false, S::Normal, false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    sc_global_unit* army = Unit(c.army_clan, 0, {Entry(c.army_clan, 1, 5)}, {200, 0, 200});
    sc_global_unit* target = c.target_type == 0 ? Unit(c.target_clan, 0, {Entry(c.target_clan, 1, 5)}, {202, 0, 200})
                                                : Building(c.target_clan, 1, {202, 0, 200}, c.fortified);
    // An army of clan 4, some 70 away from the meeting place, which serves as the attacker in rows
    // where the target is already fighting.
    sc_global_unit* attacker = Unit(4, 0, {Entry(4, 1, 5)}, {150, 0, 150});
    Frames(1);
    if (target->script_build) target->script_build->status = c.status;
    sc_global_fight* battle = c.target_in_battle ? Battle(attacker, target) : nullptr;
    // An empty battle elsewhere. An army already tied to one must not be entered in a second.
    if (c.army_in_battle) army->fight = Make("other battle")->AddComponent<sc_global_fight>();
    // Set to moving beforehand, because a mover that stood still from the start would prove
    // nothing about the stop.
    army->script_move->move = true;
    if (target->script_move) target->script_move->move = true;
    trace.clear();
    game->HitUnit(army, target, false);
    EXPECT_FALSE(army->script_move->move) << c.name << ": the army stops";
    if (target->script_move) {
      EXPECT_FALSE(target->script_move->move) << c.name << ": so does the army it reached";
    }
    // The prepared battle does not count, and the army must stand on side 1 with the target on
    // side 2. The empty other battle fails this as well, since it lists nobody.
    const bool started = army->fight && army->fight.get() != battle && Has(army->fight->units1, army) &&
                         Has(army->fight->units2, target);
    EXPECT_EQ(started, c.fight_started) << c.name << ": a battle of the army against the unit it reached";
    EXPECT_EQ(army->hide, c.hidden) << c.name;
    if (battle) {
      EXPECT_EQ(Has(battle->units1, army), c.joined_side == 1) << c.name;
      EXPECT_EQ(Has(battle->units_all_1, army), c.joined_side == 1) << c.name;
      EXPECT_EQ(Has(battle->units2, army), c.joined_side == 2) << c.name;
      EXPECT_EQ(Has(battle->units_all_2, army), c.joined_side == 2) << c.name;
      if (c.joined_side) {
        EXPECT_EQ(army->fight.get(), battle) << c.name;
        // While the battle lasts the army must not march off, so its mover is switched off along
        // with the joining.
        EXPECT_FALSE(army->script_move->enabled()) << c.name << ": the battle holds its mover";
      }
    }
    EXPECT_EQ(windows->current_window, -1) << c.name << ": no window for the player";
    // The units stay on the map for the rest of the test, so they are taken far from where the
    // next row sets up its own.
    for (sc_global_unit* u : {army, target, attacker}) u->transform()->SetPosition({-3000, 0, -3000});
  }
}

TEST_F(EncounterTest, AnArmyJoinsTheSideItIsToldOfTheUnitItReached) {
  // With friend_ the joiner takes the side of the target, without it the opposite one. For
  // example, the target on side 2 and no friend gives side 1.
  struct Case {
    bool target_first, on_first_side, friend_;
    int side;  // 1, 2, 0 none
  } cases[] = {{true, true, true, 1}, {true, true, false, 2}, {false, true, true, 2}, {false, true, false, 1},
               {false, false, true, 0}};
  for (const Case& c : cases) {
    sc_global_unit* a = Unit(1, 0, {Entry(1, 1, 5)}, {-2000, 0, 0});
    sc_global_unit* b = Unit(2, 0, {Entry(2, 1, 5)}, {-2000, 0, 0});
    sc_global_unit* stranger = Unit(3, 0, {Entry(3, 1, 5)}, {-2000, 0, 0});
    sc_global_unit* joiner = Unit(4, 0, {Entry(4, 1, 5)}, {-2000, 0, 0});
    Frames(1);
    // Here a is side 1 and b is side 2, which is what target_first chooses between.
    sc_global_fight* f = Battle(a, b);
    sc_global_unit* target = !c.on_first_side ? stranger : c.target_first ? a : b;
    // The stranger points at the battle, yet neither side lists him. The side is read from the
    // lists, so the joiner finds none to take.
    if (!c.on_first_side) stranger->fight = f;  // in the battle's field but on no side
    game->AddTeamFight(joiner, target, c.friend_);
    // Each side starts with one unit, so 2 means that the joiner was added once and not twice.
    EXPECT_EQ(Indexes(f->units1).size(), c.side == 1 ? 2u : 1u);
    EXPECT_EQ(Has(f->units_all_1, joiner), c.side == 1);
    EXPECT_EQ(Has(f->units2, joiner), c.side == 2);
    EXPECT_EQ(Has(f->units_all_2, joiner), c.side == 2);
    // A joiner who found no side must not be tied to the battle either, or he would count as
    // fighting without belonging to anyone.
    EXPECT_EQ(joiner->fight.get(), c.side ? f : nullptr);
  }
}

}  // namespace BANNERET_UNIT
