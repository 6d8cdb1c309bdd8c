#pragma once
// Loading of the text tables from content/language/*.json (one file per table field of
// sc_language). Parsed tables are cached per folder for the life of the process, so every
// scene's store shares one parse.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/language_records.h"

// The content of one table file.
struct LanguageTableFile {
  std::string table;  // the field name, e.g. "clan_name"
  bool is_array = false;
  // One table for a single field; the elements, in order, for an array field.
  std::vector<std::shared_ptr<ClassLanguage>> tables;
  // Per table: its Arabic entry was reversed at load ("arabic_reversed" in the file).
  std::vector<bool> arabic_reversed;

  // The table of a single field (tables[0]); an empty table when there is none.
  std::shared_ptr<ClassLanguage> Single() const;
};

// The expected shape of a table file, checked by LoadAll.
struct LanguageTableShape {
  std::string_view table;
  bool is_array = false;
  int entries = 11;              // language entries per table (or per element)
  std::vector<int> rows;         // English rows: one value for a single table, one per element
  bool arabic_reversed = false;  // the Arabic entry is stored reversed
  bool required = true;          // false: not written yet; a missing file is an empty table
};

// Everything loaded from one folder.
struct LanguageTableSet {
  std::map<std::string, LanguageTableFile, std::less<>> files;  // by table name
  std::vector<std::string> errors;                              // one message per failed file

  // The table of a single field, or nullptr when it was not loaded.
  std::shared_ptr<ClassLanguage> Find(std::string_view table) const;
  // The elements of an array field (empty when not loaded).
  const std::vector<std::shared_ptr<ClassLanguage>>& FindArray(std::string_view table) const;
};

class LanguageTables {
 public:
  // Language names in table order: 0 English ... 10 Italian, 11 Thai.
  static const std::vector<std::string>& LanguageNames();
  // The number of a language name as written in table files; -1 when unknown.
  static int LanguageNumber(std::string_view name);
  static constexpr int kArabic = 6;

  // Every table file the store knows, with its shape; required ones must exist.
  static const std::vector<LanguageTableShape>& Shapes();
  static const LanguageTableShape* FindShape(std::string_view table);

  // Reads one table file and checks its format (not its shape: see LoadAll). The file's
  // "table" must be its own name. On failure returns nothing and sets *error (if given) to
  // a message naming the file and, where they apply, the element, language, row and line.
  // Languages the file leaves out hold the English rows; the Arabic entry of a table
  // marked "arabic_reversed" comes back reversed. Untranslated entries may share one
  // ClassString with English: tables are read-only.
  static std::optional<LanguageTableFile> LoadFile(const std::filesystem::path& file, std::string* error);
  // The same reading the file into `buffer`, which a caller loading many files keeps.
  static std::optional<LanguageTableFile> LoadFile(const std::filesystem::path& file, std::string* error,
                                                   std::string& buffer);
  // The same from text; `file_name` is used in messages only.
  static std::optional<LanguageTableFile> Parse(std::string_view json, std::string_view file_name, std::string* error);

  // Loads every known table of the folder and checks it against its shape. A failed file
  // is reported in `errors` and left out; a missing file of a table that is not required
  // yet is no error. Files the store does not know are ignored.
  static LanguageTableSet LoadAll(const std::filesystem::path& dir);

  // LoadAll of the folder, once per process; later calls return the same set. Errors are
  // logged when the folder is first loaded.
  static std::shared_ptr<const LanguageTableSet> Cached(const std::filesystem::path& dir);
  // Drops the folder's cached set and loads it again (the editor's rebuild command).
  static std::shared_ptr<const LanguageTableSet> Reload(const std::filesystem::path& dir);
  // Forgets every cached folder (tests that rewrite files).
  static void ClearCache();
};
