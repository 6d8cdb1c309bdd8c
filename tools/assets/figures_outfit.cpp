// Helmets on the head bone, boots on the calf bones and gauntlets on the hands. Each sits at
// its bone's origin: the head bone's is the base of the neck, the calf's the knee (the sole
// is about 0.48 below it), the hand's the wrist.
#include "figures.h"

namespace assets::figures {

namespace {

using V = eng::Vector3;

// Gathers one item's parts: a builder below fills a Kit in its bone's space, y up and the front
// towards -z, and returns the root for WriteOutfit to wrap and write.
struct Kit {
  Materials& mats;
  Obj root;
  // size is the full extent of the part. Cylinder and capsule meshes are two units tall at scale
  // 1, so their y is halved: a band 0.025 tall gets scale 0.0125. Boxes, spheres and cones are one
  // unit tall and keep theirs.
  void Add(const std::string& name, const std::string& shape, const std::string& mat, const V& pos, const V& size, const V& rot = {}) {
    V scale = size;
    if (shape == "capsule" || shape == "cylinder") scale.y *= 0.5f;
    root.Add(Shape(name, shape, mat, pos, scale, rot));
  }
};

Obj Helmet(int look, Materials& mats) {
  // Boot asks for "steel" and "mail" again with these same colours, so change them in both places.
  const std::string steel = mats.Get("steel", {0.7f, 0.72f, 0.76f, 1}), dark = mats.Get("steel_dark", {0.42f, 0.44f, 0.48f, 1}),
                    brass = mats.Get("brass", {0.76f, 0.6f, 0.26f, 1}), mail = mats.Get("mail", {0.55f, 0.57f, 0.6f, 1}),
                    slit = mats.Get("slit", {0.04f, 0.04f, 0.04f, 1}), red = mats.Get("crest", {0.72f, 0.12f, 0.1f, 1}),
                    lacquer = mats.Get("lacquer", {0.26f, 0.08f, 0.06f, 1}), cloth = mats.Get("cloth", {0.9f, 0.88f, 0.8f, 1});
  Kit k{mats, {}};
  k.root.name = std::string("helmet_") + HelmetLooks()[look].name;
  // look must be a valid index, as nothing checks it here. The shapes are chosen by name, so
  // reordering the table doesn't alter them; a name with no branch yields an empty root.
  const std::string name = HelmetLooks()[look].name;
  if (name == "spangenhelm") {
    k.Add("dome", "sphere", steel, {0, 0.19f, 0.005f}, {0.25f, 0.2f, 0.27f});
    // Slightly wider than the dome (0.256 against 0.25), or it would be buried in the steel.
    k.Add("band", "cylinder", brass, {0, 0.178f, 0.005f}, {0.256f, 0.025f, 0.276f});
    k.Add("spike", "cone", brass, {0, 0.3f, 0.005f}, {0.03f, 0.05f, 0.03f});
  } else if (name == "kettle") {
    k.Add("dome", "sphere", steel, {0, 0.2f, 0}, {0.245f, 0.18f, 0.265f});
    k.Add("brim", "cylinder", dark, {0, 0.185f, 0}, {0.42f, 0.015f, 0.44f});
  } else if (name == "nasal") {
    k.Add("cone", "cone", steel, {0, 0.255f, 0.005f}, {0.25f, 0.14f, 0.27f});
    // Covers the cone's base: the cone starts at 0.185 and the band spans 0.165 to 0.195.
    k.Add("band", "cylinder", steel, {0, 0.18f, 0.005f}, {0.25f, 0.03f, 0.27f});
    k.Add("nasal", "box", steel, {0, 0.125f, -0.135f}, {0.025f, 0.09f, 0.012f});
  } else if (name == "bascinet") {
    k.Add("dome", "sphere", steel, {0, 0.175f, 0.03f}, {0.26f, 0.26f, 0.27f});
    k.Add("aventail", "cylinder", mail, {0, 0.045f, 0.01f}, {0.27f, 0.12f, 0.28f});
  } else if (name == "great") {
    k.Add("barrel", "cylinder", steel, {0, 0.13f, 0}, {0.27f, 0.3f, 0.285f});
    // The barrel's front is at z -0.1425 and this box reaches -0.147, so the dark strip shows.
    // Move both together; the other slits rely on the same small overhang.
    k.Add("slit", "box", slit, {0, 0.15f, -0.142f}, {0.2f, 0.018f, 0.01f});
    k.Add("cross", "box", brass, {0, 0.08f, -0.143f}, {0.018f, 0.11f, 0.01f});
  } else if (name == "sallet") {
    k.Add("dome", "sphere", steel, {0, 0.15f, 0.01f}, {0.26f, 0.24f, 0.29f});
    k.Add("tail", "sphere", steel, {0, 0.08f, 0.09f}, {0.24f, 0.07f, 0.28f}, {-12, 0, 0});
    k.Add("visor", "box", steel, {0, 0.13f, -0.125f}, {0.22f, 0.1f, 0.04f});
    k.Add("slit", "box", slit, {0, 0.15f, -0.147f}, {0.18f, 0.012f, 0.005f});
    k.Add("bevor", "box", dark, {0, 0.045f, -0.1f}, {0.21f, 0.08f, 0.07f});
  } else if (name == "crested") {
    k.Add("dome", "sphere", steel, {0, 0.19f, 0}, {0.255f, 0.2f, 0.275f});
    k.Add("crest", "box", red, {0, 0.3f, 0.01f}, {0.03f, 0.08f, 0.24f});
    k.Add("cheek.L", "box", steel, {0.12f, 0.1f, -0.04f}, {0.015f, 0.09f, 0.08f});
    k.Add("cheek.R", "box", steel, {-0.12f, 0.1f, -0.04f}, {0.015f, 0.09f, 0.08f});
  } else if (name == "visored") {
    k.Add("dome", "sphere", dark, {0, 0.14f, 0}, {0.26f, 0.28f, 0.28f});
    k.Add("visor", "box", steel, {0, 0.12f, -0.12f}, {0.2f, 0.12f, 0.07f});
    k.Add("slit", "box", slit, {0, 0.14f, -0.157f}, {0.16f, 0.014f, 0.005f});
  } else if (name == "kabuto") {
    k.Add("dome", "sphere", lacquer, {0, 0.2f, 0}, {0.25f, 0.18f, 0.27f});
    // Wider than the dome and set back, so it reaches z 0.19 where the dome ends at 0.135.
    k.Add("neckguard", "sphere", lacquer, {0, 0.14f, 0.05f}, {0.32f, 0.1f, 0.28f});
    k.Add("crest", "box", brass, {0, 0.28f, -0.12f}, {0.14f, 0.06f, 0.01f});
  } else if (name == "turban") {
    k.Add("wrap", "sphere", cloth, {0, 0.215f, 0.015f}, {0.29f, 0.17f, 0.3f});
    // At this height the wrap has narrowed to about 0.26, so a 0.27 band shows although the wrap
    // is 0.29 at its widest.
    k.Add("band", "cylinder", red, {0, 0.178f, 0.01f}, {0.27f, 0.025f, 0.28f});
    k.Add("spike", "cone", steel, {0, 0.33f, 0.015f}, {0.05f, 0.1f, 0.05f});
  }
  // "bare" keeps an empty root: the stand-in of a helmet that has no model of its own.
  return k.root;
}

// side changes only the root's name, 0 for left and anything else for right; the parts are centred
// on x, so both boots are alike.
Obj Boot(int look, int side, Materials& mats) {
  const std::string leather = mats.Get("leather", {0.36f, 0.22f, 0.12f, 1}), dark = mats.Get("leather_dark", {0.2f, 0.12f, 0.07f, 1}),
                    wraps = mats.Get("wraps", {0.72f, 0.66f, 0.52f, 1}), band = mats.Get("wraps_band", {0.5f, 0.44f, 0.34f, 1}),
                    mail = mats.Get("mail", {0.55f, 0.57f, 0.6f, 1}), steel = mats.Get("steel", {0.7f, 0.72f, 0.76f, 1});
  Kit k{mats, {}};
  const std::string name = BootLooks()[look];
  k.root.name = "boot_" + name + (side == 0 ? "_l" : "_r");
  const float sole = -0.485f, ankle = -0.44f;
  // The box stands on the sole and spans -0.485 to -0.415, passing the ankle at -0.44 so that no
  // gap opens under the shaft.
  auto foot = [&](const std::string& mat) { k.Add("foot", "box", mat, {0, sole + 0.035f, -0.045f}, {0.11f, 0.07f, 0.24f}); };
  // Grows upwards from the ankle: h 0.38 puts the centre at -0.25 and the top at -0.06. r is the
  // full width, not a radius.
  auto shaft = [&](const std::string& mat, float h, float r) { k.Add("shaft", "cylinder", mat, {0, ankle + h * 0.5f, 0}, {r, h, r}); };
  if (name == "shoes") {
    foot(leather);
    shaft(leather, 0.06f, 0.125f);
  } else if (name == "wraps") {
    foot(wraps);
    shaft(wraps, 0.2f, 0.125f);
    k.Add("band", "cylinder", band, {0, ankle + 0.12f, 0}, {0.13f, 0.02f, 0.13f});
  } else if (name == "riding") {
    foot(dark);
    shaft(dark, 0.38f, 0.13f);
    // Spans -0.095 to -0.045, hiding the shaft's top edge at -0.06.
    k.Add("cuff", "cylinder", leather, {0, ankle + 0.37f, 0}, {0.145f, 0.05f, 0.145f});
  } else if (name == "chausses") {
    foot(mail);
    shaft(mail, 0.46f, 0.125f);
  } else if (name == "boots") {
    foot(leather);
    shaft(leather, 0.24f, 0.13f);
  } else if (name == "greaves") {
    foot(dark);
    shaft(steel, 0.36f, 0.13f);
    // The final else also takes any name not matched above, so a new look without a branch gets
    // sabatons.
    k.Add("knee", "sphere", steel, {0, -0.01f, -0.03f}, {0.1f, 0.09f, 0.08f});
  } else {  // sabatons
    foot(steel);
    // Strips 0.04 apart towards the toes, sunk 0.002 into the foot's top at -0.415 and standing
    // 0.006 above it.
    for (int i = 0; i < 3; ++i) k.Add("lame_" + std::to_string(i + 1), "box", mail, {0, sole + 0.072f, -0.09f - 0.04f * i}, {0.115f, 0.008f, 0.012f});
    shaft(steel, 0.38f, 0.13f);
    k.Add("knee", "sphere", steel, {0, -0.01f, -0.03f}, {0.1f, 0.09f, 0.08f});
  }
  return k.root;
}

Obj Gauntlet(int side, Materials& mats) {
  Kit k{mats, {}};
  k.root.name = side == 0 ? "gauntlet_l" : "gauntlet_r";
  k.Add("hand", "box", mats.Get("glove", {0.28f, 0.18f, 0.1f, 1}), {0, -0.05f, 0}, {0.072f, 0.112f, 0.092f});
  // Overlaps the hand box from -0.035 to 0.006 and rises past the wrist to 0.025, covering the
  // joint.
  k.Add("cuff", "cylinder", mats.Get("leather_dark", {0.2f, 0.12f, 0.07f, 1}), {0, -0.005f, 0}, {0.1f, 0.06f, 0.1f});
  return k.root;
}

}  // namespace

bool WriteOutfit(const Context& c) {
  // One set serves all the builders, so items share materials by name.
  Materials mats(c, "figures/outfit/materials");
  bool ok = true;
  // WriteJson stands before "&& ok" so that one failure doesn't stop the remaining files from
  // being tried; swapped, the short circuit would skip them.
  for (size_t h = 0; h < HelmetLooks().size(); ++h)
    ok = WriteJson(c, HelmetPath(static_cast<int>(h)) + ".json", Template(Helmet(static_cast<int>(h), mats))) && ok;
  for (size_t b = 0; b < BootLooks().size(); ++b)
    for (int side = 0; side < 2; ++side)
      ok = WriteJson(c, BootPath(static_cast<int>(b), side) + ".json", Template(Boot(static_cast<int>(b), side, mats))) && ok;
  for (int side = 0; side < 2; ++side) ok = WriteJson(c, HandPath(side) + ".json", Template(Gauntlet(side, mats))) && ok;
  // Ask mats last, once the builders have made all their Get calls.
  return ok && mats.ok();
}

}  // namespace assets::figures
