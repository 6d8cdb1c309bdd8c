// sc_info: the clans file (war timers, tributes, clan AI squads, building history, the
// relations of the era) and the clan look-up data built on every campaign load.
#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "campaign/map/sc_clan_ai.h"
#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/log.h"
#include "language/sc_language.h"

namespace {

using info_parts::ClanElement;
using info_parts::Num;

// Length of each clan's soldier_type table. LoadClanUnitNames indexes that table with at(), so a
// squad type above 96 throws.
constexpr int kSquadTypes = 97;  // values of EnumSquadTypes
constexpr int kStatBuildings = 5;

// Clan number `c` of the content; a number outside the list is a range error.
const std::shared_ptr<ClassClan>& ClanAt(const sc_info::List<ClassClan>& clans, long long c) {
  // A null slot counts as outside the list, so callers can dereference the result without a test
  // of their own. The number is a position in the list, which the code keeps apart from the clan's
  // `index`.
  if (c < 0 || static_cast<size_t>(c) >= clans.size() || !clans[static_cast<size_t>(c)])
    throw std::out_of_range("clan " + Num(c) + " is not in the clan list");
  return clans[static_cast<size_t>(c)];
}

std::string SquadElement(size_t i) { return "ai_" + Num(static_cast<long long>(i)); }
std::string StatElement(int j) { return "sb_" + Num(j); }
// The prefix also begins with "re_", the one respect elements use, so relation 3 has both
// "re_st_3" and "re_3" under the same root.
std::string StateElement(size_t m) { return "re_st_" + Num(static_cast<long long>(m)); }
std::string RespectElement(size_t m) { return "re_" + Num(static_cast<long long>(m)); }

// Old-form key names.
std::string ClanKey(const char* name, const ClassClan& cl) { return name + Num(cl.index); }
// The underscore keeps the two numbers apart: clan 1, building 12 is "csb1_12" and clan 11,
// building 2 is "csb11_2".
std::string StatKey(const ClassClan& cl, size_t j) {
  return "csb" + Num(cl.index) + "_" + Num(static_cast<long long>(j));
}
std::string RecordKey(const char* name, size_t m) { return name + Num(static_cast<long long>(m)); }

// The file's values, read by CheckClansFile: the era's clans in order, then the relations.
struct ClansRead {
  // Whole numbers as the file keeps them; the loader turns the timer back into a float.
  struct Squad {
    int doing, lords, target, timer;
    eng::Vector3 position;
  };
  struct Clan {
    int position;  // in the content's clan list
    int war_time, tribute, tribute_my;
    // Empty when the attribute is missing, which leaves the AI's squads alone on load. A stored 0
    // is different: it empties the list.
    std::optional<int> squads;  // "ai_c"
    // Start of this clan's run in the shared list. Counts of 2, 0 and 3 give starts 0, 2 and 2.
    size_t squads_at;           // in `squads`
    int stat[kStatBuildings];
  };
  std::vector<Clan> clans;
  std::vector<Squad> squads;
  std::vector<std::pair<int, int>> relations;  // state, respect
};

}  // namespace

// Works in three steps: open the file, rebuild the look-up data from the content, then lay the
// saved values over the clans and relations. The look-up data is rebuilt whatever form the slot
// has, a new campaign included.
void sc_info::LoadClans() {
  if (!current_mod) {
    eng::LogError("Info: no era is chosen; the clans are not prepared");
    return;
  }
  // Opened first so that a damaged file leaves every clan as it was.
  save_slot::Source s;
  if (!OpenSlotFile(s, "SC")) return;
  const ClassMod& era = *current_mod;

  // The town characters' names, with the squad table the scene gave the clan.
  LoadClanUnitNames(ClanAt(clan, 4));
  // Each clan of the era is looked up through ClanAt, so a number the content lacks throws here
  // before any saved value is applied.
  for (int c : era.all_clans) {
    const auto& cl = ClanAt(clan, c);
    // Must come before LoadClanUnitNames, which fills this table only when it is not empty. Squad
    // types that no unit type of the clan has keep 0.
    cl->soldier_type.assign(kSquadTypes, 0);
    LoadClanName(cl);
    LoadClanUnitNames(cl);
    LoadClanProducts(cl);
  }

  // Squad lotteries: position k as often as its share. Rebuilt, so a second load does not
  // weigh every entry twice.
  for (const auto& set : squad_type) {
    if (!set) continue;
    for (const auto& make_up : set->squad) {
      if (!make_up) continue;
      make_up->procent.clear();
      for (size_t k = 0; k < make_up->squad.size(); ++k) {
        // Shares of 2, 0 and 1 give the list 0, 0, 2, so an even draw from it picks position 0
        // twice as often as position 2. A share of zero or less adds nothing.
        const int times = records::Need(make_up->squad[k], "squad unit").procent;
        for (int n = 0; n < times; ++n) make_up->procent.push_back(static_cast<int>(k));
      }
    }
  }

  // Relation table over every clan of the content, not only the era's: 0 where the pair
  // has no record (the queries check that the record really names the pair).
  for (const auto& cl : clan)
    if (cl) cl->respect_clan.assign(clan.size(), 0);
  // The table holds the record's position, entered from both sides: record 3 between clans 1 and 4
  // puts 3 in clan 1's slot 4 and in clan 4's slot 1. If two records name the same pair, the later
  // one wins.
  for (size_t m = 0; m < era.clan_respect.size(); ++m) {
    const ClassClanRespect& r = records::Need(era.clan_respect[m], "relation record");
    const int c1 = static_cast<int>(r.clan1), c2 = static_cast<int>(r.clan2);
    ClanAt(clan, c1)->respect_clan.at(static_cast<size_t>(c2)) = static_cast<int>(m);
    ClanAt(clan, c2)->respect_clan.at(static_cast<size_t>(c1)) = static_cast<int>(m);
  }

  // The look-up data above does not depend on the slot; from here on only saved values are
  // written.
  switch (s.form) {
    case save_slot::Form::New:
      // A new campaign has nothing stored, so timers, tributes and relations stay as the content
      // set them.
      break;
    case save_slot::Form::Old:
      for (int c : era.all_clans) {
        ClassClan& cl = *ClanAt(clan, c);
        // Keys are spelled with the clan's own `index`, as SaveClans does, not with its position
        // in the list.
        cl.war_time = save_slot::OldInt(save_index, ClanKey("cwt", cl));
        cl.tribute = save_slot::OldInt(save_index, ClanKey("ct", cl));
        cl.tribute_my = save_slot::OldInt(save_index, ClanKey("ctm", cl));
        // The older form keeps no squads: the AI keeps the empty list it was created with.
        cl.stat_buildings.clear();
        // The list was cleared first, so it ends with exactly five entries however often a
        // campaign is loaded.
        for (int j = 0; j < kStatBuildings; ++j)
          cl.stat_buildings.push_back(save_slot::OldInt(save_index, StatKey(cl, static_cast<size_t>(j))));
      }
      for (size_t m = 0; m < era.clan_respect.size(); ++m) {
        // Dereferenced without a test because the relation table loop above already demanded every
        // one of these records.
        ClassClanRespect& r = *era.clan_respect[m];
        r.state = static_cast<EnumClanRespectType>(save_slot::OldInt(save_index, RecordKey("crs", m)));
        r.respect = save_slot::OldInt(save_index, RecordKey("crl", m));
      }
      break;
    case save_slot::Form::Xml: {
      // What the check read; again if the era changed since.
      auto fits = [&] {
        // The staged values match the era by position only, so they fit when the era lists the
        // same clans in the same order and has as many relations. Clans 1, 2 against 2, 1 is a
        // mismatch, though the sizes agree.
        const ClansRead* r = save_slot::Staged<ClansRead>(s);
        if (!r || r->clans.size() != era.all_clans.size() || r->relations.size() != era.clan_respect.size())
          return false;
        for (size_t i = 0; i < r->clans.size(); ++i)
          if (r->clans[i].position != era.all_clans[i]) return false;
        return true;
      };
      // A repeated check stages its values afresh, which is why they are fetched only after this
      // line.
      if (!fits()) CheckClansFile(s);
      // Staged values surely exist here: the check leaves without staging only when there is no
      // era or the form is the older one, and neither holds in this branch.
      const ClansRead& r = *save_slot::Staged<ClansRead>(s);
      for (const ClansRead::Clan& x : r.clans) {
        // `position` is the number from the era's list, so it goes through ClanAt and not through
        // the clan's `index`.
        ClassClan& cl = *ClanAt(clan, x.position);
        cl.war_time = x.war_time;
        cl.tribute = x.tribute;
        cl.tribute_my = x.tribute_my;
        // Needs both an AI object to fill and a count in the file. If either is missing, the
        // squads stay as they are.
        if (cl.clan_ai && x.squads) {
          auto& squads = cl.clan_ai->squad;
          // The saved squads replace the present ones; without this a second load would append
          // them again.
          squads.clear();
          for (size_t i = x.squads_at; i < x.squads_at + static_cast<size_t>(*x.squads); ++i) {
            const ClansRead::Squad& q = r.squads[i];
            auto squad = std::make_shared<ClassClanSquad>();
            squad->doing = q.doing;
            squad->lords_count = q.lords;
            squad->target_index = q.target;
            // Only whole units of the timer survive a save, because SaveClans cuts the value
            // before it stores it.
            squad->timer = static_cast<float>(q.timer);
            squad->target_position = q.position;
            squads.push_back(std::move(squad));
          }
        }
        // Replaces the whole history with the five stored numbers, whatever length it had.
        cl.stat_buildings.assign(std::begin(x.stat), std::end(x.stat));
      }
      for (size_t m = 0; m < era.clan_respect.size(); ++m) {
        // Record m takes pair m. The sizes agree because `fits` compared them or the check just
        // built the pairs from this era.
        ClassClanRespect& rel = *era.clan_respect[m];
        rel.state = static_cast<EnumClanRespectType>(r.relations[m].first);
        rel.respect = r.relations[m].second;
      }
      break;
    }
  }
}

// Writes what LoadClans reads back, in the form WritesFile picks. Without an era there are no
// clans to go through, so it returns at once.
void sc_info::SaveClans() {
  if (!current_mod) return;
  if (RefuseSave("the clans")) return;
  const ClassMod& era = *current_mod;
  if (WritesFile("SC")) {
    pugi::xml_document doc;
    pugi::xml_node root = save_slot::NewDocument(doc);
    for (int c : era.all_clans) {
      const ClassClan& cl = *ClanAt(clan, c);
      pugi::xml_node e = save_slot::AddChild(root, ClanElement(cl));
      save_slot::SetInt(e, "wt", cl.war_time);
      save_slot::SetInt(e, "tr", cl.tribute);
      save_slot::SetInt(e, "trm", cl.tribute_my);
      // A clan without an AI object gets no "ai_c" at all, which the reader keeps apart from a
      // count of 0.
      if (cl.clan_ai) {
        const auto& squads = cl.clan_ai->squad;
        // The count and the numbered children must agree: the check asks for every squad from 0 to
        // count - 1.
        save_slot::SetInt(e, "ai_c", static_cast<long long>(squads.size()));
        for (size_t i = 0; i < squads.size(); ++i) {
          // All records are demanded while the document is still in memory, so a failure here
          // comes before WriteDocument is reached.
          const ClassClanSquad& q = records::Need(squads[i], "clan AI squad");
          pugi::xml_node n = save_slot::AddChild(e, SquadElement(i));
          save_slot::SetInt(n, "d", q.doing);
          save_slot::SetInt(n, "l", q.lords_count);
          save_slot::SetInt(n, "i", q.target_index);
          // Cut to a whole number because the check reads "t" as an integer.
          save_slot::SetInt(n, "t", save_slot::Trunc(q.timer));
          save_slot::SetFloat(n, "x", q.target_position.x);
          save_slot::SetFloat(n, "y", q.target_position.y);
          save_slot::SetFloat(n, "z", q.target_position.z);
        }
      }
      for (int j = 0; j < kStatBuildings; ++j) {
        // The reader asks for all five elements, so a short history is filled with zeros: 3, 1 is
        // stored as 3, 1, 0, 0, 0. Entries past the fifth are not stored in this form.
        const int v = static_cast<size_t>(j) < cl.stat_buildings.size() ? cl.stat_buildings[static_cast<size_t>(j)] : 0;
        save_slot::AddTextInt(e, StatElement(j), v);
      }
    }
    // Relations belong to the era and not to one clan, so they hang from the root. Their number is
    // the position in clan_respect, and a reordered list would give saved states to other pairs.
    for (size_t m = 0; m < era.clan_respect.size(); ++m) {
      const ClassClanRespect& r = records::Need(era.clan_respect[m], "relation record");
      save_slot::AddTextInt(root, StateElement(m), static_cast<int>(r.state));
      save_slot::AddTextInt(root, RespectElement(m), r.respect);
    }
    WriteDocument("SC", doc);
  } else {
    for (int c : era.all_clans) {
      const ClassClan& cl = *ClanAt(clan, c);
      save_slot::OldSetInt(save_index, ClanKey("cwt", cl), cl.war_time);
      save_slot::OldSetInt(save_index, ClanKey("ct", cl), cl.tribute);
      save_slot::OldSetInt(save_index, ClanKey("ctm", cl), cl.tribute_my);
      // One key set per clan: each squad replaces the one before, and no reader restores
      // them; kept so that other builds reading this form find the keys they know.
      if (cl.clan_ai)
        for (const auto& squad : cl.clan_ai->squad) {
          const ClassClanSquad& q = records::Need(squad, "clan AI squad");
          save_slot::OldSetInt(save_index, ClanKey("aid", cl), q.doing);
          save_slot::OldSetInt(save_index, ClanKey("ail", cl), q.lords_count);
          save_slot::OldSetInt(save_index, ClanKey("aii", cl), q.target_index);
          save_slot::OldSetInt(save_index, ClanKey("ait", cl), static_cast<int>(save_slot::Trunc(q.timer)));
          save_slot::OldSetFloat(save_index, ClanKey("aix", cl), q.target_position.x);
          save_slot::OldSetFloat(save_index, ClanKey("aiy", cl), q.target_position.y);
          save_slot::OldSetFloat(save_index, ClanKey("aiz", cl), q.target_position.z);
        }
      for (size_t j = 0; j < cl.stat_buildings.size(); ++j)
        save_slot::OldSetInt(save_index, StatKey(cl, j), cl.stat_buildings[j]);
    }
    // Uses the same record positions as the file form, and the loader asks for these keys by the
    // same numbers.
    for (size_t m = 0; m < era.clan_respect.size(); ++m) {
      const ClassClanRespect& r = records::Need(era.clan_respect[m], "relation record");
      save_slot::OldSetInt(save_index, RecordKey("crs", m), static_cast<int>(r.state));
      save_slot::OldSetInt(save_index, RecordKey("crl", m), r.respect);
    }
  }
}

// Three sources are tried in rising order of weight, each overwriting the one before: the clan's
// own row, the era's row for it, and for clan 0 the plain name from the content.
void sc_info::LoadClanName(const std::shared_ptr<ClassClan>& _clan) {
  ClassClan& cl = records::Need(_clan, "clan");
  const sc_language* lang = Lang();
  // Gives an empty string when there is no language object, so the clan's old text is still
  // replaced.
  auto text = [&](int row) { return lang ? Text(lang->clan_name, row) : std::string(); };
  cl.name_text = text(cl.name_index);
  // The era's list holds rows of the same name table and is indexed by the clan's `index`; at()
  // throws when a list that is not empty is too short for it.
  if (current_mod && !current_mod->clan_name.empty())
    cl.name_text = text(current_mod->clan_name.at(static_cast<size_t>(cl.index)));
  // Has to stay last, since it overrides whatever the two look-ups above gave.
  if (cl.index == 0) cl.name_text = cl.name;
}

// Does two jobs in one walk: it names every unit type and, where the clan has a squad table, notes
// which unit type serves each squad type. LoadClans also calls it for clan 4 ahead of the era's
// clans.
void sc_info::LoadClanUnitNames(const std::shared_ptr<ClassClan>& _clan) {
  ClassClan& cl = records::Need(_clan, "clan");
  const sc_language* lang = Lang();
  // Without a language object every text is empty, as Text gives it.
  auto text = [&](std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
    // The table is passed as a pointer to a member of sc_language, so one helper serves the
    // nation, type and name tables.
    return lang ? Text(lang->*table, row) : std::string();
  };
  for (size_t i = 0; i < cl.units.size(); ++i) {
    ClassGlobalUnit& u = records::Need(cl.units[i], "unit type");
    // Stores the unit type's position under its squad type. When two unit types share a squad
    // type, the later one stays. An empty table means that none was asked for, and it is left
    // empty.
    if (!cl.soldier_type.empty()) cl.soldier_type.at(static_cast<size_t>(u.squad_type)) = static_cast<int>(i);
    // The player is tested first, so a unit type marked as the player takes the player's name even
    // if it also has a person or soldier type.
    if (u.player) {
      // The name on the player's unit type goes first; player_name serves while that object does
      // not exist.
      u.name_text = player_global_unit ? player_global_unit->name : player_name;
    } else if (u.unit <= 0) {
      if (u.soldier_type == EnumSoldierTypes::none) {
        // Clears the text so that no name from an earlier load or language stays behind.
        u.name_text.clear();
      } else {
        // A unit type without a nation of its own takes the clan's nation text, which comes from
        // the content and not from the language table.
        const std::string nation =
            u.nation != EnumUnitNation::none ? text(&sc_language::unit_nation, static_cast<int>(u.nation)) : cl.nation;
        u.name_text = text(&sc_language::unit_type, static_cast<int>(u.soldier_type)) + " - " + nation;
      }
    } else {
      // A positive number is a position in the list of persons. at() throws on one past its end.
      const ClassUnit& person = records::Need(unit.at(static_cast<size_t>(u.unit)), "person");
      u.name_text = text(&sc_language::unit_name, person.name_index);
    }
  }
}

// Builds one list for each product, in the order of `product`, so position n in the clan's list
// answers to product n. The list is cleared first, so a reload does not double it.
void sc_info::LoadClanProducts(const std::shared_ptr<ClassClan>& _clan) {
  ClassClan& cl = records::Need(_clan, "clan");
  cl.product.clear();
  for (const auto& p : product) {
    const ClassProduct& source = records::Need(p, "product");
    auto deals = std::make_shared<ClassListInt>();
    // A copy, because the culture's goods are appended to it below; the content's product must
    // stay the same for the other clans.
    deals->value = source.product;
    const int type = static_cast<int>(source.culture_product);
    // Culture goods are added only when the product has a culture type and the clan has a culture;
    // otherwise the clan gets just the product's own goods.
    if (source.culture_product != EnumProductType::None && cl.culture_product != EnumCultureProduct::None) {
      const ClassCultureProduct& culture =
          records::Need(culture_product.at(static_cast<size_t>(cl.culture_product)), "culture");
      // A culture may list fewer kinds of goods than there are product types; then nothing is
      // added.
      if (type >= 0 && static_cast<size_t>(type) < culture.product.size()) {
        const ClassClanShopObj& goods = records::Need(culture.product[static_cast<size_t>(type)], "culture goods");
        deals->value.insert(deals->value.end(), goods.obj.begin(), goods.obj.end());
      }
    }
    // Added even when the list is empty, since leaving one out would move all later products by
    // one place.
    cl.product.push_back(std::move(deals));
  }
}

// Touches no clan. It reads the whole XML file into staged values, so damage is found before
// LoadClans writes any of them into the campaign.
void sc_info::CheckClansFile(const save_slot::Source& s) const {
  if (!current_mod) return;
  // The two ends of the range a stored state may have; the loader casts the number to the enum
  // without a further test.
  constexpr int kWar = static_cast<int>(EnumClanRespectType::War), kUnion = static_cast<int>(EnumClanRespectType::Union);
  if (s.form == save_slot::Form::Old) {
    // For the older form only the relation states are tested. Timers, tributes and building
    // history have no range to hold.
    for (size_t m = 0; m < current_mod->clan_respect.size(); ++m)
      save_slot::OldIntIn(s, RecordKey("crs", m), kWar, kUnion);
    return;
  }
  // One pass over the root's children finds every element asked for by number.
  ClansRead& r = save_slot::Stage<ClansRead>(s);
  const size_t relations = current_mod->clan_respect.size();
  // Slots are needed up to the highest clan `index` of the era: indexes 2, 7 and 4 make 8 slots.
  // Staying at -1, with no usable clan, makes none.
  int last_clan = -1;
  for (int c : current_mod->all_clans)
    if (c >= 0 && static_cast<size_t>(c) < clan.size() && clan[static_cast<size_t>(c)])
      last_clan = std::max(last_clan, clan[static_cast<size_t>(c)]->index);
  std::vector<pugi::xml_node> clans(static_cast<size_t>(last_clan + 1)), states(relations), respects(relations);
  save_slot::IndexedChildren(s.root, {{"cl_", &clans}, {"re_st_", &states}, {"re_", &respects}});
  std::vector<pugi::xml_node> squads, stats(kStatBuildings);
  for (int c : current_mod->all_clans) {
    // A clan the content lacks is the reader's range error, not damage of the file.
    if (c < 0 || static_cast<size_t>(c) >= clan.size() || !clan[static_cast<size_t>(c)]) continue;
    const ClassClan& cl = *clan[static_cast<size_t>(c)];
    // A negative index has no slot, so it starts as a null node and goes to the look-up by name
    // below.
    pugi::xml_node e = cl.index >= 0 ? clans[static_cast<size_t>(cl.index)] : pugi::xml_node();
    if (!e) e = save_slot::Child(s, s.root, ClanElement(cl));  // a name the walk does not take, or missing
    const char* v[4];
    save_slot::AttrTexts(e, {"wt", "tr", "trm", "ai_c"}, v);
    ClansRead::Clan& x = r.clans.emplace_back();
    // The list position is kept, not the `index`, because LoadClans compares it with the era's
    // list and looks the clan up by it.
    x.position = c;
    x.war_time = save_slot::IntValue(s, e, "wt", v[0]);
    x.tribute = save_slot::IntValue(s, e, "tr", v[1]);
    x.tribute_my = save_slot::IntValue(s, e, "trm", v[2]);
    // The AI objects do not exist yet: the squads are checked whenever the count is there.
    x.squads = save_slot::OptIntValue(s, e, "ai_c", v[3]);
    // Taken before this clan's squads are added, so it marks where they begin.
    x.squads_at = r.squads.size();
    // Must come before the cast to size_t below, which would turn -1 into a huge count.
    if (x.squads && *x.squads < 0)
      throw save_slot::SlotDamaged(s.file,
                                   "attribute \"ai_c\" of " + ClanElement(cl) + " is negative: " + Num(*x.squads));
    // A missing count reads as zero squads here, while x.squads itself stays empty so that the
    // loader can still tell the two apart.
    const size_t count = x.squads ? static_cast<size_t>(*x.squads) : 0;
    // No more squads than children can be there; past them the look-up names what is missing.
    squads.resize(std::min<size_t>(count, 4096));
    save_slot::IndexedChildren(e, {{"ai_", &squads}, {"sb_", &stats}});
    for (size_t i = 0; i < count; ++i) {
      // Squads past the slots, or not found by the walk, are looked up one at a time by name, so
      // more than 4096 real squads are still read.
      const pugi::xml_node q = i < squads.size() && squads[i] ? squads[i] : save_slot::Child(s, e, SquadElement(i));
      const char* qv[7];
      save_slot::AttrTexts(q, {"d", "l", "i", "t", "x", "y", "z"}, qv);
      ClansRead::Squad& sq = r.squads.emplace_back();
      sq.doing = save_slot::IntValueIn(s, q, "d", qv[0], 0, 4);  // idle .. siege
      sq.lords = save_slot::IntValue(s, q, "l", qv[1]);
      sq.target = save_slot::IntValue(s, q, "i", qv[2]);
      sq.timer = save_slot::IntValue(s, q, "t", qv[3]);
      // A braced list is evaluated from left to right, so x is tested before y and y before z, and
      // the first bad one is the one reported.
      sq.position = {save_slot::FloatValue(s, q, "x", qv[4]), save_slot::FloatValue(s, q, "y", qv[5]),
                     save_slot::FloatValue(s, q, "z", qv[6])};
    }
    for (int j = 0; j < kStatBuildings; ++j) {
      const pugi::xml_node b = stats[static_cast<size_t>(j)];
      // All five numbers are asked for, which SaveClans meets by padding short histories with
      // zeros.
      x.stat[j] = save_slot::TextInt(s, b ? b : save_slot::Child(s, e, StatElement(j)));
    }
  }
  // One pair is added for each record of the era, in order, so pair m belongs to clan_respect[m]
  // and the sizes compared in LoadClans agree.
  for (size_t m = 0; m < relations; ++m) {
    const pugi::xml_node st = states[m] ? states[m] : save_slot::Child(s, s.root, StateElement(m));
    const int state = save_slot::TextIntIn(s, st, kWar, kUnion);
    const pugi::xml_node re = respects[m] ? respects[m] : save_slot::Child(s, s.root, RespectElement(m));
    // Respect has no range test, unlike the state, because it is used as a plain number and not
    // cast to an enum.
    r.relations.emplace_back(state, save_slot::TextInt(s, re));
  }
}
