#pragma once
// Shared by the GUI pass (gui.cpp) and automatic layout (layout.cpp); not for game code.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui/gui.h"

namespace eng {
class Component;
}

namespace eng::GUI::detail {

// Coordinate frames: groups, areas and scroll views move and clip what they contain.
enum class FrameKind { Base, Group, Area, Scroll };
struct Frame {
  FrameKind kind = FrameKind::Base;
  Vector2 offset;  // screen position of the frame's (0, 0), before the matrix
  bool clipped = false;
  Rect clip;  // screen, before the matrix
};

enum class NodeKind { Root, Area, Vertical, Horizontal, Scroll, Label, Box, Button, Space, Flexible };

// One entry of a component's automatic layout, recorded in the Layout pass in call order.
struct Node {
  NodeKind kind = NodeKind::Root;
  int parent = -1;
  std::vector<int> children;
  bool in_horizontal = false;  // Space and FlexibleSpace take the parent's axis
  float min_w = 0, max_w = 0, min_h = 0, max_h = 0;
  bool stretch_w = false, stretch_h = false;
  RectOffset margin, padding;
  float fixed_w = 0, fixed_h = 0;  // 0: not fixed
  std::vector<GUILayout::Option> options;
  // Text leaves: their height follows the width they get.
  std::string text;
  bool wraps = false;
  const Font* font = nullptr;  // held by the style's skin for the pass
  int font_size = 0;
  FontStyle font_style = FontStyle::Normal;
  // Scroll views.
  bool always_h = false, always_v = false;
  bool bar_h = true, bar_v = true;  // false: an empty bar style
  float bar_h_size = 0, bar_v_size = 0;
  float content_min_w = 0, content_max_w = 0;
  // Results: `rect` in the frame the call was made in; `content` of scroll views.
  Rect rect;
  Vector2 content;
};

struct ComponentLayout {
  std::vector<Node> nodes;
  long long frame = -1;
};

struct Candidate {
  uint64_t id = 0;
  int depth = 0;
  int order = 0;
  std::function<void()> apply;
};

struct Pass {
  Event event;
  bool active = false;
  const Component* component = nullptr;
  uint32_t counter = 0;
  std::vector<Frame> frames;
  std::vector<Candidate> candidates;
  int order = 0;
  // Automatic layout of the current component.
  ComponentLayout* layout = nullptr;
  size_t cursor = 0;
  std::vector<int> stack;  // open nodes
};

struct State {
  uint64_t hot = 0;                             // the pressed control
  int hot_finger = -1;                          // the pointer that pressed it
  bool hot_captured = false;                    // pressed while a capture took the input
  uint64_t keyboard = 0;                        // the focused text field
  float drag_offset = 0;                        // pointer to thumb corner, along the drag axis
  std::unordered_map<uint64_t, float> pending;  // values set by a press, read at the next call
  std::unordered_map<const Component*, ComponentLayout> layouts;
  DrawList building, last;
  std::vector<DrawCommand> canvas;  // this frame's canvas commands, given before the pass
  bool warned_layout = false;
};

Pass& P();
State& S();

inline bool InPass() { return P().active; }
inline bool IsLayout() { return P().active && P().event.type == EventType::Layout; }
inline bool IsRepaint() { return P().active && P().event.type == EventType::Repaint; }

uint64_t NextId();
const Frame& Top();
void PushFrame(FrameKind kind, const Rect& local, Vector2 scroll = {}, bool clip = true);
void PopFrame(FrameKind kind, const char* what);

// Resolved font of a style: its own, else the skin's; null for the built-in default.
const Font* StyleFont(const GUIStyle& style);
int StyleFontSize(const GUIStyle& style);

// Scroll bar thickness of a style (0 for an empty style).
float BarThickness(const GUIStyle& style, bool vertical);

// Draws a styled control in the Repaint pass.
void DrawStyled(DrawKind kind, const Rect& local, std::string_view text, const GUIStyle& style);
Vector2 ScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool always_h, bool always_v,
                   const GUIStyle& hbar, const GUIStyle& vbar);
void ReserveScrollIds();

// Automatic layout hooks of the pass.
void LayoutBeginComponent();
void LayoutEndComponent();
void WarnLayout(const char* what);

}  // namespace eng::GUI::detail
