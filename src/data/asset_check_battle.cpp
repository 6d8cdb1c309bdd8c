// The battle manager's tables in every battle scene's "Game": each weapon kind of the object
// catalogue has an attack kind; every swing and locomotion cell names a motion whose clip
// exists, and a swing's timing is its clip's; every sound pool path is a sound; the
// hit-sound material tables cover the material numbers objects and the damage code use and
// map into their pools; the templates it names exist, the soldier's with ground following;
// the horse template has the parts the horse looks up, and its animal tables name clips that
// exist and pools that play; every horse object has its battle health, speed and quickness;
// every battle mode has its rules covering every team slot, the team slots their names,
// colours and announcements, every spawn area a rectangle, and the flag, flag base and bomb
// templates exist with what the round modes create them for. The interface sounds have
// their source and every clip they look up. A town's musician carries an object that plays
// every melody a conversation offers.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/characters/animation/clip_kinds.h"
#include "battle/characters/soldier/sc_horse.h"
#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "data/records/battle.h"
#include "data/sc_info.h"
#include "menu/scenes.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kGame = "Game.sc_game.";
const std::string kObjects = "campaign/objects.json";

// Material numbers the damage code passes besides the objects' own: 0 burning, 2 horses,
// stones and falling objects, 5 arrows (EnumWeaponMaterialType).
constexpr int kFixedWeaponMaterials[] = {0, 2, 5};
// Scenery materials a contact on scenery reports: ground, stone, wood, metal.
constexpr int kSceneryMaterials = 4;
constexpr int kStepMaterials = 8;
constexpr size_t kSoundEffects = 5;  // EnumSoundEffect 0..4
constexpr size_t kGameModes = 12;  // EnumGameMod 0..11
// The scene's own network views are numbered below the room's, which start at 1000.
constexpr int kRoomViewIds = 1000;
const std::string kTeamNames = "language/team_name.json";

bool RoundMode(int mode) {
  const auto m = static_cast<EnumGameMod>(mode);
  return m != EnumGameMod::Battle && m != EnumGameMod::CustomBattle && m != EnumGameMod::Empty;
}


std::string FieldAt(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

int IntOr(const Json& j, const std::string& key, int fallback) {
  return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : fallback;
}
double NumberOr(const Json& j, const std::string& key, double fallback) {
  return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
}
const Json& ArrayOr(const Json& j, const std::string& key) {
  static const Json empty = Json::array();
  return j.is_object() && j.contains(key) && j[key].is_array() ? j[key] : empty;
}

struct Scene {
  const fs::path& root;
  std::string file;  // the scene file, relative to the content folder
  const Json& game;  // the sc_game fields
  Problems& out;
  void Add(const std::string& place, const std::string& rule) { out.push_back({file, kGame + place, rule}); }
};

// The template a {"template": path} field names, with its one root; null with a problem.
const Json* LoadTemplate(Scene& s, const std::string& field, Json& holder, std::string* path_out = nullptr) {
  const Json& v = s.game.contains(field) ? s.game[field] : Json();
  if (!v.is_object() || !v.contains("template") || !v["template"].is_string()) {
    s.Add(field, "no template is named");
    return nullptr;
  }
  const std::string path = v["template"].get<std::string>();
  if (path_out) *path_out = path;
  if (!ReadJson(s.root / (path + ".json"), holder)) {
    s.Add(field, "template " + path + " is missing or not JSON");
    return nullptr;
  }
  if (!holder.contains("objects") || !holder["objects"].is_array() || holder["objects"].size() != 1) {
    s.out.push_back({path + ".json", "objects", "a template holds exactly one root object"});
    return nullptr;
  }
  return &holder["objects"][0];
}

void CheckSoldier(Scene& s) {
  Json t;
  std::string path;
  const Json* root = LoadTemplate(s, "man_object", t, &path);
  if (!root) return;
  const std::string file = path + ".json";
  const std::string name = root->value("name", "");
  const Json* man = ComponentOf(*root, "sc_man");
  if (!man) {
    s.out.push_back({file, name, "the soldier template's root carries no sc_man"});
    return;
  }
  const Json f = FieldsOf(man);
  if (!f.value("optimize_grounded", false))
    s.out.push_back({file, name + ".sc_man.optimize_grounded",
                     "not set: a soldier without ground following is never pushed by his driver and never walks"});
  for (const char* field : {"audio_source", "audio_source_voice", "audio_source_step", "capsule_collider", "text_name",
                            "text_name_fon", "sphere", "aim_point_parent", "aim_point", "rotate_object",
                            "script_squad_gui"})
    if (!f.contains(field) || f[field].is_null())
      s.out.push_back({file, name + ".sc_man." + field, "not set: the soldier expects it of his template"});
  for (const char* c : {"Rigidbody", "CapsuleCollider"})
    if (!ComponentOf(*root, c)) s.out.push_back({file, name, std::string("the soldier's root has no ") + c});
}

void CheckTemplates(Scene& s) {
  Json t;
  if (const Json* root = LoadTemplate(s, "weapon_controller", t)) {
    const Json& kids = ArrayOr(*root, "children");
    bool trigger = false;
    if (!kids.empty())
      for (const char* c : {"BoxCollider", "CapsuleCollider", "SphereCollider"})
        if (const Json* col = ComponentOf(kids[0], c)) trigger = trigger || FieldsOf(col).value("is_trigger", false);
    if (!trigger)
      s.Add("weapon_controller", "the template's first child carries no trigger collider (the melee trigger)");
  }
  for (const char* field : {"fire_man", "smola_man"}) {
    Json e;
    LoadTemplate(s, field, e);
  }
  const Json& points = ArrayOr(s.game, "weapon_point");
  for (size_t i = 1; i < 8; ++i) {
    const bool set = i < points.size() && points[i].is_object() && points[i].contains("template");
    if (!set) {
      s.Add(FieldAt("weapon_point", i), "no holder template (kinds 1..7, 7 the slung shield)");
      continue;
    }
    const std::string path = points[i]["template"].is_string() ? points[i]["template"].get<std::string>() : "";
    if (!fs::exists(s.root / (path + ".json"))) s.Add(FieldAt("weapon_point", i), "template " + path + " is missing");
  }
}

// The motion a table names: a value 1..95 whose clip file exists; -1 with a problem.
int Motion(Scene& s, const std::string& place, const Json& v, Json* clip = nullptr) {
  const int m = v.is_number_integer() ? v.get<int>() : -1;
  if (m < 1 || m >= anim_clips::kMotionCount) {
    s.Add(place, "not a motion (EnumAnimLegasy 1.." + std::to_string(anim_clips::kMotionCount - 1) + "): " + v.dump());
    return -1;
  }
  const std::string rel = std::string("animation/man/") + anim_clips::AnimLegasyName(m) + ".clip.json";
  Json local;
  if (!ReadJson(s.root / rel, clip ? *clip : local)) {
    s.Add(place, std::string("clip of ") + anim_clips::AnimLegasyName(m) + " (" + rel + ") is missing");
    return -1;
  }
  return m;
}

// The fraction of the clip at which a swing's blow lands (StartKick) or its shot leaves.
float Landing(anim_clips::ClipKind kind) {
  for (const anim_clips::ClipEvent& e : anim_clips::EventsOf(kind))
    if (std::string(e.function) == (kind == anim_clips::ClipKind::melee ? "StartKick" : "Shoot")) return e.fraction;
  return -1;
}

void CheckSwing(Scene& s, const std::string& place, const Json& d, bool ranged) {
  Json clip;
  const int m =
      Motion(s, place + ".animation_legasy", d.contains("animation_legasy") ? d["animation_legasy"] : Json(), &clip);
  if (m < 0) return;
  const std::string name = anim_clips::AnimLegasyName(m);
  if (IntOr(d, "animation", 0) != m)
    s.Add(place + ".animation", std::to_string(IntOr(d, "animation", 0)) + " does not start " + name +
                                    " (the controller enters a swing when \"kick\" is its motion's value " +
                                    std::to_string(m) + ")");
  const anim_clips::ClipKind kind = anim_clips::KindOf(static_cast<EnumAnimLegasy>(m));
  const bool shot = kind == anim_clips::ClipKind::ranged || kind == anim_clips::ClipKind::thrown;
  if (kind != anim_clips::ClipKind::melee && !shot) {
    s.Add(place + ".animation_legasy", name + " is not a swing or a shot");
    return;
  }
  if (shot != ranged)
    s.Add(place + ".animation_legasy",
          name + (ranged ? " is a melee swing of a ranged attack kind" : " is a shot of a melee attack kind"));
  const double length = NumberOr(clip, "length", -1);
  const double full = NumberOr(d, "time_kick_full", 2.5);
  if (std::fabs(full - length) > 0.002)
    s.Add(place + ".time_kick_full",
          std::to_string(full) + " s is not the clip's length " + std::to_string(length) + " s");
  const double start = NumberOr(d, "time_kick_start", 0.4);
  const double lands = Landing(kind);
  if (std::fabs(start - lands) > 0.002)
    s.Add(place + ".time_kick_start", std::to_string(start) + " is not the fraction at which " + name +
                                          (shot ? " shoots (" : " strikes (") + std::to_string(lands) + ")");
}

void CheckKickTypes(Scene& s, const sc_info& info) {
  const Json& kicks = ArrayOr(s.game, "kick_type");
  const Json& grids = ArrayOr(s.game, "anim_legasy");
  for (size_t k = 0; k < kicks.size(); ++k) {
    const Json& kt = kicks[k];
    const std::string place = FieldAt("kick_type", k);
    const bool ranged = IntOr(kt, "type", 0) == 1;
    const Json& dirs = ArrayOr(kt, "direction");
    if (dirs.size() < 2) s.Add(place + ".direction", "no swing besides entry 0 (no swing)");
    for (size_t d = 1; d < dirs.size(); ++d) CheckSwing(s, place + FieldAt(".direction", d), dirs[d], ranged);
    const Json& ad = ArrayOr(kt, "attack_direction");
    for (size_t a = 0; a < ad.size(); ++a) {
      const int v = ad[a].is_number_integer() ? ad[a].get<int>() : -1;
      if (v < 0 || static_cast<size_t>(v) >= std::max<size_t>(dirs.size(), 1))
        s.Add(place + FieldAt(".attack_direction", a), "swing " + ad[a].dump() + " is not one of its directions");
    }
    const int anim = IntOr(kt, "type_anim", 0);
    if (anim < 0 || static_cast<size_t>(anim) >= grids.size())
      s.Add(place + ".type_anim", std::to_string(anim) + " has no locomotion grid in anim_legasy");
    const int point = IntOr(kt, "weapon_point", 0);
    if (point < 0 || point > 7) s.Add(place + ".weapon_point", std::to_string(point) + " is no holder kind (0..7)");
  }
  // Every weapon, and the bare hands every soldier gets (object 1), names its attack kind.
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const ClassObject* o = info.objects[i].get();
    if (!o || !(o->type == 4 || o->type == 5 || i == 1)) continue;
    const std::string place = "objects[" + std::to_string(i) + "].type2";
    if (o->type2 < 0 || static_cast<size_t>(o->type2) >= kicks.size()) {
      s.out.push_back({kObjects, place,
                       "weapon kind " + std::to_string(o->type2) + " of \"" + o->name + "\" has no attack kind (" +
                           s.file + " " + kGame + "kick_type has " + std::to_string(kicks.size()) + ")"});
      continue;
    }
    if (i == 1) continue;  // a helmet here; only its kind counts
    const bool ranged = IntOr(kicks[o->type2], "type", 0) == 1;
    if (ranged != (o->type == 5))
      s.out.push_back({kObjects, place,
                       "\"" + o->name + "\" is a " + (o->type == 5 ? "ranged" : "melee") + " weapon but " + kGame +
                           FieldAt("kick_type", static_cast<size_t>(o->type2)) + " is " + (ranged ? "ranged" : "melee")});
  }
}

void CheckGrids(Scene& s) {
  const Json& grids = ArrayOr(s.game, "anim_legasy");
  if (grids.empty()) s.Add("anim_legasy", "no locomotion grid");
  for (size_t g = 0; g < grids.size(); ++g) {
    const Json& rows = ArrayOr(grids[g], "anim");
    if (rows.size() != 5) s.Add(FieldAt("anim_legasy", g) + ".anim", "a grid has 5 rows (run back .. run forward)");
    for (size_t r = 0; r < rows.size(); ++r) {
      const Json& cells = ArrayOr(rows[r], "anim");
      const std::string place = FieldAt("anim_legasy", g) + FieldAt(".anim", r) + ".anim";
      if (cells.size() != 5) s.Add(place, "a row has 5 cells (run left .. run right)");
      for (size_t c = 0; c < cells.size(); ++c) Motion(s, place + "[" + std::to_string(c) + "]", cells[c]);
    }
  }
}

// Every text under a pool is a sound's resource path.
void CheckSounds(Scene& s, const std::string& place, const Json& v) {
  if (v.is_string()) {
    const std::string p = v.get<std::string>();
    if (p.empty())
      s.Add(place, "an empty sound path plays nothing");
    else if (!fs::exists(s.root / (p + ".wav")) && !fs::exists(s.root / (p + ".ogg")))
      s.Add(place, "sound " + p + " is missing");
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) CheckSounds(s, FieldAt(place, i), v[i]);
  } else if (v.is_object()) {
    for (const auto& [key, value] : v.items())
      if (key == "sound" || key == "audio") CheckSounds(s, place + "." + key, value);
  }
}

void CheckPools(Scene& s, const sc_info& info) {
  for (const auto& [key, value] : s.game.items())
    if (key.rfind("sound_", 0) == 0 || key.rfind("voice_", 0) == 0) CheckSounds(s, key, value);
  const Json& kicks = ArrayOr(s.game, "kick_type");
  for (size_t k = 0; k < kicks.size(); ++k) {
    CheckSounds(s, FieldAt("kick_type", k) + ".sound_select", ArrayOr(kicks[k], "sound_select"));
    CheckSounds(s, FieldAt("kick_type", k) + ".sound_shot", ArrayOr(kicks[k], "sound_shot"));
  }
  if (ArrayOr(s.game, "sound_foot_step").size() < kStepMaterials)
    s.Add("sound_foot_step", "needs " + std::to_string(kStepMaterials) + " pools, one per step material");
  // Pools read by the unit's body kind cover every body kind a unit type has.
  size_t kinds = 1;
  for (const auto& clan : info.clan)
    if (clan)
      for (const auto& u : clan->units)
        if (u) kinds = std::max(kinds, static_cast<size_t>(std::max(u->man, 0)) + 1);
  for (const char* key :
       {"sound_attack", "sound_death", "sound_fire_damage", "sound_breath", "sound_hit_damage", "voice_laugh",
        "voice_cheer", "voice_siege_force", "voice_attack", "voice_attack_enemy", "voice_command_attack"}) {
    const Json& pool = ArrayOr(s.game, key);
    if (pool.size() < kinds)
      s.Add(key, "covers " + std::to_string(pool.size()) + " body kinds, the unit types use " + std::to_string(kinds));
    if (std::string(key).rfind("voice_", 0) == 0 && std::string(key) != "voice_laugh")
      for (size_t i = 0; i < pool.size(); ++i)
        if (ArrayOr(pool[i], "sound").empty()) s.Add(FieldAt(key, i) + ".sound", "no language entry to fall back to");
  }
}

// A material table: each needed row is there with a column for each needed number, and
// every entry indexes the pool.
void CheckTable(Scene& s, const std::string& table, const std::string& pool, const std::set<int>& rows,
                const std::set<int>& cols) {
  const Json& t = ArrayOr(s.game, table);
  const size_t pool_size = ArrayOr(s.game, pool).size();
  for (int r : rows)
    if (r < 0 || static_cast<size_t>(r) >= t.size())
      s.Add(table, "no row for material " + std::to_string(r) + " (" + std::to_string(t.size()) + " rows)");
  for (size_t r = 0; r < t.size(); ++r) {
    const Json& value = ArrayOr(t[r], "value");
    for (int c : cols)
      if (rows.count(static_cast<int>(r)) && (c < 0 || static_cast<size_t>(c) >= value.size()))
        s.Add(FieldAt(table, r) + ".value", "no column for material " + std::to_string(c));
    for (size_t c = 0; c < value.size(); ++c) {
      const int v = value[c].is_number_integer() ? value[c].get<int>() : -1;
      if (v < 0 || static_cast<size_t>(v) >= pool_size)
        s.Add(FieldAt(table, r) + FieldAt(".value", c),
              "pool " + value[c].dump() + " is not in " + pool + " (" + std::to_string(pool_size) + " pools)");
    }
  }
}

void CheckMaterials(Scene& s, const sc_info& info) {
  std::set<int> weapon(std::begin(kFixedWeaponMaterials), std::end(kFixedWeaponMaterials));
  std::set<int> blades, shields;
  for (const auto& o : info.objects) {
    if (!o) continue;
    if (o->type == 4 || o->type == 5) weapon.insert(static_cast<int>(o->physic_material));
    if (o->type == 4) blades.insert(static_cast<int>(o->physic_material2));
    if (o->type == 3) shields.insert(static_cast<int>(o->physic_material2));
  }
  // The soldier's body material, from his template.
  std::set<int> bodies;
  Json t;
  const Json& man = s.game.contains("man_object") ? s.game["man_object"] : Json();
  if (man.is_object() && man.contains("template") && man["template"].is_string() &&
      ReadJson(s.root / (man["template"].get<std::string>() + ".json"), t) && ArrayOr(t, "objects").size() == 1)
    bodies.insert(IntOr(FieldsOf(ComponentOf(t["objects"][0], "sc_man")), "material", 0));
  Json h;
  const Json& horse = s.game.contains("horse_object") ? s.game["horse_object"] : Json();
  if (horse.is_object() && horse.contains("template") && horse["template"].is_string() &&
      ReadJson(s.root / (horse["template"].get<std::string>() + ".json"), h) && ArrayOr(h, "objects").size() == 1)
    bodies.insert(IntOr(FieldsOf(ComponentOf(h["objects"][0], "sc_horse")), "material", 0));
  std::set<int> scenery;
  for (int m = 0; m < kSceneryMaterials; ++m) scenery.insert(m);
  CheckTable(s, "damage_material", "sound_damage", bodies, weapon);
  CheckTable(s, "shield_material", "sound_hit_shield", shields, weapon);
  CheckTable(s, "weapon_material", "sound_hit_weapon", blades, blades);
  CheckTable(s, "other_material", "sound_hit_other", scenery, weapon);
}

// Every EnumProjectile kind has a template whose root is that kind's projectile: an arrow
// for the shot kinds, a stone for the stone-throwers' 3 and 4; and shots test some layers.
void CheckProjectiles(Scene& s) {
  const Json& res = s.game.contains("res_projectile") ? s.game["res_projectile"] : Json();
  const Json& paths = ArrayOr(res, "path");
  for (size_t k = 0; k < 8; ++k) {
    const std::string place = FieldAt("res_projectile.path", k);
    if (k >= paths.size() || !paths[k].is_string() || paths[k].get<std::string>().empty()) {
      s.Add(place, "no projectile template for this kind (EnumProjectile 0..7)");
      continue;
    }
    const std::string path = paths[k].get<std::string>();
    Json t;
    if (!ReadJson(s.root / (path + ".json"), t) || !t.contains("objects") || !t["objects"].is_array() ||
        t["objects"].size() != 1) {
      s.Add(place, "template " + path + " is missing or holds no single root");
      continue;
    }
    const bool stone = k == 3 || k == 4;
    const char* type = stone ? "sc_stone" : "sc_arrow";
    const Json* c = ComponentOf(t["objects"][0], type);
    if (!c) {
      s.Add(place, "template " + path + ": the root carries no " + type);
      continue;
    }
    if (IntOr(FieldsOf(c), "projectile", stone ? 3 : 0) != static_cast<int>(k))
      s.Add(place, "template " + path + ": its " + type + " returns to another kind's pool");
  }
  if (IntOr(s.game, "layer_mask_kick", 0) == 0) s.Add("layer_mask_kick", "no layers: projectiles would hit nothing");
  if ((IntOr(s.game, "layer_mask_unit", 0) & ((1 << 11) | (1 << 12))) != ((1 << 11) | (1 << 12)))
    s.Add("layer_mask_unit", "the line of sight must meet both sides' bodies (layers 11 and 12)");
}

// The object of a template whose id is `id`, or null.
const Json* FindId(const Json& o, const std::string& id) {
  if (!o.is_object()) return nullptr;
  if (o.value("id", "") == id) return &o;
  for (const Json& c : ArrayOr(o, "children"))
    if (const Json* f = FindId(c, id)) return f;
  return nullptr;
}

// The horse template, the animal tables at its animal type and the horse objects' numbers.
void CheckHorse(Scene& s, const sc_info& info) {
  Json t;
  std::string path;
  const Json* root = LoadTemplate(s, "horse_object", t, &path);
  int animal = 0;
  if (root) {
    const std::string file = path + ".json";
    const std::string name = root->value("name", "");
    const Json* horse = ComponentOf(*root, "sc_horse");
    if (!horse) {
      s.out.push_back({file, name, "the horse template's root carries no sc_horse"});
    } else {
      const Json f = FieldsOf(horse);
      animal = IntOr(f, "animal_type", 0);
      for (const char* field : {"rigid_body", "collision", "collision_head", "collision_move", "audio_source",
                                "audio_source_voice", "bone"})
        if (!f.contains(field) || f[field].is_null())
          s.out.push_back({file, name + ".sc_horse." + field, "not set: the horse expects it of its template"});
      const Json* head = f.contains("collision_head") && f["collision_head"].is_object()
                             ? FindId(*root, f["collision_head"].value("ref", ""))
                             : nullptr;
      if (head && head->value("name", "") != "collider_head")
        s.out.push_back({file, name + ".sc_horse.collision_head",
                         "names \"" + head->value("name", "") + "\": a blow counts as on the head only on \"collider_head\""});
    }
    if (!ComponentOf(*root, "Rigidbody")) s.out.push_back({file, name, "the horse's root has no Rigidbody"});
  }
  if (animal < 0) {
    s.Add("horse_object", "animal type " + std::to_string(animal) + " indexes no animal table");
    return;
  }
  const size_t a = static_cast<size_t>(animal);
  // Every clip the grid picks is added from clip_animal and exists.
  std::set<std::string> clips;
  const Json& clip_tables = ArrayOr(s.game, "clip_animal");
  if (a >= clip_tables.size()) {
    s.Add("clip_animal", "no entry for animal type " + std::to_string(animal));
  } else {
    const Json& list = ArrayOr(clip_tables[a], "clip");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string p = list[i].is_string() ? list[i].get<std::string>() : "";
      if (!fs::exists(s.root / (p + ".clip.json")))
        s.Add(FieldAt("clip_animal", a) + FieldAt(".clip", i), "clip " + p + " is missing");
      clips.insert(fs::path(p).filename().string());
    }
  }
  const Json& grids = ArrayOr(s.game, "anim_animal");
  if (a >= grids.size()) {
    s.Add("anim_animal", "no entry for animal type " + std::to_string(animal));
  } else {
    const Json& rows = ArrayOr(grids[a], "anim");
    // Forward bands -1..3 and steer -1..1 pick the cell.
    if (rows.size() != 5) s.Add(FieldAt("anim_animal", a) + ".anim", "a grid has 5 rows (back, standing, three paces)");
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::string place = FieldAt("anim_animal", a) + FieldAt(".anim", r);
      const Json& cells = ArrayOr(rows[r], "anim");
      if (cells.size() != 3 || ArrayOr(rows[r], "speed").size() != 3)
        s.Add(place, "a row has 3 clips and 3 speeds (left, straight, right)");
      for (size_t c = 0; c < cells.size(); ++c) {
        const int v = cells[c].is_number_integer() ? cells[c].get<int>() : -1;
        const std::string clip = v > 0 ? sc_horse::AnimName(static_cast<EnumAnimAnimal>(v)) : "";
        if (clip.empty())
          s.Add(place + FieldAt(".anim", c), "not a clip (EnumAnimAnimal 1..15): " + cells[c].dump());
        else if (!clips.count(clip))
          s.Add(place + FieldAt(".anim", c), clip + " is not among the clips of clip_animal[" + std::to_string(animal) + "]");
      }
    }
  }
  for (const char* key : {"sound_animal_idle", "sound_animal_damage", "sound_animal_death"}) {
    const Json& pools = ArrayOr(s.game, key);
    if (a >= pools.size() || ArrayOr(pools[a], "sound").empty())
      s.Add(key, "no sound for animal type " + std::to_string(animal));
  }
  const Json& steps = ArrayOr(s.game, "sound_animal_step");
  const Json& bands = a < steps.size() ? ArrayOr(steps[a], "sound") : ArrayOr(Json(), "");
  for (size_t b = 0; b < 3; ++b)
    if (b >= bands.size() || ArrayOr(bands[b], "sound").empty())
      s.Add("sound_animal_step", "no step sound of band " + std::to_string(b) + " for animal type " +
                                     std::to_string(animal) + " (walk, trot, gallop)");
  // CreateHorse takes health, speed and quickness from info 8, 9 and 10.
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const auto& o = info.objects[i];
    if (!o || o->type != 6) continue;
    const bool set = o->info.size() > 10 && o->info[8] > 0 && o->info[9] > 0 && o->info[10] > 0;
    if (!set)
      s.out.push_back({kObjects, FieldAt("objects", i) + ".info",
                       "horse \"" + o->name + "\" needs its battle health, speed and quickness in info 8, 9 and 10"});
  }
}

// The object of the scene file whose id is `id`, or null.
const Json* SceneObject(const Json& scene, const Json& ref) {
  const std::string id = ref.is_object() ? ref.value("ref", "") : "";
  if (id.empty()) return nullptr;
  for (const Json& o : ArrayOr(scene, "objects"))
    if (const Json* f = FindId(o, id)) return f;
  return nullptr;
}

// Every mode has its rules at its own index, covering every team slot with a colour of
// team_color; a round mode has an experience step for every unit group a clan plays in it.
void CheckModeInfo(Scene& s, const sc_info& info) {
  const Json& modes = ArrayOr(s.game, "game_mod_info");
  const size_t slots = ArrayOr(s.game, "team_info").size();
  const size_t colours = ArrayOr(s.game, "team_color").size();
  for (size_t m = 0; m < kGameModes; ++m) {
    const std::string place = FieldAt("game_mod_info", m);
    if (m >= modes.size()) {
      s.Add(place, "no rules for mode " + std::to_string(m) + " (one entry per EnumGameMod 0..11, by index)");
      continue;
    }
    const Json& e = modes[m];
    if (IntOr(e, "game_mod", -1) != static_cast<int>(m))
      s.Add(place + ".game_mod", "the entry at index " + std::to_string(m) + " is for mode " +
                                     std::to_string(IntOr(e, "game_mod", -1)));
    const Json& team = ArrayOr(e, "team");
    if (team.size() < slots)
      s.Add(place + ".team", "covers " + std::to_string(team.size()) + " team slots, team_info has " +
                                 std::to_string(slots));
    for (size_t t = 0; t < team.size(); ++t) {
      const int c = IntOr(team[t], "color", -1);
      if (c < 0 || static_cast<size_t>(c) >= colours)
        s.Add(place + FieldAt(".team", t) + ".color",
              "colour " + std::to_string(c) + " is not in team_color (" + std::to_string(colours) + " colours)");
    }
    if (!RoundMode(static_cast<int>(m))) continue;
    size_t groups = 1;
    for (const auto& clan : info.clan)
      if (clan && clan->game_mods)
        for (const auto& g : clan->game_mods->mod)
          if (g && static_cast<size_t>(g->mod) == m) groups = std::max(groups, g->man.size());
    const size_t steps = ArrayOr(e, "experience_max").size();
    if (steps < groups)
      s.Add(place + ".experience_max", std::to_string(steps) + " steps: the round modes need one per unit group (" +
                                           std::to_string(groups) + " in a clan)");
  }
}

// Each team slot names a row of the team-name table and its announcements play; each colour
// has its marker materials.
void CheckTeamSlots(Scene& s) {
  const Json& slots = ArrayOr(s.game, "team_info");
  if (slots.empty()) s.Add("team_info", "no team slot: no team can be built");
  Json names;
  size_t rows = 0;
  const bool table = ReadJson(s.root / kTeamNames, names);
  if (table && names.contains("languages") && names["languages"].is_object())
    rows = ArrayOr(names["languages"], "English").size();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Json& slot = slots[i];
    const Json& mod = slot.is_object() && slot.contains("all_mod") ? slot["all_mod"] : Json();
    const int row = IntOr(mod, "name", -1);
    if (row < 0 || (table && static_cast<size_t>(row) >= rows))
      s.Add(FieldAt("team_info", i) + ".all_mod.name", "row " + std::to_string(row) + " is not in the team-name table (" +
                                                      kTeamNames + ", " + std::to_string(rows) + " rows)");
    for (const char* e : {"flag_taken", "flag_droped", "flag_returned", "flag_scored"})
      if (slot.is_object() && slot.contains(e)) CheckSounds(s, FieldAt("team_info", i) + "." + e, slot[e]);
  }
  const Json& colours = ArrayOr(s.game, "team_color");
  if (colours.size() < slots.size())
    s.Add("team_color", std::to_string(colours.size()) + " colours for " + std::to_string(slots.size()) + " team slots");
  for (size_t c = 0; c < colours.size(); ++c)
    for (const char* field : {"mat_team_point", "mat_select_point"}) {
      const Json& v = colours[c].is_object() && colours[c].contains(field) ? colours[c][field] : Json();
      const std::string path = v.is_string() ? v.get<std::string>() : "";
      if (path.empty() || !fs::exists(s.root / (path + ".mat.json")))
        s.Add(FieldAt("team_color", c) + "." + field, "material " + v.dump() + " is missing");
    }
}

// The spawn areas each have a rectangle (an object of the scene with sc_area), the per-mode
// object lists cover every mode, and the bomb has its base and targets.
void CheckSpawnAreas(Scene& s, const Json& scene) {
  const Json& setting = s.game.contains("game_setting") ? s.game["game_setting"] : Json();
  const std::string at = "game_setting.";
  const Json& areas = ArrayOr(setting, "spawn_area");
  if (areas.empty()) s.Add(at + "spawn_area", "no spawn area: the round modes place every team in one");
  for (size_t a = 0; a < areas.size(); ++a) {
    const std::string place = at + FieldAt("spawn_area", a);
    const Json& rects = ArrayOr(areas[a], "area");
    if (rects.empty()) s.Add(place + ".area", "no rectangle (sc_area) to spawn in");
    for (size_t r = 0; r < rects.size(); ++r) {
      const Json* o = SceneObject(scene, rects[r]);
      if (!o || !ComponentOf(*o, "sc_area"))
        s.Add(place + FieldAt(".area", r), rects[r].dump() + " names no object of the scene with an sc_area");
    }
    const Json& flag = areas[a].is_object() && areas[a].contains("flag_point") ? areas[a]["flag_point"] : Json();
    if (!flag.is_null() && !SceneObject(scene, flag))
      s.Add(place + ".flag_point", flag.dump() + " names no object of the scene");
  }
  const Json& mods = ArrayOr(setting, "mod");
  for (size_t m = 0; m < kGameModes; ++m) {
    if (m >= mods.size()) {
      s.Add(at + "mod", "no entry for mode " + std::to_string(m) + " (one per EnumGameMod 0..11, by index)");
      break;
    }
    if (IntOr(mods[m], "game_mod", -1) != static_cast<int>(m))
      s.Add(at + FieldAt("mod", m) + ".game_mod", "the entry at index " + std::to_string(m) + " is for mode " +
                                                 std::to_string(IntOr(mods[m], "game_mod", -1)));
  }
  const Json& base = setting.is_object() && setting.contains("bomb_base_point") ? setting["bomb_base_point"] : Json();
  if (!SceneObject(scene, base)) s.Add(at + "bomb_base_point", "names no object of the scene: the bomb has no start");
  const Json& targets = ArrayOr(setting, "bomb_target_point");
  if (targets.empty()) s.Add(at + "bomb_target_point", "no target: the bomb cannot be planted");
  for (size_t t = 0; t < targets.size(); ++t)
    if (!SceneObject(scene, targets[t]))
      s.Add(at + FieldAt("bomb_target_point", t), targets[t].dump() + " names no object of the scene");
}

// The flag shows a standing and a lying model and dresses them in a cloth of each team slot.
void CheckFlagTemplate(Scene& s, const std::string& place, const std::string& path, const Json& root) {
  const Json fields = FieldsOf(ComponentOf(root, "sc_flag"));
  for (const char* model : {"mesh", "dropped"})
    if (!fields.contains(model) || fields[model].is_null())
      s.Add(place, "template " + path + ": sc_flag names no " + model + " model");
  const Json& cloth = ArrayOr(fields, "texture");
  const size_t slots = ArrayOr(s.game, "team_info").size();
  if (cloth.size() < slots)
    s.Add(place, "template " + path + ": " + std::to_string(cloth.size()) + " cloths for " + std::to_string(slots) +
                     " team slots");
  for (size_t i = 0; i < cloth.size(); ++i)
    if (!cloth[i].is_string() || !fs::exists(s.root / (cloth[i].get<std::string>() + ".png")))
      s.Add(place, "template " + path + ": cloth " + std::to_string(i) + " " + cloth[i].dump() + " is missing");
}

// The templates the round modes instance: the flag and the bomb are networked objects of the
// room with their components on the root; the base is a plain model.
void CheckRoundTemplates(Scene& s) {
  const Json& res = s.game.contains("res_object") ? s.game["res_object"] : Json();
  struct Need {
    const char* field;
    const char* component;  // on the root, with a NetworkView; null: none
  } needs[] = {{"flag", "sc_flag"}, {"flag_base", nullptr}, {"bomb", "sc_bomb"}};
  for (const Need& n : needs) {
    const std::string place = std::string("res_object.") + n.field;
    const Json& v = res.is_object() && res.contains(n.field) ? res[n.field] : Json();
    const std::string path = v.is_object() && v.contains("path") && v["path"].is_string() ? v["path"].get<std::string>() : "";
    Json t;
    if (path.empty()) {
      s.Add(place, "no template is named");
      continue;
    }
    if (!ReadJson(s.root / (path + ".json"), t) || ArrayOr(t, "objects").size() != 1) {
      s.Add(place, "template " + path + " is missing or holds no single root");
      continue;
    }
    if (!n.component) continue;
    for (const char* c : {n.component, "NetworkView"})
      if (!ComponentOf(t["objects"][0], c)) s.Add(place, "template " + path + ": the root carries no " + c);
    if (std::string(n.field) == "flag") CheckFlagTemplate(s, place, path, t["objects"][0]);
  }
  // The bomb goes off through the first explosion listed and shows the effect its index names
  // (0 unless the bomb says otherwise).
  struct Burst {
    const char* field;
    std::string path;
    const char* component;
  };
  const Json& first = ArrayOr(s.game, "explosion").empty() ? Json() : ArrayOr(s.game, "explosion")[0];
  const Json& effects = s.game.contains("res_explosion_effect") ? s.game["res_explosion_effect"] : Json();
  const Json& effect = effects.is_object() ? ArrayOr(effects, "path") : Json();
  const Burst bursts[] = {
      {"explosion", first.is_object() && first.contains("template") && first["template"].is_string()
                        ? first["template"].get<std::string>()
                        : "",
       "sc_explosion"},
      {"res_explosion_effect", !effect.empty() && effect[0].is_string() ? effect[0].get<std::string>() : "",
       "sc_explosion_effect"}};
  for (const Burst& b : bursts) {
    Json t;
    if (b.path.empty())
      s.Add(b.field, "no template is named: the bomb would go off without a burst");
    else if (!ReadJson(s.root / (b.path + ".json"), t) || ArrayOr(t, "objects").size() != 1)
      s.Add(b.field, "template " + b.path + " is missing or holds no single root");
    else if (!ComponentOf(t["objects"][0], b.component))
      s.Add(b.field, "template " + b.path + ": the root carries no " + b.component);
  }
}

// A town's musician plays the melodies a conversation orders by number: his place carries an
// object of the table whose template holds every one of them, each a sound.
constexpr size_t kMelodies = 5;     // the conversation's melody list
constexpr int kMusicianPlace = 4;   // EnumManTownType musician
void CheckMusicians(Scene& s, const Json& scene) {
  const Json* town = nullptr;
  for (const Json& o : scene["objects"])
    if (o.is_object() && o.value("name", "") == "Town") town = &o;
  if (!town) return;
  const Json& table = ArrayOr(s.game, "take_object");
  const Json fields = FieldsOf(ComponentOf(*town, "sc_town"));
  for (const Json& room : ArrayOr(fields, "interior"))
    for (const Json& name : ArrayOr(room, "interior_name")) {
      if (!name.is_string()) continue;
      const std::string file = name.get<std::string>() + ".json";
      Json t;
      // A missing or malformed room is the template rules' to report.
      if (!ReadJson(s.root / file, t) || !t.contains("objects") || !t["objects"].is_array() || t["objects"].empty())
        continue;
      const Json room_fields = FieldsOf(ComponentOf(t["objects"][0], "sc_interior"));
      const Json& places = ArrayOr(room_fields, "man");
      for (size_t i = 0; i < places.size(); ++i) {
        if (IntOr(places[i], "type", 0) != kMusicianPlace) continue;
        const std::string place = "sc_interior.man[" + std::to_string(i) + "]";
        const int carry = IntOr(places[i], "take_object", 0);
        const Json* entry =
            carry > 0 && static_cast<size_t>(carry) < table.size() ? &table[static_cast<size_t>(carry)] : nullptr;
        const Json* model = entry && entry->is_object() && entry->contains("take_object") &&
                                    (*entry)["take_object"].is_object() && (*entry)["take_object"].contains("path")
                                ? &(*entry)["take_object"]["path"]
                                : nullptr;
        Json held;
        const Json* root = nullptr;
        if (model && model->is_string() && ReadJson(s.root / (model->get<std::string>() + ".json"), held) &&
            held.contains("objects") && held["objects"].is_array() && !held["objects"].empty())
          root = &held["objects"][0];
        const Json sounds = root ? ArrayOr(FieldsOf(ComponentOf(*root, "sc_take_object")), "sound") : Json::array();
        if (sounds.size() < kMelodies) {
          s.out.push_back({file, place, "the musician carries nothing that plays the " + std::to_string(kMelodies) +
                                            " melodies a conversation orders (carried object " + std::to_string(carry) + ")"});
          continue;
        }
        const std::string pool = "take_object[" + std::to_string(carry) + "].sound";
        for (size_t m = 0; m < sounds.size(); ++m) CheckSounds(s, FieldAt(pool, m), sounds[m]);
      }
    }
}

// The scene's view of "Game" has a scene number, and the manager names it and the connection
// logic beside it.
void CheckNetwork(Scene& s, const Json& game) {
  if (const Json* view = ComponentOf(game, "NetworkView")) {
    const int id = IntOr(FieldsOf(view), "view_id", 0);
    if (id < 1 || id >= kRoomViewIds)
      s.out.push_back({s.file, "Game.NetworkView.view_id",
                       std::to_string(id) + " is not a scene view's number (1.." + std::to_string(kRoomViewIds - 1) +
                           "; the room numbers its own from " + std::to_string(kRoomViewIds) + ")"});
    if (!s.game.contains("net_view") || s.game["net_view"].is_null())
      s.Add("net_view", "not set: the manager's calls to all would not leave this client");
  }
  if (ComponentOf(game, "sc_net_work") && (!s.game.contains("script_network") || s.game["script_network"].is_null()))
    s.Add("script_network", "not set, though \"Game\" carries the connection logic");
}

// The object of that id anywhere in the scene, or null.
const Json* ObjectWithId(const Json& objects, const std::string& id) {
  if (!objects.is_array()) return nullptr;
  for (const Json& o : objects) {
    if (!o.is_object()) continue;
    if (o.value("id", "") == id) return &o;
    if (const Json* found = ObjectWithId(ArrayOr(o, "children"), id)) return found;
  }
  return nullptr;
}

// The interface sounds play on one source the manager names, and every clip they look up is
// there: one per sound effect, the bomb's planted announcement, and the four flag
// announcements of each team whose spawn area has a flag point.
void CheckInterfaceSounds(Scene& s, const Json& scene, bool round_modes) {
  const Json& ref = s.game.contains("audio_source") ? s.game["audio_source"] : Json();
  const std::string id = ref.is_object() ? ref.value("ref", "") : "";
  const Json* holder = id.empty() ? nullptr : ObjectWithId(ArrayOr(scene, "objects"), id);
  if (id.empty())
    s.Add("audio_source", "not set: results, money and announcements would be silent");
  else if (!holder || !ComponentOf(*holder, "AudioSource") || ref.value("component", "") != "AudioSource")
    s.Add("audio_source", "names " + ref.dump() + ", which is no AudioSource of the scene");
  else if (FieldsOf(ComponentOf(*holder, "AudioSource")).value("play_on_awake", true))
    s.Add("audio_source", "the interface source plays on awake: the scene would start with a sound");
  if (ArrayOr(s.game, "sound_effect").size() < kSoundEffects)
    s.Add("sound_effect", "needs " + std::to_string(kSoundEffects) + " clips, one per sound effect");
  if (!round_modes) return;
  const Json& planted = ArrayOr(s.game, "sound_bomb_planted");
  if (planted.empty() || !planted[0].is_object() || !planted[0].contains("audio"))
    s.Add("sound_bomb_planted", "no entry 0: planting the bomb would be silent");
  const Json& setting = s.game.contains("game_setting") ? s.game["game_setting"] : Json();
  const Json& areas = ArrayOr(setting, "spawn_area");
  const Json& slots = ArrayOr(s.game, "team_info");
  for (size_t i = 0; i < areas.size(); ++i) {
    if (!areas[i].is_object() || !areas[i].contains("flag_point") || areas[i]["flag_point"].is_null()) continue;
    for (const char* e : {"flag_taken", "flag_droped", "flag_returned", "flag_scored"}) {
      const Json& slot = i < slots.size() && slots[i].is_object() && slots[i].contains(e) ? slots[i][e] : Json();
      if (ArrayOr(slot, "sound").empty())
        s.Add(FieldAt("team_info", i) + "." + e, "no clip, though team " + std::to_string(i) + " has a flag");
    }
  }
}

void CheckGame(const fs::path& root, const std::string& file, const Json& scene, const Json& game, const sc_info& info,
               Problems& out, bool round_modes) {
  const Json fields = FieldsOf(ComponentOf(game, "sc_game"));
  Scene s{root, file, fields, out};
  CheckSoldier(s);
  CheckTemplates(s);
  CheckKickTypes(s, info);
  CheckGrids(s);
  CheckPools(s, info);
  CheckMaterials(s, info);
  CheckProjectiles(s);
  CheckHorse(s, info);
  if (round_modes) {
    CheckModeInfo(s, info);
    CheckTeamSlots(s);
    CheckSpawnAreas(s, scene);
    CheckRoundTemplates(s);
  }
  CheckInterfaceSounds(s, scene, round_modes);
  CheckMusicians(s, scene);
  CheckNetwork(s, game);
}

}  // namespace

void Battle(const sc_info& info, const fs::path& root, Problems& out) {
  for (const game::SceneFile& f : game::SceneFiles()) {
    Json scene;
    if (!ReadJson(root / f.path, scene) || !scene.contains("objects") || !scene["objects"].is_array())
      continue;  // the scene rules report it
    const Json* game = nullptr;
    const Json* fight = nullptr;
    for (const Json& o : scene["objects"]) {
      if (o.is_object() && o.value("name", "") == "Game") game = &o;
      if (o.is_object() && o.value("name", "") == "Fight") fight = &o;
    }
    if (!game) {
      // A battle scene (the one with the content database) needs its battle manager.
      if (f.key_object == "Info") out.push_back({f.path, "objects", "the battle scene has no root object \"Game\""});
      continue;
    }
    const Json* component = ComponentOf(*game, "sc_game");
    if (!component) {
      out.push_back({f.path, "Game", "carries no sc_game (the battle manager)"});
      continue;
    }
    // A manager that plays no mode (the town walk scene) only makes and keeps its people:
    // the soldiers' tables, but no round modes; a field-battle driver is its own choice.
    const bool no_mode = IntOr(FieldsOf(component), "game_mod", 0) == static_cast<int>(EnumGameMod::Empty);
    // Its computer soldiers search enemies only with the field-battle driver at hand.
    if (!no_mode && !fight)
      out.push_back({f.path, "objects", "the battle scene has no root object \"Fight\""});
    else if (!no_mode && !ComponentOf(*fight, "sc_fight"))
      out.push_back({f.path, "Fight", "carries no sc_fight (the field-battle driver)"});
    CheckGame(root, f.path, scene, *game, info, out, !no_mode);
  }
}

}  // namespace content_db::asset_rules
