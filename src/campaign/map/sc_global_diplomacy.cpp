// sc_global_game: diplomacy. Wars declared and ended, the respect between clans, the wars
// battles cause, the computer clans' own wars and peaces, rebellions, tribute demands on a
// player-king, war-weariness, the political statistics and the advisor's queries.
#include <algorithm>
#include <stdexcept>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

namespace diplomacy {

// Changes the relations between clans and decides when they change by themselves. DeclareWarSingle
// and MakesPeaceSingle write the state into the shared respect record, open the report window and
// pass a random shift to AddClanRespect, which clamps the number and reports changes that touch
// the player. DeclareWarClan, Rebels, Tribute and AddPoliticalStats roll dice to see whether
// something happens, and a war or peace they cause goes through those two methods. Wars caused by
// battles are queued on the fight info instead. A clan's strength is its building count, in the
// steps as in the queries.
constexpr int kWarWindow = 22, kMailWindow = 25, kTributeWindow = 66;
// A rebelling town passes to clan 20; towns held by clan 20 or 15 do not rebel.
constexpr int kRebels = 20, kBandits = 15;
// kVillage is compared with a record's type, kGreatTown with its type_level, which is a different
// field.
constexpr int kVillage = 2, kGreatTown = 4;
// Start value of the nearest-clan search, so a clan this far away or farther is never chosen.
constexpr float kFar = 10000;

// A whole number from a to b, both ends included.
int Draw(int a, int b) { return eng::Random::Range(a, b + 1); }

// The clan record at `c`, null (logged) when the campaign has none there.
std::shared_ptr<ClassClan> ClanAt(const sc_info& info, int c) {
  // A negative number, one past the end and an empty slot all count as missing, so callers need to
  // test the result for null alone.
  if (c >= 0 && static_cast<size_t>(c) < info.clan.size() && info.clan[static_cast<size_t>(c)])
    return info.clan[static_cast<size_t>(c)];
  eng::LogWarning("GlobalGame: diplomacy names clan " + std::to_string(c) + ", which the campaign does not have");
  return nullptr;
}

int Buildings(const ClassClan& c) { return static_cast<int>(c.building.size()); }

}  // namespace diplomacy

using diplomacy::ClanAt;
using diplomacy::Draw;

namespace {

// The player's army record: the campaign database's, else the first map unit.
const ClassGlobalMapUnit* DiploPlayerArmy(const sc_info& info) {
  // The fallback record may itself be null, so callers test the result.
  if (info.player_global_unit) return info.player_global_unit.get();
  return info.global_unit.empty() ? nullptr : info.global_unit[0].get();
}

// The clan of the player's map unit, -1 when there is no player.
int DiploPlayerClan(const sc_global_game& g) {
  // Three sources in order: the live map unit, the game's own record, then the info records. The
  // first one present wins.
  if (const sc_global_unit* u = g.script_unit.get(); u && u->global_unit) return u->global_unit->clan;
  if (g.player_global_unit) return g.player_global_unit->clan;
  if (const sc_info* info = g.script_info.get())
    if (const ClassGlobalMapUnit* p = DiploPlayerArmy(*info)) return p->clan;
  return -1;
}

// The unit's own name_text wins, then the record's name_text, then the record's name; a unit
// without a record gives an empty string.
std::string DiploUnitName(const sc_global_unit& u) {
  if (!u.name_text.empty()) return u.name_text;
  return u.global_unit ? (u.global_unit->name_text.empty() ? u.global_unit->name : u.global_unit->name_text) : "";
}

}  // namespace

// ---- wars and peace ----

void sc_global_game::DeclareWarSingle(int clan_0, int clan_1, bool _open_window, int _reason,
                                      const std::string& _reason_text) {
  Ran("DeclareWarSingle " + std::to_string(clan_0) + " " + std::to_string(clan_1));
  // A clan cannot go to war with itself. DeclareWarClan relies on this, because its two draws may
  // name the same clan.
  if (clan_0 == clan_1 || !script_info) return;
  sc_info& info = *script_info;
  const auto a = ClanAt(info, clan_0), b = ClanAt(info, clan_1);
  const auto rel = info.GetRespectRecord(clan_0, clan_1);
  if (!a || !b) return;
  if (!rel) {
    eng::LogWarning("GlobalGame: clans " + std::to_string(clan_0) + " and " + std::to_string(clan_1) +
                    " have no relation to go to war over");
    return;
  }
  // An existing war ends the call here, so a repeated declaration costs no further respect and
  // opens no second window.
  if (rel->state == EnumClanRespectType::War) return;
  rel->state = EnumClanRespectType::War;
  eng::LogInfo("GlobalGame: " + a->name + " declares war on " + b->name);
  // Declarations and peaces share one window: war_index 0 marks a declaration, 1 a peace.
  if (_open_window && script_windows) {
    global_windows& w = *script_windows;
    w.clan_0 = clan_0;
    w.clan_1 = clan_1;
    w.war_reason = _reason;
    w.war_reason_text = _reason_text;
    w.war_index = 0;
    w.ActivateWindow(true, diplomacy::kWarWindow, true);
  }
  // War cancels tribute in both directions between the first map unit's clan and its opponent.
  // Both fields sit on the opponent's record, so that is the one cleared.
  if (!info.global_unit.empty() && info.global_unit[0]) {
    const int first = info.global_unit[0]->clan;
    if (clan_0 == first) b->tribute = b->tribute_my = 0;
    if (clan_1 == first) a->tribute = a->tribute_my = 0;
  }
  // The opponent's war_time starts at 5 and CheckWarTime takes 1 off per run, so it is 0 after
  // five runs. A war between two computer clans does not touch it.
  if (const ClassGlobalMapUnit* p = DiploPlayerArmy(info)) {
    if (clan_0 == p->clan)
      b->war_time = 5;
    else if (clan_1 == p->clan)
      a->war_time = 5;
  }
  // A loss of 11 to 30 points: from 5, a draw of -20 leaves -15; from -90 the clamp stops at -100.
  AddClanRespect(clan_0, clan_1, Draw(-30, -11));
  // Enemies of either side may warm to the player. If the player is one side, the call for the
  // player's own clan changes nothing, because clans at war with the player are skipped there.
  AddClanEnemiesRespect(clan_1);
  AddClanEnemiesRespect(clan_0);
}

// Ends a war and nothing else: a pair at peace or in a union is left alone, with no window and no
// respect gained, so DeclareWarClan can call it for clans drawn at random. Unlike DeclareWarSingle
// it has no flag to keep the window shut.
void sc_global_game::MakesPeaceSingle(int clan_0, int clan_1, int _reason, const std::string& _reason_text) {
  if (!script_info) return;
  const auto rel = script_info->GetRespectRecord(clan_0, clan_1);
  if (!rel || rel->state != EnumClanRespectType::War) return;
  rel->state = EnumClanRespectType::Peace;
  eng::LogInfo("GlobalGame: clans " + std::to_string(clan_0) + " and " + std::to_string(clan_1) + " make peace");
  if (script_windows) {
    global_windows& w = *script_windows;
    w.clan_0 = clan_0;
    w.clan_1 = clan_1;
    w.war_reason = _reason;
    w.war_reason_text = _reason_text;
    w.war_index = 1;
    w.ActivateWindow(true, diplomacy::kWarWindow, true);
  }
  // A gain of 10 to 29 need not undo the loss at the start of the war: -30 then and +10 now leave
  // the pair 20 points lower.
  AddClanRespect(clan_0, clan_1, Draw(10, 29));
}

// Queues one war for each unit in unit_1 that has a record, with that unit's clan as clan_0 and
// the clan of unit_0 as clan_1. No relation changes here, and two units of one clan give two
// entries.
void sc_global_game::DeclareWar(sc_global_unit* unit_0, const std::vector<eng::Ref<sc_global_unit>>& unit_1) {
  if (!unit_0 || !unit_0->global_unit || !script_fight) return;
  std::string attack_on;
  try {
    // The lookup can throw when the row is missing; the wars are still queued, with just the
    // unit's name as the reason.
    if (language) attack_on = language->GetText(language->gwn_war_reason, 1);
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no war reason text 1");
  }
  for (const auto& u : unit_1) {
    if (!u || !u->global_unit) continue;
    auto w = std::make_shared<ClassWar>();
    w->clan_0 = u->global_unit->clan;
    w->clan_1 = unit_0->global_unit->clan;
    w->reason_text = attack_on + " " + DiploUnitName(*u);
    script_fight->war.push_back(std::move(w));
  }
}

// Queues a war with a ready reason. Neither the clan numbers nor duplicates are checked here.
void sc_global_game::AddDeclareWar(int clan_0, int clan_1, int _reason, const std::string& _reason_text) {
  if (!script_fight) return;
  auto w = std::make_shared<ClassWar>();
  w->clan_0 = clan_0;
  w->clan_1 = clan_1;
  w->reason = _reason;
  w->reason_text = _reason_text;
  script_fight->war.push_back(std::move(w));
}

// ---- respect ----

void sc_global_game::AddClanRespect(int _clan1, int _clan2, int _respect) {
  if (_respect == 0 || !script_info) return;
  const auto rel = script_info->GetRespectRecord(_clan1, _clan2);
  if (!rel) {
    eng::LogWarning("GlobalGame: clans " + std::to_string(_clan1) + " and " + std::to_string(_clan2) +
                    " have no relation to change");
    return;
  }
  // The sum is made in long long so that a large change cannot overflow before the clamp. Respect
  // stays within -100 to 100: 95 plus 10 gives 100.
  rel->respect = static_cast<int>(std::clamp(static_cast<long long>(rel->respect) + _respect, -100LL, 100LL));
  // The record is already changed; the rest only reports it, so a missing text costs the line and
  // not the change. A change between two computer clans is silent.
  const int player_clan = DiploPlayerClan(*this);
  int other = -1;
  if (_clan1 == player_clan)
    other = _clan2;
  else if (_clan2 == player_clan)
    other = _clan1;
  else
    return;
  const auto c = ClanAt(*script_info, other);
  if (!c) return;
  // Widened before the sign is turned, since the smallest int has no positive counterpart in int.
  const long long amount = _respect < 0 ? -static_cast<long long>(_respect) : _respect;
  try {
    InfoAdd(Functions::GetColorText(c->name_text + " ", c->color) + Functions::GetColorText(Label(12), InfoColor(3)) +
            Functions::GetColorText((_respect > 0 ? " +" : " -") + std::to_string(amount),
                                    _respect > 0 ? eng::Color::green() : eng::Color::red()));
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no info text 12 for a change of relations");
  }
}

// Raises the player's respect with clans that are at war with _clan, by 10 to 14 points each.
// Clans with more than 9 buildings and clans at war with the player gain nothing.
void sc_global_game::AddClanEnemiesRespect(int _clan) {
  if (!script_info || !script_info->current_mod) return;
  const sc_info& info = *script_info;
  const int player_clan = DiploPlayerClan(*this);
  if (player_clan < 0) return;
  // A copy: a respect change never edits the list, but the list is the content's.
  const std::vector<int> clans = info.current_mod->clans;
  for (int c : clans) {
    if (c == player_clan) continue;
    const auto cl = ClanAt(info, c);
    if (!cl) continue;
    if (info.GetClanWar(c, _clan) && !info.GetClanWar(c, player_clan) && diplomacy::Buildings(*cl) <= 9)
      AddClanRespect(player_clan, c, Draw(10, 14));
  }
}

// ---- the periodic steps ----

void sc_global_game::DeclareWarClan() {
  // Takes one of two branches. Nine times in ten it looks at a single clan that may hate the
  // player enough for war; once in ten it draws two clans for a war or a peace.
  Ran("DeclareWarClan");
  // While paused, the step hands its name to Issue and changes no relation; Rebels, Tribute and
  // AddPoliticalStats do likewise.
  if (pause) {
    Issue("DeclareWarClan");
    return;
  }
  if (!script_info || !script_info->current_mod) return;
  sc_info& info = *script_info;
  const std::vector<int> clans = info.current_mod->clans;
  if (clans.empty()) return;
  const int player_clan = DiploPlayerClan(*this);
  if (Draw(0, 9) != 0) {
    // player_clan_war walks the list across runs, one clan at a time, and wraps at the end. A
    // value outside the list starts again at 0, which keeps the index below valid.
    if (player_clan_war < 0 || player_clan_war >= static_cast<int>(clans.size())) player_clan_war = 0;
    const int k = clans[static_cast<size_t>(player_clan_war)];
    player_clan_war = (player_clan_war + 1) % static_cast<int>(clans.size());
    const auto rel = info.GetRespectRecord(player_clan, k);
    // The pair must be at peace, so a union holds even at -100. The limit is strict: -90 keeps the
    // peace, -91 brings war, declared by the computer clan.
    if (rel && rel->state == EnumClanRespectType::Peace && rel->respect < -90) {
      std::string none;
      DeclareWarSingle(k, player_clan, true, 5, none);
    }
    return;
  }
  // A war or peace between two drawn clans needs two clans to draw from.
  if (clans.size() < 2) return;
  const int n = static_cast<int>(clans.size());
  // This draw starts at 1, so the first listed clan is never clan_0, though it can be clan_1.
  int clan_0 = clans[static_cast<size_t>(Draw(1, n - 1))];
  int clan_1 = clans[static_cast<size_t>(Draw(0, n - 1))];
  const auto a = ClanAt(info, clan_0), b = ClanAt(info, clan_1);
  if (!a || !b) return;
  std::string text;
  bool war = false;
  const ClassGlobalMapUnit* player = DiploPlayerArmy(info);
  const auto mine = player_clan >= 0 && static_cast<size_t>(player_clan) < info.clan.size()
                        ? info.clan[static_cast<size_t>(player_clan)]
                        : nullptr;
  // A player-king with more than 15 buildings may become the target in place of the drawn clan.
  if (player && player->king == 1 && mine && diplomacy::Buildings(*mine) > 15) {
    const int roll = Draw(0, 199);
    // The roll has 200 values and 0 counts, so 19 buildings win on 0 to 19, which is 20 in 200 or
    // 10 %. A larger realm draws wars more often.
    if (diplomacy::Buildings(*mine) >= roll) {
      clan_1 = player_clan;
      text = a->name_text + " " + WarReasonText(10);
      war = true;
    }
  }
  if (!war) {
    if (Draw(0, 1) == 1) {
      war = true;
    } else {
      // Half of the peaces look for a reason: the weaker clan is named if it has at most 9
      // buildings and trails by more than 5. With 4 against 10 the clan with 4 is named; 4 against
      // 9 leaves the text empty.
      if (Draw(0, 1) == 0) {
        const int na = diplomacy::Buildings(*a), nb = diplomacy::Buildings(*b);
        if (nb <= 9 && na > nb + 5)
          text = b->name_text + " " + WarReasonText(9);
        else if (na <= 9 && nb > na + 5)
          text = a->name_text + " " + WarReasonText(9);
      }
      MakesPeaceSingle(clan_0, clan_1, 8, text);
      return;
    }
  }
  // Looked up again because clan_1 may have become the player's clan since b was read. A clan
  // without buildings neither declares nor receives a war here.
  const auto target = ClanAt(info, clan_1);
  if (target && diplomacy::Buildings(*a) >= 1 && diplomacy::Buildings(*target) >= 1)
    DeclareWarSingle(clan_0, clan_1, true, 0, text);
}

// Lets one random town break away to clan 20, with its owner lord if it names one, and puts the
// former clan at war with the rebels.
void sc_global_game::Rebels() {
  Ran("Rebels");
  if (pause) {
    Issue("Rebels");
    return;
  }
  if (!script_info) return;
  sc_info& info = *script_info;
  // Difficulty raises the chance: at 0 one run in 10 goes on, at 2 one in 6, at 4 one in 2. From 5
  // up the bound is held at 0 and no run stops here.
  if (Draw(0, std::max(0, 9 - 2 * info.difficulty)) != 0) return;
  if (buildings.empty()) return;
  // One draw without a second try: if the town proves unsuitable, this run has no rebellion.
  sc_global_unit* town = buildings[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(buildings.size())))].get();
  if (!town || !town->global_unit) return;
  const ClassGlobalMapUnit& r = *town->global_unit;
  if (r.type == diplomacy::kVillage || r.type_level == diplomacy::kGreatTown || r.clan == diplomacy::kBandits ||
      r.clan == diplomacy::kRebels)
    return;
  const auto owners = ClanAt(info, r.clan);
  // A clan with fewer than 4 buildings is spared, so a rebellion cannot take its last town.
  if (!owners || diplomacy::Buildings(*owners) < 4) return;
  // Tested before anything changes, so no town is handed to a clan the campaign lacks.
  if (!ClanAt(info, diplomacy::kRebels)) return;
  // Copied because r refers to the town's live record, and the war below must name the clan that
  // lost the town.
  const int former = r.clan;
  const int player_clan = DiploPlayerClan(*this);
  const ClassGlobalMapUnit* player = DiploPlayerArmy(info);
  const bool ruler = player && player->king != 0;
  if (ruler && former == player_clan && script_windows) {
    global_windows& w = *script_windows;
    w.mail->clan = diplomacy::kRebels;
    w.mail->unit = town;
    w.mail_index = 2;
    w.ActivateWindow(true, diplomacy::kMailWindow, true);
  }
  town->NewClan(diplomacy::kRebels);
  // An owner of 0 means no lord. The lord is looked up in the first unit list of clan index_clan,
  // which need not be the clan that held the town.
  if (r.owner > 0) {
    const auto lords = ClanAt(info, r.index_clan);
    const ClassGlobalUnitList* list = lords && !lords->global_unit.empty() ? lords->global_unit[0].get() : nullptr;
    if (!list || r.owner >= static_cast<int>(list->global_unit.size()) ||
        !list->global_unit[static_cast<size_t>(r.owner)]) {
      eng::LogWarning("GlobalGame: the rebel town " + std::to_string(town->index) + " names no owner lord " +
                      std::to_string(r.owner) + " of clan " + std::to_string(r.index_clan));
    } else if (sc_global_unit* lord = list->global_unit[static_cast<size_t>(r.owner)]->script_unit.get()) {
      // A lord in a battle just has the new clan noted in new_clan; NewClan is not called on a
      // unit that is fighting.
      if (lord->fight)
        lord->new_clan = diplomacy::kRebels;
      else
        lord->NewClan(diplomacy::kRebels);
    }
  }
  const std::string name = DiploUnitName(*town);
  try {
    InfoAdd(Functions::GetColorText(Label(7) + " " + name, eng::Color::white()));
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no info text 7 for a rebellion");
  }
  // A player who rules the former clan was sent the mail above, so the war window stays shut in
  // that case.
  const bool rules_it = ruler && player->clan == former;
  DeclareWarSingle(former, diplomacy::kRebels, !rules_it, 0, WarReasonText(6) + " " + name);
}

// Looks for a strong, unfriendly clan at peace with a player-king and opens the tribute window.
// Nothing is paid or recorded here: the sum, the rate and the clan are handed to the window.
void sc_global_game::Tribute() {
  Ran("Tribute");
  if (pause) {
    Issue("Tribute");
    return;
  }
  if (!script_info || !script_info->current_mod) return;
  sc_info& info = *script_info;
  const ClassGlobalMapUnit* player = DiploPlayerArmy(info);
  const int player_clan = DiploPlayerClan(*this);
  if (!player || player->king != 1 || player_clan < 0 || static_cast<size_t>(player_clan) >= info.clan.size()) return;
  const auto mine = info.clan[static_cast<size_t>(player_clan)];
  if (!mine || diplomacy::Buildings(*mine) <= 3 || Draw(0, 9) != 0) return;
  const int rate = Draw(1, 49);
  const std::vector<int>& clans = info.current_mod->clans;
  // 10 buildings give a bar of 7 and 13 give 9. The taker needs more than the bar, so against 10
  // buildings a clan with 8 can make a demand.
  const int bar = diplomacy::Buildings(*mine) * 7 / 10;  // 70 %, truncated
  std::shared_ptr<ClassClan> taker;
  // Draws as many times as there are clans, with repeats allowed, so a suitable clan can be missed
  // and the demand is then dropped. The first suitable draw wins.
  for (size_t t = 0; t < clans.size() && !taker; ++t) {
    const int c = clans[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clans.size())))];
    const auto cl = ClanAt(info, c);
    if (!cl || cl->tribute != 0 || cl->tribute_my != 0 || c == player_clan) continue;
    const auto rel = info.GetRespectRecord(player_clan, c);
    if (!rel || rel->respect > 9 || rel->state != EnumClanRespectType::Peace) continue;
    if (diplomacy::Buildings(*cl) > bar) taker = cl;
  }
  if (!taker) return;
  // A hundredth of each building's profit times the rate makes the rate a percentage: profits of
  // 1200 and 900 give 21, and a rate of 20 asks for 420.
  long long sum = 0;
  for (int b : mine->building) {
    if (b < 0 || static_cast<size_t>(b) >= info.global_unit.size() || !info.global_unit[static_cast<size_t>(b)]) {
      eng::LogWarning("GlobalGame: the player's clan lists no building " + std::to_string(b));
      continue;
    }
    sum += info.global_unit[static_cast<size_t>(b)]->profit / 100;
  }
  sum *= rate;
  if (!script_windows) return;
  global_windows& w = *script_windows;
  w.tribute_money = static_cast<int>(std::clamp(sum, -2147483647LL, 2147483647LL));
  w.tribute_rate = rate;
  w.tribute_clan = taker;
  w.ActivateWindow(true, diplomacy::kTributeWindow, true);
}

// Runs over all_clans rather than clans and, unlike the steps around it, has no pause test. The
// count stops at 0.
void sc_global_game::CheckWarTime() {
  Ran("CheckWarTime");
  if (!script_info || !script_info->current_mod) return;
  for (int c : script_info->current_mod->all_clans)
    if (const auto cl = ClanAt(*script_info, c); cl && cl->war_time > 0) --cl->war_time;
}

// Samples each clan's size, then may answer a player-king's fast growth with a war declared by a
// strong neighbour.
void sc_global_game::AddPoliticalStats() {
  Ran("AddPoliticalStats");
  if (pause) {
    Issue("AddPoliticalStats");
    return;
  }
  if (!script_info || !script_info->current_mod) return;
  sc_info& info = *script_info;
  for (int c : info.current_mod->clans) {
    const auto cl = ClanAt(info, c);
    if (!cl) continue;
    cl->stat_buildings.push_back(diplomacy::Buildings(*cl));
    // Appending at the back and trimming the front keeps the five newest samples, oldest first,
    // which front and back below rely on.
    if (cl->stat_buildings.size() > 5) cl->stat_buildings.erase(cl->stat_buildings.begin());
  }
  if (Draw(0, 1) != 0) return;
  const ClassGlobalMapUnit* player = DiploPlayerArmy(info);
  const int player_clan = DiploPlayerClan(*this);
  if (!player || player->king != 1 || player_clan < 0 || static_cast<size_t>(player_clan) >= info.clan.size()) return;
  const auto mine = info.clan[static_cast<size_t>(player_clan)];
  if (!mine || diplomacy::Buildings(*mine) < 4 || mine->stat_buildings.empty()) return;
  const int oldest = mine->stat_buildings.front(), newest = mine->stat_buildings.back();
  // Growth of at least 3 across the kept samples is needed: 6, 6, 7, 8, 9 goes on, 7 to 9 does
  // not. A clan with no building in its oldest sample is exempt.
  if (oldest == 0 || newest - oldest <= 2) return;
  // The declarer must be at peace with the player and have more than 10 buildings; if there is
  // none, the growth has no consequence.
  if (const auto near = NearClanFriend(mine, 10))
    DeclareWarSingle(near->index, player_clan, true, 0, mine->name_text + " " + WarReasonText(4));
}

// ---- queries ----

eng::Vector3 sc_global_game::MiddleClanPos(const std::shared_ptr<ClassClan>& _clan) const {
  return _clan ? MiddleClanPos(*_clan) : eng::Vector3{};
}

// Averages the positions of the clan's buildings, whose numbers index the live unit list. Bad
// entries are left out of both sum and count, so they do not pull the middle aside; with none left
// the origin is returned.
eng::Vector3 sc_global_game::MiddleClanPos(const ClassClan& _clan) const {
  eng::Vector3 sum;
  int n = 0;
  for (int b : _clan.building) {
    if (b < 0 || static_cast<size_t>(b) >= unit.size() || !unit[static_cast<size_t>(b)]) {
      eng::LogOnce(eng::LogLevel::Warning,
                   "GlobalGame: clan " + std::to_string(_clan.index) + " lists no map unit " + std::to_string(b));
      continue;
    }
    sum = sum + unit[static_cast<size_t>(b)]->transform()->position();
    ++n;
  }
  return n ? sum / static_cast<float>(n) : eng::Vector3{};
}

// Measures between the middles of the two clans' lands. The building limit is strict, so a limit
// of 10 needs 11 buildings; null when no clan fits.
std::shared_ptr<ClassClan> sc_global_game::NearClanFriend(const std::shared_ptr<ClassClan>& _clan,
                                                          int _buildings) const {
  if (!_clan || !script_info || !script_info->current_mod) return nullptr;
  const sc_info& info = *script_info;
  const eng::Vector3 mine = MiddleClanPos(_clan);
  std::shared_ptr<ClassClan> best;
  float nearest = diplomacy::kFar;
  for (int c : info.current_mod->clans) {
    if (c == _clan->index) continue;
    const auto cl = ClanAt(info, c);
    // GetClanRespect is compared with the relation state here, not with the -100 to 100 number.
    if (!cl || info.GetClanRespect(_clan->index, c) != static_cast<int>(EnumClanRespectType::Peace) ||
        diplomacy::Buildings(*cl) <= _buildings)
      continue;
    const float d = eng::Vector3::Distance(MiddleClanPos(cl), mine);
    if (d < nearest) {
      nearest = d;
      best = cl;
    }
  }
  return best;
}

namespace {

// The clan of `list` other than `clan` at `state` with it (and `keep`), whose building count
// `better` prefers; ties go to the earlier one.
template <class Keep, class Better>
std::shared_ptr<ClassClan> DiploPick(const sc_info& info, const std::vector<int>& list, const ClassClan& clan,
                                     EnumClanRespectType state, int start, Keep keep, Better better) {
  std::shared_ptr<ClassClan> best;
  // The start value must lose to a real count: 10000 when the smallest is wanted, 0 when the
  // largest is.
  int score = start;
  for (int c : list) {
    if (c == clan.index) continue;
    const auto cl = ClanAt(info, c);
    if (!cl || info.GetClanRespect(clan.index, c) != static_cast<int>(state) || !keep(*cl)) continue;
    const int n = diplomacy::Buildings(*cl);
    if (better(n, score)) {
      score = n;
      best = cl;
    }
  }
  return best;
}

// current_mod is used untested, so the caller must have checked it.
int DiploCount(const sc_info& info, const ClassClan& clan, EnumClanRespectType state) {
  int n = 0;
  for (int c : info.current_mod->clans)
    if (c != clan.index && info.GetClanRespect(clan.index, c) == static_cast<int>(state)) ++n;
  return n;
}

}  // namespace

// Clans without buildings are filtered out, or one with 0 would win: counts of 0, 3 and 7 give the
// clan with 3.
std::shared_ptr<ClassClan> sc_global_game::LowClanFriend(const std::shared_ptr<ClassClan>& _clan) const {
  if (!_clan || !script_info || !script_info->current_mod) return nullptr;
  return DiploPick(
      *script_info, script_info->current_mod->clans, *_clan, EnumClanRespectType::Peace, 10000,
      [](const ClassClan& c) { return !c.building.empty(); }, [](int n, int best) { return n < best; });
}

// The search starts at 0 with a strict test, so an enemy without buildings is never returned.
std::shared_ptr<ClassClan> sc_global_game::HighClanEnemy(const std::shared_ptr<ClassClan>& _clan) const {
  if (!_clan || !script_info || !script_info->current_mod) return nullptr;
  return DiploPick(
      *script_info, script_info->current_mod->clans, *_clan, EnumClanRespectType::War, 0,
      [](const ClassClan&) { return true; }, [](int n, int best) { return n > best; });
}

// Like LowClanFriend, but searches all_clans and leaves out clans whose tribute is already set.
std::shared_ptr<ClassClan> sc_global_game::ClanTribute(const std::shared_ptr<ClassClan>& _clan) const {
  if (!_clan || !script_info || !script_info->current_mod) return nullptr;
  return DiploPick(
      *script_info, script_info->current_mod->all_clans, *_clan, EnumClanRespectType::Peace, 10000,
      [](const ClassClan& c) { return c.tribute == 0 && !c.building.empty(); },
      [](int n, int best) { return n < best; });
}

// Counts the state Peace alone; a union is not included.
int sc_global_game::ClanFriendCount(const std::shared_ptr<ClassClan>& _clan) const {
  if (!_clan || !script_info || !script_info->current_mod) return 0;
  return DiploCount(*script_info, *_clan, EnumClanRespectType::Peace);
}

int sc_global_game::ClanEnemyCount(const std::shared_ptr<ClassClan>& _clan) const {
  if (!_clan || !script_info || !script_info->current_mod) return 0;
  return DiploCount(*script_info, *_clan, EnumClanRespectType::War);
}

// An empty string stands for a missing table or row, so a war goes on without its reason.
std::string sc_global_game::WarReasonText(int row) const {
  try {
    if (language) return language->GetText(language->gwn_war_reason, row);
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no war reason text " + std::to_string(row));
  }
  return {};
}

// ---- the clan AI's invitations ----

namespace diplomacy {

constexpr int kHelpWindow = 12;
constexpr int kHelpMilitaryCampaign = 22, kHelpDefenceCampaign = 28;
constexpr int kTaskMilitaryCampaign = 1, kTaskDefenceCampaign = 4;

}  // namespace diplomacy

void sc_global_game::MillitaryCampaign(const std::shared_ptr<ClassClan>& _clan,
                                       const std::shared_ptr<ClassGlobalMapUnit>& _castle) {
  Campaign(_clan, _castle, diplomacy::kHelpMilitaryCampaign, diplomacy::kTaskMilitaryCampaign);
}

void sc_global_game::DefenceCampaign(const std::shared_ptr<ClassClan>& _clan,
                                     const std::shared_ptr<ClassGlobalMapUnit>& _castle) {
  Campaign(_clan, _castle, diplomacy::kHelpDefenceCampaign, diplomacy::kTaskDefenceCampaign);
}

// Offers the player a task at a castle in the warlord's name. The help window is optional, but the
// task is stored in the save record either way.
void sc_global_game::Campaign(const std::shared_ptr<ClassClan>& _clan,
                              const std::shared_ptr<ClassGlobalMapUnit>& _castle, int _help, int _task) {
  if (!_clan || !_castle || !script_info || !script_info->save_info) return;
  sc_info& info = *script_info;
  ClassSaveInfo& save = *info.save_info;
  const sc_global_unit* me = script_unit.get();
  const ClassGlobalMapUnit* player = me && me->global_unit ? me->global_unit.get() : DiploPlayerArmy(info);
  // One task at a time: a task_type other than 0 blocks the offer. The player must belong to the
  // clan, king 2 is excluded, and a coin drops half of what remains.
  if (save.task_type != 0 || _clan->warlord == -1 || !player || player->clan != _clan->index || player->king == 2 ||
      Draw(0, 1) == 1)
    return;
  if (_clan->warlord < 0 || static_cast<size_t>(_clan->warlord) >= info.global_unit.size() ||
      !info.global_unit[static_cast<size_t>(_clan->warlord)]) {
    eng::LogWarning("GlobalGame: clan " + std::to_string(_clan->index) + " names warlord " +
                    std::to_string(_clan->warlord) + ", who is not on the map");
    return;
  }
  const ClassGlobalMapUnit& warlord = *info.global_unit[static_cast<size_t>(_clan->warlord)];
  // Two lists are in play: the warlord's number indexes the info records, the castle's index the
  // live map units, whose position the distance needs.
  const sc_global_unit* castle = _castle->index >= 0 && static_cast<size_t>(_castle->index) < unit.size()
                                     ? unit[static_cast<size_t>(_castle->index)].get()
                                     : nullptr;
  if (!castle) {
    eng::LogWarning("GlobalGame: an invitation names map unit " + std::to_string(_castle->index) +
                    ", which is not on the map");
    return;
  }
  const float d = me ? eng::Vector3::Distance(me->transform()->position(), castle->transform()->position()) : 0.0f;
  std::string help;
  try {
    if (language) help = language->GetText(language->gwn_help, _help);
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no help text " + std::to_string(_help));
  }
  if (script_windows) {
    global_windows& w = *script_windows;
    w.help_index = _help;
    w.help_text_0 = warlord.name_text + " ";
    w.help_text_1 = " " + _castle->name_text;
    w.ActivateWindow(true, diplomacy::kHelpWindow, true);
  }
  save.task_info = warlord.name_text + " " + help + " " + _castle->name_text;
  save.task_type = _task;
  save.task_castle = _castle->index;
  // A base of 30 plus 1 for each 15 of distance, truncated: 100 gives 36. Without a live player
  // unit the distance is 0 and the time 30.
  save.task_time = static_cast<int>(d / 15 + 30);
  // Called last, once the task fields are in the save.
  LoadTask();
}
