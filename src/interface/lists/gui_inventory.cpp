// The item grids: placement, background and scroll view shared by both, each one's slots,
// prices and the price order, and the drag scrolling of the frame step.
#include "interface/lists/gui_inventory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/core/runtime.h"
#include "interface/widgets/gui_assets.h"
#include "interface/lists/gui_held_list_fields.h"
#include "interface/widgets/gui_placement.h"
#include "interface/lists/gui_price_sort.h"
#include "interface/windows/sc_window.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

namespace {

// What the grid placement of both grids gives a pass.
struct Grid {
  // Both grids measure everything inside a slot from this side.
  float slot = 0;  // W, the slot side
  float columns = 1;
};

// Fewer than one column (or none given) lays the slots out in one.
float ColumnsOf(const Vector2& scale) { return scale.x >= 1 ? scale.x : 1; }

// Placement, background and the opened scroll view; the caller visits the slots and closes it.
template <class G>
Grid OpenGrid(G& g) {
  // Must run before VisitSlots and the slot drawing: it sets border_scale, rect, temp_scroll_size
  // and the scroll position they read. It also leaves a scroll view open, which the caller has to
  // close with EndScrollView after the last slot.
  const float sw = static_cast<float>(gp::W()), sh = static_cast<float>(gp::H());
  GUI::depth = g.depth;
  g.temp_scroll_size = Vector2(g.scroll_size.x * sw, g.scroll_size.y * sh);
  Grid out;
  out.columns = ColumnsOf(g.scale);
  // The extra pixels of the whole grid are shared out among the columns. With a width of 1000,
  // slot_size 0.1, pixel_size.x 20 and 4 columns a slot is 100 + 5 = 105, and the row is 420 wide.
  out.slot = g.slot_size * sw + g.pixel_size.x / out.columns;
  // Full length of a slot's bars, one border left free at each end: 105 with border 5 gives 95.
  g.border_scale = out.slot - 2 * g.border;
  const Vector2 lp = gp::LocalPosition(g), ls = gp::LocalScale(g);
  const Vector2 corner(lp.x * sw + g.pixel_position.x, lp.y * sh + g.pixel_position.y);
  const Vector2 inner(ls.x * sw + g.pixel_size.x, ls.y * sh + g.pixel_size.y);
  // The view includes the room for the scroll bars; ScrollGrid later takes this rect together with
  // temp_scroll_size.
  g.rect = Rect(corner.x, corner.y, inner.x + g.temp_scroll_size.x, inner.y + g.temp_scroll_size.y);
  const Rect back = gp::BackgroundFrame(corner, inner + g.temp_scroll_size, g.back_round_size, false);
  if (g.texture) GUI::DrawTexture(back, g.texture);
  const eng::AssetRef<eng::GuiSkin> skin = gui_assets::Or(g.skin_0, g.res_skin_0);
  if (eng::GuiSkin* s = skin.get()) {
    GUI::skin = s;
    gp::SizeScrollBars(*s, g.temp_scroll_size);
    // The skin's box stands in for a missing background texture, so it needs a skin of the grid's
    // own and draw_texture set.
    if (!g.texture && g.draw_texture) GUI::Box(back, "");
  }
  // Read after the skin was set above, so the bars come from the grid's own skin when it has one.
  // A bar whose thickness in scroll_size is 0 gets the empty style: y is the horizontal bar's
  // thickness, x the vertical one's.
  const eng::GuiSkin& current = GUI::CurrentSkin();
  const eng::GUIStyle& hor = g.scroll_size.y != 0 ? current.horizontalScrollbar : eng::GUIStyle::none();
  const eng::GUIStyle& ver = g.scroll_size.x != 0 ? current.verticalScrollbar : eng::GUIStyle::none();
  // The new position is stored before any slot is visited, so VisitSlots picks its band by the
  // scroll of this pass.
  g.scrollPosition = GUI::BeginScrollView(g.rect, g.scrollPosition,
                                          Rect(0, 0, out.slot * g.scale.x, out.slot * g.scale.y), g.scroll_hor,
                                          g.scroll_ver, hor, ver);
  return out;
}

// Visits the slots of the visible band row by row: fn(k, slot rectangle in content coordinates).
template <class G, class Fn>
void VisitSlots(G& g, const Grid& grid, Fn fn) {
  // The cost of a pass follows the visible rows in drawing, though the loop still counts through
  // all of them. k goes up in the loop header, so skipped slots count as well and k stays the
  // index into the grid's list at any scroll position.
  const float w = grid.slot;
  int k = 0;
  for (int r = 0; static_cast<float>(r) < g.scale.y; ++r) {
    for (int c = 0; static_cast<float>(c) < grid.columns; ++c, ++k) {
      const Rect slot(static_cast<float>(c) * w, static_cast<float>(r) * w, w, w);
      const float top = slot.y - g.scrollPosition.y;
      // Skips rows wholly above or below the view. With slots of 100, a scroll of 250 and a view
      // 300 high, row 1 (top -150) is skipped, row 2 (top -50) is partly visible and drawn, row 5
      // (top 250) is drawn and row 6 (top 350) is skipped.
      if (top < -w || top >= g.rect.height) continue;
      g.rect_slot = slot;
      fn(k, slot);
    }
  }
}

// The slot's button, taking input only while the grid is not being dragged.
bool SlotButton(const std::shared_ptr<ClassUpdateScroll>& scroll, const Rect& slot) {
  // Input is switched back on straight after the button, so what is drawn next is not left
  // disabled during a drag.
  Functions::GUIEnabled(scroll->can_press);
  const bool clicked = GUI::Button(slot, "");
  Functions::GUIEnabled(true);
  return clicked;
}

// Runs in the frame step and writes the new vertical offset into offset_y, which the next GUI pass
// hands to the scroll view. The rect and bar sizes are those of the last pass.
void ScrollGrid(const std::shared_ptr<ClassUpdateScroll>& scroll, const Rect& rect, const Vector2& bars,
                float& offset_y) {
  gp::UpdateScroll(scroll, gp::Less(rect, bars), offset_y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

}  // namespace

// ---- gui_inventory ----

float gui_inventory::Columns() const { return ColumnsOf(scale); }

// Takes a new list instead of clearing the old one, because the old one may belong to a holder
// that still uses it. Row count and inventory_max stay until the next ReScale.
void gui_inventory::Reset() {
  objects = NewHeldList<Item>();
  select_num = 0;
  scrollPosition = Vector2();
}

// Rows and prices are worked out once, here. The holder's later changes do show, but within the
// rows counted now: with 8 items in 4 columns there are 2 rows, and a ninth item needs a ReScale
// to get a slot.
void gui_inventory::SetObjects(const HeldList<Item>& items, const eng::Ref<sc_global_build>& build, bool buy) {
  objects = items ? items : NewHeldList<Item>();
  ReScale(0);
  CalculatePrice(build, buy);
}

// With n = 10, 7 items and 4 columns, inventory_max is 10 and the grid gets ceil(10 / 4) = 3 rows.
// That makes 12 slots, of which DrawSlot numbers the first 10. With nothing to hold there are no
// rows at all.
void gui_inventory::ReScale(int n) {
  inventory_max = std::max(n, static_cast<int>(Held().size()));
  scale.y = std::ceil(static_cast<float>(inventory_max) / Columns());
}

// Writes the prices into the items themselves, which the holder shares. Does nothing while
// script_info is not set. Null items and index 0, the mark of an empty slot, are passed over; buy
// has a say only when there is a building.
void gui_inventory::CalculatePrice(const eng::Ref<sc_global_build>& build, bool buy) {
  if (!script_info) return;
  for (const Item& item : Held()) {
    if (!item || item->index == 0) continue;
    if (sc_global_build* b = build.get())
      script_info->CalculateItemPrice(item, b, true, buy);
    else
      script_info->CalculateItemPrice(item, 1.0f);
  }
}

// Works on the held list in place, so a holder that handed its list over sees it refilled. Rows
// and inventory_max are not recounted here; a caller that changes the number of items follows with
// ReScale.
void gui_inventory::SetObjectsArray(const std::vector<int>& indexes) {
  std::vector<Item>& list = Held();
  list.clear();
  for (int i : indexes) {
    auto item = std::make_shared<ClassInventoryItem>();
    item->index = i;
    list.push_back(item);
  }
  CalculatePrice(nullptr, true);
}

void gui_inventory::SelectCurrentObject(bool raise) { SelectObject(select_num, raise); }

// Sets the choice without telling the manager; the overload without arguments does that. In a list
// of 5, slot 9 becomes 4 and slot -1 becomes 0. A false raise moves the choice but leaves selected
// as it was.
void gui_inventory::SelectObject(int slot, bool raise) {
  const std::vector<Item>& list = Held();
  if (list.empty()) return;
  if (raise) selected = true;
  select_num = std::clamp(slot, 0, static_cast<int>(list.size()) - 1);
  select_object = list[static_cast<size_t>(select_num)];
}

// Sends the list and slot as they stand, under index, the same call a click makes in DrawSlot.
void gui_inventory::SelectObject() {
  if (sc_windows* w = script_windows.get()) w->SelectObject(index, Held(), select_num);
}

// select_object is not cleared; on a list that is not empty the next Update points it at slot 0.
void gui_inventory::ResetSelectObject() {
  select_num = 0;
  selected = false;
}

// From here on the grid holds a list of its own, so the earlier holder's changes no longer show.
// select_num keeps its number, and the next Update takes whatever item has moved into that slot.
void gui_inventory::Sort() {
  // The ordered list replaces the held one, which is left empty: a holder that sorts hands
  // over a copy of its own.
  objects = std::make_shared<std::vector<Item>>(
      gui_price_sort::Sort(Held(), 100000, true, [](const Item& i) { return i ? i->price : 0; }));
}

// The reference is good as long as objects is not replaced: Reset, SetObjects and Sort each put
// another list in its place.
std::vector<gui_inventory::Item>& gui_inventory::Held() {
  if (!objects) objects = NewHeldList<Item>();
  return *objects;
}

// A script_info that is already set wins over the search. If no object named "Info" is found it
// stays empty, and the grid then goes without prices being calculated and without pictures, bars
// and object marks.
void gui_inventory::Awake() {
  if (script_info) return;
  if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
}

void gui_inventory::Update() {
  const std::vector<Item>& list = Held();
  // Taken anew in every frame because the holder may change the list at any time. When the list is
  // empty, select_num and select_object keep their last values.
  if (!list.empty()) {
    select_num = std::clamp(select_num, 0, static_cast<int>(list.size()) - 1);
    select_object = list[static_cast<size_t>(select_num)];
  }
  ScrollGrid(update_scroll, rect, temp_scroll_size, scrollPosition.y);
  // Comes after ScrollGrid so that the guard works on this frame's scroll state; OnGUI then asks
  // it whether a click still counts.
  if (update_scroll) drag_.Update(*update_scroll);
}

void gui_inventory::OnGUI() {
  const Grid grid = OpenGrid(*this);
  const eng::AssetRef<eng::Texture> frame = gui_assets::Or(texture_select, res_texture_select);
  VisitSlots(*this, grid, [&](int k, const Rect& slot) {
    // The button is called first and the guard asked second. The other way round, a spoiled drag
    // would skip the button call altogether instead of just dropping its click.
    const bool clicked = SlotButton(update_scroll, slot) && !drag_.spoiled();
    DrawSlot(k, slot, clicked, frame);
  });
  GUI::EndScrollView();
}

// Draws one slot in layers, each over the last: skill tint, selection frame, picture, bars, marks,
// price, number. The colour is global to the GUI, so each tinted step puts white back or the next
// one sets its own.
void gui_inventory::DrawSlot(int k, const Rect& slot, bool clicked, const eng::AssetRef<eng::Texture>& frame) {
  const float sum = static_cast<float>(gp::W() + gp::H());
  // Lengths scale with the screen: at 1200 by 800 the sum is 2000 and one unit is one pixel, so
  // slot_step 3 insets the picture by 3 pixels.
  const float g = slot_step * sum * 0.0005f, s = shadow_size * sum * 0.0005f;
  const float q = static_cast<float>(gp::FontStep());
  const float x0 = slot.x, y0 = slot.y, W = slot.width;
  const std::vector<Item>& list = Held();
  const int count = static_cast<int>(list.size());
  // The count test comes first because the grid usually has more slots than items. Null items and
  // index 0 are drawn as empty slots and cannot be chosen.
  const bool holds = k < count && list[static_cast<size_t>(k)] && list[static_cast<size_t>(k)]->index != 0;
  if (holds) {
    // A copy of the pointer, not a reference into the list, so the item outlives whatever the
    // manager does to the list when it is told of a click below.
    const Item item = list[static_cast<size_t>(k)];
    // Repeated here although Update clamps too, since the list may have shrunk between the frame
    // step and this pass.
    gp::ClampSelection(select_num, count);
    // Stays null without script_info. Picture, bars and object marks then drop out, while choosing
    // and the price go on working.
    const ClassObject* object = nullptr;
    if (script_info) object = &records::Need(script_info->objects.at(static_cast<size_t>(item->index)), "object");
    // The tint fills the slot before the picture is drawn, so it shows as a coloured ground behind
    // an item the unit lacks the skill for.
    if (unit && script_info && !script_info->CheckSkillPermissionSimple(unit, item->index)) {
      GUI::color = color_skill_factor;
      if (texture_bar_back) GUI::DrawTexture(slot, texture_bar_back);
      GUI::color = eng::Color::white();
    }
    if (select) {
      // Drawn before the click is handled, so a newly touched slot gets its frame in the next
      // pass.
      if (k == select_num && frame) GUI::DrawTexture(slot, frame);
      if (clicked) {
        selected = true;
        gp::PlayClick(*this);
        select_num = k;
        select_object = item;
        // Told last, when selected, select_num and select_object already hold the new choice, so
        // the manager finds the grid up to date.
        if (sc_windows* w = script_windows.get()) w->SelectObject(index, list, k);
      }
    }
    if (object) {
      // Items have no direct texture, so the first choice is left empty and the picture comes from
      // the object's resource.
      const eng::AssetRef<eng::Texture> picture = gui_assets::Or(eng::AssetRef<eng::Texture>(), object->image_res);
      if (picture) {
        GUI::color = eng::Color::white();
        GUI::DrawTexture(Rect(x0 + g, y0 + g, W - 2 * g, W - 2 * g), picture);
      }
      if (texture_bar && texture_bar_back) {
        // With a slot of 100, bar_scale 0.1 and border 5, bars are 10 high and 90 long. The
        // condition bar lies at 85 to 95 from the slot's top and the health bar right above it at
        // 75 to 85.
        const float b = W * bar_scale;
        auto bar = [&](float top, const eng::Color& fill, float value) {
          GUI::color = eng::Color(0, 0, 0, 0.5f);
          GUI::DrawTexture(Rect(x0 + border, top, border_scale, b), texture_bar_back);
          GUI::color = fill;
          // Values run to 100: a condition of 40 fills 36 of the 90 pixels.
          GUI::DrawTexture(Rect(x0 + border, top, border_scale * value / 100, b), texture_bar);
          GUI::color = eng::Color::white();
        };
        if (draw_condition_bar && object->condition_type != EnumObjectConditionType::None)
          bar(y0 - border + W - b, color_item_condition, item->condition);
        // A shop shows goods as new: no health.
        const sc_windows* w = script_windows.get();
        // The w test also means that a grid with no window manager shows no health bar.
        if (draw_health_bar && w && w->inventory_type != EnumGwnInventoryType::shop &&
            object->health_type != EnumObjectHealthType::None)
          bar(y0 - border + W - 2 * b, color_item_health, item->health);
      }
      const eng::AssetRef<eng::Texture> not_sell = gui_assets::Or(texture_not_sell, res_texture_not_sell);
      // Fills the upper right quarter, inset by g: with a slot of 100 and g = 3 it starts at 53
      // and is 44 wide. A not_sell_index of 2 marks slots 0 and 1.
      if (not_sell && k < not_sell_index)
        GUI::DrawTexture(Rect(x0 + W / 2 + g, y0 + g, W / 2 - 2 * g, W / 2 - 2 * g), not_sell);
      if (object->newest) {
        GUI::color = color_new;
        // Covers the whole slot after the picture and bars, so color_new needs some transparency
        // for them to show through. The mark on top is 40 wide in a slot of 100 and starts at 60,
        // flush with the right edge.
        if (const auto fon = gui_assets::Or(texture_new_fon, res_texture_fon)) GUI::DrawTexture(slot, fon);
        GUI::color = eng::Color::white();
        if (const auto mark = gui_assets::Or(texture_new, res_texture_new))
          GUI::DrawTexture(Rect(x0 + 0.6f * W, y0, W / 2.5f, W / 2.5f), mark);
      }
    }
    // Only the high marker was ever drawn, and only with all three set.
    if (texture_price_high && texture_price_middle && texture_price_low) {
      // The lower left quarter of the side, lifted by the border: in a slot of 100 with border 5
      // it spans 5 to 30 across and 70 to 95 down.
      rect_price = Rect(x0 + border, y0 - border + 0.75f * W, 0.25f * W, 0.25f * W);
      GUI::color = eng::Color::white();
      GUI::DrawTexture(rect_price, texture_price_high);
    }
    if (object && object->dellete)
      if (const auto cross = gui_assets::Or(texture_dellete, res_texture_dellete)) GUI::DrawTexture(slot, cross);
    if (draw_price && gui_style_text) {
      // Set in each pass, so the text follows a change of screen size or font_size.
      gui_style_text->fontSize = gp::StepFontSize(font_size);
      const std::string price = std::to_string(item->price);
      if (shadow) {
        GUI::color = eng::Color::black();
        // Four black copies, shifted by s to each side, make an outline; the white text has to
        // come last to lie on top of them.
        for (const Vector2 d : {Vector2(s, 0), Vector2(-s, 0), Vector2(0, s), Vector2(0, -s)})
          GUI::Label(Rect(x0 + d.x, y0 + d.y, W, W), price, *gui_style_text);
      }
      GUI::color = eng::Color::white();
      GUI::Label(Rect(x0, y0, W, W), price, *gui_style_text);
    }
  }
  // Stands outside the test for an item, so empty slots within the capacity are numbered too. The
  // slots that merely fill up the last row get no number.
  if (draw_nums && inventory_max != 0 && k < inventory_max && gui_style_text2) {
    // font_size enters here as well, so enlarging the prices also enlarges the numbers: going from
    // font_size 1 to 2 makes the factor 3 instead of 2.
    gui_style_text2->fontSize = eng::Mathf::SaturateToInt(font_size_nums * (font_size + 1) * q);
    GUI::color = eng::Color::white();
    GUI::Label(Rect(x0 + 2 * s, y0 + 2 * s, W, W), std::to_string(k + 1), *gui_style_text2);
  }
}

// The held list can be declared as a field because gui_held_list_fields.h is included above. drag_
// is left out, so the guard's state is not among the declared fields. Of the SelectObject
// overloads neither is registered; SelectCurrentObject is the one reachable by name.
void gui_inventory::Reflect(eng::TypeBuilder<gui_inventory>& t) {
  using T = gui_inventory;
  t.Field("index", &T::index)
      .Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("font_size_nums", &T::font_size_nums)
      .Field("shadow_size", &T::shadow_size)
      .Field("bar_scale", &T::bar_scale)
      .Field("border", &T::border)
      .Field("depth", &T::depth)
      .Field("scale", &T::scale)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("scroll_hor", &T::scroll_hor)
      .Field("scroll_ver", &T::scroll_ver)
      .Field("shadow", &T::shadow)
      .Field("draw_texture", &T::draw_texture)
      .Field("draw_nums", &T::draw_nums)
      .Field("draw_price", &T::draw_price)
      .Field("draw_health_bar", &T::draw_health_bar)
      .Field("draw_condition_bar", &T::draw_condition_bar)
      .Field("select", &T::select)
      .Field("selected", &T::selected)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_not_sell", &T::texture_not_sell)
      .Field("texture_new", &T::texture_new)
      .Field("texture_new_fon", &T::texture_new_fon)
      .Field("texture_dellete", &T::texture_dellete)
      .Field("texture_bar", &T::texture_bar)
      .Field("texture_bar_back", &T::texture_bar_back)
      .Field("texture_price_high", &T::texture_price_high)
      .Field("texture_price_middle", &T::texture_price_middle)
      .Field("texture_price_low", &T::texture_price_low)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("res_texture_not_sell", &T::res_texture_not_sell)
      .Field("res_texture_new", &T::res_texture_new)
      .Field("res_texture_fon", &T::res_texture_fon)
      .Field("res_texture_dellete", &T::res_texture_dellete)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text2", &T::gui_style_text2)
      .Field("color_new", &T::color_new)
      .Field("color_item_condition", &T::color_item_condition)
      .Field("color_item_health", &T::color_item_health)
      .Field("color_skill_factor", &T::color_skill_factor)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("unit", &T::unit)
      .Field("objects", &T::objects)
      .Field("select_object", &T::select_object)
      .Field("select_num", &T::select_num)
      .Field("not_sell_index", &T::not_sell_index)
      .Field("inventory_max", &T::inventory_max)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("rect_slot", &T::rect_slot)
      .Field("rect_price", &T::rect_price)
      .Field("border_scale", &T::border_scale)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("ReScale", &T::ReScale)
      .Method("SelectCurrentObject", &T::SelectCurrentObject)
      .Method("ResetSelectObject", &T::ResetSelectObject)
      .Method("Sort", &T::Sort);
}
ENG_DEFINE_COMPONENT(gui_inventory)

// ---- gui_inventory_custom ----

float gui_inventory_custom::Columns() const { return ColumnsOf(scale); }

void gui_inventory_custom::Reset() {
  objects = {};
  select_index = 0;
  scrollPosition = Vector2();
}

// Unlike gui_inventory, this grid copies the list itself but shares the records: a change inside a
// record shows in the next pass, while records added or removed by the holder need another
// SetObjects.
void gui_inventory_custom::SetObjects(const std::vector<std::shared_ptr<ClassICObject>>& records) {
  objects = records;
  ReScale(0);
}

void gui_inventory_custom::ReScale(int n) {
  scale.y = std::ceil(static_cast<float>(std::max(n, static_cast<int>(objects.size()))) / Columns());
}

// The timer set by a click runs down here and stops at 0, at which point OnGUI no longer draws the
// info text.
void gui_inventory_custom::Update() {
  ScrollGrid(update_scroll, rect, temp_scroll_size, scrollPosition.y);
  if (update_scroll) drag_.Update(*update_scroll);
  timer_info = std::max(0.0f, timer_info - eng::Time::deltaTime());
}

void gui_inventory_custom::OnGUI() {
  const float sum = static_cast<float>(gp::W() + gp::H());
  temp_scale_simple = static_cast<float>(gp::HalfSum());
  const Vector2 ls = gp::LocalScale(*this);
  const Vector2 size(ls.x * static_cast<float>(gp::W()) + pixel_size.x, ls.y * static_cast<float>(gp::H()) + pixel_size.y);
  // Text sizes are refreshed before any drawing so that they fit the current screen; a text
  // without parameters is not drawn at all.
  for (const auto& p : {params_num, params_info, params_text_0})
    if (p) Functions::SetTextParams(p, size, temp_scale_simple);
  const float g = slot_step * sum * 0.0005f;
  const Grid grid = OpenGrid(*this);
  const eng::AssetRef<eng::Texture> frame = gui_assets::Or(texture_select, res_texture_select);
  const int count = static_cast<int>(objects.size());
  VisitSlots(*this, grid, [&](int k, const Rect& slot) {
    const float x0 = slot.x, y0 = slot.y, W = slot.width;
    const bool clicked = SlotButton(update_scroll, slot) && !drag_.spoiled();
    // Comes before the count test, so each visited slot gets a number, even with no record behind
    // it, and before the picture, which is drawn over it.
    if (draw_nums && params_num) Functions::DrawText(std::to_string(k + 1), slot, params_num, params_num->color_shadow);
    if (k >= count) return;
    gp::ClampSelection(select_index, count);
    const ClassICObject& record = records::Need(objects[static_cast<size_t>(k)], "skill record");
    const eng::AssetRef<eng::Texture> picture = gui_assets::Or(eng::AssetRef<eng::Texture>(), record.res_image);
    // Here the picture keeps clear of the border too, while DrawSlot insets it by g alone.
    const float inset = g + border;
    if (picture) GUI::DrawTexture(Rect(x0 + inset, y0 + inset, W - 2 * inset, W - 2 * inset), picture);
    if (draw_bar && texture_bar && texture_bar_back) {
      const float b = W * bar_scale, top = y0 - border + W - b;
      GUI::color = color_bar_back;
      GUI::DrawTexture(Rect(x0 + border, top, border_scale, b), texture_bar_back);
      // White in a record means that it brings no colour of its own, so a record cannot ask for a
      // white bar while color_bar is something else.
      GUI::color = record.color_bar != eng::Color::white() ? record.color_bar : color_bar;
      // An empty maximum shows an empty bar rather than dividing by it.
      const float part = record.bar_value_max != 0
                             ? static_cast<float>(record.bar_value) / static_cast<float>(record.bar_value_max)
                             : 0.0f;
      // A bar_value of 30 out of 120 gives a part of 0.25, which fills 22.5 of a 90 pixel bar.
      GUI::DrawTexture(Rect(x0 + border, top, border_scale * part, b), texture_bar);
      GUI::color = eng::Color::white();
    }
    if (draw_text_0 && params_text_0)
      Functions::DrawText(record.text_0, slot, params_text_0,
                          record.color_text_0 != eng::Color::white() ? record.color_text_0 : color_text_0);
    // Turns the slot's place in the scrolled content into a place on the screen, because the info
    // is drawn after the view is closed. With rect.y 200, a slot at 300 and a scroll of 250 it
    // lands at 250.
    if (draw_info && k == select_index)
      rect_info = Rect(rect.x + x0 - scrollPosition.x, rect.y + y0 - scrollPosition.y, W, W);
    if (select) {
      if (k == select_index && frame) GUI::DrawTexture(slot, frame);
      if (clicked) {
        selected = true;
        gp::PlayClick(*this);
        select_index = k;
        // Keeps the record's own index, which need not equal the slot number in select_index. No
        // manager is told; the holder learns of the choice from selected and this value.
        select_object = record.index;
        // Each click starts the 3 seconds again, also on the slot already chosen.
        timer_info = draw_info ? 3.0f : 0.0f;
      }
    }
  });
  GUI::EndScrollView();
  // Waits until the scroll view is closed so that the view does not clip the text. The range test
  // is needed because an empty list never reaches the clamp above, and the timer may still be
  // running then.
  if (timer_info > 0 && select_index >= 0 && select_index < count && params_info) {
    GUI::depth = depth - 100;
    Functions::DrawText(objects[static_cast<size_t>(select_index)]->info, rect_info, params_info, eng::Color::white());
  }
}

// As in gui_inventory, drag_ is not declared. objects is a plain vector here, not a held list.
void gui_inventory_custom::Reflect(eng::TypeBuilder<gui_inventory_custom>& t) {
  using T = gui_inventory_custom;
  t.Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("bar_scale", &T::bar_scale)
      .Field("border", &T::border)
      .Field("depth", &T::depth)
      .Field("scale", &T::scale)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("scroll_hor", &T::scroll_hor)
      .Field("scroll_ver", &T::scroll_ver)
      .Field("draw_texture", &T::draw_texture)
      .Field("draw_nums", &T::draw_nums)
      .Field("select", &T::select)
      .Field("selected", &T::selected)
      .Field("draw_bar", &T::draw_bar)
      .Field("draw_text_0", &T::draw_text_0)
      .Field("draw_info", &T::draw_info)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("texture_bar", &T::texture_bar)
      .Field("texture_bar_back", &T::texture_bar_back)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("color_bar", &T::color_bar)
      .Field("color_bar_back", &T::color_bar_back)
      .Field("color_text_0", &T::color_text_0)
      .Field("params_num", &T::params_num)
      .Field("params_info", &T::params_info)
      .Field("params_text_0", &T::params_text_0)
      .Field("objects", &T::objects)
      .Field("select_index", &T::select_index)
      .Field("select_object", &T::select_object)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("rect_slot", &T::rect_slot)
      .Field("rect_info", &T::rect_info)
      .Field("border_scale", &T::border_scale)
      .Field("temp_scale_simple", &T::temp_scale_simple)
      .Field("timer_info", &T::timer_info)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("ReScale", &T::ReScale);
}
ENG_DEFINE_COMPONENT(gui_inventory_custom)
