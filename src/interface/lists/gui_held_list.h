#pragma once
// A list a widget shows as its holder keeps it: the holder hands over its own list, held by
// reference, so the holder's later changes show. In scene data it is a plain list; a copy
// of the widget gets a copy of the list (gui_held_list_fields.h, for the Reflect code).
#include <memory>
#include <vector>

template <class T>
using HeldList = std::shared_ptr<std::vector<T>>;

template <class T>
HeldList<T> NewHeldList() {
  return std::make_shared<std::vector<T>>();
}
