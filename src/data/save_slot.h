#pragma once
// The ten campaign save slots: file names, the Base64 container, the choice between a slot
// file and the older stored-settings form, checked reading of the documents, and the
// crash-safe write of several files of one slot.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace save_slot {

constexpr int kSlots = 10;
// Every file of a slot, in the order a full save writes them.
inline constexpr const char* kPrefixes[] = {"SG", "SM", "SB", "SUNITS", "SC", "SCU", "SCH"};

// A slot file that exists but cannot be used: not Base64, not XML, wrong root, or a key
// its reader needs is missing or no number. Thrown before the reader changes anything.
class SlotDamaged : public std::runtime_error {
 public:
  SlotDamaged(const std::string& file, const std::string& why) : std::runtime_error(file + ": " + why), file_(file) {}
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// "SM3.xml".
std::string FileName(std::string_view prefix, int slot);
// The slot's stored-settings key: "3" + name.
std::string Key(int slot, std::string_view name);
// "save_index" clamped to 0..9 (logged when it was outside).
int ReadSlotIndex();
// The slot's "save" setting; when the setting is missing, 1 if any of the slot's files
// holds something (logged), else 0.
int SaveFlag(int slot);
// The slot's "save" flag is exactly 1: its files hold a saved campaign.
bool IsSaved(int slot);

// A save of the slot stopped past its point of no return; the next start finishes it.
bool HasJournal(int slot);

// Base64 of the UTF-8 text and back; Decode gives nullopt for text that is not Base64.
std::string Encode(std::string_view text);
std::optional<std::string> Decode(std::string_view text);

// How a reader takes a slot file (the reading rule of the save format).
enum class Form {
  New,  // the slot was never saved: the reader sets new-campaign defaults
  Old,  // stored-settings keys
  Xml,  // the decoded document
};

// The look-up tables of one document, filled as the readers ask (see Find).
struct Index;

// An opened slot file. For Form::Xml, root is the document's "root" element.
struct Source {
  Form form = Form::New;
  std::string file;  // "SM3.xml", for messages
  int slot = 0;
  pugi::xml_document doc;
  pugi::xml_node root;
  bool empty_file = false;  // Form::Old because the file is there but empty
  // Find's tables for doc; Open drops them.
  mutable std::shared_ptr<Index> index;
  // What the file's check read, kept for its reader (see Staged); Open drops it.
  mutable std::shared_ptr<void> staged;
};

// The values a file's check has read and vouched for, handed to its reader so that the
// document is walked once. One type per file; Stage replaces what was there.
template <class T>
T& Stage(const Source& s) {
  auto t = std::make_shared<T>();
  T& out = *t;
  s.staged = std::move(t);
  return out;
}
template <class T>
const T* Staged(const Source& s) {
  return static_cast<const T*>(s.staged.get());
}
// For a reader that moves the values out: the Source is its own.
template <class T>
T* Staged(Source& s) {
  return static_cast<T*>(s.staged.get());
}

// Opens a file of `slot` for reading: New unless the slot is saved; Old when the file is
// missing or empty, or `old_type` is set; else Xml. `require_saved` false skips the
// "save" test (the town's business read). Throws SlotDamaged for a present file that cannot
// be read, does not decode or parse or whose root is not "root", and for an empty file of a saved slot
// when `old_marker` names a stored-settings key (without the slot number) that the older
// form always writes and it is absent: the file was cut short, not saved the old way.
void Open(Source& out, std::string_view prefix, int slot, bool old_type, bool require_saved = true,
          std::string_view old_marker = {});

// The writing rule: the file form is used only when the file exists and `old_type` is not
// set; a writer never creates a slot file.
bool WritesFile(std::string_view prefix, int slot, bool old_type);

// ---- checked reading of a document (every miss throws SlotDamaged naming the node) ----

// The first child of `parent` named `name`, or a null node, as parent.child(name) gives it,
// and the same for node.attribute(name). A parent with many children (an element with
// many attributes) is indexed by name the first time it is asked, so that reading thousands
// of them stays linear; the readers' usual walk in document order costs one compare each.
// The index is taken of the document as it is: code that adds or removes children or
// attributes of a node already asked calls DropIndex before asking again.
pugi::xml_node Find(const Source& s, pugi::xml_node parent, const std::string& name);
pugi::xml_attribute FindAttr(const Source& s, pugi::xml_node node, const char* name);
void DropIndex(const Source& s);
// prefix + n ("ui_12"), rebuilt in place: the walks name thousands of elements.
class Indexed {
 public:
  explicit Indexed(std::string_view prefix) : text_(prefix), keep_(prefix.size()) {}
  const std::string& operator()(size_t n);

 private:
  std::string text_;
  size_t keep_;
};
// ---- walks in document order (one pass over the children or attributes) ----

// The number after `prefix` in `name` when it is written as the writers write numbers
// ("u_12", not "u_012" or "u_+12"): only such a name is what Find finds for that number.
std::optional<long long> NameIndex(const char* name, std::string_view prefix);
// The first child named prefix + n, for n < out.size(), as Find finds each; others stay null.
void IndexedChildren(pugi::xml_node parent, std::string_view prefix, std::vector<pugi::xml_node>& out);
// The same for several prefixes in one pass; a name goes to the first prefix it fits.
struct ChildList {
  std::string_view prefix;
  std::vector<pugi::xml_node>* out;
};
void IndexedChildren(pugi::xml_node parent, std::initializer_list<ChildList> lists);
// out[i]: the value of the first attribute named names[i], as FindAttr finds it; nullptr
// when there is none.
void AttrTexts(pugi::xml_node node, std::initializer_list<const char*> names, const char** out);
// The same for prefix + k, k < out.size().
void IndexedAttrTexts(pugi::xml_node node, std::string_view prefix, std::vector<const char*>& out);
// The checked readers (Int, Float, ...) over a value such a walk found: nullptr is a
// missing attribute. `attr` names it in messages.
[[noreturn]] void MissingAttr(const Source& s, pugi::xml_node node, const char* attr);
int IntValue(const Source& s, pugi::xml_node node, const char* attr, const char* text);
// The same for prefix + k, the name made only for a message.
int IndexedIntValue(const Source& s, pugi::xml_node node, std::string_view prefix, size_t k, const char* text);
int IntValueIn(const Source& s, pugi::xml_node node, const char* attr, const char* text, int lo, int hi);
float FloatValue(const Source& s, pugi::xml_node node, const char* attr, const char* text);
bool BoolValue(const Source& s, pugi::xml_node node, const char* attr, const char* text);
std::optional<int> OptIntValue(const Source& s, pugi::xml_node node, const char* attr, const char* text);
std::optional<float> OptFloatValue(const Source& s, pugi::xml_node node, const char* attr, const char* text);

// Find, and a null node throws.
pugi::xml_node Child(const Source& s, pugi::xml_node parent, const std::string& name);
int Int(const Source& s, pugi::xml_node node, const char* attr);
float Float(const Source& s, pugi::xml_node node, const char* attr);
bool Bool(const Source& s, pugi::xml_node node, const char* attr);
std::string Text(const Source& s, pugi::xml_node node, const char* attr);
// The element's text as a number / "true" or "false".
int TextInt(const Source& s, pugi::xml_node node);
bool TextBool(const Source& s, pugi::xml_node node);
// Numbers that the game casts into an enumeration or uses as a count: outside lo..hi
// throws, naming the value.
int IntIn(const Source& s, pugi::xml_node node, const char* attr, int lo, int hi);
int TextIntIn(const Source& s, pugi::xml_node node, int lo, int hi);
// The same for a key of the older form (absent reads 0); s names the file.
int OldIntIn(const Source& s, std::string_view name, int lo, int hi);
// Optional attributes: nullopt when absent; a present one that is no number still throws.
std::optional<int> OptInt(const Source& s, pugi::xml_node node, const char* attr);
std::optional<float> OptFloat(const Source& s, pugi::xml_node node, const char* attr);

// ---- writing a document ----

// A fresh document with its "root" element.
pugi::xml_node NewDocument(pugi::xml_document& doc);
void SetInt(pugi::xml_node node, const char* attr, long long value);
// Shortest text that reads back to the same float. NaN or infinity is never written:
// `fallback` (the last finite value, or the record's default) is, with a log line.
void SetFloat(pugi::xml_node node, const char* attr, float value, float fallback = 0);
// `value` when finite, else `fallback` (0 if that is not finite either), logged naming `what`.
float Finite(float value, float fallback, std::string_view what);
void SetBool(pugi::xml_node node, const char* attr, bool value);
void SetText(pugi::xml_node node, const char* attr, std::string_view value);
pugi::xml_node AddChild(pugi::xml_node parent, const std::string& name);
// An element whose text is the number.
pugi::xml_node AddTextInt(pugi::xml_node parent, const std::string& name, long long value);
// Floats that the format keeps as whole numbers: truncated toward zero, never NaN-cast.
long long Trunc(float v);

// ---- the older stored-settings form (absent keys read 0 / empty) ----

// A list count above this in the stored settings is taken for garbage and not read: the
// older form has no check, and a wild count would stall the load.
constexpr int kMaxOldListCount = 10000;

int OldInt(int slot, std::string_view name, int def = 0);
float OldFloat(int slot, std::string_view name, float def = 0);
std::string OldString(int slot, std::string_view name);
bool OldHas(int slot, std::string_view name);
void OldSetInt(int slot, std::string_view name, int value);
void OldSetFloat(int slot, std::string_view name, float value);
void OldSetString(int slot, std::string_view name, std::string_view value);
void OldDelete(int slot, std::string_view name);

// ---- writing files of a slot ----

// Collects the documents of one save and replaces the slot's files together: either
// every file keeps its old content or every file has the new one, even if the game dies
// half-way (a journal beside the files says which; Recover finishes or drops it).
class Batch {
 public:
  explicit Batch(int slot) : slot_(slot) {}
  // Serialises and encodes the document now.
  void Stage(std::string_view prefix, const pugi::xml_document& doc);
  bool empty() const { return staged_.empty(); }
  // Writes every staged file; false (logged) when the slot did not get every new file:
  // nothing was replaced if that happened before the journal, else the journal stays
  // and Recover finishes the move at the next start.
  bool Commit();

 private:
  int slot_;
  std::vector<std::pair<std::string, std::string>> staged_;  // file name, encoded text
};

// Rolls an interrupted commit of `slot` forward (journal present) or back (leftover new
// files without a journal). Safe to call at any time; cheap when nothing is pending.
// False when a file of the journal could not be moved in: the journal is kept.
bool Recover(int slot);

// Tests stop a commit at a step by throwing from here; steps count written new files, the
// journal and each rename.
inline std::function<void(int step)> test_commit_step;

}  // namespace save_slot
