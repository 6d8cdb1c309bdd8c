#pragma once
// What one GUI repaint pass draws: a list of commands in call order. Headless tests read
// it; the window backend draws it with OpenGL. Every command is self-contained: styles are
// already resolved, text is already laid out, colours are final.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

namespace eng::GUI {

enum class DrawKind {
  Box,
  Label,
  Button,
  Texture,  // DrawTexture: the texture over the rectangle, with the tint
  TextField,
  SliderTrack,
  SliderThumb,
  ScrollbarTrack,  // horizontal or vertical; see `vertical`
  ScrollbarThumb,
  ScrollView,  // the view's own background
  Group,       // a layout area or group background
  CanvasImage,  // a canvas image, raw image, caret or selection
  CanvasText,   // a canvas text
};

const char* DrawKindName(DrawKind k);

// A piece of one line in one colour (rich text splits lines into runs).
struct TextRun {
  std::string text;  // UTF-8, tags removed
  float x = 0;       // from the line's left edge, pixels
  float width = 0;
  Color color;  // final: style colour or tag colour, times content colour, tint and opacity
};

struct TextLine {
  Vector2 position;  // top-left corner, screen pixels (top-left origin, before `matrix`)
  float width = 0;
  float height = 0;
  std::vector<TextRun> runs;
};

struct DrawCommand {
  DrawKind kind = DrawKind::Box;
  bool vertical = false;  // scroll bars
  // Top-left origin, y down, screen pixels; scroll offsets already applied, before `matrix`.
  Rect rect;

  // Background: the style's background texture, or the drawn texture for DrawKind::Texture.
  // Empty: no background is drawn (the text still is).
  AssetRef<Texture> texture;
  // The part of the texture to draw, 0..1 with (0, 0) at the texture's top left (rows run
  // from the top, as Texture::pixels). ScaleAndCrop narrows it; ScaleToFit narrows `rect`.
  Rect uv{0, 0, 1, 1};
  RectOffset border;  // nine-slice border of the background, texture pixels
  bool alpha_blend = true;
  // Background: GUI color × background colour; texture draws: GUI color. Opacity halved
  // while the GUI is disabled.
  Color tint = Color::white();

  // Text: `text` is the caption without rich-text tags; `lines` is it laid out.
  std::string text;
  std::string style_name;
  AssetRef<Font> font;  // resolved: the style's font, else the skin's; empty: the built-in default
  int font_size = 0;    // resolved: never 0
  FontStyle font_style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool word_wrap = false;
  Color text_color = Color::black();  // final colour of untagged text
  std::vector<TextLine> lines;

  int depth = 0;  // lower is in front; equal depths keep call order

  // Scroll views clip what they contain; a label does not clip to its own rectangle.
  bool clipped = false;
  Rect clip;  // screen pixels, top-left origin, before `matrix`

  // GUI matrix at the time of the call (RotateAroundPivot and friends), applied to the
  // rectangle, the text and the clip rectangle. `angle` (degrees, clockwise on screen) and
  // `pivot` describe it when it is a pure rotation about a point; angle 0 otherwise.
  Matrix4x4 matrix = Matrix4x4::identity();
  float angle = 0;
  Vector2 pivot;

  // Canvas commands come first in the list, in canvas order, and are drawn behind every
  // GUI command whatever its depth.
  bool canvas = false;
  // Screen pixels per border pixel of the nine-slice (canvas scaling).
  float border_scale = 1;
  // When not empty, a fan around shape[0] (screen pixels, top-left origin) is drawn instead
  // of the rectangle, its texture coordinates taken from where it lies in `rect` (radial fills).
  std::vector<Vector2> shape;

  // Text fields: the keyboard focus, and the caret as a UTF-8 byte offset into `text`.
  bool focused = false;
  size_t caret = 0;
};

struct DrawList {
  int screen_width = 0;
  int screen_height = 0;
  std::vector<DrawCommand> commands;  // in call order

  // Indices of `commands` back to front: canvas commands in list order, then the GUI's,
  // higher depth first, ties in call order.
  std::vector<size_t> DrawOrder() const;
  // Test helpers: the first command with the kind (and text, when given); null when none.
  const DrawCommand* Find(DrawKind kind) const;
  const DrawCommand* Find(DrawKind kind, std::string_view text) const;
  std::vector<const DrawCommand*> All(DrawKind kind) const;
};

// The list of the last completed repaint pass (the previous frame's, during a frame).
const DrawList& LastFrameDrawList();

// The canvases' commands for this frame's list (the Canvases phase gives them before the GUI
// pass, which puts them at the front of its list).
void SubmitCanvasCommands(std::vector<DrawCommand> commands);

}  // namespace eng::GUI
