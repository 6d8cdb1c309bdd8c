// banneret-make-media [DIR] [--seed N]: writes the generated stand-in sounds and pictures
// under DIR (default the checkout's content/): audio/*.wav (mono PCM16 tones and noises),
// textures/*.png (flags per clan colour, text-label icons, sky faces). The clan colours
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
void Put32Be(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}

// ---- sounds ----

std::string Wav(const std::vector<double>& samples) {
  std::string s = "RIFF";
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, kRate);
  Put32(s, kRate * 2);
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
// `noise_cut` (0..1 per sample), under an attack-then-exponential-decay envelope.
struct Sound {
  const char* path;  // under audio/, without .wav
  double seconds;
  double freq, freq_end;
  double tone, noise;  // mix levels
  double noise_cut;
  double decay;  // envelope falls by e per 1/decay seconds
};

// Steps follow the step sets by number: 0 default, 1 grass, 2 snow, 3 sand, 4 wood, 5 metal,
// 6 stone, 7 ground. Breath follows the body kind (0 male, 1 female).
constexpr Sound kSounds[] = {
    {"foot_step/0_default", 0.12, 90, 60, 0.3, 0.6, 0.25, 30},
    {"foot_step/1_grass", 0.14, 0, 0, 0.0, 0.7, 0.6, 25},
    {"foot_step/2_snow", 0.18, 0, 0, 0.0, 0.6, 0.15, 18},
    {"foot_step/3_sand", 0.15, 0, 0, 0.0, 0.6, 0.4, 22},
    {"foot_step/4_wood", 0.12, 180, 140, 0.6, 0.3, 0.3, 35},
    {"foot_step/5_metal", 0.20, 900, 880, 0.5, 0.3, 0.8, 20},
    {"foot_step/6_stone", 0.10, 300, 200, 0.3, 0.6, 0.5, 40},
    {"foot_step/7_ground", 0.12, 70, 50, 0.4, 0.5, 0.2, 30},
    {"hit_damage/0", 0.25, 140, 70, 0.6, 0.5, 0.3, 14},
    {"hit_shield/0", 0.30, 220, 180, 0.6, 0.5, 0.4, 12},
    {"hit_weapon/0", 0.35, 1400, 1300, 0.6, 0.3, 0.9, 10},
    {"release_bow/0", 0.22, 320, 160, 0.5, 0.3, 0.7, 16},
    {"shot_crossbow/0", 0.20, 200, 120, 0.5, 0.5, 0.6, 18},
    {"breath/0", 0.60, 0, 0, 0.0, 0.4, 0.05, 3},
    {"breath/1", 0.50, 0, 0, 0.0, 0.4, 0.09, 3.5},
    {"interface/click", 0.05, 1800, 1500, 0.8, 0.1, 0.9, 80},
};

std::vector<double> Render(const Sound& snd, Noise& rng) {
  const int n = static_cast<int>(snd.seconds * kRate);
  std::vector<double> out(static_cast<size_t>(n));
  double phase = 0, low = 0;
  const double attack = 0.004;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = snd.freq + (snd.freq_end - snd.freq) * t / snd.seconds;
    phase += 2 * kPi * f / kRate;
    low += snd.noise_cut * (rng.Signed() - low);
    const double env = std::min(1.0, t / attack) * std::exp(-snd.decay * t);
    // A short fade out so a clip never ends on a click.
    const double tail = std::min(1.0, (snd.seconds - t) / 0.005);
    out[static_cast<size_t>(i)] = 0.8 * env * tail * (snd.tone * std::sin(phase) + snd.noise * low);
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

uint32_t Crc(const std::string& bytes, size_t from) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32Be(png, static_cast<uint32_t>(data.size()));
  const size_t from = png.size();
  png += type;
  png += data;
  Put32Be(png, Crc(png, from));
}

// RGBA8 PNG with the image data in stored (uncompressed) deflate blocks.
std::string Png(const Image& img) {
  std::string raw;
  for (int y = 0; y < img.h; ++y) {
    raw += '\0';  // no row filter
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.px[static_cast<size_t>(y * img.w + x)];
      raw += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)};
    }
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t len = std::min<size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + len >= raw.size() ? 1 : 0);
    Put16(z, static_cast<uint32_t>(len));
    Put16(z, static_cast<uint32_t>(~len & 0xffff));
    z.append(raw, at, len);
  }
  uint32_t a = 1, b = 0;
  for (char ch : raw) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  Put32Be(z, (b << 16) | a);

  std::string ihdr;
  Put32Be(ihdr, static_cast<uint32_t>(img.w));
  Put32Be(ihdr, static_cast<uint32_t>(img.h));
  ihdr += {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter set, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A 3 x 5 pixel font, just the letters the labels use.
const char* Glyph(char c) {
  switch (c) {
    case 'A': return "010101111101101";
    case 'B': return "110101110101110";
    case 'C': return "011100100100011";
    case 'D': return "110101101101110";
    case 'E': return "111100110100111";
    case 'G': return "011100101101011";
    case 'H': return "101101111101101";
    case 'I': return "111010010010111";
    case 'K': return "101101110101101";
    case 'L': return "100100100100111";
    case 'M': return "101111111101101";
    case 'N': return "110101101101101";
    case 'O': return "010101101101010";
    case 'P': return "110101110100100";
    case 'R': return "110101110101101";
    case 'S': return "011100010001110";
    case 'T': return "111010010010010";
    case 'Y': return "101101010010010";
    default: return "000000000000000";
  }
}

// A square label icon: the text in white, scaled to fit, on a dark rounded plate.
Image LabelIcon(const std::string& text, Rgba plate) {
  constexpr int kSide = 64;
  Image img(kSide, kSide, {0, 0, 0, 0});
  for (int y = 1; y < kSide - 1; ++y)
    for (int x = 1; x < kSide - 1; ++x)
      if (!((x == 1 || x == kSide - 2) && (y == 1 || y == kSide - 2))) img.Set(x, y, plate);
  const int cols = static_cast<int>(text.size()) * 4 - 1;
  const int scale = std::max(1, std::min((kSide - 6) / cols, (kSide - 6) / 5));
  const int x0 = (kSide - cols * scale) / 2, y0 = (kSide - 5 * scale) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* g = Glyph(text[i]);
    for (int gy = 0; gy < 5; ++gy)
      for (int gx = 0; gx < 3; ++gx) {
        if (g[gy * 3 + gx] != '1') continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx)
            img.Set(x0 + (static_cast<int>(i) * 4 + gx) * scale + sx, y0 + gy * scale + sy, {255, 255, 255, 255});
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
    {"kill", "KILL", {150, 20, 20, 230}},       {"damage", "DMG", {190, 90, 20, 230}},
    {"difficulty_0", "EASY", {40, 120, 40, 230}}, {"difficulty_1", "NORM", {150, 130, 30, 230}},
    {"difficulty_2", "HARD", {150, 30, 30, 230}}, {"platform_0", "PC", {50, 60, 80, 230}},
    {"platform_1", "MOB", {50, 60, 80, 230}},     {"admin", "ADM", {160, 120, 20, 230}},
    {"bot", "BOT", {80, 80, 80, 230}},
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
  for (size_t i = 0; i < std::size(kSounds); ++i) {
    Noise rng(seed * 1000 + i);
    write(dir / "audio" / (std::string(kSounds[i].path) + ".wav"), Wav(Render(kSounds[i], rng)));
  }

  for (const Clan& c : clans) {
    const std::string n = std::to_string(c.index);
    write(dir / "textures" / "flags" / (n + "_solid.png"), Png(Image(32, 20, c.color)));
    Image two(32, 20, c.color);
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 32; ++x) two.Set(x, y, Contrast(c.color));
    write(dir / "textures" / "flags" / (n + "_two.png"), Png(two));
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
