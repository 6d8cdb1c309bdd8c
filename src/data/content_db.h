#pragma once
// The campaign's content database: the authored clans, unit types, objects, rule tables and
// menu lists under content/campaign/, read into the campaign database "Info" (and the
// profile lists into "InfoSimple") by the same field declarations the scene files use,
// written back in the same form, and checked for the shape the game relies on.
//
// Files (docs/content.md describes them): clans.json, units.json, objects.json,
// tables.json, profile.json. Each is one JSON object whose keys are field names of sc_info
// (or sc_info_simple for profile.json); a record leaves out the fields that keep their
// defaults. Two keys are special: "objects" is sparse (an object of index -> record; a gap
// is an inert placeholder) and "units" holds each clan's unit types by clan index.
#include <filesystem>
#include <string>
#include <vector>

class sc_info;
class sc_info_simple;

namespace content_db {

// The content folder of the campaign, under the game's content folder.
std::filesystem::path DefaultDir();
// The language tables the check reads, under the game's content folder.
std::filesystem::path DefaultLanguageDir();

// The object row name of an unauthored object: an empty row of the object_name table.
inline constexpr int kEmptyObjectNameRow = 68;

struct LoadResult {
  // One line per problem, naming the file and the place inside it; empty on success.
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// Reads every file of `dir`. On any error nothing of `info` or `profile` is changed: all
// files are read into a staging copy first. `profile` may be null (its file is then still
// read and checked for form). Gaps in the sparse object list become placeholders.
LoadResult Load(sc_info& info, const std::filesystem::path& dir, sc_info_simple* profile = nullptr);

// Reads only the menus' lists (profile.json) into `profile`, with the same guarantee.
LoadResult LoadProfile(sc_info_simple& profile, const std::filesystem::path& dir);

// Writes the content fields of `info` (and `profile`, when given) to `dir` in the form Load
// reads, each file replaced atomically. Placeholder objects are left out.
LoadResult Save(const sc_info& info, const std::filesystem::path& dir, const sc_info_simple* profile = nullptr);

// Every content field in full (defaults included, through the holders' own field
// declarations), for comparing two databases.
std::string DumpText(const sc_info& info, const sc_info_simple* profile = nullptr);

// One broken rule of the content.
struct Problem {
  std::string file;    // "objects.json", or the language table's file
  std::string record;  // "objects[817]", "clan[4].units[70].armor"
  std::string rule;    // what is wrong
  std::string Text() const { return file + ": " + record + ": " + rule; }
};

// Checks the loaded content: fixed indexes, list lengths, references between records and
// to the text tables of `language_dir` (every table with its 11 languages and row count).
// An empty language_dir skips the text checks. Empty result: the content is sound.
std::vector<Problem> Check(const sc_info& info, const sc_info_simple* profile = nullptr,
                           const std::filesystem::path& language_dir = DefaultLanguageDir());

// Load into fresh holders and Check: load errors come back as problems of their file.
std::vector<Problem> CheckDir(const std::filesystem::path& dir,
                              const std::filesystem::path& language_dir = DefaultLanguageDir());

}  // namespace content_db
