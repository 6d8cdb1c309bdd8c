#pragma once
// Scene files: JSON under content/ that describe object trees.
//
// { "objects": [ { "id": "gate", "name": "Gate", "active": true, "tag": "Untagged", "layer": 0,
//                  "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1], "survive": false,
//                  "components": [ { "type": "sc_gate", "enabled": true, "fields": { ... } } ],
//                  "children": [ ... ] } ] }
//
// Every key but "name" is optional. Field values follow their kinds (see fields.h).
// Objects nest at most 5000 levels deep; a deeper file is refused like a malformed one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"

namespace eng {

struct SceneFileResult {
  std::vector<Object*> roots;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

struct SceneFileOptions {
  // Give the new objects their creation calls (templates are left without them).
  bool awake = true;
};

// On an error nothing is left behind and the message names the file and the path inside it.
SceneFileResult LoadSceneText(std::string_view json_text, const std::string& file_name, SceneFileOptions opt = {});
// A path relative to the content folder, or absolute.
SceneFileResult LoadSceneFile(const std::filesystem::path& path, SceneFileOptions opt = {});

// How {"template": path} references are found; the resource layer sets it.
using TemplateResolver = std::function<Object*(const std::string& path)>;
void SetTemplateResolver(TemplateResolver resolver);

// A readable dump of an object tree and every declared field, for tests.
Json DumpObject(const Object& o);

}  // namespace eng
