// Battle set-up: options from the stored settings, the room's properties or the scene, the
// teams, the mode's objects, the bots and the first game; the local player's unit list.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "battle/game/field/sc_flag.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_bomb.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "interface/lists/gui_maps.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"

using game_detail::At;
using game_detail::IsFieldMode;

namespace {

// Accepts the text only if all of it is a number; "12x" and "" are refused. *out may be changed
// even on failure ("12x" leaves 12 in it), so callers must go by the return value.
bool ParseInt(const std::string& text, int* out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && p == end && !text.empty();
}

// A room property as a whole number: an int, a finite whole float, or the digits of a text.
bool ReadInt(const eng::Value& v, int* out) {
  // The comma expression stores the value and returns true in one step.
  if (const int* i = std::get_if<int>(&v)) return *out = *i, true;
  if (const float* f = std::get_if<float>(&v)) {
    // 3.0 is accepted as 3 and 3.5 is refused. The size limit comes before the cast because
    // converting a float outside int's range is undefined; the first test removes NaN and
    // infinity.
    if (!std::isfinite(*f) || std::trunc(*f) != *f || std::fabs(*f) > 1e9f) return false;
    return *out = static_cast<int>(*f), true;
  }
  if (const std::string* s = std::get_if<std::string>(&v)) return ParseInt(*s, out);
  return false;
}

// Returns a pointer into the room's own property table, or null without a room or key. Use it at
// once rather than keeping it, since the entry belongs to the room.
const eng::Value* RoomProperty(const std::string& key) {
  const eng::NetworkRoom* room = eng::Network::currentRoom();
  if (!room) return nullptr;
  auto it = room->properties.find(key);
  return it == room->properties.end() ? nullptr : &it->second;
}

// A room property in [lo, hi]; otherwise the fallback with a log line (a missing key too:
// the menu writes every one of them).
int RoomInt(const std::string& key, int lo, int hi, int fallback) {
  const eng::Value* v = RoomProperty(key);
  int value = 0;
  // Both limits are inclusive. Missing, unreadable and out-of-range values all end at the
  // fallback, so the caller receives a usable number in each case.
  if (v && ReadInt(*v, &value) && value >= lo && value <= hi) return value;
  eng::LogWarning("StartGame: room property \"" + key + "\" " + (v ? "is out of range" : "is missing") +
                  "; using " + std::to_string(fallback));
  return fallback;
}

bool TruthValue(const std::string& text) { return text == "True" || text == "true" || text == "1"; }

void SetColor(const eng::Ref<eng::Component>& c, const eng::Color& color) {
  if (auto* g = dynamic_cast<eng::UI::Graphic*>(c.get())) g->color = color;
}

template <class T>
void Show(const eng::Ref<T>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

// Bounds of values read from rooms and settings: beyond them a value is refused.
constexpr int kMaxBots = 100;
constexpr int kMaxTeamObjects = 50;  // horses or catapults kept per team

}  // namespace

// In a room, a template with a resource path is created through the network, as the caller's own
// object or as the room's depending on mine. Offline, or for a template without a path, the copy
// is local. A null template gives null, so callers must test the result.
eng::Object* game_detail::Create(eng::Object* tpl, const eng::Vector3& position, const eng::Quaternion& rotation,
                                 bool mine) {
  if (!tpl) return nullptr;
  eng::Object* o = nullptr;
  const std::string path = eng::Resources::TemplatePathOf(tpl);
  if (eng::Network::InRoom() && !path.empty())
    o = mine ? eng::Network::Instantiate(path, position, rotation)
             : eng::Network::InstantiateRoomObject(path, position, rotation);
  else
    o = eng::Runtime::Get().Instantiate(*tpl, position, rotation);
  // A copy may start inactive like its template, so it is switched on explicitly.
  if (o) o->SetActive(true);
  return o;
}

void sc_game::Awake() {
  platform = EnumPlatform::android;
  if (!set_platform) multiplayer = eng::Settings::GetInt("multiplayer") == 1;
}

void sc_game::Start() {
  StartOptions();
  LoadLight();
  SetWaterQuality();
}

void sc_game::StartOptions() {
  if (eng::Object* o = eng::Object::Find("Language")) language = o->GetComponent<sc_language>();
  if (eng::Object* o = eng::Object::Find("FightInfo")) script_fight_info = o->GetComponent<sc_fight_info>();
  namespace S = eng::Settings;
  team_points = S::GetInt("team_points") == 1;
  multiplayer = S::GetInt("multiplayer") == 1;
  // The key is tested first so that a missing one keeps the scene's value instead of turning into
  // 0.
  if (S::HasKey("deaths_count")) deaths_count = std::max(0, S::GetInt("deaths_count"));
  // A missing key reads 0 and switches the engine kind off; the menu's first start writes 1.
  if (S::GetInt("catapults_active") == 0) catapults_active = false;
  // These settings can only switch a kind off: one the scene has already disabled stays disabled
  // even when 1 is stored. in_tower_active, by contrast, is assigned either way.
  if (S::GetInt("rams_active") == 0) rams_active = false;
  if (S::GetInt("towers_active") == 0) towers_active = false;
  in_tower_active = S::GetInt("in_tower_active") != 0;
  offline_kills_list = S::GetInt("k_list_s") == 1;
  online_kills_list = S::GetInt("k_list_m") == 1;
  weapon_drop_shot = S::GetInt("s_wds") == 1;
}

// Shadows need both the quality level and the player's setting; without a current quality they are
// off.
void sc_game::LoadLight() {
  if (!light) return;
  const auto quality = sc_info_simple::current_quality;
  const bool shadows = quality && quality->shadows && eng::Settings::GetInt("shadows") == 1;
  light->shadows = shadows ? eng::LightShadows::Hard : eng::LightShadows::None;
}

// Leaves on only the water object whose index equals the quality's level: with three objects and
// level 1, the second. Without a quality, level 0 applies.
void sc_game::SetWaterQuality() {
  const auto quality = sc_info_simple::current_quality;
  const int level = quality ? quality->water_quality : 0;
  for (size_t i = 0; i < water.size(); ++i)
    if (water[i]) water[i]->gameObject()->SetActive(static_cast<int>(i) == level);
}

// The mode's number is the index into game_mod_info. A scene may lack an entry for a mode, so
// callers test for null.
ClassGameModInfo* sc_game::ModInfo() const { return At(game_mod_info, static_cast<int>(game_mod)); }

int sc_game::TeamSlots() const { return static_cast<int>(team_info.size()); }

// Returns the value if it is an existing clan's index, otherwise the fallback, which is not
// checked itself. Callers pass -1 to leave the slot without a team or 0 to force the first clan.
int sc_game::CheckedClan(int value, int slot, int fallback) const {
  const int clans = script_info ? static_cast<int>(script_info->clan.size()) : 0;
  if (value >= 0 && value < clans) return value;
  eng::LogWarning("StartGame: team slot " + std::to_string(slot) + " names clan " + std::to_string(value) +
                  ", which does not exist; using " + std::to_string(fallback));
  return fallback;
}

// Every participant runs this for themselves: it gathers the options, builds the teams and
// prepares the local scene. Bots, bomb and flags are left to CreateGame, which Update calls only
// offline or on the master.
void sc_game::StartGame() {
  eng::LogInfo("StartGame");
  eng::LogInfo(std::string("connected ") + (connected ? "True" : "False"));
  // Kept because game_mod is overwritten below, while the scene's own mode serves as the fallback
  // for the room property.
  const EnumGameMod scene_mode = game_mod;
  std::vector<int> clans(static_cast<size_t>(TeamSlots()), -1);  // -1: the slot plays no team

  // In a room (the connection logic may mark `connected` only later in this frame).
  if (connected || eng::Network::InRoom()) {
    // Room properties are outside input: every one is checked and a bad one falls back.
    int h = horses, c = catapults;
    bool b = bows;
    // The text has three fields: "10|2|True" gives separators at positions 2 and 4, hence 10
    // horses, 2 catapults and bows allowed. With fewer than two separators p2 is npos and the text
    // is refused.
    if (const eng::Value* v = RoomProperty("i"); v && std::holds_alternative<std::string>(*v)) {
      const std::string& text = std::get<std::string>(*v);
      const size_t p1 = text.find('|'), p2 = p1 == std::string::npos ? p1 : text.find('|', p1 + 1);
      int hv = 0, cv = 0;
      if (p2 != std::string::npos && ParseInt(text.substr(0, p1), &hv) && ParseInt(text.substr(p1 + 1, p2 - p1 - 1), &cv) &&
          hv >= 0 && hv <= kMaxTeamObjects && cv >= 0 && cv <= kMaxTeamObjects) {
        // The results pass through local copies so that the fields change together; a bad catapult
        // count also discards a good horse count.
        h = hv;
        c = cv;
        b = TruthValue(text.substr(p2 + 1));
      } else {
        eng::LogWarning("StartGame: room property \"i\" is not horses|catapults|bows within range; keeping the defaults");
      }
    } else {
      eng::LogWarning("StartGame: room property \"i\" is missing; keeping the defaults");
    }
    horses = h;
    catapults = c;
    bows = b;
    admin_master_client = RoomInt("a", -1000000, 1000000, 0) > 0;
    const int mode = RoomInt("gm", 0, static_cast<int>(EnumGameMod::Empty), std::max(0, static_cast<int>(scene_mode)));
    game_mod = static_cast<EnumGameMod>(mode);
    bots = RoomInt("b", 0, kMaxBots, 0);
    // Unlike bots, this limit comes from the participant's own settings even in a room.
    max_bots = std::clamp(eng::Settings::GetInt("max_bots"), 0, kMaxBots);
    for (int i = 0; i < TeamSlots(); ++i) {
      // The wide upper limit only filters out nonsense; CheckedClan then compares the number with
      // the clans that exist. A missing property becomes 0 and leaves the slot without a team.
      const int clan = RoomInt("c" + std::to_string(i), 0, 1 << 20, 0);
      // Clan 0 cannot play online.
      if (clan > 0) clans[static_cast<size_t>(i)] = CheckedClan(clan, i, -1);
    }
  } else if (game_mod != EnumGameMod::Empty) {
    namespace S = eng::Settings;
    // Change is a placeholder meaning that the mode is taken from the settings. Other scene modes
    // are kept as they are.
    if (game_mod == EnumGameMod::Change) {
      const int stored = S::GetInt("game_mod");
      if (stored >= 0 && stored <= static_cast<int>(EnumGameMod::Empty)) {
        game_mod = static_cast<EnumGameMod>(stored);
      } else {
        eng::LogWarning("StartGame: stored game_mod " + std::to_string(stored) + " is no mode; playing Battle");
        game_mod = EnumGameMod::Battle;
      }
    }
    bots = std::clamp(S::GetInt("bots"), 0, kMaxBots);
    max_bots = std::clamp(S::GetInt("max_bots"), 0, kMaxBots);
    horses = std::clamp(S::GetInt("max_horses"), 0, kMaxTeamObjects);
    catapults = std::clamp(S::GetInt("max_catapults"), 0, kMaxTeamObjects);
    if (S::HasKey("bows")) bows = TruthValue(S::GetString("bows"));
    const bool field = game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::CustomBattle;
    for (int i = 0; i < TeamSlots(); ++i) {
      // A field battle needs two sides, so its first two slots get a clan in any case: a stored 0
      // selects clan 0 there. In round modes the same 0 leaves the slot empty, and a team needs a
      // stored value of at least 1.
      const int stored = S::GetInt("team_" + std::to_string(i));
      if (stored >= 1)
        clans[static_cast<size_t>(i)] = CheckedClan(stored, i, field && i < 2 ? 0 : -1);
      else if (field && i < 2)
        clans[static_cast<size_t>(i)] = CheckedClan(stored, i, 0);
    }
  }
  if (!ModInfo())
    eng::LogWarning(std::string("StartGame: the scene has no settings for mode ") + gui_mods::ModName(game_mod));

  // Teams take name and colour from their slot, not from their place among the teams.
  const ClassGameModInfo* mode = ModInfo();
  for (int i = 0; i < TeamSlots(); ++i) {
    // Unused slots are skipped, so team indices close up: clans 3, -1 and 5 make team 0 from slot
    // 0 and team 1 from slot 2. Name and colour are therefore looked up by slot here.
    if (clans[static_cast<size_t>(i)] < 0) continue;
    auto t = std::make_shared<ClassTeam>();
    t->clan = clans[static_cast<size_t>(i)];
    const ClassTeamInfo* slot = At(team_info, i);
    if (slot && slot->all_mod) t->team_name = game_detail::TableText(language.get(), &sc_language::team_name, slot->all_mod->name);
    const ClassGameModTeamInfo* look = mode ? At(mode->team, i) : nullptr;
    const std::shared_ptr<ClassTeamColor> color =
        look && look->color >= 0 && look->color < static_cast<int>(team_color.size()) ? team_color[static_cast<size_t>(look->color)]
                                                                                        : nullptr;
    // A slot without a valid colour gets a default one, so every team built here has a colour
    // object.
    t->color = color ? color : std::make_shared<ClassTeamColor>();
    team.push_back(std::move(t));
  }

  eng::LogInfo("(" + std::to_string(static_cast<int>(game_mod)) + ")" + gui_mods::ModName(game_mod));

  // Field modes have no score board, chat, player list or voice button, and they don't register
  // the participant with script_network.
  if (IsFieldMode(game_mod)) {
    horses_active = eng::Settings::GetInt("horses") == 1;
    if (script_input) {
      Show(script_input->input_scores, false);
      Show(script_input->ui_but_chat, false);
      Show(script_input->ui_but_list, false);
      Show(script_input->ui_but_voice, false);
    }
  } else {
    if (script_input) Show(script_input->input_scores, true);
    if (script_network) script_network->AddPlayer();
    if (script_input)
      for (size_t i = 0; i < team.size() && i < script_input->team_score.size(); ++i) {
        const ClassTeamScoreUI* entry = script_input->team_score[i].get();
        if (!entry || !team[i]->color) continue;
        const eng::Color c = team[i]->color->color;
        SetColor(entry->count, c);
        SetColor(entry->score, c);
        SetColor(entry->select, c);
        SetColor(entry->bar, c);
      }
    if (game_setting) {
      // The mode's number selects its set of scene changes. The created objects are local copies,
      // which works because each participant runs StartGame.
      if (const ClassGameModSetting* objects = At(game_setting->mod, static_cast<int>(game_mod))) {
        for (const auto& o : objects->deactivate_object)
          if (o) o->gameObject()->SetActive(false);
        for (const std::string& name : objects->create_object) CreateObjectRes(name);
      }
      if (game_setting->gate) game_setting->gate->gameObject()->CallByName("Open");
      for (const auto& tower : game_setting->siege_towers)
        if (tower && tower->stop_ob) tower->stop_ob->SetEnabled(false);
    }
  }

  // Puts a copy of the flag base at each area that has a flag point. Settings marked
  // update_game_settings are skipped here; UpdateGameSettings makes bases of its own after
  // correcting the points' height.
  if (game_mod == EnumGameMod::CaptureFlag && game_setting && !game_setting->update_game_settings && res_object &&
      res_object->flag_base)
    if (eng::Transform* base = res_object->flag_base->Load())
      for (const auto& area : game_setting->spawn_area)
        if (area && area->flag_point) {
          eng::Object* o = eng::Runtime::Get().Instantiate(*base->gameObject(), area->flag_point->position(),
                                                           area->flag_point->rotation());
          o->SetActive(true);
          // Remembered so that UpdateGameSettings can destroy this copy before placing a new one.
          area->flag_base = &o->transform();
        }

  if (mode && mode->start_window != EnumWindow::none && script_windows) script_windows->ActivateWindow(mode->start_window);
  // Set last, once teams and mode are ready, because Update goes on to CreateGame as soon as it
  // sees this flag.
  start_game = true;
}

// Adds the bots, the bomb and the flags, then starts the first game. The objects must exist before
// StartMod, which gives the bomb its team and the flags their base points.
void sc_game::CreateGame() {
  if (!IsFieldMode(game_mod)) {
    // Spectator is a switch, so a participant whose team is still below 0 is put into team 0 by
    // this call.
    if (connected && player_info && eng::Settings::GetInt("auto_create_game") == 1) Spectator();
    for (int n = 0; n < bots; ++n) {
      if (!script_network) break;
      // The name carries a random number, so two bots may share one. The running index is passed
      // separately and differs for each bot in this loop.
      sc_player_info* bot =
          script_network->AddPlayerInfo("电脑" + std::to_string(eng::Random::Range(0, 1000)), std::to_string(n), false);
      if (bot) bot->team = bot_team;
      // Alternates 0, 1 whatever the number of teams.
      bot_team = bot_team == 1 ? 0 : bot_team + 1;
    }
    if (script_network) script_network->LoadBanList();

    if (game_mod == EnumGameMod::Bomb && game_setting && game_setting->bomb_base_point && res_object && res_object->bomb)
      if (eng::Transform* tpl = res_object->bomb->Load()) {
        eng::Object* o = game_detail::Create(tpl->gameObject(), game_setting->bomb_base_point->position(),
                                             eng::Quaternion::identity(), false);
        if (auto* bomb = o ? o->GetComponent<sc_bomb>() : nullptr) {
          bomb->script_game = this;
          // Storing the bomb here is what lets StartMod, StartRound and later games find it again.
          game_setting->bomb = bomb;
        }
      }

    if (game_mod == EnumGameMod::CaptureFlag && game_setting && res_object && res_object->flag)
      if (eng::Transform* tpl = res_object->flag->Load())
        for (size_t i = 0; i < team.size(); ++i) {
          // The area index is only provisional at this point; StartMod assigns the real one and
          // sends the flag there, which is why script_flag has to be filled in now.
          const ClassSpawnArea* area = At(game_setting->spawn_area, team[i]->spawn_area_index);
          if (!area || !area->flag_point) continue;
          eng::Object* o =
              game_detail::Create(tpl->gameObject(), area->flag_point->position(), area->flag_point->rotation(), false);
          if (auto* flag = o ? o->GetComponent<sc_flag>() : nullptr) {
            flag->script_game = this;
            team[i]->script_flag = flag;
            flag->SetTeam(static_cast<int>(i));
          }
        }
  }
  StartMod();
  // Set after StartMod, which reads the flag to tell the first game from later ones. Set earlier,
  // it would make the first game skip start_team and rotate the areas at once.
  create_game = true;
}

// Rebuilds the flag places in capture-the-flag: each point is set on the ground, then its base is
// made anew, and finally the flags follow.
void sc_game::UpdateGameSettings() {
  if (game_mod != EnumGameMod::CaptureFlag || !game_setting) return;
  eng::Transform* base = res_object && res_object->flag_base ? res_object->flag_base->Load() : nullptr;
  for (const auto& area : game_setting->spawn_area) {
    if (!area || !area->flag_point) continue;
    if (area->flag_base) eng::Destroy(area->flag_base->gameObject());
    // Cleared even though a new base usually follows, because the base template may be absent and
    // the field would otherwise refer to a destroyed object.
    area->flag_base = nullptr;
    eng::RaycastHit hit;
    // The ray starts 50 above the point and reaches 50 below it. For a point at height 10 it runs
    // from 60 to -40; ground at 12 puts the point at 12.4. Without a hit the point stays where it
    // is.
    if (eng::Physics::Raycast(area->flag_point->position() + eng::Vector3(0, 50, 0), eng::Vector3(0, -1, 0), &hit, 100))
      area->flag_point->SetPosition(hit.point + eng::Vector3(0, 0.4f, 0));
    if (base) {
      eng::Object* o =
          eng::Runtime::Get().Instantiate(*base->gameObject(), area->flag_point->position(), area->flag_point->rotation());
      o->SetActive(true);
      area->flag_base = &o->transform();
    }
  }
  // Runs after the loop above so that the flags take the corrected heights.
  for (const auto& t : team) {
    const ClassSpawnArea* area = At(game_setting->spawn_area, t->spawn_area_index);
    if (t->script_flag && area && area->flag_point) t->script_flag->transform()->SetPosition(area->flag_point->position());
  }
}

// Fills player_units with the units the participant may choose from, taken from the clan's set for
// this mode and the group in current_unit. After the list is cleared, missing data simply leaves
// it empty.
void sc_game::LoadModUnits() {
  if (!player_info || player_info->team < 0 || game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::Empty) return;
  player_units.clear();
  const ClassTeam* t = At(team, player_info->team);
  if (!t) return;
  const ClassClanGameMod* set = game_detail::ClanMode(script_info.get(), t->clan, game_mod);
  const ClassClan* clan = game_detail::Clan(script_info.get(), t->clan);
  if (!set || set->man.empty() || !clan) return;
  // A group number from elsewhere may not fit this clan: 5 with three groups becomes 2. The check
  // for an empty set above is required, since clamp must not be given an upper limit below the
  // lower one.
  const int group = std::clamp(player_info->current_unit, 0, static_cast<int>(set->man.size()) - 1);
  const ClassCGMMans* entries = set->man[static_cast<size_t>(group)].get();
  if (!entries) return;
  for (const auto& entry : entries->man) {
    if (!entry) continue;
    const ClassGlobalUnit* u = At(clan->units, entry->man);
    // When bows are off, known units other than swordsmen are left out of the choice.
    if (!bows && u && u->unit_type != EnumUnitType::swordsman) continue;
    auto e = std::make_shared<ClassGlobalTypeUnit>();
    e->count = 1;
    e->clan = t->clan;
    e->type = entry->man;
    player_units.push_back(std::move(e));
  }
}

// A number that is no team becomes -1, the same value Spectator uses for taking no part.
void sc_game::SetTeam(int _team) {
  if (!player_info) return;
  player_info->team = _team >= 0 && _team < static_cast<int>(team.size()) ? _team : -1;
  LoadModUnits();
}

void sc_game::OpenUnitsWindow() {
  if (game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::Empty) return;
  // The list is refreshed before the window opens, so team or group changes since the last time
  // are taken into account.
  LoadModUnits();
  if (script_windows) script_windows->ActivateWindow(EnumWindow::units);
}

void sc_game::OpenShopWindow() {
  if (game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::Empty) return;
  if (script_windows) script_windows->ActivateWindow(EnumWindow::shop);
}

// Ends the buy phase, which only Standard has. Update calls it when the buy time is over, and only
// the participant who decides the round may change the phase.
void sc_game::PlayGame() {
  if (!game_detail::Decides() || game_mod != EnumGameMod::Standard) return;
  round_condition = EnumRoundCondition::play;
  if (const ClassGameModInfo* m = ModInfo()) game_timer = static_cast<float>(m->game_timer);
}

void sc_game::PlayGameOffline() {
  // In a room the shared countdown ends the buy phase, so this shortcut works outside one only.
  if (eng::Network::InRoom()) return;
  PlayGame();
}

// A name is required even when a template is passed, although it is then not used for loading. The
// copy is local and is not announced to a room; null means that nothing was created.
eng::Transform* sc_game::CreateObjectRes(const std::string& name, eng::Transform* _template) {
  if (name.empty()) return nullptr;
  eng::Object* tpl = _template ? _template->gameObject() : eng::Resources::LoadTemplate(name);
  if (!tpl) return nullptr;
  eng::Object* o = eng::Runtime::Get().Instantiate(*tpl);
  if (!o) return nullptr;
  o->SetActive(true);
  return &o->transform();
}
