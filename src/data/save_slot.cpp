#include "data/save_slot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/io/utf.h"
#include "engine/io/xml.h"
#include "engine/math/mathf.h"

namespace fs = std::filesystem;

namespace save_slot {

namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// A list entry's element name: a prefix, '_' and its index ("u_12").
bool IsEntryName(std::string_view name) {
  const size_t bar = name.rfind('_');
  if (bar == std::string_view::npos || bar + 1 == name.size()) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(bar) + 1, name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The readers take the first of two entries with one index, so the second one's data would
// be lost at the next save: such a file is damaged.
void RefuseDuplicateEntries(const Source& s) {
  std::vector<pugi::xml_node> open{s.root};
  std::unordered_set<std::string_view> seen;
  while (!open.empty()) {
    const pugi::xml_node parent = open.back();
    open.pop_back();
    seen.clear();
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      open.push_back(child);
      const std::string_view name = child.name();
      if (IsEntryName(name) && !seen.insert(name).second) {
        std::string path;
        for (pugi::xml_node n = parent; n && n.type() == pugi::node_element; n = n.parent())
          path = path.empty() ? std::string(n.name()) : std::string(n.name()) + "/" + path;
        throw SlotDamaged(s.file, "two entries \"" + std::string(name) + "\" in " + path);
      }
    }
  }
}

}  // namespace

std::string FileName(std::string_view prefix, int slot) { return std::string(prefix) + std::to_string(slot) + ".xml"; }

std::string Key(int slot, std::string_view name) { return std::to_string(slot) + std::string(name); }

int ReadSlotIndex() {
  int index = eng::Settings::GetInt("save_index", 0);
  if (index < 0 || index >= kSlots) {
    eng::LogWarning("save_index " + std::to_string(index) + " is outside 0..9; using " +
                    std::to_string(index < 0 ? 0 : kSlots - 1));
    index = index < 0 ? 0 : kSlots - 1;
  }
  return index;
}

int SaveFlag(int slot) {
  const std::string key = Key(slot, "save");
  if (std::optional<int> flag = eng::Settings::FindInt(key)) return *flag;
  if (eng::Settings::HasKey(key))
    eng::LogWarning("Save: slot " + std::to_string(slot) + "'s \"save\" setting is not a whole number; " +
                    "its files decide");
  // The flag lives in the settings file, which can be lost or damaged on its own; files with
  // content were written by a save, so the slot is taken as saved rather than opened as new.
  for (const char* prefix : kPrefixes) {
    std::optional<std::string> text = eng::File::ReadText(FileName(prefix, slot));
    if (text && !Trim(*text).empty()) {
      eng::LogWarning("Save: slot " + std::to_string(slot) + " has no \"save\" setting but its files hold a " +
                      "campaign; it is taken as saved");
      return 1;
    }
  }
  return 0;
}

bool IsSaved(int slot) { return SaveFlag(slot) == 1; }

std::string Encode(std::string_view text) { return eng::Base64Encode(text); }

std::optional<std::string> Decode(std::string_view text) { return eng::Base64DecodeText(text); }

namespace {

// "root/cl_0/u_3" for messages.
std::string PathOf(pugi::xml_node node) {
  std::string path;
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    path = path.empty() ? std::string(n.name()) : std::string(n.name()) + "/" + path;
  return path;
}

[[noreturn]] void Missing(const Source& s, pugi::xml_node node, const std::string& what) {
  throw SlotDamaged(s.file, "missing " + what + " in " + PathOf(node));
}

[[noreturn]] void NotNumber(const Source& s, pugi::xml_node node, const std::string& what, std::string_view text) {
  throw SlotDamaged(s.file, what + " of " + PathOf(node) + " is not a number: \"" + std::string(text) + "\"");
}

// The writers never write NaN or infinity, so one in a file is damage, not a value to use.
float ParseFloatOr(const Source& s, pugi::xml_node node, const std::string& what, std::string_view text) {
  if (auto v = eng::ParseFloat(text)) {
    if (std::isfinite(*v)) return *v;
    throw SlotDamaged(s.file, what + " of " + PathOf(node) + " is not a finite number: \"" + std::string(text) + "\"");
  }
  NotNumber(s, node, what, text);
}

}  // namespace

void Open(Source& out, std::string_view prefix, int slot, bool old_type, bool require_saved,
          std::string_view old_marker) {
  out.file = FileName(prefix, slot);
  out.slot = slot;
  out.doc.reset();
  out.root = {};
  DropIndex(out);
  out.staged.reset();
  out.empty_file = false;
  if (require_saved && !IsSaved(slot)) {
    out.form = Form::New;
    return;
  }
  std::optional<std::string> text = old_type ? std::nullopt : eng::File::ReadText(out.file);
  // Only a file that is not there falls back to the older form; one that is there and
  // cannot be read (a folder in its place, no permission) would load that part as zeros.
  if (!text && !old_type && eng::File::Exists(out.file))
    throw SlotDamaged(out.file, "the file is there but cannot be read");
  out.empty_file = text && Trim(*text).empty();
  if (!text || Trim(*text).empty()) {
    if (text && require_saved && !old_marker.empty() && !OldHas(slot, old_marker))
      throw SlotDamaged(out.file, "the file is empty, and the slot holds no older stored form of it");
    out.form = Form::Old;
    return;
  }
  std::optional<std::string> xml = Decode(Trim(*text));
  if (!xml) throw SlotDamaged(out.file, "the file is not Base64 text");
  std::string error;
  if (!eng::XmlParse(out.doc, *xml, &error)) throw SlotDamaged(out.file, "the document does not parse: " + error);
  out.root = out.doc.document_element();
  if (std::string_view(out.root.name()) != "root")
    throw SlotDamaged(out.file, "the root element is \"" + std::string(out.root.name()) + "\", not \"root\"");
  RefuseDuplicateEntries(out);
  out.form = Form::Xml;
}

bool WritesFile(std::string_view prefix, int slot, bool old_type) {
  return !old_type && eng::File::Exists(FileName(prefix, slot));
}

// ---- checked reading ----

// ---- the look-up index ----
//
// The readers ask for children and attributes by name, in about the order the writers
// wrote them. pugixml's look-up scans from the first item each time, with a library call
// per item passed: reading a parent with thousands of children that way is quadratic.
// Here a parent with many children, and the element whose attributes are being read, are
// read once into a list in document order; a long list is searched through a table by
// name, and the entry after the last one found is tried first. Every answer is still the
// one pugixml's scan gives (the first item of the name), whatever the file holds.

struct Index {
  template <class Item>
  struct List {
    struct Entry {
      const char* name;
      const char* value;  // attributes only
      Item item;
      uint64_t hash;
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> by_name;  // long lists: positions in entries + 1 by name hash, 0 free
    bool unique = true;             // no two entries share a name
    size_t next = 0;                // the entry after the last one found
  };
  // Parents with many children.
  std::unordered_map<const void*, List<pugi::xml_node>> children;
  // The parent asked last and its list (null for few children).
  pugi::xml_node last_parent;
  List<pugi::xml_node>* last_children = nullptr;
  // The element whose attributes were asked last.
  pugi::xml_node element;
  List<pugi::xml_attribute> attributes;
};

namespace {

// Up to this many items a plain scan is as quick as a table.
constexpr size_t kScanUpTo = 16;

uint64_t HashName(const char* name) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (; *name; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
  return h;
}

bool Same(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// Handle identity, and the null handle, without a library call each: a handle is one
// pointer, so equal bytes are the same node.
static_assert(sizeof(pugi::xml_node) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_node>);
static_assert(sizeof(pugi::xml_attribute) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_attribute>);
template <class Handle>
bool Is(const Handle& a, const Handle& b) {
  return std::memcmp(&a, &b, sizeof(Handle)) == 0;
}
template <class Handle>
bool IsNull(const Handle& a) {
  static const Handle null;
  return Is(a, null);
}

void Add(Index::List<pugi::xml_node>& l, pugi::xml_node c) {
  const char* name = c.name();
  l.entries.push_back({name, nullptr, c, HashName(name)});
}
void Add(Index::List<pugi::xml_attribute>& l, pugi::xml_attribute a) {
  const char* name = a.name();
  l.entries.push_back({name, a.value(), a, HashName(name)});
}
pugi::xml_node Next(pugi::xml_node n) { return n.next_sibling(); }
pugi::xml_attribute Next(pugi::xml_attribute a) { return a.next_attribute(); }

template <class Item>
void Fill(Index::List<Item>& l, Item first) {
  l.entries.clear();
  l.by_name.clear();
  l.unique = true;
  l.next = 0;
  for (Item i = first; !IsNull(i); i = Next(i)) Add(l, i);
  const auto& e = l.entries;
  if (e.size() <= kScanUpTo) {
    for (size_t i = 1; i < e.size() && l.unique; ++i)
      for (size_t j = 0; j < i; ++j)
        if (e[i].hash == e[j].hash && Same(e[i].name, e[j].name)) l.unique = false;
    return;
  }
  size_t size = 2;
  while (size < 2 * e.size()) size *= 2;
  l.by_name.assign(size, 0);
  const size_t mask = size - 1;
  for (uint32_t i = 0; i < e.size(); ++i) {
    if (!*e[i].name) continue;  // pugixml never matches an item without a name
    size_t at = e[i].hash & mask;
    while (l.by_name[at] && !Same(e[l.by_name[at] - 1].name, e[i].name)) at = (at + 1) & mask;
    if (l.by_name[at])
      l.unique = false;  // a later one of the name: never the answer
    else
      l.by_name[at] = i + 1;
  }
}

template <class Item>
const typename Index::List<Item>::Entry* Lookup(Index::List<Item>& l, const char* name) {
  if (!*name) return nullptr;
  const auto& e = l.entries;
  size_t found = e.size();
  if (l.unique && l.next < e.size() && Same(e[l.next].name, name)) {
    found = l.next;
  } else if (l.by_name.empty()) {
    for (size_t i = 0; i < e.size() && found == e.size(); ++i)
      if (Same(e[i].name, name)) found = i;
  } else {
    const size_t mask = l.by_name.size() - 1;
    for (size_t at = HashName(name) & mask; l.by_name[at]; at = (at + 1) & mask)
      if (Same(e[l.by_name[at] - 1].name, name)) {
        found = l.by_name[at] - 1;
        break;
      }
  }
  if (found == e.size()) return nullptr;
  l.next = found + 1;
  return &e[found];
}

// More than kScanUpTo children.
bool Many(pugi::xml_node parent) {
  size_t n = 0;
  for (pugi::xml_node c = parent.first_child(); !IsNull(c) && n <= kScanUpTo; c = c.next_sibling()) ++n;
  return n > kScanUpTo;
}

Index& IndexOf(const Source& s) {
  if (!s.index) s.index = std::make_shared<Index>();
  return *s.index;
}

// The first attribute of the name, as node.attribute(name) finds it; null when none. Valid
// until the next question about another element.
const Index::List<pugi::xml_attribute>::Entry* AttrOf(const Source& s, pugi::xml_node node, const char* name) {
  Index& x = IndexOf(s);
  if (!Is(node, x.element)) {
    x.element = node;
    Fill(x.attributes, node.first_attribute());
  }
  return Lookup(x.attributes, name);
}

}  // namespace

pugi::xml_node Find(const Source& s, pugi::xml_node parent, const std::string& name) {
  if (IsNull(parent) || name.empty()) return {};
  Index& x = IndexOf(s);
  if (!Is(parent, x.last_parent)) {
    x.last_parent = parent;
    x.last_children = nullptr;
    const void* key = parent.internal_object();
    if (auto it = x.children.find(key); it != x.children.end()) {
      x.last_children = &it->second;
    } else if (Many(parent)) {
      x.last_children = &x.children[key];
      Fill(*x.last_children, parent.first_child());
    }
  }
  if (!x.last_children) return parent.child(name.c_str());
  const auto* c = Lookup(*x.last_children, name.c_str());
  return c ? c->item : pugi::xml_node();
}

pugi::xml_attribute FindAttr(const Source& s, pugi::xml_node node, const char* name) {
  const auto* a = AttrOf(s, node, name);
  return a ? a->item : pugi::xml_attribute();
}

void DropIndex(const Source& s) { s.index.reset(); }

const std::string& Indexed::operator()(size_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  text_.resize(keep_);
  text_.append(digits, end);
  return text_;
}

pugi::xml_node Child(const Source& s, pugi::xml_node parent, const std::string& name) {
  pugi::xml_node c = Find(s, parent, name);
  if (!c) Missing(s, parent, "element \"" + name + "\"");
  return c;
}

namespace {

std::string AttrWhat(const char* attr) { return std::string("attribute \"") + attr + "\""; }

// The attribute's text, or SlotDamaged naming it. The message is built only for a miss:
// the readers ask for hundreds of thousands of attributes.
const char* NeedAttr(const Source& s, pugi::xml_node node, const char* attr) {
  const auto* a = AttrOf(s, node, attr);
  if (!a) Missing(s, node, AttrWhat(attr));
  return a->value;
}

// Plain decimal text of up to nine digits, the form every writer uses, without the general
// parser's trimming; anything else goes to it, so the result is always ParseInt's.
std::optional<int> QuickInt(const char* text) {
  const char* p = text;
  const bool minus = *p == '-';
  if (minus) ++p;
  int v = 0, digits = 0;
  for (; *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits) v = v * 10 + (*p - '0');
  if (*p || digits == 0) return eng::ParseInt(text);
  return minus ? -v : v;
}

int IntOf(const Source& s, pugi::xml_node node, const char* attr, const char* text) {
  if (auto v = QuickInt(text)) return *v;
  NotNumber(s, node, AttrWhat(attr), text);
}

}  // namespace

int Int(const Source& s, pugi::xml_node node, const char* attr) {
  return IntOf(s, node, attr, NeedAttr(s, node, attr));
}

float Float(const Source& s, pugi::xml_node node, const char* attr) {
  const char* text = NeedAttr(s, node, attr);
  return ParseFloatOr(s, node, AttrWhat(attr), text);
}

bool Bool(const Source& s, pugi::xml_node node, const char* attr) {
  if (auto v = eng::ParseBool(NeedAttr(s, node, attr))) return *v;
  throw SlotDamaged(s.file, AttrWhat(attr) + " of " + PathOf(node) + " is not true or false");
}

std::string Text(const Source& s, pugi::xml_node node, const char* attr) { return NeedAttr(s, node, attr); }

int TextInt(const Source& s, pugi::xml_node node) {
  const char* text = node.text().get();
  if (auto v = QuickInt(text)) return *v;
  NotNumber(s, node, "the text", text);
}

bool TextBool(const Source& s, pugi::xml_node node) {
  if (auto v = eng::ParseBool(node.text().get())) return *v;
  throw SlotDamaged(s.file, "the text of " + PathOf(node) + " is not true or false");
}

namespace {

[[noreturn]] void OutOfRange(const Source& s, const std::string& what, int v, int lo, int hi) {
  throw SlotDamaged(s.file, what + " is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." +
                                std::to_string(hi));
}

}  // namespace

int IntIn(const Source& s, pugi::xml_node node, const char* attr, int lo, int hi) {
  const int v = Int(s, node, attr);
  if (v < lo || v > hi) OutOfRange(s, std::string("attribute \"") + attr + "\" of " + PathOf(node), v, lo, hi);
  return v;
}

int TextIntIn(const Source& s, pugi::xml_node node, int lo, int hi) {
  const int v = TextInt(s, node);
  if (v < lo || v > hi) OutOfRange(s, "the text of " + PathOf(node), v, lo, hi);
  return v;
}

int OldIntIn(const Source& s, std::string_view name, int lo, int hi) {
  const int v = OldInt(s.slot, name);
  if (v < lo || v > hi) OutOfRange(s, "stored setting " + Key(s.slot, name), v, lo, hi);
  return v;
}

std::optional<int> OptInt(const Source& s, pugi::xml_node node, const char* attr) {
  const auto* a = AttrOf(s, node, attr);
  if (!a) return std::nullopt;
  return IntOf(s, node, attr, a->value);
}

std::optional<float> OptFloat(const Source& s, pugi::xml_node node, const char* attr) {
  const auto* a = AttrOf(s, node, attr);
  if (!a) return std::nullopt;
  return ParseFloatOr(s, node, AttrWhat(attr), a->value);
}

// ---- walks in document order ----

std::optional<long long> NameIndex(const char* name, std::string_view prefix) {
  // Called for every child and attribute a walk passes: no library call.
  for (char c : prefix)
    if (*name++ != c) return std::nullopt;
  const char* p = name;
  const bool minus = *p == '-';
  if (minus) ++p;
  // "0", or digits without a leading zero; "-0" is never written.
  if (*p < '0' || *p > '9' || (*p == '0' && (minus || p[1]))) return std::nullopt;
  long long v = 0;
  for (int digits = 0; *p; ++p, ++digits) {
    if (*p < '0' || *p > '9' || digits == 18) return std::nullopt;
    v = v * 10 + (*p - '0');
  }
  return minus ? -v : v;
}

void IndexedChildren(pugi::xml_node parent, std::string_view prefix, std::vector<pugi::xml_node>& out) {
  IndexedChildren(parent, {{prefix, &out}});
}

void IndexedChildren(pugi::xml_node parent, std::initializer_list<ChildList> lists) {
  for (const ChildList& l : lists) std::fill(l.out->begin(), l.out->end(), pugi::xml_node());
  for (pugi::xml_node c = parent.first_child(); !IsNull(c); c = c.next_sibling()) {
    const char* name = c.name();
    for (const ChildList& l : lists) {
      const std::optional<long long> n = NameIndex(name, l.prefix);
      if (!n) continue;
      std::vector<pugi::xml_node>& out = *l.out;
      if (*n >= 0 && static_cast<size_t>(*n) < out.size() && IsNull(out[static_cast<size_t>(*n)]))
        out[static_cast<size_t>(*n)] = c;
      break;
    }
  }
}

void AttrTexts(pugi::xml_node node, std::initializer_list<const char*> names, const char** out) {
  const char* const* wanted = names.begin();
  const size_t count = names.size();
  std::fill(out, out + count, nullptr);
  // Names given in the writers' order match at `next` nearly always.
  size_t left = count, next = 0;
  for (pugi::xml_attribute a = node.first_attribute(); left && !IsNull(a); a = a.next_attribute()) {
    const char* name = a.name();
    for (size_t tried = 0, i = next; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1) {
      if (out[i] || !Same(name, wanted[i])) continue;
      out[i] = a.value();
      --left;
      next = i + 1 == count ? 0 : i + 1;
      break;
    }
  }
}

void IndexedAttrTexts(pugi::xml_node node, std::string_view prefix, std::vector<const char*>& out) {
  std::fill(out.begin(), out.end(), nullptr);
  for (pugi::xml_attribute a = node.first_attribute(); !IsNull(a); a = a.next_attribute()) {
    const std::optional<long long> k = NameIndex(a.name(), prefix);
    if (k && *k >= 0 && static_cast<size_t>(*k) < out.size() && !out[static_cast<size_t>(*k)])
      out[static_cast<size_t>(*k)] = a.value();
  }
}

void MissingAttr(const Source& s, pugi::xml_node node, const char* attr) { Missing(s, node, AttrWhat(attr)); }

int IntValue(const Source& s, pugi::xml_node node, const char* attr, const char* text) {
  if (!text) MissingAttr(s, node, attr);
  return IntOf(s, node, attr, text);
}

int IndexedIntValue(const Source& s, pugi::xml_node node, std::string_view prefix, size_t k, const char* text) {
  if (text)
    if (auto v = QuickInt(text)) return *v;
  const std::string name = std::string(prefix) + std::to_string(k);
  return IntValue(s, node, name.c_str(), text);
}

int IntValueIn(const Source& s, pugi::xml_node node, const char* attr, const char* text, int lo, int hi) {
  const int v = IntValue(s, node, attr, text);
  if (v < lo || v > hi) OutOfRange(s, std::string("attribute \"") + attr + "\" of " + PathOf(node), v, lo, hi);
  return v;
}

float FloatValue(const Source& s, pugi::xml_node node, const char* attr, const char* text) {
  if (!text) MissingAttr(s, node, attr);
  return ParseFloatOr(s, node, AttrWhat(attr), text);
}

bool BoolValue(const Source& s, pugi::xml_node node, const char* attr, const char* text) {
  if (!text) MissingAttr(s, node, attr);
  // The writers' spelling first; anything else as the general parser takes it.
  if (Same(text, "true")) return true;
  if (Same(text, "false")) return false;
  if (auto v = eng::ParseBool(text)) return *v;
  throw SlotDamaged(s.file, AttrWhat(attr) + " of " + PathOf(node) + " is not true or false");
}

std::optional<int> OptIntValue(const Source& s, pugi::xml_node node, const char* attr, const char* text) {
  if (!text) return std::nullopt;
  return IntOf(s, node, attr, text);
}

std::optional<float> OptFloatValue(const Source& s, pugi::xml_node node, const char* attr, const char* text) {
  if (!text) return std::nullopt;
  return ParseFloatOr(s, node, AttrWhat(attr), text);
}

// ---- writing ----

pugi::xml_node NewDocument(pugi::xml_document& doc) { return eng::XmlNewDocument(doc, "root"); }

void SetInt(pugi::xml_node node, const char* attr, long long value) {
  node.append_attribute(attr).set_value(eng::FormatInt(value).c_str());
}

float Finite(float value, float fallback, std::string_view what) {
  if (std::isfinite(value)) return value;
  if (!std::isfinite(fallback)) fallback = 0;
  eng::LogWarning("Save: " + std::string(what) + " is " + eng::FormatFloat(value) + "; " +
                  eng::FormatFloat(fallback) + " is saved instead");
  return fallback;
}

void SetFloat(pugi::xml_node node, const char* attr, float value, float fallback) {
  if (!std::isfinite(value)) value = Finite(value, fallback, PathOf(node) + "/" + attr);
  node.append_attribute(attr).set_value(eng::FormatFloat(value).c_str());
}

void SetBool(pugi::xml_node node, const char* attr, bool value) {
  node.append_attribute(attr).set_value(value ? "true" : "false");
}

void SetText(pugi::xml_node node, const char* attr, std::string_view value) {
  node.append_attribute(attr).set_value(std::string(value).c_str());
}

pugi::xml_node AddChild(pugi::xml_node parent, const std::string& name) { return parent.append_child(name.c_str()); }

pugi::xml_node AddTextInt(pugi::xml_node parent, const std::string& name, long long value) {
  pugi::xml_node n = parent.append_child(name.c_str());
  n.text().set(eng::FormatInt(value).c_str());
  return n;
}

long long Trunc(float v) { return eng::Mathf::SaturateToInt(v); }

// ---- older form ----

int OldInt(int slot, std::string_view name, int def) { return eng::Settings::GetInt(Key(slot, name), def); }
float OldFloat(int slot, std::string_view name, float def) { return eng::Settings::GetFloat(Key(slot, name), def); }
std::string OldString(int slot, std::string_view name) { return eng::Settings::GetString(Key(slot, name), ""); }
bool OldHas(int slot, std::string_view name) { return eng::Settings::HasKey(Key(slot, name)); }
void OldSetInt(int slot, std::string_view name, int value) { eng::Settings::SetInt(Key(slot, name), value); }
void OldSetFloat(int slot, std::string_view name, float value) {
  // A value that is not finite keeps the one stored before (or 0).
  if (!std::isfinite(value)) value = Finite(value, OldFloat(slot, name), "stored setting " + Key(slot, name));
  eng::Settings::SetFloat(Key(slot, name), value);
}
void OldSetString(int slot, std::string_view name, std::string_view value) {
  eng::Settings::SetString(Key(slot, name), value);
}
void OldDelete(int slot, std::string_view name) { eng::Settings::DeleteKey(Key(slot, name)); }

// ---- crash-safe commit ----
//
// 1. every new file is written beside its target as "<name>.new";
// 2. the journal "slot<N>.journal" (the list of names) is written atomically: the commit
//    point;
// 3. each "<name>.new" is renamed over "<name>";
// 4. the journal is removed.
// A crash before 2 leaves the old files and stray ".new" files, which Recover deletes; a
// crash after 2 leaves a journal, and Recover finishes the renames.

namespace {

fs::path JournalPath(int slot) { return eng::File::Resolve("slot" + std::to_string(slot) + ".journal"); }
fs::path NewPath(const std::string& name) { return eng::File::Resolve(name + ".new"); }

void Step(int& step) {
  if (test_commit_step) test_commit_step(step);
  ++step;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) eng::LogError("Save: cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
  return !ec;
}

}  // namespace

bool HasJournal(int slot) {
  std::error_code ec;
  return fs::exists(JournalPath(slot), ec);
}

void Batch::Stage(std::string_view prefix, const pugi::xml_document& doc) {
  std::string name = FileName(prefix, slot_);
  std::string text = Encode(eng::XmlToString(doc));
  for (auto& [n, t] : staged_)
    if (n == name) {
      t = std::move(text);
      return;
    }
  staged_.emplace_back(std::move(name), std::move(text));
}

bool Batch::Commit() {
  if (staged_.empty()) return true;
  if (!Recover(slot_)) {
    // Its journal still names files to move in; a new journal would lose them.
    eng::LogError("Save: slot " + std::to_string(slot_) + " has an unfinished save that cannot be completed; not saving");
    return false;
  }
  int step = 0;
  for (auto& [name, text] : staged_) {
    if (!eng::File::WriteText(NewPath(name), text)) {
      for (auto& [n, t] : staged_) eng::File::Delete(NewPath(n));
      eng::LogError("Save: slot " + std::to_string(slot_) + " was not written; its files are unchanged");
      return false;
    }
    Step(step);
  }
  std::string journal;
  for (auto& [name, text] : staged_) journal += name + "\n";
  if (!eng::File::WriteText(JournalPath(slot_), journal)) {
    for (auto& [n, t] : staged_) eng::File::Delete(NewPath(n));
    eng::LogError("Save: slot " + std::to_string(slot_) + " was not written; its files are unchanged");
    return false;
  }
  Step(step);
  bool moved = true;
  for (auto& [name, text] : staged_) {
    // Past the journal the save rolls forward: the other files still move, and a file
    // that could not is left to Recover with the journal kept.
    if (!RenameOver(NewPath(name), eng::File::Resolve(name))) moved = false;
    Step(step);
  }
  staged_.clear();
  if (!moved) {
    eng::LogError("Save: slot " + std::to_string(slot_) + " was not saved whole; the next start finishes it");
    return false;
  }
  eng::File::Delete(JournalPath(slot_));
  return true;
}

bool Recover(int slot) {
  const fs::path journal = JournalPath(slot);
  if (std::optional<std::string> list = eng::File::ReadText(journal)) {
    bool moved = true;
    size_t start = 0;
    while (start < list->size()) {
      size_t end = list->find('\n', start);
      if (end == std::string::npos) end = list->size();
      std::string name = list->substr(start, end - start);
      start = end + 1;
      if (name.empty() || name.find('/') != std::string::npos) continue;
      if (fs::exists(NewPath(name)) && !RenameOver(NewPath(name), eng::File::Resolve(name))) moved = false;
    }
    if (!moved) return false;  // the journal stays until every file is in
    eng::File::Delete(journal);
    eng::LogInfo("Save: finished an interrupted save of slot " + std::to_string(slot));
    return true;
  }
  for (const char* prefix : kPrefixes) {
    const fs::path stray = NewPath(FileName(prefix, slot));
    if (fs::exists(stray)) {
      eng::File::Delete(stray);
      eng::LogInfo("Save: dropped an unfinished save of " + FileName(prefix, slot));
    }
  }
  return true;
}

}  // namespace save_slot
