#pragma once
// Field rules of a held list, for the files that declare the fields of its widgets.
#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "interface/lists/gui_held_list.h"

namespace eng {
template <class T>
struct FieldTraits<std::shared_ptr<std::vector<T>>> {
  static void Read(std::shared_ptr<std::vector<T>>& v, const Json& j, LoadContext& ctx) {
    auto list = std::make_shared<std::vector<T>>();
    if (!j.is_null()) FieldTraits<std::vector<T>>::Read(*list, j, ctx);
    v = std::move(list);
  }
  static Json Dump(const std::shared_ptr<std::vector<T>>& v) {
    return v ? FieldTraits<std::vector<T>>::Dump(*v) : Json::array();
  }
  static void Copy(std::shared_ptr<std::vector<T>>& dst, const std::shared_ptr<std::vector<T>>& src) {
    auto list = std::make_shared<std::vector<T>>();
    if (src) FieldTraits<std::vector<T>>::Copy(*list, *src);
    dst = std::move(list);
  }
  static void Remap(std::shared_ptr<std::vector<T>>& v, const RemapTable& t) {
    if (v) FieldTraits<std::vector<T>>::Remap(*v, t);
  }
};
}  // namespace eng
