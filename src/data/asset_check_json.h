#pragma once
// Reads the asset rules share over the generated JSON files: a whole file, a component of an
// object by type, and a component's fields.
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

// The component's fields, or an empty object.
inline nlohmann::json FieldsOf(const nlohmann::json* c) {
  if (!c || !c->contains("fields") || !(*c)["fields"].is_object()) return nlohmann::json::object();
  return (*c)["fields"];
}

}  // namespace content_db::asset_rules
