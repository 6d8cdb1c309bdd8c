// Weapons, shields, banners, quivers, the holders of slung copies and the projectiles.
#include <cmath>
#include <cstdio>

#include "data/records/items.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "modules.h"
#include "weapons_parts.h"

namespace assets {

namespace weapons {

using V = eng::Vector3;

// Indexed by tier, 0 or 1. The word ends the file name both when a model is written and when
// ModelsFor looks it up, so the two sides stay in step only through this array.
const char* const kTiers[2] = {"plain", "rich"};

std::string Mat(const std::string& name) { return "figures/weapons/materials/" + name; }

// Mat builds a path without checking this list, so a material name used by a model needs a row
// here, or RunWeapons writes no file for it.
const std::vector<MatDef>& Materials() {
  static const std::vector<MatDef> mats = {
      {"steel", {0.72f, 0.74f, 0.78f}},     {"dark_steel", {0.36f, 0.37f, 0.4f}}, {"wood", {0.55f, 0.38f, 0.2f}},
      {"dark_wood", {0.33f, 0.21f, 0.11f}}, {"leather", {0.4f, 0.25f, 0.13f}},   {"gold", {0.9f, 0.72f, 0.2f}},
      {"brass", {0.7f, 0.55f, 0.3f}},       {"string", {0.9f, 0.88f, 0.8f}},     {"feather", {0.95f, 0.95f, 0.92f}},
      {"cloth_red", {0.72f, 0.1f, 0.1f}},   {"cloth_blue", {0.15f, 0.25f, 0.65f}}, {"cloth_white", {0.92f, 0.9f, 0.84f}},
      {"paint_red", {0.62f, 0.16f, 0.12f}}, {"paint_blue", {0.2f, 0.3f, 0.55f}}, {"paint_green", {0.2f, 0.42f, 0.22f}},
      {"paint_ochre", {0.75f, 0.58f, 0.2f}}, {"stone", {0.52f, 0.5f, 0.47f}},   {"fire", {1.0f, 0.5f, 0.08f}},
  };
  return mats;
}

eng::Vector3 Angles(const eng::Quaternion& q) {
  V e = q.eulerAngles();
  // 359.9996 and 0.0004 are the same turn; keep the file free of such noise.
  for (float* a : {&e.x, &e.y, &e.z}) {
    if (std::fabs(*a - 360.0f) < 0.001f || std::fabs(*a) < 0.001f) *a = 0;
    // Runs after the snap to zero, so 359.9996 is already 0 here instead of turning into -0.0004.
    // 352 becomes -8, and exactly 180 stays 180.
    if (*a > 180.0f) *a -= 360.0f;
  }
  return e;
}

// Stretches a shape so that its local y runs from a to b, with w and d as its local x and z sizes.
// The order of a and b matters for a cone: its tip lies at b.
Obj AlongRoll(const std::string& name, const std::string& shape, const std::string& mat, const V& a, const V& b,
              float w, float d, float roll) {
  const V line = b - a;
  const float len = line.magnitude();
  // The right-hand turn applies first: the shape spins about its own y by roll and is then tilted
  // onto the line, so roll never changes where the ends lie.
  const eng::Quaternion q = eng::Quaternion::FromToRotation(V::up(), line) * eng::Quaternion::AngleAxis(roll, V::up());
  // The capsule and the cylinder are 2 tall, the others 1.
  const float ys = (shape == "capsule" || shape == "cylinder") ? len / 2 : len;
  // Shapes are centred on their own origin, hence the midpoint. A cylinder from x = 0.1 to x =
  // -0.9 is placed at x = -0.4 with a y scale of 0.5.
  return Shape(name, shape, mat, (a + b) * 0.5f, V{w, ys, d}, Angles(q));
}

Obj Along(const std::string& name, const std::string& shape, const std::string& mat, const V& a, const V& b, float w,
          float d) {
  return AlongRoll(name, shape, mat, a, b, w, d, 0);
}


// The names stand in the numeric order of the kind constants, so a new kind needs its name at the
// same position. A kind outside the range gives an empty string.
const char* KindFolder(int kind) {
  static const char* names[] = {"hand", "sword", "sword_big", "axe", "axe_big", "spear",
                                "spear_big", "bow", "crossbow", "javelin", "throwing"};
  return kind >= 0 && kind <= kThrowing ? names[kind] : "";
}

std::string MeleePath(int kind, const std::string& look, double reach, int tier) {
  char cm[16];
  // Rounds instead of cutting off, because a product such as 1.15 * 100 can land just below 115.
  // The look "straight" with reach 0.9 and tier 0 ends in "straight_90_plain"; the extension is
  // left to the writers.
  std::snprintf(cm, sizeof cm, "%d", static_cast<int>(std::lround(reach * 100)));
  return std::string("figures/weapons/") + KindFolder(kind) + "/" + look + "_" + cm + "_" + kTiers[tier];
}

// Both WriteMelee and NearestReach read this table. Every look that MeleeLookOf can return needs a
// row under the same kind, and each row needs at least one reach, since NearestReach starts from
// the first.
const std::vector<MeleeLook>& MeleeLooks() {
  static const std::vector<MeleeLook> looks = {
      {kSword, "straight", {0.8, 0.9, 0.95}},
      {kSword, "curved", {0.8, 0.9, 0.95}},
      {kSword, "mace", {0.7, 0.8, 0.9}},
      {kSword, "morningstar", {0.7, 0.8, 0.9}},
      {kSword, "club", {0.7, 0.8}},
      {kSwordBig, "straight", {1.1, 1.2, 1.3}},
      {kSwordBig, "curved", {1.1, 1.2, 1.3}},
      {kSwordBig, "broad", {1.2, 1.3}},
      {kAxe, "hand", {0.7, 0.8, 0.9}},
      {kAxe, "broad", {0.7, 0.8, 0.9}},
      {kAxeBig, "double", {1.0, 1.1, 1.2}},
      {kSpear, "leaf", {1.6, 2.2, 2.6}},
      {kSpear, "pike", {2.2, 2.6}},
      {kSpear, "winged", {2.2, 2.6}},
      {kSpear, "fork", {1.6, 2.2}},
      {kSpearBig, "lance", {2.8, 3.2, 3.6}},
  };
  return looks;
}

namespace {

bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Better pieces get gilt fittings.
int TierOf(const std::string& name) { return Has(name, "masterwork") || Has(name, "royal") ? 1 : 0; }

// The first matching word wins and case counts. A name without a known word still gets its kind's
// basic look, so the result is never empty.
std::string MeleeLookOf(int kind, const std::string& n) {
  switch (kind) {
    case kSword:
      if (Has(n, "Morning")) return "morningstar";
      if (Has(n, "Mace")) return "mace";
      if (Has(n, "Club")) return "club";
      for (const char* w : {"Falchion", "Sabre", "Scimitar", "Dao", "Katana", "Tachi", "Tulwar", "Khopesh", "Kopis"})
        if (Has(n, w)) return "curved";
      return "straight";
    case kSwordBig:
      for (const char* w : {"Shamshir", "Kilij", "Talwar", "Nodachi"})
        if (Has(n, w)) return "curved";
      if (Has(n, "Executioner") || Has(n, "Flamberge")) return "broad";
      return "straight";
    case kAxe:
      return Has(n, "Broad") || Has(n, "Dane") ? "broad" : "hand";
    case kAxeBig:
      return "double";
    case kSpear:
      if (Has(n, "fork")) return "fork";
      if (Has(n, "Pike")) return "pike";
      if (Has(n, "Partisan")) return "winged";
      return "leaf";
    // ModelsFor passes only kSword to kSpearBig, so this is the great spear, whose single look is
    // the lance.
    default:
      return "lance";
  }
}

// The generated reach step nearest the record's reach.
double NearestReach(int kind, const std::string& look, double reach) {
  for (const auto& l : MeleeLooks()) {
    if (l.kind != kind || look != l.look) continue;
    double best = l.reaches.front();
    for (double r : l.reaches)
      if (std::fabs(r - reach) < std::fabs(best - reach)) best = r;
    return best;
  }
  return reach;
}

// Each result must match a look in WriteShields, as it becomes part of the file name. Unknown
// names fall back to round.
std::string ShieldLook(const std::string& n) {
  if (Has(n, "Buckler")) return "buckler";
  if (Has(n, "Heater")) return "heater";
  if (Has(n, "Kite")) return "kite";
  if (Has(n, "Pavise") || Has(n, "Tower")) return "tower";
  if (Has(n, "Eastern")) return "eastern";
  return "round";
}

std::vector<std::string> RangedModels(int kind, const std::string& n, int tier) {
  const std::string base = std::string("figures/weapons/") + KindFolder(kind) + "/";
  std::string look;
  switch (kind) {
    case kBow:
      look = Has(n, "Longbow") || Has(n, "Yumi") ? "long"
             : Has(n, "Short") || Has(n, "Hunting") || Has(n, "Horse") ? "short"
                                                                        : "recurve";
      // Only the bow itself varies by look and tier; the quiver and the arrow are shared by all
      // bows. The order of the three paths is the same for each ranged kind: weapon, carried
      // supply, single missile.
      return {base + look + "_" + kTiers[tier], base + "quiver", base + "arrow_hand"};
    case kCrossbow:
      look = Has(n, "Arbalest") ? "heavy" : "light";
      return {base + look + "_" + kTiers[tier], base + "case", base + "bolt_hand"};
    case kJavelin:
      look = Has(n, "Dart") ? "dart" : Has(n, "Pilum") ? "pilum" : "javelin";
      break;
    default:
      look = Has(n, "knives") ? "knife" : Has(n, "Chakram") ? "chakram" : "axe";
      break;
  }
  // Thrown weapons: the hand (its "pr" is the one held), the bundle and the one thrown.
  return {base + look, base + look + "_bundle", base + look + "_hand"};
}

}  // namespace

bool IsBanner(int index, const ClassObject& o) {
  // The size is tested first, so a record with fewer than two values is not read past its end.
  const bool flagged = o.value.size() >= 2 && o.value[1] != 0;
  return o.type == 4 && (flagged || index == 817 || index == 818 || index == 819);
}

std::vector<std::string> ModelsFor(int index, const ClassObject& o) {
  const int tier = TierOf(o.name);
  if (o.type == 3) return {"figures/weapons/shield/" + ShieldLook(o.name) + "_" + kTiers[tier]};
  // Must come before the melee test: banners are type 4 too, and one with a melee type2 would
  // otherwise get a blade or a spear.
  if (IsBanner(index, o)) {
    // The limits 2.2 and 2.6 lie midway between the pole lengths 2.0, 2.4 and 2.8 in WriteBanners.
    // A record without a reach gets the standard banner.
    const double reach = o.info.size() > 1 ? o.info[1] : 2.4;
    return {std::string("figures/weapons/banner/") + (reach < 2.2 ? "small" : reach < 2.6 ? "standard" : "great")};
  }
  if (o.type == 4 && o.type2 >= kSword && o.type2 <= kSpearBig) {
    const std::string look = MeleeLookOf(o.type2, o.name);
    const double reach = o.info.size() > 1 ? o.info[1] : 1;
    return {MeleePath(o.type2, look, NearestReach(o.type2, look, reach), tier)};
  }
  if (o.type == 5 && o.type2 >= kBow && o.type2 <= kThrowing) return RangedModels(o.type2, o.name, tier);
  return {};
}

}  // namespace weapons

bool RunWeapons(const Context& c) {
  using namespace weapons;
  bool ok = true;
  for (const auto& m : Materials())
    ok = WriteJson(c, "figures/weapons/materials/" + std::string(m.name) + ".mat.json", MaterialJson("Standard", m.color)) && ok;
  // The call stands left of &&, so a failed step does not keep the later ones from running, yet
  // the result stays false.
  ok = WriteMelee(c) && ok;
  ok = WriteRanged(c) && ok;
  ok = WriteShields(c) && ok;
  ok = WriteBanners(c) && ok;
  ok = WriteHolders(c) && ok;
  ok = WriteProjectiles(c) && ok;
  return ok;
}

void LinkWeapons(sc_info& info) {
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const auto& o = info.objects[i];
    if (!o) continue;
    auto paths = weapons::ModelsFor(static_cast<int>(i), *o);
    // Objects without a model here keep whatever res_objects they already hold; the others have
    // theirs replaced.
    if (paths.empty()) continue;
    o->res_objects = std::make_shared<ResourcesTransforms>();
    o->res_objects->path = std::move(paths);
  }
}

}  // namespace assets
