#include "data/save_slot.h"

#include <cmath>
#include <limits>
#include <system_error>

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

bool IsSaved(int slot) { return eng::Settings::GetInt(Key(slot, "save"), 0) == 1; }

std::string Encode(std::string_view text) { return eng::Base64Encode(text); }

std::optional<std::string> Decode(std::string_view text) { return eng::Base64DecodeText(text); }

namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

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

int ParseIntOr(const Source& s, pugi::xml_node node, const std::string& what, std::string_view text) {
  if (auto v = eng::ParseInt(text)) return *v;
  NotNumber(s, node, what, text);
}

float ParseFloatOr(const Source& s, pugi::xml_node node, const std::string& what, std::string_view text) {
  if (auto v = eng::ParseFloat(text)) return *v;
  NotNumber(s, node, what, text);
}

}  // namespace

void Open(Source& out, std::string_view prefix, int slot, bool old_type, bool require_saved,
          std::string_view old_marker) {
  out.file = FileName(prefix, slot);
  out.slot = slot;
  out.doc.reset();
  out.root = {};
  if (require_saved && !IsSaved(slot)) {
    out.form = Form::New;
    return;
  }
  std::optional<std::string> text = old_type ? std::nullopt : eng::File::ReadText(out.file);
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
  out.form = Form::Xml;
}

bool WritesFile(std::string_view prefix, int slot, bool old_type) {
  return !old_type && eng::File::Exists(FileName(prefix, slot));
}

// ---- checked reading ----

pugi::xml_node Child(const Source& s, pugi::xml_node parent, const std::string& name) {
  pugi::xml_node c = parent.child(name.c_str());
  if (!c) Missing(s, parent, "element \"" + name + "\"");
  return c;
}

int Int(const Source& s, pugi::xml_node node, const char* attr) {
  pugi::xml_attribute a = node.attribute(attr);
  if (!a) Missing(s, node, std::string("attribute \"") + attr + "\"");
  return ParseIntOr(s, node, std::string("attribute \"") + attr + "\"", a.value());
}

float Float(const Source& s, pugi::xml_node node, const char* attr) {
  pugi::xml_attribute a = node.attribute(attr);
  if (!a) Missing(s, node, std::string("attribute \"") + attr + "\"");
  return ParseFloatOr(s, node, std::string("attribute \"") + attr + "\"", a.value());
}

bool Bool(const Source& s, pugi::xml_node node, const char* attr) {
  pugi::xml_attribute a = node.attribute(attr);
  if (!a) Missing(s, node, std::string("attribute \"") + attr + "\"");
  if (auto v = eng::ParseBool(a.value())) return *v;
  throw SlotDamaged(s.file, std::string("attribute \"") + attr + "\" of " + PathOf(node) + " is not true or false");
}

std::string Text(const Source& s, pugi::xml_node node, const char* attr) {
  pugi::xml_attribute a = node.attribute(attr);
  if (!a) Missing(s, node, std::string("attribute \"") + attr + "\"");
  return a.value();
}

int TextInt(const Source& s, pugi::xml_node node) { return ParseIntOr(s, node, "the text", node.text().get()); }

bool TextBool(const Source& s, pugi::xml_node node) {
  if (auto v = eng::ParseBool(node.text().get())) return *v;
  throw SlotDamaged(s.file, "the text of " + PathOf(node) + " is not true or false");
}

std::optional<int> OptInt(const Source& s, pugi::xml_node node, const char* attr) {
  if (!node.attribute(attr)) return std::nullopt;
  return Int(s, node, attr);
}

std::optional<float> OptFloat(const Source& s, pugi::xml_node node, const char* attr) {
  if (!node.attribute(attr)) return std::nullopt;
  return Float(s, node, attr);
}

// ---- writing ----

pugi::xml_node NewDocument(pugi::xml_document& doc) { return eng::XmlNewDocument(doc, "root"); }

void SetInt(pugi::xml_node node, const char* attr, long long value) {
  node.append_attribute(attr).set_value(eng::FormatInt(value).c_str());
}

void SetFloat(pugi::xml_node node, const char* attr, float value) {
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
void OldSetFloat(int slot, std::string_view name, float value) { eng::Settings::SetFloat(Key(slot, name), value); }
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
  Recover(slot_);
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
  for (auto& [name, text] : staged_) {
    RenameOver(NewPath(name), eng::File::Resolve(name));
    Step(step);
  }
  eng::File::Delete(JournalPath(slot_));
  staged_.clear();
  return true;
}

void Recover(int slot) {
  const fs::path journal = JournalPath(slot);
  if (std::optional<std::string> list = eng::File::ReadText(journal)) {
    size_t start = 0;
    while (start < list->size()) {
      size_t end = list->find('\n', start);
      if (end == std::string::npos) end = list->size();
      std::string name = list->substr(start, end - start);
      start = end + 1;
      if (name.empty() || name.find('/') != std::string::npos) continue;
      if (fs::exists(NewPath(name))) RenameOver(NewPath(name), eng::File::Resolve(name));
    }
    eng::File::Delete(journal);
    eng::LogInfo("Save: finished an interrupted save of slot " + std::to_string(slot));
    return;
  }
  for (const char* prefix : kPrefixes) {
    const fs::path stray = NewPath(FileName(prefix, slot));
    if (fs::exists(stray)) {
      eng::File::Delete(stray);
      eng::LogInfo("Save: dropped an unfinished save of " + FileName(prefix, slot));
    }
  }
}

}  // namespace save_slot
