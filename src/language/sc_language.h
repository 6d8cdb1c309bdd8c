#pragma once
// The language store on the scene object "Language": every text table of the game, one
// entry per language, and the lookup by table and row in the chosen language.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "language/language_records.h"

struct LanguageTableSet;

// The table fields in declaration order. ARRAY(name): an array of tables, SINGLE(name):
// one table. The field name is also the table's file name in content/language/.
#define SC_LANGUAGE_TABLES(ARRAY, SINGLE)                                                                            \
  ARRAY(button)                                                                                                      \
  ARRAY(shop_objects) ARRAY(gwn_open_windows) SINGLE(object_name) SINGLE(time) SINGLE(week) SINGLE(mounth)           \
      SINGLE(window_level) SINGLE(base_skills) SINGLE(skills) SINGLE(base_skills_info) SINGLE(skills_info)           \
          SINGLE(skills_type) SINGLE(skills_experience) SINGLE(skill_man_type) SINGLE(object_condition)              \
              SINGLE(object_health) SINGLE(other) SINGLE(entrance) SINGLE(entrance_info) SINGLE(object_info)         \
                  SINGLE(inventory) SINGLE(game_menu) SINGLE(fight) SINGLE(helpbox) SINGLE(product_type)             \
                      SINGLE(landscape) SINGLE(menu) SINGLE(menu_language) SINGLE(menu_question) SINGLE(menu_button) \
                          SINGLE(menu_options) SINGLE(menu_window) SINGLE(global_menu) SINGLE(team_name)             \
                              SINGLE(clan_name) SINGLE(unit_name) SINGLE(unit_type) SINGLE(unit_nation)              \
                                  SINGLE(unit_title) SINGLE(mod) SINGLE(game_mod) SINGLE(global_mod) SINGLE(map)     \
                                      SINGLE(gwn_other) SINGLE(gwn_help) SINGLE(gwn_help_simple) SINGLE(gwn_war)     \
                                          SINGLE(gwn_profit) SINGLE(gwn_mail) SINGLE(gwn_town) SINGLE(gwn_town_loss) \
                                              SINGLE(gwn_town_loss_button) SINGLE(gwn_army) SINGLE(gwn_king)         \
                                                  SINGLE(gwn_info) SINGLE(gwn_dialog) SINGLE(gwn_difficulty)         \
                                                      SINGLE(gwn_bisnes) SINGLE(gwn_siege_shop) SINGLE(gwn_spirit)   \
                                                          SINGLE(gwn_create_buisnese) SINGLE(gwn_war_reason)         \
                                                              SINGLE(gwn_advisor) SINGLE(gwn_start_history)

class sc_language : public eng::Behaviour {
  ENG_COMPONENT(sc_language, eng::Behaviour)
 public:
  // Languages every content table has an entry for (0 English ... 10 Italian).
  static constexpr int kTableLanguages = 11;
  // Languages the language menu names (11 is Thai).
  static constexpr int kMenuLanguages = 12;

  // The store created last; kept across scenes until the next one is created.
  static inline eng::Ref<sc_language> instance;
  // The language number read at creation (and set by SetLanguage), for canvas texts that
  // carry their own per-language strings.
  static inline int language_index = 0;

  // The current language number; every lookup uses it.
  int language = 0;

#define SC_LANGUAGE_ARRAY_FIELD(name) std::vector<std::shared_ptr<ClassLanguage>> name;
#define SC_LANGUAGE_SINGLE_FIELD(name) std::shared_ptr<ClassLanguage> name = std::make_shared<ClassLanguage>();
  SC_LANGUAGE_TABLES(SC_LANGUAGE_ARRAY_FIELD, SC_LANGUAGE_SINGLE_FIELD)
#undef SC_LANGUAGE_ARRAY_FIELD
#undef SC_LANGUAGE_SINGLE_FIELD

  // At creation: becomes `instance`, fills the tables from the loaded table files, and
  // picks the language (the device's on the first start, else the stored one).
  void Awake() override;

  // Row `row` of the table in the current language: the stored string, not a copy.
  // A language or row out of range (or no table) throws std::out_of_range.
  const std::string& GetText(const std::shared_ptr<ClassLanguage>& table, int row) const;
  const std::string& GetText(const ClassLanguage& table, int row) const;

  // The table the type names (the element of the two array types), then GetText. Types
  // without a table give the empty text without a lookup.
  const std::string& GetLanguageType(EnumLanguageType type, int row, int element) const;

  // Sets language_index and the stored "language" to the number, and `language` to it when
  // the tables hold it (English otherwise, so lookups keep working).
  void SetLanguage(int number);

  // Reverses every text of the entry in UTF-16 units, in place; returns the same entry.
  static std::shared_ptr<ClassString> InvertLanguageText(std::shared_ptr<ClassString> entry);

  // Editor command: empties every table (arrays keep their elements) and fills them again
  // from the table files, read afresh.
  void UpdateLanguages();

  // The language number a device language name maps to (0 for any other).
  static int DeviceLanguageNumber(const std::string& device_language);
  // The number lookups use for a stored language number: itself within the tables' range,
  // else English.
  static int TableLanguage(int number);

  static void Reflect(eng::TypeBuilder<sc_language>& t);

 private:
  void FillTables(const LanguageTableSet& set);
};

// The row's text in the language's current language, or `fallback` when there is no store
// or its table lacks the row: a short content table (the content check reports it) leaves
// a caption as it was rather than stop a window. Logged once per table row.
std::string LanguageText(const sc_language* language, std::shared_ptr<ClassLanguage> sc_language::*table, int row,
                         const std::string& fallback = {});

// One piece of a sentence: a table row (stored as the language draws it) or a literal
// written in reading order (separators, numbers, names).
struct SentencePart {
  std::string text;
  bool row = true;
};
inline SentencePart Literal(std::string text) { return {std::move(text), false}; }
// The pieces joined so the sentence reads in order. Arabic rows are stored reversed and
// drawn left to right, so in Arabic the pieces go right to left: their order is reversed,
// and so is each literal, with its brackets mirrored.
std::string Sentence(const sc_language* language, const std::vector<SentencePart>& parts);

