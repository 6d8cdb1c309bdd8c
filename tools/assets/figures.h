#pragma once
// The soldier figures: bodies per body kind and outfit look, heads, faces, hair, beards,
// helmets, boots and gauntlets, and the tables that link the item objects to them.
#include <map>
#include <string>
#include <vector>

#include "modules.h"

namespace assets::figures {

constexpr int kKinds = 2;           // body kinds with their own proportions (skeleton.h)
constexpr int kHeads = 4;           // heads per body kind, ordinary and player alike
constexpr int kFaces = 4;           // face textures per body kind
constexpr int kHair = 4;            // hair models per body kind, numbered 1..kHair (0 is none)
constexpr int kBeards = 3;          // beard variants under a player head's "beards"
constexpr const char* kController = "animation/man/soldier";

// Writes each material file once and hands back its resource path.
class Materials {
 public:
  Materials(const Context& c, std::string folder) : c_(c), folder_(std::move(folder)) {}
  std::string Get(const std::string& name, const eng::Color& color, const std::string& texture = "");
  bool ok() const { return ok_; }

 private:
  const Context& c_;
  std::string folder_;
  std::map<std::string, bool> written_;
  bool ok_ = true;
};

// An outfit look: which body-armour objects wear it is decided by their names (LookOf).
struct Look {
  const char* name;
  eng::Color torso, arms, forearms, legs, calves, trim;
  float skirt;     // length of the skirt hanging from the abdomen, 0 for none
  bool pauldrons;  // rounded shoulder guards
  int detail;      // 0 none, 1 quilting, 2 scale bands, 3 studs, 4 plate lames
  bool surcoat;    // a full-width tabard down to the hips instead of a chest stripe
};
const std::vector<Look>& Looks();
int LookOf(const std::string& object_name);  // index into Looks()

struct HelmetLook {
  const char* name;
  bool shows_head, shows_beard;  // the object's value flags 0 and 1
};
const std::vector<HelmetLook>& HelmetLooks();
int HelmetOf(const std::string& object_name);
const std::vector<const char*>& BootLooks();
int BootOf(const std::string& object_name);

// Resource paths.
std::string BodyPath(int kind, int look);
std::string HeadPath(int kind, int n, bool player);
std::string HairPath(int kind, int n, bool player);  // n from 1
std::string FacePath(int kind, int n);
std::string HelmetPath(int look);
std::string BootPath(int look, int side);  // side 0 left, 1 right
std::string HandPath(int side);
std::string TabardPath(int clan);

bool WriteBodies(const Context& c);
bool WriteHeads(const Context& c);
bool WriteOutfit(const Context& c);

}  // namespace assets::figures
