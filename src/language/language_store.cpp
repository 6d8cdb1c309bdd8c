#include "language/language_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/utf.h"

namespace {

// Tests of 8 bytes at once, each giving bit 7 of every byte that passes. Exact for every
// byte (no carries between them), so First() finds the first that passes.
namespace bytes8 {
constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
constexpr uint64_t Spread(unsigned char c) { return 0x0101010101010101ull * c; }
inline uint64_t Load(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline uint64_t Zero(uint64_t w) { return ~(((w & kLow) + kLow) | w) & kHigh; }
inline uint64_t Equal(uint64_t w, unsigned char c) { return Zero(w ^ Spread(c)); }
// Bytes below c (c at most 0x80).
inline uint64_t Below(uint64_t w, unsigned char c) {
  return ~(((w & kLow) + Spread(static_cast<unsigned char>(0x80 - c))) | w) & kHigh;
}
// The place of the first passing byte (mask not 0) in memory order.
inline size_t First(uint64_t mask) {
  if constexpr (std::endian::native == std::endian::little)
    return static_cast<size_t>(std::countr_zero(mask)) / 8;
  else
    return static_cast<size_t>(std::countl_zero(mask)) / 8;
}
}  // namespace bytes8

// Raised inside the reader; the message already names the file and the place.
struct TableError {
  std::string message;
};

// A table as read, checked once its object is closed (keys may come in any order).
struct TableDraft {
  std::optional<bool> reversed;
  std::optional<long long> entries;
  bool has_languages = false;
  struct Language {
    int number;
    size_t at;  // place in the text, for messages
    std::shared_ptr<ClassString> rows;
  };
  std::vector<Language> languages;  // in file order
  size_t at = 0;
};

// Reads the table file format straight into tables. A general JSON tree would cost several
// times as much at start-up; this reads only what the format allows, so every error can
// name the key, language and row it is about.
class TableReader {
 public:
  // `rows`: the English rows expected per table (element), to make room for; may be null.
  TableReader(std::string_view text, std::string_view file_name, const std::vector<int>* rows = nullptr)
      : s_(text), rows_(rows), file_(file_name) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;  // a byte order mark some editors write
  }

  LanguageTableFile ReadFile() {
    if (Peek() != '{') Fail("", std::string("the file holds ") + Kind() + ", not an object");
    LanguageTableFile out;
    TableDraft root;
    root.at = p_;
    std::optional<std::string> table;
    bool has_elements = false;
    std::vector<std::string> keys;
    keys.reserve(4);
    Object([&](const std::string& key) {
      Once(keys, key, "");
      if (key == "table") {
        if (Peek() != '"') Fail("", std::string("\"table\" must be the table's name, a text, not ") + Kind());
        table = String();
      } else if (key == "elements") {
        has_elements = true;
        if (Peek() != '[') Fail("", std::string("\"elements\" must be a list, not ") + Kind());
        size_t i = 0;
        Array([&] {
          element_ = i;
          const std::string where = "element " + std::to_string(i++) + ": ";
          if (Peek() != '{') Fail(where, std::string("a table must be an object, not ") + Kind());
          TableDraft draft;
          draft.at = p_;
          std::vector<std::string> element_keys;
          element_keys.reserve(3);
          Object([&](const std::string& k) {
            Once(element_keys, k, where);
            if (!TableKey(k, draft, where)) Fail(where, "unknown key \"" + k + "\"");
          });
          out.tables.push_back(Build(draft, where, out));
        });
      } else if (!TableKey(key, root, "")) {
        Fail("", "unknown key \"" + key + "\"");
      }
    });
    Peek();
    // By position: a NUL byte is no end of the file.
    if (p_ < s_.size()) Syntax("text after the end of the table");
    if (!table) Fail("", "\"table\" (the table's name, a text) is missing");
    out.table = std::move(*table);
    out.is_array = has_elements;
    if (has_elements) {
      if (root.reversed || root.entries || root.has_languages)
        Fail("", "an array file holds its tables in \"elements\" only");
    } else {
      out.tables.push_back(Build(root, "", out));
    }
    return out;
  }

  // `at` is the place in the text the error is about (the current place by default).
  [[noreturn]] void Fail(const std::string& where, const std::string& what, size_t at = kHere) const {
    throw TableError{file_ + ": " + where + what + " (line " + std::to_string(Line(at == kHere ? p_ : at)) + ")"};
  }

 private:
  // ---- the format ----

  bool TableKey(const std::string& key, TableDraft& draft, const std::string& where) {
    if (key == "arabic_reversed") {
      if (Literal("true"))
        draft.reversed = true;
      else if (Literal("false"))
        draft.reversed = false;
      else
        Fail(where, std::string("\"arabic_reversed\" must be true or false, not ") + Kind());
    } else if (key == "entries") {
      draft.entries = WholeNumber(where, "\"entries\"");
    } else if (key == "languages") {
      draft.has_languages = true;
      if (Peek() != '{') Fail(where, std::string("\"languages\" must be an object, not ") + Kind());
      uint32_t seen = 0;  // language numbers given so far
      draft.languages.reserve(LanguageTables::LanguageNames().size());
      Object([&](const std::string& name) {
        const int number = LanguageTables::LanguageNumber(name);
        if (number >= 0 && ((seen >> number) & 1u)) Fail(where, "\"" + name + "\" is given twice");
        if (number < 0) Fail(where, "unknown language \"" + name + "\"");
        seen |= 1u << number;
        const size_t expected = !draft.languages.empty() ? draft.languages.front().rows->text.size()
                                : rows_ && element_ < rows_->size() ? static_cast<size_t>(std::max((*rows_)[element_], 0))
                                                                    : 0;
        draft.languages.push_back({number, p_, Rows(where, name, expected)});
      });
    } else {
      return false;
    }
    return true;
  }

  // The rows of language `name`. `expected`: rows to make room for (an earlier language's
  // count: every language has as many). Messages are composed only on failure: a table has
  // eleven languages, most of them a few rows long.
  std::shared_ptr<ClassString> Rows(const std::string& where, const std::string& name, size_t expected) {
    const auto language = [&] { return where + "language " + name + ", "; };
    if (Peek() != '[') Fail(language(), std::string("the rows must be a list of texts, not ") + Kind());
    auto entry = std::make_shared<ClassString>();
    entry->text.reserve(expected);
    Array([&] {
      auto at = [&] { return language() + "row " + std::to_string(entry->text.size()) + ": "; };
      if (Peek() != '"') Fail(at(), std::string("not a text but ") + Kind());
      const size_t start = p_;
      const std::string_view text = Text();
      if (bad_utf8_) Fail(at(), "not valid UTF-8", start);
      entry->text.emplace_back(text);  // built in place: one copy from the file
    });
    return entry;
  }

  std::shared_ptr<ClassLanguage> Build(TableDraft& d, const std::string& where, LanguageTableFile& out) const {
    const auto& names = LanguageTables::LanguageNames();
    if (!d.reversed) Fail(where, "\"arabic_reversed\" (true or false) is missing", d.at);
    if (!d.entries) Fail(where, "\"entries\" (a whole number) is missing", d.at);
    if (*d.entries < 1 || *d.entries > static_cast<long long>(names.size()))
      Fail(where, "\"entries\" is " + std::to_string(*d.entries) + ", not 1 to " + std::to_string(names.size()), d.at);
    if (!d.has_languages) Fail(where, "\"languages\" (an object) is missing", d.at);
    const size_t entries = static_cast<size_t>(*d.entries);

    std::vector<std::shared_ptr<ClassString>> given(entries);
    for (auto& l : d.languages) {
      if (static_cast<size_t>(l.number) >= entries)
        Fail(where,
             "language " + names[l.number] + " is number " + std::to_string(l.number) + ", beyond the table's " +
                 std::to_string(entries) + " entries",
             l.at);
      given[l.number] = l.rows;
    }
    if (!given[0]) Fail(where, "the English rows are missing", d.at);
    const size_t rows = given[0]->text.size();
    for (const auto& l : d.languages) {
      const size_t count = l.rows->text.size();
      if (count == rows) continue;
      const std::string at =
          where + "language " + names[l.number] + ", row " + std::to_string(std::min(count, rows)) + ": ";
      if (count < rows)
        Fail(at, "missing (English has " + std::to_string(rows) + " rows, this " + std::to_string(count) + ")", l.at);
      Fail(at, "beyond English's " + std::to_string(rows) + " rows (this has " + std::to_string(count) + ")", l.at);
    }

    out.arabic_reversed.push_back(*d.reversed);
    auto table = std::make_shared<ClassLanguage>();
    table->language.reserve(entries);
    for (size_t n = 0; n < entries; ++n) {
      const bool invert = *d.reversed && n == static_cast<size_t>(LanguageTables::kArabic);
      std::shared_ptr<ClassString> entry = given[n];
      if (!entry)  // an untranslated language shows the English rows; tables are never changed
        entry = invert ? std::make_shared<ClassString>(*given[0]) : given[0];
      if (invert)
        for (auto& text : entry->text) eng::ReverseUtf16InPlace(text);  // as Functions::InvertText
      table->language.push_back(std::move(entry));
    }
    return table;
  }

  void Once(std::vector<std::string>& seen, const std::string& key, const std::string& where) const {
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) Fail(where, "\"" + key + "\" is given twice");
    seen.push_back(key);
  }

  long long WholeNumber(const std::string& where, const std::string& what) {
    const char c = Peek();
    if (c != '-' && (c < '0' || c > '9')) Fail(where, what + " must be a whole number, not " + Kind());
    const size_t start = p_;
    if (s_[p_] == '-') ++p_;
    long long value = 0;
    bool digits = false;
    while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') {
      digits = true;
      if (value < 1000000) value = value * 10 + (s_[p_] - '0');
      ++p_;
    }
    if (!digits) Syntax("a number needs digits");
    if (p_ < s_.size() && (s_[p_] == '.' || s_[p_] == 'e' || s_[p_] == 'E'))
      Fail(where, what + " must be a whole number");
    return s_[start] == '-' ? -value : value;
  }

  // ---- JSON ----

  // Counted only for messages, so reading stays linear.
  size_t Line(size_t at) const {
    return 1 + static_cast<size_t>(std::count(s_.begin(), s_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }
  static constexpr size_t kHere = static_cast<size_t>(-1);

  [[noreturn]] void Syntax(const std::string& what) const {
    throw TableError{file_ + ": line " + std::to_string(Line(p_)) + ": bad JSON (" + what + ")"};
  }

  static bool Space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  // Skips blanks (the files indent every row, 8 bytes a step) and gives the next byte.
  char Peek() {
    using namespace bytes8;
    const char* s = s_.data();
    const size_t n = s_.size();
    size_t p = p_;
    if (p < n && Space(s[p])) {
      for (;;) {
        if (n - p < 8) {
          while (p < n && Space(s[p])) ++p;
          break;
        }
        const uint64_t w = Load(s + p);
        const uint64_t other = ~(Equal(w, ' ') | Equal(w, '\n') | Equal(w, '\r') | Equal(w, '\t')) & kHigh;
        if (other) {
          p += First(other);
          break;
        }
        p += 8;
      }
    }
    p_ = p;
    return p < n ? s[p] : '\0';
  }

  const char* Kind() {
    switch (Peek()) {
      case '"':
        return "a text";
      case '{':
        return "an object";
      case '[':
        return "a list";
      case 't':
      case 'f':
        return "a boolean";
      case 'n':
        return "null";
      case '\0':
        if (p_ < s_.size()) Syntax("a NUL byte");
        Syntax("the file ends early");
      default:
        if (s_[p_] == '-' || (s_[p_] >= '0' && s_[p_] <= '9')) return "a number";
        Syntax("not a value");
    }
  }

  bool Literal(std::string_view word) {
    if (Peek() != word[0]) return false;
    if (s_.substr(p_, word.size()) != word) Syntax("not a value");
    p_ += word.size();
    return true;
  }

  template <class OnKey>
  void Object(OnKey&& on_key) {
    ++p_;  // '{', checked by the caller
    if (Peek() == '}') {
      ++p_;
      return;
    }
    for (;;) {
      if (Peek() != '"') Syntax("expected a key in quotes");
      const std::string key = String();
      if (Peek() != ':') Syntax("expected ':' after the key \"" + key + "\"");
      ++p_;
      Peek();
      on_key(key);
      const char c = Peek();
      ++p_;
      if (c == '}') return;
      if (c != ',') {
        --p_;
        Syntax("expected ',' or '}'");
      }
    }
  }

  template <class OnItem>
  void Array(OnItem&& on_item) {
    ++p_;  // '[', checked by the caller
    if (Peek() == ']') {
      ++p_;
      return;
    }
    for (;;) {
      on_item();
      const char c = Peek();
      ++p_;
      if (c == ']') return;
      if (c != ',') {
        --p_;
        Syntax("expected ',' or ']'");
      }
    }
  }

  // Moves over the text's plain bytes (up to a quote, a backslash, a control character or
  // the end) and checks their UTF-8. An escape always writes whole letters, so checking the
  // plain runs one by one checks the whole text. The end is found first, then the run is
  // checked: each loop then leaves once per run instead of at every change of script.
  void Plain() {
    using namespace bytes8;
    const char* s = s_.data();
    const size_t n = s_.size();
    const size_t start = p_;
    size_t p = p_;
    uint64_t high = 0;  // bit 7 of the bytes passed: ASCII runs need no check
    for (;;) {
      if (n - p < 8) {
        while (p < n && !Ends(static_cast<unsigned char>(s[p]))) high |= static_cast<unsigned char>(s[p++]);
        break;
      }
      const uint64_t w = Load(s + p);
      const uint64_t ends = Below(w, 0x20) | Equal(w, '"') | Equal(w, '\\');
      if (ends) {
        high |= w;  // bytes past the end at most cost a check of the run, which stays exact
        p += First(ends);
        break;
      }
      high |= w;
      p += 8;
    }
    p_ = p;
    if (high & kHigh) CheckUtf8(start, p);
  }

  // Sets bad_utf8_ when the bytes [from, to) are not valid UTF-8.
  void CheckUtf8(size_t from, size_t to) {
    const std::string_view run = s_.substr(from, to - from);
    for (size_t i = 0; i < run.size();) {
      if (run.size() - i >= 8 && eng::Ascii8(run.data() + i)) {
        i += 8;
        continue;
      }
      const size_t len = eng::Utf8SequenceAt(run, i);
      if (len == 0) {
        bad_utf8_ = true;
        return;
      }
      i += len;
    }
  }

  static bool Ends(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

  // The text at p_ (after its opening quote, checked by the caller). bad_utf8_ tells
  // whether its bytes were valid UTF-8.
  std::string String() { return std::string(Text()); }

  // The same as a view: into the file when the text has no escapes, else into a scratch
  // string kept for the next text.
  std::string_view Text() {
    ++p_;
    bad_utf8_ = false;
    const size_t first = p_;
    Plain();
    if (p_ < s_.size() && s_[p_] == '"') {  // no escapes
      ++p_;
      return s_.substr(first, p_ - 1 - first);
    }
    p_ = first;
    std::string& out = scratch_;
    out.clear();
    for (;;) {
      const size_t start = p_;
      Plain();
      out.append(s_.data() + start, p_ - start);
      if (p_ >= s_.size()) Syntax("a text is not closed");
      const char c = s_[p_++];
      if (c == '"') return out;
      if (c != '\\') {
        --p_;
        Syntax("a control character inside a text (write \\n, \\t)");
      }
      if (p_ >= s_.size()) Syntax("a text is not closed");
      switch (s_[p_++]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          char32_t cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(p_, 2) == "\\u") {
            p_ += 2;
            const char32_t low = Hex4();
            if (low < 0xDC00 || low >= 0xE000) Syntax("a \\u surrogate pair is broken");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xD800 && cp < 0xE000) {
            Syntax("a \\u surrogate pair is broken");
          }
          eng::AppendUtf8(out, cp);
          break;
        }
        default:
          --p_;
          Syntax("an unknown escape");
      }
    }
  }

  char32_t Hex4() {
    if (s_.size() - p_ < 4) Syntax("\\u needs four hex digits");
    char32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[p_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<char32_t>(c - 'A' + 10);
      else
        Syntax("\\u needs four hex digits");
    }
    return v;
  }


  std::string_view s_;
  const std::vector<int>* rows_;
  size_t element_ = 0;  // of the table being read
  size_t p_ = 0;
  bool bad_utf8_ = false;  // of the last Text()
  std::string scratch_;    // the last text with escapes
  std::string file_;
};

std::string JoinRows(const std::vector<int>& rows) {
  std::string s;
  for (size_t i = 0; i < rows.size(); ++i) s += (i ? ", " : "") + std::to_string(rows[i]);
  return s;
}

// Checks a loaded file against what the store expects of its table.
std::optional<std::string> CheckShape(const LanguageTableFile& file, const LanguageTableShape& shape,
                                      const std::string& name) {
  if (file.is_array != shape.is_array)
    return name + ": the table must be " + (shape.is_array ? "an array (\"elements\")" : "a single table");
  if (file.tables.size() != shape.rows.size())
    return name + ": " + std::to_string(file.tables.size()) + " elements, expected " +
           std::to_string(shape.rows.size());
  for (size_t i = 0; i < file.tables.size(); ++i) {
    const std::string where = name + ": " + (shape.is_array ? "element " + std::to_string(i) + ": " : "");
    const auto& entries = file.tables[i]->language;
    if (static_cast<int>(entries.size()) != shape.entries)
      return where + "\"entries\" is " + std::to_string(entries.size()) + ", expected " + std::to_string(shape.entries);
    if (file.arabic_reversed[i] != shape.arabic_reversed)
      return where + "\"arabic_reversed\" must be " + (shape.arabic_reversed ? "true" : "false") + " for this table";
    const size_t rows = entries[0]->text.size();
    if (static_cast<int>(rows) != shape.rows[i])
      return where + "English has " + std::to_string(rows) + " rows, expected " + std::to_string(shape.rows[i]) +
             (shape.is_array ? " (rows per element: " + JoinRows(shape.rows) + ")" : "");
  }
  return std::nullopt;
}

const std::vector<std::shared_ptr<ClassLanguage>> kNoTables;

}  // namespace

std::shared_ptr<ClassLanguage> LanguageTableFile::Single() const {
  return tables.empty() ? std::make_shared<ClassLanguage>() : tables[0];
}

std::shared_ptr<ClassLanguage> LanguageTableSet::Find(std::string_view table) const {
  auto it = files.find(table);
  if (it == files.end() || it->second.is_array || it->second.tables.empty()) return nullptr;
  return it->second.tables[0];
}

const std::vector<std::shared_ptr<ClassLanguage>>& LanguageTableSet::FindArray(std::string_view table) const {
  auto it = files.find(table);
  if (it == files.end() || !it->second.is_array) return kNoTables;
  return it->second.tables;
}

const std::vector<std::string>& LanguageTables::LanguageNames() {
  static const std::vector<std::string> names = {"English", "Russian", "Chinese", "Japanese", "Portuguese", "Spanish",
                                                 "Arabic",  "Turkish", "German",  "French",   "Italian",    "Thai"};
  return names;
}

int LanguageTables::LanguageNumber(std::string_view name) {
  const auto& names = LanguageNames();
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Every table file: its shape and whether its Arabic entry is stored reversed. A table not
// written yet can be marked required = false: a missing file then reads as an empty table.
const std::vector<LanguageTableShape>& LanguageTables::Shapes() {
  static const std::vector<LanguageTableShape> shapes = [] {
    struct Row {
      std::string_view table;
      bool reversed;
      int entries;
      std::vector<int> rows;
      bool is_array = false;
      bool required = true;
    };
    const bool R = true, W = false;  // Arabic reversed / as written
    const std::vector<Row> rows = {
        // Names of the languages in their own script, one entry.
        {"menu_language", W, 1, {12}},
        // Modes, maps and clans.
        {"mod", R, 11, {6}},
        {"game_mod", R, 11, {9}},
        {"global_mod", R, 11, {6}},
        {"map", R, 11, {6}},
        {"clan_name", W, 11, {27}},
        // Unit types, nations, titles, teams, unit names.
        {"unit_type", W, 11, {62}},
        {"unit_nation", R, 11, {9}},
        {"unit_title", W, 11, {23}},
        {"team_name", R, 11, {6}},
        {"unit_name", W, 11, {680}},
        // Skills.
        {"base_skills", R, 11, {5}},
        {"skills", R, 11, {30}},
        {"base_skills_info", R, 11, {5}},
        {"skills_info", R, 11, {30}},
        {"skills_type", R, 11, {6}},
        {"skills_experience", R, 11, {10}},
        {"skill_man_type", R, 11, {12}},
        // Object condition, health and level.
        {"object_condition", R, 11, {32}},
        {"object_health", R, 11, {3}},
        {"window_level", R, 11, {8}},
        // Time and common words.
        {"time", W, 4, {4}},
        {"week", W, 11, {7}},
        {"mounth", W, 11, {12}},
        {"other", R, 11, {38}},
        // Shops, town places, inventory.
        {"entrance", R, 12, {11}},
        {"entrance_info", W, 4, {11}},
        {"shop_objects", R, 11, {4, 8, 2, 2, 4, 2}, true},
        {"object_info", R, 11, {15}},
        {"inventory", R, 11, {3}},
        // Object names.
        {"object_name", R, 11, {150}},
        // Interface tables: menus, battle windows, campaign windows. The advisor's and the
        // product kinds' Arabic rows are English texts, so they stay as written.
        {"game_menu", R, 11, {7}},
        {"fight", R, 11, {2}},
        {"helpbox", R, 11, {3}},
        {"landscape", R, 11, {11}},
        {"menu", R, 11, {7}},
        {"menu_question", R, 11, {3}},
        {"menu_button", R, 11, {16}},
        {"menu_options", R, 11, {60}},
        {"menu_window", R, 11, {62}},
        {"gwn_help", R, 11, {37}},
        {"gwn_help_simple", R, 11, {21}},
        {"gwn_war", R, 11, {3}},
        {"gwn_profit", R, 11, {22}},
        {"gwn_mail", R, 11, {4}},
        {"gwn_other", R, 11, {136}},
        {"global_menu", R, 11, {8}},
        {"gwn_town", R, 11, {15}},
        {"gwn_open_windows", R, 11, {8, 5, 1, 2}, true},
        {"gwn_town_loss", R, 11, {3}},
        {"gwn_town_loss_button", R, 11, {3}},
        {"gwn_army", R, 11, {9}},
        {"gwn_king", R, 11, {9}},
        {"gwn_info", R, 11, {36}},
        {"gwn_dialog", R, 11, {215}},
        {"gwn_difficulty", R, 11, {5}},
        {"gwn_bisnes", R, 11, {6}},
        {"gwn_siege_shop", R, 11, {4}},
        {"gwn_spirit", R, 11, {3}},
        {"gwn_create_buisnese", R, 11, {15}},
        {"gwn_war_reason", R, 11, {13}},
        {"gwn_advisor", W, 11, {27}},
        {"gwn_start_history", R, 11, {9}},
        {"product_type", W, 11, {22}},
    };
    std::vector<LanguageTableShape> out;
    for (const auto& r : rows) out.push_back({r.table, r.is_array, r.entries, r.rows, r.reversed, r.required});
    return out;
  }();
  return shapes;
}

const LanguageTableShape* LanguageTables::FindShape(std::string_view table) {
  for (const auto& s : Shapes())
    if (s.table == table) return &s;
  return nullptr;
}

namespace {

std::optional<LanguageTableFile> ParseTable(std::string_view json, std::string_view file_name, std::string* error,
                                            const std::vector<int>* rows) {
  try {
    return TableReader(json, file_name, rows).ReadFile();
  } catch (const TableError& e) {
    if (error) *error = e.message;
  } catch (const std::exception& e) {  // out of memory and the like; a file never takes the game down
    if (error) *error = std::string(file_name) + ": " + e.what();
  }
  return std::nullopt;
}

// The whole of a regular file, read into `buffer` (kept between the files of a folder, so a
// folder of small tables allocates and copies it once): its length, or nothing when the file
// is not there, is no regular file or could not be opened or read; the caller then asks the
// slower way, which tells which it was. `name` is relative to the folder `dir` is open on
// (AT_FDCWD: to the working folder), so a folder's files skip walking its path each time.
std::optional<size_t> ReadInto(int dir, const char* name, std::string& buffer) {
  // Non-blocking: a pipe under the name must not hold the game (it is no table file).
  const int fd = ::openat(dir, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  const size_t expected = static_cast<size_t>(st.st_size);
  size_t size = 0;
  for (;;) {
    if (buffer.size() < size + 1) buffer.resize(std::max<size_t>(expected + 1, buffer.size() * 2));
    const size_t asked = buffer.size() - size;
    const ssize_t n = ::read(fd, buffer.data() + size, asked);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
    // The whole file as its size said and less than asked: its end, without one more read.
    if (expected > 0 && size == expected && static_cast<size_t>(n) < asked) break;
  }
  ::close(fd);
  return size;
}

// LoadFile of `file`, opened as `name_in_dir` relative to `dir`; `rows` as for TableReader.
std::optional<LanguageTableFile> LoadFileAt(int dir, const char* name_in_dir, const std::filesystem::path& file,
                                            std::string* error, std::string& buffer, const std::vector<int>* rows) {
  const std::string name = file.filename().string();
  std::string_view text;
  std::optional<std::string> slow;
  if (const auto size = ReadInto(dir, name_in_dir, buffer)) {
    text = std::string_view(buffer.data(), *size);
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      if (error) *error = file.string() + ": the table file is missing";
      return std::nullopt;
    }
    slow = eng::File::ReadText(file);
    if (!slow) {
      if (error) *error = file.string() + ": the table file cannot be read";
      return std::nullopt;
    }
    text = *slow;
  }
  auto table = ParseTable(text, name, error, rows);
  if (table && table->table != file.stem().string()) {
    if (error)
      *error =
          name + ": \"table\" is \"" + table->table + "\", but the file is named for \"" + file.stem().string() + "\"";
    return std::nullopt;
  }
  return table;
}

// The folder open for openat, closed at the end of the scope; AT_FDCWD when it cannot be
// opened (the full paths are used then, and their errors reported as usual).
class OpenFolder {
 public:
  explicit OpenFolder(const std::filesystem::path& dir)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<LanguageTableFile> LanguageTables::Parse(std::string_view json, std::string_view file_name,
                                                       std::string* error) {
  return ParseTable(json, file_name, error, nullptr);
}

std::optional<LanguageTableFile> LanguageTables::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::string buffer;
  return LoadFile(file, error, buffer);
}

std::optional<LanguageTableFile> LanguageTables::LoadFile(const std::filesystem::path& file, std::string* error,
                                                          std::string& buffer) {
  return LoadFileAt(AT_FDCWD, file.c_str(), file, error, buffer, nullptr);
}

LanguageTableSet LanguageTables::LoadAll(const std::filesystem::path& dir) {
  LanguageTableSet set;
  std::string buffer;  // one for every file
  const OpenFolder folder(dir);
  for (const auto& shape : Shapes()) {
    const std::string file_name = std::string(shape.table) + ".json";
    const std::filesystem::path path = dir / file_name;
    std::error_code ec;
    if (!shape.required && !std::filesystem::exists(path, ec)) continue;
    std::string error;
    auto file = LoadFileAt(folder.open() ? folder.fd() : AT_FDCWD, folder.open() ? file_name.c_str() : path.c_str(),
                           path, &error, buffer, &shape.rows);
    if (!file) {
      set.errors.push_back(error);
      continue;
    }
    const std::string name = path.filename().string();
    if (auto bad = CheckShape(*file, shape, name)) {
      set.errors.push_back(*bad);
      continue;
    }
    set.files.emplace(std::string(shape.table), std::move(*file));
  }
  return set;
}

namespace {
std::map<std::filesystem::path, std::shared_ptr<const LanguageTableSet>>& Cache() {
  static std::map<std::filesystem::path, std::shared_ptr<const LanguageTableSet>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const LanguageTableSet> LanguageTables::Cached(const std::filesystem::path& dir) {
  auto& slot = Cache()[dir.lexically_normal()];
  if (!slot) {
    auto set = std::make_shared<LanguageTableSet>(LoadAll(dir));
    for (const auto& e : set->errors) eng::LogError("Text tables: " + e);
    slot = std::move(set);
  }
  return slot;
}

std::shared_ptr<const LanguageTableSet> LanguageTables::Reload(const std::filesystem::path& dir) {
  Cache().erase(dir.lexically_normal());
  return Cached(dir);
}

void LanguageTables::ClearCache() { Cache().clear(); }
