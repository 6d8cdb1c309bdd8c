#include "engine/core/scene_file.h"

#include <unordered_map>

#include "engine/core/runtime.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace eng {

namespace {

TemplateResolver& Resolver() {
  static TemplateResolver r;
  return r;
}

class FileContext : public LoadContext {
 public:
  explicit FileContext(std::string file) : file_(std::move(file)) {}
  Object* FindById(const std::string& id) const override {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second.get();
  }
  Object* FindTemplate(const std::string& p) const override { return Resolver() ? Resolver()(p) : nullptr; }
  std::string Describe(const std::string& message) const override {
    std::string where;
    for (const auto& part : path) {
      if (!where.empty() && part[0] != '[') where += '.';
      where += part;
    }
    return file_ + ": " + (where.empty() ? "" : where + ": ") + message;
  }
  std::unordered_map<std::string, Ref<Object>> ids;

 private:
  std::string file_;
};

struct PendingFields {
  Component* component;
  const Json* fields;
  std::vector<std::string> path;
};

Object* BuildObject(const Json& j, Transform* parent, FileContext& ctx, std::vector<PendingFields>& pending,
                    std::vector<Object*>& made) {
  using detail::PathScope;
  if (!j.is_object()) ctx.Fail("expected an object, found " + detail::JsonKind(j));
  static const char* kKeys[] = {"id",       "name",  "active",  "tag",        "layer",   "position",
                                "rotation", "scale", "survive", "components", "children"};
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
  made.push_back(o);
  if (j.contains("id")) {
    PathScope s(ctx, "id");
    std::string id;
    FieldTraits<std::string>::Read(id, j["id"], ctx);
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
    FieldTraits<Vector3>::Read(t.localPosition, j["position"], ctx);
  }
  if (j.contains("rotation")) {
    PathScope s(ctx, "rotation");
    FieldTraits<Quaternion>::Read(t.localRotation, j["rotation"], ctx);
  }
  if (j.contains("scale")) {
    PathScope s(ctx, "scale");
    FieldTraits<Vector3>::Read(t.localScale, j["scale"], ctx);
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
        auto path = ctx.path;
        path.push_back("fields");
        pending.push_back({comp, &c["fields"], path});
      }
    }
  }
  if (j.contains("children")) {
    PathScope s(ctx, "children");
    const Json& list = j["children"];
    if (!list.is_array()) ctx.Fail("expected a list of objects");
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope si(ctx, "[" + std::to_string(i) + "]");
      BuildObject(list[i], &t, ctx, pending, made);
    }
  }
  return o;
}

}  // namespace

void SetTemplateResolver(TemplateResolver resolver) { Resolver() = std::move(resolver); }

SceneFileResult LoadSceneText(std::string_view text, const std::string& file_name, SceneFileOptions opt) {
  SceneFileResult result;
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
  std::vector<PendingFields> pending;
  std::vector<Object*> made;
  rt.HoldLifecycle();
  try {
    if (!doc.is_object()) ctx.Fail("expected {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects") ctx.Fail("unknown key \"" + it.key() + "\"");
    if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("expected {\"objects\": [...]}");
    const Json& list = doc["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
      detail::PathScope s(ctx, "objects[" + std::to_string(i) + "]");
      result.roots.push_back(BuildObject(list[i], nullptr, ctx, pending, made));
    }
    // Fields last, so references may point at objects later in the file.
    for (const PendingFields& p : pending) {
      ctx.path = p.path;
      const TypeInfo& info = p.component->Info();
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        if (!f) ctx.Fail("unknown field \"" + it.key() + "\" of " + info.name);
        detail::PathScope s(ctx, it.key());
        f->read(static_cast<void*>(p.component), *it, ctx);
      }
    }
  } catch (const SceneFileError& e) {
    result.error = e.what();
  } catch (const std::exception& e) {
    result.error = file_name + ": " + e.what();
  }
  if (!result.ok()) {
    // Roots of the partial build; their children go with them.
    for (Object* o : made)
      if (!o->transform().parent()) rt.DestroyNow(o);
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

Json DumpObject(const Object& o) {
  Json j;
  j["name"] = o.name;
  j["active"] = o.activeSelf();
  j["tag"] = o.tag;
  j["layer"] = o.layer;
  const Transform& t = o.transform();
  j["position"] = FieldTraits<Vector3>::Dump(t.localPosition);
  j["rotation"] = FieldTraits<Quaternion>::Dump(t.localRotation);
  j["scale"] = FieldTraits<Vector3>::Dump(t.localScale);
  Json comps = Json::array();
  for (const auto& c : o.components()) {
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
  Json kids = Json::array();
  for (Transform* ch : t.children()) kids.push_back(DumpObject(*ch->gameObject()));
  j["children"] = kids;
  return j;
}

}  // namespace eng
