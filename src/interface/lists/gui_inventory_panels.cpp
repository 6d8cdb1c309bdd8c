// The tile panels: placement, tiles, picks and the extra button in the GUI pass, drag
// scrolling in the frame step, and the two price orders.
#include "interface/lists/gui_inventory_panels.h"

#include <cmath>
#include <string>

#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"
#include "interface/widgets/gui_placement.h"
#include "interface/lists/gui_price_sort.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

namespace {

// All the picks of one order together look at no more than this many tiles.
constexpr long long kSortLooks = 20000;

// Replaces the list with the order that gui_price_sort::Sort returns; the entries are shared
// pointers, so the tile records stay where they are. A null entry counts as price 0 instead of
// being dereferenced. A full selection sort of n tiles takes about n * n / 2 looks, so the cap of
// 20000 begins to matter at around 200 tiles.
template <class T>
void SortByPrice(std::vector<std::shared_ptr<T>>& tiles, bool descending) {
  tiles = gui_price_sort::Sort(tiles, kSortLooks, descending,
                               [](const std::shared_ptr<T>& t) { return t ? t->price : 0; });
}

// Fewer than one column lays the tiles in one; rows as given.
int ColumnCount(const Vector2& scale) {
  // A fraction of a column counts as a whole one: 2.5 gives 3 and 0.4 gives 1. The result is at
  // least 1, which the row-by-row index r * columns + k in the GUI passes relies on; with 0
  // columns no tile would be laid at all.
  return scale.x >= 1 ? eng::Mathf::SaturateToInt(std::ceil(scale.x)) : 1;
}
// A pixel term spread over a count that may be 0.
float Spread(float pixels, float count) { return count != 0 ? pixels / count : 0.0f; }

// The tile button, taking input only while the panel is not being dragged.
bool TileButton(const std::shared_ptr<ClassUpdateScroll>* scroll, const Rect& tile) {
  // A null scroll means the panel has no drag state and the enabled flag is left alone. Otherwise
  // the shared pointer behind it must hold an object, since can_press is read straight through it.
  // The flag is then put back to true, not to its earlier value, so this must not be called inside
  // a stretch of GUI that is meant to stay disabled.
  if (scroll) Functions::GUIEnabled((*scroll)->can_press);
  const bool clicked = GUI::Button(tile, "");
  if (scroll) Functions::GUIEnabled(true);
  return clicked;
}

// A text with a black copy s pixels right and down when shadowed, then in `color`.
void ShadowedText(const std::string& text, const Rect& at, float s, bool shadow, const eng::Color& color,
                  const eng::GUIStyle& style) {
  // The black copy goes first so that the coloured text lies over it. GUI::color is left white on
  // return, and the callers count on that: the next picture or mark would otherwise take the tint
  // of the text.
  if (shadow) {
    GUI::color = eng::Color::black();
    GUI::Label(Rect(at.x + s, at.y + s, at.width, at.height), text, style);
  }
  GUI::color = color;
  GUI::Label(at, text, style);
  GUI::color = eng::Color::white();
}

}  // namespace

// ---- gui_inventory_hard ----

void gui_inventory_hard::Reset() {
  // Called when the panel is to be refilled: the pick returns to the first tile and the view to
  // the top. The flags selected and button_pressed keep their values, so a pick not yet taken by
  // the caller survives a reset.
  objects = {};
  select_num = 0;
  scrollPosition = Vector2();
}

// Sorting moves tiles but not select_num, which is an index. If tile 0 was picked at price 5 and a
// tile of price 9 comes to the front, the pick now means the tile of price 9.
void gui_inventory_hard::Sort() { SortByPrice(objects, true); }
void gui_inventory_hard::Sort2() { SortByPrice(objects, false); }

// The drag works on rect and temp_scroll_size as the last OnGUI left them, so before the first GUI
// pass both are still zero. DragList runs before drag_.Update because both work from the same
// update_scroll. Clearing button_pressed here gives other code the time from the GUI pass to the
// next frame step to see a press on the extra button.
void gui_inventory_hard::Update() {
  button_pressed = false;
  gp::DragList(update_scroll, rect, temp_scroll_size, scrollPosition.y);
  if (update_scroll) drag_.Update(*update_scroll);
}

// Works in a fixed order: resolve the assets, place the panel, draw the background, size the skin,
// then lay the tiles inside the scroll view. rect and temp_scroll_size are stored on the way for
// Update to use, and picks are written to select_num and selected.
void gui_inventory_hard::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  GUI::depth = depth;
  const eng::AssetRef<eng::GuiSkin> skin = gui_assets::Or(skin_0, res_skin_0);
  const eng::AssetRef<eng::Texture> back = gui_assets::Or(texture, res_texture);
  const eng::AssetRef<eng::Texture> mark = gui_assets::Or(texture_select, res_texture_select);
  const eng::AssetRef<eng::Texture> extra = gui_assets::Or(texture_button, res_texture_button);
  // On a 1600 by 900 screen the default fon_size of 0.24 gives a tile of 384 by 216 with axis
  // none, 384 by 384 with width and 216 by 216 with height.
  const float c = axis == EnumAxis::height ? H : W;
  const float d = axis == EnumAxis::width ? W : H;
  const float g = gp::Scale();

  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(*this);
  in.local_scale = gp::LocalScale(*this);
  in.pixel_position = pixel_position;
  in.pixel_size = pixel_size;
  in.scroll_size = scroll_size;
  in.height_less_bar = true;
  const gp::FractionPlacement p = gp::PlaceByFraction(in);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  const Rect frame = gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, true);
  if (back)
    GUI::DrawTexture(frame, back);
  else if (box)
    GUI::Box(frame, "");

  const float fw = fon_size.x * c, fh = fon_size.y * d;
  // Both slot sides count in d, so equal fractions give a square picture even where the tile is
  // oblong: with axis none on 1600 by 900, 0.24 gives a slot of 216 by 216 in a tile of 384 by
  // 216.
  const float sw = slot_size.x * d, sh = slot_size.y * d;
  // The limits are fractions of the tile and are written into the style object itself, which is
  // shared by pointer. They are worked out again in each pass because fw and fh follow the screen
  // size.
  if (gui_style_text && gui_style_text->wordWrap) {
    gui_style_text->fixedWidth = fw * text_max_size.x;
    gui_style_text->fixedHeight = fh * text_max_size.y;
  }
  // The bar and thumb sizes are written into the skin object, so another widget that draws with
  // the same skin finds them there until it sets its own. This must come before BeginScrollView,
  // which draws the bars.
  if (eng::GuiSkin* s = skin.get()) {
    GUI::skin = s;
    gp::SizeScrollBars(*s, temp_scroll_size);
    s->verticalScrollbarThumb.fixedHeight = scroll_height * g;
  }
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, sw * scale.x, sh * scale.y));
  const Vector2 po(price_pos.x * c * 0.1f, price_pos.y * d * 0.1f);
  const Vector2 ao(text_pos1.x * c * 0.1f, text_pos1.y * d * 0.1f);
  const Vector2 bo(text_pos2.x * c * 0.1f, text_pos2.y * d * 0.1f);
  const float s = gp::ShadowOffset(shadow_size), m = slot_step * gp::ShadowUnit();
  const float pw = sw - 2 * m, ph = sh - 2 * m;
  const int columns = ColumnCount(scale), count = static_cast<int>(objects.size());
  // Rows are compared as floats, so a scale.y of 2.5 lays three rows and 0 lays none. The grid is
  // as large as scale says, whatever the number of objects: slots past the end of the list still
  // show an empty button.
  for (int r = 0; static_cast<float>(r) < scale.y; ++r) {
    for (int k = 0; k < columns; ++k) {
      const int i = r * columns + k;
      const float x0 = fw * static_cast<float>(k), y0 = fh * static_cast<float>(r);
      const Rect tile(x0, y0, fw, fh);
      // Full transparency hides the button but leaves it in place to take presses. White has to
      // come back right after it, or the pictures would be drawn invisible too.
      if (!box_element) GUI::color = eng::Color(1, 1, 1, 0);
      // TileButton stands first in the condition so that the button is drawn and handled whatever
      // drag_ says; a spoiled drag merely discards the click. Swapping the operands would make the
      // buttons vanish while spoiled() holds.
      const bool clicked = TileButton(&update_scroll, tile) && !drag_.spoiled();
      GUI::color = eng::Color::white();
      // Tiles fill row by row: with 4 columns, row 2 and column 1 is object 9. An index past the
      // list or a null entry ends here, after its button was drawn, so a click on an empty slot
      // picks nothing.
      if (i >= count || !objects[static_cast<size_t>(i)]) continue;
      const ClassISObjectHard& o = *objects[static_cast<size_t>(i)];
      if (image_color) GUI::color = o.color;
      // The list can shrink between passes without Reset, so the pick is brought back into range
      // before it is compared with i below. Coming after the check above, this runs with a count
      // of at least 1.
      gp::ClampSelection(select_num, count);
      if (o.image) GUI::DrawTexture(Rect(x0 + m, y0 + m, pw, ph), o.image);
      // The second picture is pushed right by fw - pw, towards the far side of the tile. With no
      // margin, a tile of 384 and a slot of 216, the first covers 0 to 216 and the second 168 to
      // 384, so the second overlaps the first by 48.
      if (o.image2) GUI::DrawTexture(Rect(x0 + m + fw - pw, y0 + m, pw, ph), o.image2);
      GUI::color = eng::Color::white();
      if (gui_style_text) {
        // One style serves the price and both texts, so its size has to be set again before each
        // change of use. A price of 0 or less is not written, which lets goods without a price
        // leave that place blank.
        gui_style_text->fontSize = gp::StepFontSize(font_size_price * font_size);
        if (o.price > 0)
          ShadowedText(std::to_string(o.price), Rect(x0 + po.x, y0 + po.y, sw, sh), s, shadow, color, *gui_style_text);
        gui_style_text->fontSize = gp::StepFontSize(font_size);
        ShadowedText(o.text_0, Rect(x0 + ao.x, y0 + ao.y, fw, fh), s, shadow, color1, *gui_style_text);
        ShadowedText(o.text_1, Rect(x0 + bo.x, y0 + bo.y, fw, fh), s, shadow, color2, *gui_style_text);
      }
      // With select off the tiles are for viewing: no mark is drawn and clicks are dropped. The
      // mark is tested before the click is stored, so a new pick shows its mark on a later tile of
      // this pass or from the next pass on. Nothing in this class sets selected back to false;
      // whoever reads the pick has to do that.
      if (select) {
        if (i == select_num && mark) GUI::DrawTexture(tile, mark);
        if (clicked) {
          gp::PlayClick(*this);
          select_num = i;
          selected = true;
        }
      }
    }
  }
  // Right of the last column, in the last row.
  if (extra) {
    // With tiles of 384 by 216 and a scale of 4 by 3 the button is a 216 square at x 1536, y 432.
    // It lies inside the scroll view and moves with the tiles, but it bypasses TileButton, so
    // can_press does not hold it back.
    const Rect at(fw * scale.x, fh * (scale.y - 1), fh, fh);
    if (GUI::Button(at, "")) button_pressed = true;
    GUI::DrawTexture(at, extra);
  }
  GUI::EndScrollView();
}

void gui_inventory_hard::Reflect(eng::TypeBuilder<gui_inventory_hard>& t) {
  using T = gui_inventory_hard;
  // Each field is registered under a string of its own, so renaming a member leaves the registered
  // name as it was. The private drag_ is left out.
  t.Field("index", &T::index)
      .Field("slot_size", &T::slot_size)
      .Field("fon_size", &T::fon_size)
      .Field("price_pos", &T::price_pos)
      .Field("text_pos1", &T::text_pos1)
      .Field("text_pos2", &T::text_pos2)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("font_size_price", &T::font_size_price)
      .Field("shadow_size", &T::shadow_size)
      .Field("scroll_height", &T::scroll_height)
      .Field("scale", &T::scale)
      .Field("depth", &T::depth)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("text_max_size", &T::text_max_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("shadow", &T::shadow)
      .Field("select", &T::select)
      .Field("box", &T::box)
      .Field("box_element", &T::box_element)
      .Field("image_color", &T::image_color)
      .Field("axis", &T::axis)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_button", &T::texture_button)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("res_texture_button", &T::res_texture_button)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("color", &T::color)
      .Field("color1", &T::color1)
      .Field("color2", &T::color2)
      .Field("objects", &T::objects)
      .Field("button_pressed", &T::button_pressed)
      .Field("selected", &T::selected)
      .Field("select_num", &T::select_num)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("Sort", &T::Sort)
      .Method("Sort2", &T::Sort2);
}
ENG_DEFINE_COMPONENT(gui_inventory_hard)

// ---- gui_inventory_simple ----

void gui_inventory_simple::Reset() {
  // The flag select is not cleared here, so a pick reported before the reset is still standing
  // after it.
  objects = {};
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_inventory_simple::Sort() { SortByPrice(objects, true); }
void gui_inventory_simple::Sort2() { SortByPrice(objects, false); }

// A script_info that is already set is kept. Otherwise it is looked up on the object named "Info",
// and if there is no such object the reference stays empty.
void gui_inventory_simple::Awake() {
  if (script_info) return;
  if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
}

void gui_inventory_simple::Update() {
  gp::DragList(update_scroll, rect, temp_scroll_size, scrollPosition.y);
  if (update_scroll) drag_.Update(*update_scroll);
}

// Follows the same path as the hard panel without background, depth or extra button. The placement
// must be stored before the tiles are laid, since the next Update drags against rect and
// temp_scroll_size.
void gui_inventory_simple::OnGUI() {
  const float W = static_cast<float>(gp::W());
  const eng::AssetRef<eng::GuiSkin> skin = gui_assets::Or(skin_0, res_skin_0);
  const eng::AssetRef<eng::Texture> mark = gui_assets::Or(texture_select, res_texture_select);
  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(*this);
  in.local_scale = gp::LocalScale(*this);
  in.pixel_position = pixel_position;
  in.pixel_size = pixel_size;
  in.scroll_size = scroll_size;
  const gp::FractionPlacement p = gp::PlaceByFraction(in);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  // Both sides count in the width, so a tile keeps its shape when the screen turns.
  const float tw = slot_size.x * W + Spread(pixel_size.x, scale.x), th = slot_size.y * W;
  if (eng::GuiSkin* s = skin.get()) {
    GUI::skin = s;
    gp::SizeScrollBars(*s, temp_scroll_size);
  }
  // The content is measured with the same tw and th that lay the tiles. With W 1600, slot_size.x
  // 0.24, pixel_size.x 40 and 4 columns, a tile is 384 + 10 = 394 wide and the content 1576, so
  // the extra pixels are shared out evenly among the columns.
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, tw * scale.x, th * scale.y));
  const float s = gp::ShadowOffset(shadow_size), m = slot_step * gp::ShadowUnit();
  const int font = gp::StepFontSize(font_size);
  const int columns = ColumnCount(scale), count = static_cast<int>(objects.size());
  for (int r = 0; static_cast<float>(r) < scale.y; ++r) {
    for (int k = 0; k < columns; ++k) {
      const int i = r * columns + k;
      const Rect tile(tw * static_cast<float>(k), th * static_cast<float>(r), tw, th);
      const bool clicked = TileButton(&update_scroll, tile) && !drag_.spoiled();
      if (i >= count || !objects[static_cast<size_t>(i)]) continue;
      const ClassISObject& o = *objects[static_cast<size_t>(i)];
      gp::ClampSelection(select_num, count);
      const eng::AssetRef<eng::Texture> picture = gui_assets::Or(o.image, o.res_image);
      if (picture) GUI::DrawTexture(Rect(tile.x + m, tile.y + m, tw - 2 * m, th - 2 * m), picture);
      // Price and text have a style each, and a missing style leaves out that line alone. Both are
      // given the whole tile as their area, so where they end up within it is decided by the
      // styles.
      if (gui_style_text && o.price > 0) {
        gui_style_text->fontSize = font;
        ShadowedText(std::to_string(o.price), tile, s, shadow, eng::Color::white(), *gui_style_text);
      }
      if (gui_style_text1) {
        gui_style_text1->fontSize = font;
        ShadowedText(o.text_0, tile, s, shadow, eng::Color::white(), *gui_style_text1);
      }
      // The mark needs no switch in this panel. Beware of the names: here select is the flag that
      // a pick was made, whereas in the other two panels select allows picking and selected is the
      // flag.
      if (i == select_num) {
        if (mark)
          GUI::DrawTexture(tile, mark);
        else if (select_box)
          GUI::Box(tile, "");
      }
      if (clicked) {
        gp::PlayClick(*this);
        select_num = i;
        select = true;
      }
    }
  }
  GUI::EndScrollView();
}

void gui_inventory_simple::Reflect(eng::TypeBuilder<gui_inventory_simple>& t) {
  using T = gui_inventory_simple;
  t.Field("index", &T::index)
      .Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scale", &T::scale)
      .Field("scroll_size", &T::scroll_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("select_box", &T::select_box)
      .Field("select", &T::select)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text1", &T::gui_style_text1)
      .Field("script_info", &T::script_info)
      .Field("objects", &T::objects)
      .Field("select_num", &T::select_num)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("Sort", &T::Sort)
      .Method("Sort2", &T::Sort2);
}
ENG_DEFINE_COMPONENT(gui_inventory_simple)

// ---- gui_inventory_simple1 ----

void gui_inventory_simple1::Reset() {
  objects = {};
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_inventory_simple1::Sort() { SortByPrice(objects, true); }
void gui_inventory_simple1::Sort2() { SortByPrice(objects, false); }

// This panel has no frame step and no drag state, so all its work, placement included, happens
// here. The view moves through what BeginScrollView returns.
void gui_inventory_simple1::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  GUI::depth = depth;
  const eng::AssetRef<eng::GuiSkin> skin = gui_assets::Or(skin_0, res_skin_0);
  const eng::AssetRef<eng::Texture> back = gui_assets::Or(texture, res_texture);
  const eng::AssetRef<eng::Texture> mark = gui_assets::Or(texture_select, res_texture_select);
  const float L = height_scale ? H : W;
  const float g = gp::Scale();
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  // Each side of the area is a screen fraction plus fixed pixels. The pixels are also shared out
  // among columns and rows below, so 40 extra pixels over 4 columns widen each tile by 10; a scale
  // of 0 adds nothing.
  size = Vector2(ls.x * W + pixel_size.x, ls.y * H + pixel_size.y);
  const Vector2 spread(Spread(pixel_size.x, scale.x), Spread(pixel_size.y, scale.y));
  const float fw = fon_size.x * L + spread.x, fh = fon_size.y * L + spread.y;
  const float sw = slot_size.x * L + spread.x, sh = slot_size.y * L + spread.y;
  // The corner follows the anchor of the pass before: a new size moves it one pass late.
  const Vector2 corner(lp.x * W + center_pos.x + pixel_position.x, lp.y * H + center_pos.y + pixel_position.y);
  // Has to stay after the corner is computed, which reads the value of the pass before. In the
  // first pass center_pos is still zero, so the panel is placed without any anchor shift. With
  // slots_orintation the extent is the grid itself: 4 columns of 100 pixels anchor as 400 wide.
  center_pos = gp::Anchor(orintation, slots_orintation ? Vector2(fw * scale.x, fh * scale.y) : size);
  const float b = scroll_size * g;
  // The view is one bar thickness wider and one shorter than the area: 400 by 300 with a b of 20
  // becomes 420 by 280.
  const Rect view(corner.x, corner.y, size.x + b, size.y - b);
  const Rect frame = gp::BackgroundFrame(corner, Vector2(view.width, view.height), back_round_size, true);
  if (back)
    GUI::DrawTexture(frame, back);
  else if (box)
    GUI::Box(frame, "");
  if (gui_style_text && gui_style_text->wordWrap) {
    gui_style_text->fixedWidth = fw * text_max_size.x;
    gui_style_text->fixedHeight = fh * text_max_size.y;
  }
  if (eng::GuiSkin* s = skin.get()) {
    GUI::skin = s;
    gp::SizeScrollBars(*s, Vector2(b, b));
    s->verticalScrollbarThumb.fixedHeight = scroll_height * g;
  }
  scrollPosition = GUI::BeginScrollView(view, scrollPosition, Rect(0, 0, sw * scale.x, sh * scale.y));
  // The offsets are tenths of L in both directions: 0.5 with L 1600 is 80 pixels.
  const Vector2 po = price_pos * L * 0.1f, ao = text_pos1 * L * 0.1f, bo = text_pos2 * L * 0.1f;
  const float s = gp::ShadowOffset(shadow_size), m = slot_step * gp::ShadowUnit();
  const int font = gp::StepFontSize(font_size);
  const int columns = ColumnCount(scale), count = static_cast<int>(objects.size());
  for (int r = 0; static_cast<float>(r) < scale.y; ++r) {
    for (int k = 0; k < columns; ++k) {
      const int i = r * columns + k;
      const float fk = static_cast<float>(k), fr = static_cast<float>(r);
      const Rect tile(fw * fk, fh * fr, fw, fh);
      if (!box_element) GUI::color = eng::Color(1, 1, 1, 0);
      // The null argument leaves out the can_press gate, as there is no drag here that a press
      // could be mistaken for.
      const bool clicked = TileButton(nullptr, tile);
      GUI::color = eng::Color::white();
      if (i >= count || !objects[static_cast<size_t>(i)]) continue;
      const ClassISObject& o = *objects[static_cast<size_t>(i)];
      if (image_color) GUI::color = o.color;
      gp::ClampSelection(select_num, count);
      if (o.image) GUI::DrawTexture(Rect(sw * fk + m, fh * fr + m, sw - 2 * m, sh - 2 * m), o.image);
      GUI::color = eng::Color::white();
      if (gui_style_text) {
        gui_style_text->fontSize = font;
        const float x = sw * fk, y = sh * fr;
        if (o.price > 0)
          ShadowedText(std::to_string(o.price), Rect(x + po.x, y + po.y, sw, sh), s, shadow, color, *gui_style_text);
        ShadowedText(o.text_0, Rect(x + ao.x, y + ao.y, sw, sh), s, shadow, color1, *gui_style_text);
        ShadowedText(o.text_1, Rect(x + bo.x, y + bo.y, sw, sh), s, shadow, color2, *gui_style_text);
      }
      // Works as in the hard panel: select permits picking, the mark uses the pick as it stood
      // before this click, and selected stays true until other code clears it.
      if (select) {
        if (i == select_num && mark) GUI::DrawTexture(tile, mark);
        if (clicked) {
          gp::PlayClick(*this);
          select_num = i;
          selected = true;
        }
      }
    }
  }
  GUI::EndScrollView();
}

void gui_inventory_simple1::Reflect(eng::TypeBuilder<gui_inventory_simple1>& t) {
  using T = gui_inventory_simple1;
  // Unlike the other two panels, this one registers fields alone; Reset, Sort and Sort2 can be
  // called from C++ but are not listed here.
  t.Field("orintation", &T::orintation)
      .Field("index", &T::index)
      .Field("slot_size", &T::slot_size)
      .Field("fon_size", &T::fon_size)
      .Field("price_pos", &T::price_pos)
      .Field("text_pos1", &T::text_pos1)
      .Field("text_pos2", &T::text_pos2)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scroll_height", &T::scroll_height)
      .Field("scale", &T::scale)
      .Field("scroll_size", &T::scroll_size)
      .Field("depth", &T::depth)
      .Field("back_round_size", &T::back_round_size)
      .Field("text_max_size", &T::text_max_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("select", &T::select)
      .Field("box", &T::box)
      .Field("box_element", &T::box_element)
      .Field("image_color", &T::image_color)
      .Field("height_scale", &T::height_scale)
      .Field("slots_orintation", &T::slots_orintation)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("color", &T::color)
      .Field("color1", &T::color1)
      .Field("color2", &T::color2)
      .Field("objects", &T::objects)
      .Field("selected", &T::selected)
      .Field("select_num", &T::select_num)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos);
}
ENG_DEFINE_COMPONENT(gui_inventory_simple1)
