#pragma once
// The campaign database on "Info", in every campaign, battle, arena and town scene: the
// authored content of the campaign, the player's and the campaign's running state, the
// load chain and the saving of the ten save slots, and the campaign's rules (money,
// inventory, prices, skills, names, clan queries).
//
// The code is split by concern: sc_info.cpp (start-up, load chain, Save), and one file per
// slot file and per group of rules (sc_info_<name>.cpp).
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/resources.h"
#include "data/save_slot.h"

class sc_global_game;
class sc_global_unit;
class sc_global_build;
class sc_clan_ai;
class sc_info_simple;
class sc_language;
class ClassLanguage;

// Weapon class of a soldier type (indexed by EnumSoldierTypes in sc_info.soldier_type).
enum class EnumSoldierGlobalTypes {
  none = -1,
  recruit = 0,
  swordsman = 1,
  spearman = 2,
  axeman = 3,
  archer = 4,
  crossbowman = 5,
  fencer = 6,
  shooter = 7,
  thrower = 8
};
// Experience level of a soldier type (same index).
enum class EnumSoldierExperienceType { none = -1, recruit = 0, ordinary = 1, trained = 2, experienced = 3, elite = 4 };

// The experience a unit of `level` needs for the next one. A level below 1 (a unit never
// levelled) takes the first entry and a level past the table the last; an empty table, 0.
int ExperienceThreshold(const ClassAllSkillInfo& s, int level);

class sc_info : public eng::Behaviour {
  ENG_COMPONENT(sc_info, eng::Behaviour)
 public:
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;

  // ---- player state (main file) ----
  std::string player_name;
  std::string money_current;  // Base64 of the decimal text of money: the copy a change starts from
  int money = 0;
  int dept = 0;  // debt, zero or negative
  int fame = 0;
  int respect = 0;
  int throne = 0;
  int lord_support = 0;
  int spirit = 0;
  int spirit_count = 0;
  int squad_stamina = 0;
  int squad_stamina_temp = 0;
  int difficulty = 0;
  int max_price_level = 0;
  int info_king_fame = 500;
  int info_king_respect = 300;
  int info_warlord_fame = 150;
  int info_warlord_respect = 100;
  int save_index = 0;
  bool add_level = false;
  List<ClassInventory> inventory;  // by EnumInventoryType 0..5
  std::vector<int> inventory_max;
  std::vector<int> inventory_not_sell_index;
  std::vector<int> inventory_not_sell_min;
  std::shared_ptr<ClassSaveInfo> save_info = std::make_shared<ClassSaveInfo>();
  std::shared_ptr<ClassGameInfo> game_info = std::make_shared<ClassGameInfo>();
  std::shared_ptr<ClassGlobalMapUnit> player_global_unit;
  std::shared_ptr<ClassGlobalUnit> player_unit;
  std::shared_ptr<ClassClan> player_clan;
  float overall_speed = 0;
  int overall_capacity = 0;

  // ---- authored content ----
  // The content database folder under content/ this scene's campaign reads at creation
  // (content_db); empty: the scene carries its own copy of the content.
  std::string content;
  List<ClassUnit> unit;  // entry 1 is the player
  List<ClassUnitInfo> unit_info;
  List<ResourcesTransforms> res_head, res_head_player, res_hair, res_hair_player;
  List<ResourcesTextures> res_tex_face, res_unit_photo;
  std::shared_ptr<ResourcesTransforms> res_icon, res_icon_camp;
  std::shared_ptr<ResourcesTextures> res_icon_difficulty;
  std::shared_ptr<ResourcesSprites> res_sprite_difficulty;
  std::shared_ptr<ResourcesTransform> head_fps;
  std::shared_ptr<ResourcesTransforms> hand;
  std::vector<eng::Color> color_hair, color_player_hair;
  std::vector<int> player_heads, player_faces;
  std::vector<eng::AssetRef<eng::Sprite>> sprite_bar;
  eng::Ref<eng::Transform> global_unit_ob;  // template of a map army
  eng::Ref<eng::Transform> clan_ai_ob;      // template of a clan AI
  List<ClassObject> objects;
  List<ClassProduct> product;
  List<ClassProductPrice> product_price;
  List<ClassBuisneseCreate> buisnese_create;
  List<ClassFlag> flag;
  List<ClassInt> weapon_anim;
  List<ClassBodyType> body_type;
  List<ClassClanSquadType> squad_type;
  List<ClassObjectCondition> object_condition;
  List<ClassCultureProduct> culture_product;
  List<ClassBook> book;
  std::vector<EnumSoldierGlobalTypes> soldier_type;
  std::vector<EnumSoldierExperienceType> soldier_experience_type;
  List<ClassMod> mod_type;
  List<ClassClan> clan;  // position = EnumClanName
  List<ClassMap> global_map;
  List<ClassDifficulty> difficulties;
  List<ClassStartHistory> start_history;
  std::shared_ptr<ClassInfo> info = std::make_shared<ClassInfo>();
  std::shared_ptr<ClassAllSkillInfo> skill_info = std::make_shared<ClassAllSkillInfo>();
  std::shared_ptr<ClassHeroInfo> hero_info = std::make_shared<ClassHeroInfo>();
  std::shared_ptr<ClassGlobalUnitInfo> global_unit_info = std::make_shared<ClassGlobalUnitInfo>();
  int copy_global_units_s = 0, copy_global_units_e = 0, copy_clan = 0, paste_clan = 0;

  // ---- live campaign state ----
  List<ClassGlobalMapUnit> global_unit;  // every map unit; position = its index
  std::vector<eng::Ref<eng::Transform>> global_unit_transform;
  std::vector<eng::Ref<sc_clan_ai>> clan_ai;
  std::shared_ptr<ClassMod> current_mod;
  EnumMod mod{};

  // ---- scene references, switches and paths ----
  eng::Ref<sc_global_game> script_global_game;  // empty outside the campaign map
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_unit> script_global_player;
  bool load = false;           // editor switch: saving writes nothing
  bool load_old_type = false;  // editor switch: every slot file in the stored-settings form
  bool load_characters = false;
  bool load_clan_units = false;
  bool save = false;
  int save_unit = 0, load_num = 0, unit_num = 0;
  std::string save_path;
  std::string log_text;
  // Set when the slot's files could not be read (damaged_text says why); nothing of the
  // campaign was changed and nothing is saved over them.
  bool damaged = false;
  std::string damaged_text;

  // ---- start-up and load chain (sc_info.cpp) ----
  void Awake() override;
  void Start() override;
  // Reads the content database named by `content`; false (logged, nothing changed) when it
  // could not be read.
  bool LoadContent();
  // The whole load chain; refuses a damaged slot before changing anything.
  void CreateGlobalUnits();
  void LoadPlayer();
  void LoadAvatar();
  void LoadEnd();
  // Writes the whole slot, all files together; nothing when `load` is set.
  void Save();
  void FindSavePath();
  void LoadMod();
  void LoadSetting();
  static std::string Encode(const std::string& text) { return save_slot::Encode(text); }
  static std::string Decode(const std::string& text) { return save_slot::Decode(text).value_or(std::string()); }
  // Checks that every file the load chain would read decodes, parses and holds the keys
  // its reader needs; false with damaged_text set otherwise.
  bool CheckSlot();
  // Checks the files CheckSlot found in the older stored form, once the map's units and
  // buildings are known (the older form is addressed by them); false when damaged.
  bool CheckOldForms();
  // The slot cannot be used: nothing more is loaded and nothing is saved over it; logged
  // and told to the player.
  void MarkDamaged(const std::string& why);
  // A line for the player on the campaign map's info list (logged elsewhere).
  void TellPlayer(const std::string& text) const;

  // ---- main file (sc_info_main.cpp) ----
  void LoadMain();
  void SaveMain();
  void LoadOldLevel(int level);
  // ---- game file (sc_info_game.cpp) ----
  void LoadGameInfo();
  void LoadGame();
  void SaveGameInfo();
  void SaveGame();
  // ---- set-up after loading (sc_info_setup.cpp) ----
  void CreateClanAI();
  void CheckTribute();
  void AddGlobalUnits();
  void SetGlobalOwners();
  void CreateLord(const std::shared_ptr<ClassGlobalMapUnit>& unit);
  void ColculateShips();
  void ColculateInventoryMax();
  void SetFPS();
  std::shared_ptr<ClassGlobalUnit> GetClanUnit(const ClassGlobalTypeUnit& entry) const;
  std::shared_ptr<ClassGlobalUnit> GetClanUnit(const ClassUnitIndex& index) const;
  std::shared_ptr<ClassGlobalUnit> GetClanUnit(int clan, int type) const;
  // ---- map armies file and its edits (sc_info_units.cpp) ----
  void LoadUnits();
  void CreateUnits();
  void LoadPlayerUnits();
  void SaveUnits();
  void SaveFihtUnits(const List<ClassGlobalMapUnit>& units);
  void AddSolder(int clan, int type);
  void AddHero(int clan, int type);
  bool CheckHero(int clan, int type);
  int GetSaveMaxSolders();
  // ---- clans file (sc_info_clans.cpp) ----
  void LoadClans();
  void SaveClans();
  void LoadClanName(const std::shared_ptr<ClassClan>& _clan);
  void LoadClanUnitNames(const std::shared_ptr<ClassClan>& _clan);
  void LoadClanProducts(const std::shared_ptr<ClassClan>& _clan);
  // ---- clan units file (sc_info_clan_units.cpp) ----
  void LoadClanUnits();
  void SaveClanUnits();
  // ---- characters file (sc_info_characters.cpp) ----
  void LoadCharacters();
  void SaveCharacters();
  // ---- businesses file (sc_info_business.cpp) ----
  void SaveBusiness();
  void LoadBusiness();
  List<ClassBuildBuisnes> GetLoadBusiness(int clan, int unit);

  // Document checks for CheckSlot: each walks its file as its reader would, keeps the
  // values it read in the Source for the reader (save_slot::Stage) and throws
  // save_slot::SlotDamaged on a missing or bad key; none changes the campaign.
  void CheckMainFile(const save_slot::Source& s) const;
  void CheckGameFile(const save_slot::Source& s) const;
  void CheckUnitsFile(const save_slot::Source& s) const;
  void CheckClansFile(const save_slot::Source& s) const;
  void CheckClanUnitsFile(const save_slot::Source& s) const;
  void CheckCharactersFile(const save_slot::Source& s) const;
  void CheckBusinessFile(const save_slot::Source& s) const;

  // ---- money, experience, levels, fame (sc_info_money.cpp) ----
  void AddMoney(int amount);
  bool CheckMoney(int amount) const { return money >= amount; }
  void PayDept();
  void AddExperience(int amount);
  void AddExperience(const std::shared_ptr<ClassGlobalUnit>& unit, int amount);
  void AddLevel(const std::shared_ptr<ClassGlobalUnit>& unit);
  void RedoLevel();
  void AddFullExp();
  void AddFame(int) {}
  void SetKing(sc_global_unit* unit, int office);
  void SetPlayerName(const std::string& name);
  void ResetLordDialog();
  void ResetClanTribute();
  void AddLogText(const std::string& text) { log_text += text; }
  void SaveStreamWriter();

  // ---- inventory and condition (sc_info_inventory.cpp) ----
  void AddInventoryOld(int inventory, int object, int condition, int health);
  void AddInventory(int inventory, const std::shared_ptr<ClassInventoryItem>& item);
  bool AddInventory(EnumInventoryType inventory, const std::shared_ptr<ClassInventoryItem>& item);
  void RemoveInventoryType(const std::shared_ptr<ClassItemInventoryType>& item);
  List<ClassInventoryItem>& GetInventory(int type);
  std::vector<int> GetInventoryItem(int inventory) const;
  bool CheckObjectInInventory(int object) const;
  List<ClassInventoryItem> CheckObjectsInInventory(EnumInventoryType inventory, int object) const;
  List<ClassInventoryItem> CheckTypesInInventory(EnumInventoryType inventory, int type) const;
  bool CheckTypeInInventory(int type) const;
  bool CheckTypeInInventory(int type, int type2) const;
  int GetItemConditionInfo(const std::shared_ptr<ClassInventoryItem>& item, float value) const;
  int GetItemConditionInfo(const std::shared_ptr<ClassInventoryItem>& item, int info) const;
  std::string GetItemCondition(const std::shared_ptr<ClassInventoryItem>& item) const;

  // ---- prices and trade (sc_info_prices.cpp) ----
  int CalculateItemPrice(const std::shared_ptr<ClassInventoryItem>& item, float factor);
  int CalculateItemPrice(const std::shared_ptr<ClassInventoryItem>& item, int count);
  int CalculateItemPrice(const std::shared_ptr<ClassInventoryItem>& item, sc_global_build* build, bool trade_factor,
                         bool buy);
  float GetPriceFactor(int count, int count_normal) const;
  int GetPricePercent(int count, int count_normal) const;
  int GetPricePercent(sc_global_build* build, EnumProductPriceType product_type) const;
  float GetPriceBuildFactor(sc_global_build* build, EnumProductPriceType price_type) const;
  float GetTradeFactor(bool buy) const;
  float GetTradeFactor(const std::shared_ptr<ClassInventoryItem>& item, sc_global_build* build, bool buy) const;
  int GetTradePercent(bool buy) const;
  int GetTradePercent(const std::shared_ptr<ClassInventoryItem>& item, sc_global_build* build, bool buy) const;
  void AddTradeFactor(int price);
  int GetUnitArmorPrice(const std::shared_ptr<ClassGlobalUnit>& unit) const;
  int CalculateArmor(const std::shared_ptr<ClassGlobalUnit>& unit, bool weapon, bool random) const;
  int CalculateArmor(const std::shared_ptr<ClassGlobalUnit>& unit, bool weapon) const;

  // ---- skills (sc_info_skills.cpp) ----
  bool CheckSkillPermissionSimple(const std::shared_ptr<ClassGlobalUnit>& unit, int object) const;
  std::shared_ptr<ClassReturnSkillPermission> CheckSkillPermission(const std::shared_ptr<ClassGlobalUnit>& unit,
                                                                   int object) const;
  int GetSkillType(const std::shared_ptr<ClassGlobalUnit>& unit) const;
  int GetSkill(EnumSkill skill) const;
  int GetBaseSkill(EnumBaseSkill skill) const;
  int GetSkillFactor(EnumSkill skill) const;
  int GetLidership() const;
  int GetMaxSolders() const;
  int GetMaxSolders(const std::shared_ptr<ClassGlobalUnit>& unit) const;
  int GetPrisonerFactor() const;
  int GetPrisonersCount() const;
  void SetHealthUnit(const std::shared_ptr<ClassGlobalUnit>& unit) const;
  void AddScoreHealthUnit(const std::shared_ptr<ClassGlobalUnit>& unit, int score) const;
  void AddHealthUnit(const std::shared_ptr<ClassGlobalUnit>& unit, int score) const;
  void SetSquadSkills(const std::shared_ptr<ClassGlobalMapUnit>& army) const;
  std::shared_ptr<ClassReturnSquadSkill> SetSquadSkill(const std::shared_ptr<ClassGlobalMapUnit>& army,
                                                       EnumSkill skill) const;

  // ---- names and object texts (sc_info_names.cpp) ----
  std::string GetGlobalUnitName(const std::shared_ptr<ClassGlobalMapUnit>& unit) const;
  std::string GetUnitName(const std::shared_ptr<ClassGlobalUnit>& unit) const;
  std::string GetUnitName(const std::shared_ptr<ClassGlobalTypeUnit>& entry) const;
  std::string GetUnitName(const std::shared_ptr<ClassGlobalTypeUnitSimple>& entry) const;
  std::string GetUnitName(const std::shared_ptr<ClassGlobalTypeUnit>& entry,
                          const std::shared_ptr<ClassGlobalMapUnit>& army) const;
  std::string GetClanName(int clan) const;
  std::string GetObjectInfo(const std::shared_ptr<ClassInventoryItem>& item) const;

  // ---- clan, army and difficulty queries (sc_info_queries.cpp) ----
  // The relation record of the two clans; nullptr when the era has none for the pair (their
  // respect_clan entry is then 0, which must not be read as record 0's state).
  std::shared_ptr<ClassClanRespect> GetRespectRecord(int clan1, int clan2) const;
  bool GetClanWar(int clan1, int clan2) const;
  bool GetClanUnion(int clan1, int clan2) const;
  int GetClanRespect(int clan1, int clan2) const;
  bool GetClanWarGlobalUnits(const std::vector<eng::Ref<sc_global_unit>>& units, int clan) const;
  int GetDifficulty() const { return difficulty; }
  int GetDifficultyInvert() const { return 5 - difficulty; }
  std::shared_ptr<ClassDifficulty> GetDifficultyClass() const;
  List<ClassGlobalUnit> GetSoldiers(const List<ClassGlobalUnit>& units) const;
  List<ClassGlobalUnit> GetCharacters(const List<ClassGlobalUnit>& units) const;
  List<ClassGlobalUnit> GetHeroes(const List<ClassGlobalUnit>& units) const;
  int ColculateCharacters(const std::shared_ptr<ClassGlobalMapUnit>& army) const;
  bool CheckSiegeWeapon() const;
  bool KillTypeUnit(const std::shared_ptr<ClassGlobalMapUnit>& army, const std::shared_ptr<ClassGlobalTypeUnit>& entry,
                    const std::shared_ptr<ClassAutoFightUnit>& loss, int side) const;
  bool KillHorse(const std::shared_ptr<ClassGlobalUnit>& unit, const std::shared_ptr<ClassGlobalMapUnit>& army) const;

  // ---- content authoring commands (sc_info_commands*.cpp) ----
  // Editor-time rules that rewrite the authored content; the running game never calls
  // them. Each checks what it needs first: on content too small for it, it logs why,
  // sets command_refusal and changes nothing. Each logs its own name when it has run.
  std::string command_refusal;  // why the last command refused; empty when it ran
  void CommandSetUnitType();
  void CommandSetGameModToClan();
  void CommandSetHealthUnits();
  void CommandSetRandomSkills() {}
  void CommandSetLordsSkills() {}
  void CommandSetSingleSkill() {}
  void CommandSetObjectCondition();
  void CommandSetObjectHealth();
  void CommandResetObjectsNew();
  void CommandSetObjectNewFalse();
  void CommandSetObjectPriceType();
  void CommandAddObjectInfo();
  // Price, then required level (a horse's reads its price), then stamina.
  void CommandSetObjectALLInfo();
  void CommandSetObjectPrice();
  void CommandSetObjectSkillInfo();
  void CommandSetWeaponStamina();
  void CommandSetObjectGlobalType();
  void CommandSetItems();
  void CommandSetUnitNativeClan();
  void CommandSetCultureProduct();
  void CommandSetCommandersAndResetUnits();
  void CommandSetUnitCharacter();
  void CommandSetCommanders();
  void CommandAddUnitProfiles();
  // The 661 Russian names by name_index: the unit-name table's Russian rows (the language
  // object's, empty texts without one), entry 0 the player.
  std::vector<std::string> CommandAddNames() const;
  // Draws from the game's generator: seed it first for a repeatable run.
  void CommandSetRandomUnits();
  void CommandSetUnitsRange();
  void CommandSetBanditsCommanders();
  // 100 growing by 1.2 in single precision, truncated; the array keeps its length.
  void CommandSetExperienceMax();
  void CommandCalculatePriceCount();
  // Equipment of soldier types, lords, start histories and online modes.
  void CommandSetClanWeapon();
  void SetSoldierTypeWeapon(EnumSoldierGlobalTypes _type, const std::shared_ptr<ClassGlobalUnit>& _unit);
  void SetSoldierTypeWeaponArab(EnumSoldierGlobalTypes _type, const std::shared_ptr<ClassGlobalUnit>& _unit);
  void SetClanBooty(int _clan);
  // Draws from the game's generator.
  void CommandSetLordsWeapon();
  void SetLordsSpear(const std::shared_ptr<ClassGlobalUnit>& _unit, int _spear, int _spear_big);
  // Needs a CommanderHelper with its profile set on the same object; else does nothing.
  void CommandUpdateModArmor();
  void CommandSetHistory();
  // Logs the refusal and keeps it in command_refusal; true when `problem` is not empty.
  bool RefuseCommand(const char* command, const std::string& problem);
  // ---- end of content authoring commands ----

  // ---- shared helpers ----
  // Text `row` of `table` in the current language ("" without a language object).
  std::string Text(const std::shared_ptr<ClassLanguage>& table, int row) const;
  // The language object's tables; nullptr without one.
  const sc_language* Lang() const;
  // The slot's file form for a writer, and where its document goes: into the open batch
  // of a full Save, else straight to the file.
  bool WritesFile(const char* prefix) const { return save_slot::WritesFile(prefix, save_index, load_old_type); }
  // False (logged, the player told) when the file could not be written.
  bool WriteDocument(const char* prefix, const pugi::xml_document& doc);
  // True (and logged) when the slot is damaged: a writer then leaves the slot's files and
  // stored settings as they are. `what` names the part ("the clans").
  bool RefuseSave(const char* what) const;
  // Opens a slot file for a reader and, for the file form, runs its Check*File; false (and
  // damaged set, logged) when the file is damaged. A reader that got true may read every
  // key its check covered without further tests, or take the values its check staged.
  bool OpenSlotFile(save_slot::Source& s, const char* prefix, bool require_saved = true);

  static void Reflect(eng::TypeBuilder<sc_info>& t);

 private:
  std::string OldMarker(std::string_view prefix) const;
  std::string LateOldMarker(std::string_view prefix) const;
  save_slot::Batch* batch_ = nullptr;  // open during Save
  // The documents CheckSlot read, handed to the first reader of each file instead of
  // reading and checking it again; dropped by any write and when the scene has started.
  std::vector<std::unique_ptr<save_slot::Source>> checked_;
  // The files CheckSlot found in the older stored form (prefix, the file is there but empty).
  std::vector<std::pair<std::string, bool>> old_forms_;
  // Runs one step of loading; an exception marks the slot damaged. False when the slot is
  // (or became) damaged.
  bool LoadStep(const char* name, void (sc_info::*step)());
};
