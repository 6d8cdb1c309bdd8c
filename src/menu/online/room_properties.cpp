/*
 * Turns a room's properties into checked facts for a join, and builds the limits text and key list
 * for a new room. Read takes each value through a small parser and then a range test against the
 * given lists. A failed test marks the facts unknown but does not stop the reading, so callers
 * must look at known before using any value. The limits text made by Limits is what ParseLimits
 * takes apart again.
 */
#include "menu/online/room_properties.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "data/records/battle.h"
#include "data/sc_info_simple.h"

namespace room_properties {

namespace {

// An int property: missing reads as 0; false for another kind.
bool Int(const eng::NetworkProperties& p, const std::string& key, int& out) {
  const auto it = p.find(key);
  out = 0;
  if (it == p.end()) return true;
  // Kinds are not converted: a float or a string under an int key counts as a misfit.
  if (const int* v = std::get_if<int>(&it->second)) {
    out = *v;
    return true;
  }
  return false;
}

// Accepts the text only if the number uses all of it, so "12x", an empty field and a value too
// large for int all fail.
bool Whole(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && !text.empty();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// "h|c|bows|..." (the fields after the third are not read).
bool ParseLimits(std::string_view text, RoomFacts& f) {
  std::vector<std::string_view> fields;
  // Splits at every bar and keeps empty fields: "4|2|True|0|0|0" gives six fields, of which the
  // first three are used.
  for (size_t from = 0;;) {
    const size_t bar = text.find('|', from);
    fields.push_back(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  if (fields.size() < 3 || !Whole(fields[0], f.horses) || !Whole(fields[1], f.catapults) || f.horses < 0 ||
      f.catapults < 0)
    return false;
  if (EqualsNoCase(fields[2], "true"))
    f.bows = true;
  else if (EqualsNoCase(fields[2], "false"))
    f.bows = false;
  else
    return false;
  return true;
}

}  // namespace

RoomFacts Read(const eng::NetworkProperties& p, const sc_info_simple* lists, size_t clan_slots) {
  RoomFacts f;
  const auto fail = [&](const std::string& what) {
    // Only the first misfit is recorded, so fault names the earliest failed check.
    if (f.known) f.fault = what;
    f.known = false;
  };
  // Without lists the sizes are 0, so even map 0 is out of range and the room is unknown.
  const int maps = lists ? static_cast<int>(lists->map.size()) : 0;
  const int mods = lists ? static_cast<int>(lists->mod.size()) : 0;
  const int clans = lists ? static_cast<int>(lists->clan.size()) : 0;
  if (!Int(p, "l", f.map) || f.map < 0 || f.map >= maps) fail("map");
  if (!Int(p, "m", f.mod) || f.mod < 0 || f.mod >= mods) fail("era");
  if (!Int(p, "gm", f.game_mod) || f.game_mod < static_cast<int>(EnumGameMod::Battle) ||
      f.game_mod > static_cast<int>(EnumGameMod::Empty))
    fail("game mode");
  if (!Int(p, "b", f.bots) || f.bots < 0 || f.bots > kMaxBots) fail("bots");
  for (size_t k = 0; k < clan_slots; ++k) {
    int clan = 0;
    if (!Int(p, "c" + std::to_string(k), clan) || clan >= clans) {
      fail("clan " + std::to_string(k));
      continue;
    }
    // Slots without a clan are dropped: 2, 0, 5 gives the list 2, 5.
    if (clan > 0) f.clans.push_back(clan);
  }
  if (const auto it = p.find("i"); it != p.end()) {
    const std::string* text = std::get_if<std::string>(&it->second);
    if (!text || !ParseLimits(*text, f)) fail("limits");
  }
  return f;
}

// Limits(4, 2, true) gives "4|2|True|0|0|0".
std::string Limits(int horses, int catapults, bool bows) {
  return std::to_string(horses) + "|" + std::to_string(catapults) + "|" + (bows ? "True" : "False") + "|0|0|0";
}

std::vector<std::string> ListedKeys() { return {"t", "l", "m", "gm", "a", "v", "b", "i", "c0", "c1", "c2"}; }

}  // namespace room_properties
