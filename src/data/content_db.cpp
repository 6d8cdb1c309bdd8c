// The content database: the file layout, reading into a staging copy and writing back.
#include "data/content_db.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/content_sections.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace content_db {

namespace {

using eng::Json;

// Field readers' context: no scene objects to refer to, messages name the file and path.
class FileContext final : public eng::LoadContext {
 public:
  explicit FileContext(std::string file) : file_(std::move(file)) {}
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
  // With the path parts "units" and "[4]" the message reads "units.json: units[4]: ...".
  std::string Describe(const std::string& message) const override {
    return file_ + ": " + detail::JoinPath(path) + ": " + message;
  }

 private:
  std::string file_;
};

// Floats as the shortest text that reads back as the same float (0.9, not 0.8999999761581421).
void TidyFloats(Json& v) {
  if (v.is_number_float()) {
    char buf[32];
    // Narrowing to float first is what shortens the text: a double 0.8999999761581421 becomes the
    // float whose shortest form is "0.9".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.get<double>()));
    double shortest = 0;
    // The text is parsed again as a double, so the later dump prints 0.9. If either conversion
    // fails the value stays as it was.
    if (ec == std::errc() && std::from_chars(buf, end, shortest).ec == std::errc()) v = shortest;
  } else if (v.is_array() || v.is_object()) {
    for (auto& e : v) TidyFloats(e);
  }
}

// One record per line, the rest indented: diffs of authored content stay readable.
void WriteValue(std::string& out, const Json& v, int depth);

// `depth` is the nesting level of the opening brace, which the caller has already indented;
// members go one level deeper, at two spaces a level. The pointed-to values must outlive the call.
void WriteMembers(std::string& out, const std::vector<std::pair<std::string, const Json*>>& members, int depth) {
  const std::string pad(static_cast<size_t>(depth + 1) * 2, ' ');
  out += "{\n";
  for (size_t i = 0; i < members.size(); ++i) {
    out += pad + Json(members[i].first).dump() + ": ";
    WriteValue(out, *members[i].second, depth + 1);
    out += i + 1 < members.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + "}";
}

// The file's own object is level 0, so a key's value arrives here at depth 1 and an entry of an
// index map at depth 2. For "units" that gives one block per clan index, then one line per unit
// type.
void WriteValue(std::string& out, const Json& v, int depth) {
  // Lists of records, and index maps, get one record per line; everything else is one line.
  const bool record_list = v.is_array() && !v.empty() && (v.front().is_object() || v.front().is_null());
  // Only a key's direct value can be an index map, and one key that is not all digits, or is
  // empty, rules it out. An empty object falls through to the plain dump and prints as {}.
  bool index_map = depth == 1 && v.is_object() && !v.empty();
  for (auto it = v.begin(); index_map && it != v.end(); ++it)
    index_map = !it.key().empty() && it.key().find_first_not_of("0123456789") == std::string::npos;
  // Only the first element decides, and null counts as a record because an absent record is dumped
  // as null. Deeper lists stay inside their record's single line.
  if (depth <= 2 && record_list) {
    const std::string pad(static_cast<size_t>(depth + 1) * 2, ' ');
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) out += pad + v[i].dump() + (i + 1 < v.size() ? ",\n" : "\n");
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + "]";
  } else if (index_map) {
    std::vector<std::pair<std::string, const Json*>> members;
    for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(it.key(), &*it);
    // Index maps in index order, not text order.
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
      // Compared as numbers, "2" comes before "10"; as text it would come after.
      long long x = 0, y = 0;
      std::from_chars(a.first.data(), a.first.data() + a.first.size(), x);
      std::from_chars(b.first.data(), b.first.data() + b.first.size(), y);
      return x < y;
    });
    WriteMembers(out, members, depth);
  } else {
    out += v.dump();
  }
}

}  // namespace

namespace detail {

std::string JoinPath(const std::vector<std::string>& path) {
  std::string out;
  for (const std::string& p : path) {
    // A part starting with "[" joins without a dot, so "objects", "[817]", "armor" gives
    // "objects[817].armor".
    if (!out.empty() && (p.empty() || p.front() != '[')) out += '.';
    out += p;
  }
  return out.empty() ? "(top)" : out;
}

}  // namespace detail

std::filesystem::path DefaultDir() { return eng::ContentDir() / "campaign"; }
std::filesystem::path DefaultLanguageDir() { return eng::ContentDir() / "language"; }

namespace {

// Reads the files into the stage; `only` limits the reading to one file.
void ReadFiles(detail::Stage& stage, const std::filesystem::path& dir, std::string_view only, LoadResult& result) {
  // The order of kFiles matters: the readers of "units" and "armies" look up clans already in the
  // stage, so clans.json has to come before their files. A file that fails is noted and the loop
  // goes on, so one run reports problems from several files.
  for (const char* file : detail::kFiles) {
    if (!only.empty() && only != file) continue;
    const std::filesystem::path path = dir / file;
    auto text = eng::File::ReadText(path);
    if (!text) {
      result.errors.push_back(std::string(file) + ": the file is missing from " + dir.string());
      continue;
    }
    Json doc;
    try {
      doc = Json::parse(*text);
    } catch (const Json::parse_error& e) {
      result.errors.push_back(std::string(file) + ": not JSON: " + e.what());
      continue;
    }
    if (!doc.is_object()) {
      result.errors.push_back(std::string(file) + ": expected an object of fields");
      continue;
    }
    FileContext ctx(file);
    // The try block surrounds the whole key loop, so the first bad key ends this file while the
    // next files are still read.
    try {
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        const detail::Section* s = detail::FindSection(file, it.key());
        // Fail must throw, since `s` is dereferenced below. The key is not on the path yet, so the
        // message names the place as "(top)".
        if (!s) ctx.Fail("unknown key \"" + it.key() + "\" (see docs/content.md for what each file holds)");
        eng::detail::PathScope scope(ctx, it.key());
        s->read(stage, *it, ctx);
      }
    } catch (const eng::SceneFileError& e) {
      result.errors.push_back(e.what());
    } catch (const std::exception& e) {
      result.errors.push_back(std::string(file) + ": " + e.what());
    }
  }
}

}  // namespace

LoadResult Load(sc_info& info, const std::filesystem::path& dir, sc_info_simple* profile) {
  LoadResult result;
  detail::Stage stage;
  ReadFiles(stage, dir, {}, result);
  // Nothing has touched the holders up to here, which is what keeps them unchanged on any error.
  if (!result.ok()) return result;
  // Applying moves the data out of the stage, so each section can be applied only once. Profile
  // sections do nothing when `profile` is null.
  for (const detail::Section& s : detail::Sections()) s.apply(stage, info, profile);
  return result;
}

LoadResult LoadProfile(sc_info_simple& profile, const std::filesystem::path& dir) {
  LoadResult result;
  detail::Stage stage;
  ReadFiles(stage, dir, detail::kProfileFile, result);
  if (!result.ok()) return result;
  for (const detail::Section& s : detail::Sections())
    if (s.profile) s.apply(stage, *stage.info, &profile);
  return result;
}

std::string DumpText(const sc_info& info, const sc_info_simple* profile) {
  Json out = Json::object();
  for (const detail::Section& s : detail::Sections()) {
    if (s.profile && !profile) continue;
    // Inside "clan": it is dumped whole.
    if (std::string_view(s.key) == "units" || std::string_view(s.key) == "armies") continue;
    const eng::TypeInfo& type = s.profile ? sc_info_simple::StaticInfo() : sc_info::StaticInfo();
    const eng::FieldInfo* f = type.FindField(s.key);
    // A section key without a declared field of that name on its holder is left out of the dump.
    if (!f) continue;
    const eng::Component* owner = s.profile ? static_cast<const eng::Component*>(profile) : &info;
    // The prefix keeps equal names apart: both holders have a "clan", dumped as "clan" and
    // "profile.clan".
    out[std::string(s.profile ? "profile." : "") + s.key] = f->dump(owner);
  }
  return out.dump(1);
}

LoadResult Save(const sc_info& info, const std::filesystem::path& dir, const sc_info_simple* profile) {
  LoadResult result;
  // Built in full before the first write, so a failure to build leaves every file as it was.
  std::map<std::string, std::string> texts;
  for (const char* file : detail::kFiles) {
    // A vector rather than a Json object, so the file's keys keep the order of Sections().
    std::vector<std::pair<std::string, Json>> members;
    for (const detail::Section& s : detail::Sections()) {
      if (std::string_view(s.file) != file) continue;
      if (s.profile && !profile) continue;
      members.emplace_back(s.key, s.dump(info, profile));
      TidyFloats(members.back().second);
    }
    // Without a profile, profile.json gets no members and the file on disk is left alone instead
    // of being emptied.
    if (members.empty()) continue;
    std::vector<std::pair<std::string, const Json*>> refs;
    // Pointers are taken only once `members` is complete, because growing the vector would move
    // its elements and leave them dangling.
    for (const auto& [k, v] : members) refs.emplace_back(k, &v);
    std::string out;
    WriteMembers(out, refs, 0);
    out += "\n";
    texts[file] = std::move(out);
  }
  // A failed write is recorded and the remaining files are still written, so the result can list
  // several errors.
  for (const auto& [file, text] : texts)
    if (!eng::File::WriteText(dir / file, text))
      result.errors.push_back(file + ": could not be written to " + dir.string());
  return result;
}

}  // namespace content_db
