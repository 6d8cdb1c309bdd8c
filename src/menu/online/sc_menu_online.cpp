/*
 * Drives the lobby window by polling: each Update copies the name field into the profile,
 * refreshes the labels, acts on button presses and recounts the room list. Activate loads the
 * services and label texts first, because Update then treats the name label as the source. A
 * locked room is kept in the menu's password_room from the join press until the password window is
 * answered or left. Creation and joining themselves are handed to the main menu.
 */
#include "menu/online/sc_menu_online.h"

#include <string>

#include "data/records/battle.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "language/sc_language.h"
#include "menu/online/room_properties.h"

namespace {

// Rows of the menu window texts.
constexpr int kLobbyCreateRow = 2, kLobbyHeaderRow = 21, kLobbyHeaders = 6;

const char* LobbyGameModName(EnumGameMod m) {
  // Indexed by the enumerator's integer value, so the order here must follow EnumGameMod: 5 gives
  // "CaptureFlag", while -1 or 12 falls through to "Change". The bound 12 below must grow with the
  // table.
  static const char* const kNames[] = {"Battle",  "Standard", "BattleOfNations", "WeaponRace",
                                       "Mercenaries", "CaptureFlag", "Bomb", "Dynamic",
                                       "OneKick", "CustomBattle", "Arena", "Empty"};
  const int i = static_cast<int>(m);
  return i >= 0 && i < 12 ? kNames[i] : "Change";
}

// A hidden button keeps the press it had when its window part closed: only a shown one counts.
bool LobbyPressed(const eng::Ref<gui_button2>& b) {
  return b && b->down_pressed && b->gameObject()->activeInHierarchy();
}

}  // namespace

// Fills only references that are still empty, so repeated calls are cheap and assigned ones stay.
// The menu comes first because the other two lookups go through it; without a menu language the
// shared instance serves.
void sc_menu_online::FindServices() {
  if (!script_menu) script_menu = gameObject()->GetComponentInParent<sc_main_menu>();
  if (!script_language) script_language = script_menu && script_menu->language ? script_menu->language.get()
                                                                               : sc_language::instance.get();
  if (!script_info_simple && script_menu) script_info_simple = script_menu->script_info_simple;
}

void sc_menu_online::Start() { FindServices(); }

void sc_menu_online::Activate() {
  FindServices();
  if (script_menu) script_menu->password_sound = password_sound;
  // Update writes this label back into the profile every frame, so the stored name has to be put
  // here first or the label's old text would replace it.
  if (label_player_name && script_info_simple && script_info_simple->prifile_info)
    label_player_name->text = script_info_simple->prifile_info->name;
  // Header i takes row 21 + i, so the six headers use rows 21 to 26; labels beyond the sixth keep
  // their text.
  for (size_t i = 0; i < label_name.size() && i < static_cast<size_t>(kLobbyHeaders); ++i)
    if (gui_label* l = label_name[i].get())
      l->text = LanguageText(script_language.get(), &sc_language::menu_window, kLobbyHeaderRow + static_cast<int>(i),
                             l->text);
}

void sc_menu_online::OpenEmptyServers(bool enabled) {
  // The notice and the regular elements are switched in opposition, so only one set is active at a
  // time.
  if (emptyservers_window) emptyservers_window->SetActive(enabled);
  for (const auto& o : emptyservers_elements)
    if (o) o->SetActive(!enabled);
}

void sc_menu_online::OpenPassword(bool enabled) {
  if (password_window) password_window->SetActive(enabled);
  for (const auto& o : password_elements)
    if (o) o->SetActive(!enabled);
}

void sc_menu_online::JoinPressed(const eng::RoomInfo& room) {
  if (!script_menu) return;
  // The server's locked flag: the password itself is never listed.
  if (room.locked) {
    // Kept for the password window's join button, which arrives in a later Update with no room of
    // its own.
    script_menu->password_room = room;
    if (label_password) label_password->text.clear();
    OpenPassword(true);
    return;
  }
  script_menu->Join(room);
}

void sc_menu_online::CreatePressed(int close_server) {
  // The battle scene reads this as minutes: 0 sets no timer, 3 makes the host check after 180
  // seconds and leave if nobody else is in the room. It is stored even when Error then keeps the
  // maps window shut.
  eng::Settings::SetInt("close_server", close_server);
  if (script_menu->Error(false)) script_menu->ActivateWindow(EnumMenuWindow::maps, 0, true);
}

void sc_menu_online::Update() {
  sc_main_menu* menu = script_menu.get();
  if (!menu) return;
  const sc_language* lang = script_language.get();
  // 1. The name field is the profile's name.
  if (label_player_name && script_info_simple && script_info_simple->prifile_info)
    script_info_simple->prifile_info->name = label_player_name->text;
  // 2. The create buttons.
  const std::string create = LanguageText(lang, &sc_language::menu_window, kLobbyCreateRow, "Create game");
  // With a quillmark of 4 the button reads "QM(4)Create game".
  if (but_create_game)
    but_create_game->text = menu->quillmark <= 0 ? create : "QM(" + std::to_string(menu->quillmark) + ")" + create;
  if (but_create_game_es && menu->quillmark <= 0) but_create_game_es->text = create;
  // 3. The connection line.
  const eng::ConnectionState state = eng::Network::connectionState();
  if (gui_label* status = label_network_status.get()) {
    // Every state but Disconnected counts as up, so a connection still being made is green too.
    const bool up = state != eng::ConnectionState::Disconnected;
    status->color_rgba = up ? menu->color_log_green : menu->color_log_red;
    std::string text = eng::ToString(state);
    if (menu->auto_create_game) {
      const int at = eng::Settings::GetInt("auto_create_mod");
      // The conditional yields a temporary list, empty without a profile object, which the const
      // reference keeps alive for the lookup below.
      const auto& modes = script_info_simple ? script_info_simple->game_mod : decltype(script_info_simple->game_mod){};
      const std::string mode = at >= 0 && static_cast<size_t>(at) < modes.size() && modes[static_cast<size_t>(at)]
                                   ? LobbyGameModName(modes[static_cast<size_t>(at)]->mod)
                                   : "?";
      text += "(A-" + mode + ")";
    } else {
      // This is the total from the previous Update, since the recount runs at the end.
      text += " " + std::to_string(online_count);
    }
    status->text = text;
  }
  // 4, 5. Creating, from the lobby or from the empty-rooms notice.
  if (LobbyPressed(but_create_game)) {
    if (menu->empty_servers > menu->empty_servers_max)
      OpenEmptyServers(true);
    else
      CreatePressed(0);
  }
  if (LobbyPressed(but_create_game_es)) {
    OpenEmptyServers(false);
    CreatePressed(3);
  }
  // 6, 7. The password window.
  if (LobbyPressed(but_password_back)) {
    // Forgetting the room means a later join press finds no target.
    menu->password_room.reset();
    if (label_password) label_password->text.clear();
    eng::Settings::SetInt("close_server", 0);
    OpenPassword(false);
    OpenEmptyServers(false);
  }
  if (LobbyPressed(but_password_join)) {
    // Copied before the label is cleared, so the password does not linger in the field.
    const std::string typed = label_password ? label_password->text : std::string();
    if (label_password) label_password->text.clear();
    OpenPassword(false);
    // The server checks the password with the join; a refusal shows "Invalid password".
    if (menu->password_room) menu->Join(*menu->password_room, typed);
  }
  // 8. The counts over the room list.
  online_count = menu->bots_count = menu->empty_servers = 0;
  for (const eng::RoomInfo& r : eng::Network::roomList()) {
    // Two rooms, one with 1 player and 10 bots, one with 4 players and 20 bots, give 5 online, 30
    // bots and 1 empty room.
    online_count += r.player_count;
    // The property comes from the room's host, so a missing, non-integer or out-of-range value
    // adds nothing, though the room's players still count.
    if (const auto b = r.properties.find("b"); b != r.properties.end())
      if (const int* n = std::get_if<int>(&b->second); n && *n >= 0 && *n <= room_properties::kMaxBots)
        menu->bots_count += *n;
    // A room with a lone player counts as empty as well.
    if (r.player_count <= 1) ++menu->empty_servers;
  }
}

void sc_menu_online::Reflect(eng::TypeBuilder<sc_menu_online>& t) {
  using T = sc_menu_online;
  t.Field("script_menu", &T::script_menu)
      .Field("script_language", &T::script_language)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("label_network_status", &T::label_network_status)
      .Field("label_player_name", &T::label_player_name)
      .Field("label_password", &T::label_password)
      .Field("but_create_game", &T::but_create_game)
      .Field("but_create_game_es", &T::but_create_game_es)
      .Field("but_password_back", &T::but_password_back)
      .Field("but_password_join", &T::but_password_join)
      .Field("label_name", &T::label_name)
      .Field("password_window", &T::password_window)
      .Field("emptyservers_window", &T::emptyservers_window)
      .Field("password_elements", &T::password_elements)
      .Field("emptyservers_elements", &T::emptyservers_elements)
      .Field("password_sound", &T::password_sound)
      .Field("online_count", &T::online_count);
  t.Method("OpenEmptyServers", &T::OpenEmptyServers).Method("OpenPassword", &T::OpenPassword);
}
ENG_DEFINE_COMPONENT(sc_menu_online)
