#pragma once
// A participant of a round-mode battle, human or bot: name, team, money, scores, the unit it
// plays and its progression, its respawn wait and its soldier. One scene object each, with a
// network view: a human's belongs to his client, a bot's to the room (the master runs it).
#include <memory>
#include <string>

#include "data/records/battle.h"
#include "data/records/units.h"
#include "engine/core/object.h"
#include "engine/net/network.h"

class sc_man;
class sc_game;
class ClassClanGameMod;

class sc_player_info : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(sc_player_info, eng::Behaviour)
 public:
  std::string profile_name;
  std::string profile_id;
  std::string man_info;  // "l-<level> h-<health> ar-<armour>", rebuilt by the owner
  bool player_controll = false;  // the local player's own record
  bool player = false;           // a human, not a bot
  bool death = false;            // dead and waiting to respawn
  bool admin = false;            // a human on the master client (streamed)
  bool ready = false;            // the wait is over: may be spawned
  bool chosen = false;           // has chosen a unit
  bool buyed = false;            // has finished buying for this life or round
  bool banned = false;           // this client has already banned it
  int avatar = 0;
  int team = 0;  // -1 a spectator
  int money = 0;
  int kills = 0;
  int deaths = 0;
  int platform = 0;
  int current_unit = 0;
  int current_type = 0;
  int current_weapon = 0;
  int unit_clan = 0;
  int unit_type = 0;
  int experience = 0;
  int experience_max = 0;
  float spawn_timer = 0;
  std::shared_ptr<ClassGlobalUnit> unit = std::make_shared<ClassGlobalUnit>();
  std::shared_ptr<ClassPlayerInfo> player_info = std::make_shared<ClassPlayerInfo>();  // not used
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_man> script_man;  // the current soldier, or none

  // ---- local ----
  // Joins the battle manager's list (found on "Game" when not given).
  void Awake() override;
  // The platform of its own copy; offline the view goes, online a copy of another client's
  // record asks for its parameters.
  void Start() override;
  // The owner's step: respawn wait, experience needed, the admin flag, man_info.
  void Update() override;
  void Ready();
  void SetSpawnTimer(float seconds);
  void Alive();
  void Death(float seconds);
  void AddMoney(int amount);
  void AddWeapon(int index);
  // By mode: money for kills, the next unit group or race weapon, or a healed soldier.
  void AddExperience(int amount, bool kill);
  void LoadPlayerInfo() {}
  // The record's network view; none offline.
  eng::NetworkView* NetView() const { return view_.get(); }
  // Joins its battle manager's all_player_info once.
  void JoinGame();

  // ---- remote calls and their senders (to the owner of the record's view) ----
  // Without a view the Net method runs here. The round calls are taken from the owner or
  // the master client; the moderation calls and the removal only from the master client
  // (or from here), and a kick or ban acts only on this client's own record.
  void Restart(float seconds);
  void RestartNet(float seconds);
  void Reset();
  void ResetNet();
  void StartRound();
  void StartRoundNet();
  void Kick();
  void KickNet();
  void Ban();
  void BanNet();
  void BanMin(int minutes);
  void BanMinNet(int minutes);
  void BanForever();
  void BanForeverNet();
  void UnBan();
  void UnBanNet();
  void Kill();
  void KillNet();
  void DestroyObject();
  void DestroyObjectNet();
  void RequestParams();
  // Only the owner answers, and only the player who asks.
  void RequestParamsNet(std::shared_ptr<eng::NetworkPlayer> asking);
  // Taken from the record's owner only.
  void SendParamsNet(std::string name, std::string id, bool human, int _avatar, int _platform);

  // The state stream: team, money, kills, deaths, death, admin. A team the battle does not
  // have is refused.
  void OnSerializeNetworkView(eng::NetworkStream& stream) override;

  static void Reflect(eng::TypeBuilder<sc_player_info>& t);

 private:
  // The clan's soldier groups of the mode played for the record's team; null without them.
  const ClassClanGameMod* ModGroups() const;
  // The experience the mode needs for step `step` (the table's last past its end).
  int ExperienceNeeded(int step) const;
  // One step of a progression of `steps` steps; true when the step advanced.
  bool Progress(int& step, int steps, int amount);
  // Whether a moderation call may act here: from the master client or this machine.
  bool ModerationAccepted(const char* method) const;
  eng::Ref<eng::NetworkView> view_;
};
