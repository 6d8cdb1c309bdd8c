// Start-up of the campaign database and the set-up steps after loading.
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

using CampaignSetupTest = test::CampaignTest;

TEST_F(CampaignSetupTest, NewSlotStartsOnTheSlotsNamesAndReadsNoFile) {
  // A slot never saved: even a file full of junk is not opened. With no new-game window in
  // the build to take the names, the campaign starts on the slot's own and no window stays
  // open waiting.
  SetSaved(0, 0);
  WriteSlotRaw("SM", "@@ not a slot file @@");
  Build();
  StartScene();
  EXPECT_FALSE(info->damaged);
  EXPECT_EQ(windows->current_window, -1);
  EXPECT_TRUE(windows->history.empty());
  EXPECT_EQ(info->player_name, "Player");
  // The map set-up ran: the armies are filed into their clans and the town is registered.
  ASSERT_EQ(info->global_unit.size(), 3u);
  EXPECT_EQ(Clan(1).global_unit[0]->global_unit.size(), 1u);
  EXPECT_EQ(Clan(1).global_unit[1]->global_unit.size(), 1u);
  EXPECT_EQ(info->global_unit[2]->point, 0);
  EXPECT_EQ(info->global_unit[2]->owner, 0);  // army 1 is position 0 of clan 1's armies
  EXPECT_EQ(info->player_global_unit, info->global_unit[0]);
  EXPECT_EQ(info->player_unit, Clan(0).units[0]);
}

TEST_F(CampaignSetupTest, SlotIndexOutsideTheTenSlotsIsClamped) {
  for (auto [stored, expected] : {std::pair{12, 9}, std::pair{-3, 0}, std::pair{4, 4}}) {
    eng::Runtime::Reset();
    Build(true, 0);
    eng::Settings::SetInt("save_index", stored);
    StartScene();
    EXPECT_EQ(info->save_index, expected) << stored;
  }
}

TEST_F(CampaignSetupTest, StoredModChoosesTheEraAndAnUnknownOneFallsBack) {
  for (auto [stored, expected] : {std::pair{1, 1}, std::pair{7, 0}, std::pair{-1, 0}}) {
    eng::Runtime::Reset();
    Build();
    info->mod_type.push_back(eng::Clone(*info->mod_type[0]));
    eng::Settings::SetInt("0mod", stored);
    StartScene();
    EXPECT_EQ(static_cast<int>(info->mod), expected) << stored;
    EXPECT_EQ(info->current_mod, info->mod_type[static_cast<size_t>(expected)]) << stored;
  }
}

TEST_F(CampaignSetupTest, OutsideTheMapOnlyTheSwitchedFilesAreRead) {
  StartNewCampaign();
  UnitType(4, 1).level = 7;
  info->unit_info[1]->timer = 42;
  info->Save();
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    eng::Runtime::Reset();
    Build(false);
    info->load_clan_units = info->load_characters = on;
    StartScene();
    EXPECT_EQ(UnitType(4, 1).level, on ? 7 : 1);
    EXPECT_EQ(info->unit_info[1]->timer, on ? 42 : 0);
    // No map set-up: the armies stay unfiled, no window opens, no clan AI is made.
    EXPECT_TRUE(Clan(1).global_unit[0]->global_unit.empty());
    EXPECT_TRUE(info->clan_ai.empty());
  }
}

TEST_F(CampaignSetupTest, PlayerNameReachesTheHeroTheArmyAndTheClanShortName) {
  Build();
  info->unit[1]->name_text = "old";
  eng::Settings::SetString("0player_name", "Ragnhild");
  eng::Settings::SetInt("0save", 2);  // any non-zero value runs the load chain on the map
  StartScene();
  EXPECT_EQ(info->unit[1]->name_text, info->player_name);
  EXPECT_EQ(Clan(0).units[0]->name_text, info->player_name);
  EXPECT_EQ(info->player_global_unit->name_text, info->player_name);
  EXPECT_EQ(windows->current_window, -1);  // loaded, not the new-game window
  // The end of the load: the map takes input, and level-ups are applied without mail.
  EXPECT_TRUE(game->input_ob->gameObject()->activeSelf());
  EXPECT_EQ(game->check_experience_calls, 1);
  ASSERT_NE(info->script_global_player, nullptr);
  EXPECT_EQ(info->script_global_player->global_unit, info->global_unit[0]);

  for (auto [name, nation] : {std::pair{"Ab", "Ab"}, std::pair{"Player State", "Pla"}, std::pair{"Åsgård", "Åsg"}}) {
    Clan(0).name = name;
    info->LoadPlayer();
    EXPECT_EQ(Clan(0).nation, nation);
  }
}

TEST_F(CampaignSetupTest, PausedMapKeepsItsInputOff) {
  Build();
  game->pause = true;
  SetSaved(0, 2);
  StartScene();
  EXPECT_FALSE(game->input_ob->gameObject()->activeSelf());
}

TEST_F(CampaignSetupTest, PlayerPictureIsTheProfileAvatar) {
  Build();
  for (int i = 0; i < 2; ++i) {
    auto a = std::make_shared<ClassAvatar>();
    a->texture = std::make_shared<ResourcesTexture>();
    info_simple->avatar.push_back(a);
  }
  info_simple->prifile_info->avatar = 1;
  StartScene();
  EXPECT_EQ(info->save_info->avatar, 1);
  EXPECT_EQ(info->unit[1]->image, info_simple->avatar[1]->texture);
}

TEST_F(CampaignSetupTest, ClanAIsAreCreatedForTheEraClansOnly) {
  Build();
  StartScene();
  info->CreateClanAI();
  ASSERT_EQ(info->clan_ai.size(), 1u);
  sc_clan_ai* ai = info->clan_ai[0];
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->gameObject()->activeSelf());
  EXPECT_EQ(ai->clan, info->clan[1]);
  EXPECT_EQ(ai->script_info.get(), info);
  EXPECT_EQ(ai->script_game.get(), game);
  EXPECT_EQ(Clan(1).clan_ai.get(), ai);
  EXPECT_FALSE(Clan(0).clan_ai);
  // Creating them again replaces the list instead of growing it.
  info->CreateClanAI();
  EXPECT_EQ(info->clan_ai.size(), 1u);
}

TEST_F(CampaignSetupTest, EraThatLoadsMapUnitsBuildsTheListFromTheClans) {
  Build();
  info->mod_type[0]->load_global_units = true;
  auto a = std::make_shared<ClassGlobalMapUnit>();
  a->commander = std::make_shared<ClassGlobalTypeUnit>();
  auto b = std::make_shared<ClassGlobalMapUnit>();
  b->type = 1;
  b->owner = 1;
  b->clan = 4;
  Clan(0).global_unit[0]->global_unit = {a};
  Clan(4).global_unit[0]->global_unit = {b};
  info->global_unit.clear();
  StartScene();
  ASSERT_GE(info->global_unit.size(), 2u);
  EXPECT_EQ(info->global_unit[0], a);
  EXPECT_EQ(info->global_unit[1], b);
  EXPECT_EQ(info->player_global_unit, a);
  EXPECT_EQ(b->index_clan, 4);
  EXPECT_EQ(b->index_unit, 0);
  EXPECT_EQ(b->owner, 1);  // owners stay as they are when the era loads its map units
}

TEST_F(CampaignSetupTest, TributesEndOnlyWithClansAtWarWithThePlayer) {
  Build();
  StartScene();
  for (int c : {1, 4}) Clan(c).tribute = Clan(c).tribute_my = 7;
  // Clan 2 has no relation record with the player: record 0 (a war) must not count for it.
  info->mod_type[0]->all_clans = {0, 1, 2, 4};
  Clan(2).tribute = 7;
  Clan(0).respect_clan = {0, 0, 0, 0, 1};
  info->CheckTribute();
  EXPECT_EQ(Clan(1).tribute, 0);
  EXPECT_EQ(Clan(1).tribute_my, 0);
  EXPECT_EQ(Clan(4).tribute, 7);
  EXPECT_EQ(Clan(2).tribute, 7);
}

TEST_F(CampaignSetupTest, ShipsGiveSpeedCapacityAndTheBestShipIcon) {
  Build();
  auto& ships = info->inventory[3]->item;
  struct Case {
    std::vector<int> objects;
    float speed;
    int capacity;
    int icon;
  };
  info->objects[94]->price = info->objects[93]->price;  // as expensive: does not replace 93
  for (const Case& c : {Case{{}, 10, 0, 93}, Case{{94}, 20, 80, 93}, Case{{93, 94}, 16, 130, 93}}) {
    ships.clear();
    for (int o : c.objects) ships.push_back(Item(o));
    info->ColculateShips();
    EXPECT_FLOAT_EQ(info->overall_speed, c.speed);
    EXPECT_EQ(info->overall_capacity, c.capacity);
    EXPECT_EQ(Clan(0).ships[0], c.icon);
  }
  info->objects[94]->price += 1;
  ships = {Item(93), Item(94)};
  info->ColculateShips();
  EXPECT_EQ(Clan(0).ships[0], 94);
}

TEST_F(CampaignSetupTest, PackAnimalsAndPackagingRaiseTheInventoryLimits) {
  Build();
  StartScene();
  info->ColculateInventoryMax();
  EXPECT_EQ(info->inventory_max, (std::vector<int>{60, 60, 9, 9, 30, 99}));
  info->inventory[5]->item = {Item(95)};
  info->player_global_unit->packaging = 30;
  info->ColculateInventoryMax();
  EXPECT_EQ(info->inventory_max, (std::vector<int>{73, 73, 13, 13, 43, 99}));
}

TEST_F(CampaignSetupTest, FrameRateFollowsTheStoredChoice) {
  Build();
  for (auto [stored, fps] : {std::pair{1, 30}, std::pair{0, 60}, std::pair{5, 60}}) {
    eng::Settings::SetInt("fps_type", stored);
    info->SetFPS();
    EXPECT_EQ(eng::Application::targetFrameRate(), fps) << stored;
  }
}

TEST_F(CampaignSetupTest, LordGoesToTheHeadOfItsArmy) {
  Build();
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->commander = std::make_shared<ClassGlobalTypeUnit>();
  info->CreateLord(army);
  ASSERT_EQ(army->unit.size(), 1u);
  auto soldier = std::make_shared<ClassGlobalTypeUnit>();
  army->unit = {soldier};
  info->CreateLord(army);
  ASSERT_EQ(army->unit.size(), 2u);
  EXPECT_EQ(army->unit[0], army->commander);
  EXPECT_EQ(army->unit[1], soldier);
  auto no_commander = std::make_shared<ClassGlobalMapUnit>();
  info->CreateLord(no_commander);
  EXPECT_TRUE(no_commander->unit.empty());
}

TEST_F(CampaignSetupTest, UnitTypeLookupsThrowOutOfRange) {
  Build();
  ClassUnitIndex idx;
  idx.clan = 4;
  idx.type = 1;
  EXPECT_EQ(info->GetClanUnit(idx), Clan(4).units[1]);
  EXPECT_THROW(info->GetClanUnit(9, 0), std::out_of_range);
  EXPECT_THROW(info->GetClanUnit(1, 3), std::out_of_range);
}

}  // namespace
