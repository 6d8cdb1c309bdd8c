// The placeholders of conversation texts: names, titles, forms of address, prices and the
// gender endings the Russian rows carry.
#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "dialogue/dialog_lists.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

namespace {
// Builds the final text of a conversation row by swapping placeholder symbols for game values. A
// row index is first turned into text, then the elements of a ClassDialogInsert are applied to it,
// and Insert works out the replacement for one element. Insert may itself fetch further rows, such
// as a form of address, so row lookup sits at both ends of the path. The values come from the
// shared dialogue state: the player and respondent units, script_info and script_talk_man. Missing
// state mostly yields an empty string or a zero price.
void ReplaceAll(std::string& text, const std::string& symbol, const std::string& by) {
  text = dialog_lists::Replaced(std::move(text), symbol, by);
}
}  // namespace

std::string sc_dialog::GetLanguageDialog(int _index) const { return Row(&sc_language::gwn_dialog, _index); }

std::string sc_dialog::GetLanguageDialog(int _index, const std::shared_ptr<ClassDialogInsert>& _insert) {
  return GetLanguageDialog(GetLanguageDialog(_index), _insert);
}

// A null or empty insert returns the text untouched, which also keeps the random branch from
// indexing an empty list.
std::string sc_dialog::GetLanguageDialog(std::string _text, const std::shared_ptr<ClassDialogInsert>& _insert) {
  if (!_insert || _insert->insert.empty()) return _text;
  if (_insert->type == EnumDialogElementType::random) {
    // One element is drawn and the symbols of the others stay in the text. The index relies on an
    // exclusive upper bound: three elements give 0, 1 or 2.
    const auto& e = _insert->insert[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_insert->insert.size())))];
    if (e) ReplaceAll(_text, e->symbol, Insert(*e));
    return _text;
  }
  // Elements apply in list order to the text as already changed, so a symbol brought in by an
  // earlier replacement can still be replaced by a later element.
  for (const auto& e : _insert->insert)
    if (e) ReplaceAll(_text, e->symbol, Insert(*e));
  return _text;
}

std::string sc_dialog::GetLanguageDialogInsert(int _index, const std::string& _insert_symbol,
                                               const std::string& _insert_text) {
  std::string text = GetLanguageDialog(_index);
  ReplaceAll(text, _insert_symbol, _insert_text);
  return text;
}

// The random type holds a single element here, so the draw can only give index 0. Appending a
// second element to the result would make the two alternatives rather than both being applied.
std::shared_ptr<ClassDialogInsert> sc_dialog::GetDialogInsert(EnumAnswerInsert _insert, EnumInsertUnit _unit,
                                                              const std::string& _symbol) {
  auto insert = std::make_shared<ClassDialogInsert>();
  insert->type = EnumDialogElementType::random;
  insert->insert.push_back(CreateInsert(_insert, _unit, _symbol));
  return insert;
}

// The fixed number and fixed text are not set here. A caller that fills either one overrides the
// kind, because Insert tests them first.
std::shared_ptr<ClassDialogInsertElement> sc_dialog::CreateInsert(EnumAnswerInsert _type, EnumInsertUnit _unit,
                                                                  const std::string& _symbol) {
  auto e = std::make_shared<ClassDialogInsertElement>();
  e->insert = _type;
  e->unit = _unit;
  e->symbol = _symbol;
  return e;
}

std::string sc_dialog::ClanName(int _clan) const { return script_info ? script_info->GetClanName(_clan) : std::string(); }

std::string sc_dialog::ClanNameColored(int _clan) const {
  // Clan -1 stands for a missing unit and ends here as an empty string. ClanName does no such
  // range check of its own.
  if (!script_info || _clan < 0 || static_cast<size_t>(_clan) >= script_info->clan.size() ||
      !script_info->clan[static_cast<size_t>(_clan)])
    return {};
  return Functions::GetColorText(ClanName(_clan), script_info->clan[static_cast<size_t>(_clan)]->color);
}

std::string sc_dialog::Insert(const ClassDialogInsertElement& e) {
  // Order of precedence is number, text, then kind. A number of 0 counts as unset, so a literal
  // zero has to be passed as text.
  if (e.insert_int != 0) return Colored(std::to_string(e.insert_int), 3);
  if (!e.insert_text.empty()) return Colored(e.insert_text, 3);
  // The element's unit decides only the gendered forms, the insults and the profession. Names,
  // titles, states and prices are tied to the player or the respondent whatever it says.
  const auto person = Person(e.unit);
  const bool female = person && person->man == 1;
  // The two flags differ for values other than 0 and 1: a person with man == 2 gets the male
  // endings but the insults of the not-male set. With no person both are false and male forms are
  // used.
  const bool not_male = person && person->man != 0;
  const auto by_sex = [&](int man, int woman) { return GetLanguageDialog(female ? woman : man); };
  const auto pick = [&](std::initializer_list<int> rows) {
    // For {90, 92, 94} the draw is 0 to 2, so each row of the list can come up.
    const int i = eng::Random::Range(0, static_cast<int>(rows.size()));
    return GetLanguageDialog(*(rows.begin() + i));
  };
  sc_info* info = script_info.get();
  const auto name_of = [&](const std::shared_ptr<ClassUnit>& entry) { return entry ? Colored(entry->name_text, 0) : ""; };
  const auto clan_of = [&](const std::shared_ptr<ClassGlobalMapUnit>& u) { return u ? u->clan : -1; };
  // Goes from the clan to its king index and from there to the global unit. Both indices are
  // range-checked, so a clan without a valid king gives null and the callers return an empty
  // string.
  const auto king_of = [&](int clan) -> std::shared_ptr<ClassGlobalMapUnit> {
    if (!info || clan < 0 || static_cast<size_t>(clan) >= info->clan.size() || !info->clan[static_cast<size_t>(clan)])
      return nullptr;
    const int k = info->clan[static_cast<size_t>(clan)]->king;
    return k >= 0 && static_cast<size_t>(k) < info->global_unit.size() ? info->global_unit[static_cast<size_t>(k)]
                                                                       : nullptr;
  };
  const auto king_name = [&](int clan) {
    const auto k = king_of(clan);
    return k && info ? Colored(info->GetGlobalUnitName(k), 0) : std::string();
  };
  const auto king_title = [&](int clan) {
    const auto k = king_of(clan);
    if (!k || !info) return std::string();
    // Only the name is put inside the colour tag; the title goes in front of it as GetTitle
    // returns it.
    return GetTitle(k) + " <color=" + ColorTag(0) + ">" + info->GetGlobalUnitName(k) + "</color>";
  };
  // Without a respondent the level is 0, so all four price and wage kinds show 0.
  const auto level = respondent ? respondent->level : 0;
  switch (e.insert) {
    case EnumAnswerInsert::none:
      return {};
    case EnumAnswerInsert::player:
      return name_of(unit_player);
    case EnumAnswerInsert::stranger:
      return by_sex(39, 40);
    case EnumAnswerInsert::sir_madam:
      return by_sex(41, 42);
    case EnumAnswerInsert::sir_lady:
      return by_sex(43, 44);
    case EnumAnswerInsert::respondent_name:
      return name_of(unit_respondent);
    case EnumAnswerInsert::title:
      return GetTitle(global_player);
    case EnumAnswerInsert::respondent_title:
      return GetTitle(global_respondent);
    case EnumAnswerInsert::state:
      return ClanNameColored(clan_of(global_player));
    case EnumAnswerInsert::respondent_state:
      return ClanNameColored(clan_of(global_respondent));
    case EnumAnswerInsert::possessions:
      if (global_player && !global_player->name_home.empty()) return Colored(global_player->name_home, 2);
      // Only the player has a fallback row for lacking a home; the respondent's version gives an
      // empty string.
      return GetLanguageDialog(59);
    case EnumAnswerInsert::respondent_possessions:
      if (global_respondent && !global_respondent->name_home.empty()) return Colored(global_respondent->name_home, 2);
      return {};
    case EnumAnswerInsert::home_state:
      return global_player ? ClanNameColored(global_player->old_clan) : std::string();
    case EnumAnswerInsert::respondent_home_state:
      return global_respondent ? ClanNameColored(global_respondent->old_clan) : std::string();
    case EnumAnswerInsert::king:
      return king_name(clan_of(global_player));
    case EnumAnswerInsert::respondent_king:
      return king_name(clan_of(global_respondent));
    case EnumAnswerInsert::king_title:
      return king_title(clan_of(global_player));
    case EnumAnswerInsert::respondent_king_title:
      return king_title(clan_of(global_respondent));
    case EnumAnswerInsert::traitor_insult:
      return not_male ? pick({90, 92, 94}) : pick({89, 91, 93});
    case EnumAnswerInsert::ending_l_la:
      // The endings are literals, not language rows, so they stay Cyrillic whichever language the
      // surrounding row is in.
      return female ? "а" : "";
    case EnumAnswerInsert::ending_sya_as:
      return female ? "ась" : "ся";
    case EnumAnswerInsert::ending_en_na:
      return female ? "на" : "ен";
    case EnumAnswerInsert::scoundrel_insult:
      return not_male ? pick({96, 108, 110}) : pick({95, 107, 109});
    case EnumAnswerInsert::profession:
      return GetProfession(person);
    case EnumAnswerInsert::hero_price:
      // Level times the base price: level 3 at a price of 100 shows 300. When script_info is set,
      // its hero_info must be set too.
      return Colored(std::to_string(level * (info ? info->hero_info->price : 0)), 4);
    case EnumAnswerInsert::hero_wage:
      return Colored(std::to_string(level * (info ? info->hero_info->week_price : 0)), 4);
    case EnumAnswerInsert::soldier_price: {
      // The unit price is the seventh entry of the talk man's dialog list, hence the size test.
      // Level 2, price_index 3 and a price of 50 show 300.
      const int price = script_talk_man && script_talk_man->dialog.size() > 6 ? script_talk_man->dialog[6] : 0;
      return Colored(std::to_string(level * (respondent ? respondent->price_index : 0) * price), 4);
    }
    case EnumAnswerInsert::soldier_wage:
      // The wage uses a fixed factor of 10 instead of the talk man's entry: level 2 with
      // price_index 3 shows 60.
      return Colored(std::to_string(level * (respondent ? respondent->price_index : 0) * 10), 4);
    case EnumAnswerInsert::ending_ets_ka:
      return female ? "ка" : "ец";
    case EnumAnswerInsert::ending_ik_itsa:
      return female ? "ица" : "ик";
    case EnumAnswerInsert::milord_milady:
      return by_sex(199, 202);
    case EnumAnswerInsert::sovereign:
      return by_sex(200, 203);
    case EnumAnswerInsert::majesty_excellency:
      return by_sex(201, 204);
    default:  // fame ... lords_support and kinds outside the table
      // The empty result still replaces the symbol, so an unhandled kind vanishes from the text
      // instead of showing its placeholder.
      return {};
  }
}
