// Votes, the kills list, chat lines, bots from the player list, the battle's information
// lines and their log, the teams' participant lists and the administrator marker.
#include <algorithm>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/sc_player.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/network.h"
#include "menu/online/sc_net_work.h"
#include "menu/widgets/ui_feeds.h"

namespace {

// Seconds a vote runs before it fails.
constexpr float kVoteSeconds = 30;
// A kill's weapon code from here up is a siege engine's kill icon.
constexpr int kSiegeIconCode = 10000;
// Votes decide only in rooms of this many players or more.
constexpr int kVoteRoom = 4;

// Outside a room nothing is written. AddBot and RemBot call this after they change the count, so
// the room's "b" property follows the bots field.
void WriteBots(int bots) {
  if (eng::Network::InRoom()) eng::Network::SetRoomProperties({{"b", eng::Value(bots)}});
}

}  // namespace

using game_detail::Decides;
using game_detail::IsFieldMode;

// ---- votes ----

void sc_game::Vote(std::shared_ptr<eng::NetworkPlayer> player, const std::string& reason, EnumVoteType type) {
  // The voter's name comes from the local profile and stays empty when there is no profile.
  std::string voter;
  if (script_info_simple && script_info_simple->prifile_info) voter = script_info_simple->prifile_info->name;
  const int kind = static_cast<int>(type);
  // With a network view only the master client gets the request. Without one, VoteNet runs here
  // directly, so both cases share the same checks.
  if (eng::NetworkView* v = net_view.get())
    v->RPC("VoteNet", eng::RpcTarget::MasterClient, {eng::Value(player), reason, voter, kind});
  else
    VoteNet(std::move(player), reason, voter, kind);
}

// Opens a vote on the deciding side. Every check comes before the first write, so a refused
// request leaves vote_player as it was. An accepted one fills vote_player, which VotePlusNet then
// counts against until VoteFalse resets it.
void sc_game::VoteNet(std::shared_ptr<eng::NetworkPlayer> player, std::string reason, std::string voter, int type) {
  if (!Decides()) return;
  if (type != static_cast<int>(EnumVoteType::kick) && type != static_cast<int>(EnumVoteType::ban)) {
    eng::LogWarning("VoteNet: vote type " + std::to_string(type) + " unknown; dropped");
    return;
  }
  // A second request during a running vote is dropped, so it can't restart the timer, zero the
  // count or swap the target.
  if (vote_player->vote) return;
  // Only a participant who is in the room now.
  if (!player || !eng::Network::FindPlayer(player->actor_number)) return;
  sc_player_info* voted = FindPlayerInfo(player);
  if (!voted) return;
  vote_player->type = static_cast<EnumVoteType>(type);
  vote_player->vote = true;
  vote_player->timer = kVoteSeconds;
  vote_player->vote_count = 0;
  vote_player->player_info = voted;
  // The list of those who said yes belongs to one vote. Left over from an earlier vote, it would
  // make VotePlusNet ignore those players now.
  vote_actors.clear();
  if (script_network) script_network->InfoAdd(EnumInfoAdd::vote, voter);
  // The name shown is the one in the target's own record, not text from the request.
  if (eng::NetworkView* v = net_view.get())
    v->RPC("VoteWindowNet", eng::RpcTarget::All, {voted->profile_name, reason, type});
  else
    VoteWindowNet(voted->profile_name, reason, type);
}

void sc_game::VoteWindowNet(std::string name, std::string reason, int type) {
  // The vote belongs to the master client.
  if (!Functions::SentByMaster()) {
    eng::LogWarning("VoteWindowNet dropped: not from the master client");
    return;
  }
  // The number is checked again on the receiving side, before it is cast to the enum for the
  // window.
  if (type != static_cast<int>(EnumVoteType::kick) && type != static_cast<int>(EnumVoteType::ban)) return;
  if (script_input) script_input->OpenVoteWindow(name, reason, static_cast<EnumVoteType>(type));
}

// Yes votes are counted in one place, the master client, so clients keep no tally of their own.
void sc_game::VotePlus() {
  if (eng::NetworkView* v = net_view.get())
    v->RPC("VotePlusNet", eng::RpcTarget::MasterClient);
  else
    VotePlusNet();
}

// Counts one yes and carries out the vote once there are enough. The room's size is read at each
// yes, so the number needed follows players who join or leave, but it is tested only when a yes
// arrives.
void sc_game::VotePlusNet() {
  if (!Decides() || !vote_player->vote) return;
  // The target is held as a reference to a base type, so it is cast back here. A null result ends
  // the call before the yes is counted.
  auto* voted = dynamic_cast<sc_player_info*>(vote_player->player_info.get());
  if (!voted) return;
  // One yes per player for the running vote.
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  // Without a sender the actor number is 0, so all such calls count as one voter.
  const int actor = sender ? sender->actor_number : 0;
  if (std::find(vote_actors.begin(), vote_actors.end(), actor) != vote_actors.end()) return;
  vote_actors.push_back(actor);
  ++vote_player->vote_count;
  const int players = static_cast<int>(eng::Network::PlayerList().size());
  // Integer division rounds the needed count down: 5 players give 5 / 2 = 2, so the second yes
  // passes. With 3 players a yes is still counted but decides nothing.
  if (players < kVoteRoom || vote_player->vote_count < players / 2) return;
  if (vote_player->type == EnumVoteType::ban)
    voted->BanMin(10);
  else
    voted->Kick();
  // The reset comes last because the type and target read just above are cleared by it.
  VoteFalse();
}

// Puts the vote back to idle. The vote flag matters most: while it is set, VoteNet refuses a new
// vote.
void sc_game::VoteFalse() {
  vote_player->type = EnumVoteType::none;
  vote_player->vote = false;
  vote_player->timer = 0;
  vote_player->vote_count = 0;
  vote_player->player_info = nullptr;
  vote_actors.clear();
}

// Players are compared by actor number, not by pointer, so two objects for the same player still
// match. Records without a network view or owner are passed over, and null means no match.
sc_player_info* sc_game::FindPlayerInfo(const std::shared_ptr<eng::NetworkPlayer>& player) const {
  if (!player) return nullptr;
  for (const auto& ref : all_player_info) {
    sc_player_info* p = ref.get();
    const eng::NetworkView* v = p ? p->NetView() : nullptr;
    if (!v) continue;
    if (const eng::NetworkPlayerPtr owner = v->owner(); owner && owner->actor_number == player->actor_number) return p;
  }
  return nullptr;
}

// ---- the kills list ----

void sc_game::AddKillsList(const std::string& name_left, const std::string& name_right, int team_left, int team_right,
                           int weapon, bool _horse) {
  if (eng::NetworkView* v = net_view.get())
    v->RPC("AddKillsListNet", eng::RpcTarget::All, {name_left, name_right, team_left, team_right, weapon, _horse});
  else
    AddKillsListNet(name_left, name_right, team_left, team_right, weapon, _horse);
}

void sc_game::AddKillsListNet(std::string name_left, std::string name_right, int team_left, int team_right, int weapon,
                              bool _horse) {
  // A team index outside the list, such as -1, or a team without a colour gives white, so a kill
  // without a valid team still gets a row.
  auto color = [this](int t) {
    const ClassTeam* tm = t >= 0 && t < static_cast<int>(team.size()) ? team[static_cast<size_t>(t)].get() : nullptr;
    return tm && tm->color ? tm->color->color : eng::Color::white();
  };
  auto e = std::make_shared<ClassUKLInfoElement>();
  e->name_left = std::move(name_left);
  e->name_right = std::move(name_right);
  e->color_left = color(team_left);
  e->color_right = color(team_right);
  e->horse = _horse;
  // A code outside the tables gives no icon.
  if (weapon >= 0 && weapon < kSiegeIconCode) {
    // Below kSiegeIconCode the weapon code is an index into the object table, and the icon is that
    // object's own image.
    const auto* objects = script_info ? &script_info->objects : nullptr;
    if (objects && weapon < static_cast<int>(objects->size()))
      if (const ClassObject* o = (*objects)[static_cast<size_t>(weapon)].get(); o && o->image_res)
        e->weapon = o->image_res->GetSprite();
  } else if (weapon >= kSiegeIconCode && res_texture_kill) {
    // Code 10002, for example, gives icon 2.
    const int icon = weapon - kSiegeIconCode;
    // The icon index must fit both tables, so the shorter one sets the limit.
    const size_t known = std::min(res_texture_kill->path.size(), res_texture_kill->current_texture.size());
    if (static_cast<size_t>(icon) < known) e->weapon = Functions::CreateSprite(res_texture_kill->LoadAsync(icon));
  }
  if (script_input && script_input->list_kills) script_input->list_kills->AddElement(std::move(e));
}

// ---- chat ----

void sc_game::AddChatMessage(const std::string& text) {
  if (!script_network) return;
  // The player's own name and text show as written; only the green name markup is ours.
  const sc_player_info* me = script_network->player_info.get();
  const std::string name = me ? me->profile_name : std::string("Player");
  script_network->InfoAdd(EnumInfoAdd::text, "<color=Green>" + Functions::EscapeRichText(name) + ": </color>" +
                                                 Functions::EscapeRichText(text));
}

// ---- bots ----

void sc_game::AddBot() {
  if (!Decides() || !!IsFieldMode(game_mod) || bots >= max_bots || !script_network) return;
  // The second argument is the count before it is raised, so the first bot gets "0" and the next
  // "1". The random part of the name is not checked for duplicates.
  sc_player_info* bot =
      script_network->AddPlayerInfo("电脑" + std::to_string(eng::Random::Range(0, 1000)), std::to_string(bots), false);
  if (!bot) return;
  bot->team = bot_team;
  // Counted only once the record exists, so a failed add uses up no place under max_bots.
  ++bots;
  const int teams = static_cast<int>(team.size());
  // Bots go to the teams in turn: with two teams bot_team runs 0, 1, 0, 1. Without teams it stays
  // 0.
  bot_team = teams > 0 && bot_team + 1 < teams ? bot_team + 1 : 0;
  WriteBots(bots);
}

void sc_game::RemBot() {
  if (!Decides() || !!IsFieldMode(game_mod) || bots <= 0) return;
  sc_player_info* bot = nullptr;
  // Searches from the end of the list, so the bot listed last goes first. A record already waiting
  // to be destroyed is skipped, or a second call soon after could pick the same bot again.
  for (auto it = all_player_info.rbegin(); it != all_player_info.rend() && !bot; ++it)
    if (sc_player_info* p = it->get(); p && !p->player && !p->gameObject()->destroyPending()) bot = p;
  if (!bot) return;
  bot->KillNet();
  bot->DestroyObjectNet();
  --bots;
  // Steps bot_team back, the reverse of AddBot: with two teams 0 goes back to 1. The max keeps it
  // at 0 when there are no teams.
  bot_team = bot_team - 1 >= 0 ? bot_team - 1 : std::max(static_cast<int>(team.size()) - 1, 0);
  WriteBots(bots);
}

// ---- information lines, team lists, the administrator marker ----

void sc_game::InfoAdd(const std::string& text, const eng::Color& color) {
  if (script_input && script_input->list_info) script_input->list_info->AddElement(text, color);
  // The log gets the line even when there is no list on screen to show it.
  auto line = std::make_shared<ClassLog>();
  line->text = text;
  line->color = color;
  all_log.push_back(std::move(line));
  // Keeps the newest 200 lines; the 201st pushes out the oldest.
  if (all_log.size() > 200) all_log.erase(all_log.begin());
}

// Rebuilds the spectator list and each team's list and count from all_player_info. Everything is
// cleared first, so repeated calls don't add anyone twice.
void sc_game::SortList() {
  spector_player.clear();
  for (const auto& t : team)
    if (t) {
      t->player_info.clear();
      t->leave_count = 0;
    }
  for (const auto& ref : all_player_info) {
    sc_player_info* p = ref.get();
    if (!p) continue;
    // A negative team marks a spectator, who belongs to no team's list.
    if (p->team < 0) {
      spector_player.emplace_back(p);
      continue;
    }
    // A team index with no team behind it puts the record in neither list.
    if (p->team >= static_cast<int>(team.size()) || !team[static_cast<size_t>(p->team)]) continue;
    ClassTeam& t = *team[static_cast<size_t>(p->team)];
    t.player_info.emplace_back(p);
    // leave_count is the number of the team's members who are not dead.
    if (!p->death) ++t.leave_count;
  }
}

// Only the deciding side may clear the marker. The local flags change even outside a room; the "a"
// property is written only inside one.
void sc_game::AdminFalse() {
  if (!Decides()) return;
  admin_master_client = false;
  if (script_network) script_network->master_client = true;
  if (eng::Network::InRoom()) eng::Network::SetRoomProperties({{"a", eng::Value(0)}});
}
