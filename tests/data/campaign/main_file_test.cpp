// The main file (player, money, inventory, statistics) and the game file (clock, map
// camera), in both forms, and the rating timer.
#include <climits>
#include <functional>
#include <set>

#include "engine/io/xml.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Shared base for the tests of the main file and the game file. Fresh gives a clean slot, MakeFile
// or DeleteSlotFile chooses the form a save takes, and Edit damages or trims a document that a
// save has written.
class SlotFileTest : public test::CampaignTest {
 protected:
  // An unsaved slot without files and a new scene, for each case of a table.
  void Fresh() {
    // The engine state goes first, then the settings, then the files. Nothing from an earlier case
    // of a table can reach the next one, in either form.
    eng::Runtime::Reset();
    eng::Settings::DeleteAll();
    // Set again after DeleteAll, because the difficulty is read from the settings and the tests
    // expect 1.
    eng::Settings::SetInt("0difficulty", 1);
    for (const char* p : save_slot::kPrefixes) DeleteSlotFile(p);
  }

  // Lets SaveMain/SaveGame write the file form (a writer never creates a slot file).
  void MakeFile(const char* prefix) { WriteSlotRaw(prefix, ""); }

  // Rewrites the slot file's document through `edit`.
  void Edit(const char* prefix, const std::function<void(pugi::xml_node root)>& edit) {
    pugi::xml_document doc;
    // Needs a document written by a save before. An empty slot file does not parse, and the
    // assertion then returns before `edit` is called.
    ASSERT_TRUE(eng::XmlParse(doc, SlotXml(prefix), nullptr));
    edit(doc.document_element());
    WriteSlotXml(prefix, eng::XmlToString(doc));
  }
};

// Fixture for the main file: FillPlayer sets up a state, SaveMain and LoadMain carry it across
// scenes, and State turns it into text for comparisons. Most tests start from StartBattleScene.
class MainFileTest : public SlotFileTest {
 protected:
  // A battle-like scene of a new slot: the main file is read at creation and nothing else.
  void StartBattleScene() {
    Fresh();
    Build(false);
    StartScene();
  }

  // A state the main file holds, with every value distinct from the content's defaults.
  void FillPlayer() {
    ClassSaveInfo& si = *info->save_info;
    si.mail_trainers = false;
    si.trainers = 7;
    si.advisor = true;
    // The angle brackets, the ampersand and the umlaut test escaping and encoding, since the text
    // becomes an attribute of the document.
    si.task_info = "Bring <3> casks & a Fähre";
    si.task_type = 3;
    si.task_castle = 4;
    si.task_time = 5;
    si.task_num = 6;
    si.player_nation = 2;
    si.player_history = 1;
    info->player_unit->man = 1;
    // Goes through AddMoney instead of setting the field, because the amount is kept twice: as a
    // number and as the encoded text money_current, which is what the save writes.
    info->AddMoney(1234);
    info->dept = -20;
    info->fame = 70;
    info->respect = 30;
    info->throne = 4;
    info->lord_support = 8;
    info->spirit = 850;
    info->spirit_count = 25;
    info->squad_stamina = 480;
    info->max_price_level = 3;
    info->player_global_unit->flag = 1;
    Clan(0).ships = {94};
    si.kills = 101;
    si.deaths_crossbow = 114;
    si.kills_spear = 105;
    si.camp_book = 1;
    info->book[1]->readed = true;
    // The fractions here and below show that these values are stored as whole numbers: 42.7 comes
    // back as 42, 12.9 as 12, 97.5 as 97 and 80.6 as 80.
    info->book[1]->process = 42.7f;
    si.camp_forging = 12.9f;
    si.camp_forge_object = {5, 6};
    si.trade_factor = 97.5f;
    // Part i gets 10 + i, so two parts swapped by the writer or the reader would be noticed.
    for (size_t i = 0; i < info->player_unit->body.size(); ++i) info->player_unit->body[i]->value = {10 + int(i)};
    UnitType(0, 1).SetItemIndex(1, 2);
    UnitType(0, 1).item[1]->health = 80.6f;
    UnitType(0, 1).item[1]->condition = 55;
    // Two items of kind 0 and one of kind 3 leave empty kinds between them, which checks that a
    // kind without items is written and read in its place.
    AddItem(0, 1, 90, 40);
    AddItem(0, 2, 100, 99);
    AddItem(3, 93, 70, 10);
    info->inventory_not_sell_index[0] = 1;
    auto p = std::make_shared<ClassGlobalTypeUnit>();
    p->clan = 1;
    p->type = 2;
    p->count = 3;
    info->player_global_unit->prisoner = {p};
    info->flag[1]->buyed = true;
    // The names are put in the settings and not in the scene's fields. The next scene can show
    // "Hero" only if the load takes the name from there, whichever form the rest has.
    eng::Settings::SetString("0player_name", "Hero");
    eng::Settings::SetString("0clan_name", "Hero's Realm");
    eng::Settings::SetInt("0difficulty", 1);
  }

  // Appends straight to the list of the given kind, so the kind must already exist in the
  // inventory. The object number is stored unchecked, which lets a test choose any item.
  void AddItem(int kind, int object, float health, float condition) {
    auto it = std::make_shared<ClassInventoryItem>();
    it->index = object;
    it->health = health;
    it->condition = condition;
    info->inventory[static_cast<size_t>(kind)]->item.push_back(it);
  }

  // Saves FillPlayer's state in the chosen form, then reads it in a new scene of the slot.
  // (The profile makes the slot files, empty, in every scene; the older form is written
  // only where the file is missing.)
  void SaveFilledAndReadInNewScene(bool file) {
    StartBattleScene();
    FillPlayer();
    // Chosen after the scene has started, because the scene itself creates the slot file. Deleting
    // it is what sends the save to the stored settings.
    if (file)
      MakeFile("SM");
    else
      DeleteSlotFile("SM");
    info->SaveMain();
    // Makes sure the save took the wanted form. Otherwise one of the two parameter runs would
    // silently test the other form.
    ASSERT_EQ(SlotXml("SM").empty(), !file);
    // The new scene starts as an unsaved slot, so that only the main file is read.
    SetSaved(0, 0);
    Restart(false);
    // Now the slot counts as saved, so the explicit load below reads it instead of setting up a
    // new player.
    SetSaved();
    info->LoadMain();
    ASSERT_FALSE(info->damaged) << info->damaged_text;
  }

  // The parts of the state a main file read would change, as one comparable text.
  std::string State() const {
    // Holds one sample from each group a load changes: names, money in both copies, counters,
    // body, inventory sizes, banners, books, prisoners, forge list and equipment. Lists enter
    // mostly by size, so this serves to detect change and not to check exact contents.
    const sc_info& in = *info;
    std::string s = in.player_name + "|" + in.player_clan->name + "|" + std::to_string(in.difficulty) + "|" +
                    in.money_current + "|" + std::to_string(in.money) + "|" + std::to_string(in.dept) + "|" +
                    std::to_string(in.fame) + "|" + std::to_string(in.spirit) + "|" + in.save_info->task_info + "|" +
                    std::to_string(in.save_info->mail_trainers) + std::to_string(in.save_info->kills) + "|" +
                    std::to_string(in.save_info->trainers) + "|" +
                    std::to_string(in.player_unit->level) + "/" + std::to_string(in.player_unit->skills->score) + "|";
    // at(0) throws on an empty list, so each body part must have a value before State is called.
    for (auto& b : in.player_unit->body) s += std::to_string(b->value.at(0)) + ",";
    for (auto& k : in.inventory) s += "i" + std::to_string(k->item.size());
    for (auto& f : in.flag) s += f->buyed ? "F" : "f";
    for (auto& b : in.book) s += b->readed ? "B" : "b";
    s += "p" + std::to_string(in.player_global_unit->prisoner.size());
    s += "o" + std::to_string(in.save_info->camp_forge_object.size());
    s += "a" + std::to_string(in.clan[0]->units[1]->item[1]->index);
    return s;
  }
};

// ---- new campaign ----

TEST_F(MainFileTest, NewCampaignSetsTheStartingPlayer) {
  // A name left in the settings must not reach a new campaign, which starts with the default
  // "Player".
  eng::Settings::SetString("0player_name", "Somebody");
  Build(false);
  // Done between Build and StartScene, so the start finds two kinds only. Afterwards there must be
  // six, none of them null.
  info->inventory.resize(2);  // the scene's content lacks kinds: the reader makes them
  StartScene();
  EXPECT_EQ(info->player_name, "Player");
  EXPECT_EQ(Clan(0).name, "Player State");
  EXPECT_EQ(info->difficulty, 1);  // the slot's stored difficulty
  EXPECT_TRUE(info->save_info->mail_trainers);
  EXPECT_EQ(info->player_unit->man, 0);
  std::vector<int> body;
  for (auto& b : info->player_unit->body) body.push_back(b->value.at(0));
  EXPECT_EQ(body, (std::vector<int>{0, 3, 10, 0, 3, 3}));
  EXPECT_EQ(info->squad_stamina, 500);
  EXPECT_EQ(info->spirit, 900);
  EXPECT_EQ(info->spirit_count, 30);
  ASSERT_EQ(info->inventory.size(), 6u);
  for (auto& k : info->inventory) EXPECT_NE(k, nullptr);
}

// ---- round trip ----

class MainFileRoundTrip : public MainFileTest, public ::testing::WithParamInterface<bool> {};

// Runs once per form, with true for the file. Only the prisoner's count_alive is expected to
// differ between the two.
TEST_P(MainFileRoundTrip, TheNextSceneReadsWhatWasSaved) {
  const bool file = GetParam();
  SaveFilledAndReadInNewScene(file);

  const ClassSaveInfo& si = *info->save_info;
  EXPECT_EQ(info->player_name, "Hero");
  EXPECT_EQ(Clan(0).name, "Hero's Realm");
  EXPECT_EQ(info->difficulty, 1);
  EXPECT_FALSE(si.mail_trainers);
  EXPECT_EQ(si.trainers, 7);
  EXPECT_TRUE(si.advisor);
  EXPECT_EQ(si.task_info, "Bring <3> casks & a Fähre");
  EXPECT_EQ(
      (std::vector<int>{si.task_type, si.task_castle, si.task_time, si.task_num, si.player_nation, si.player_history}),
      (std::vector<int>{3, 4, 5, 6, 2, 1}));
  EXPECT_EQ(info->player_unit->man, 1);
  // Number and text copy are checked separately, because the text is what was stored and the
  // number has to be derived from it.
  EXPECT_EQ(info->money, 1234);
  EXPECT_EQ(info->money_current, save_slot::Encode("1234"));
  EXPECT_EQ((std::vector<int>{info->dept, info->fame, info->respect, info->throne, info->lord_support, info->spirit,
                              info->spirit_count, info->squad_stamina, info->max_price_level}),
            (std::vector<int>{-20, 70, 30, 4, 8, 850, 25, 480, 3}));
  EXPECT_EQ(info->player_global_unit->flag, 1);
  EXPECT_EQ(Clan(0).ships.at(0), 94);
  EXPECT_EQ(si.kills, 101);
  EXPECT_EQ(si.kills_spear, 105);
  EXPECT_EQ(si.deaths_crossbow, 114);
  EXPECT_EQ(si.camp_book, 1);
  // Only book 1 was marked as read, so this shows that the flags are not shifted or set for the
  // whole list.
  EXPECT_FALSE(info->book[0]->readed);
  EXPECT_TRUE(info->book[1]->readed);
  EXPECT_EQ(info->book[1]->process, 42.0f);
  EXPECT_EQ(si.camp_forging, 12.0f);
  EXPECT_EQ(si.camp_forge_object, (std::vector<int>{5, 6}));
  EXPECT_EQ(si.trade_factor, 97.0f);
  for (size_t i = 0; i < info->player_unit->body.size(); ++i)
    EXPECT_EQ(info->player_unit->body[i]->value.at(0), 10 + int(i)) << "body " << i;
  const ClassGlobalUnit& recruit = UnitType(0, 1);
  EXPECT_EQ(recruit.item[1]->index, 2);
  // The armour value is not set by the test itself. It has to follow the item number, which is 2
  // for this slot.
  EXPECT_EQ(recruit.armor[1]->value.at(0), 2);
  EXPECT_EQ(recruit.item[1]->health, 80.0f);
  EXPECT_EQ(recruit.item[1]->condition, 55.0f);

  auto& things = info->inventory[0]->item;
  ASSERT_EQ(things.size(), 2u);
  EXPECT_EQ(things[0]->index, 1);
  EXPECT_EQ(things[0]->health, 90.0f);
  EXPECT_EQ(things[0]->condition, 40.0f);
  EXPECT_EQ(things[1]->index, 2);
  ASSERT_EQ(info->inventory[3]->item.size(), 1u);
  // The single item of kind 3 must not move forward into the empty kinds 1 and 2.
  EXPECT_EQ(info->inventory[3]->item[0]->index, 93);
  EXPECT_EQ(info->inventory_not_sell_index[0], 1);

  ASSERT_EQ(info->player_global_unit->prisoner.size(), 1u);
  const ClassGlobalTypeUnit& p = *info->player_global_unit->prisoner[0];
  EXPECT_EQ(p.clan, 1);
  EXPECT_EQ(p.type, 2);
  EXPECT_EQ(p.count, 3);
  // The document counts prisoners as wounded; the older form leaves the record's default.
  EXPECT_EQ(p.count_alive, file ? 0 : 1);
  EXPECT_FALSE(info->flag[0]->buyed);
  EXPECT_TRUE(info->flag[1]->buyed);
}

TEST_P(MainFileRoundTrip, ReadingAgainDoesNotDoubleTheLists) {
  SaveFilledAndReadInNewScene(GetParam());
  const std::string first = State();
  // The lists are full at this point, so a reader that appends without clearing would double them:
  // four items instead of two.
  info->LoadMain();
  EXPECT_EQ(State(), first);
  EXPECT_EQ(info->inventory[0]->item.size(), 2u);
  EXPECT_EQ(info->player_global_unit->prisoner.size(), 1u);
  EXPECT_EQ(info->save_info->camp_forge_object.size(), 2u);
}

// Bool() runs each test with false and true, and the function gives the two runs readable names.
INSTANTIATE_TEST_SUITE_P(Forms, MainFileRoundTrip, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "File" : "StoredSettings"; });

TEST_F(MainFileTest, TheDocumentKeepsTheFormatsOrder) {
  StartBattleScene();
  FillPlayer();
  MakeFile("SM");
  info->SaveMain();
  pugi::xml_document doc;
  ASSERT_TRUE(eng::XmlParse(doc, SlotXml("SM"), nullptr));
  pugi::xml_node root = doc.document_element();
  std::vector<std::string> attrs, children;
  for (auto a : root.attributes()) attrs.push_back(a.name());
  for (auto c : root.children()) children.push_back(c.name());
  // The checks below step three back from the end, which is valid only on a list at least that
  // long. The fatal assertion guards it.
  ASSERT_GE(attrs.size(), 4u);
  EXPECT_EQ(attrs.front(), "mail_trainers");
  // The attributes end with the prisoner count and then one entry per banner, two in this content.
  EXPECT_EQ(std::vector<std::string>(attrs.end() - 3, attrs.end()), (std::vector<std::string>{"prc", "fl_0", "fl_1"}));
  EXPECT_EQ(children, (std::vector<std::string>{"unit_0", "unit_1", "inv_type_0", "inv_type_1", "inv_type_2",
                                                "inv_type_3", "inv_type_4", "inv_type_5", "pr_0"}));
  // The money is its text copy as it stands, and the kinds are counted.
  EXPECT_EQ(root.attribute("money").as_string(), save_slot::Encode("1234"));
  // Counts the kinds, including the empty ones, and not the items.
  EXPECT_EQ(root.attribute("inventory_max").as_int(), 6);
  // Saves no longer contain a level; an old one is converted when it is read.
  EXPECT_FALSE(root.attribute("level"));
  pugi::xml_node inv = root.child("inv_type_0");
  EXPECT_STREQ(inv.text().get(), "2");
  EXPECT_EQ(inv.attribute("co").as_int(), 2);
  // An item element's text is its object number: the second item added was object 2.
  EXPECT_STREQ(inv.child("inv_1").text().get(), "2");
  EXPECT_STREQ(root.child("unit_1").child("arm_1").text().get(), "2");
}

// ---- details of the reader ----

TEST_F(MainFileTest, AnItemWithoutHealthOrConditionGetsFullHealthAndARandomCondition) {
  StartBattleScene();
  // Health and condition 30 are stored first and their attributes removed afterwards, so 30 must
  // not turn up in the result.
  AddItem(0, 5, 30, 30);
  MakeFile("SM");
  info->SaveMain();
  Edit("SM", [](pugi::xml_node root) {
    pugi::xml_node item = root.child("inv_type_0").child("inv_0");
    item.remove_attribute("h");
    item.remove_attribute("c");
  });
  SetSaved();
  std::set<int> conditions;
  // Repeated because the condition is random: whole numbers from 0 to 99 are allowed. Forty loads
  // that all gave one value would point to a constant and not to a draw. Each load must also leave
  // exactly one item.
  for (int i = 0; i < 40; ++i) {
    info->LoadMain();
    ASSERT_FALSE(info->damaged) << info->damaged_text;
    ASSERT_EQ(info->inventory[0]->item.size(), 1u);
    const ClassInventoryItem& item = *info->inventory[0]->item[0];
    EXPECT_EQ(item.health, 100.0f);
    EXPECT_GE(item.condition, 0.0f);
    EXPECT_LE(item.condition, 99.0f);
    EXPECT_EQ(item.condition, static_cast<int>(item.condition));
    conditions.insert(static_cast<int>(item.condition));
  }
  EXPECT_GT(conditions.size(), 1u);  // drawn, not a fixed value
}

// The slot file is empty here, so the load takes the stored settings. Bad inventory entries are
// dropped one by one in this form, whereas the document form refuses the file as a whole.
TEST_F(MainFileTest, StoredSettingsSkipEmptyInventoryEntriesAndReadFlagsAsOne) {
  StartBattleScene();
  SetSaved();
  eng::Settings::SetString("0money", save_slot::Encode("77"));
  // Four entries are announced, numbers 0 to 3. Entry 1 is empty and entry 3 unknown, so two items
  // remain. This key is the count for kind 0, while 0ic0_2 is the condition of its entry 2.
  eng::Settings::SetInt("0ic0", 4);
  eng::Settings::SetInt("0i0_0", 5);
  eng::Settings::SetInt("0i0_1", 0);  // no item
  eng::Settings::SetInt("0i0_2", 7);
  eng::Settings::SetInt("0ih0_2", 60);
  eng::Settings::SetInt("0ic0_2", 20);
  // Skipped with a message in the log, which the test looks for below. The load still succeeds.
  eng::Settings::SetInt("0i0_3", 500);  // an object the campaign does not have
  eng::Settings::SetInt("0mail_trainers", 2);
  eng::Settings::SetInt("0advisor", 1);
  eng::Settings::SetInt("0fl1", 1);
  info->LoadMain();
  ASSERT_FALSE(info->damaged);
  auto& items = info->inventory[0]->item;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->index, 5);
  // No health is stored for entry 0, so it gets 100, as an item without the attribute does in the
  // document form.
  EXPECT_EQ(items[0]->health, 100.0f);
  EXPECT_EQ(items[1]->index, 7);
  EXPECT_EQ(items[1]->health, 60.0f);
  EXPECT_EQ(items[1]->condition, 20.0f);
  EXPECT_TRUE(LogHas("object 500"));
  EXPECT_EQ(info->money, 77);
  EXPECT_FALSE(info->save_info->mail_trainers);  // only 1 sets it
  EXPECT_TRUE(info->save_info->advisor);
  EXPECT_TRUE(info->flag[1]->buyed);
}

TEST_F(MainFileTest, OldLevels) {
  struct Case {
    int stored, level, points;
  };
  // The cases fit this rule: a stored level up to 10 stays, and a higher one is halved but kept
  // between 10 and 50. So 40 gives 20, 200 gives 100 and is cut to 50, and 11 gives 5 and is
  // raised to 10. The points are twice the new level.
  for (Case c : {Case{40, 20, 40}, Case{8, 8, 16}, Case{200, 50, 100}, Case{11, 10, 20}}) {
    StartBattleScene();
    // The score is compared as a difference, since the player may already have points before the
    // old level is added.
    const int score = info->player_unit->skills->score;
    info->LoadOldLevel(c.stored);
    EXPECT_EQ(info->player_unit->level, c.level) << c.stored;
    EXPECT_EQ(info->player_unit->skills->score - score, c.points) << c.stored;
  }
}

TEST_F(MainFileTest, AStoredLevelIsReadOnceAndDroppedByTheNextSave) {
  StartBattleScene();
  SetSaved();
  eng::Settings::SetString("0money", save_slot::Encode("0"));
  eng::Settings::SetInt("0level", 40);
  info->LoadMain();
  EXPECT_EQ(info->player_unit->level, 20);
  // The save must go to the stored settings here, because that is where the old key lies and has
  // to disappear.
  DeleteSlotFile("SM");
  info->SaveMain();
  EXPECT_FALSE(eng::Settings::HasKey("0level"));

  // The document form reads it too.
  MakeFile("SM");
  info->SaveMain();
  // The save writes no level, so it is added by hand. 8 is below the halving range and is expected
  // unchanged.
  Edit("SM", [](pugi::xml_node root) { root.append_attribute("level") = "8"; });
  info->LoadMain();
  EXPECT_EQ(info->player_unit->level, 8);
}

// Separates keys that may be missing from required ones. An absent optional key leaves the value
// in memory alone, with the forge list as the exception.
TEST_F(MainFileTest, OptionalKeysMayBeAbsent) {
  StartBattleScene();
  FillPlayer();
  MakeFile("SM");
  info->SaveMain();
  Edit("SM", [](pugi::xml_node root) {
    for (const char* a :
         {"camp_b", "camp_br1", "camp_bp1", "camp_f", "camp_foc", "camp_fo0", "camp_fo1", "tr_f", "body_3"})
      root.remove_attribute(a);
    root.remove_child("unit_1");
  });
  SetSaved();
  // These values differ from the ones in the file, so a kept value can be told from one that was
  // read: camp_book is 9 here but was saved as 1.
  info->save_info->camp_book = 9;
  info->book[1]->readed = false;
  info->save_info->trade_factor = 55;
  info->player_unit->body[3]->value = {99};
  UnitType(0, 1).SetItemIndex(1, 4);
  info->LoadMain();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  // What is absent keeps its value; the forge list is the file's (none).
  EXPECT_EQ(info->save_info->camp_book, 9);
  EXPECT_FALSE(info->book[1]->readed);
  EXPECT_EQ(info->save_info->trade_factor, 55.0f);
  EXPECT_EQ(info->player_unit->body[3]->value[0], 99);
  // The neighbour of the removed part is still read: 10 + 2 = 12.
  EXPECT_EQ(info->player_unit->body[2]->value[0], 12);
  EXPECT_EQ(UnitType(0, 1).item[1]->index, 4);
  // FillPlayer left {5, 6} in memory. Without a count in the file the list becomes empty instead
  // of keeping them.
  EXPECT_TRUE(info->save_info->camp_forge_object.empty());
  EXPECT_EQ(info->fame, 70);
}

// ---- damaged files ----

TEST_F(MainFileTest, ADamagedFileIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(pugi::xml_node)> edit;
  };
  // Each edit breaks one place in a document that is otherwise as saved. The numbers lie just past
  // what exists: three items where two are stored, two prisoners for one, three forge entries for
  // two, and object 100. An advisor value of "1" is refused here, although the stored settings use
  // 1 for true.
  const std::vector<Case> cases = {
      {"missing required attribute", [](pugi::xml_node r) { r.remove_attribute("fame"); }},
      {"attribute not a number", [](pugi::xml_node r) { r.attribute("spirit") = "lots"; }},
      {"bool not true or false", [](pugi::xml_node r) { r.attribute("advisor") = "1"; }},
      {"money not Base64", [](pugi::xml_node r) { r.attribute("money") = "12 34"; }},
      {"money not a number", [](pugi::xml_node r) { r.attribute("money") = save_slot::Encode("12x").c_str(); }},
      {"missing banner", [](pugi::xml_node r) { r.remove_attribute("fl_1"); }},
      {"missing inventory kind", [](pugi::xml_node r) { r.remove_child("inv_type_4"); }},
      {"item count beyond the items", [](pugi::xml_node r) { r.child("inv_type_0").attribute("co") = "3"; }},
      {"negative item count", [](pugi::xml_node r) { r.child("inv_type_0").attribute("co") = "-1"; }},
      {"item not a number", [](pugi::xml_node r) { r.child("inv_type_0").child("inv_0").text() = "sword"; }},
      {"item outside the objects", [](pugi::xml_node r) { r.child("inv_type_0").child("inv_0").text() = "100"; }},
      {"item health not a number", [](pugi::xml_node r) { r.child("inv_type_0").child("inv_0").attribute("h") = "x"; }},
      {"prisoner of no clan", [](pugi::xml_node r) { r.child("pr_0").attribute("cl") = "9"; }},
      {"prisoner of no unit type", [](pugi::xml_node r) { r.child("pr_0").attribute("ty") = "3"; }},
      {"prisoner count beyond the prisoners", [](pugi::xml_node r) { r.attribute("prc") = "2"; }},
      {"forge count beyond the entries", [](pugi::xml_node r) { r.attribute("camp_foc") = "3"; }},
      {"optional value not a number", [](pugi::xml_node r) { r.attribute("tr_f") = "much"; }},
      {"equipment not a number", [](pugi::xml_node r) { r.child("unit_1").child("arm_1").text() = "?"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBattleScene();
    FillPlayer();
    MakeFile("SM");
    info->SaveMain();
    Edit("SM", c.edit);
    // Marks the slot as saved after the edit, so LoadMain reads the damaged document instead of
    // starting a new campaign.
    SetSaved();
    // The names live in the settings and would load without trouble. They too must stay unchanged
    // when the document is refused.
    eng::Settings::SetString("0player_name", "Changed");
    info->money_current.clear();  // what the file holds must not reach the state
    // After FillPlayer the memory equals the file, so a partial read would go unnoticed. With fame
    // 1 against the file's 70 it becomes visible.
    info->fame = 1;
    const std::string before = State();
    info->LoadMain();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("SM0.xml"), std::string::npos) << info->damaged_text;
    EXPECT_EQ(State(), before);

    // The next scene of the slot refuses it at creation.
    Restart(false);
    // The slot is still marked as saved, so creating the scene checks the file by itself. Money 0
    // and an empty inventory show that none of it was applied.
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("SM0.xml"), std::string::npos) << info->damaged_text;
    EXPECT_EQ(info->money, 0);
    EXPECT_TRUE(info->inventory[0]->item.empty());
  }
}

// Empty money text means an amount of nothing and is accepted, unlike text that cannot be decoded
// or is no number. The 50 set beforehand proves that the load resets the amount.
TEST_F(MainFileTest, AnEmptyTextCopyIsNoMoneyYet) {
  StartBattleScene();
  MakeFile("SM");
  info->SaveMain();
  Edit("SM", [](pugi::xml_node r) { r.attribute("money") = ""; });
  SetSaved();
  info->money = 50;
  info->LoadMain();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 0);
  EXPECT_EQ(info->money_current, "");
}

TEST_F(MainFileTest, StoredMoneyThatIsNoNumberStartsAtNothing) {
  StartBattleScene();
  SetSaved();
  // Not valid Base64. In the stored settings this costs only the money, with a line in the log,
  // while the same kind of defect in the document refuses the whole file.
  eng::Settings::SetString("0money", "%%%");
  info->money = 50;
  info->LoadMain();
  EXPECT_FALSE(info->damaged);
  EXPECT_EQ(info->money, 0);
  EXPECT_EQ(info->money_current, "");
  EXPECT_TRUE(LogHas("stored money"));
}

// ---- game file and rating timer ----

class GameFileTest : public SlotFileTest {
 protected:
  // The campaign map of a new slot, waiting in the new-game window.
  void StartMap() {
    Fresh();
    Build(true);
    StartScene();
  }
  // Leaves the minute alone, because the save does not contain it. Tests that compare the whole
  // clock set it themselves.
  void SetClock(int hour, int day, int day1, int mounth, int year) {
    ClassTime& t = *game->time;
    t.hour = hour;
    t.day = day;
    t.day1 = day1;
    t.mounth = mounth;
    t.year = year;
  }
  // The minute comes first, followed by the values in the order of SetClock's parameters, so that
  // expected lists can be written the same way.
  std::vector<int> Clock() const {
    const ClassTime& t = *game->time;
    return {t.minute, t.hour, t.day, t.day1, t.mounth, t.year};
  }
};

TEST_F(GameFileTest, NewCampaignStartsAtNoonOfTheFirstDayInTheErasYear) {
  StartMap();
  // A new campaign replaces the hour, day and year and keeps the rest. Starting from these values,
  // the result has hour 12, day 1 and year 1300, while minute 17, day1 4 and mounth 5 remain.
  SetClock(3, 9, 4, 5, 1);
  game->time->minute = 17;
  info->LoadGame();
  EXPECT_EQ(Clock(), (std::vector<int>{17, 12, 1, 4, 5, 1300}));
}

class GameFileRoundTrip : public GameFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameFileRoundTrip, ClockAndCameraComeBack) {
  const bool file = GetParam();
  StartMap();
  SetClock(7, 20, 3, 8, 1302);
  // Both camera values are saved as whole numbers with the fraction cut: 41.8 gives 41 and 35.6
  // gives 35, not the rounded 42 and 36.
  camera->distance = 41.8f;
  camera->SetAngle(35.6f);
  // The scene has made an empty slot file by now, so the older form needs it deleted before the
  // save.
  if (file)
    MakeFile("SG");
  else
    DeleteSlotFile("SG");
  info->SaveGame();
  EXPECT_EQ(SlotXml("SG").empty(), !file);
  SetSaved();
  // Overwrites clock and camera, so that the expected values can only come from the load. The
  // minute 5 set next must survive it.
  SetClock(0, 0, 0, 0, 0);
  game->time->minute = 5;
  camera->distance = 1;
  camera->SetAngle(2);
  info->LoadGame();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(Clock(), (std::vector<int>{5, 7, 20, 3, 8, 1302}));  // the minute is not saved
  EXPECT_EQ(camera->distance, 41.0f);
  EXPECT_EQ(camera->GetAngle(), 35.0f);
}

INSTANTIATE_TEST_SUITE_P(Forms, GameFileRoundTrip, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "File" : "StoredSettings"; });

TEST_F(GameFileTest, TheDocumentKeepsTheFormatsOrder) {
  StartMap();
  WriteSlotRaw("SG", "");
  info->SaveGame();
  pugi::xml_document doc;
  ASSERT_TRUE(eng::XmlParse(doc, SlotXml("SG"), nullptr));
  std::vector<std::string> attrs;
  for (auto a : doc.document_element().attributes()) attrs.push_back(a.name());
  EXPECT_EQ(attrs, (std::vector<std::string>{"global_cam_dis", "global_cam_ang", "th", "td", "td1", "tm", "ty"}));
}

TEST_F(GameFileTest, CameraValuesApplyOnlyWhenPresent) {
  struct Case {
    bool distance, angle;
  };
  // Two forms times four combinations, with a new scene each time, so the two camera values are
  // shown to be independent of each other.
  for (bool file : {true, false})
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
      SCOPED_TRACE(std::string(file ? "file" : "stored settings") + (c.distance ? " distance" : "") +
                   (c.angle ? " angle" : ""));
      StartMap();
      SetSaved();
      if (file) {
        std::string xml = "<root";
        if (c.distance) xml += " global_cam_dis=\"30\"";
        if (c.angle) xml += " global_cam_ang=\"50\"";
        // The clock attributes are required, so they are present in each combination and only the
        // camera's vary.
        WriteSlotXml("SG", xml + " th=\"1\" td=\"2\" td1=\"3\" tm=\"4\" ty=\"5\"/>");
      } else {
        if (c.distance) eng::Settings::SetInt("0gc_d", 30);
        if (c.angle) eng::Settings::SetInt("0gc_a", 50);
        eng::Settings::SetInt("0th", 1);
      }
      camera->distance = 9;
      // 8 is below the smallest angle a load would set. It stays 8 when no angle is stored, so the
      // limits apply to values that were read and not to the camera as it stands.
      camera->SetAngle(8);
      info->LoadGame();
      ASSERT_FALSE(info->damaged) << info->damaged_text;
      EXPECT_EQ(camera->distance, c.distance ? 30.0f : 9.0f);
      EXPECT_EQ(camera->GetAngle(), c.angle ? 50.0f : 8.0f);
      EXPECT_EQ(game->time->hour, 1);
    }
}

// What the game writes comes back as it was; a damaged slot's view is brought within the
// camera's limits (5 to 100 m, 10 to 90 degrees) instead of far off or under the map.
TEST_F(GameFileTest, ASavedViewLoadsWithinTheCamerasLimits) {
  struct Case {
    int distance, angle;
    float want_distance, want_angle;
  };
  // Distances are simply cut to 5 and 100. For angles the results fit a signed reading: 350 counts
  // as -10 and 270 as -90, so both end at 10, while 180 ends at 90. The integer extremes check
  // that the conversion does not overflow into a view outside the limits.
  const Case cases[] = {
      {5, 10, 5, 10},       {100, 90, 100, 90},    {60, 60, 60, 60},  // the game's own values
      {101, 91, 100, 90},   {4, 9, 5, 10},                            // a frame past the limits
      {0, 0, 5, 10},        {-30, 350, 5, 10},     {30, 270, 30, 10},  {30, 180, 30, 90},
      {INT_MAX, INT_MAX, 100, 90},                 {INT_MIN, INT_MIN, 5, 10},
  };
  for (bool file : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file ? "file " : "stored settings ") + std::to_string(c.distance) + ", " +
                   std::to_string(c.angle));
      StartMap();
      SetSaved();
      if (file) {
        WriteSlotXml("SG", "<root global_cam_dis=\"" + std::to_string(c.distance) + "\" global_cam_ang=\"" +
                               std::to_string(c.angle) + "\" th=\"1\" td=\"2\" td1=\"3\" tm=\"4\" ty=\"5\"/>");
      } else {
        eng::Settings::SetInt("0gc_d", c.distance);
        eng::Settings::SetInt("0gc_a", c.angle);
        eng::Settings::SetInt("0th", 1);
      }
      info->LoadGame();
      ASSERT_FALSE(info->damaged) << info->damaged_text;
      EXPECT_EQ(camera->distance, c.want_distance);
      // The angle is compared with a small tolerance, the distance exactly.
      EXPECT_NEAR(camera->GetAngle(), c.want_angle, 1e-4f);
    }
}

TEST_F(GameFileTest, ADamagedFileIsRefusedAndChangesNothing) {
  const std::string clock = " th=\"1\" td=\"2\" td1=\"3\" tm=\"4\" ty=\"5\"";
  // The four documents lack the year, have a day that is no number, have a camera distance that is
  // no number, and have a wrong root name. The third shows that an optional value may be missing
  // but not malformed.
  for (const std::string& xml :
       std::vector<std::string>{"<root th=\"1\" td=\"2\" td1=\"3\" tm=\"4\"/>",  // no year
                                "<root th=\"1\" td=\"second\" td1=\"3\" tm=\"4\" ty=\"5\"/>",
                                "<root global_cam_dis=\"far\"" + clock + "/>", "<toor" + clock + "/>"}) {
    SCOPED_TRACE(xml);
    StartMap();
    SetClock(6, 7, 1, 2, 1301);
    game->time->minute = 0;  // the map's clock ran a minute in the first frame
    camera->distance = 9;
    // Written after StartMap has run on a clean slot. The scene is therefore sound, and the
    // refusal comes from LoadGame itself.
    WriteSlotXml("SG", xml);
    SetSaved();
    info->LoadGame();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("SG0.xml"), std::string::npos) << info->damaged_text;
    EXPECT_EQ(Clock(), (std::vector<int>{0, 6, 7, 1, 2, 1301}));
    // The camera has to stay at 9 as well, even where the defect is in the clock.
    EXPECT_EQ(camera->distance, 9.0f);
  }
}

TEST_F(GameFileTest, RatingTimer) {
  StartMap();
  info->game_info->rate_time_min = 5;
  std::set<int> seen;
  // As long as no timer is stored, each call draws a new whole number from the minimum to nine
  // above it: 5 to 14 here. If the ten values are equally likely, 300 draws miss one given end
  // with a chance of about 0.9^300, so checking both ends is reliable.
  for (int i = 0; i < 300; ++i) {
    info->LoadGameInfo();
    const float t = info->game_info->rate_time;
    ASSERT_EQ(t, static_cast<int>(t));
    seen.insert(static_cast<int>(t));
  }
  EXPECT_EQ(*seen.begin(), 5);
  EXPECT_EQ(*seen.rbegin(), 14);

  // Saved as a whole number, 7.9 becomes 7.
  info->game_info->rate_time = 7.9f;
  info->SaveGameInfo();
  EXPECT_EQ(eng::Settings::GetInt("gi_r", -1), 7);
  // Set to 0 so that the 7 must come from the settings. Once a value is stored, the load takes it
  // and draws no new one.
  info->game_info->rate_time = 0;
  info->LoadGameInfo();
  EXPECT_EQ(info->game_info->rate_time, 7.0f);
}

}  // namespace
