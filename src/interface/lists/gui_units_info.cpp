// The army info panels: the panel, the army blocks and the totals line, in the GUI pass.
#include "interface/lists/gui_units_info.h"

#include <string>

#include "battle/hud/windows.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/lists/gui_held_list_fields.h"
#include "interface/widgets/gui_placement.h"
#include "language/sc_language.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Tint of the block button of an army that is not selected. GUI::color goes back to white right
// after that button, so the lines and text over it are not dimmed.
const Color kUnselected(0.5f, 0.5f, 0.5f, 1);

// The block of an army: its header, a line per group and one empty line.
float BlockHeight(float h, const ClassGlobalMapUnit& army) { return h * static_cast<float>(army.unit.size() + 2); }

// The clan's colour at full opacity; white without a database.
Color ClanColor(const sc_info* info, int clan) {
  if (!info) return Color::white();
  // The clan number is cast to size_t, so a negative one becomes a huge index instead of pointing
  // at a neighbouring clan.
  const ClassClan& c = records::Need(info->clan.at(static_cast<size_t>(clan)), "clan");
  return Color(c.color.r, c.color.g, c.color.b, 1);
}

// Asked before the totals text is looked up, so GetText is reached only when the table exists and
// holds at least one language.
bool HasLanguages(const sc_language& lang) { return lang.gwn_other && !lang.gwn_other->language.empty(); }

// For example "Archers" with 12 gives "Archers(12)".
std::string Counted(const std::string& name, int count) { return name + "(" + std::to_string(count) + ")"; }

// The line of a group in the older panel: "<kind>-<nation>(<count>)". A unit type without a
// soldier kind (lords, heroes) has no row in the kinds table and shows its own name.
std::string OlderGroupLine(const sc_info& info, const sc_language* lang, const ClassGlobalTypeUnit& g) {
  const auto unit_type = info.GetClanUnit(g.clan, g.type);
  const ClassGlobalUnit& u = records::Need(unit_type, "unit type");
  const int kind = static_cast<int>(u.soldier_type);
  // A negative kind has to leave here, before it is used as a row number in GetText.
  if (kind < 0) return Counted(info.GetUnitName(unit_type), g.count);
  const ClassClan& clan = records::Need(info.clan.at(static_cast<size_t>(g.clan)), "clan");
  // Without a language the kind is empty and the line starts with the dash, as in "-<nation>(12)".
  const std::string kind_text = lang ? lang->GetText(lang->unit_type, kind) : std::string();
  return Counted(kind_text + "-" + clan.nation, g.count);
}

}  // namespace

// ---- gui_units_info ----

void gui_units_info::Reset() {
  // Puts a new list in place instead of clearing the old one, so whoever still holds the old list
  // keeps its entries.
  global_unit = NewHeldList<eng::Ref<sc_global_unit>>();
  select_num = 0;
  scrollPosition = Vector2();
}

// Works on the rect and temp_scroll_size that the last OnGUI stored. Only the y of scrollPosition
// is handed over, so a touch scrolls the list vertically.
void gui_units_info::UpdateScroll() {
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scrollPosition.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
  // Runs after the scroll step because the guard takes the state which that step has just brought
  // up to date. OnGUI asks the guard before it reports a tap.
  drag_.Update(*update_scroll);
}

void gui_units_info::Update() { UpdateScroll(); }

// Places the panel, opens the scroll view, draws the armies from top to bottom while adding up
// their counts, and draws the totals line last. It also leaves rect and temp_scroll_size for
// UpdateScroll, and reads can_press from the state they share.
void gui_units_info::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  const auto back = gp::TextureOf(texture, res_texture);
  const auto line = gp::TextureOf(texture_button, res_texture_button);
  const auto select = gp::TextureOf(texture_select, res_texture_select);
  const gp::TextMetrics tm = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float a = gp::ShadowOffset(tm.shadow_size);

  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(*this);
  in.local_scale = gp::LocalScale(*this);
  in.pixel_position = pixel_position;
  in.pixel_size = pixel_size;
  in.scroll_size = scroll_size;
  const gp::FractionPlacement p = gp::PlaceByFraction(in);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  // With no skin of its own the panel draws with whichever GUI::skin is already set.
  if (skin) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  if (draw_texture) {
    // Drawn before the scroll view opens, so the background stays put while the lines move.
    const Rect frame = gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false);
    if (back)
      GUI::DrawTexture(frame, back);
    else
      GUI::Box(frame, "");
  }

  const float w = slot_size.x * W, h = slot_size.y * H;
  // Stands in for a missing list, so that armies always refers to a real vector and the loops
  // below simply run zero times.
  const std::vector<eng::Ref<sc_global_unit>> none;
  const auto& armies = global_unit ? *global_unit : none;
  // Starts at one line for the totals. With h = 50 and armies of 3 and 1 groups it is 50 + 250 +
  // 150 = 450. The test for skipped entries has to match the one in the drawing loop, or the
  // scroll range and the drawn blocks drift apart.
  float content = h;
  for (const auto& army : armies)
    if (army && army->global_unit) content += BlockHeight(h, *army->global_unit);
  // The content width of 1 keeps the view from asking for horizontal scrolling; the height alone
  // sets the range.
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, 1, content));
  // Buttons take presses only while the scroll state allows it. The flag is switched back on right
  // after each button so that later controls are not disabled too.
  Functions::GUIEnabled(update_scroll->can_press);
  GUI::Button(Rect(0, 0, w, h), "");  // behind the totals; does nothing
  Functions::GUIEnabled(true);
  // The scroll view is already open, so it has to be closed before leaving. The counts keep their
  // values from the last pass that had a style.
  if (!tm.style) {
    GUI::EndScrollView();
    return;
  }
  eng::GUIStyle& style = *tm.style;
  sc_info* info = script_info.get();
  const int count = static_cast<int>(armies.size());
  // Counted anew in each pass; without this the sums would grow with every GUI event.
  unit_count = unit_count_alive = 0;
  float y = h;
  // k is the place in the list with empty entries included, and select_num and the reported row
  // use the same numbering. A skipped entry takes no height.
  for (int k = 0; k < count; ++k) {
    sc_global_unit* army = armies[static_cast<size_t>(k)].get();
    if (!army || !army->global_unit) continue;
    const ClassGlobalMapUnit& g = *army->global_unit;
    const float block = BlockHeight(h, g);
    unit_count += g.unit_count;
    unit_count_alive += g.unit_alive_count;

    GUI::color = k == select_num ? Color::white() : kUnselected;
    Functions::GUIEnabled(update_scroll->can_press);
    // Comes before the lines so that they lie on top of it. The result is kept until the whole
    // block is drawn, and only then reported.
    const bool clicked = GUI::Button(Rect(0, y, w, block), "");
    Functions::GUIEnabled(true);
    GUI::color = Color::white();

    style.fontSize = gp::StepFontSize(tm.font_size);
    // One style serves all armies, so the colour has to be set again for each.
    style.normal.textColor = ClanColor(info, g.clan);
    for (size_t j = 0; j < g.unit.size(); ++j) {
      // The first line of the block belongs to the header, hence y + h. With w = 200, h = 50 and y
      // = 50 the first group gets x 20, y 100, width 160 and height 45, which leaves a gap of 5
      // below it.
      rect_slot_temp = Rect(w / 10, y + h + h * static_cast<float>(j), 0.8f * w, 0.9f * h);
      // Drawn as a button that takes no press: the army's block under it takes the tap.
      if (line)
        GUI::DrawTexture(rect_slot_temp, line);
      else
        GUI::Box(rect_slot_temp, "", (GUI::skin ? *GUI::skin : GUI::DefaultSkin()).button);
      // A null group keeps its place and its background but gets no text.
      if (info && g.unit[j])
        gp::DrawShadowedText(style, info->GetUnitName(g.unit[j], army->global_unit), rect_slot_temp, a, shadow);
    }
    gp::ClampSelection(select_num, count);
    // With 120 soldiers all alive the header reads "Name(120)"; with 95 left it reads
    // "Name(95/120)".
    const std::string header =
        g.unit_count == g.unit_alive_count
            ? g.name_text + "(" + std::to_string(g.unit_count) + ")"
            : g.name_text + "(" + std::to_string(g.unit_alive_count) + "/" + std::to_string(g.unit_count) + ")";
    gp::DrawShadowedText(style, header, Rect(0, y, w, h), a, shadow);
    if (k == select_num && select) GUI::DrawTexture(Rect(0, y, w, block), select);
    // A press that the drag guard has spoiled is not reported as a tap. The picked flag is only
    // there for the call; this panel does not keep it.
    if (clicked && !drag_.spoiled()) {
      bool picked = false;
      gp::ReportSelection(*this, k, select_num, picked, script_windows.get(), script_global_windows.get(),
                          select_index);
    }
    y += block;
  }
  // The totals sit at the top but are drawn last, since the counts are complete only after the
  // loop. The style still has the last army's colour, so it is set here.
  style.normal.textColor = color_label;
  if (const sc_language* lang = language.get(); lang && HasLanguages(*lang)) {
    const std::string totals = lang->GetText(lang->gwn_other, 115) + " - " + std::to_string(unit_count_alive) +
                               "     " + lang->GetText(lang->gwn_other, 13) + " - " + std::to_string(unit_count);
    gp::DrawShadowedText(style, totals, Rect(0, 0, w, h), a, shadow);
  }
  GUI::EndScrollView();
}

void gui_units_info::Reflect(eng::TypeBuilder<gui_units_info>& t) {
  using T = gui_units_info;
  // The strings are the names under which the fields and methods are registered, so renaming a
  // member means deciding about its string as well. The drag guard is left out.
  t.Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("draw_texture", &T::draw_texture)
      .Field("texture", &T::texture)
      .Field("texture_button", &T::texture_button)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_button", &T::res_texture_button)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("color_label", &T::color_label)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("font_setting", &T::font_setting)
      .Field("global_unit", &T::global_unit)
      .Field("select_index", &T::select_index)
      .Field("select_num", &T::select_num)
      .Field("unit_count", &T::unit_count)
      .Field("unit_count_alive", &T::unit_count_alive)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect_slot_temp", &T::rect_slot_temp)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_units_info)

// ---- gui_units_info2 ----

void gui_units_info2::Reset() {
  // As in the other panel, the old list is replaced and not emptied.
  global_unit = NewHeldList<std::shared_ptr<ClassGlobalMapUnit>>();
  select_num = 0;
  scrollPosition = Vector2();
}

// Keeps the placement local, because no touch scrolling reads it between passes. The results of
// the buttons are dropped, so a tap does not change select_num here.
void gui_units_info2::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(*this);
  in.local_scale = gp::LocalScale(*this);
  in.scroll_size = scroll_size;
  // This panel has no pixel offsets, so it is placed by screen fractions alone.
  in.no_pixel_terms = true;
  const gp::FractionPlacement p = gp::PlaceByFraction(in);
  const Rect panel = p.rect;
  const Rect frame = gp::BackgroundFrame(p.corner, Vector2(panel.width, panel.height), back_round_size, false);
  if (draw_texture && texture) GUI::DrawTexture(frame, texture);
  if (eng::GuiSkin* skin = skin_0.get()) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, p.temp_scroll_size);
    // The plain box is drawn only with a skin and only when there is no texture; with neither, the
    // panel has no background.
    if (draw_texture && !texture) GUI::Box(frame, "");
  }
  const float a = gp::ShadowOffset(shadow_size);
  const float w = slot_size.x * W, h = slot_size.y * H;
  const std::vector<std::shared_ptr<ClassGlobalMapUnit>> none;
  const auto& armies = global_unit ? *global_unit : none;
  float content = h;
  for (const auto& army : armies)
    if (army) content += BlockHeight(h, *army);
  scrollPosition = GUI::BeginScrollView(panel, scrollPosition, Rect(0, 0, 1, content));
  GUI::Button(Rect(0, 0, w, h), "");
  if (gui_style_text) {
    eng::GUIStyle& style = *gui_style_text;
    sc_info* info = script_info.get();
    const sc_language* lang = language.get();
    const int count = static_cast<int>(armies.size());
    // Reset inside the style branch, so without a style the last sum stays.
    unit_count = 0;
    float y = h;
    for (int k = 0; k < count; ++k) {
      const ClassGlobalMapUnit* army = armies[static_cast<size_t>(k)].get();
      if (!army) continue;
      const float block = BlockHeight(h, *army);
      unit_count += army->unit_count;
      GUI::color = k == select_num ? Color::white() : kUnselected;
      GUI::Button(Rect(0, y, w, block), "");
      GUI::color = Color::white();
      style.fontSize = gp::StepFontSize(font_size);
      style.normal.textColor = ClanColor(info, army->clan);
      for (size_t j = 0; j < army->unit.size(); ++j) {
        // The texture is inset by a tenth of the width, while the text below uses the full line.
        const float yj = y + h + h * static_cast<float>(j);
        if (texture_button) GUI::DrawTexture(Rect(w / 10, yj, 0.8f * w, 0.9f * h), texture_button);
        if (info && army->unit[j])
          gp::DrawShadowedText(style, OlderGroupLine(*info, lang, *army->unit[j]), Rect(0, yj, w, h), a, shadow);
      }
      gp::ClampSelection(select_num, count);
      gp::DrawShadowedText(style, Counted(army->name, army->unit_count), Rect(0, y, w, h), a, shadow);
      if (k == select_num && texture_select) GUI::DrawTexture(Rect(0, y, w, block), texture_select);
      y += block;
    }
    // Takes the last army's colour off the style before the totals are drawn.
    style.normal.textColor = Color::white();
    // Without a language the label is empty and the line is just the count, as in " (120)".
    const std::string all = lang && HasLanguages(*lang) ? lang->GetText(lang->gwn_other, 13) : std::string();
    gp::DrawShadowedText(style, all + " (" + std::to_string(unit_count) + ")", Rect(0, 0, w, h), a, shadow);
  }
  GUI::EndScrollView();
}

void gui_units_info2::Reflect(eng::TypeBuilder<gui_units_info2>& t) {
  using T = gui_units_info2;
  t.Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("draw_texture", &T::draw_texture)
      .Field("texture", &T::texture)
      .Field("texture_button", &T::texture_button)
      .Field("texture_select", &T::texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("global_unit", &T::global_unit)
      .Field("select_num", &T::select_num)
      .Field("unit_count", &T::unit_count)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_units_info2)
