#include "menu/online/sc_net_work.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/game/scenery/sc_weather_new.h"
#include "data/functions.h"
#include "data/sc_info_simple.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "language/sc_language.h"

namespace {

// Seconds between two checks of the ban list by the master client.
constexpr float kBanListPeriod = 10;
// Stored numbers are outside input: a ban list longer than this, or a close delay beyond a
// day, is a broken store.
constexpr int kMaxBanList = 10000;
constexpr int kMaxCloseMinutes = 24 * 60;
// A timed ban lasts at most a month of minutes (the ban moment is kept in minutes of the month).
constexpr int kMaxBanMinutes = 31 * 1440;

// The chat list keeps the latest lines, as the battle's log does.
constexpr size_t kChatLines = 200;

// Rows of the menu window texts.
constexpr int kTextNoConnection = 15, kTextJoined = 18, kTextLeft = 19, kTextBanned = 20, kTextVoting = 53;

// A row of the menu window texts; its English text while the table is not written.
std::string MenuText(const sc_game* game, int row, const char* english) {
  const sc_language* l = game ? game->language.get() : nullptr;
  if (!l || !l->menu_window || l->menu_window->language.empty()) return english;
  return l->GetText(l->menu_window, row);
}

eng::Color NetworkColor(const std::vector<eng::Color32>& colors, size_t index) {
  return index < colors.size() ? eng::Color(colors[index]) : eng::Color::white();
}

// A name from another machine, green and shown as written.
std::string GreenName(const std::string& name) {
  return Functions::GetColorText(Functions::EscapeRichText(name), eng::Color::green());
}

// A chat line as the battle manager writes it: its green name markup stays, the name and
// the text are shown as written whoever sent them (escaping twice changes nothing).
std::string SafeChatLine(const std::string& line) {
  static const std::string open = "<color=Green>", close = ": </color>";
  if (line.starts_with(open)) {
    const size_t at = line.find(close, open.size());
    if (at != std::string::npos)
      return open + Functions::EscapeRichText(line.substr(open.size(), at - open.size())) + close +
             Functions::EscapeRichText(line.substr(at + close.size()));
  }
  return Functions::EscapeRichText(line);
}

// The body of a chat line as the battle manager writes it (after the green name markup);
// a line of another form is all body.
std::string ChatBody(const std::string& line) {
  static const std::string open = "<color=Green>", close = ": </color>";
  if (line.starts_with(open))
    if (const size_t at = line.find(close, open.size()); at != std::string::npos) return line.substr(at + close.size());
  return line;
}

bool InRoomAsMaster() { return eng::Network::InRoom() && eng::Network::IsMasterClient(); }

// The profile of the scene, found by the connection logic or given to the battle manager.
sc_info_simple* ProfileOf(const sc_net_work& n) {
  if (n.script_info_simple) return n.script_info_simple.get();
  return n.script_game ? n.script_game->script_info_simple.get() : nullptr;
}

}  // namespace

// ---- creation and the frame step ----

void sc_net_work::Awake() {
  if (!script_game) script_game = GetComponent<sc_game>();
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
  if (!script_info_simple)
    if (eng::Object* o = eng::Object::Find("InfoSimple")) script_info_simple = o->GetComponent<sc_info_simple>();
  // The battle manager names the voter from the same profile.
  if (script_game && !script_game->script_info_simple) script_game->script_info_simple = script_info_simple;
  view_ = GetComponent<eng::NetworkView>();
  if (!eng::Network::IsConnected() && view_) {
    // Offline every call of this object runs here; the battle manager's reference to the
    // view goes with it at the end of the frame.
    eng::Destroy(view_.get());
    view_ = nullptr;
  }
  eng::Network::AddCallbacks(this);
}

void sc_net_work::OnDestroy() { eng::Network::RemoveCallbacks(this); }

void sc_net_work::Start() {
  // The battle manager sets its round up in its first frame, which may run before ours:
  // the connection is seen before any Update, so the host's first round is an online one
  // (its buy phase timed) and not an offline one that never ends.
  SeeConnection();
  CheckCloseServer();
}

void sc_net_work::SeeConnection() {
  if (connected || !eng::Network::IsConnected()) return;
  connected = true;
  if (script_game) script_game->connected = true;
}

void sc_net_work::Update() {
  if (connected && InRoomAsMaster()) {
    ban_list_timer += eng::Time::deltaTime();
    if (ban_list_timer >= kBanListPeriod) {
      CheckBanList();
      ban_list_timer = 0;
    }
  }
  if (connected) {
    if (!eng::Network::IsConnected()) {
      Disconnect();
      return;
    }
    master_client = eng::Network::IsMasterClient();
  } else {
    SeeConnection();
  }
}

void sc_net_work::Disconnect() {
  connected = false;
  if (script_game) script_game->connected = false;
  if (eng::Network::InRoom()) eng::Network::LeaveRoom();
  // The menu shows it once at its start.
  eng::Settings::SetString("menu_log", MenuText(script_game.get(), kTextNoConnection, "Check your Internet connection"));
  if (sc_info_simple* simple = ProfileOf(*this)) simple->LoadScene(EnumScene::menu);
}

void sc_net_work::CheckCloseServer() {
  if (!InRoomAsMaster()) return;
  int minutes = eng::Settings::GetInt("close_server");
  if (minutes < 0 || minutes > kMaxCloseMinutes) {
    eng::LogWarning("stored close_server " + std::to_string(minutes) + " is no delay; the room stays open");
    minutes = 0;
  }
  if (minutes != 0) Invoke("CloseServer", static_cast<float>(minutes) * 60);
}

void sc_net_work::CloseServer() {
  eng::Settings::SetInt("close_server", 0);
  if (eng::Network::IsConnected() && InRoomAsMaster() && eng::Network::PlayerList().size() <= 1) Kick();
}

// ---- participant records ----

sc_player_info* sc_net_work::AddPlayerInfo(const std::string& name, const std::string& id, bool human) {
  // Outside a room both make plain instances of the template.
  eng::Object* o = human ? eng::Network::Instantiate(player_info_template, eng::Vector3::zero(),
                                                     eng::Quaternion::identity())
                         : eng::Network::InstantiateRoomObject(player_info_template, eng::Vector3::zero(),
                                                               eng::Quaternion::identity());
  sc_player_info* record = o ? o->GetComponent<sc_player_info>() : nullptr;
  if (!record) {
    if (o) eng::Destroy(o);
    eng::LogError("participant record: the template \"" + player_info_template + "\" gives no sc_player_info");
    return nullptr;
  }
  record->script_game = script_game;
  record->JoinGame();
  record->profile_name = name;
  record->profile_id = id;
  record->player = record->player_controll = human;
  const ClassGameModInfo* mode = script_game ? script_game->ModInfo() : nullptr;
  record->money = mode ? mode->start_money : 0;
  if (human) {
    player_info = record;
    if (script_game) script_game->player_info = record;
    if (const sc_info_simple* simple = ProfileOf(*this); simple && simple->prifile_info)
      record->avatar = simple->prifile_info->avatar;
  }
  return record;
}

void sc_net_work::AddPlayer() {
  const sc_info_simple* simple = ProfileOf(*this);
  const ClassPrifileInfo* profile = simple ? simple->prifile_info.get() : nullptr;
  const std::string name = profile ? profile->name : std::string();
  AddPlayerInfo(name, profile ? profile->id : std::string(), true);
  if (eng::Network::InRoom()) InfoAdd(EnumInfoAdd::join, name);
  Invoke("CheckStartBan", 3);
  joined = true;
}

// ---- information messages ----

void sc_net_work::InfoAdd(EnumInfoAdd type, const std::string& text) {
  if (eng::NetworkView* v = view_.get())
    v->RPC("InfoAddNet", eng::RpcTarget::All, {static_cast<int>(type), text});
  else
    InfoAddNet(static_cast<int>(type), text);
}

void sc_net_work::InfoAddNet(int type, std::string text) {
  sc_game* game = script_game.get();
  if (!game) return;
  // From another machine a message speaks only for its sender: joins, bans and chat lines
  // under the name the server stamped, departures and votes only from the master.
  if (const eng::NetworkPlayerPtr sender = eng::Network::Sender(); sender && !sender->is_local) {
    const auto drop = [&](const char* why) {
      eng::LogWarning("InfoAddNet " + std::to_string(type) + " from player " + std::to_string(sender->actor_number) +
                      " dropped: " + why);
    };
    switch (static_cast<EnumInfoAdd>(type)) {
      case EnumInfoAdd::text:
        text = "<color=Green>" + Functions::EscapeRichText(sender->nick_name) + ": </color>" + ChatBody(text);
        break;
      case EnumInfoAdd::join:
      case EnumInfoAdd::ban:
        if (text != sender->nick_name) return drop("not the sender's own name");
        break;
      case EnumInfoAdd::left:
      case EnumInfoAdd::vote: {
        const eng::NetworkPlayerPtr master = eng::Network::MasterClient();
        if (!master || master->actor_number != sender->actor_number) return drop("not the master client");
        break;
      }
      default:
        return drop("no such kind");
    }
  }
  std::string shown;
  eng::Color color;
  switch (static_cast<EnumInfoAdd>(type)) {
    case EnumInfoAdd::text:
      shown = SafeChatLine(text);
      color = NetworkColor(color_network, 0);
      game->chat.push_back(shown);
      if (game->chat.size() > kChatLines) game->chat.erase(game->chat.begin());
      break;
    case EnumInfoAdd::join:
      shown = GreenName(text) + " " + MenuText(game, kTextJoined, "Joined");
      color = NetworkColor(color_network, 3);
      break;
    case EnumInfoAdd::left:
      shown = GreenName(text) + " " + MenuText(game, kTextLeft, "Left");
      color = NetworkColor(color_network, 2);
      break;
    case EnumInfoAdd::ban:
      shown = GreenName(text) + " " + MenuText(game, kTextBanned, "Banned");
      color = NetworkColor(color_network, 2);
      break;
    case EnumInfoAdd::vote:
      shown = GreenName(text) + " " + MenuText(game, kTextVoting, "started voting");
      color = eng::Color::yellow();
      break;
    default:
      return;
  }
  game->InfoAdd(shown, color);
}

void sc_net_work::OnPlayerLeft(const eng::NetworkPlayerPtr& player) {
  if (player && eng::Network::IsMasterClient()) InfoAdd(EnumInfoAdd::left, player->nick_name);
}

// ---- the game-state stream ----

namespace {

// Reads the next int into `field` when it lies in lo..hi; a value outside is skipped.
void ReceiveRange(eng::NetworkStream& stream, int& field, int lo, int hi, const char* what) {
  int v = field;
  if (!stream.ReceiveNext(v)) return;
  if (v >= lo && v <= hi)
    field = v;
  else
    eng::LogOnce(eng::LogLevel::Warning, std::string("game-state stream: ") + what + " " + std::to_string(v) + " refused");
}

template <class E>
void ReceiveEnum(eng::NetworkStream& stream, E& field, int lo, int hi, const char* what) {
  int v = static_cast<int>(field);
  ReceiveRange(stream, v, lo, hi, what);
  field = static_cast<E>(v);
}

}  // namespace

void sc_net_work::OnSerializeNetworkView(eng::NetworkStream& stream) {
  sc_game* game = script_game.get();
  if (!game) return;
  ClassLevelInfo& level = *game->level_info;
  // The weather travels as the scene's weather component's own value, which it applies on
  // its next frame; the manager's field stands in for a scene without one.
  auto* weather = dynamic_cast<sc_weather_new*>(game->script_weather.get());
  if (stream.isWriting()) {
    stream.SendNext(static_cast<int>(game->game_mod));
    stream.SendNext(static_cast<int>(game->round_condition));
    stream.SendNext(static_cast<int>(game->game_condition));
    stream.SendNext(game->spawn_area);
    stream.SendNext(game->current_team);
    stream.SendNext(game->game_timer);
    stream.SendNext(level.landscape);
    stream.SendNext(level.landscape_material);
    stream.SendNext(level.trees);
    stream.SendNext(weather ? static_cast<int>(weather->weather) : game->weather);
    for (const auto& t : game->team) {
      stream.SendNext(t ? t->score : 0);
      stream.SendNext(t ? t->spawn_area_index : 0);
    }
    return;
  }
  // The master's state is outside input here: indexes must fit this scene.
  const int teams = static_cast<int>(game->team.size());
  const int areas = game->game_setting ? static_cast<int>(game->game_setting->spawn_area.size()) : 0;
  const int last_area = std::max(areas - 1, 0);
  ReceiveEnum(stream, game->game_mod, static_cast<int>(EnumGameMod::Battle), static_cast<int>(EnumGameMod::Empty),
              "game mode");
  ReceiveEnum(stream, game->round_condition, 0, static_cast<int>(EnumRoundCondition::clear_scene), "round condition");
  ReceiveEnum(stream, game->game_condition, 0, static_cast<int>(EnumGameCondition::restart_game), "game condition");
  ReceiveRange(stream, game->spawn_area, 0, last_area, "spawn area");
  ReceiveRange(stream, game->current_team, -1, teams - 1, "current team");
  float timer = game->game_timer;
  if (stream.ReceiveNext(timer) && std::isfinite(timer)) game->game_timer = timer;
  ReceiveRange(stream, level.landscape, 0, std::numeric_limits<int>::max(), "landscape");
  ReceiveRange(stream, level.landscape_material, 0, std::numeric_limits<int>::max(), "landscape material");
  stream.ReceiveNext(level.trees);
  if (weather)
    ReceiveEnum(stream, weather->weather, 0, sc_weather_new::kWeatherCount - 1, "weather");
  else
    ReceiveRange(stream, game->weather, 0, 6, "weather");
  for (const auto& t : game->team) {
    int score = t ? t->score : 0, area = t ? t->spawn_area_index : 0;
    stream.ReceiveNext(score);
    ReceiveRange(stream, area, 0, last_area, "team spawn area");
    if (t) {
      t->score = score;
      t->spawn_area_index = area;
    }
  }
}

// ---- moderation on this client's own connection and profile ----

void sc_net_work::Kick() {
  if (admin) return;
  if (eng::Network::InRoom()) eng::Network::LeaveRoom();
  if (sc_info_simple* simple = ProfileOf(*this)) simple->LoadScene(EnumScene::menu);
}

void sc_net_work::KickAll() {
  if (!admin || !script_game) return;
  for (const auto& p : script_game->all_player_info)
    if (p && p->player && !p->admin) p->Kick();
}

void sc_net_work::Ban() {
  sc_info_simple* simple = ProfileOf(*this);
  if (admin || !simple || !simple->prifile_info) return;
  simple->prifile_info->ban = true;
  simple->SaveProfile();
  InfoAdd(EnumInfoAdd::ban, simple->prifile_info->name);
  Invoke("Kick", 3);
}

void sc_net_work::BanMin(int minutes) {
  sc_info_simple* simple = ProfileOf(*this);
  if (admin || !simple || !simple->prifile_info) return;
  if (minutes < 0 || minutes > kMaxBanMinutes) {
    eng::LogWarning("BanMin: " + std::to_string(minutes) + " minutes is no ban length; kept within a month");
    minutes = std::clamp(minutes, 0, kMaxBanMinutes);
  }
  ClassPrifileInfo& profile = *simple->prifile_info;
  const eng::Device::LocalTime now = eng::Device::Now();
  profile.ban_min = minutes;
  profile.ban_time = Functions::GetMinuts(now.day, now.hour, now.minute);
  simple->SaveProfile();
  InfoAdd(EnumInfoAdd::ban, profile.name);
  Invoke("Kick", 3);
}

void sc_net_work::BanForever() {
  sc_info_simple* simple = ProfileOf(*this);
  if (admin || !simple || !simple->prifile_info) return;
  simple->prifile_info->ban = true;
  simple->prifile_info->ban_forever = true;
  simple->SaveProfile();
  eng::Settings::SetInt("ban", 1);
  InfoAdd(EnumInfoAdd::ban, simple->prifile_info->name);
  Invoke("Kick", 3);
}

void sc_net_work::UnBan() {
  sc_info_simple* simple = ProfileOf(*this);
  if (!admin || !simple || !simple->prifile_info) return;
  simple->prifile_info->ban = false;
  simple->prifile_info->ban_forever = false;
  simple->SaveProfile();
}

void sc_net_work::LoadBanList() {
  int count = eng::Settings::GetInt("ban_list_count");
  if (count < 0 || count > kMaxBanList) {
    eng::LogWarning("stored ban_list_count " + std::to_string(count) + " is no list length; none read");
    count = 0;
  }
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_shared<ClassBanList>();
    entry->name = eng::Settings::GetString("bln_" + std::to_string(i));
    entry->id = eng::Settings::GetString("bl_" + std::to_string(i));
    ban_list.push_back(std::move(entry));
  }
}

void sc_net_work::AddBanList(const std::string& name, const std::string& id) {
  if (std::any_of(ban_list.begin(), ban_list.end(), [&](const auto& e) { return e && e->id == id; })) return;
  auto entry = std::make_shared<ClassBanList>();
  entry->name = name;
  entry->id = id;
  ban_list.push_back(std::move(entry));
  const std::string last = std::to_string(ban_list.size() - 1);
  eng::Settings::SetString("bln_" + last, name);
  eng::Settings::SetString("bl_" + last, id);
  eng::Settings::SetInt("ban_list_count", static_cast<int>(ban_list.size()));
  eng::Settings::Save();
}

void sc_net_work::RemoveBanList(const std::string& id) {
  std::erase_if(ban_list, [&](const auto& e) { return !e || e->id == id; });
  eng::Settings::SetInt("ban_list_count", static_cast<int>(ban_list.size()));
  for (size_t i = 0; i < ban_list.size(); ++i) {
    eng::Settings::SetString("bln_" + std::to_string(i), ban_list[i]->name);
    eng::Settings::SetString("bl_" + std::to_string(i), ban_list[i]->id);
  }
  eng::Settings::Save();
}

void sc_net_work::CheckBanList() {
  if (!script_game) return;
  // By index and over copies: a ban adds to the list and a kick may end the scene.
  for (size_t e = 0; e < ban_list.size(); ++e) {
    const std::string id = ban_list[e] ? ban_list[e]->id : std::string();
    const std::vector<eng::Ref<sc_player_info>> records = script_game->all_player_info;
    for (const auto& ref : records) {
      sc_player_info* p = ref.get();
      if (!p || !p->player || p->profile_id != id) continue;
      if (p->banned)
        p->Kick();
      else
        p->Ban();
    }
  }
}

void sc_net_work::CheckStartBan() {
  const sc_info_simple* simple = ProfileOf(*this);
  const ClassPrifileInfo* profile = simple ? simple->prifile_info.get() : nullptr;
  if (profile && (profile->ban || profile->ban_forever)) Ban();
}
