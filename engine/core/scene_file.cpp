#include "engine/core/fields.h"
#include "engine/core/scene_file.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/runtime.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace eng {

namespace {

// Empty until SetTemplateResolver is called; until then FindTemplate answers null for any path.
TemplateResolver& Resolver() {
  static TemplateResolver r;
  return r;
}

// Deeper trees are refused: no content comes near it, and waking and instancing a tree
// recurse once per level.
constexpr size_t kMaxDepth = 5000;

class FileContext : public LoadContext {
 public:
  explicit FileContext(std::string file) : file_(std::move(file)) {}
  // Complete only after the last object is built, which is why fields, the place where references
  // occur, wait for the second pass.
  Object* FindById(const std::string& id) const override {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second.get();
  }
  Object* FindTemplate(const std::string& p) const override { return Resolver() ? Resolver()(p) : nullptr; }
  // Joins the place links, collected innermost first and then reversed, with the path inside the
  // current object. With place "children[2]" under "objects[0]" and path components, [1], fields,
  // speed, the result reads objects[0].children[2].components[1].fields.speed.
  std::string Describe(const std::string& message) const override {
    std::vector<const std::string*> parts;
    for (int n = place; n >= 0; n = places[static_cast<size_t>(n)].parent)
      parts.push_back(&places[static_cast<size_t>(n)].part);
    std::reverse(parts.begin(), parts.end());
    for (const auto& part : path) parts.push_back(&part);
    // A deep file would name thousands of levels; both ends say where it is.
    constexpr size_t kEnd = 4;
    // Up to 12 parts are shown whole. Of 20 parts, the first 4 and the last 4 appear around
    // "...(12 more)...".
    const bool cut = parts.size() > 3 * kEnd;
    std::string where;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (cut && i == kEnd) {
        where += "...(" + std::to_string(parts.size() - 2 * kEnd) + " more)...";
        // One short of the first part of the tail, since the loop's own increment follows: with 20
        // parts this sets 15 and the next one shown is 16.
        i = parts.size() - kEnd - 1;
        continue;
      }
      const std::string& part = *parts[i];
      // No dot before an index, which belongs to the name in front of it, nor after the ellipsis,
      // which already ends in one.
      if (!where.empty() && where.back() != '.' && !part.empty() && part[0] != '[') where += '.';
      where += part;
    }
    return file_ + ": " + (where.empty() ? "" : where + ": ") + message;
  }

  // Each object's place in the file ("objects[0]", "children[2]"), linked to its parent's,
  // so a deep tree does not copy its whole path per object.
  struct Place {
    // An index into `places`, -1 for a top-level object. An index stays valid when the vector
    // grows, where a pointer would not.
    int parent;
    std::string part;
  };
  std::vector<Place> places;
  int place = -1;  // the object being read; `path` goes on from there
  std::unordered_map<std::string, Ref<Object>> ids;

 private:
  std::string file_;
};

// Field values put off to the second pass. `fields` points into the parsed document, so the
// document has to outlive the list; `place` and `index` let an error there still name the
// component's position.
struct PendingFields {
  Component* component;
  const Json* fields;
  int place;
  size_t index;  // of the component in its object's list
};

// An object still to build.
struct Todo {
  const Json* json;
  // Null for a top-level object; BuildObject and the collecting of roots both go by this.
  Transform* parent;
  int place;
  // 1 for a top-level object, one more for each level below.
  size_t depth;
};

struct Build {
  FileContext& ctx;
  std::vector<PendingFields> pending;
  // Lists children as well as roots, so a failed load can find what it has to destroy.
  std::vector<Object*> made;  // in creation order
  std::vector<Todo> todo;     // a stack rather than recursion, for deep trees
};

// Makes the object for one entry and queues the rest of its work. Any fault in the file leaves
// through ctx.Fail as an exception, with the object half set up; LoadSceneText does the cleaning
// up.
Object* BuildObject(const Todo& todo, Build& b) {
  using detail::PathScope;
  FileContext& ctx = b.ctx;
  const Json& j = *todo.json;
  Transform* parent = todo.parent;
  ctx.place = todo.place;
  // `path` is relative to `place`, so both change together when a new object begins.
  ctx.path.clear();
  if (!j.is_object()) ctx.Fail("expected an object, found " + detail::JsonKind(j));
  static const char* kKeys[] = {"id",       "name",  "active",  "tag",        "layer",   "position",
                                "rotation", "scale", "survive", "components", "children"};
  // Unknown keys are errors, so a misspelt "postion" is reported instead of silently leaving the
  // default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
        std::end(kKeys))
      ctx.Fail("unknown key \"" + it.key() + "\"");
  std::string name = "Object";
  if (j.contains("name")) {
    PathScope s(ctx, "name");
    FieldTraits<std::string>::Read(name, j["name"], ctx);
  }
  Object* o = Runtime::Get().CreateObject(name, parent);
  // Recorded before anything else can fail, or an error further down would leave the object
  // behind.
  b.made.push_back(o);
  if (j.contains("id")) {
    PathScope s(ctx, "id");
    std::string id;
    FieldTraits<std::string>::Read(id, j["id"], ctx);
    // Tested before the assignment below, which would otherwise quietly point the id at the newer
    // object.
    if (ctx.ids.count(id)) ctx.Fail("duplicate id \"" + id + "\"");
    ctx.ids[id] = o;
  }
  if (j.contains("tag")) {
    PathScope s(ctx, "tag");
    FieldTraits<std::string>::Read(o->tag, j["tag"], ctx);
  }
  if (j.contains("layer")) {
    PathScope s(ctx, "layer");
    FieldTraits<int>::Read(o->layer, j["layer"], ctx);
    if (o->layer < 0 || o->layer > 31) ctx.Fail("a layer is 0..31");
  }
  Transform& t = o->transform();
  if (j.contains("position")) {
    PathScope s(ctx, "position");
    Vector3 v = t.localPosition();
    FieldTraits<Vector3>::Read(v, j["position"], ctx);
    t.SetLocalPosition(v);
  }
  if (j.contains("rotation")) {
    PathScope s(ctx, "rotation");
    Quaternion v = t.localRotation();
    FieldTraits<Quaternion>::Read(v, j["rotation"], ctx);
    t.SetLocalRotation(v);
  }
  if (j.contains("scale")) {
    PathScope s(ctx, "scale");
    Vector3 v = t.localScale();
    FieldTraits<Vector3>::Read(v, j["scale"], ctx);
    t.SetLocalScale(v);
  }
  if (j.contains("active")) {
    PathScope s(ctx, "active");
    bool active = true;
    FieldTraits<bool>::Read(active, j["active"], ctx);
    o->SetActive(active);  // lifecycle is held: no calls yet
  }
  if (j.contains("survive")) {
    PathScope s(ctx, "survive");
    bool survive = false;
    FieldTraits<bool>::Read(survive, j["survive"], ctx);
    // Only a true value is restricted to roots; "survive": false is accepted on a child.
    if (survive) {
      if (parent) ctx.Fail("only root objects survive scene changes");
      o->SurviveSceneChanges();
    }
  }
  if (j.contains("components")) {
    PathScope s(ctx, "components");
    const Json& list = j["components"];
    if (!list.is_array()) ctx.Fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope si(ctx, "[" + std::to_string(i) + "]");
      const Json& c = list[i];
      // The order of the tests matters: "type" is looked up only once the entry is known to be an
      // object that has it.
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        ctx.Fail("a component is {\"type\": name, \"enabled\": bool, \"fields\": {...}}");
      for (auto it = c.begin(); it != c.end(); ++it)
        if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
          ctx.Fail("unknown key \"" + it.key() + "\"");
      std::string type = c["type"].get<std::string>();
      const TypeInfo* info = FindComponentType(type);
      if (!info || !info->create) ctx.Fail("unknown component \"" + type + "\"");
      Component* comp = o->AddComponentByType(*info);
      if (c.contains("enabled")) {
        PathScope se(ctx, "enabled");
        bool en = true;
        FieldTraits<bool>::Read(en, c["enabled"], ctx);
        comp->SetEnabled(en);
      }
      if (c.contains("fields")) {
        if (!c["fields"].is_object()) ctx.Fail("\"fields\" is an object of field values");
        // Only queued here, as a value may refer to an id that has not been read yet.
        b.pending.push_back({comp, &c["fields"], ctx.place, i});
      }
    }
  }
  if (j.contains("children")) {
    PathScope s(ctx, "children");
    const Json& list = j["children"];
    if (!list.is_array()) ctx.Fail("expected a list of objects");
    // An object at level 5000 may exist, and may carry an empty list, but may not have children of
    // its own.
    if (!list.empty() && todo.depth >= kMaxDepth)
      ctx.Fail("objects nest more than " + std::to_string(kMaxDepth) + " levels deep");
    // Last child pushed first, so objects are made in file order.
    for (size_t i = list.size(); i-- > 0;) {
      ctx.places.push_back({todo.place, "children[" + std::to_string(i) + "]"});
      // The stack makes the order depth first: for A with children B and C, where B holds D,
      // objects are made as A, B, D, C. A parent therefore exists before its children need its
      // transform.
      b.todo.push_back({&list[i], &t, static_cast<int>(ctx.places.size() - 1), todo.depth + 1});
    }
  }
  return o;
}

}  // namespace

void SetTemplateResolver(TemplateResolver resolver) { Resolver() = std::move(resolver); }

SceneFileResult LoadSceneText(std::string_view text, const std::string& file_name, SceneFileOptions opt) {
  SceneFileResult result;
  // With exceptions turned off, a syntax error comes back as a discarded value.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    // Parse again for the message; the non-throwing form gives none.
    try {
      Json again = Json::parse(text.begin(), text.end());
      (void)again;
    } catch (const Json::exception& e) {
      result.error = file_name + ": not valid JSON: " + e.what();
    }
    if (result.error.empty()) result.error = file_name + ": not valid JSON";
    LogError(result.error);
    return result;
  }
  Runtime& rt = Runtime::Get();
  FileContext ctx(file_name);
  Build b{ctx, {}, {}, {}};
  // Keeps creation calls from running on objects whose fields are not read yet. Every path from
  // here on has to release the hold once, which is why the errors below are caught rather than
  // passed on.
  rt.HoldLifecycle();
  try {
    if (!doc.is_object()) ctx.Fail("expected {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects") ctx.Fail("unknown key \"" + it.key() + "\"");
    if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("expected {\"objects\": [...]}");
    const Json& list = doc["objects"];
    for (size_t i = list.size(); i-- > 0;) {
      // Parent -1 ends the walk in Describe.
      ctx.places.push_back({-1, "objects[" + std::to_string(i) + "]"});
      b.todo.push_back({&list[i], nullptr, static_cast<int>(ctx.places.size() - 1), 1});
    }
    while (!b.todo.empty()) {
      const Todo next = b.todo.back();
      b.todo.pop_back();
      Object* o = BuildObject(next, b);
      if (!next.parent) result.roots.push_back(o);
    }
    // Fields last, so references may point at objects later in the file.
    for (const PendingFields& p : b.pending) {
      // Puts the context back at the component this entry came from, since `place` still names the
      // last object built.
      ctx.place = p.place;
      ctx.path = {"components", "[" + std::to_string(p.index) + "]", "fields"};
      const TypeInfo& info = p.component->Info();
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        if (!f) ctx.Fail("unknown field \"" + it.key() + "\" of " + info.name);
        detail::PathScope s(ctx, it.key());
        // What is passed is the address of the Component base, with its type erased; DumpOne hands
        // the same kind of pointer to `dump`.
        f->read(static_cast<void*>(p.component), *it, ctx);
      }
    }
  } catch (const SceneFileError& e) {
    // Taken as it is, whereas other exceptions, such as one thrown while a component is created,
    // get the file name put in front.
    result.error = e.what();
  } catch (const std::exception& e) {
    result.error = file_name + ": " + e.what();
  }
  if (!result.ok()) {
    // Roots of the partial build, collected before any is freed: destroying a root frees
    // its children, which `made` lists too.
    std::vector<Object*> roots;
    for (Object* o : b.made)
      if (!o->transform().parent()) roots.push_back(o);
    // Done while the lifecycle is still held, so the partial objects are gone before the release.
    for (Object* o : roots) rt.DestroyNow(o);
    // These pointers now refer to destroyed objects and must not reach the caller.
    result.roots.clear();
    rt.ReleaseLifecycle();
    LogError(result.error);
    return result;
  }
  rt.ReleaseLifecycle();
  if (opt.awake)
    for (Object* r : result.roots) rt.AwakeObjectTree(r);
  return result;
}

SceneFileResult LoadSceneFile(const std::filesystem::path& path, SceneFileOptions opt) {
  // Later messages use the path as the caller gave it; only the unreadable-file error shows the
  // full one.
  std::filesystem::path full = path.is_absolute() ? path : ContentDir() / path;
  auto text = File::ReadText(full);
  if (!text) {
    SceneFileResult r;
    r.error = full.string() + ": cannot read the file";
    LogError(r.error);
    return r;
  }
  return LoadSceneText(*text, path.string(), opt);
}

namespace {

// One object without its children.
Json DumpOne(const Object& o) {
  Json j;
  j["name"] = o.name;
  // The object's own flag: a child that is on under an inactive parent is dumped as true.
  j["active"] = o.activeSelf();
  j["tag"] = o.tag;
  j["layer"] = o.layer;
  const Transform& t = o.transform();
  j["position"] = FieldTraits<Vector3>::Dump(t.localPosition());
  j["rotation"] = FieldTraits<Quaternion>::Dump(t.localRotation());
  j["scale"] = FieldTraits<Vector3>::Dump(t.localScale());
  Json comps = Json::array();
  for (const auto& c : o.components()) {
    // The transform sits in the component list too, but its pose is already written above as
    // position, rotation and scale.
    if (dynamic_cast<const Transform*>(c.get())) continue;
    Json cj;
    cj["type"] = c->Info().name;
    cj["enabled"] = c->enabled();
    Json fields = Json::object();
    for (const FieldInfo* f : c->Info().AllFields()) fields[f->name] = f->dump(static_cast<const void*>(c.get()));
    cj["fields"] = fields;
    comps.push_back(cj);
  }
  j["components"] = comps;
  return j;
}

}  // namespace

Json DumpObject(const Object& root) {
  // A stack rather than recursion, as for loading.
  Json out = DumpOne(root);
  // Pairs an object with its own slot in the output. Siblings are taken last first, yet the output
  // keeps their order because the slots were filled beforehand.
  std::vector<std::pair<const Object*, Json*>> stack{{&root, &out}};
  while (!stack.empty()) {
    auto [o, j] = stack.back();
    stack.pop_back();
    const auto& kids = o->transform().children();
    // Written for leaves too, as an empty list, so the shape of the dump is the same for every
    // object.
    Json& list = (*j)["children"] = Json::array();
    for (Transform* ch : kids) list.push_back(DumpOne(*ch->gameObject()));
    // The list is complete, so these places stay put.
    for (size_t i = 0; i < kids.size(); ++i) stack.push_back({kids[i]->gameObject(), &list[i]});
  }
  return out;
}

}  // namespace eng
