// Figures: the bodies, heads, hair, helmets, boots and hands the outfit hangs on a soldier.
#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "data/sc_info.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The bones the soldier, its clip player and the outfit find by name, with their parents
// ("" for the model's own transform).
const std::vector<std::pair<const char*, const char*>>& Bones() {
  // Parents must come before their children: CheckBody resolves the list in one pass and looks up
  // each parent among the bones it has already handled.
  static const std::vector<std::pair<const char*, const char*>> bones = {
      {"abdomen", ""},          {"spine", "abdomen"},       {"thorax", "spine"},        {"head", "thorax"},
      {"shoulder.L", "thorax"}, {"shoulder.R", "thorax"},   {"upperarm.L", "shoulder.L"}, {"upperarm.R", "shoulder.R"},
      {"forearm.L", "upperarm.L"}, {"forearm.R", "upperarm.R"}, {"hand.L", "forearm.L"}, {"hand.R", "forearm.R"},
      {"thigh.L", "abdomen"},   {"thigh.R", "abdomen"},     {"calf.L", "thigh.L"},      {"calf.R", "thigh.R"},
      {"item.L", "hand.L"},     {"item.R", "hand.R"},
  };
  return bones;
}
// Compared as a whole string with the Animator's field, so it carries no extension; the clip rules
// read the same controller as soldier.controller.json.
constexpr const char* kController = "animation/man/soldier";

// Shared by all figure checks of one run, so a template named by many objects is read from disk
// once. It holds references to the root path and the problem list and must not outlive them.
struct Checker {
  const fs::path& root;
  Problems& out;
  // A std::map keeps its elements in place when others are added, so the pointers Template hands
  // out stay valid while further templates are loaded.
  std::map<std::string, json> loaded;  // template root objects by path, null when unreadable
  std::set<std::string> reported;       // unreadable paths already named

  void Add(const std::string& file, const std::string& place, const std::string& rule) { out.push_back({file, place, rule}); }

  // The root object of a template, or null; an unreadable one is named once, at its first referrer.
  const json* Template(const std::string& path, const std::string& file, const std::string& place) {
    auto it = loaded.find(path);
    if (it == loaded.end()) {
      // Stays null unless the file opens, parses and holds exactly one root object, so all of
      // these failures end in the same report.
      json top;
      std::ifstream in(root / (path + ".json"));
      if (in) {
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array() && doc["objects"].size() == 1 &&
            doc["objects"][0].is_object())
          top = doc["objects"][0];
      }
      // A failed load is cached too, as null, and is not tried again.
      it = loaded.emplace(path, top).first;
    }
    if (it->second.is_null()) {
      // The insert succeeds only for the first referrer of a path; later ones still get null back,
      // but add no further problem.
      if (reported.insert(path).second) Add(file, place, "no readable template at \"" + path + "\"");
      return nullptr;
    }
    return &it->second;
  }
};

// Names used anywhere below `o`, counted.
void CountNames(const json& o, std::map<std::string, int>& names) {
  // The object passed in is not counted, only what lies below it.
  if (!o.contains("children") || !o["children"].is_array()) return;
  for (const auto& c : o["children"]) {
    if (!c.is_object()) continue;
    // Children without a name are all counted under the empty string, which matches no bone.
    ++names[c.value("name", "")];
    CountNames(c, names);
  }
}

// Checks one soldier body: bones under their proper parents, unique bone names, levels of detail
// and the Animator. A body that cannot be read is reported under its own file, since no referrer
// is passed in.
void CheckBody(Checker& ck, const std::string& path) {
  const std::string file = path + ".json";
  const json* root = ck.Template(path, file, "objects[0]");
  if (!root) return;
  std::map<std::string, const json*> found;
  for (const auto& [bone, parent] : Bones()) {
    // An empty parent stands for the model root. If a parent was not found the holder is null and
    // its children are reported as well: without "hand.L", "item.L" is also named, and without
    // "abdomen" every bone in the list is.
    const json* holder = *parent ? found[parent] : root;
    const json* b = holder ? Child(*holder, bone) : nullptr;
    found[bone] = b;
    if (!b) ck.Add(file, bone, std::string("no bone \"") + bone + "\" under \"" + (*parent ? parent : "the model") + "\"");
  }
  // The bones are found by name, so a second object with a bone's name anywhere in the model could
  // be picked instead. Counting covers the whole tree, not just the expected places.
  std::map<std::string, int> names;
  CountNames(*root, names);
  for (const auto& [bone, parent] : Bones())
    if (names[bone] > 1) ck.Add(file, bone, "the bone name is used more than once in the model");
  const json* lod = ComponentOf(*root, "LODGroup");
  const json* lods = lod && lod->contains("fields") ? &(*lod)["fields"]["lods"] : nullptr;
  // More than 3 levels are accepted. With fewer, only this one problem is added and the levels are
  // not looked at one by one.
  if (!lods || !lods->is_array() || lods->size() < 3) {
    ck.Add(file, "LODGroup", "the model root needs a level-of-detail group with 3 levels");
  } else {
    for (size_t l = 0; l < lods->size(); ++l) {
      const json& level = (*lods)[l];
      if (!level.is_object() || !level.contains("renderers") || !level["renderers"].is_array() || level["renderers"].empty())
        ck.Add(file, "LODGroup.lods[" + std::to_string(l) + "]", "a level without renderers");
    }
  }
  // An Animator without the controller field reads as an empty string and so fails in the same way
  // as one with another controller.
  const json* anim = ComponentOf(*root, "Animator");
  if (!anim || !anim->contains("fields") || (*anim)["fields"].value("runtimeAnimatorController", "") != kController)
    ck.Add(file, "Animator", std::string("the model root needs an Animator playing \"") + kController + "\"");
}

// An unreadable head is charged to models.json at the given place, where it is named; faults in
// its structure are charged to the head's own file.
void CheckPlayerHead(Checker& ck, const std::string& path, size_t beards_needed, const std::string& place) {
  const json* root = ck.Template(path, "models.json", place);
  if (!root) return;
  // This is a child named "root" inside the template, not the template's root object.
  const json* face = Child(*root, "root");
  if (!face || ChildCount(*face) == 0) ck.Add(path + ".json", "root", "a player head needs a child \"root\" holding the face renderers");
  // The child must exist even when no beard is needed. If the highest choice is 3, three beards
  // are enough.
  const json* beards = Child(*root, "beards");
  if (!beards) ck.Add(path + ".json", "beards", "a player head needs a child \"beards\"");
  else if (ChildCount(*beards) < beards_needed)
    ck.Add(path + ".json", "beards", "fewer beards than the units choose (" + std::to_string(beards_needed) + ")");
}

// The largest value any unit picks from body list `list` (-1 when none), for ordinary units
// or for named persons.
int MaxChoice(const sc_info& info, size_t list, bool character, std::set<int>* kinds) {
  // Starting at -1 lets the callers tell "nobody chooses" from "choice 0", and each sets its own
  // lower limit.
  int best = -1;
  for (const auto& clan : info.clan) {
    if (!clan) continue;
    for (const auto& u : clan->units) {
      if (!u || u->character != character) continue;
      // The body kind is noted before the list is examined, so a unit without this list still has
      // its kind checked.
      if (kinds) kinds->insert(u->man);
      if (list < u->body.size() && u->body[list])
        for (int v : u->body[list]->value) best = std::max(best, v);
    }
  }
  return best;
}

// True only when the list exists, reaches index i and has a non-empty path there, so callers may
// read that entry straight after.
bool HasPath(const std::shared_ptr<ResourcesTransforms>& r, size_t i) { return r && i < r->path.size() && !r->path[i].empty(); }

}  // namespace

// The object pass gathers the body models, the fixed and default objects are then checked by slot,
// and only afterwards is each distinct body opened. Heads, hair and faces come last, with limits
// taken from what the units choose.
void Figures(const sc_info& info, const std::filesystem::path& root, Problems& out) {
  Checker ck{root, out, {}, {}};
  // Several armour objects may name the same body; the set makes CheckBody run once for each path.
  std::set<std::string> bodies;
  // Gives null for a negative number, one past the end or an empty slot, so callers need a single
  // test.
  const auto object = [&](int i) -> const ClassObject* {
    return i >= 0 && static_cast<size_t>(i) < info.objects.size() ? info.objects[static_cast<size_t>(i)].get() : nullptr;
  };
  // Every helmet, body armour and boots object names models that exist.
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const ClassObject* o = info.objects[i].get();
    // The slots are numbered as in the fallback table below: 0 helmet, 1 body armour, 2 boots.
    if (!o || o->type < 0 || o->type > 2) continue;
    const std::string place = "objects[" + std::to_string(i) + "].res_objects";
    // Boots need models 0 and 1, the other slots only model 0.
    const size_t needed = o->type == 2 ? 2 : 1;
    const auto& r = o->res_objects;
    for (size_t m = 0; m < (r ? r->path.size() : 0); ++m)
      if (!r->path[m].empty()) {
        // Bodies are only collected here because CheckBody loads them itself; helmets and boots
        // need no more than a readable template.
        if (o->type == 1) bodies.insert(r->path[m]);
        else ck.Template(r->path[m], "objects.json", place + ".path[" + std::to_string(m) + "]");
      }
    // Only the four fallback objects must fill their models; other objects may leave paths empty.
    for (size_t m = 0; m < needed; ++m)
      if (!HasPath(r, m) && (i == 968 || i == 379 || i == 869 || i == 101))
        out.push_back({"objects.json", place, "a fallback object needs model " + std::to_string(m)});
  }
  // The fallbacks by slot: body armour 968, helmet 379, boots 869 and the default boots 101.
  for (const auto& [fixed, type] : {std::pair{968, 1}, std::pair{379, 0}, std::pair{869, 2}, std::pair{101, 2}}) {
    const ClassObject* o = object(fixed);
    if (!o || o->type != type)
      out.push_back({"objects.json", "objects[" + std::to_string(fixed) + "]", "the fallback object is missing or of another slot"});
  }
  // Default bodies per body kind.
  for (size_t k = 0; k < info.body_type.size(); ++k) {
    if (!info.body_type[k]) continue;
    for (int b : info.body_type[k]->body) {
      // The object must be body armour with a model, so its path is already among the bodies
      // collected above and needs no separate check.
      const ClassObject* o = object(b);
      if (!o || o->type != 1 || !HasPath(o->res_objects, 0))
        out.push_back({"units.json", "body_type[" + std::to_string(k) + "].body", "object " + std::to_string(b) + " is not a body with a model"});
    }
  }
  for (const auto& b : bodies) CheckBody(ck, b);

  // The hands.
  for (size_t side = 0; side < 2; ++side) {
    // Index 0 is the left hand and 1 the right, and both must be present.
    if (!HasPath(info.hand, side)) out.push_back({"models.json", "hand", "needs model " + std::to_string(side) + (side ? " (right)" : " (left)")});
    else ck.Template(info.hand->path[side], "models.json", "hand.path[" + std::to_string(side) + "]");
  }

  // Heads, hair and faces per body kind the units use.
  std::set<int> kinds;
  // The first two calls also collect body kinds, from ordinary units and then from named persons;
  // the later calls pass no set because they would visit the same units. The lower limit of 0
  // means head 0 is required even if no unit chooses one.
  const int heads = std::max(MaxChoice(info, 0, false, &kinds), 0), player_heads = std::max(MaxChoice(info, 0, true, &kinds), 0);
  // Hair starts at 1 because 0 stands for none, so at least one real hair model is required for
  // each kind.
  const int hair = std::max(MaxChoice(info, 1, false, nullptr), 1), player_hair = std::max(MaxChoice(info, 1, true, nullptr), 1);
  // The beard maximum may stay -1 here; it is raised to 0 before the cast to an unsigned size,
  // where -1 would become a huge requirement.
  const int beards = MaxChoice(info, 2, true, nullptr), faces = std::max(MaxChoice(info, 3, true, nullptr), 0);
  // Body lists 4 and 5 both pick from the same colour table, so the larger of the two counts.
  const int colours = std::max({MaxChoice(info, 4, true, nullptr), MaxChoice(info, 5, true, nullptr), 0});
  // Kind 0 is checked even when there are no units and the lists are empty.
  kinds.insert(0);
  // Kinds no unit uses yet are held to the same rules when the lists carry them.
  for (size_t n : {info.res_head.size(), info.res_head_player.size(), info.res_hair.size(), info.res_hair_player.size(),
                   info.res_tex_face.size()})
    for (size_t k = 0; k < n; ++k) kinds.insert(static_cast<int>(k));
  enum class Kind { head, player_head, hair };
  // Works in two passes: first each choice up to the highest must have a path, then every filled
  // path is opened, even beyond that. With highest head 4 and 7 entries, 0 to 4 must be filled and
  // any filled entry among 0 to 6 is loaded.
  const auto list = [&](const std::vector<std::shared_ptr<ResourcesTransforms>>& l, const std::string& name, int kind, int upto, Kind what) {
    const std::string place = name + "[" + std::to_string(kind) + "]";
    // A kind outside the list gives null, so every required choice is reported and the second pass
    // does nothing.
    const auto r = static_cast<size_t>(kind) < l.size() ? l[static_cast<size_t>(kind)] : nullptr;
    // Hair 0 means none: its entry may stay empty.
    for (int n = what == Kind::hair ? 1 : 0; n <= upto; ++n)
      if (!HasPath(r, static_cast<size_t>(n)))
        out.push_back({"models.json", place + ".path[" + std::to_string(n) + "]", "no model for a choice the units make"});
    for (size_t n = 0; r && n < r->path.size(); ++n) {
      const std::string& path = r->path[n];
      const std::string at = place + ".path[" + std::to_string(n) + "]";
      if (path.empty()) continue;
      if (what == Kind::player_head) {
        CheckPlayerHead(ck, path, static_cast<size_t>(std::max(beards, 0)), at);
      } else if (const json* t = ck.Template(path, "models.json", at); t && what == Kind::hair && ChildCount(*t) == 0) {
        out.push_back({path + ".json", "objects[0]", "hair needs a first child to take the hair colour"});
      }
    }
  };
  for (int k : kinds) {
    list(info.res_head, "res_head", k, heads, Kind::head);
    list(info.res_head_player, "res_head_player", k, player_heads, Kind::player_head);
    list(info.res_hair, "res_hair", k, hair, Kind::hair);
    list(info.res_hair_player, "res_hair_player", k, player_hair, Kind::hair);
    const std::string place = "res_tex_face[" + std::to_string(k) + "]";
    const auto tex = static_cast<size_t>(k) < info.res_tex_face.size() ? info.res_tex_face[static_cast<size_t>(k)] : nullptr;
    for (int n = 0; n <= faces; ++n) {
      const std::string at = place + ".path[" + std::to_string(n) + "]";
      // The order guards the lookups: the list must exist and be long enough before its entry is
      // read, and the picture is looked for only when a path is there.
      if (!tex || static_cast<size_t>(n) >= tex->path.size() || tex->path[static_cast<size_t>(n)].empty())
        out.push_back({"models.json", at, "no face texture for a choice the units make"});
      else if (!fs::exists(root / (tex->path[static_cast<size_t>(n)] + ".png")))
        out.push_back({"models.json", at, "no picture at \"" + tex->path[static_cast<size_t>(n)] + "\""});
    }
  }
  if (info.color_hair.empty()) out.push_back({"models.json", "color_hair", "ordinary soldiers need hair colours"});
  // Colours are chosen by index from 0, so a highest choice of 5 needs at least 6 entries.
  if (static_cast<int>(info.color_player_hair.size()) <= colours)
    out.push_back({"models.json", "color_player_hair", "fewer colours than the named persons choose"});
}

}  // namespace content_db::asset_rules
