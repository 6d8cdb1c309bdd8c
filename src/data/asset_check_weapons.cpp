// Weapons, shields, banners, holders and projectiles: the models the outfit and the arrow
// code hang, show and look up by name.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/asset_check.h"
#include "data/records/items.h"
#include "data/resources.h"
#include "data/sc_info.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Weapon kinds (type2) and slots (type) the rules look at.
constexpr int kShield = 3, kMelee = 4, kRanged = 5;
// These four values run without a gap, and Object() takes kBow and kThrowing as the ends of the
// ranged kinds; a new kind has to fit between them or that test must change.
constexpr int kBow = 7, kCrossbow = 8, kJavelin = 9, kThrowing = 10;

// The root object of a template file, or null with a problem noted.
Json LoadRoot(const fs::path& root, const std::string& rel, const std::string& record, Problems& out) {
  // rel comes without its extension, as the records store it.
  const fs::path file = root / (rel + ".json");
  std::ifstream in(file);
  if (!in) {
    out.push_back({rel + ".json", record, "the model file is missing"});
    return nullptr;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next test turns
  // into a problem instead of a throw.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("objects") || !j["objects"].is_array() || j["objects"].size() != 1 ||
      !j["objects"][0].is_object()) {
    out.push_back({rel + ".json", record, "not a template with one root object"});
    return nullptr;
  }
  // Returns a copy, since j ends with this function. Failure is a null Json, so callers test
  // is_null().
  return j["objects"][0];
}

// Looks at direct children only and returns the first match; a deeper part of the same name is not
// found. The pointer leads into o and lasts no longer than it does.
const Json* Child(const Json& o, const std::string& name) {
  if (!o.contains("children") || !o["children"].is_array()) return nullptr;
  for (const Json& c : o["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

bool HasComponent(const Json& o, const std::string& type) {
  if (!o.contains("components") || !o["components"].is_array()) return false;
  for (const Json& c : o["components"])
    if (c.is_object() && c.value("type", "") == type) return true;
  return false;
}

// Asks the object itself, so a collider on one of its children does not count.
bool HasCollider(const Json& o) {
  for (const char* t : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"})
    if (HasComponent(o, t)) return true;
  return false;
}

void NeedChildren(const Json& o, std::initializer_list<const char*> names, const std::string& file,
                  const std::string& record, Problems& out) {
  // Every name is tried, so one run reports all the missing children.
  for (const char* n : names)
    if (!Child(o, n)) out.push_back({file, record, std::string("has no child \"") + n + "\""});
}

bool IsBanner(int index, const ClassObject& o) {
  // The size test guards value[1]. A melee record with index 817 and an empty value list is still
  // a banner, through the index alone.
  const bool flagged = o.value.size() >= 2 && o.value[1] != 0;
  return o.type == kMelee && (flagged || index == 817 || index == 818 || index == 819);
}

void Object(const fs::path& root, int index, const ClassObject& o, Problems& out) {
  const bool melee = o.type == kMelee && o.type2 >= 1 && o.type2 <= 6;
  const bool ranged = o.type == kRanged && o.type2 >= kBow && o.type2 <= kThrowing;
  // Records outside the three families have no rules here. Melee needs type2 1 to 6 and ranged 7
  // to 10, so a banner is looked at only if its type2 lies in the melee range.
  if (o.type != kShield && !melee && !ranged) return;
  const std::string record = "objects[" + std::to_string(index) + "]";
  // The conditional yields a temporary vector, even when res_objects is set; the const reference
  // keeps it alive until the function returns.
  const auto& paths = o.res_objects ? o.res_objects->path : std::vector<std::string>{};
  // Ranged weapons: the weapon, the quiver and the projectile held in the hand.
  const size_t need = ranged ? 3 : 1;
  // Having too few paths is not the end: a bow with two is reported and both are still examined.
  // Only an absent or empty first path stops the record.
  if (paths.size() < need || paths[0].empty()) {
    out.push_back({"campaign/objects.json", record, "needs " + std::to_string(need) + " model(s) in res_objects"});
    if (paths.empty() || paths[0].empty()) return;
  }
  Json model0;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    // Every named model is loaded, because LoadRoot reports the broken ones; only the first is
    // kept for the child rules.
    Json m = LoadRoot(root, paths[i], record, out);
    if (i == 0) model0 = std::move(m);
  }
  // LoadRoot has already noted why the first model is null.
  if (model0.is_null()) return;
  const std::string file = paths[0] + ".json";
  if (o.type == kShield) {
    NeedChildren(model0, {"root", "collider"}, file, record, out);
    // Runs only if the child exists, since NeedChildren reports an absent one.
    if (const Json* c = Child(model0, "collider"); c && !HasCollider(*c))
      out.push_back({file, record, "the child \"collider\" has no collider"});
  } else if (IsBanner(index, o)) {
    NeedChildren(model0, {"flag_0", "flag_1", "flag_2"}, file, record, out);
    for (const char* f : {"flag_0", "flag_1", "flag_2"})
      if (const Json* c = Child(model0, f); c && !HasComponent(*c, "MeshRenderer"))
        out.push_back({file, record, std::string("the child \"") + f + "\" draws nothing to take the banner image"});
  } else if (o.type2 == kBow || o.type2 == kCrossbow) {
    NeedChildren(model0, {"pr", "ap", "bs", "bsp", "bsp2"}, file, record, out);
  } else if (o.type2 == kJavelin || o.type2 == kThrowing) {
    NeedChildren(model0, {"pr"}, file, record, out);
  }
}

// EnumProjectile order: the battle manager's projectile templates.
const char* const kProjectiles[] = {"arrow", "bolt", "bolt_big", "stone", "fire_stone", "javelin", "dart", "axe"};
// EnumWeaponPointType 1..6 and, as element 7, the slung shield.
const char* const kHolders[] = {"sword", "sword_big", "axe", "axe_big", "bow", "crossbow", "shield"};

void Projectile(const fs::path& root, const std::string& kind, Problems& out) {
  // The kind serves as both file name and record: "arrow" is read from
  // figures/projectiles/arrow.json.
  const std::string rel = "figures/projectiles/" + kind;
  const Json p = LoadRoot(root, rel, kind, out);
  if (p.is_null()) return;
  // This is a child that is named "root", not the template's top object p.
  const Json* visual = Child(p, "root");
  if (!visual) {
    out.push_back({rel + ".json", kind, "has no child \"root\""});
    return;
  }
  // The two transforms must lie directly under that child, and a problem's record reads
  // "arrow/root". The stone rule below looks at p instead.
  NeedChildren(*visual, {"transform_0", "transform_1"}, rel + ".json", kind + "/root", out);
  // Stones fly as rigid bodies and are struck by their own collider.
  if ((kind == "stone" || kind == "fire_stone") && (!HasComponent(p, "Rigidbody") || !HasCollider(p)))
    out.push_back({rel + ".json", kind, "a stone needs a Rigidbody and a collider on its root"});
}

}  // namespace

void Weapons(const sc_info& info, const std::filesystem::path& root, Problems& out) {
  for (size_t i = 0; i < info.objects.size(); ++i)
    if (info.objects[i]) Object(root, static_cast<int>(i), *info.objects[i], out);
  for (const char* k : kProjectiles) Projectile(root, k, out);
  for (const char* h : kHolders) {
    const std::string rel = std::string("figures/weapons/holders/") + h;
    const Json j = LoadRoot(root, rel, h, out);
    // A null j is left out here, since LoadRoot has reported it.
    if (!j.is_null() && (!j.contains("children") || !j["children"].is_array() || j["children"].empty()))
      out.push_back({rel + ".json", h, "a holder needs a first child to carry the weapon"});
  }
}

}  // namespace content_db::asset_rules
