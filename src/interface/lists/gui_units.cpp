// The two group lists share their placement and rows; they differ in the portrait, the
// name's army and skill suffix, the scroll bars and the `selected` flag.
#include "interface/lists/gui_units.h"

#include <algorithm>
#include <type_traits>

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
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

using Group = std::shared_ptr<ClassGlobalTypeUnit>;
// Lets the drawing take a reference to a list even when no army or group list is set; with no
// entries, no row is drawn.
const std::vector<Group> kNoGroups;

// The row name without a database, kept as the lists always showed it.
constexpr const char* kNameWithoutInfo = "Конный Обученный Фехтовальщик - Rus(23)";

// Tested with if constexpr, so the branch for the other class is dropped at compile time. That is
// what lets the shared templates name members which only one of the two classes has.
template <class L>
constexpr bool kArmyList = std::is_same_v<L, gui_units>;

// Works out the frame's pixel layout from the transform and the screen size and stores it in the
// _temp fields, which Draw and Row read later. Both classes run it as their whole update.
template <class L>
void Place(L& list) {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  const gp::TextMetrics tm = gp::ResolveText(list.font_setting, list.gui_style_text, list.font_size, list.shadow_size);
  list.shadow_size_temp = gp::ShadowOffset(tm.shadow_size);
  const Vector2 lp = gp::LocalPosition(list), ls = gp::LocalScale(list);
  // The pixel amounts are added after scaling, so they stay the same at any resolution. pixel_size
  // goes to the list and to the slot alike: at a width of 1000 and a fraction of 0.5, a pixel_size
  // of 4 makes both 504 wide.
  list.position_temp = Vector2(lp.x * W, lp.y * H) + list.pixel_position;
  list.size_temp = Vector2(ls.x * W, ls.y * H) + list.pixel_size;
  list.slot_size_temp = Vector2(list.slot_size.x * W, list.slot_size.y * H) + list.pixel_size;
  list.scroll_size_temp = Vector2(list.scroll_size.x * W, list.scroll_size.y * H);
  list.back_round_size_temp = Vector2(list.back_round_size.x * W, list.back_round_size.y * H);
  const Vector2 P = list.position_temp, S = list.size_temp, B = list.scroll_size_temp, M = list.back_round_size_temp;
  // The view includes the scroll bars, while rect_without_scroll_temp leaves them out, so touches
  // on a bar don't count in IsPressed and IsMoved. The background adds its margin on both sides: a
  // list at x = 100, 300 wide, with a bar of 20 and a margin of 10, gets a background from 90 that
  // is 340 wide.
  list.rect_temp = Rect(P.x, P.y, S.x + B.x, S.y + B.y);
  list.rect_without_scroll_temp = Rect(P.x, P.y, S.x, S.y);
  list.rect_back_temp = Rect(P.x - M.x, P.y - M.y, S.x + B.x + 2 * M.x, S.y + B.y + 2 * M.y);
  // Has to come last, as the scrolling works on the rectangle and bar size just stored.
  list.UpdateScroll();
}

// The scrolling step shared by both lists. The can_press flag in the same update_scroll later
// decides in Row whether the rows take presses.
template <class L>
void Scroll(L& list) {
  gp::UpdateScroll(list.update_scroll, gp::Less(list.rect_temp, list.scroll_size_temp), list.scrollPosition.y,
                   gp::ScrollFrameTime::paused_016, gp::ScrollPresses::can_press);
}

// The bar's fill colour: red below a third, yellow below two thirds.
template <class L>
Color BarColor(const L& list, float r) {
  // The limits lie just under the exact thirds and the tests are strict, so 1 alive of 3 is
  // already yellow and 2 of 3 already has the normal colour, while 1 of 4 is red.
  if (r < 0.333f) return Color(list.bar_color_red);
  if (r < 0.666f) return Color(list.bar_color_yellow);
  return Color(list.bar_color);
}

// The text of one row. The army list also passes its army to the name lookup and may add the skill
// in brackets; the other list shows the plain name.
template <class L>
std::string RowName(const L& list, const Group& g) {
  sc_info* info = list.script_info.get();
  if (!info) return kNameWithoutInfo;
  if constexpr (kArmyList<L>) {
    std::string name = info->GetUnitName(g, list.global_unit);
    const sc_language* lang = list.language.get();
    // global_unit needs no test, because rows exist only when the groups were taken from it. The
    // suffix appears just for a player's army, for a skill type above zero and with a language
    // store at hand.
    if (list.global_unit->player && g->skill_type > 0 && lang)
      name += " (" + lang->GetText(lang->skill_man_type, g->skill_type) + ")";
    return name;
  } else {
    return info->GetUnitName(g);
  }
}

// Draws one group and handles its press. Later drawing covers earlier: portrait, bar, row button,
// name, selection picture, then the mark. The position depends on the index i alone, so rows can
// be drawn independently of each other.
template <class L>
void Row(L& list, const Group& group, int i, const gp::TextMetrics& tm, int font,
         const eng::AssetRef<eng::Texture>& select, const eng::AssetRef<eng::Texture>& mark, bool dragged) {
  const ClassGlobalTypeUnit& g = *group;
  const float w = list.slot_size_temp.x, h = list.slot_size_temp.y, e = list.icon_border;
  const float y = h * static_cast<float>(i), a = list.shadow_size_temp;
  sc_info* info = list.script_info.get();
  // Without a database there is no unit type: no upgrade, no portrait, the bar by counts.
  const ClassGlobalUnit* c = info ? &records::Need(info->GetClanUnit(g.clan, g.type), "unit type") : nullptr;

  // The experience has to exceed the limit: at a limit of 100, 100 is not enough and 101 is. The
  // type must also name a next one.
  bool upgradable = c && g.experience > g.experience_max && c->next_solder && !c->next_solder->empty();
  // t is where the name starts. It leaves room for the mark, whose side is the same 0.7 of the row
  // height, so the two factors must change together.
  float t = upgradable ? 0.7f * h : 0;
  bool show_mark = upgradable;
  bool character_mark = false;
  if constexpr (kArmyList<L>) {
    // A type with a person, numbered from 1, shows that person's portrait in place of the upgrade
    // state.
    if (c && c->unit >= 1) {
      list.rect_icon = Rect(e, y + e, h - 2 * e, h - 2 * e);
      const ClassUnit& person = records::Need(info->unit.at(static_cast<size_t>(c->unit)), "person");
      if (person.image && !person.image->path.empty()) GUI::DrawTexture(list.rect_icon, person.image->LoadAsync());
      t = h - 2 * e;
      // Clearing this also keeps the upgrade count off the mark. For a person the mark depends on
      // the skill score being above zero instead, and it is drawn in green.
      upgradable = false;
      show_mark = c->skills && c->skills->score > 0;
      character_mark = true;
    }
  }

  if (list.texture_bar) {
    float r = 0;
    bool fill = g.count != 0;
    // A character's bar shows health against the first skill's score times that skill's factor: a
    // score of 5 and a factor of 20 make 100, so a health of 40 fills 0.4 of the bar, in yellow.
    // Other groups show the share still alive.
    if (c && c->character) {
      const ClassSkill* health = c->skills ? c->skills->skill.at(0).get() : nullptr;
      const ClassSkillInfo* factor = info->skill_info ? info->skill_info->skill.at(0).get() : nullptr;
      const float full =
          (health ? static_cast<float>(health->score) : 0) * (factor ? static_cast<float>(factor->factor) : 0);
      // No full health to measure against: nothing to fill.
      if (full > 0)
        r = static_cast<float>(c->health) / full;
      else
        fill = false;
    } else if (fill) {
      r = static_cast<float>(g.count_alive) / static_cast<float>(g.count);
    }
    // Health above the full value, or below zero, would otherwise draw the fill outside its
    // background.
    r = std::clamp(r, 0.0f, 1.0f);
    // The bar sits on the row's lower edge: in a row 80 high, a bar_scale of 0.1 gives 8 pixels
    // starting 72 down.
    const float bar_h = h * list.bar_scale, bar_y = y + h - bar_h;
    GUI::color = Color(list.bar_color_back);
    GUI::DrawTexture(Rect(e, bar_y, w - 2 * e, bar_h), list.texture_bar);
    // The background has already been drawn, so a group with a count of zero shows an empty bar
    // rather than none.
    if (fill && r > 0) {
      GUI::color = BarColor(list, r);
      GUI::DrawTexture(Rect(e, bar_y, r * (w - 2 * e), bar_h), list.texture_bar);
    }
    GUI::color = Color::white();
  }

  // Tints the button of the selected row only; white is restored below before the name is drawn.
  if (i == list.select_num) GUI::color = Color(list.select_color);
  // Rows take no presses while the list is being scrolled. The setting is put back at once, so it
  // can't leak into the drawing that follows.
  Functions::GUIEnabled(list.update_scroll->can_press);
  const bool clicked = GUI::Button(Rect(0, y, w, h), "");
  Functions::GUIEnabled(true);
  GUI::color = Color::white();

  // The size is written into the style objects themselves, so it stays there after the pass for
  // anything else that uses the same style.
  if (tm.style) tm.style->fontSize = font;
  if (list.gui_style_text2) list.gui_style_text2->fontSize = font;
  // The width shrinks by as much as the start moves, so the text's right edge stays at the end of
  // the row.
  if (tm.style) gp::DrawShadowedText(*tm.style, RowName(list, group), Rect(t, y, w - t, h), a, list.shadow);

  // Lies over the name, so the picture has to be partly transparent for the selected row to stay
  // readable.
  if (i == list.select_num && select) GUI::DrawTexture(Rect(0, y, w, h), select);

  if (show_mark && mark) {
    // Centred in the row's height: at 80 high, the mark is 56 wide and high and starts 12 down, at
    // the left edge.
    list.rect_level_up = Rect(0, y + 0.15f * h, 0.7f * h, 0.7f * h);
    GUI::color = character_mark ? Color(eng::Color32(0, 255, 0, 255)) : Color::white();
    GUI::DrawTexture(list.rect_level_up, mark);
    GUI::color = Color::white();
    if (upgradable && list.gui_style_text2) {
      // How often the limit fits into the experience, but no more than the group's count: 350 at a
      // limit of 100 gives 3, or 2 in a group of 2. A limit of zero gives 0 instead of a division
      // by zero, and the inner max keeps the upper bound from falling below the lower one, which
      // std::clamp doesn't allow.
      const int k = g.experience_max != 0 ? std::clamp(g.experience / g.experience_max, 0, std::max(0, g.count)) : 0;
      gp::DrawShadowedText(*list.gui_style_text2, std::to_string(k), list.rect_level_up, a, list.shadow);
    }
  }

  // A press that was part of a drag is dropped, so scrolling the list doesn't change the
  // selection.
  if (clicked && !dragged) {
    bool picked = false;
    gp::ReportSelection(list, i, list.select_num, picked, list.script_windows.get(), list.script_global_windows.get(),
                        list.select_index);
    // Tells the list's user that a row was pressed, even if it was the selected one already. Reset
    // doesn't lower the flag.
    if constexpr (!kArmyList<L>) list.selected = true;
  }
}

// The GUI pass of both lists. It uses the rectangles Place stored, so an update has to come before
// the first pass.
template <class L>
void Draw(L& list, const std::vector<Group>& groups, bool dragged) {
  eng::GuiSkin* skin = gp::SkinOf(list.skin_0, list.res_skin_0);
  const auto back = gp::TextureOf(list.texture, list.res_texture);
  const auto select = gp::TextureOf(list.texture_select, list.res_texture_select);
  const auto mark = gp::TextureOf(list.level_up, list.res_level_up);
  // Without a skin of its own the list draws with the one in use, whose scroll bars are left at
  // their size.
  if (skin) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, list.scroll_size_temp);
  }
  // Drawn before the scroll view opens, so the background is placed on the screen and stays still
  // while the rows move.
  if (list.draw_box) {
    if (back)
      GUI::DrawTexture(list.rect_back_temp, back);
    else
      GUI::Box(list.rect_back_temp, "");
  }
  const gp::TextMetrics tm = gp::ResolveText(list.font_setting, list.gui_style_text, list.font_size, list.shadow_size);
  const int font = gp::StepFontSize(tm.font_size);
  const int n = static_cast<int>(groups.size());
  // The height counts every entry, empty ones too, because a row's place follows from its index:
  // 10 entries of 80 make 800.
  const Rect content(0, 0, list.slot_size_temp.x, list.slot_size_temp.y * static_cast<float>(n));
  if constexpr (kArmyList<L>) {
    const eng::GuiSkin& in_use = GUI::skin ? *GUI::skin : GUI::DefaultSkin();
    // The upright bar's thickness is scroll_size.x and the flat bar's is scroll_size.y, so a zero
    // in either hides that bar by giving it the empty style.
    const eng::GUIStyle& hor = list.scroll_size.y != 0 ? in_use.horizontalScrollbar : eng::GUIStyle::none();
    const eng::GUIStyle& ver = list.scroll_size.x != 0 ? in_use.verticalScrollbar : eng::GUIStyle::none();
    list.scrollPosition =
        GUI::BeginScrollView(list.rect_temp, list.scrollPosition, content, list.scroll_hor, list.scroll_ver, hor, ver);
  } else {
    list.scrollPosition = GUI::BeginScrollView(list.rect_temp, list.scrollPosition, content);
  }
  // Keeps the selection on an existing row when the list has shrunk: 7 becomes 4 with 5 entries
  // left. An empty list gives 0, not -1. This corrects the number without reporting a new
  // selection.
  list.select_num = std::max(0, std::min(list.select_num, n - 1));
  // An empty entry is skipped but leaves its slot blank, so index and place still agree for the
  // rows after it.
  for (int i = 0; i < n; ++i)
    if (groups[static_cast<size_t>(i)]) Row(list, groups[static_cast<size_t>(i)], i, tm, font, select, mark, dragged);
  // Closes the view opened above; an early return between the two would leave the GUI's view stack
  // unbalanced.
  GUI::EndScrollView();
}

}  // namespace

// ---- gui_units ----

void gui_units::Reset() {
  // Letting go of the army empties the list from the next pass on.
  global_unit.reset();
  select_num = 0;
  scrollPosition = Vector2();
}

// Place calls this at the end of each update. The drag tracker must come second, since it reads
// the scroll state that the first call brings up to date; OnGUI then asks it whether a press was
// spoiled.
void gui_units::UpdateScroll() {
  Scroll(*this);
  drag_.Update(*update_scroll);
}

// Looks at a single touch, the first one inside the rows. Any phase other than Moved and Began
// reports pressed, which includes a finger resting or just lifting.
EnumPressed gui_units::IsPressed() const {
  if (!sc_info_simple::gui_enable) return EnumPressed::none;
  const eng::Touch* touch = gp::FirstTouchIn(rect_without_scroll_temp);
  if (!touch) return EnumPressed::none;
  if (touch->phase == eng::TouchPhase::Moved) return EnumPressed::moved;
  if (touch->phase == eng::TouchPhase::Began) return EnumPressed::down_pressed;
  return EnumPressed::pressed;
}

// Goes through all touches, so a finger resting on the list doesn't hide another one that moves.
// The first moving touch inside the rows decides; without one the result is zero.
Vector2 gui_units::IsMoved() const {
  if (!sc_info_simple::gui_enable) return {};
  for (const eng::Touch& touch : eng::Input::touches())
    if (touch.phase == eng::TouchPhase::Moved && rect_without_scroll_temp.Contains(gp::TouchPoint(touch)))
      return touch.deltaPosition * GetTouchDeltaTime(touch);
  return {};
}

// Scales a touch's movement to the length of the frame: 10 pixels reported over 0.02 s in a frame
// of 0.01 s count as 5. A touch without a time span keeps its movement as it is.
float gui_units::GetTouchDeltaTime(const eng::Touch& _touch) {
  if (_touch.deltaTime > 0.0f) return eng::Time::deltaTime() / _touch.deltaTime;
  return 1.0f;
}

void gui_units::Update() { Place(*this); }

void gui_units::OnGUI() { Draw(*this, global_unit ? global_unit->unit : kNoGroups, drag_.spoiled()); }

// Registers the two methods by name as well as the fields; the drag tracker isn't registered.
void gui_units::Reflect(eng::TypeBuilder<gui_units>& t) {
  using T = gui_units;
  t.Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("icon_border", &T::icon_border)
      .Field("bar_scale", &T::bar_scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("draw_box", &T::draw_box)
      .Field("shadow", &T::shadow)
      .Field("scroll_hor", &T::scroll_hor)
      .Field("scroll_ver", &T::scroll_ver)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("level_up", &T::level_up)
      .Field("texture_bar", &T::texture_bar)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("res_level_up", &T::res_level_up)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text2", &T::gui_style_text2)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("select_color", &T::select_color)
      .Field("bar_color", &T::bar_color)
      .Field("bar_color_yellow", &T::bar_color_yellow)
      .Field("bar_color_red", &T::bar_color_red)
      .Field("bar_color_back", &T::bar_color_back)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("font_setting", &T::font_setting)
      .Field("global_unit", &T::global_unit)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Field("position_temp", &T::position_temp)
      .Field("size_temp", &T::size_temp)
      .Field("slot_size_temp", &T::slot_size_temp)
      .Field("scroll_size_temp", &T::scroll_size_temp)
      .Field("back_round_size_temp", &T::back_round_size_temp)
      .Field("rect_temp", &T::rect_temp)
      .Field("rect_without_scroll_temp", &T::rect_without_scroll_temp)
      .Field("rect_back_temp", &T::rect_back_temp)
      .Field("rect_level_up", &T::rect_level_up)
      .Field("rect_icon", &T::rect_icon)
      .Field("shadow_size_temp", &T::shadow_size_temp)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_units)

// ---- gui_units2 ----

void gui_units2::Reset() {
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_units2::UpdateScroll() {
  Scroll(*this);
  drag_.Update(*update_scroll);
}

void gui_units2::Update() { Place(*this); }

// The groups are read through the pointer in every pass, so entries added or removed by whoever
// holds the list show up in the next one.
void gui_units2::OnGUI() { Draw(*this, unit ? *unit : kNoGroups, drag_.spoiled()); }

// Differs from the army list's table in having unit and selected, and in lacking global_unit,
// rect_icon and the two scroll bar switches. A setting shared by both classes has to be added to
// both tables.
void gui_units2::Reflect(eng::TypeBuilder<gui_units2>& t) {
  using T = gui_units2;
  t.Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("icon_border", &T::icon_border)
      .Field("bar_scale", &T::bar_scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("draw_box", &T::draw_box)
      .Field("shadow", &T::shadow)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("level_up", &T::level_up)
      .Field("texture_bar", &T::texture_bar)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("res_level_up", &T::res_level_up)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text2", &T::gui_style_text2)
      .Field("select_color", &T::select_color)
      .Field("bar_color", &T::bar_color)
      .Field("bar_color_yellow", &T::bar_color_yellow)
      .Field("bar_color_red", &T::bar_color_red)
      .Field("bar_color_back", &T::bar_color_back)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("font_setting", &T::font_setting)
      .Field("unit", &T::unit)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Field("selected", &T::selected)
      .Field("position_temp", &T::position_temp)
      .Field("size_temp", &T::size_temp)
      .Field("slot_size_temp", &T::slot_size_temp)
      .Field("scroll_size_temp", &T::scroll_size_temp)
      .Field("back_round_size_temp", &T::back_round_size_temp)
      .Field("rect_temp", &T::rect_temp)
      .Field("rect_without_scroll_temp", &T::rect_without_scroll_temp)
      .Field("rect_back_temp", &T::rect_back_temp)
      .Field("rect_level_up", &T::rect_level_up)
      .Field("shadow_size_temp", &T::shadow_size_temp)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_units2)
