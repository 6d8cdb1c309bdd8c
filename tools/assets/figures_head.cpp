// Heads with their face textures, the player heads' face renderers and beards, and hair.
#include <algorithm>
#include <array>
#include <cmath>

#include "figures.h"
#include "png_file.h"
#include "skeleton.h"

namespace assets::figures {

namespace {

using V = eng::Vector3;

// ---- face pictures: small RGBA PNGs, stored uncompressed so every run writes the same bytes ----

struct Rgba {
  uint8_t r, g, b, a;
};

static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");
std::string Png(int w, int h, const std::vector<Rgba>& px) { return png_file::Encode(w, h, &px.front().r); }

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
Rgba ToRgba(const eng::Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), 255}; }

const eng::Color kSkins[kFaces] = {{0.9f, 0.72f, 0.58f, 1}, {0.8f, 0.6f, 0.45f, 1}, {0.66f, 0.47f, 0.33f, 1}, {0.93f, 0.78f, 0.66f, 1}};

// A face laid out for the sphere's uvs: u runs round the head (the front, -z, is u 0.75),
// v up from the chin (uvs count from the bottom of the picture).
std::string Face(int kind, int n, Rng& rng) {
  const int w = 64, h = 32;
  const eng::Color skin = kSkins[n];
  std::vector<Rgba> px(static_cast<size_t>(w * h), ToRgba(skin));
  auto put = [&](double u, double v, double du, double dv, Rgba c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double pu = (x + 0.5) / w, pv = 1 - (y + 0.5) / h;
        if (std::abs(pu - u) <= du && std::abs(pv - v) <= dv) px[static_cast<size_t>(y * w + x)] = c;
      }
  };
  static const Rgba kEyes[4] = {{70, 45, 25, 255}, {60, 90, 140, 255}, {70, 100, 60, 255}, {90, 90, 95, 255}};
  const Rgba white{235, 232, 225, 255}, brow{60, 40, 25, 255}, lips{150, 70, 60, 255};
  const double spread = 0.045 + rng.Range(0, 0.01);
  for (double side : {-1.0, 1.0}) {
    put(0.75 + side * spread, 0.56, 0.018, 0.045, white);
    put(0.75 + side * spread, 0.56, 0.008, 0.04, kEyes[(n + kind) % 4]);
    put(0.75 + side * spread, 0.66, 0.022, 0.02, brow);
  }
  put(0.75, 0.34, 0.028 + (kind == 1 ? 0 : rng.Range(0, 0.01)), 0.022, lips);
  if (kind == 1) {  // a touch of colour on the cheeks
    const Rgba cheek{Byte(skin.r * 1.02), Byte(skin.g * 0.85), Byte(skin.b * 0.85), 255};
    for (double side : {-1.0, 1.0}) put(0.75 + side * 0.075, 0.44, 0.015, 0.04, cheek);
  }
  return Png(w, h, px);
}

Obj Child(const std::string& name, const std::string& shape, const std::string& mat, const V& pos, const V& size) {
  V scale = size;
  if (shape == "capsule" || shape == "cylinder") scale.y *= 0.5f;
  return Shape(name, shape, mat, pos, scale);
}

// The face renderers of a head in the head bone's space (its origin at the neck).
std::vector<Obj> FaceParts(int kind, int n, const std::string& face, const std::string& skin) {
  const Bone& head = Humanoid()[static_cast<size_t>(BoneIndex("head"))];
  const V size = head.size[kind], centre = head.offset[kind];
  const float wide = 1.0f + 0.03f * static_cast<float>((n % 3) - 1);
  std::vector<Obj> parts;
  parts.push_back(Child("face", "sphere", face, centre, V{size.x * wide, size.y, size.z}));
  const float nose = 0.035f + 0.006f * static_cast<float>(n % 2);
  parts.push_back(Child("nose", "box", skin, V{0, centre.y - 0.005f, centre.z - size.z * 0.5f + 0.005f}, V{0.028f, nose + 0.015f, nose}));
  for (float sx : {1.0f, -1.0f})
    parts.push_back(Child(sx > 0 ? "ear.L" : "ear.R", "sphere", skin, V{sx * size.x * wide * 0.5f, centre.y, 0.01f}, V{0.025f, 0.055f, 0.04f}));
  return parts;
}

Obj Beard(int kind, int b, const std::string& mat) {
  const Bone& head = Humanoid()[static_cast<size_t>(BoneIndex("head"))];
  const V size = head.size[kind], centre = head.offset[kind];
  const float front = centre.z - size.z * 0.5f;
  Obj o;
  o.name = "beard_" + std::to_string(b + 1);
  o.active = false;
  // The first child carries the colour: the code tints the renderer on the beard itself.
  switch (b) {
    case 0:  // short beard round the jaw
      o.components = Child("", "sphere", mat, {}, {}).components;
      o.position = V{0, centre.y - 0.075f, front + 0.05f};
      o.scale = V{size.x * 0.85f, 0.09f, 0.12f};
      break;
    case 1:  // full beard down to the chest
      o.components = Child("", "capsule", mat, {}, {}).components;
      o.position = V{0, centre.y - 0.1f, front + 0.04f};
      o.scale = V{size.x * 0.8f, 0.09f, 0.11f};
      break;
    default:  // chin beard
      o.components = Child("", "box", mat, {}, {}).components;
      o.position = V{0, centre.y - 0.075f, front + 0.025f};
      o.scale = V{0.07f, 0.08f, 0.05f};
      break;
  }
  return o;
}

// Hair variant n (1..kHair): a cap over the skull and, for some, a second shape.
Obj Hair(int kind, int n, bool player, const std::string& mat) {
  const Bone& head = Humanoid()[static_cast<size_t>(BoneIndex("head"))];
  const V size = head.size[kind], centre = head.offset[kind];
  Obj root;
  root.name = std::string(player ? "hair_player_" : "hair_") + std::to_string(kind) + "_" + std::to_string(n);
  const float puff = 0.012f + 0.004f * static_cast<float>(n % 2);
  root.Add(Child("cap", "sphere", mat, V{0, centre.y + 0.035f, centre.z + 0.018f}, V{size.x + puff * 2, size.y * 0.82f, size.z + puff}));
  const int style = (n - 1 + kind * 2) % 4;
  if (style == 1)  // hair to the shoulders at the back
    root.Add(Child("long", "box", mat, V{0, centre.y - 0.06f, centre.z + size.z * 0.32f}, V{size.x * 0.9f, 0.2f, 0.08f}));
  else if (style == 2)  // tied tail
    root.Add(Child("tail", "capsule", mat, V{0, centre.y - 0.07f, centre.z + size.z * 0.5f + 0.02f}, V{0.045f, 0.16f, 0.045f}));
  else if (style == 3)  // top knot
    root.Add(Child("knot", "sphere", mat, V{0, centre.y + size.y * 0.5f + 0.015f, centre.z + 0.03f}, V{0.07f, 0.06f, 0.07f}));
  return root;
}

}  // namespace

bool WriteHeads(const Context& c) {
  Materials mats(c, "figures/man/materials");
  Rng rng(c.seed, 11);
  bool ok = true;
  const std::string hair_mat = mats.Get("hair", {0.3f, 0.19f, 0.1f, 1});
  const std::string beard_mat = mats.Get("beard", {0.3f, 0.19f, 0.1f, 1});
  for (int kind = 0; kind < kKinds; ++kind) {
    for (int n = 0; n < kFaces; ++n) ok = Write(c, FacePath(kind, n) + ".png", Face(kind, n, rng)) && ok;
    for (int n = 0; n < kHeads; ++n) {
      const std::string tag = std::to_string(kind) + "_" + std::to_string(n);
      const std::string face = mats.Get("face_" + tag, {1, 1, 1, 1}, FacePath(kind, n % kFaces));
      const std::string skin = mats.Get("skin_" + std::to_string(n % kFaces), kSkins[n % kFaces]);
      Obj plain;
      plain.name = "head_" + tag;
      for (auto& p : FaceParts(kind, n, face, skin)) plain.Add(std::move(p));
      ok = WriteJson(c, HeadPath(kind, n, false) + ".json", Template(plain)) && ok;

      // A named person's head: the face texture goes on every child of "root".
      Obj player;
      player.name = "head_player_" + tag;
      Obj& root = player.Add(Obj{});
      root.name = "root";
      // Only the face itself sits under "root": the nose and ears keep their skin colour.
      auto parts = FaceParts(kind, n, face, skin);
      root.Add(std::move(parts[0]));
      for (size_t p = 1; p < parts.size(); ++p) player.Add(std::move(parts[p]));
      Obj& beards = player.Add(Obj{});
      beards.name = "beards";
      for (int b = 0; b < kBeards; ++b) beards.Add(Beard(kind, b, beard_mat));
      ok = WriteJson(c, HeadPath(kind, n, true) + ".json", Template(player)) && ok;
    }
    for (int n = 1; n <= kHair; ++n)
      for (bool player : {false, true}) ok = WriteJson(c, HairPath(kind, n, player) + ".json", Template(Hair(kind, n, player, hair_mat))) && ok;
  }
  return ok && mats.ok();
}

}  // namespace assets::figures
