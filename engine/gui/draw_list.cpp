/*
 * Names draw kinds and answers queries on a finished command list without changing it. The order
 * comes back as indices and the searches as pointers into `commands`, so both hold only until that
 * vector changes.
 */
#include "engine/gui/draw_list.h"

#include <algorithm>
#include <numeric>

namespace eng::GUI {

const char* DrawKindName(DrawKind k) {
  switch (k) {
    case DrawKind::Box:
      return "box";
    case DrawKind::Label:
      return "label";
    case DrawKind::Button:
      return "button";
    case DrawKind::Texture:
      return "texture";
    case DrawKind::TextField:
      return "text field";
    case DrawKind::SliderTrack:
      return "slider track";
    case DrawKind::SliderThumb:
      return "slider thumb";
    case DrawKind::ScrollbarTrack:
      return "scroll bar";
    case DrawKind::ScrollbarThumb:
      return "scroll bar thumb";
    case DrawKind::ScrollView:
      return "scroll view";
    case DrawKind::Group:
      return "group";
    case DrawKind::CanvasImage:
      return "canvas image";
    case DrawKind::CanvasText:
      return "canvas text";
  }
  // Reached only by a value outside the enum, since the switch covers every kind and has no
  // default.
  return "?";
}

std::vector<size_t> DrawList::DrawOrder() const {
  std::vector<size_t> order(commands.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The sort must be stable, because canvas commands compare equal among themselves, as do GUI
  // commands of one depth. GUI depths 0, 5, 0 at indices 0, 1, 2 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const DrawCommand &x = commands[a], &y = commands[b];
    if (x.canvas != y.canvas) return x.canvas;
    return !x.canvas && x.depth > y.depth;
  });
  return order;
}

const DrawCommand* DrawList::Find(DrawKind kind) const {
  for (const auto& c : commands)
    if (c.kind == kind) return &c;
  return nullptr;
}

const DrawCommand* DrawList::Find(DrawKind kind, std::string_view text) const {
  for (const auto& c : commands)
    if (c.kind == kind && c.text == text) return &c;
  return nullptr;
}

std::vector<const DrawCommand*> DrawList::All(DrawKind kind) const {
  std::vector<const DrawCommand*> out;
  for (const auto& c : commands)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

}  // namespace eng::GUI
