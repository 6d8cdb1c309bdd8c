// The content database's sections: each file key, the holder field it fills, and its reader,
// writer and hand-over, all through the fields' own declarations.
#include "data/content_sections.h"

#include <charconv>
#include <map>
#include <optional>
#include <type_traits>

#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"

namespace content_db::detail {

Stage::Stage() : info(std::make_unique<sc_info>()), simple(std::make_unique<sc_info_simple>()) {}
Stage::~Stage() = default;

namespace {

template <class T>
struct IsRecordList : std::false_type {};
template <eng::detail::Record T>
struct IsRecordList<std::vector<std::shared_ptr<T>>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsRecordPtr : std::false_type {};
template <eng::detail::Record T>
struct IsRecordPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

// Field readers' context for the skeletons below: nothing to refer to.
class SkeletonContext final : public eng::LoadContext {
 public:
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
  std::string Describe(const std::string& message) const override { return message; }
};

// The state a reader starts a record at `path` inside a T from ("[]" steps into a list): a
// skeleton with {} there ([{}] through lists) read into a fresh T and dumped. Null where the
// place holds no record (a reference, an event) or the skeleton does not read.
template <class T>
const Json* DefaultAt(const std::vector<std::string>& path) {
  static std::map<std::string, std::optional<Json>> cache;
  std::string key;
  for (const std::string& p : path) key += p + "/";
  auto it = cache.find(key);
  if (it != cache.end()) return it->second ? &*it->second : nullptr;
  std::optional<Json> found;
  try {
    Json skeleton = Json::object();
    for (auto p = path.rbegin(); p != path.rend(); ++p) {
      Json outer = *p == "[]" ? Json::array() : Json::object();
      if (*p == "[]")
        outer.push_back(std::move(skeleton));
      else
        outer[*p] = std::move(skeleton);
      skeleton = std::move(outer);
    }
    T fresh{};
    SkeletonContext ctx;
    eng::FieldTraits<T>::Read(fresh, skeleton, ctx);
    Json d = eng::FieldTraits<T>::Dump(fresh);
    for (const std::string& p : path) d = p == "[]" ? d.at(0) : d.at(p);
    if (d.is_object()) found = std::move(d);
  } catch (const std::exception&) {
  }
  std::optional<Json>& slot = cache[key];
  slot = std::move(found);
  return slot ? &*slot : nullptr;
}

// Leaves out, at every level, the fields equal to the state their reader starts from, so
// reading the result gives the record back exactly.
template <class T>
void PruneRecord(Json& v, std::vector<std::string>& path) {
  const Json* d = DefaultAt<T>(path);
  if (!d || !v.is_object()) return;
  for (auto it = v.begin(); it != v.end();) {
    auto di = d->find(it.key());
    if (di != d->end() && *di == *it) {
      it = v.erase(it);
      continue;
    }
    path.push_back(it.key());
    if (it->is_object()) {
      PruneRecord<T>(*it, path);
    } else if (it->is_array()) {
      path.push_back("[]");
      for (Json& e : *it)
        if (e.is_object()) PruneRecord<T>(e, path);
      path.pop_back();
    }
    path.pop_back();
    ++it;
  }
}

template <class T>
Json DumpRecord(const std::shared_ptr<T>& r) {
  if (!r) return nullptr;
  Json j = eng::FieldTraits<T>::Dump(*r);
  std::vector<std::string> path;
  PruneRecord<T>(j, path);
  return j;
}

// A field's value with each record's defaults left out.
template <class M>
Json DumpPruned(const M& v) {
  if constexpr (IsRecordList<M>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(DumpRecord(e));
    return a;
  } else if constexpr (IsRecordPtr<M>::value) {
    return DumpRecord(v);
  } else {
    return eng::FieldTraits<M>::Dump(v);
  }
}

template <class Owner>
Owner& StageOf(Stage& s) {
  if constexpr (std::is_same_v<Owner, sc_info>)
    return *s.info;
  else
    return *s.simple;
}

// A key of the file is the holder's field of the same name.
template <class Owner, class M>
Section Plain(const char* file, const char* key, M Owner::*member) {
  constexpr bool profile = std::is_same_v<Owner, sc_info_simple>;
  Section s{file, key, profile, {}, {}, {}};
  s.read = [member](Stage& st, const Json& j, eng::LoadContext& ctx) {
    eng::FieldTraits<M>::Read(StageOf<Owner>(st).*member, j, ctx);
  };
  s.dump = [member](const sc_info& info, const sc_info_simple* simple) -> Json {
    if constexpr (profile)
      return DumpPruned(simple->*member);
    else
      return DumpPruned(info.*member);
  };
  s.apply = [member](Stage& st, sc_info& info, sc_info_simple* simple) {
    if constexpr (profile) {
      if (simple) simple->*member = std::move(st.simple.get()->*member);
    } else {
      info.*member = std::move(st.info.get()->*member);
    }
  };
  return s;
}

int ReadIndexKey(const std::string& key, eng::LoadContext& ctx) {
  int n = -1;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size() || n < 0 || n > 100000)
    ctx.Fail("\"" + key + "\" is not an index (0 to 100000)");
  return n;
}

std::shared_ptr<ClassObject> ObjectPlaceholder() {
  auto o = std::make_shared<ClassObject>();
  o->type = -1;
  o->name_index = kEmptyObjectNameRow;
  return o;
}

// An index -> record map; a gap is the placeholder, the highest index sets the length.
Section SparseObjects(const char* file, const char* key) {
  Section s{file, key, false, {}, {}, {}};
  s.read = [](Stage& st, const Json& j, eng::LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of index -> record");
    int last = -1;
    for (auto it = j.begin(); it != j.end(); ++it) last = std::max(last, ReadIndexKey(it.key(), ctx));
    auto& list = st.info->objects;
    list.assign(static_cast<size_t>(last + 1), nullptr);
    for (auto& o : list) o = ObjectPlaceholder();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const int i = ReadIndexKey(it.key(), ctx);
      eng::detail::PathScope scope(ctx, "[" + it.key() + "]");
      eng::FieldTraits<std::shared_ptr<ClassObject>>::Read(list[static_cast<size_t>(i)], *it, ctx);
    }
  };
  s.dump = [](const sc_info& info, const sc_info_simple*) {
    const Json placeholder = DumpRecord(ObjectPlaceholder());
    Json out = Json::object();
    for (size_t i = 0; i < info.objects.size(); ++i) {
      Json r = DumpRecord(info.objects[i]);
      // The last entry is kept even as a placeholder: it gives the list its length.
      if (r != placeholder || i + 1 == info.objects.size()) out[std::to_string(i)] = std::move(r);
    }
    return out;
  };
  s.apply = [](Stage& st, sc_info& info, sc_info_simple*) { info.objects = std::move(st.info->objects); };
  return s;
}

// The clans without their unit types ("units") and map armies ("armies").
Section Clans(const char* file) {
  Section s = Plain(file, "clan", &sc_info::clan);
  s.dump = [](const sc_info& info, const sc_info_simple*) {
    Json a = Json::array();
    for (const auto& c : info.clan) {
      Json r = DumpRecord(c);
      if (r.is_object()) r.erase("units"), r.erase("global_unit");
      a.push_back(std::move(r));
    }
    return a;
  };
  return s;
}

// A list field of every clan, by clan index, in a file of its own; the clans must be read
// already. Clans without an entry keep the field's default.
template <class M>
Section PerClan(const char* file, const char* key, M ClassClan::*member, bool skip_empty) {
  Section s{file, key, false, {}, {}, {}};
  s.read = [member](Stage& st, const Json& j, eng::LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of clan index -> list");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const int c = ReadIndexKey(it.key(), ctx);
      eng::detail::PathScope scope(ctx, "[" + it.key() + "]");
      if (static_cast<size_t>(c) >= st.info->clan.size() || !st.info->clan[static_cast<size_t>(c)])
        ctx.Fail("clan " + it.key() + " is not in clans.json");
      eng::FieldTraits<M>::Read(st.info->clan[static_cast<size_t>(c)].get()->*member, *it, ctx);
    }
  };
  s.dump = [member, skip_empty](const sc_info& info, const sc_info_simple*) {
    Json out = Json::object();
    for (size_t c = 0; c < info.clan.size(); ++c)
      if (info.clan[c] && !(skip_empty && (info.clan[c].get()->*member).empty()))
        out[std::to_string(c)] = DumpPruned(info.clan[c].get()->*member);
    return out;
  };
  s.apply = [](Stage&, sc_info&, sc_info_simple*) {};  // they come with the clans
  return s;
}

std::vector<Section> MakeSections() {
  std::vector<Section> s;
  // Clans, eras (relations, heroes for hire), squad make-ups and banners.
  s.push_back(Clans("clans.json"));
  s.push_back(Plain("clans.json", "mod_type", &sc_info::mod_type));
  s.push_back(Plain("clans.json", "squad_type", &sc_info::squad_type));
  s.push_back(Plain("clans.json", "flag", &sc_info::flag));
  // Unit types by clan, named persons, hero wages, bodies.
  s.push_back(PerClan("units.json", "units", &ClassClan::units, true));
  s.push_back(Plain("units.json", "unit", &sc_info::unit));
  s.push_back(Plain("units.json", "unit_info", &sc_info::unit_info));
  s.push_back(Plain("units.json", "hero_info", &sc_info::hero_info));
  s.push_back(Plain("units.json", "body_type", &sc_info::body_type));
  // The map's armies at the start of a campaign: each clan's map unit lists, or the flat
  // list when the era files them into the clans itself; and the maps.
  s.push_back(PerClan("armies.json", "armies", &ClassClan::global_unit, false));
  s.push_back(Plain("armies.json", "global_unit", &sc_info::global_unit));
  s.push_back(Plain("armies.json", "global_map", &sc_info::global_map));
  // The object catalogue and what hangs off it.
  s.push_back(SparseObjects("objects.json", "objects"));
  s.push_back(Plain("objects.json", "object_condition", &sc_info::object_condition));
  s.push_back(Plain("objects.json", "book", &sc_info::book));
  s.push_back(Plain("objects.json", "weapon_anim", &sc_info::weapon_anim));
  // The soldiers' heads, hair, hands and hair colours (the generated figures).
  s.push_back(Plain("models.json", "res_head", &sc_info::res_head));
  s.push_back(Plain("models.json", "res_head_player", &sc_info::res_head_player));
  s.push_back(Plain("models.json", "res_hair", &sc_info::res_hair));
  s.push_back(Plain("models.json", "res_hair_player", &sc_info::res_hair_player));
  s.push_back(Plain("models.json", "res_tex_face", &sc_info::res_tex_face));
  // The settlements' photos the town menus show.
  s.push_back(Plain("models.json", "res_unit_photo", &sc_info::res_unit_photo));
  s.push_back(Plain("models.json", "hand", &sc_info::hand));
  s.push_back(Plain("models.json", "color_hair", &sc_info::color_hair));
  s.push_back(Plain("models.json", "color_player_hair", &sc_info::color_player_hair));
  // The heads and face textures the face editor steps through.
  s.push_back(Plain("models.json", "player_heads", &sc_info::player_heads));
  s.push_back(Plain("models.json", "player_faces", &sc_info::player_faces));
  // The campaign map's marching figures and camps.
  s.push_back(Plain("models.json", "res_icon", &sc_info::res_icon));
  s.push_back(Plain("models.json", "res_icon_camp", &sc_info::res_icon_camp));
  // Rule tables.
  s.push_back(Plain("tables.json", "soldier_type", &sc_info::soldier_type));
  s.push_back(Plain("tables.json", "soldier_experience_type", &sc_info::soldier_experience_type));
  s.push_back(Plain("tables.json", "product", &sc_info::product));
  s.push_back(Plain("tables.json", "product_price", &sc_info::product_price));
  s.push_back(Plain("tables.json", "culture_product", &sc_info::culture_product));
  s.push_back(Plain("tables.json", "buisnese_create", &sc_info::buisnese_create));
  s.push_back(Plain("tables.json", "difficulties", &sc_info::difficulties));
  s.push_back(Plain("tables.json", "res_icon_difficulty", &sc_info::res_icon_difficulty));
  s.push_back(Plain("tables.json", "start_history", &sc_info::start_history));
  s.push_back(Plain("tables.json", "skill_info", &sc_info::skill_info));
  s.push_back(Plain("tables.json", "info", &sc_info::info));
  s.push_back(Plain("tables.json", "global_unit_info", &sc_info::global_unit_info));
  s.push_back(Plain("tables.json", "inventory", &sc_info::inventory));
  s.push_back(Plain("tables.json", "inventory_max", &sc_info::inventory_max));
  s.push_back(Plain("tables.json", "inventory_not_sell_index", &sc_info::inventory_not_sell_index));
  s.push_back(Plain("tables.json", "inventory_not_sell_min", &sc_info::inventory_not_sell_min));
  // The menus' lists, on "InfoSimple".
  s.push_back(Plain("profile.json", "quality", &sc_info_simple::quality));
  s.push_back(Plain("profile.json", "fight_opt", &sc_info_simple::fight_opt));
  s.push_back(Plain("profile.json", "mod", &sc_info_simple::mod));
  s.push_back(Plain("profile.json", "map", &sc_info_simple::map));
  s.push_back(Plain("profile.json", "game_mod", &sc_info_simple::game_mod));
  s.push_back(Plain("profile.json", "clan", &sc_info_simple::clan));
  s.push_back(Plain("profile.json", "avatar", &sc_info_simple::avatar));
  s.push_back(Plain("profile.json", "p_avatar", &sc_info_simple::p_avatar));
  s.push_back(Plain("profile.json", "armor", &sc_info_simple::armor));
  s.push_back(Plain("profile.json", "buy_products", &sc_info_simple::buy_products));
  s.push_back(Plain("profile.json", "p", &sc_info_simple::p));
  return s;
}

}  // namespace

const std::vector<Section>& Sections() {
  static const std::vector<Section> s = MakeSections();
  return s;
}

const Section* FindSection(std::string_view file, std::string_view key) {
  for (const Section& s : Sections())
    if (file == s.file && key == s.key) return &s;
  return nullptr;
}

}  // namespace content_db::detail
