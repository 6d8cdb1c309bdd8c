#pragma once
// Reads the asset rules share over the generated JSON files: a whole file, a child or a path
// of children, a component of an object by type, and a component's fields.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace content_db::asset_rules {

// False when the file is missing or is not JSON.
inline bool ReadJson(const std::filesystem::path& file, nlohmann::json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out = nlohmann::json::parse(in, nullptr, false);
  return !out.is_discarded();
}

inline const nlohmann::json* ComponentOf(const nlohmann::json& o, const std::string& type) {
  if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return nullptr;
  for (const nlohmann::json& c : o["components"])
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

// The named direct child, or null.
inline const nlohmann::json* Child(const nlohmann::json& o, const std::string& name) {
  if (!o.is_object() || !o.contains("children") || !o["children"].is_array()) return nullptr;
  for (const nlohmann::json& c : o["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

inline size_t ChildCount(const nlohmann::json& o) {
  return o.is_object() && o.contains("children") && o["children"].is_array() ? o["children"].size() : 0;
}

// The object at a slash path of child names below the root, or null.
inline const nlohmann::json* At(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* o = &root;
  size_t from = 0;
  while (o && from <= path.size()) {
    const size_t slash = path.find('/', from);
    o = Child(*o, path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return o;
}

// The campaign map's terrain tags by landscape number.
inline constexpr const char* kLandscapeTags[] = {"ls_g",   "ls_s",   "ls_d",   "ls_em_g", "ls_em_s", "ls_em_d",
                                                 "ls_m_g", "ls_m_s", "ls_m_d", "ls_g2",   "ls_em_g2"};

// The component's fields, or an empty object.
inline nlohmann::json FieldsOf(const nlohmann::json* c) {
  if (!c || !c->contains("fields") || !(*c)["fields"].is_object()) return nlohmann::json::object();
  return (*c)["fields"];
}

}  // namespace content_db::asset_rules
