#pragma once
// The layout of the content database: which field of which holder each file key fills, and
// how it is read, written and handed over. Used by content_db.cpp only.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

class sc_info;
class sc_info_simple;

namespace content_db::detail {

using eng::Json;

// Fresh holders the files are read into; handed over only when every file was read.
struct Stage {
  Stage();
  ~Stage();
  std::unique_ptr<sc_info> info;
  std::unique_ptr<sc_info_simple> simple;
};

struct Section {
  const char* file;
  const char* key;
  bool profile = false;  // a field of sc_info_simple
  std::function<void(Stage&, const Json&, eng::LoadContext&)> read;
  std::function<Json(const sc_info&, const sc_info_simple*)> dump;
  std::function<void(Stage&, sc_info&, sc_info_simple*)> apply;
};

// In reading order: the clans come before their units.
inline constexpr const char* kFiles[] = {"clans.json", "units.json", "armies.json", "models.json",
                                         "objects.json", "tables.json", "profile.json"};

inline constexpr const char* kProfileFile = "profile.json";

const std::vector<Section>& Sections();
const Section* FindSection(std::string_view file, std::string_view key);

// "objects[817].price" from the reader's path.
std::string JoinPath(const std::vector<std::string>& path);

}  // namespace content_db::detail
