#pragma once
// Reading the render service's small JSON formats (.mesh.json, .mat.json) with the place of
// a fault in the message: "subMeshes[0][5]: 12 is past the 8 vertices".
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace eng::detail {

struct JsonReadError {};

class JsonReader {
 public:
  using Json = nlohmann::json;

  JsonReader(std::string_view text, std::string* error) : error_(error) {
    root_ = Json::parse(text, nullptr, false);
    if (root_.is_discarded()) {
      if (error_) *error_ = "not JSON";
      ok_ = false;
    }
  }
  bool ok() const { return ok_; }
  const Json& root() const { return root_; }

  [[noreturn]] void Fail(const std::string& message) {
    std::string where;
    for (const std::string& p : path_) where += (p[0] == '[' || where.empty()) ? p : "." + p;
    if (error_) *error_ = where.empty() ? message : where + ": " + message;
    throw JsonReadError{};
  }

  // An object whose keys are all among `keys`.
  void ExpectObject(const Json& j, std::initializer_list<const char*> keys) {
    if (!j.is_object()) Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) Fail("unknown key \"" + it.key() + "\"");
    }
  }
  // The list at `key` of an object (missing: empty), each element read by `each`.
  template <class T, class F>
  std::vector<T> List(const Json& object, const char* key, F each) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    path_.push_back(key);
    std::vector<T> out = List<T>(*it, each);
    path_.pop_back();
    return out;
  }
  template <class T, class F>
  std::vector<T> List(const Json& list, F each) {
    if (!list.is_array()) Fail("expected a list");
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      out.push_back(each(list[i]));
      path_.pop_back();
    }
    return out;
  }
  // Runs `each` on the value at `key` when present, with the key in the path.
  template <class F>
  void At(const Json& object, const char* key, F each) {
    auto it = object.find(key);
    if (it == object.end()) return;
    path_.push_back(key);
    each(*it);
    path_.pop_back();
  }
  // Each key of an object, with the key in the path.
  template <class F>
  void Each(const Json& object, F each) {
    if (!object.is_object()) Fail("expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
      path_.push_back(it.key());
      each(it.key(), *it);
      path_.pop_back();
    }
  }

  float Float(const Json& j) {
    if (!j.is_number()) Fail("expected a number");
    return j.get<float>();
  }
  int Int(const Json& j) {
    if (!j.is_number_integer()) Fail("expected a whole number");
    long long v = j.get<long long>();
    if (v < -2147483647LL || v > 2147483647LL) Fail("out of range");
    return static_cast<int>(v);
  }
  std::string Text(const Json& j) {
    if (!j.is_string()) Fail("expected text");
    return j.get<std::string>();
  }
  std::vector<float> Floats(const Json& j, size_t min_n, size_t max_n) {
    if (!j.is_array() || j.size() < min_n || j.size() > max_n)
      Fail(min_n == max_n ? "expected " + std::to_string(min_n) + " numbers"
                          : "expected " + std::to_string(min_n) + " to " + std::to_string(max_n) + " numbers");
    std::vector<float> out;
    for (const Json& e : j) out.push_back(Float(e));
    return out;
  }
  Vector2 Vec2(const Json& j) {
    auto f = Floats(j, 2, 2);
    return {f[0], f[1]};
  }
  Vector3 Vec3(const Json& j) {
    auto f = Floats(j, 3, 3);
    return {f[0], f[1], f[2]};
  }
  Color Colour(const Json& j) {
    auto f = Floats(j, 3, 4);
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
  }

 private:
  Json root_;
  std::string* error_;
  bool ok_ = true;
  std::vector<std::string> path_;
};

}  // namespace eng::detail
