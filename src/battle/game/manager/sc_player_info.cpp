/*
 * Keeps the battle record of one participant, human or bot: profile, team, money, score, progress
 * through units or weapons, and the wait before the next spawn. The record enters the game's
 * participant list by itself, and only the machine that owns it advances it in Update. The owner
 * streams the changing numbers to the other machines, while the profile is sent once to each
 * machine that asks for it. Commands such as Restart or Ban send a call ending in Net to the
 * owner, or run that method directly when there is no network view. The Net methods check who sent
 * the call before they change anything.
 */
#include "battle/game/manager/sc_player_info.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "data/records/world.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/numtext.h"
#include "menu/online/sc_net_work.h"

namespace {

std::string SenderText() {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  return sender ? "player " + std::to_string(sender->actor_number) : std::string("nobody");
}

// Seconds from another machine: a bad value waits nothing.
float CheckedSeconds(float seconds, const char* method) {
  // The finite test matters for infinity, which passes the comparison with zero and would give a
  // countdown that never ends.
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  eng::LogWarning(std::string(method) + ": " + std::to_string(seconds) + " s is no wait; none taken");
  return 0;
}

// Sums and products are made in 64 bits and limited here before narrowing, so 2147483647 plus 1
// stays 2147483647 instead of overflowing.
int Saturated(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- creation and the owner's step ----

void sc_player_info::Awake() {
  view_ = GetComponent<eng::NetworkView>();
  // A battle manager that is already set is kept; the search by object name is only the fallback.
  if (!script_game)
    if (eng::Object* game = eng::Object::Find("Game")) script_game = game->GetComponent<sc_game>();
  JoinGame();
}

void sc_player_info::JoinGame() {
  sc_game* game = script_game.get();
  if (!game) return;
  auto& list = game->all_player_info;
  // Awake and Start both come here, so the list is searched first and the record is entered only
  // once per manager.
  if (std::none_of(list.begin(), list.end(), [this](const eng::Ref<sc_player_info>& p) { return p.get() == this; }))
    list.emplace_back(this);
}

void sc_player_info::Start() {
  // The creator may have named another battle manager after Awake.
  JoinGame();
  const bool online = eng::Network::InRoom();
  eng::NetworkView* view = view_.get();
  // Only the owner takes the platform from its own game. Other machines receive it through
  // SendParamsNet.
  if ((!online || (view && view->IsMine())) && script_game) platform = static_cast<int>(script_game->platform);
  if (!online) {
    // Outside a room the view is removed and the reference cleared. The command methods test
    // view_, so from here on they call their Net methods directly.
    if (view) eng::Destroy(view);
    view_ = nullptr;
  } else if (view && !view->IsMine()) {
    RequestParams();
  }
}

void sc_player_info::Update() {
  // Copies on other machines stop here; their numbers come from the owner's stream, and a second
  // countdown would disagree with it.
  if (view_ && !view_->IsMine()) return;
  sc_game* game = script_game.get();
  if (game && game->round_condition == EnumRoundCondition::play && team >= 0) {
    const EnumGameMod mode = game->game_mod;
    // In the three modes named here the record runs no spawn countdown of its own.
    if (mode != EnumGameMod::Battle && mode != EnumGameMod::Standard && mode != EnumGameMod::Empty) {
      // The countdown takes several frames. With a mode wait of 5, the first frame without a
      // soldier sets the timer to 5, later frames subtract the frame time, and the frame that
      // reaches zero sets ready. Once ready is set, neither branch runs again until a soldier
      // appears and is lost or ready is cleared.
      if (spawn_timer > 0) {
        spawn_timer -= eng::Time::deltaTime();
        if (spawn_timer <= 0) {
          spawn_timer = 0;
          ready = true;
        }
      } else if (!script_man && !ready) {
        const ClassGameModInfo* info = game->ModInfo();
        ready = false;
        death = true;
        script_man = nullptr;
        spawn_timer = info ? static_cast<float>(info->spawn_timer) : 0;
      }
    }
    // Zero means the threshold has not been set yet. It is filled here because the mode's table
    // may not have been at hand when the record was created.
    if (experience_max == 0) experience_max = ExperienceNeeded(current_unit);
  }
  // The master client also owns the bots' records, so the player test keeps them from being marked
  // as admin.
  admin = player && eng::Network::IsMasterClient();
  // Level 3, health 80 and armor 12.5 give "l-3 h-80 ar-12.5". Without a soldier the last text
  // stays.
  if (sc_man* m = script_man.get())
    man_info = "l-" + std::to_string(m->unit ? m->unit->level : 0) + " h-" + std::to_string(m->health) + " ar-" +
               eng::FormatFloatG7(m->armor);
}

// ---- money, weapons and experience ----

void sc_player_info::Ready() {
  spawn_timer = 0;
  ready = true;
}

void sc_player_info::SetSpawnTimer(float seconds) {
  spawn_timer = seconds;
  // Clearing ready lets Update count the new wait down and set ready again at its end.
  ready = false;
}

void sc_player_info::Alive() {
  death = false;
  ready = false;
  spawn_timer = 0;
}

void sc_player_info::Death(float seconds) {
  script_man = nullptr;
  death = true;
  // The choices made for the lost life are dropped together with ready, so the next spawn begins
  // with none of them set.
  ready = chosen = buyed = false;
  spawn_timer = seconds;
  ++deaths;
}

void sc_player_info::AddMoney(int amount) {
  const ClassGameModInfo* mode = script_game ? script_game->ModInfo() : nullptr;
  // The cap is kept at zero or above because clamp needs its lower bound not to exceed the upper
  // one. Without a mode the cap is 0 and money becomes 0.
  const int cap = mode ? std::max(mode->max_money, 0) : 0;
  // The sum is made in 64 bits before it is limited. With 900 held and a cap of 1000, adding 250
  // gives 1000 and adding -2000 gives 0.
  money = static_cast<int>(std::clamp<long long>(static_cast<long long>(money) + amount, 0, cap));
}

void sc_player_info::AddWeapon(int index) {
  sc_man* m = script_man.get();
  if (!m) return;
  m->AddWeapon(index);
  // The last entry of the soldier's list is selected. The empty test keeps the index from becoming
  // -1.
  if (!m->weapon.empty()) m->WeaponSelect(static_cast<int>(m->weapon.size()) - 1, true, true);
}

// Goes from the team to its clan, from the clan to its mode table, and from there to the entry of
// the running mode. Every index and pointer on the way is checked, and a gap gives null, which
// AddExperience treats as having no steps to climb.
const ClassClanGameMod* sc_player_info::ModGroups() const {
  const sc_game* game = script_game.get();
  if (!game || !game->script_info || team < 0 || team >= static_cast<int>(game->team.size()) ||
      !game->team[static_cast<size_t>(team)])
    return nullptr;
  const int clan = game->team[static_cast<size_t>(team)]->clan;
  const auto& clans = game->script_info->clan;
  if (clan < 0 || clan >= static_cast<int>(clans.size()) || !clans[static_cast<size_t>(clan)]) return nullptr;
  const auto& mods = clans[static_cast<size_t>(clan)]->game_mods;
  const int mode = static_cast<int>(game->game_mod);
  if (!mods || mode < 0 || mode >= static_cast<int>(mods->mod.size())) return nullptr;
  return mods->mod[static_cast<size_t>(mode)].get();
}

int sc_player_info::ExperienceNeeded(int step) const {
  const ClassGameModInfo* mode = script_game ? script_game->ModInfo() : nullptr;
  if (!mode || mode->experience_max.empty()) return 0;
  const int last = static_cast<int>(mode->experience_max.size()) - 1;
  // Steps beyond the table use its last entry: with a table of 100 and 250, step 5 needs 250.
  return mode->experience_max[static_cast<size_t>(std::clamp(step, 0, last))];
}

// Advances step, which is the caller's current_unit or current_weapon, by at most one per call,
// and returns true only when it moved. The surplus is carried over: 90 of 100 plus 30 leaves 20
// toward the next threshold. With steps at 0, last is -1 and nothing changes.
bool sc_player_info::Progress(int& step, int steps, int amount) {
  const int last = steps - 1;
  if (step >= last) return false;
  experience = Saturated(static_cast<long long>(experience) + amount);
  if (experience < experience_max) return false;
  experience -= experience_max;
  ++step;
  experience_max = ExperienceNeeded(step);
  if (step >= last) {
    step = last;
    // At the last step experience is set to the threshold, so it reads as full; later calls leave
    // at the first test.
    experience = experience_max;
  }
  return true;
}

void sc_player_info::AddExperience(int amount, bool kill) {
  sc_game* game = script_game.get();
  if (!game) return;
  switch (game->game_mod) {
    case EnumGameMod::Standard:
    case EnumGameMod::Dynamic: {
      // In these modes experience is paid out as money, and only for kills.
      if (!kill) return;
      const ClassGameModInfo* mode = game->ModInfo();
      const int earned = Saturated(static_cast<long long>(amount) * (mode ? mode->money_for_kill : 0));
      // The participant controlled on this machine is paid through the game's AddMoneyInfo; other
      // records are credited directly.
      if (player_controll)
        game->AddMoneyInfo(earned, true);
      else
        AddMoney(earned);
      return;
    }
    case EnumGameMod::BattleOfNations:
    case EnumGameMod::Mercenaries: {
      if (!player) experience = Saturated(2LL * experience);
      const ClassClanGameMod* groups = ModGroups();
      const int count = groups ? static_cast<int>(groups->man.size()) : 0;
      if (Progress(current_unit, count, amount) && player_controll)
        game->PlaySoundEffect(EnumSoundEffect::next_level, 1);
      return;
    }
    case EnumGameMod::WeaponRace: {
      const ClassClanGameMod* groups = ModGroups();
      const ClassCGMMan* entry = nullptr;
      if (groups && current_unit >= 0 && current_unit < static_cast<int>(groups->man.size()))
        if (const ClassCGMMans* group = groups->man[static_cast<size_t>(current_unit)].get())
          if (current_type >= 0 && current_type < static_cast<int>(group->man.size()))
            entry = group->man[static_cast<size_t>(current_type)].get();
      // A missing entry gives length 0, for which Progress returns false. That is why entry can be
      // used without a null test after it. In a race of three weapons current_weapon can go from 0
      // to 2.
      const int length = entry ? static_cast<int>(entry->weapon_race.size()) : 0;
      if (!Progress(current_weapon, length, amount)) return;
      AddWeapon(entry->weapon_race[static_cast<size_t>(current_weapon)]);
      if (player_controll) game->PlaySoundEffect(EnumSoundEffect::next_weapon, 1);
      return;
    }
    case EnumGameMod::OneKick:
      // The amount and the kill flag play no part in this mode: each call restores the soldier to
      // full health.
      if (sc_man* m = script_man.get()) m->health = m->health_max;
      return;
    default:
      return;
  }
}

// ---- remote calls ----

void sc_player_info::Restart(float seconds) {
  // The owner does the work because its copy is the one streamed to the others; a change made on
  // another machine would be overwritten by the next update.
  if (eng::NetworkView* v = view_.get())
    v->RPC("RestartNet", Functions::TargetOwner(v), {seconds});
  else
    RestartNet(seconds);
}

void sc_player_info::RestartNet(float seconds) {
  // The round machine's: the master client's, or the record's own owner's.
  if (!Functions::SentByActor(view_.get(), true)) {
    eng::LogWarning("RestartNet from " + SenderText() + " dropped");
    return;
  }
  script_man = nullptr;
  death = true;
  ready = false;
  // The number may come from another machine, so it is checked before the countdown uses it.
  spawn_timer = CheckedSeconds(seconds, "RestartNet");
}

void sc_player_info::Reset() {
  if (eng::NetworkView* v = view_.get())
    v->RPC("ResetNet", Functions::TargetOwner(v));
  else
    ResetNet();
}

void sc_player_info::ResetNet() {
  if (!Functions::SentByActor(view_.get(), true)) {
    eng::LogWarning("ResetNet from " + SenderText() + " dropped");
    return;
  }
  // Team and profile are kept; only the choices, score, progress and money start again. The
  // threshold must go back to step 0 along with the progress.
  chosen = buyed = false;
  kills = deaths = current_unit = current_type = current_weapon = experience = 0;
  experience_max = ExperienceNeeded(0);
  const ClassGameModInfo* mode = script_game ? script_game->ModInfo() : nullptr;
  money = mode ? mode->start_money : 0;
}

void sc_player_info::StartRound() {
  if (eng::NetworkView* v = view_.get())
    v->RPC("StartRoundNet", Functions::TargetOwner(v));
  else
    StartRoundNet();
}

void sc_player_info::StartRoundNet() {
  if (!Functions::SentByActor(view_.get(), true)) {
    eng::LogWarning("StartRoundNet from " + SenderText() + " dropped");
    return;
  }
  // The chosen flag is kept across rounds; Death and ResetNet are what clear it.
  buyed = false;
}

bool sc_player_info::ModerationAccepted(const char* method) const {
  if (!Functions::SentByMaster()) {
    eng::LogWarning(std::string(method) + " from " + SenderText() + " dropped: not the master client");
    return false;
  }
  return true;
}

namespace {
sc_net_work* NetworkOf(const eng::Ref<sc_game>& game) { return game ? game->script_network.get() : nullptr; }
// Reads the admin flag of this machine's network script, not the record's own admin field. Without
// a game or network script the answer is no.
bool Admin(const eng::Ref<sc_game>& game) {
  const sc_net_work* n = NetworkOf(game);
  return n && n->admin;
}
// Outside a room there is no master client, so the local machine counts as one.
bool Master() { return !eng::Network::InRoom() || eng::Network::IsMasterClient(); }
// The target's own client may be modified to ignore the ban: on the master the server also
// keeps its user id out of the room.
void BanAtServer(eng::NetworkView* v) {
  if (!v || !eng::Network::InRoom() || !eng::Network::IsMasterClient()) return;
  const eng::NetworkPlayerPtr owner = v->owner();
  // The master client owns the bots' records too, so the local player is left out: otherwise
  // banning a bot would ban the master itself.
  if (owner && owner != eng::Network::LocalPlayer()) eng::Network::Ban(owner);
}
}  // namespace

void sc_player_info::Kick() {
  if (eng::NetworkView* v = view_.get())
    v->RPC("KickNet", Functions::TargetOwner(v));
  else
    KickNet();
}

void sc_player_info::KickNet() {
  if (!ModerationAccepted("KickNet")) return;
  // A bot's record belongs to the master: kicking it must not throw the master out.
  if (!player_controll) return;
  if (sc_net_work* n = NetworkOf(script_game)) n->Kick();
}

void sc_player_info::Ban() {
  if (!Admin(script_game)) return;
  if (eng::NetworkView* v = view_.get())
    v->RPC("BanNet", Functions::TargetOwner(v));
  else
    BanNet();
  if (sc_net_work* n = NetworkOf(script_game)) n->AddBanList(profile_name, profile_id);
  BanAtServer(view_.get());
  // This mark is not part of the stream, so it is set only on the machine that gave the ban.
  banned = true;
}

void sc_player_info::BanNet() {
  if (!ModerationAccepted("BanNet") || !player_controll) return;
  if (sc_net_work* n = NetworkOf(script_game)) n->Ban();
}

void sc_player_info::BanMin(int minutes) {
  // A timed ban asks for the master client rather than the admin flag, and it makes no ban list
  // entry and no server ban.
  if (!Master()) return;
  if (eng::NetworkView* v = view_.get())
    v->RPC("BanMinNet", Functions::TargetOwner(v), {minutes});
  else
    BanMinNet(minutes);
  banned = true;
}

void sc_player_info::BanMinNet(int minutes) {
  if (!ModerationAccepted("BanMinNet") || !player_controll) return;
  if (sc_net_work* n = NetworkOf(script_game)) n->BanMin(minutes);
}

void sc_player_info::BanForever() {
  if (!Admin(script_game)) return;
  if (eng::NetworkView* v = view_.get())
    v->RPC("BanForeverNet", Functions::TargetOwner(v));
  else
    BanForeverNet();
  if (sc_net_work* n = NetworkOf(script_game)) n->AddBanList(profile_name, profile_id);
  BanAtServer(view_.get());
}

void sc_player_info::BanForeverNet() {
  if (!ModerationAccepted("BanForeverNet") || !player_controll) return;
  if (sc_net_work* n = NetworkOf(script_game)) n->BanForever();
}

void sc_player_info::UnBan() {
  if (!Admin(script_game)) return;
  if (eng::NetworkView* v = view_.get())
    v->RPC("UnBanNet", Functions::TargetOwner(v));
  else
    UnBanNet();
  // The entry is removed by id alone, so a changed profile name does not matter.
  if (sc_net_work* n = NetworkOf(script_game)) n->RemoveBanList(profile_id);
}

void sc_player_info::UnBanNet() {
  if (!ModerationAccepted("UnBanNet") || !player_controll) return;
  if (sc_net_work* n = NetworkOf(script_game)) n->UnBan();
}

void sc_player_info::Kill() {
  if (!Admin(script_game)) return;
  if (eng::NetworkView* v = view_.get())
    v->RPC("KillNet", Functions::TargetOwner(v));
  else
    KillNet();
}

void sc_player_info::KillNet() {
  if (!ModerationAccepted("KillNet")) return;
  // The kill goes through the soldier's own Damage method instead of setting fields here. Without
  // a soldier nothing happens.
  if (sc_man* m = script_man.get()) m->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
}

void sc_player_info::DestroyObject() {
  if (eng::NetworkView* v = view_.get())
    v->RPC("DestroyObjectNet", Functions::TargetOwner(v));
  else
    DestroyObjectNet();
}

void sc_player_info::DestroyObjectNet() {
  if (!ModerationAccepted("DestroyObjectNet")) return;
  // Online the networking service removes every copy; outside a room it is a plain destroy.
  eng::Network::Destroy(gameObject());
}

void sc_player_info::RequestParams() {
  eng::NetworkView* v = view_.get();
  if (!v) return;
  // The local player is sent along so that the owner can compare it with the real sender.
  v->RPC("RequestParamsNet", Functions::TargetOwner(v), {eng::Value(eng::Network::LocalPlayer())});
}

void sc_player_info::RequestParamsNet(std::shared_ptr<eng::NetworkPlayer> asking) {
  eng::NetworkView* v = view_.get();
  // Only the owner's copy is sure to hold the real profile, so no other copy answers.
  if (!v || !v->IsMine()) return;
  // The answer goes to the asker the server named, never to a player the call names.
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (!sender || !asking || asking->actor_number != sender->actor_number) {
    eng::LogWarning("RequestParamsNet from " + SenderText() + " for another player dropped");
    return;
  }
  // The values must stay in the order of SendParamsNet's parameters. They go to the asker alone,
  // as the others have asked for themselves.
  v->RPC("SendParamsNet", sender, {profile_name, profile_id, player, avatar, platform});
}

void sc_player_info::SendParamsNet(std::string name, std::string id, bool human, int _avatar, int _platform) {
  // The false flag is stricter than the true used in RestartNet: here the master client is not
  // enough, since a profile comes from its owner.
  if (!Functions::SentByActor(view_.get(), false)) {
    eng::LogWarning("SendParamsNet from " + SenderText() + " dropped: not the record's owner");
    return;
  }
  // The test relies on pc being the lowest platform value and ios the highest; a new platform
  // outside that range would be taken as pc.
  if (_platform < static_cast<int>(EnumPlatform::pc) || _platform > static_cast<int>(EnumPlatform::ios)) {
    eng::LogWarning("SendParamsNet: platform " + std::to_string(_platform) + " unknown; pc taken");
    _platform = static_cast<int>(EnumPlatform::pc);
  }
  const sc_info_simple* profile = script_game ? script_game->script_info_simple.get() : nullptr;
  const int avatars = profile ? static_cast<int>(profile->avatar.size()) : 0;
  // With 12 avatars, 11 is accepted and 12 becomes 0. If the avatar list is empty or not
  // available, the upper bound cannot be tested and only negative numbers are replaced.
  if (_avatar < 0 || (avatars > 0 && _avatar >= avatars)) {
    eng::LogWarning("SendParamsNet: avatar " + std::to_string(_avatar) + " unknown; the first taken");
    _avatar = 0;
  }
  profile_name = std::move(name);
  profile_id = std::move(id);
  player = human;
  avatar = _avatar;
  platform = _platform;
}

void sc_player_info::OnSerializeNetworkView(eng::NetworkStream& stream) {
  if (stream.isWriting()) {
    // The stream carries no names, so the reading half below must take the same values in the same
    // order and types.
    stream.SendNext(team);
    stream.SendNext(money);
    stream.SendNext(kills);
    stream.SendNext(deaths);
    stream.SendNext(death);
    stream.SendNext(admin);
    return;
  }
  // The team is read into a local first because it is used as an index into the game's teams. With
  // two teams -1, 0 and 1 are accepted, -1 meaning no team. A refused value has still been taken
  // from the stream, so the reads after it stay in step.
  int new_team = team;
  if (stream.ReceiveNext(new_team)) {
    const int teams = script_game ? static_cast<int>(script_game->team.size()) : 0;
    if (new_team >= -1 && new_team < teams)
      team = new_team;
    else
      eng::LogOnce(eng::LogLevel::Warning, "participant stream: team " + std::to_string(new_team) + " refused");
  }
  stream.ReceiveNext(money);
  stream.ReceiveNext(kills);
  stream.ReceiveNext(deaths);
  stream.ReceiveNext(death);
  stream.ReceiveNext(admin);
}

void sc_player_info::Reflect(eng::TypeBuilder<sc_player_info>& t) {
  using T = sc_player_info;
  // Remote calls are made by text name, so each name given to RPC above must be registered here
  // with the same spelling. Renaming a Net method means changing both places.
  t.Field("profile_name", &T::profile_name)
      .Field("profile_id", &T::profile_id)
      .Field("man_info", &T::man_info)
      .Field("player_controll", &T::player_controll)
      .Field("player", &T::player)
      .Field("death", &T::death)
      .Field("admin", &T::admin)
      .Field("ready", &T::ready)
      .Field("chosen", &T::chosen)
      .Field("buyed", &T::buyed)
      .Field("banned", &T::banned)
      .Field("avatar", &T::avatar)
      .Field("team", &T::team)
      .Field("money", &T::money)
      .Field("kills", &T::kills)
      .Field("deaths", &T::deaths)
      .Field("platform", &T::platform)
      .Field("current_unit", &T::current_unit)
      .Field("current_type", &T::current_type)
      .Field("current_weapon", &T::current_weapon)
      .Field("unit_clan", &T::unit_clan)
      .Field("unit_type", &T::unit_type)
      .Field("experience", &T::experience)
      .Field("experience_max", &T::experience_max)
      .Field("spawn_timer", &T::spawn_timer)
      .Field("unit", &T::unit)
      .Field("player_info", &T::player_info)
      .Field("script_game", &T::script_game)
      .Field("script_man", &T::script_man)
      .Method("RestartNet", &T::RestartNet)
      .Method("ResetNet", &T::ResetNet)
      .Method("StartRoundNet", &T::StartRoundNet)
      .Method("KickNet", &T::KickNet)
      .Method("BanNet", &T::BanNet)
      .Method("BanMinNet", &T::BanMinNet)
      .Method("BanForeverNet", &T::BanForeverNet)
      .Method("UnBanNet", &T::UnBanNet)
      .Method("KillNet", &T::KillNet)
      .Method("DestroyObjectNet", &T::DestroyObjectNet)
      .Method("RequestParamsNet", &T::RequestParamsNet)
      .Method("SendParamsNet", &T::SendParamsNet);
}
ENG_DEFINE_COMPONENT(sc_player_info)
