// sc_info: the game file (the campaign clock and the map camera) and the rating reminder's
// timer, which is one stored setting for all slots.
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/io/settings.h"

namespace {

// The clock fields in file order, with their older stored-settings keys (the same names).
constexpr struct {
  const char* key;
  // A pointer to member lets one table drive reading and writing in both forms, so a field added
  // here is loaded and saved everywhere.
  int ClassTime::*field;
} kClock[] = {
    {"th", &ClassTime::hour},   {"td", &ClassTime::day},  {"td1", &ClassTime::day1},
    {"tm", &ClassTime::mounth}, {"ty", &ClassTime::year},
};

// What a game file holds; the camera values are optional.
struct GameData {
  // Empty means that the save had no such value, which is different from a stored 0.
  std::optional<int> distance, angle;
  int clock[std::size(kClock)] = {};
};

GameData ReadXml(const save_slot::Source& s) {
  GameData d;
  d.distance = save_slot::OptInt(s, s.root, "global_cam_dis");
  d.angle = save_slot::OptInt(s, s.root, "global_cam_ang");
  for (size_t i = 0; i < std::size(kClock); ++i) d.clock[i] = save_slot::Int(s, s.root, kClock[i].key);
  return d;
}

GameData ReadOld(int slot) {
  GameData d;
  // Asked first, so that a missing key stays empty and doesn't turn into a number.
  if (save_slot::OldHas(slot, "gc_d")) d.distance = save_slot::OldInt(slot, "gc_d");
  if (save_slot::OldHas(slot, "gc_a")) d.angle = save_slot::OldInt(slot, "gc_a");
  for (size_t i = 0; i < std::size(kClock); ++i) d.clock[i] = save_slot::OldInt(slot, kClock[i].key);
  return d;
}

}  // namespace

void sc_info::LoadGameInfo() {
  if (!game_info) return;
  // A stored value wins; a new one is drawn only while none is stored. The draw is not stored
  // here, that is left to SaveGameInfo.
  if (eng::Settings::HasKey("gi_r")) {
    game_info->rate_time = static_cast<float>(eng::Settings::GetInt("gi_r"));
    return;
  }
  const int min = game_info->rate_time_min;
  // The upper bound is three times the minimum: 100 gives 100 to 300. The product is made in 64
  // bits and clamped, since a minimum of 1000000000 would overflow an int.
  const long long max =
      std::clamp<long long>(3LL * min, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  game_info->rate_time = static_cast<float>(eng::Random::Range(min, static_cast<int>(max)));
}

void sc_info::SaveGameInfo() {
  // Stored as a whole number, so a fraction of the timer is lost.
  if (game_info) eng::Settings::SetInt("gi_r", static_cast<int>(save_slot::Trunc(game_info->rate_time)));
}

// The older form holds only numbers that any value of is usable.
void sc_info::CheckGameFile(const save_slot::Source& s) const {
  // Runs the same reads as LoadGame and drops the result; nothing in the game changes.
  if (s.form == save_slot::Form::Xml) ReadXml(s);
}

void sc_info::LoadGame() {
  save_slot::Source s;
  if (!OpenSlotFile(s, "SG")) return;
  if (!script_global_game || !script_global_game->time) return;
  ClassTime& time = *script_global_game->time;
  // A new game has no stored values: hour, day and, with a current mod, year are set. The other
  // clock fields and the camera stay as they are.
  if (s.form == save_slot::Form::New) {
    time.hour = 12;
    time.day = 1;
    if (current_mod) time.year = current_mod->year;
    return;
  }
  // Everything is read before anything is applied, so the camera and clock are not changed by a
  // read that fails halfway.
  const GameData d = s.form == save_slot::Form::Xml ? ReadXml(s) : ReadOld(save_index);
  if (sc_global_camera* camera = script_global_game->script_camera.get()) {
    // Turns the stored int into a float and passes an empty value on as empty.
    const auto real = [](std::optional<int> v) { return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt; };
    camera->LoadView(real(d.distance), real(d.angle));
  }
  for (size_t i = 0; i < std::size(kClock); ++i) time.*kClock[i].field = d.clock[i];
}

void sc_info::SaveGame() {
  if (RefuseSave("the game file")) return;
  if (!script_global_game || !script_global_game->time) return;
  const ClassTime& time = *script_global_game->time;
  const sc_global_camera* camera = script_global_game->script_camera.get();
  if (WritesFile("SG")) {
    pugi::xml_document doc;
    pugi::xml_node root = save_slot::NewDocument(doc);
    // Without a camera its two values are left out, and ReadXml takes them as optional.
    if (camera) {
      save_slot::SetInt(root, "global_cam_dis", save_slot::Trunc(camera->distance));
      save_slot::SetInt(root, "global_cam_ang", save_slot::Trunc(camera->GetAngle()));
    }
    for (const auto& c : kClock) save_slot::SetInt(root, c.key, time.*c.field);
    WriteDocument("SG", doc);
  } else {
    if (camera) {
      save_slot::OldSetInt(save_index, "gc_d", static_cast<int>(save_slot::Trunc(camera->distance)));
      save_slot::OldSetInt(save_index, "gc_a", static_cast<int>(save_slot::Trunc(camera->GetAngle())));
    }
    // The same keys that ReadOld asks for, under the same slot index.
    for (const auto& c : kClock) save_slot::OldSetInt(save_index, c.key, time.*c.field);
  }
}
