// The main menu's online operations: the connection, creating a room and joining a listed
// one, and loading the map once the server has answered.
#include <algorithm>
#include <string>
#include <utility>

#include "data/records/battle.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/platform/device.h"
#include "language/sc_language.h"
#include "menu/online/room_properties.h"
#include "menu/online/server_address.h"
#include "menu/sc_main_menu.h"

namespace {

// Rows of the menu window texts.
constexpr int kRoomFullRow = 16, kRoomOldVersionRow = 6, kRoomPasswordRow = 50;
// The map loads this long after the choice; a join is asked at that moment.
constexpr float kRoomLaunchDelay = 3;
// The service holds a room's maximum in one byte.
constexpr int kRoomMaxPlayers = 255;

// Null for a missing record or an index outside the map list, so StartGame and Join can turn a bad
// index into a single null test.
const ClassGameMap* RoomMapAt(const sc_info_simple* info, int index) {
  return info && index >= 0 && static_cast<size_t>(index) < info->map.size() ? info->map[static_cast<size_t>(index)].get()
                                                                             : nullptr;
}

}  // namespace

// Does nothing while a connection exists or is being made, so repeated calls do not start a second
// attempt.
void sc_main_menu::CheckInternet() {
  const eng::ConnectionState state = eng::Network::connectionState();
  if (eng::Network::IsConnected() || state == eng::ConnectionState::Connecting) return;
  const online::ServerAddress& server = online::Server();
  // A local server needs no internet, so reachability is tested only for other hosts.
  if (!server.Local() && eng::Device::InternetReachability() == eng::Device::Reachability::NotReachable) return;
  // The server stamps this name on everything we send in a room.
  eng::Network::SetNickName(ProfileName());
  eng::Network::Connect(server.host, server.port, version);
}

std::string sc_main_menu::ProfileName() const {
  const sc_info_simple* info = script_info_simple.get();
  return info && info->prifile_info ? info->prifile_info->name : std::string();
}

void sc_main_menu::RequestRoom() {
  room_wait = true;
  // The server knows us by the name we connected with: a name changed since then needs a
  // new connection, and the request goes once we are back in the lobby.
  if (eng::Network::IsConnected() && !eng::Network::InRoom() && eng::Network::nickName() != ProfileName()) {
    // Raised before the disconnect, so that OnDisconnected takes the drop for a planned one and
    // reconnects. With the order reversed, a callback made during the call would see only
    // room_wait and refuse the room.
    renaming = true;
    eng::Network::Disconnect();
    return;
  }
  SendRoomRequest();
}

// Sends whichever request is pending, a creation before a join. With neither pending it does
// nothing.
void sc_main_menu::SendRoomRequest() {
  if (create_options) {
    // A refusal resets create_options through RoomRefused, so the call works on a local copy.
    // Clearing the member first also keeps a later request from creating the room again.
    const eng::RoomOptions options = *create_options;
    create_options.reset();
    eng::Network::CreateRoom(room_name, options);  // a refusal comes back through OnJoinRoomFailed
  } else if (!current_room.empty()) {
    eng::Network::JoinRoom(current_room, join_password);
  }
}

void sc_main_menu::OnJoinedLobby() {
  // Only the lobby reached after a name change sends the waiting request. On an ordinary arrival
  // reconnected is false and nothing happens.
  if (room_wait && reconnected) {
    reconnected = false;
    SendRoomRequest();
  }
}

void sc_main_menu::StartGame() {
  if (!Error(true)) return;
  sc_info_simple* info = script_info_simple.get();
  const ClassGameMap* map = RoomMapAt(info, info ? info->current_map : -1);
  if (!map) {
    eng::LogError("sc_main_menu: no map " + std::to_string(info ? info->current_map : -1) + " to play");
    return;
  }
  // An empty name marks a creation or a local game: LoadScene asks for a join only when
  // current_room is set.
  current_room.clear();
  room_wait = false;
  if (multiplayer) {
    eng::RoomOptions options;
    // A maximum of 0 becomes 1, and 300 becomes 255.
    options.max_players = std::clamp(max_players, 1, kRoomMaxPlayers);
    options.password = password;
    options.properties = {
        {"t", static_cast<int>(game_type)},
        {"l", info->current_map},
        {"m", static_cast<int>(info->current_mod)},
        {"gm", static_cast<int>(info->current_game_mod)},
        {"a", quillmark},
        {"v", online_version},
        {"b", bots},
        {"i", room_properties::Limits(max_horses, max_catapults, bows)},
    };
    // Writes c0 to c2 at most, the same clan keys that ListedKeys names.
    for (size_t k = 0; k < current_clans.size() && k < 3; ++k)
      options.properties["c" + std::to_string(k)] = current_clans[k];
    options.listed_keys = room_properties::ListedKeys();
    // The map waits for the server's answer.
    create_options = std::move(options);
    RequestRoom();
    // RoomRefused clears room_wait, so false here means the request failed during the call. Going
    // on would open the loading window after the error was shown.
    if (!room_wait) return;  // refused here
  } else {
    // room_wait was cleared above, so OnDisconnected does not report this drop as a refused room.
    eng::Network::Disconnect();
  }
  loading_info->map = info->current_map;
  loading_info->game_mod = static_cast<int>(info->current_game_mod);
  loading_info->players = 1;
  loading_info->players_max = max_players;
  loading_info->bots = bots;
  loading_info->horses = max_horses;
  loading_info->catapults = max_catapults;
  loading_info->bows = bows;
  loading_info->clan.clear();
  // Zero stands for no clan and is left out: slots 3, 0, 5 give the list 3, 5, so a position in it
  // is not a slot number.
  for (int c : current_clans)
    if (c > 0) loading_info->clan.push_back(c);
  ActivateWindow(EnumMenuWindow::loading, 0, true);
  current_map = map->name_level;
  Invoke("LoadScene", kRoomLaunchDelay);
}

// True means only that loading has begun. The server is asked when LoadScene runs after the delay,
// and it can still refuse, for instance because the room filled up meanwhile.
bool sc_main_menu::Join(const eng::RoomInfo& room, const std::string& _password) {
  if (!Error(false)) return false;
  if (room.player_count >= room.max_players) {
    ErrorLog(kRoomFullRow);
    return false;
  }
  sc_info_simple* info = script_info_simple.get();
  const room_properties::RoomFacts facts = room_properties::Read(room.properties, info, current_clans.size());
  // Facts that did not fit give no map either, so the one test below stops both cases before any
  // state is changed.
  const ClassGameMap* map = facts.known ? RoomMapAt(info, facts.map) : nullptr;
  if (!map) {
    eng::LogWarning("sc_main_menu: room \"" + room.name + "\" is not one of this build (its " + facts.fault +
                    "); not joined");
    ErrorLog(kRoomOldVersionRow);
    return false;
  }
  eng::Settings::SetInt("close_server", 0);
  info->SaveProfile();
  loading_info->map = facts.map;
  loading_info->game_mod = facts.game_mod;
  loading_info->players = room.player_count;
  loading_info->players_max = room.max_players;
  loading_info->bots = facts.bots;
  loading_info->horses = facts.horses;
  loading_info->catapults = facts.catapults;
  loading_info->bows = facts.bows;
  loading_info->clan = facts.clans;
  // The kept name makes LoadScene send the join when the delay ends. room_wait stays false until
  // then, which tells LoadScene that nothing has been sent yet.
  current_room = room.name;
  join_password = _password;
  room_wait = false;
  ActivateWindow(EnumMenuWindow::loading, 0, true);
  current_map = map->name_level;
  Invoke("LoadScene", kRoomLaunchDelay);
  return true;
}

// Runs when the delay ends, and again from OnJoinedRoom if the server's answer comes later than
// that. The scene changes only on a run that finds no answer outstanding.
void sc_main_menu::LoadScene() {
  // Sends a join once: a creation has no current_room, and a join already sent has room_wait set.
  if (!current_room.empty() && !eng::Network::InRoom() && !room_wait) {
    RequestRoom();
    if (!room_wait) return;  // refused here
  }
  // The map loads once the server has taken us in.
  if (room_wait && !eng::Network::InRoom()) {
    // Leaves the loading to OnJoinedRoom, since the timer will not fire again for this choice.
    load_due = true;
    return;
  }
  room_wait = load_due = false;
  if (!eng::SceneManager::LoadScene(current_map)) eng::LogError("sc_main_menu: no scene \"" + current_map + "\"");
}

// The answer and the delay may end in either order. If the answer is first, clearing room_wait
// lets the timer load the map; if the delay is first, load_due makes the map load here.
void sc_main_menu::OnJoinedRoom() {
  if (!room_wait) return;
  room_wait = false;
  if (load_due) LoadScene();
}

void sc_main_menu::OnJoinRoomFailed(eng::NetworkRefusal reason, const std::string& text) {
  if (!room_wait) return;
  eng::LogInfo("sc_main_menu: the room refused us: " + text);
  // Any reason without a row of its own is shown with the no-internet text.
  RoomRefused(reason == eng::NetworkRefusal::Full            ? kRoomFullRow
              : reason == eng::NetworkRefusal::Banned        ? kBannedRow
              : reason == eng::NetworkRefusal::WrongPassword ? kRoomPasswordRow
                                                             : kNoInternetRow);
}

void sc_main_menu::OnDisconnected(eng::DisconnectCause, const std::string&) {
  // The name is set between the two connections because the server knows us by the one we
  // connected with. room_wait stays true throughout, and OnJoinedLobby sends the request.
  if (renaming) {
    renaming = false;
    eng::Network::SetNickName(ProfileName());
    const online::ServerAddress& server = online::Server();
    reconnected = eng::Network::Connect(server.host, server.port, version);
    // If the new connection cannot be started, control falls through and the waiting request is
    // refused.
    if (reconnected) return;
  }
  if (room_wait) RoomRefused(kNoInternetRow);
}

// Puts the whole request back to idle, whatever stage it had reached, then shows the reason.
void sc_main_menu::RoomRefused(int row) {
  room_wait = load_due = renaming = reconnected = false;
  create_options.reset();
  current_room.clear();
  join_password.clear();
  // Without this the timer would still fire, find no room and no wait, and load the map despite
  // the refusal.
  CancelInvoke("LoadScene");
  if (window_num == EnumMenuWindow::loading) Back();
  ErrorLog(row);
  if (row == kRoomPasswordRow && password_sound) password_sound->Play();
}
