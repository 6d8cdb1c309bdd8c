// The encounter: the pre-battle window (5), the battle settings (13), the automatic battle (6)
// and the siege camp panel (background window 6). Immediate-mode widgets are placed by their
// centre and sized in screen fractions for 1280x720; the siege panel is a canvas panel.
// Texts are English stand-ins the windows replace from the text tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace fight_parts {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// Texture names in this section are given without the HUD prefix, which is added here, so a name
// that already carries battle::kHud would get it twice.
std::string Art(const std::string& name) { return battle::kHud + name; }

// Killed is red and wounded is yellow. Both LossList and the gwn_auto_fight component take the
// pair in this order, killed first, so the list headings and the totals above them agree in
// colour.
const C kKilled{1, 0.3f, 0.25f, 1};
const C kWounded{1, 0.85f, 0.25f, 1};

// The size comes before the text here and the font size after it, with only the alignment
// optional. The market windows have a Label of their own with another argument order, so calls
// can't be copied between the two as they stand.
Obj Label(const std::string& id, const V& at, const V& size, const std::string& text, float font_size,
          const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment);
}

// The panel of one side's armies; the second side's reports its taps as list 1.
Obj ArmyList(const std::string& id, const V& at, const V& size, int side) {
  // The position is the panel's top left corner: 0.05 plus a width of 0.43 ends at 0.48, and the
  // second panel runs from 0.52 to 0.95, which leaves the pair symmetric about the middle of the
  // screen.
  Obj o = Widget(id, at, size);
  // The rows are narrower than the panel by exactly the width of the scroll bar: a panel 0.43 wide
  // gets rows of 0.41 and a bar of 0.02. Change both numbers together, or the rows run under the
  // bar. The side goes out as select_index, which tells the two panels apart when a row is tapped.
  o.components.push_back(Component("gui_units_info", {{"font_size", 2.6},
                                                      {"shadow", true},
                                                      {"slot_size", Vec2(size.x - 0.02f, 0.05f)},
                                                      {"scroll_size", Vec2(0.02f, 0)},
                                                      {"texture", Art("panel")},
                                                      {"texture_button", Art("voice_plate")},
                                                      {"select_index", side},
                                                      {"gui_style_text", Style(0, "MiddleLeft")}}));
  return o;
}

// ---- 5: the pre-battle window ----
Obj FightWindow() {
  // Each widget is added to the root and also named in the fields of gwn_fight by a reference. A
  // button that is only added would be drawn, but the window component would have no handle on it.
  Obj root = Root("fight");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  root.Add(ArmyList("list_info_0", {0.05f, 0.06f, 0}, {0.43f, 0.7f, 1}, 0));
  root.Add(ArmyList("list_info_1", {0.52f, 0.06f, 0}, {0.43f, 0.7f, 1}, 1));
  // The id serves three times: as the widget's id, as the target of the reference and as the field
  // name in gwn_fight. Renaming one here therefore renames the component's field too. The centres
  // are 0.18 apart and the buttons 0.17 wide, which leaves a gap of 0.01.
  const struct {
    const char* id;
    float x;
    const char* text;
  } buttons[] = {{"button_back", 0.14f, "Back"},
                 {"button_units", 0.32f, "Squad"},
                 {"button_fight", 0.5f, "Fight"},
                 {"button_auto_fight", 0.68f, "Auto fight"},
                 {"button_siege_camp", 0.86f, "Fortress siege"}};
  // The two lists are entered by hand because they point at gui_units_info, while the loop below
  // adds the buttons with gui_button2.
  Json f = {{"list_info_0", RefTo("list_info_0", "gui_units_info")},
            {"list_info_1", RefTo("list_info_1", "gui_units_info")}};
  for (const auto& b : buttons) {
    root.Add(Button(b.id, {b.x, 0.87f, 0}, b.text, {0.17f, 0.08f, 1}));
    f[b.id] = RefTo(b.id, "gui_button2");
  }
  // The component is built after the loop because f has to hold all five buttons by now.
  root.components.push_back(Component("gwn_fight", f));
  return root;
}

// ---- 13: the battle settings ----
Obj Slider(const std::string& id, const V& at, int min, int max, int value) {
  // The slider shows no number of its own, so each one needs a caption placed above it. Minimum,
  // maximum and start value are whole numbers, and the start value has to lie within the range, as
  // 30 does in 10 to 150.
  Obj o = Widget(id, at, {0.4f, 0.045f, 1});
  o.components.push_back(Component("gui_slider", {{"center", true},
                                                  {"Shadow", true},
                                                  {"min", min},
                                                  {"max", max},
                                                  {"value", value},
                                                  {"draw_value", false},  // the caption above names it
                                                  {"font_size", 2.0},
                                                  {"gui_style_text", Style(0)}}));
  return o;
}

// A weapon toggle: its caption is the count, pressed (dimmed) while the weapon stays out.
Obj WeaponToggle(const std::string& id, const V& at, const std::string& text) {
  // The caption is either a count that starts at "0" or a fixed text such as "In tower". The
  // pressed colour is a grey of 0.35, which gives the dimming that the hint at the bottom of the
  // settings window explains.
  Obj o = Widget(id, at, {0.1f, 0.07f, 1});
  o.components.push_back(Component("gui_button_active", {{"center", true},
                                                        {"Shadow", true},
                                                        {"font_size", 2.6},
                                                        {"texture", Art("window_button")},
                                                        {"pressedColor", Col({0.35f, 0.35f, 0.35f, 1})},
                                                        {"text", text},
                                                        {"gui_style_text", Style(0)}}));
  return o;
}

Obj FightSettingsWindow() {
  Obj root = Root("fight_set");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  root.Add(Label("label_0", {0.5f, 0.14f, 0}, {0.5f, 0.05f, 1}, "Battle size", 2.8f));
  root.Add(Slider("sla_fight_scale", {0.5f, 0.2f, 0}, 10, 150, 30));
  root.Add(Label("label_fight_dis", {0.5f, 0.28f, 0}, {0.5f, 0.05f, 1}, "Battle distance", 2.8f));
  // The distance has just three steps, 0, 1 and 2, and starts on the last.
  root.Add(Slider("sla_fight_dis", {0.5f, 0.34f, 0}, 0, 2, 2));
  Obj time = Widget("tumb_fight_time", {0.5f, 0.43f, 0}, {0.5f, 0.06f, 1});
  time.components.push_back(Component("gui_tumbler", {{"center", true},
                                                      {"Shadow", true},
                                                      {"font_size", 2.0},
                                                      {"texture_box", Art("select_frame")},
                                                      {"texture_true", Art("cross_hit")},
                                                      {"text", "time for the placement of troops"},
                                                      {"gui_style_text", Style(0)}}));
  root.Add(std::move(time));
  // References go by id, so the two buttons can be named here although they are added to the root
  // only at the end of the function. The ids have to match those used there letter for letter.
  Json f = {{"button_fight", RefTo("button_fight", "gui_button2")},
            {"button_back", RefTo("button_back", "gui_button2")},
            {"tumb_fight_time", RefTo("tumb_fight_time", "gui_tumbler")},
            {"sla_fight_scale", RefTo("sla_fight_scale", "gui_slider")},
            {"sla_fight_dis", RefTo("sla_fight_dis", "gui_slider")},
            {"label_0", RefTo("label_0", "gui_label")},
            {"label_fight_dis", RefTo("label_fight_dis", "gui_label")}};
  // The weapon each toggle stands for, named above it; the towers' soldiers keep their caption.
  const struct {
    const char* id;
    const char* name;
    const char* caption;
  } weapons[] = {{"lab_catapults", "Catapults", "0"},
                 {"lab_rams", "Rams", "0"},
                 {"lab_towers", "Siege towers", "0"},
                 {"lab_fire_stone", "Fire stones", "0"},
                 {"lab_in_tower", "Soldiers in towers", "In tower"}};
  // The bound has to equal the number of rows in the table above. The centres run 0.26, 0.38, 0.5,
  // 0.62 and 0.74, so five toggles sit evenly about the middle; a sixth would need a new start
  // value as well as a new bound.
  for (int i = 0; i < 5; ++i) {
    const float x = 0.26f + 0.12f * static_cast<float>(i);
    // The suffix keeps the name label's id apart from the toggle's. The label gets no field in
    // gwn_fight_set, unlike the toggle under it.
    root.Add(Label(std::string(weapons[i].id) + "_name", {x, 0.53f, 0}, {0.12f, 0.05f, 1}, weapons[i].name, 1.8f));
    root.Add(WeaponToggle(weapons[i].id, {x, 0.6f, 0}, weapons[i].caption));
    f[weapons[i].id] = RefTo(weapons[i].id, "gui_button_active");
  }
  root.Add(Label("weapons_hint", {0.5f, 0.68f, 0}, {0.6f, 0.04f, 1}, "Dimmed: stays out of the battle", 1.6f));
  root.Add(Button("button_back", {0.36f, 0.8f, 0}, "Back"));
  root.Add(Button("button_fight", {0.64f, 0.8f, 0}, "Fight"));
  root.components.push_back(Component("gwn_fight_set", f));
  return root;
}

// ---- 6: the automatic battle ----
Obj TallyLabel(const std::string& id, const V& at, const std::string& text) {
  // This label is placed by its centre, unlike the lists around it. The text is given twice, once
  // for the face and once for the shadow, so whoever changes one has to change the other or the
  // shadow shows the old words.
  Obj o = Widget(id, at, {0.42f, 0.06f, 1});
  o.components.push_back(Component("gui_new_label", {{"axis", 3},
                                                     {"axis_position", 3},
                                                     {"orintation", 0},
                                                     {"depth", 4},
                                                     {"use_gui_style", false},  // drawn with its colour tags
                                                     {"text", text},
                                                     {"text_shadow", text},
                                                     {"text_max_size", Vec2(1, 1)},
                                                     {"text_params", {{"use", true}, {"size", 3.2}, {"gui_style", Style(0)}}}}));
  return o;
}

// The style is always aligned to the left and white unless a colour is passed. LossList uses it at
// 2.4 for the headings and at 2.0 for the unit rows.
Json TextParams(float size, const C& color = C::white()) {
  return {{"use", true}, {"size", R(size)}, {"gui_style", Style(0, "MiddleLeft", color)}};
}

// The entries of lang_index, color_label and units belong together by position, so swapping the
// order in one means swapping it in all three. Both groups are written out with empty unit lists,
// so there are two groups from the start even when nobody has fallen.
Obj LossList(const std::string& id, const V& at, const V& size) {
  Obj o = Widget(id, at, size);
  // Killed first, wounded second.
  o.components.push_back(Component("gui_list_loss", {{"slot_size", Vec2(size.x - 0.02f, 0.045f)},
                                                     {"scroll_size", Vec2(0.02f, 0)},
                                                     {"lang_index", Json::array({116, 117})},
                                                     {"color_label", Json::array({Col(kKilled), Col(kWounded)})},
                                                     {"params_label", TextParams(2.4f)},
                                                     {"params_units", TextParams(2.0f)},
                                                     {"units", Json::array({{{"units", Json::array()}},
                                                                            {{"units", Json::array()}}})}}));
  return o;
}

// Each side is a column: the army from 0.05 to 0.39, the loss total around 0.43, the losses from
// 0.47 to 0.8 and the buttons at 0.88. The lists are placed by their corner and the totals by
// their centre, hence 0.05 + 0.43 / 2 = 0.265 for the left total and 0.52 + 0.215 = 0.735 for the
// right.
Obj AutoFightWindow() {
  Obj root = Root("auto_fight");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  root.Add(ArmyList("list_info_0", {0.05f, 0.05f, 0}, {0.43f, 0.34f, 1}, 0));
  root.Add(ArmyList("list_info_1", {0.52f, 0.05f, 0}, {0.43f, 0.34f, 1}, 1));
  root.Add(TallyLabel("lab_loss_0", {0.265f, 0.43f, 0}, "your loss"));
  root.Add(TallyLabel("lab_loss_1", {0.735f, 0.43f, 0}, "enemy loss"));
  root.Add(LossList("list_loss_0", {0.05f, 0.47f, 0}, {0.43f, 0.33f, 1}));
  root.Add(LossList("list_loss_1", {0.52f, 0.47f, 0}, {0.43f, 0.33f, 1}));
  // The captions here, the references in bursts and the numbers in fight_scale below run in the
  // same order. Button 1, for instance, stands at 0.42 + 0.14 = 0.56, reads "50" and pairs with
  // fight_scale[1] = 50. A caption changed alone would promise a different number from the one in
  // the component.
  Json bursts = Json::array();
  const char* const counts[] = {"10", "50", "100"};
  for (int i = 0; i < 3; ++i) {
    const std::string id = "button_fight_" + std::to_string(i);
    root.Add(Button(id, {0.42f + 0.14f * static_cast<float>(i), 0.88f, 0}, counts[i], {0.12f, 0.08f, 1}));
    bursts.push_back(RefTo(id, "gui_button2"));
  }
  root.Add(Button("button_back", {0.16f, 0.88f, 0}, "Back"));
  root.components.push_back(window_parts::CaptionFiller(
      Json::array({window_parts::ButtonCaption("button_back", window_parts::Table::menu_button, 2)})));
  root.components.push_back(Component("gwn_auto_fight", {{"button_back", RefTo("button_back", "gui_button2")},
                                                         {"button_fight", bursts},
                                                         {"lab_loss_0", RefTo("lab_loss_0", "gui_new_label")},
                                                         {"lab_loss_1", RefTo("lab_loss_1", "gui_new_label")},
                                                         {"list_info_0", RefTo("list_info_0", "gui_units_info")},
                                                         {"list_info_1", RefTo("list_info_1", "gui_units_info")},
                                                         {"list_loss_0", RefTo("list_loss_0", "gui_list_loss")},
                                                         {"list_loss_1", RefTo("list_loss_1", "gui_list_loss")},
                                                         {"color_loss", Json::array({Col(kKilled), Col(kWounded)})},
                                                         {"fight_scale", Json::array({10, 50, 100})}}));
  return root;
}

// ---- background window 6: the siege camp panel (canvas, 1280x720) ----
Obj Element(const std::string& id, float x, float y, float w, float h, float px = 0.5f, float py = 0.5f) {
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)},
                                                     {"pivot", Vec2(px, py)}}));
  return o;
}

// Pictures made here don't catch taps. CanvasButton therefore builds its own Image with
// raycastTarget on instead of calling this.
Obj Image(const std::string& id, float x, float y, float w, float h, const std::string& sprite, const C& color,
          float px = 0.5f, float py = 0.5f) {
  Obj o = Element(id, x, y, w, h, px, py);
  o.components.push_back(Component("Image", {{"sprite", sprite}, {"color", Col(color)}, {"raycastTarget", false}}));
  return o;
}

// The text takes no taps either, so a tap on a button's caption lands on the button's picture
// behind it.
Obj Caption(const std::string& id, float x, float y, float w, float h, const std::string& text, int size) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component(
      "Text", {{"text", text}, {"fontSize", size}, {"alignment", 4}, {"color", Col(C::white())}, {"raycastTarget", false}}));
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

// A bar's track, clipped, with its fill growing rightwards from the track's left edge: the
// fill's horizontal scale is the progress, unclamped, so the track hides what runs past it.
Obj Track(const std::string& fill_id, float x, float y, float w, float h, const C& fill) {
  // The plain id goes to the fill and the track gets the suffix, so Ref("bar") reaches the part
  // whose scale changes and not its frame.
  Obj track = Image(fill_id + "_track", x, y, w, h, Art("bar_back"), C::white(), 0, 0.5f);
  track.components.push_back(Component("RectMask2D"));
  // The pivot on the left edge is what makes the fill grow rightwards; with a centred pivot it
  // would spread both ways. It is 4 pixels lower than the track, which leaves 2 above and 2 below.
  // At a scale of 0.25 a 380 pixel bar shows 95 pixels.
  Obj f = Image(fill_id, 0, 0.5f, w, h - 4, Art("bar_fill"), fill, 0, 0.5f);
  // The bar starts empty, because only the horizontal scale is zero.
  f.scale = {0, 1, 1};
  track.Add(std::move(f));
  return track;
}

// A tap calls the named method on the fgwn_siege component of the object with the id
// "siege_panel", so this helper works only inside that panel, and the method name has to exist
// there exactly as written.
Obj CanvasButton(const std::string& id, float x, float y, float w, float h, const std::string& text,
                 const std::string& method, bool active = true) {
  Obj b = Element(id, x, y, w, h);
  b.active = active;
  b.components.push_back(Component("Image", {{"sprite", Art("window_button")}, {"color", Col(C::white())}, {"raycastTarget", true}}));
  b.components.push_back(Component(
      "PushButton", {{"onClick", Json::array({{{"target", RefTo("siege_panel", "fgwn_siege")}, {"method", method}}})}}));
  b.Add(Caption(id + "_text", 0.5f, 0.5f, w, h, text, 18));
  return b;
}

Obj SiegePanel() {
  Obj root = Root("fon_siege");
  // The buttons look their target up by this id, so it has to stay the same as the one in
  // CanvasButton. The name given to Root is a separate thing.
  root.id = "siege_panel";
  // At the bottom left, clear of the top bar and the info lines under it.
  Obj panel = Image("siege_plate", 0.02f, 0.04f, 420, 170, Art("panel"), C::white(), 0, 0);
  // The plate is 170 pixels high and starts 0.04 of 720 above the bottom edge, so it ends at about
  // 199 pixels. The touch margin in FightWindows is worked out from that height and has to grow
  // with it.
  panel.Add(Caption("siege_title", 0.5f, 0.86f, 400, 30, "Fortress siege", 20));
  // The whole works, then the camp (the first half) and the siege weapons (the second).
  panel.Add(Track("bar", 0.05f, 0.66f, 380, 22, {0.95f, 0.8f, 0.25f, 1}));
  panel.Add(Caption("bar_camp_text", 0.27f, 0.48f, 190, 22, "camp deployment", 14));
  panel.Add(Caption("bar_weapon_text", 0.73f, 0.48f, 190, 22, "building siege weapons", 14));
  // The two half bars line up under the whole one. On a plate 420 wide the first runs from pixel
  // 21 to 209 and the second from 210 to 398, while the long bar spans 21 to 401.
  panel.Add(Track("bar_camp", 0.05f, 0.34f, 188, 18, {0.45f, 0.85f, 0.4f, 1}));
  panel.Add(Track("bar_weapon", 0.5f, 0.34f, 188, 18, {0.9f, 0.45f, 0.3f, 1}));
  panel.Add(CanvasButton("but_close", 0.25f, 0.13f, 150, 34, "Break camp", "ButtonClose"));
  // The attack button starts hidden and is handed to the component below, which can then show it.
  // The close button is visible from the start and needs no field, since its onClick is enough.
  panel.Add(CanvasButton("but_attack", 0.75f, 0.13f, 150, 34, "Attack", "ButtonAttack", false));
  root.Add(std::move(panel));
  root.components.push_back(Component("fgwn_siege", {{"bar", Ref("bar")},
                                                     {"bar_camp", Ref("bar_camp")},
                                                     {"bar_weapon", Ref("bar_weapon")},
                                                     {"but_attack", Ref("but_attack")}}));
  return root;
}

}  // namespace fight_parts

WindowSet FightWindows() {
  using window_parts::Vec2;
  WindowSet set;
  // Each entry pairs a window number with its object. Background windows go into the separate list
  // fon, which is why the siege panel can also be number 6 without clashing with the automatic
  // battle.
  set.windows.emplace_back(5, fight_parts::FightWindow());
  set.windows.emplace_back(6, fight_parts::AutoFightWindow());
  set.windows.emplace_back(13, fight_parts::FightSettingsWindow());
  // The player may look around the map while the camp stands; the map takes no taps in the
  // bottom strip the panel sits in (a tap on its buttons would march the army off too). The
  // lower margin is a fraction of width + height: 0.105 x 2000 = 210 of the panel's 199 pixels.
  set.fon.push_back({6,
                     fight_parts::SiegePanel(),
                     {{"camera_controll", true},
                      {"touch_limit", {{"activate", true}, {"x", Vec2(0, 0)}, {"y", Vec2(0.105f, 0.024f)}}}}});
  return set;
}

}  // namespace assets::campaign
