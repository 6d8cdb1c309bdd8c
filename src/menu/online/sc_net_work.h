#pragma once
// The battle scene's connection logic, next to the battle manager on "Game": watches the
// connection and goes back to the menu when it is lost, closes a host's room when he stays
// alone, creates the participant records of players and bots, spreads information messages
// (chat, joins, departures, bans, votes) and streams the battle's shared state from the
// master client. Offline it runs without its network view and handles every message here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/net/network.h"

class sc_game;
class sc_info_simple;
class sc_player_info;

// A banned player.
class ClassBanList {
  ENG_RECORD(ClassBanList)
 public:
  std::string name;
  std::string id;
  static void Reflect(eng::TypeBuilder<ClassBanList>& t);
};

enum class EnumInfoAdd { text = 0, join = 1, left = 2, ban = 3, vote = 4 };

class sc_net_work : public eng::Behaviour, public eng::NetworkObserver, public eng::NetworkCallbacks {
  ENG_COMPONENT(sc_net_work, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<sc_player_info> player_info;  // this client's own record
  bool admin = false;                    // a scene value: may moderate, immune to kicks and bans
  bool connected = false;
  bool master_client = false;
  std::string player_info_template = "battle/player_info";  // the participant record's template
  std::vector<eng::Color32> color_network;  // 0 chat, 2 departures and bans, 3 joins
  std::vector<std::shared_ptr<ClassBanList>> ban_list;
  float ban_list_timer = 0;
  bool joined = false;

  // Offline the object's network view goes, so every call runs here.
  void Awake() override;
  // The automatic close of a host's room.
  void Start() override;
  // The master's ban-list check every 10 s; the connection watch.
  void Update() override;
  void OnDestroy() override;

  // This client's own record; announces the join; the start-of-battle ban test after 3 s.
  void AddPlayer();
  // A participant record for a player (human, owned by this client) or a bot (the room's);
  // null with a log line when the template gives none.
  sc_player_info* AddPlayerInfo(const std::string& name, const std::string& id, bool human);
  // To every client, this one too. Names and chat text from other machines are shown as
  // written (no markup of theirs takes effect).
  void InfoAdd(EnumInfoAdd type, const std::string& text);
  // From another machine: a chat line shows under its sender's room name, a join or ban
  // must name its sender, a departure or vote must come from the master; the rest is
  // dropped with a log line.
  void InfoAddNet(int type, std::string text);
  // Leaves the room and goes back to the menu with "menu_log" stored.
  void Disconnect();
  // The first sight of the connection sets this and the battle manager's `connected`.
  void SeeConnection();
  void CheckCloseServer();
  void CloseServer();

  // Moderation carried out on this client's own connection and profile; `admin` makes the
  // client immune. A timed ban is kept within a month.
  void Kick();
  void Ban();
  void BanMin(int minutes);
  void BanForever();
  void UnBan();
  // With the admin right: kicks every human participant that is not an admin.
  void KickAll();
  // The stored list ("ban_list_count", "bln_" and "bl_" with the entry number).
  void LoadBanList();
  // A second entry of an id is ignored.
  void AddBanList(const std::string& name, const std::string& id);
  void RemoveBanList(const std::string& id);
  // Listed human participants: kicked when already banned here, else banned. Bots are
  // never touched (their ids are small numbers a stored entry may hold).
  void CheckBanList();
  void CheckStartBan();

  // The game-state stream (master writes, the others read); values that do not fit this
  // scene are refused.
  void OnSerializeNetworkView(eng::NetworkStream& stream) override;
  // Departures: the master announces them.
  void OnPlayerLeft(const eng::NetworkPlayerPtr& player) override;

  static void Reflect(eng::TypeBuilder<sc_net_work>& t);

 private:
  eng::Ref<eng::NetworkView> view_;  // none offline
};
