// banneret-make-media [DIR] [--seed N]: writes the generated stand-in sounds and pictures
// under DIR (default the checkout's content/): audio/*.wav (mono PCM16 tones, noises and
// buzzing voices, one per sound table slot; a few seconds of music per track), textures/*.png (flags per clan colour,
// text-label icons, sky faces). The clan colours
// come from DIR/campaign/clans.json when DIR has one, else from the checkout's. Noise comes
// from the tool's own generator and the PNGs are stored uncompressed, so the same seed
// writes the same bytes on every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pixel_font.h"
#include "png_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// xorshift64*: the standard distributions differ between libraries, this does not.
class Noise {
 public:
  explicit Noise(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  double Signed() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 52) - 1.0; }

 private:
  uint64_t s_;
};

bool WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

// ---- sounds ----

std::string Wav(const std::vector<double>& samples, uint32_t rate = kRate) {
  std::string s = "RIFF";
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, rate);
  Put32(s, rate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  for (double v : samples) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(s, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xffff);
  }
  return s;
}

// One recipe: a tone gliding from `freq` to `freq_end` mixed with noise low-passed at
// `noise_cut` (0..1 per sample), under an attack-then-exponential-decay envelope. Voices add
// a buzz (the glide's first six harmonics) cut into syllables; loops hold a steady level and
// cross-fade their end into their start so they repeat without a click.
struct Sound {
  std::string path;  // under audio/, without .wav
  double seconds;
  double freq, freq_end;
  double tone, noise;  // mix levels
  double noise_cut;
  double decay;  // envelope falls by e per 1/decay seconds
  double buzz = 0;
  int syllables = 0;
  bool loop = false;
};

// The folder is the sound table's name without "sound_"; a file is the entry number the
// table is indexed by, with a label after it where the number alone says little.
std::vector<Sound> SingleSounds() {
  return {
      // Steps follow the step sets by number: 0 default, 1 grass, 2 snow, 3 sand, 4 wood,
      // 5 metal, 6 stone, 7 ground.
      {"foot_step/0_default", 0.12, 90, 60, 0.3, 0.6, 0.25, 30},
      {"foot_step/1_grass", 0.14, 0, 0, 0.0, 0.7, 0.6, 25},
      {"foot_step/2_snow", 0.18, 0, 0, 0.0, 0.6, 0.15, 18},
      {"foot_step/3_sand", 0.15, 0, 0, 0.0, 0.6, 0.4, 22},
      {"foot_step/4_wood", 0.12, 180, 140, 0.6, 0.3, 0.3, 35},
      {"foot_step/5_metal", 0.20, 900, 880, 0.5, 0.3, 0.8, 20},
      {"foot_step/6_stone", 0.10, 300, 200, 0.3, 0.6, 0.5, 40},
      {"foot_step/7_ground", 0.12, 70, 50, 0.4, 0.5, 0.2, 30},
      // Tables by body kind (0 male, 1 female): breath, swing shouts, pain, death and
      // burning cries, laughter.
      {"breath/0", 0.60, 0, 0, 0.0, 0.4, 0.05, 3},
      {"breath/1", 0.50, 0, 0, 0.0, 0.4, 0.09, 3.5},
      {"attack/0", 0.25, 150, 120, 0.1, 0.15, 0.5, 4, 0.7, 1},
      {"attack/1", 0.22, 260, 220, 0.1, 0.15, 0.6, 4, 0.7, 1},
      {"hit_damage/0", 0.22, 170, 110, 0.1, 0.2, 0.4, 6, 0.7, 1},
      {"hit_damage/1", 0.20, 300, 200, 0.1, 0.2, 0.5, 6, 0.7, 1},
      {"death/0", 0.60, 180, 80, 0.1, 0.15, 0.4, 2, 0.7, 1},
      {"death/1", 0.55, 320, 150, 0.1, 0.15, 0.5, 2, 0.7, 1},
      {"fire_damage/0", 0.50, 200, 260, 0.1, 0.5, 0.9, 2, 0.5, 2},
      {"fire_damage/1", 0.45, 340, 420, 0.1, 0.5, 0.9, 2, 0.5, 2},
      {"voice_laugh/0", 0.45, 140, 120, 0.0, 0.1, 0.5, 1, 0.7, 4},
      {"voice_laugh/1", 0.40, 250, 230, 0.0, 0.1, 0.5, 1, 0.7, 4},
      {"shield_damage/0", 0.25, 200, 160, 0.6, 0.5, 0.4, 14},
      {"destroy_shield/0", 0.45, 160, 60, 0.4, 0.8, 0.5, 7},
      // Bows, crossbows and thrown weapons: by the attack kind's number where it has one.
      {"release_bow/0", 0.22, 320, 160, 0.5, 0.3, 0.7, 16},
      {"shot_bow/0", 0.20, 380, 200, 0.5, 0.4, 0.8, 18},
      {"shot_crossbow/0", 0.20, 200, 120, 0.5, 0.5, 0.6, 18},
      {"shot/0_bow", 0.18, 420, 220, 0.5, 0.3, 0.8, 20},
      {"shot/1_crossbow", 0.16, 240, 140, 0.5, 0.5, 0.6, 22},
      {"shot/2_throw", 0.20, 0, 0, 0.0, 0.7, 0.5, 14},
      {"draw/0_melee", 0.25, 2200, 2600, 0.2, 0.5, 0.95, 10},
      {"draw/1_bow", 0.30, 0, 0, 0.0, 0.5, 0.3, 8},
      {"arrow_hit_target/0", 0.15, 260, 180, 0.5, 0.5, 0.5, 26},
      {"round_hit/0", 0.15, 200, 150, 0.4, 0.6, 0.4, 28},
      {"round_hit/1", 0.15, 420, 300, 0.4, 0.6, 0.6, 30},
      // Projectile flight loops by projectile kind: 0 arrow, 1 bolt, 2 big bolt, 3 stone,
      // 4 fire stone, 5 javelin, 6 dart, 7 axe.
      {"fly/0_arrow", 0.25, 0, 0, 0.0, 0.5, 0.7, 0, 0, 0, true},
      {"fly/1_bolt", 0.25, 0, 0, 0.0, 0.5, 0.55, 0, 0, 0, true},
      {"fly/2_bolt_big", 0.25, 110, 110, 0.2, 0.5, 0.4, 0, 0, 0, true},
      {"fly/3_stone", 0.25, 60, 60, 0.3, 0.5, 0.15, 0, 0, 0, true},
      {"fly/4_fire_stone", 0.25, 60, 60, 0.2, 0.6, 0.9, 0, 0, 0, true},
      {"fly/5_javelin", 0.25, 0, 0, 0.0, 0.5, 0.35, 0, 0, 0, true},
      {"fly/6_dart", 0.25, 0, 0, 0.0, 0.5, 0.85, 0, 0, 0, true},
      {"fly/7_axe", 0.25, 90, 90, 0.4, 0.4, 0.3, 0, 0, 0, true},
      // Horses, by animal type; steps in the three speed bands.
      {"horse_idle/0", 0.40, 0, 0, 0.0, 0.6, 0.3, 5},
      {"horse_death/0", 0.60, 400, 150, 0.1, 0.2, 0.5, 3, 0.6, 2},
      {"animal_idle/0", 0.40, 300, 260, 0.1, 0.3, 0.2, 4, 0.5, 1},
      {"animal_damage/0", 0.35, 520, 300, 0.1, 0.2, 0.5, 5, 0.6, 1},
      {"animal_death/0", 0.60, 450, 140, 0.1, 0.2, 0.5, 3, 0.6, 2},
      {"animal_step/0/0_walk", 0.12, 110, 80, 0.4, 0.5, 0.3, 30},
      {"animal_step/0/1_trot", 0.10, 140, 100, 0.4, 0.5, 0.4, 35},
      {"animal_step/0/2_gallop", 0.09, 90, 60, 0.5, 0.6, 0.3, 40},
      // Siege engines: the firing sound by engine type (0 catapult, 1 ram, 2 siege tower,
      // 3 ballista, 4 tower); moving, loading and breaking are shared.
      {"siege_fire/0_catapult", 0.40, 120, 50, 0.5, 0.6, 0.3, 8},
      {"siege_fire/1_ram", 0.35, 60, 40, 0.6, 0.5, 0.2, 9},
      {"siege_fire/2_siege_tower", 0.30, 90, 70, 0.5, 0.5, 0.3, 10},
      {"siege_fire/3_balista", 0.30, 260, 120, 0.6, 0.4, 0.7, 12},
      {"siege_fire/4_tower", 0.25, 400, 220, 0.5, 0.4, 0.8, 14},
      {"siege_move/0", 0.50, 45, 45, 0.4, 0.6, 0.1, 0, 0, 0, true},
      {"siege_load/0", 0.45, 700, 650, 0.3, 0.5, 0.6, 0, 0, 6},
      {"siege_death/0", 0.70, 130, 40, 0.3, 0.8, 0.35, 4},
      {"catapult_shoot/0", 0.40, 110, 45, 0.5, 0.6, 0.3, 8},
      {"stone_impact/0", 0.45, 80, 35, 0.4, 0.8, 0.25, 7},
      {"fire_man/0", 0.40, 0, 0, 0.0, 0.6, 0.9, 2},
      {"fire_woman/0", 0.40, 0, 0, 0.0, 0.6, 0.8, 2},
      // Explosions and the bomb.
      {"explosion/0", 0.90, 60, 25, 0.4, 0.9, 0.2, 4},
      {"explosion/1", 0.80, 75, 30, 0.4, 0.9, 0.3, 4.5},
      {"bomb_destroy/0", 0.40, 300, 120, 0.4, 0.6, 0.6, 9},
      // Interface sounds by effect number, and the button click.
      {"interface/0_next_level", 0.45, 520, 1040, 0.8, 0.0, 0.5, 4},
      {"interface/1_winner_round", 0.60, 440, 880, 0.8, 0.0, 0.5, 2.5, 0.3, 3},
      {"interface/2_loser_round", 0.60, 330, 165, 0.8, 0.0, 0.5, 2.5, 0.3, 2},
      {"interface/3_add_money", 0.20, 2400, 2400, 0.7, 0.1, 0.9, 20},
      {"interface/4_next_weapon", 0.12, 900, 1300, 0.8, 0.0, 0.5, 25},
      {"interface/click", 0.05, 1800, 1500, 0.8, 0.1, 0.9, 80},
      // The conversation window's sounds by slot: 0 coins changing hands.
      {"dialog/0_money", 0.30, 2600, 3100, 0.6, 0.25, 0.9, 12},
      // The musician's melodies, in the order a conversation lists them: short plucked phrases.
      {"melody/0_green_meadows", 1.2, 392, 523, 0.8, 0.02, 0.3, 0.6, 0.4, 8},
      {"melody/1_duel", 1.0, 294, 220, 0.8, 0.04, 0.3, 0.8, 0.5, 10},
      {"melody/2_city_walk", 1.1, 330, 440, 0.8, 0.02, 0.3, 0.6, 0.4, 9},
      {"melody/3_adventure_traveler", 1.3, 262, 392, 0.8, 0.03, 0.3, 0.5, 0.4, 11},
      {"melody/4_serenity", 1.4, 349, 262, 0.8, 0.01, 0.2, 0.4, 0.3, 6},
      // The field battle's horn when the armies have deployed.
      {"horn/0", 1.60, 196, 208, 0.7, 0.05, 0.2, 1.2, 0.6, 1},
      // Weather loops by weather (0 sunny, 1 rain, 2 heavy rain, 3 snow, 4 heavy snow,
      // 5 storm, 6 snow storm) and thunder rolls.
      {"weather/0_sunny", 0.60, 0, 0, 0.0, 0.08, 0.03, 0, 0, 0, true},
      {"weather/1_rain", 0.60, 0, 0, 0.0, 0.3, 0.7, 0, 0, 0, true},
      {"weather/2_rain_hight", 0.60, 0, 0, 0.0, 0.55, 0.6, 0, 0, 0, true},
      {"weather/3_snow", 0.60, 0, 0, 0.0, 0.12, 0.05, 0, 0, 0, true},
      {"weather/4_snow_hight", 0.60, 0, 0, 0.0, 0.25, 0.08, 0, 0, 0, true},
      {"weather/5_storm", 0.60, 0, 0, 0.0, 0.6, 0.12, 0, 0, 0, true},
      {"weather/6_storm_snow", 0.60, 0, 0, 0.0, 0.6, 0.2, 0, 0, 0, true},
      {"thunder/0", 1.00, 50, 30, 0.3, 0.9, 0.08, 2.5},
      {"thunder/1", 1.00, 40, 25, 0.3, 0.9, 0.12, 3},
  };
}

// Contact tables: the entry for a pair is row × (number of hitters) + hitter, so the scenes'
// material tables map (material of what was hit, material of what hit it) to that number.
struct Hitter {
  const char* name;
  double pitch, ring, bright, decay;  // factors on the target's recipe
};
struct Target {
  const char* name;
  double seconds, freq, tone, noise, cut, decay;
};
constexpr Hitter kWeapons[] = {  // a weapon's material type: the hitter of bodies, shields, scenery
    {"blade", 1.6, 0.5, 0.85, 1.0}, {"axe", 1.0, 0.4, 0.6, 0.9},   {"mace", 0.6, 0.5, 0.35, 0.8},
    {"wood", 0.8, 0.35, 0.3, 1.2},  {"hand", 0.4, 0.1, 0.15, 1.5}, {"arrow", 2.0, 0.3, 0.7, 1.6},
};
constexpr Hitter kParries[] = {  // a weapon's second material: the other side of a clash
    {"blade", 1.5, 0.6, 0.9, 0.9}, {"metal", 1.1, 0.5, 0.7, 1.0}, {"wood", 0.5, 0.3, 0.3, 1.4}, {"hand", 0.3, 0.1, 0.15, 1.8},
};
struct ContactTable {
  const char* folder;
  std::vector<Target> rows;
  const Hitter* hitters;
  size_t hitter_count;
};
const std::vector<ContactTable>& ContactTables() {
  static const std::vector<ContactTable> tables = {
      {"damage",
       {{"flesh", 0.20, 120, 0.5, 0.6, 0.25, 16}, {"armour", 0.22, 700, 0.5, 0.4, 0.7, 14}, {"horse", 0.22, 90, 0.6, 0.5, 0.2, 14}},
       kWeapons, std::size(kWeapons)},
      {"hit_shield", {{"metal", 0.22, 600, 0.55, 0.35, 0.7, 12}, {"wood", 0.20, 220, 0.6, 0.45, 0.4, 16}}, kWeapons, std::size(kWeapons)},
      {"hit_weapon",
       {{"blade", 0.22, 1300, 0.6, 0.3, 0.9, 10},
        {"metal", 0.22, 900, 0.6, 0.3, 0.8, 11},
        {"wood", 0.16, 260, 0.6, 0.4, 0.4, 18},
        {"hand", 0.14, 110, 0.4, 0.5, 0.2, 24}},
       kParries, std::size(kParries)},
      {"hit_other",
       {{"ground", 0.16, 70, 0.4, 0.5, 0.2, 24},
        {"stone", 0.16, 320, 0.4, 0.6, 0.5, 26},
        {"wood", 0.16, 200, 0.6, 0.4, 0.35, 22},
        {"metal", 0.20, 900, 0.5, 0.3, 0.8, 16}},
       kWeapons, std::size(kWeapons)},
  };
  return tables;
}

Sound Contact(const std::string& path, const Target& t, const Hitter& h) {
  const double f = t.freq * h.pitch;
  return {path, t.seconds * 0.75, f, f * 0.8, t.tone * (0.5 + h.ring), t.noise, std::clamp((t.cut + h.bright) / 2, 0.05, 0.95), t.decay * h.decay};
}

// Spoken voices: table/<body kind>/<language>_<name>. Every language gets its own clip, a
// little higher and with a different number of syllables, so a wrong entry is audible.
constexpr const char* kLanguages[] = {"english", "russian", "chinese", "japanese", "portuguese", "spanish",
                                      "arabic",  "turkish", "german",  "french",   "italian"};
struct Voice {
  const char* table;
  double seconds, rise, fall;  // pitch at the start and the end, as factors on the body's voice
  int syllables;
};
constexpr Voice kVoices[] = {
    {"voice_attack", 0.18, 1.0, 0.8, 1},      {"voice_attack_enemy", 0.18, 1.1, 0.9, 2}, {"voice_siege_force", 0.18, 0.9, 0.9, 2},
    {"voice_cheer", 0.20, 1.0, 1.4, 2},       {"voice_command_attack", 0.16, 1.2, 0.8, 1},
};
constexpr double kBodyPitch[] = {130, 220};  // by body kind: 0 male, 1 female

// Announcements of the battle manager, by language; language 0 only, the others fall back
// to it. Flags by team (0, 1): taken, dropped, returned, scored.
std::vector<Sound> Announcements() {
  std::vector<Sound> out = {{"bomb_planted/0_english", 0.45, 200, 160, 0.1, 0.05, 0.5, 1, 0.7, 3}};
  const char* events[] = {"flag_taken", "flag_droped", "flag_returned", "flag_scored"};
  for (int e = 0; e < 4; ++e)
    for (int team = 0; team < 2; ++team) {
      const double f = 170 + 30 * e + 60 * team;
      out.push_back({std::string(events[e]) + "/" + std::to_string(team) + "/0_english", 0.35, f, f * (e == 3 ? 1.3 : 0.9), 0.1, 0.05, 0.5, 1, 0.7, 2 + e % 2});
    }
  return out;
}

std::vector<Sound> AllSounds() {
  std::vector<Sound> out = SingleSounds();
  for (const ContactTable& t : ContactTables())
    for (size_t r = 0; r < t.rows.size(); ++r)
      for (size_t h = 0; h < t.hitter_count; ++h) {
        const std::string entry = std::to_string(r * t.hitter_count + h);
        out.push_back(Contact(std::string(t.folder) + "/" + entry + "_" + t.rows[r].name + "_" + t.hitters[h].name, t.rows[r], t.hitters[h]));
      }
  for (const Voice& v : kVoices)
    for (int body = 0; body < 2; ++body)
      for (size_t lang = 0; lang < std::size(kLanguages); ++lang) {
        const double f = kBodyPitch[body] * (1 + 0.03 * static_cast<double>(lang));
        out.push_back({std::string(v.table) + "/" + std::to_string(body) + "/" + std::to_string(lang) + "_" + kLanguages[lang], v.seconds,
                       f * v.rise, f * v.fall, 0.1, 0.1, 0.5, 1, 0.7, v.syllables + static_cast<int>(lang % 3)});
      }
  for (Sound& s : Announcements()) out.push_back(std::move(s));
  return out;
}

// FNV-1a of the path: each sound's noise stream follows its name, not its place in the lists.
uint64_t PathHash(const std::string& path) {
  uint64_t h = 1469598103934665603ull;
  for (char c : path) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// Sawtooth-like buzz from the first six harmonics, so a voice has a throat and not a whistle.
double Buzz(double phase) {
  double v = 0;
  for (int k = 1; k <= 6; ++k) v += std::sin(k * phase) / k;
  return 0.55 * v;
}

std::vector<double> Render(const Sound& snd, Noise& rng) {
  const int n = static_cast<int>(snd.seconds * kRate);
  const int fade = snd.loop ? n / 4 : 0;
  std::vector<double> out(static_cast<size_t>(n + fade));
  double phase = 0, low = 0;
  const double attack = 0.004;
  for (int i = 0; i < n + fade; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = snd.freq + (snd.freq_end - snd.freq) * std::min(1.0, t / snd.seconds);
    phase += 2 * kPi * f / kRate;
    low += snd.noise_cut * (rng.Signed() - low);
    double env = 1;
    if (!snd.loop) {
      // A short fade out so a clip never ends on a click.
      const double tail = std::min(1.0, (snd.seconds - t) / 0.005);
      env = std::min(1.0, t / attack) * std::exp(-snd.decay * t) * tail;
    }
    if (snd.syllables > 0) env *= std::sqrt(std::abs(std::sin(kPi * snd.syllables * t / snd.seconds)));
    out[static_cast<size_t>(i)] = 0.8 * env * (snd.tone * std::sin(phase) + snd.noise * low + snd.buzz * Buzz(phase));
  }
  if (snd.loop) {
    for (int i = 0; i < fade; ++i) {
      const double w = static_cast<double>(i) / fade;
      out[static_cast<size_t>(i)] = out[static_cast<size_t>(i)] * w + out[static_cast<size_t>(n + i)] * (1 - w);
    }
    out.resize(static_cast<size_t>(n));
  }
  return out;
}

// ---- music ----

// Stand-in music by music type (the folder: 0 the campaign map and the menu, 1 battles) and
// track: two seconds of plucked notes, eighths at 240 a minute, over a low drone; battle
// tracks add a drum on the beats. Notes are semitones above the root, -1 a rest. Written at
// a third of the sounds' rate, so the six tracks stay small.
struct Tune {
  std::string path;  // under audio/, without .wav
  double root;       // Hz
  std::vector<int> notes;
  bool drum;
};
std::vector<Tune> Tunes() {
  return {
      {"music/0_global_map/0", 220.0, {0, 4, 7, 12, 7, 4, 0, -1}, false},
      {"music/0_global_map/1", 196.0, {0, 3, 7, 10, 12, 10, 7, 3}, false},
      {"music/0_global_map/2", 246.9, {7, 5, 4, 2, 0, -1, 0, 2}, false},
      {"music/1_battle/0", 146.8, {0, 0, 7, 0, 5, 0, 3, 2}, true},
      {"music/1_battle/1", 164.8, {0, 3, 5, 7, 5, 3, 0, -1}, true},
      {"music/1_battle/2", 130.8, {0, 7, 5, 7, 3, 7, 2, 0}, true},
  };
}

constexpr int kMusicRate = kRate / 3;

std::vector<double> RenderTune(const Tune& tune, Noise& rng) {
  constexpr double kSeconds = 2.0, kNote = 60.0 / 240.0;
  const int n = static_cast<int>(kSeconds * kMusicRate);
  std::vector<double> out(static_cast<size_t>(n));
  double phase = 0, drone = 0, low = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kMusicRate;
    const int step = static_cast<int>(t / kNote);
    const double in_note = t - step * kNote;
    const int note = tune.notes[static_cast<size_t>(step) % tune.notes.size()];
    double v = 0;
    if (note >= 0) {
      phase += 2 * kPi * tune.root * std::pow(2.0, note / 12.0) / kMusicRate;
      const double env = std::min(1.0, in_note / 0.005) * std::exp(-5 * in_note);
      v += 0.45 * env * (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase));
    }
    drone += 2 * kPi * tune.root / 2 / kMusicRate;
    v += 0.12 * std::sin(drone);
    if (tune.drum && step % 2 == 0) {
      low += 0.3 * (rng.Signed() - low);
      const double env = std::exp(-18 * in_note);
      v += env * (0.35 * std::sin(2 * kPi * 60 * in_note) + 0.2 * low);
    }
    // Fade in and out, so a track never starts or ends on a click.
    const double edge = std::min({1.0, t / 0.02, (kSeconds - t) / 0.05});
    out[static_cast<size_t>(i)] = 0.7 * v * edge;
  }
  return out;
}

// ---- pictures ----

struct Rgba {
  uint8_t r, g, b, a;
};

struct Image {
  int w, h;
  std::vector<Rgba> px;
  Image(int width, int height, Rgba fill) : w(width), h(height), px(static_cast<size_t>(width * height), fill) {}
  void Set(int x, int y, Rgba c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
};

static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");
std::string Png(const Image& img) { return png_file::Encode(img.w, img.h, &img.px.front().r); }

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The labels are drawn in the stand-ins' pixel font.
using pixel_font::Glyph;

// A square label icon: the text in white, scaled to fit, on a dark rounded plate. A '\n'
// starts a second line; every line is centred.
Image LabelIcon(const std::string& text, Rgba plate) {
  constexpr int kSide = 64;
  Image img(kSide, kSide, {0, 0, 0, 0});
  for (int y = 1; y < kSide - 1; ++y)
    for (int x = 1; x < kSide - 1; ++x)
      if (!((x == 1 || x == kSide - 2) && (y == 1 || y == kSide - 2))) img.Set(x, y, plate);
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  size_t longest = 1;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  const int cols = static_cast<int>(longest) * 4 - 1, rows = static_cast<int>(lines.size()) * 6 - 1;
  const int scale = std::max(1, std::min((kSide - 6) / cols, (kSide - 6) / rows));
  const int y0 = (kSide - rows * scale) / 2;
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::string& line = lines[li];
    const int x0 = (kSide - (static_cast<int>(line.size()) * 4 - 1) * scale) / 2;
    const int top = y0 + static_cast<int>(li) * 6 * scale;
    for (size_t i = 0; i < line.size(); ++i) {
      const char* g = Glyph(line[i]);
      for (int gy = 0; gy < 5; ++gy)
        for (int gx = 0; gx < 3; ++gx) {
          if (g[gy * 3 + gx] != '1') continue;
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx)
              img.Set(x0 + (static_cast<int>(i) * 4 + gx) * scale + sx, top + gy * scale + sy, {255, 255, 255, 255});
        }
    }
  }
  return img;
}

struct Label {
  const char* path;  // under textures/icons/
  const char* text;
  Rgba plate;
};
constexpr Label kLabels[] = {
    {"kill", "KILL", {150, 20, 20, 230}},
    {"damage", "DMG", {190, 90, 20, 230}},
    // By difficulty number, 0 very low to 4 very high.
    {"difficulty_0", "VERY\nLOW", {30, 110, 60, 230}},
    {"difficulty_1", "LOW", {60, 130, 40, 230}},
    {"difficulty_2", "MID", {150, 130, 30, 230}},
    {"difficulty_3", "HIGH", {170, 80, 30, 230}},
    {"difficulty_4", "VERY\nHIGH", {150, 30, 30, 230}},
    {"platform_0", "PC", {50, 60, 80, 230}},
    {"platform_1", "MOB", {50, 60, 80, 230}},
    {"admin", "ADM", {160, 120, 20, 230}},
    {"bot", "BOT", {80, 80, 80, 230}},
    // The damage displays' floating numbers, by icon number.
    {"damage_0", "HIT", {170, 60, 30, 230}},
    {"damage_1", "KILL", {150, 20, 20, 230}},
    {"damage_2", "SHLD", {70, 90, 140, 230}},
    {"damage_3", "SHLD\nBRK", {40, 50, 110, 230}},
    {"damage_4", "HRS\nHIT", {120, 80, 40, 230}},
    {"damage_5", "HRS\nKILL", {100, 40, 20, 230}},
    // The map and game-mode cards' corner marks.
    {"map_hd", "HD", {40, 100, 140, 230}},
    {"map_horses", "HRS", {120, 80, 40, 230}},
    {"map_catapults", "CAT", {90, 90, 60, 230}},
    {"map_new", "NEW", {170, 40, 40, 230}},
};

struct Clan {
  int index;
  Rgba color;
};

std::vector<Clan> ReadClans(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return {};
  }
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("clan") || !j["clan"].is_array()) {
    error = file.string() + ": no clan list";
    return {};
  }
  std::vector<Clan> clans;
  for (size_t i = 0; i < j["clan"].size(); ++i) {
    const auto& c = j["clan"][i]["color"];
    if (!c.is_array() || c.size() < 3) {
      error = file.string() + ": clan " + std::to_string(i) + " has no colour";
      return {};
    }
    clans.push_back({static_cast<int>(i), {Byte(c[0].get<double>()), Byte(c[1].get<double>()), Byte(c[2].get<double>()), 255}});
  }
  return clans;
}

// The other half of a two-colour flag: white on dark colours, near black on light ones.
Rgba Contrast(Rgba c) {
  const int luma = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
  return luma < 128 ? Rgba{240, 240, 240, 255} : Rgba{30, 30, 30, 255};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = BANNERET_CONTENT_DIR;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::stoull(argv[++i]);
    } else if (!a.empty() && a[0] != '-') {
      dir = a;
    } else {
      std::cerr << "usage: banneret-make-media [DIR] [--seed N]\n";
      return 2;
    }
  }
  fs::path clans_file = dir / "campaign" / "clans.json";
  if (!fs::exists(clans_file)) clans_file = fs::path(BANNERET_CONTENT_DIR) / "campaign" / "clans.json";
  std::string error;
  const std::vector<Clan> clans = ReadClans(clans_file, error);
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }

  bool ok = true;
  int count = 0;
  auto write = [&](const fs::path& file, const std::string& bytes) {
    if (!WriteFile(file, bytes)) {
      std::cerr << "cannot write " << file.string() << "\n";
      ok = false;
    }
    ++count;
  };

  // Each sound draws from its own stream, so adding one leaves the others as they are.
  for (const Sound& snd : AllSounds()) {
    Noise rng(seed * 1000 + PathHash(snd.path));
    std::vector<double> samples = Render(snd, rng);
    if (snd.path.rfind("melody/", 0) == 0) {
      // The melodies are long and low: every other sample is enough, and keeps the audio small.
      std::vector<double> half;
      for (size_t i = 0; i < samples.size(); i += 2) half.push_back(samples[i]);
      write(dir / "audio" / (snd.path + ".wav"), Wav(half, kRate / 2));
      continue;
    }
    write(dir / "audio" / (snd.path + ".wav"), Wav(samples));
  }

  for (const Tune& tune : Tunes()) {
    Noise rng(seed * 1000 + PathHash(tune.path));
    write(dir / "audio" / (tune.path + ".wav"), Wav(RenderTune(tune, rng), kMusicRate));
  }

  for (const Clan& c : clans) {
    const std::string n = std::to_string(c.index);
    write(dir / "textures" / "flags" / (n + "_solid.png"), Png(Image(32, 20, c.color)));
    Image two(32, 20, c.color);
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 32; ++x) two.Set(x, y, Contrast(c.color));
    write(dir / "textures" / "flags" / (n + "_two.png"), Png(two));
  }
  // The banners a player can buy: each dearer one carries one more gold band.
  for (int f = 0; f < 3; ++f) {
    Image banner(32, 20, Rgba{120, 20, 24, 255});
    for (int band = 0; band <= f; ++band)
      for (int y = 3 + band * 6; y < 5 + band * 6; ++y)
        for (int x = 0; x < 32; ++x) banner.Set(x, y, Rgba{220, 180, 40, 255});
    write(dir / "textures" / "flags" / ("banner_" + std::to_string(f) + ".png"), Png(banner));
  }

  for (const Label& l : kLabels) write(dir / "textures" / "icons" / (std::string(l.path) + ".png"), Png(LabelIcon(l.text, l.plate)));

  // Sky faces: the sides run from a pale horizon up to a deep zenith; up and down are flat.
  const Rgba zenith{70, 120, 200, 255}, horizon{190, 215, 235, 255}, ground{110, 115, 105, 255};
  constexpr int kSky = 32;
  for (const char* side : {"front", "back", "left", "right"}) {
    Image img(kSky, kSky, horizon);
    for (int y = 0; y < kSky; ++y) {
      const Rgba c = y < kSky / 2 ? Mix(zenith, horizon, y / (kSky / 2.0 - 1)) : Mix(horizon, ground, (y - kSky / 2) / (kSky / 2.0 - 1));
      for (int x = 0; x < kSky; ++x) img.Set(x, y, c);
    }
    write(dir / "textures" / "sky" / (std::string(side) + ".png"), Png(img));
  }
  write(dir / "textures" / "sky" / "up.png", Png(Image(kSky, kSky, zenith)));
  write(dir / "textures" / "sky" / "down.png", Png(Image(kSky, kSky, ground)));

  if (!ok) return 1;
  std::cout << "wrote " << count << " files under " << dir.string() << " (seed " << seed << ")\n";
  return 0;
}
