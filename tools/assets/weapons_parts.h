#pragma once
// Building blocks of the weapon module: pieces laid along a line, the materials and the
// catalogue that maps an object record to its models.
//
// Axes the battle code fixes: a weapon hangs on the hand's item point at angles 0 and the
// melee trigger sits there turned (0, -90, 0), reaching along its own z, which is the
// weapon's -x. So every hand-held weapon points its blade (or tip, or arrow) along local -x,
// grip at the origin. A bow or crossbow is held by the left item point, whose +x points
// ahead of an outstretched arm, so they shoot along +x with the stave across z. A flying
// projectile travels along its +z; the arrow in the drawing hand points along +y (the code
// aims it at the arrow rest turned 90 degrees about x).
#include <string>
#include <vector>

#include "assets.h"

class ClassObject;

namespace assets::weapons {

// Material paths under figures/weapons/materials.
std::string Mat(const std::string& name);
// Every material the module writes: name and colour.
struct MatDef {
  const char* name;
  eng::Color color;
};
const std::vector<MatDef>& Materials();

// A shape stretched from `a` to `b` (its y axis along the line), `w` and `d` across.
Obj Along(const std::string& name, const std::string& shape, const std::string& mat, const eng::Vector3& a,
          const eng::Vector3& b, float w, float d);
// The same, turned `roll` degrees about the line (flat blades).
Obj AlongRoll(const std::string& name, const std::string& shape, const std::string& mat, const eng::Vector3& a,
              const eng::Vector3& b, float w, float d, float roll);
// Euler angles (as the engine writes them) of a rotation.
eng::Vector3 Angles(const eng::Quaternion& q);

// Weapon kinds (ClassObject.type2).
enum Kind { kHand, kSword, kSwordBig, kAxe, kAxeBig, kSpear, kSpearBig, kBow, kCrossbow, kJavelin, kThrowing };
const char* KindFolder(int kind);

// The model paths of one object (res_objects, model 0, 1, 2...); empty when the module has
// none for it.
std::vector<std::string> ModelsFor(int index, const ClassObject& o);
bool IsBanner(int index, const ClassObject& o);

// ---- generators, one per family; each returns false when a file could not be written ----
bool WriteMelee(const Context& c);
bool WriteRanged(const Context& c);
bool WriteShields(const Context& c);
bool WriteBanners(const Context& c);
bool WriteHolders(const Context& c);
bool WriteProjectiles(const Context& c);

// What the generators make, for the catalogue and the tests: the looks per kind and the
// reach steps a melee model is cut to.
struct MeleeLook {
  int kind;
  const char* look;
  std::vector<double> reaches;
};
const std::vector<MeleeLook>& MeleeLooks();
extern const char* const kTiers[2];  // "plain", "rich"
std::string MeleePath(int kind, const std::string& look, double reach, int tier);

}  // namespace assets::weapons
