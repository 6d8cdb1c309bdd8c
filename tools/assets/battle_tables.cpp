// The battle manager's sound pools, hit-sound material tables, carried objects, soldier tuning
// and templates, gathered into the sc_game component of a battle scene's "Game" object.
//
// The pools point at the generated sounds (docs/content.md): a contact sound is
// pool[table[material hit].value[material that hit]], and the tables map each pair to the
// clip made for it.
#include <string>
#include <vector>

#include "battle.h"
#include "data/records/animation.h"

namespace assets::battle {

namespace {

constexpr const char* kBodies[kBodyMaterials] = {"flesh", "armour", "horse"};
constexpr const char* kWeapons[kWeaponMaterials] = {"blade", "axe", "mace", "wood", "hand", "arrow"};
constexpr const char* kSeconds[kSecondMaterials] = {"blade", "metal", "wood", "hand"};
constexpr const char* kShields[2] = {"metal", "wood"};
constexpr const char* kScenery[kSceneryMaterials] = {"ground", "stone", "wood", "metal"};
constexpr const char* kSteps[8] = {"default", "grass", "snow", "sand", "wood", "metal", "stone", "ground"};
// The text tables' language order; voice tables hold one entry per language.
constexpr const char* kLanguages[11] = {"english", "russian", "chinese", "japanese", "portuguese", "spanish",
                                        "arabic",  "turkish", "german",  "french",   "italian"};
constexpr int kBodyKinds = 2;  // ClassGlobalUnit.man: 0 male, 1 female

std::string Audio(const std::string& rel) { return "audio/" + rel; }

Json Pool(float volume, std::vector<std::string> clips) {
  Json sound = Json::array();
  for (const std::string& c : clips) sound.push_back(Audio(c));
  return {{"volume", R(volume, 3)}, {"sound", sound}};
}

// One pool per body kind: audio/<folder>/<kind>.
Json ByBodyKind(const std::string& folder, float volume) {
  Json out = Json::array();
  for (int k = 0; k < kBodyKinds; ++k) out.push_back(Pool(volume, {folder + "/" + std::to_string(k)}));
  return out;
}

// A pool per pair, numbered row × columns + column: audio/<folder>/<n>_<row>_<column>.
Json Pairs(const std::string& folder, const char* const* rows, int row_count, const char* const* cols, int col_count,
           float volume) {
  Json out = Json::array();
  for (int r = 0; r < row_count; ++r)
    for (int c = 0; c < col_count; ++c) {
      const int n = r * col_count + c;
      out.push_back(Pool(volume, {folder + "/" + std::to_string(n) + "_" + rows[r] + "_" + cols[c]}));
    }
  return out;
}

// A material table: row r maps the material that hit, c, to the pool of (sound row of r, c).
Json Table(const std::vector<int>& sound_row_of, int col_count) {
  Json out = Json::array();
  for (int row : sound_row_of) {
    Json value = Json::array();
    for (int c = 0; c < col_count; ++c) value.push_back(row * col_count + c);
    out.push_back({{"value", value}});
  }
  return out;
}

// Voices by body kind, each a pool per language: audio/<table>/<kind>/<l>_<language>.
Json Voices(const std::string& table) {
  Json out = Json::array();
  for (int k = 0; k < kBodyKinds; ++k) {
    Json by_language = Json::array();
    for (int l = 0; l < 11; ++l)
      by_language.push_back(
          Pool(0.9f, {table + "/" + std::to_string(k) + "/" + std::to_string(l) + "_" + kLanguages[l]}));
    out.push_back({{"sound", by_language}});
  }
  return out;
}

Json Clips(std::vector<std::string> clips) {
  Json out = Json::array();
  for (const std::string& c : clips) out.push_back(Audio(c));
  return out;
}

Json Template(const std::string& path) { return {{"template", path}}; }

// Carried objects: 0 none, 1 and 2 the flags of teams 0 and 1, 4 the bomb (3 is free), 5 the
// musician's lute. They hang on the left hand, leaving the weapon hand free.
Json TakeObjects() {
  auto entry = [](const std::string& name, const std::string& model) {
    Json e = {{"name", name}};
    if (!model.empty()) {
      e["take_object"] = {{"path", model}};
      e["bone"] = static_cast<int>(EnumBone::itemL);
    }
    return e;
  };
  return Json::array({entry("none", ""), entry("flag_0", kCarry + "flag_0"), entry("flag_1", kCarry + "flag_1"),
                      entry("none", ""), entry("bomb", kCarry + "bomb"), entry("lute", kCarry + "lute")});
}

// The animator's "doing" of each EnumDoing. The mounting steps, the lance and the siege seats
// set "doing" themselves (1, 2, 3, 9 and the seats' numbers), so the table and idle states of
// town walkers take numbers above those.
Json DoingMan() {
  Json out = Json::array();
  for (int d = 0; d < 14; ++d) out.push_back(d < 7 ? 0 : 20 + d);
  return out;
}

// Holders of slung copies by EnumWeaponPointType; 7 holds the slung shield.
Json WeaponPoints() {
  Json out = Json::array({nullptr});
  for (const char* h : {"sword", "sword_big", "axe", "axe_big", "bow", "crossbow", "shield"})
    out.push_back(Template(std::string("figures/weapons/holders/") + h));
  return out;
}

}  // namespace

Json GameComponent() {
  Json f = Json::object();
  f["kick_type"] = KickTypes();
  f["defence_direction"] = DefenceDirections();
  f["anim_legasy"] = LocomotionGrids();
  AddBoneAnimationTables(f);
  f["take_object"] = TakeObjects();
  f["doing_man"] = DoingMan();
  // Rows by the material of what was struck, columns by the material of what struck it.
  f["weapon_material"] = Table({0, 1, 2, 3}, kSecondMaterials);
  f["shield_material"] = Table({0, 0, 1, 1}, kWeaponMaterials);  // blade and metal shields ring, wooden ones knock
  f["damage_material"] = Table({0, 1, 2}, kWeaponMaterials);
  f["other_material"] = Table({0, 1, 2, 3}, kWeaponMaterials);
  f["sound_effect"] = Clips({"interface/0_next_level", "interface/1_winner_round", "interface/2_loser_round",
                             "interface/3_add_money", "interface/4_next_weapon"});
  f["sound_horse_death"] = Clips({"horse_death/0"});
  f["sound_destroy_shield"] = Clips({"destroy_shield/0"});
  f["sound_release_bow"] = Clips({"release_bow/0"});
  f["sound_shot_bow"] = Clips({"shot_bow/0"});
  f["sound_shot_crossbow"] = Clips({"shot_crossbow/0"});
  f["sound_arrow_hit_target"] = Clips({"arrow_hit_target/0"});
  f["sound_catapult_shoot"] = Clips({"catapult_shoot/0"});
  f["sound_stone_impact"] = Clips({"stone_impact/0"});
  f["sound_fire_man"] = Clips({"fire_man/0"});
  f["sound_fire_woman"] = Clips({"fire_woman/0"});
  f["sound_horse_idle"] = Clips({"horse_idle/0"});
  f["sound_attack"] = ByBodyKind("attack", 0.8f);
  f["sound_death"] = ByBodyKind("death", 0.9f);
  f["sound_fire_damage"] = ByBodyKind("fire_damage", 0.9f);
  f["sound_breath"] = ByBodyKind("breath", 0.5f);
  f["sound_shield_damage"] = Json::array({Pool(0.8f, {"shield_damage/0"})});
  f["sound_damage"] = Pairs("damage", kBodies, kBodyMaterials, kWeapons, kWeaponMaterials, 0.8f);
  f["sound_hit_damage"] = ByBodyKind("hit_damage", 0.8f);
  f["sound_hit_weapon"] = Pairs("hit_weapon", kSeconds, kSecondMaterials, kSeconds, kSecondMaterials, 0.7f);
  f["sound_hit_shield"] = Pairs("hit_shield", kShields, 2, kWeapons, kWeaponMaterials, 0.8f);
  f["sound_hit_other"] = Pairs("hit_other", kScenery, kSceneryMaterials, kWeapons, kWeaponMaterials, 0.6f);
  Json steps = Json::array();
  for (int s = 0; s < 8; ++s) steps.push_back(Pool(0.35f, {"foot_step/" + std::to_string(s) + "_" + kSteps[s]}));
  f["sound_foot_step"] = steps;
  f["voice_laugh"] = ByBodyKind("voice_laugh", 0.8f);
  for (const char* v :
       {"voice_cheer", "voice_siege_force", "voice_attack", "voice_attack_enemy", "voice_command_attack"})
    f[v] = Voices(v);
  f["sound_animal_idle"] = Json::array({Pool(0.8f, {"animal_idle/0"})});
  f["sound_animal_damage"] = Json::array({Pool(0.8f, {"animal_damage/0"})});
  f["sound_animal_death"] = Json::array({Pool(0.9f, {"animal_death/0"})});
  f["sound_animal_step"] =
      Json::array({{{"sound", Json::array({Pool(0.5f, {"animal_step/0/0_walk"}), Pool(0.5f, {"animal_step/0/1_trot"}),
                                           Pool(0.5f, {"animal_step/0/2_gallop"})})}}});
  f["sound_bomb_planted"] = Json::array({{{"audio", Audio("bomb_planted/0_english")}, {"volume", 1.0}}});
  f["weapon_point"] = WeaponPoints();
  HorseFields(f);
  // Layer 1 "Action" and 2 "ActionUpper" of the soldier controller: the whole body while he
  // stands, the trunk and arms while he moves.
  f["settings"] = {{"animator_base_layer", 1}, {"animator_kick_layer", 2}, {"restore_stamina", 70},
                   {"breath_stamina", 30},     {"speed_man", 3.5},         {"speed_factor", Json::array({1.0, 0.5})}};
  f["man_object"] = Template(kSoldier);
  f["weapon_controller"] = Template(kWeaponController);
  f["fire_man"] = Template(kFireMan);
  f["smola_man"] = Template(kSmolaMan);
  // The ground and everything built on it is on layer 0; soldiers (11, 12, 17), their weapon
  // triggers (13, 14) and shields (31) are not ground.
  f["layer_mask_static_default"] = 1;
  // What a computer soldier's line of sight meets: the ground and walls hide, soldiers' bodies
  // (11, 12, the local player 17) and riderless horses (15) are seen.
  f["layer_mask_unit"] = (1 << 0) | (1 << 11) | (1 << 12) | (1 << 15) | (1 << 17);
  return Component("sc_game", f);
}

void AddInterfaceSound(Obj& game) {
  if (game.id.empty()) game.id = "game";
  game.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  game.components[0]["fields"]["audio_source"] = RefTo(game.id, "AudioSource");
}

}  // namespace assets::battle
