#pragma once
// The immediate-mode GUI. Components draw it from OnGUI, which the GUI pass calls once per
// GUI event of the frame: Layout, then each press, drag, release, wheel turn, key and typed
// text (each after its own Layout), then Layout and Repaint. Only Repaint draws; the others
// let the controls react. Coordinates are pixels with the origin at the top left, y down.
//
// Clicks: a control reacts to a press only when it is the front-most control under the
// pointer (lowest depth, then the one drawn last). During a press's pass every enabled
// control under the pointer offers itself; after the pass the front-most one becomes the
// pressed control. A button then fires when the same pointer is released inside it; a text
// field takes the keyboard focus the same way. Sliders and scroll bars follow the drag
// while pressed. With the GUI disabled nothing offers itself, fires or moves, and
// everything draws at half opacity.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/screen.h"
#include "engine/gui/style.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace eng {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

namespace GUI {

enum class EventType { Layout, Repaint, MouseDown, MouseUp, MouseDrag, ScrollWheel, KeyDown, TextInput, None };

struct Event {
  EventType type = EventType::None;
  Vector2 mousePosition;  // top-left origin, y down
  Vector2 delta;          // drag: movement (y down); wheel: the amount as reported (y up)
  int button = 0;
  int fingerId = -1;      // the touch behind a pointer event, -1 for the mouse
  bool canceled = false;  // MouseUp of a cancelled touch: releases without a click
  KeyCode key = KeyCode::None;
  std::string text;  // TextInput: UTF-8 typed
};
// The event of the pass now running; type None outside the GUI pass.
const Event& CurrentEvent();

// ---- state, reset at the start of each component's GUI call ----
extern Color color;            // tints everything drawn
extern Color backgroundColor;  // tints backgrounds and textures, times `color`
extern Color contentColor;     // tints text, times `color`
extern bool enabled;           // false: no input, half opacity
extern int depth;              // recorded per draw call; lower is in front
extern GuiSkin* skin;          // null: the default skin
extern Matrix4x4 matrix;       // applied to everything drawn (and to the pointer)
// Rotates what is drawn next by `angle` degrees (clockwise on screen) about `pivot`.
void RotateAroundPivot(float angle, Vector2 pivot);

// The current skin (never null) and the built-in one used when none is set.
GuiSkin& CurrentSkin();
GuiSkin& DefaultSkin();

// ---- controls in a rectangle ----
// A label draws from its rectangle's corner per the style's alignment and is not clipped
// to it, so a zero-size rectangle still shows the whole text.
void Label(const Rect& position, std::string_view text);
void Label(const Rect& position, std::string_view text, const GUIStyle& style);
void Box(const Rect& position, std::string_view text);
void Box(const Rect& position, std::string_view text, const GUIStyle& style);
// True in the pass where a press that began inside it ends inside it.
bool Button(const Rect& position, std::string_view text);
bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
// Tinted by `color`. An empty texture draws nothing.
void DrawTexture(const Rect& position, const AssetRef<Texture>& texture, ScaleMode mode = ScaleMode::StretchToFill,
                 bool alpha_blend = true, float image_aspect = 0);
// tex_coords: 0..1 with the origin at the texture's bottom left.
void DrawTextureWithTexCoords(const Rect& position, const AssetRef<Texture>& texture, const Rect& tex_coords,
                              bool alpha_blend = true);
// Value between left and right; a press on the track or thumb and a drag move it.
float HorizontalSlider(const Rect& position, float value, float left, float right);
float HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                       const GUIStyle& thumb);
// One line of text. max_length counts UTF-16 units (< 0: no limit); typing that would pass
// it is refused. A tap focuses the field; typed text and Backspace edit it while focused.
std::string TextField(const Rect& position, std::string_view text, int max_length = -1);
std::string TextField(const Rect& position, std::string_view text, int max_length, const GUIStyle& style);

// Scroll views: `position` on screen, `view` the content rectangle in content coordinates.
// A bar shows when forced or when the content is larger than the visible part on its axis;
// an empty bar style (GUIStyle::isNone) means no bar on that axis. The visible size
// excludes the bars shown. The returned offset is clamped to 0..(content − visible), 0
// when the content fits. Until EndScrollView, controls are placed in content coordinates,
// clipped to the visible part and not clickable outside it.
Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool always_horizontal = false,
                        bool always_vertical = false);
Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, const GUIStyle& horizontal_bar,
                        const GUIStyle& vertical_bar);
Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool always_horizontal,
                        bool always_vertical, const GUIStyle& horizontal_bar, const GUIStyle& vertical_bar);
void EndScrollView();
// A clipping group: controls inside are placed relative to its corner.
void BeginGroup(const Rect& position);
void EndGroup();

// Size of a caption in a style (padding included; fixed sizes win), and the height when
// it is `width` wide (wrapped when the style wraps).
Vector2 CalcSize(const GUIStyle& style, std::string_view text);
float CalcHeight(const GUIStyle& style, std::string_view text, float width);

// Forgets pressed controls, focus and cached layouts (a fresh engine does this itself).
void ResetState();

}  // namespace GUI

// Automatic layout: controls placed in areas and groups, sized by their content.
namespace GUILayout {

struct Option {
  enum class Type { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
  Type type;
  float value;
};
using Options = std::initializer_list<Option>;
inline Option Width(float w) { return {Option::Type::Width, w}; }
inline Option Height(float h) { return {Option::Type::Height, h}; }
inline Option MinWidth(float w) { return {Option::Type::MinWidth, w}; }
inline Option MaxWidth(float w) { return {Option::Type::MaxWidth, w}; }
inline Option MinHeight(float h) { return {Option::Type::MinHeight, h}; }
inline Option MaxHeight(float h) { return {Option::Type::MaxHeight, h}; }
inline Option ExpandWidth(bool on) { return {Option::Type::ExpandWidth, on ? 1.0f : 0.0f}; }
inline Option ExpandHeight(bool on) { return {Option::Type::ExpandHeight, on ? 1.0f : 0.0f}; }

// A fixed screen rectangle whose content is laid out top down and clipped to it. The style
// (when given) draws a background and its padding insets the content.
void BeginArea(const Rect& screen_rect);
void BeginArea(const Rect& screen_rect, const GUIStyle& style);
void EndArea();
// Groups stack their content top down (vertical) or left to right (horizontal). A style
// draws a background over the group and gives it margins and padding.
void BeginVertical(Options options = {});
void BeginVertical(const GUIStyle& style, Options options = {});
void EndVertical();
void BeginHorizontal(Options options = {});
void BeginHorizontal(const GUIStyle& style, Options options = {});
void EndHorizontal();
// A scroll view whose content size comes from the layout inside it.
Vector2 BeginScrollView(Vector2 scroll, Options options = {});
Vector2 BeginScrollView(Vector2 scroll, bool always_horizontal, bool always_vertical, Options options = {});
Vector2 BeginScrollView(Vector2 scroll, const GUIStyle& horizontal_bar, const GUIStyle& vertical_bar,
                        Options options = {});
Vector2 BeginScrollView(Vector2 scroll, bool always_horizontal, bool always_vertical, const GUIStyle& horizontal_bar,
                        const GUIStyle& vertical_bar, Options options = {});
void EndScrollView();

// Labels take the size of their text; a wrapping style wraps it to the width they get.
void Label(std::string_view text, Options options = {});
void Label(std::string_view text, const GUIStyle& style, Options options = {});
void Box(std::string_view text, Options options = {});
void Box(std::string_view text, const GUIStyle& style, Options options = {});
bool Button(std::string_view text, Options options = {});
bool Button(std::string_view text, const GUIStyle& style, Options options = {});
void Space(float pixels);
void FlexibleSpace();

}  // namespace GUILayout
}  // namespace eng
