#pragma once
// Edits of a JSON file's tree rather than its bytes: most byte edits stop at the JSON
// parser, these reach the reader's own checks (a value of another kind, an extreme number,
// a key or element gone, a part copied elsewhere).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "support/mutator.h"

namespace test {

inline std::string MutateJson(std::string_view text, Mutator& m) {
  using nlohmann::json;
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return m.Mutate(text);
  static const json kValues[] = {nullptr,
                                 true,
                                 false,
                                 0,
                                 -1,
                                 2147483647,
                                 2147483648LL,
                                 -2147483649LL,
                                 1e39,
                                 -1e300,
                                 0.5,
                                 -0.0,
                                 "",
                                 "x",
                                 std::string(1, '\0'),
                                 "templates/arrow",
                                 json::array(),
                                 json::object(),
                                 {0, 0, 0},
                                 {1, 2, 3, 4},
                                 {{"ref", "a"}},
                                 {{"ref", "gate"}, {"component", "fuzz_part"}},
                                 {{"template", "templates/arrow"}}};
  const int edits = 1 + m.Below(3);
  for (int e = 0; e < edits; ++e) {
    // Every value with its container (null for the root) and its key or index.
    struct Place {
      json* value;
      json* parent;
      std::string key;
      size_t index;
    };
    std::vector<Place> all{{&doc, nullptr, "", 0}};
    for (size_t i = 0; i < all.size(); ++i) {
      json* v = all[i].value;
      if (v->is_object())
        for (auto it = v->begin(); it != v->end(); ++it) all.push_back({&*it, v, it.key(), 0});
      else if (v->is_array())
        for (size_t k = 0; k < v->size(); ++k) all.push_back({&(*v)[k], v, "", k});
    }
    const Place& p = all[static_cast<size_t>(m.Below(static_cast<int>(all.size())))];
    switch (m.Below(4)) {
      case 0:
      case 1:
        *p.value = kValues[m.Below(static_cast<int>(std::size(kValues)))];
        break;
      case 2:  // a copy of any part, taken before the assignment replaces it
        *p.value = json(*all[static_cast<size_t>(m.Below(static_cast<int>(all.size())))].value);
        break;
      default:
        if (!p.parent) break;
        if (p.parent->is_object())
          p.parent->erase(p.key);
        else
          p.parent->erase(p.index);
        break;
    }
  }
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace test
