// The scroll area: placed after the frame's updates, dragged by touch, clamped by the GUI's
// scroll view. Widgets in it copy the offset in their own updates, so they follow a drag one
// frame later, already clamped.
#include "interface/widgets/gui_scroll_window.h"

#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// Works out a scroll area's rectangle, offset and content extent from screen fractions, pixel
// terms and, optionally, a marker object. The marker's Update measures its own lower right corner;
// the window's LateUpdate then fixes the visible rectangle and lets a touch drag change the
// offset. OnGUI last passes rectangle, offset and extent to the scroll view and stores the offset
// it returns. The two classes share state through references: the marker subtracts the window's
// offset, and the window reads the marker's end_pixel_position.
void gui_scroll_end_element::Update() {
  gui_scroll_window* sw = scroll_window.get();
  global_position = sw ? sw->global_position : Vector2(0, 0);
  temp_scale = gp::AxisFactors(axis);
  temp_scale_position = gp::AxisFactors(axis_position);
  temp_local_position = gp::LocalPosition(*this);
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  // The three later offsets count both their components in one length. On a 1200 by 800 screen an
  // x of 0.1 adds 120 px through offset_x_position, 80 px through offset_y_position and 100 px
  // through offset_xy_position. offset_position uses the factors of axis, not those of
  // axis_position.
  temp_offset_position = Vector2(offset_position.x * temp_scale.x, offset_position.y * temp_scale.y) +
                         offset_x_position * w + offset_y_position * h +
                         offset_xy_position * static_cast<float>(gp::HalfSum());
  temp_position =
      temp_offset_position +
      Vector2(temp_local_position.x * temp_scale_position.x, temp_local_position.y * temp_scale_position.y) -
      global_position + pixel_position;
  const Vector2 ls = gp::LocalScale(*this);
  temp_size = Vector2(ls.x * temp_scale.x, ls.y * temp_scale.y) + pixel_size;
  // The anchor shift depends on the box's size, so temp_size has to be final, pixel_size included,
  // before this.
  temp_center_pos = gp::Anchor(orintation, temp_size);
  rect = gp::RectAt(temp_position + temp_center_pos, temp_size);
  end_pixel_position = Vector2(rect.x + rect.width, rect.y + rect.height);
}

void gui_scroll_end_element::OnGUI() {
  // Only the picture is limited to editing; Update goes on measuring the end of the content in
  // play.
  if (!eng::Application::IsEditingScene()) return;
  GUI::depth = depth;
  GUI::DrawTexture(rect, texture);
}

void gui_scroll_end_element::Reflect(eng::TypeBuilder<gui_scroll_end_element>& t) {
  using T = gui_scroll_end_element;
  t.Field("texture", &T::texture)
      .Field("orintation", &T::orintation)
      .Field("axis", &T::axis)
      .Field("axis_position", &T::axis_position)
      .Field("depth", &T::depth)
      .Field("offset_position", &T::offset_position)
      .Field("offset_x_position", &T::offset_x_position)
      .Field("offset_y_position", &T::offset_y_position)
      .Field("offset_xy_position", &T::offset_xy_position)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("end_pixel_position", &T::end_pixel_position)
      .Field("global_position", &T::global_position)
      .Field("temp_position", &T::temp_position)
      .Field("temp_local_position", &T::temp_local_position)
      .Field("temp_size", &T::temp_size)
      .Field("temp_center_pos", &T::temp_center_pos)
      .Field("temp_scale", &T::temp_scale)
      .Field("temp_scale_position", &T::temp_scale_position)
      .Field("temp_offset_position", &T::temp_offset_position)
      .Field("rect", &T::rect)
      .Field("scroll_window", &T::scroll_window);
}
ENG_DEFINE_COMPONENT(gui_scroll_end_element)

void gui_scroll_window::LateUpdate() {
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  // With proporce both sides of size count in this one length, so the shape stays the same on
  // every screen. On 1200 by 800 with axis xy it is 666, and a size of (1, 0.5) gives 666 by 333
  // px; without proporce it gives 1200 by 400.
  scale_temp = gp::BoxScale(axis);
  position_temp = Vector2(position.x * w, position.y * h) + pixel_position;
  size_temp = (proporce ? size * scale_temp : Vector2(size.x * w, size.y * h)) + pixel_size;
  scroll_size_temp = Vector2(scroll_size.x * w, scroll_size.y * h);
  rect = gp::RectAt(position_temp, size_temp);
  // Comes last because the drag is tested against the rect and scroll_size_temp just written.
  UpdateScroll();
}

void gui_scroll_window::UpdateScroll() {
  // Only the y offset is handed over for the drag to change; x changes only through the scroll
  // view. The bar strips are cut off the touch area: 600 by 400 with bars of 20 and 10 leaves 580
  // by 390. With the engine's frame time the glide stands still while time is stopped.
  gp::UpdateScroll(update_scroll, gp::Less(rect, scroll_size_temp), global_position.y, gp::ScrollFrameTime::engine,
                   gp::ScrollPresses::can_press_and_ver);
}

void gui_scroll_window::OnGUI() {
  // This is a reference, so the styles and widths set below stay in the skin in use after this
  // method returns.
  eng::GuiSkin& in_use = GUI::CurrentSkin();
  // The bar styles of the skin in use become fresh copies of this area's skin's.
  if (skin) {
    // If the skin loads as null, the bar styles in use stay. Copying keeps the widths set further
    // down out of this area's own skin.
    if (eng::GuiSkin* own = skin->LoadAsync().get()) {
      in_use.horizontalScrollbar = eng::GUIStyle(own->horizontalScrollbar);
      in_use.verticalScrollbar = eng::GUIStyle(own->verticalScrollbar);
      in_use.horizontalScrollbarThumb = eng::GUIStyle(own->horizontalScrollbarThumb);
      in_use.verticalScrollbarThumb = eng::GUIStyle(own->verticalScrollbarThumb);
    }
  }
  GUI::depth = depth;
  // One non-zero component is enough to set both bars. A scroll_size of (0.02, 0) on a screen 1200
  // wide gives a fixed width of 24 and a fixed height of 0; with both zero the skin's own sizes
  // hold.
  if (scroll_size.x != 0 || scroll_size.y != 0) {
    in_use.verticalScrollbar.fixedWidth = in_use.verticalScrollbarThumb.fixedWidth = scroll_size_temp.x;
    in_use.horizontalScrollbar.fixedHeight = in_use.horizontalScrollbarThumb.fixedHeight = scroll_size_temp.y;
  }
  if (draw) GUI::Box(rect, "");
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  const float bw = in_use.verticalScrollbar.fixedWidth, bh = in_use.verticalScrollbar.fixedHeight;
  // A live end marker overrides content_size. Without one, a content width of 1 on a 1200 px
  // screen with a 24 px bar and no pixel_size becomes 1175, one pixel less than the 1176 left
  // beside the bar.
  if (gui_scroll_end_element* end = end_element.get())
    content_size_temp = end->end_pixel_position - Vector2(bw, bh);
  else
    content_size_temp = Vector2(content_size.x * w - bw + pixel_size.x - 1, content_size.y * h - bh + pixel_size.y - 1);
  // Nothing is drawn inside: the view only clamps the offset and shows the bars.
  global_position =
      GUI::BeginScrollView(rect, global_position, Rect(0, 0, content_size_temp.x, content_size_temp.y), false, true);
  GUI::EndScrollView();
}

void gui_scroll_window::Reflect(eng::TypeBuilder<gui_scroll_window>& t) {
  using T = gui_scroll_window;
  t.Field("axis", &T::axis)
      .Field("draw", &T::draw)
      .Field("proporce", &T::proporce)
      .Field("depth", &T::depth)
      .Field("position", &T::position)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("size", &T::size)
      .Field("scroll_size", &T::scroll_size)
      .Field("content_size", &T::content_size)
      .Field("global_position", &T::global_position)
      .Field("skin", &T::skin)
      .Field("end_element", &T::end_element)
      .Field("position_temp", &T::position_temp)
      .Field("size_temp", &T::size_temp)
      .Field("scroll_size_temp", &T::scroll_size_temp)
      .Field("content_size_temp", &T::content_size_temp)
      .Field("scale_temp", &T::scale_temp)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_scroll_window)
