// The figures module: the tables shared by its writers, the run and the object links.
#include "figures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "data/sc_info.h"

namespace assets {

namespace figures {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for a non-ASCII byte. The string comes in by value, so the caller's name is
// left as it was.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s;
}
// A case-sensitive search anywhere in the string: callers pass a name already through Lower, and
// the words they look for must be lower case too.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// The name alone is the key: the first call fixes colour and texture, and a later call with the
// same name gets that path back even if its colour differs. The path has no extension; the file
// itself is path + ".mat.json".
std::string Materials::Get(const std::string& name, const eng::Color& color, const std::string& texture) {
  const std::string path = folder_ + "/" + name;
  if (!written_.count(name)) {
    // Marked before the write, so a failed file is not tried again. The path is still returned and
    // the failure shows only in ok().
    written_[name] = true;
    ok_ = WriteJson(c_, path + ".mat.json", MaterialJson("Standard", color, texture)) && ok_;
  }
  return path;
}

// An entry's position is the look index that LookOf returns and BodyPath takes, and its name
// becomes part of file and material names. Entry 0 is the fallback look.
const std::vector<Look>& Looks() {
  using C = eng::Color;
  // The same colour as SkinOf gives the hands in figures_body.cpp, so the shirt's bare forearms
  // match them.
  const C skin{0.86f, 0.66f, 0.52f, 1};
  const C mail{0.6f, 0.62f, 0.66f, 1};
  const C belt{0.3f, 0.19f, 0.1f, 1};
  // name, torso, arms, forearms, legs, calves, trim, skirt, pauldrons, detail, surcoat
  static const std::vector<Look> looks = {
      {"shirt", C{0.87f, 0.84f, 0.74f, 1}, C{0.87f, 0.84f, 0.74f, 1}, skin, C{0.42f, 0.32f, 0.22f, 1}, C{0.42f, 0.32f, 0.22f, 1}, belt, 0, false, 0, false},
      {"padded", C{0.8f, 0.68f, 0.42f, 1}, C{0.8f, 0.68f, 0.42f, 1}, C{0.8f, 0.68f, 0.42f, 1}, C{0.36f, 0.31f, 0.25f, 1}, C{0.36f, 0.31f, 0.25f, 1}, C{0.5f, 0.4f, 0.22f, 1}, 0.18f, false, 1, false},
      {"leather", C{0.48f, 0.29f, 0.15f, 1}, C{0.7f, 0.6f, 0.45f, 1}, C{0.7f, 0.6f, 0.45f, 1}, C{0.3f, 0.26f, 0.2f, 1}, C{0.3f, 0.26f, 0.2f, 1}, C{0.2f, 0.12f, 0.07f, 1}, 0.12f, false, 0, false},
      {"mail", mail, mail, mail, C{0.32f, 0.29f, 0.26f, 1}, C{0.32f, 0.29f, 0.26f, 1}, belt, 0.28f, false, 0, false},
      {"scale", C{0.74f, 0.56f, 0.24f, 1}, C{0.74f, 0.56f, 0.24f, 1}, C{0.45f, 0.3f, 0.18f, 1}, C{0.45f, 0.2f, 0.15f, 1}, C{0.45f, 0.2f, 0.15f, 1}, C{0.5f, 0.36f, 0.12f, 1}, 0.26f, false, 2, false},
      {"lamellar", C{0.56f, 0.14f, 0.11f, 1}, C{0.56f, 0.14f, 0.11f, 1}, C{0.3f, 0.2f, 0.15f, 1}, C{0.22f, 0.2f, 0.2f, 1}, C{0.22f, 0.2f, 0.2f, 1}, C{0.78f, 0.62f, 0.25f, 1}, 0.3f, true, 2, false},
      {"brigandine", C{0.15f, 0.2f, 0.44f, 1}, mail, mail, C{0.28f, 0.26f, 0.24f, 1}, C{0.28f, 0.26f, 0.24f, 1}, C{0.82f, 0.7f, 0.3f, 1}, 0.15f, false, 3, false},
      {"plate", C{0.84f, 0.86f, 0.9f, 1}, C{0.84f, 0.86f, 0.9f, 1}, C{0.84f, 0.86f, 0.9f, 1}, C{0.84f, 0.86f, 0.9f, 1}, C{0.84f, 0.86f, 0.9f, 1}, C{0.45f, 0.47f, 0.52f, 1}, 0.14f, true, 4, true},
      {"robe", C{0.13f, 0.44f, 0.44f, 1}, C{0.13f, 0.44f, 0.44f, 1}, C{0.13f, 0.44f, 0.44f, 1}, C{0.76f, 0.7f, 0.55f, 1}, C{0.76f, 0.7f, 0.55f, 1}, C{0.82f, 0.64f, 0.18f, 1}, 0.5f, false, 0, false},
      {"tabard", mail, mail, mail, mail, mail, belt, 0.3f, false, 0, true},
  };
  return looks;
}

int LookOf(const std::string& object_name) {
  const std::string n = Lower(object_name);
  // The first rule that matches wins, so the order decides names with several words: "Mail
  // Surcoat" becomes plate because "surcoat" comes before "mail", and "Scale Mail" becomes mail
  // because "mail" comes before "scale".
  static const std::vector<std::pair<const char*, const char*>> rules = {
      {"surcoat", "plate"},      {"tabard", "tabard"}, {"mail", "mail"},     {"scale", "scale"},
      {"lamellar", "lamellar"},  {"brigandine", "brigandine"},              {"plate", "plate"},
      {"robe", "robe"},          {"leather", "leather"},                    {"gambeson", "padded"},
      {"padded", "padded"},      {"quilted", "padded"},
  };
  std::string look = "shirt";
  for (const auto& [part, name] : rules)
    if (Has(n, part)) {
      look = name;
      break;
    }
  const auto& all = Looks();
  for (size_t i = 0; i < all.size(); ++i)
    if (look == all[i].name) return static_cast<int>(i);
  // Reached only if a rule names a look that the table lacks.
  return 0;
}

const std::vector<HelmetLook>& HelmetLooks() {
  // HelmetOf refers to entries 0 and 3 by number, so moving "bare" or "nasal" means changing it as
  // well.
  static const std::vector<HelmetLook> looks = {
      {"bare", true, true},       {"spangenhelm", true, true}, {"kettle", true, true},   {"nasal", true, true},
      {"bascinet", true, false},  {"great", false, false},     {"sallet", false, false}, {"crested", true, false},
      {"visored", false, false},  {"kabuto", true, true},      {"turban", true, true},
  };
  return looks;
}

// After "bare", the table's order settles names with two matches: "Great Bascinet" gives 4, since
// "bascinet" stands before "great".
int HelmetOf(const std::string& object_name) {
  const std::string n = Lower(object_name);
  if (Has(n, "bare")) return 0;
  const auto& all = HelmetLooks();
  for (size_t i = 1; i < all.size(); ++i)
    if (Has(n, all[i].name)) return static_cast<int>(i);
  return 3;  // an unknown helmet reads as a plain nasal helm
}

const std::vector<const char*>& BootLooks() {
  // Order matters to BootOf: "Riding Boots" must meet "riding" (2) before the general "boots" (4).
  // Names that match nothing become 0, "shoes".
  static const std::vector<const char*> looks = {"shoes", "wraps", "riding", "chausses", "boots", "greaves", "sabatons"};
  return looks;
}

int BootOf(const std::string& object_name) {
  const std::string n = Lower(object_name);
  const auto& all = BootLooks();
  for (size_t i = 0; i < all.size(); ++i)
    if (Has(n, all[i])) return static_cast<int>(i);
  return 0;
}

// The writers and LinkFigures both build paths through these functions, which keeps files and
// links in step. Writers add the extension. Indices are not checked: look must be a valid index
// into Looks(), and BodyPath(1, 3) gives "figures/man/body/1_mail".
std::string BodyPath(int kind, int look) { return "figures/man/body/" + std::to_string(kind) + "_" + Looks()[look].name; }
std::string HeadPath(int kind, int n, bool player) {
  return std::string("figures/man/") + (player ? "head_player/" : "head/") + std::to_string(kind) + "_" + std::to_string(n);
}
std::string HairPath(int kind, int n, bool player) {
  return std::string("figures/man/") + (player ? "hair_player/" : "hair/") + std::to_string(kind) + "_" + std::to_string(n);
}
std::string FacePath(int kind, int n) { return "figures/man/face/" + std::to_string(kind) + "_" + std::to_string(n); }
std::string HelmetPath(int look) { return std::string("figures/outfit/helmet/") + HelmetLooks()[look].name; }
std::string BootPath(int look, int side) {
  return std::string("figures/outfit/boots/") + BootLooks()[look] + (side == 0 ? "_l" : "_r");
}
std::string HandPath(int side) { return std::string("figures/outfit/hand/gauntlet") + (side == 0 ? "_l" : "_r"); }
std::string TabardPath(int clan) { return "figures/outfit/tabard/" + std::to_string(clan); }

namespace {

// Gives current_transform one slot per path. The size has to be read before the vector is moved
// from.
std::shared_ptr<ResourcesTransforms> Paths(std::vector<std::string> paths) {
  auto r = std::make_shared<ResourcesTransforms>();
  r->current_transform.resize(paths.size());
  r->path = std::move(paths);
  return r;
}

// Hair and beard colours: ordinary soldiers draw from the first list, named persons' tables
// index the second.
const std::vector<eng::Color>& HairColours(bool player) {
  static const std::vector<eng::Color> soldiers = {
      {0.16f, 0.11f, 0.07f, 1}, {0.3f, 0.19f, 0.1f, 1}, {0.45f, 0.3f, 0.15f, 1}, {0.07f, 0.06f, 0.05f, 1},
      {0.72f, 0.58f, 0.32f, 1}, {0.55f, 0.25f, 0.1f, 1}, {0.5f, 0.48f, 0.45f, 1},
  };
  // Not the soldiers' order: index 1 is near black here but brown there, so an index for one list
  // must not be used on the other.
  static const std::vector<eng::Color> persons = {
      {0.16f, 0.11f, 0.07f, 1}, {0.07f, 0.06f, 0.05f, 1}, {0.3f, 0.19f, 0.1f, 1}, {0.45f, 0.3f, 0.15f, 1},
      {0.72f, 0.58f, 0.32f, 1}, {0.85f, 0.75f, 0.5f, 1},  {0.55f, 0.25f, 0.1f, 1}, {0.5f, 0.48f, 0.45f, 1},
      {0.78f, 0.78f, 0.76f, 1}, {0.24f, 0.14f, 0.08f, 1},
  };
  return player ? persons : soldiers;
}

// The tabard tints, one per clan colour of the campaign.
std::vector<eng::Color> ClanColours(const Context& c) {
  // Candidates in order of preference: a usable file in the output folder wins over the content
  // folder's.
  std::vector<fs::path> files = {c.out / "campaign/clans.json"};
#ifdef BANNERET_CONTENT_DIR
  files.push_back(fs::path(BANNERET_CONTENT_DIR) / "campaign/clans.json");
#endif
  for (const auto& f : files) {
    std::ifstream in(f);
    if (!in) continue;
    // With exceptions turned off, malformed JSON yields a discarded value, which fails the
    // is_object test below and moves on to the next file.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("clan") || !j["clan"].is_array()) continue;
    std::vector<eng::Color> out;
    for (const auto& clan : j["clan"]) {
      // A clan without a usable colour keeps this pale grey instead of being skipped, so position
      // i in the result stays clan i for TabardPath.
      eng::Color col{0.75f, 0.75f, 0.72f, 1};
      if (clan.is_object() && clan.contains("color") && clan["color"].is_array() && clan["color"].size() >= 3)
        col = {clan["color"][0].get<float>(), clan["color"][1].get<float>(), clan["color"][2].get<float>(), 1};
      out.push_back(col);
    }
    return out;
  }
  return {};
}

// An empty colour list counts as failure, whether no file was usable or its clan array was empty.
bool WriteTabards(const Context& c) {
  const auto colours = ClanColours(c);
  if (colours.empty()) {
    std::fprintf(stderr, "figures: no clan colours in campaign/clans.json\n");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < colours.size(); ++i)
    ok = WriteJson(c, TabardPath(static_cast<int>(i)) + ".mat.json", MaterialJson("Standard", colours[i])) && ok;
  return ok;
}

}  // namespace

}  // namespace figures

// Each writer's call stands left of "&& ok", so a failure does not stop the later ones from
// running, yet still makes the result false.
bool RunFigures(const Context& c) {
  using namespace figures;
  bool ok = WriteBodies(c);
  ok = WriteHeads(c) && ok;
  ok = WriteOutfit(c) && ok;
  return WriteTabards(c) && ok;
}

// Only sets paths and tables; it does not check that the files exist. The kKinds, kHeads, kHair
// and kFaces loops must match those in WriteHeads.
void LinkFigures(sc_info& info) {
  using namespace figures;
  for (auto& o : info.objects) {
    if (!o) continue;
    if (o->type == 0) {
      const int look = HelmetOf(o->name);
      o->res_objects = Paths({HelmetPath(look)});
      // Grows the list to hold both flags without cutting off further values an object may have.
      if (o->value.size() < 2) o->value.resize(2, 0);
      o->value[0] = HelmetLooks()[look].shows_head ? 1 : 0;
      o->value[1] = HelmetLooks()[look].shows_beard ? 1 : 0;
    } else if (o->type == 1) {
      const int look = LookOf(o->name);
      // Model 0 is what the outfit instances; model 1 is the same look for body kind 1.
      o->res_objects = Paths({BodyPath(0, look), BodyPath(1, look)});
    } else if (o->type == 2) {
      const int look = BootOf(o->name);
      // Left is entry 0 and right entry 1, as for the gauntlets below.
      o->res_objects = Paths({BootPath(look, 0), BootPath(look, 1)});
    }
  }
  info.hand = Paths({HandPath(0), HandPath(1)});
  // The lists are appended to below, so without clearing them a second call would double the
  // entries.
  info.res_head.clear();
  info.res_head_player.clear();
  info.res_hair.clear();
  info.res_hair_player.clear();
  info.res_tex_face.clear();
  for (int k = 0; k < kKinds; ++k) {
    // The hair lists start with an entry for "none", so index n lines up with HairPath's n, which
    // counts from 1. With kHair at 4 each list has five entries.
    std::vector<std::string> heads, player_heads, hair{""}, player_hair{""}, faces;
    for (int n = 0; n < kHeads; ++n) heads.push_back(HeadPath(k, n, false)), player_heads.push_back(HeadPath(k, n, true));
    for (int n = 1; n <= kHair; ++n) hair.push_back(HairPath(k, n, false)), player_hair.push_back(HairPath(k, n, true));
    for (int n = 0; n < kFaces; ++n) faces.push_back(FacePath(k, n));
    info.res_head.push_back(Paths(heads));
    info.res_head_player.push_back(Paths(player_heads));
    info.res_hair.push_back(Paths(hair));
    info.res_hair_player.push_back(Paths(player_hair));
    auto tex = std::make_shared<ResourcesTextures>();
    tex->current_texture.resize(faces.size());
    tex->path = faces;
    info.res_tex_face.push_back(tex);
  }
  info.color_hair = HairColours(false);
  info.color_player_hair = HairColours(true);
  // The player's choices in the face editor: every head and face of the player's figures.
  info.player_heads.clear();
  info.player_faces.clear();
  // These are indices into the per-kind lists above, 0 to kHeads - 1, and hold for either body
  // kind.
  for (int n = 0; n < kHeads; ++n) info.player_heads.push_back(n);
  for (int n = 0; n < kFaces; ++n) info.player_faces.push_back(n);
}

}  // namespace assets
