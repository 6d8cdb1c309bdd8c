/*
 * Lets the player drag the HUD's controls to new places and keeps those places in the settings as
 * fractions of the screen. Opening the window records positions that are not stored yet, shows the
 * controls for foot and horse together and swaps their normal components for gui_move_button. That
 * component writes each drag straight into the control's transform, and SaveButton later reads the
 * transforms back through the `layout` functions. The window remembers which input groups were
 * shown, so Activate has to be followed by DeActivate, or by the back button, before it is called
 * again.
 */
#include "battle/hud/layout/win_button_opt.h"

#include <cmath>
#include <stdexcept>

#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"

namespace layout {

bool IsCanvasControl(const eng::Transform& control) {
  return control.gameObject()->GetComponent<eng::RectTransform>() != nullptr;
}

// Both kinds are fractions of the screen, but an anchor's y runs upwards and a local position's y
// downwards: a control 250 pixels from the top of a 1000 pixel screen has 0.75 as an anchor and
// 0.25 as a local position. A stored pair therefore fits only the same kind of control.
eng::Vector2 ControlPosition(const eng::Transform& control) {
  if (const auto* rt = control.gameObject()->GetComponent<eng::RectTransform>()) return rt->anchorMin;
  const eng::Vector3& p = control.localPosition();
  return {p.x, p.y};
}

// Takes the pair in the form ControlPosition returns it, without turning y. Both anchors get the
// same point, and a local position loses its z.
void PlaceControl(eng::Transform& control, eng::Vector2 position) {
  if (auto* rt = control.gameObject()->GetComponent<eng::RectTransform>()) {
    rt->anchorMin = position;
    rt->anchorMax = position;
  } else {
    control.SetLocalPosition({position.x, position.y, 0});
  }
}

// The parts are joined without a separator: prefix "0" and name "fire" give "0button_fire",
// "0firepos_x" and "0firepos_y". Renaming a control's object therefore cuts it off from its stored
// position.
std::string MarkerKey(const std::string& prefix, const std::string& name) { return prefix + "button_" + name; }
std::string PosXKey(const std::string& prefix, const std::string& name) { return prefix + name + "pos_x"; }
std::string PosYKey(const std::string& prefix, const std::string& name) { return prefix + name + "pos_y"; }

// `out` is written only on success, so a caller can pass in the scene position and keep it on
// false. A missing marker just means that nothing was stored and is not logged.
bool ReadStoredPosition(const std::string& prefix, const std::string& name, eng::Vector2& out) {
  if (!eng::Settings::HasKey(MarkerKey(prefix, name))) return false;
  const std::string kx = PosXKey(prefix, name), ky = PosYKey(prefix, name);
  // A missing key would read as 0 and park the control in a corner.
  if (!eng::Settings::HasKey(kx) || !eng::Settings::HasKey(ky)) {
    eng::LogWarning("control layout: stored position of \"" + name + "\" is incomplete; the scene position stays");
    return false;
  }
  // The NAN fallback cannot pass the check below, so a value that falls back to it is refused
  // rather than taken for a position.
  const float x = eng::Settings::GetFloat(kx, NAN), y = eng::Settings::GetFloat(ky, NAN);
  const auto on_screen = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
  if (!on_screen(x) || !on_screen(y)) {
    eng::LogWarning("control layout: stored position of \"" + name + "\" lies off the screen; the scene position stays");
    return false;
  }
  out = {x, y};
  return true;
}

// Writes neither the marker nor the file: StartSaveButton sets the marker, and the callers save
// once after their loop.
void StorePosition(const std::string& prefix, const eng::Transform& control) {
  const eng::Vector2 p = ControlPosition(control);
  const std::string& name = control.gameObject()->name;
  eng::Settings::SetFloat(PosXKey(prefix, name), p.x);
  eng::Settings::SetFloat(PosYKey(prefix, name), p.y);
}

}  // namespace layout

namespace {

// Switches the whole object, whereas SetEnabled elsewhere in this window switches a single
// component and leaves the object shown.
void ShowObject(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void ShowObject(eng::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
// Tells the object's own flag; a missing component or transform counts as hidden.
bool ObjectShown(const eng::Component* c) { return c && c->gameObject()->activeSelf(); }
bool ObjectShown(const eng::Transform* t) { return t && t->gameObject()->activeSelf(); }

template <class C>
void EnableIfPresent(eng::Object* o, bool on) {
  if (C* c = o->GetComponent<C>()) c->SetEnabled(on);
}

// A row of a text table, or nothing when the table lacks it (the template's text stays).
bool TextOf(const sc_language& lang, const std::shared_ptr<ClassLanguage>& table, int row, std::string& out) {
  // `out` is assigned only after GetText has returned, so a missing row leaves the old text whole.
  // Other exceptions pass through.
  try {
    out = lang.GetText(table, row);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

constexpr int kSavingRow = 17;  // "Saving" in the table of other texts

}  // namespace

sc_input* win_button_opt::Hud() const { return script_windows ? script_windows->script_input.get() : nullptr; }

std::string win_button_opt::Prefix() const { return script_windows ? script_windows->ButtonKeyPrefix() : "0"; }

void win_button_opt::Start() {
  sc_language* lang = script_windows ? script_windows->language.get() : nullptr;
  if (!lang) return;
  bool missing = false;
  const auto set = [&](std::string* target, const std::shared_ptr<ClassLanguage>& table, int row) {
    // A control that is not set is skipped and does not count as a missing row. One warning at the
    // end covers the whole window.
    if (target && !TextOf(*lang, table, row, *target)) missing = true;
  };
  set(info ? &info->text : nullptr, lang->menu_options, 29);
  set(but_default ? &but_default->text : nullptr, lang->menu_options, 26);
  set(tumbler_fire ? &tumbler_fire->text : nullptr, lang->menu_options, 28);
  set(tumbler_joystick ? &tumbler_joystick->text : nullptr, lang->menu_options, 27);
  set(tumbler_attack ? &tumbler_attack->text : nullptr, lang->menu_options, 36);
  set(but_save ? &but_save->text : nullptr, lang->game_menu, 1);
  if (info) info_text_ = info->text;
  if (missing) eng::LogWarning("control layout window: text tables lack some rows; the window keeps its own texts");
}

// The positions are stored first, before a control can be dragged. The tumblers are then set from
// the HUD, so they show the state in force and not the one left from the last visit.
void win_button_opt::Activate() {
  StartSaveButton();
  ActivateInput();
  DeactivateElements(false);
  sc_input* hud = Hud();
  if (!hud) return;
  if (tumbler_joystick && hud->joystick) tumbler_joystick->pressed = hud->joystick->statical;
  if (tumbler_attack) tumbler_attack->pressed = ObjectShown(hud->but_fire.get());
}

void win_button_opt::StartSaveButton() {
  sc_input* hud = Hud();
  if (!hud) return;
  const std::string prefix = Prefix();
  for (const auto& control : hud->opt_button) {
    if (!control) continue;
    const std::string& name = control->gameObject()->name;
    // A control with a marker keeps its stored position, so opening the window again does not
    // overwrite a saved layout.
    if (eng::Settings::HasKey(layout::MarkerKey(prefix, name))) continue;
    layout::StorePosition(prefix, *control);
    eng::Settings::SetInt(layout::MarkerKey(prefix, name), 1);
  }
  eng::Settings::Save();
}

void win_button_opt::ActivateInput() {
  sc_input* hud = Hud();
  if (!hud) return;
  // The states have to be read before the groups are switched below. A second call without
  // DeActivateInput in between would remember the editing state, with foot and horse both shown,
  // as the one to return to.
  activate_input_man = ObjectShown(hud->input_man.get());
  activate_input_spectator = ObjectShown(hud->input_spectator.get());
  activate_input_horse = ObjectShown(hud->input_horse.get());
  ShowObject(hud->input_man.get(), true);
  ShowObject(hud->input_horse.get(), true);
  ShowObject(hud->input_spectator.get(), false);
  ShowObject(hud->ui_but_dismount.get(), true);
  ActivateButtonComponents(true);
}

void win_button_opt::DeActivate() { DeActivateInput(); }

void win_button_opt::DeActivateInput() {
  sc_input* hud = Hud();
  if (!hud) return;
  ShowObject(hud->input_man.get(), activate_input_man);
  ShowObject(hud->input_spectator.get(), activate_input_spectator);
  ShowObject(hud->input_horse.get(), activate_input_horse);
  // The dismount button is not remembered like the three groups: it is hidden on leaving, whatever
  // it was before.
  ShowObject(hud->ui_but_dismount.get(), false);
  ActivateButtonComponents(false);
  DeactivateElements(true);
  // The help comes back only if the area itself is shown and "fire_help" reads 0.
  if (gui_attack_area* area = hud->attack_area.get())
    area->draw_help = ObjectShown(area) && eng::Settings::GetInt("fire_help") == 0;
}

// The argument is the state to set, so false is the call that switches things off. The elements
// disappear as objects, while the buttons, the fire control and the stick lose only their
// component and can still be seen and dragged.
void win_button_opt::DeactivateElements(bool _activate) {
  for (const auto& e : deactivate_elements) ShowObject(e.get(), _activate);
  for (const auto& b : deactivate_buttons)
    if (b) b->SetEnabled(_activate);
  sc_input* hud = Hud();
  if (!hud) return;
  if (hud->but_fire) hud->but_fire->SetEnabled(_activate);
  if (hud->joystick) hud->joystick->SetEnabled(_activate);
}

void win_button_opt::ActivateButtonComponents(bool _activate) {
  sc_input* hud = Hud();
  if (!hud) return;
  for (const auto& control : hud->opt_button) {
    if (!control) continue;
    eng::Object* o = control->gameObject();
    // The mover and the normal components are switched opposite to each other, so a finger on a
    // control either drags it or works it, not both.
    EnableIfPresent<gui_move_button>(o, _activate);
    EnableIfPresent<eng::UI::PushButton>(o, !_activate);
    EnableIfPresent<gui_convas_button>(o, !_activate);
    EnableIfPresent<gui_attack_area>(o, !_activate);
    EnableIfPresent<gui_button_fire>(o, !_activate);
  }
}

void win_button_opt::SaveButton() {
  sc_input* hud = Hud();
  const std::string prefix = Prefix();
  if (hud)
    for (const auto& control : hud->opt_button)
      if (control) layout::StorePosition(prefix, *control);
  eng::Settings::SetInt("fire_static", tumbler_fire && tumbler_fire->pressed ? 1 : 0);
  eng::Settings::SetInt("joystick_static", tumbler_joystick && tumbler_joystick->pressed ? 1 : 0);
  eng::Settings::SetInt("but_attack", tumbler_attack && tumbler_attack->pressed ? 1 : 0);
  // The new values are already set at this point; only the notice is skipped when writing fails.
  if (!eng::Settings::Save()) {
    eng::LogWarning("control layout: the settings file could not be written; it is retried later");
    return;
  }
  if (!info) return;
  // While a notice is still up, `info` holds the notice itself. Remembering it on a second press
  // would leave "Saving" in the window for good.
  if (saved_notice <= 0) info_text_ = info->text;
  sc_language* lang = script_windows ? script_windows->language.get() : nullptr;
  info->text = LanguageText(lang, &sc_language::other, kSavingRow, "Saving");
  saved_notice = kSavedNoticeSeconds;
}

void win_button_opt::Update() {
  if (saved_notice > 0) {
    // Unscaled time lets the notice run out even while the game's time is slowed or stopped.
    saved_notice -= eng::Time::unscaledDeltaTime();
    if (saved_notice <= 0 && info) info->text = info_text_;
  }
  if (but_back && but_back->down_pressed) {
    // Each press is used up by clearing its flag here; otherwise it would be handled again in the
    // next frame. Leaving by this button stores nothing, and the return skips the other buttons
    // for this frame.
    but_back->down_pressed = false;
    DeActivateInput();
    if (script_windows) script_windows->ActivateWindow(EnumWindow::none);
    return;
  }
  if (but_default && but_default->down_pressed) {
    but_default->down_pressed = false;
    if (script_windows) script_windows->DefaultButtonOpt();
  }
  if (but_save && but_save->down_pressed) {
    but_save->down_pressed = false;
    SaveButton();
  }
  // Only the press is used up. The tumbler's state is read from `pressed` when SaveButton runs.
  if (tumbler_fire && tumbler_fire->down_pressed) tumbler_fire->down_pressed = false;
  sc_input* hud = Hud();
  if (tumbler_joystick && tumbler_joystick->down_pressed) {
    tumbler_joystick->down_pressed = false;
    // Takes effect on the stick at once, but reaches the settings only through SaveButton.
    if (hud && hud->joystick) hud->joystick->statical = tumbler_joystick->pressed;
  }
  if (tumbler_attack && tumbler_attack->down_pressed) {
    tumbler_attack->down_pressed = false;
    if (hud) {
      // The fire button and the attack area replace each other, so exactly one of them is switched
      // on. Activate reads the tumbler back from the fire button.
      ShowObject(hud->but_fire.get(), tumbler_attack->pressed);
      ShowObject(hud->attack_area.get(), !tumbler_attack->pressed);
    }
  }
}

void win_button_opt::Reflect(eng::TypeBuilder<win_button_opt>& t) {
  using T = win_button_opt;
  t.Field("script_windows", &T::script_windows)
      .Field("but_back", &T::but_back)
      .Field("but_save", &T::but_save)
      .Field("but_default", &T::but_default)
      .Field("tumbler_fire", &T::tumbler_fire)
      .Field("tumbler_joystick", &T::tumbler_joystick)
      .Field("tumbler_attack", &T::tumbler_attack)
      .Field("info", &T::info)
      .Field("deactivate_elements", &T::deactivate_elements)
      .Field("deactivate_buttons", &T::deactivate_buttons)
      .Field("activate_input_man", &T::activate_input_man)
      .Field("activate_input_spectator", &T::activate_input_spectator)
      .Field("activate_input_horse", &T::activate_input_horse)
      .Field("activate_defence", &T::activate_defence)
      .Method("Activate", &T::Activate)
      .Method("DeActivate", &T::DeActivate)
      .Method("SaveButton", &T::SaveButton);
}
ENG_DEFINE_COMPONENT(win_button_opt)

void gui_move_button::Awake() {
  image = GetComponent<eng::UI::Image>();
  rect_transform = GetComponent<eng::RectTransform>();
}

void gui_move_button::LateUpdate() {
  pressed = false;
  down_pressed = false;
  const float W = static_cast<float>(eng::Screen::width());
  const float H = static_cast<float>(eng::Screen::height());
  // The sum is divided as whole numbers: 1920 by 1080 gives 1000.
  const float g = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 3);
  eng::Transform& tr = *transform();
  const eng::Vector3 lp = tr.localPosition();
  const eng::Vector3 ls = tr.localScale();
  // From here on a null `rt` means that the control is placed by its local position, either by
  // choice or because it has no RectTransform.
  eng::RectTransform* rt = transform_position ? nullptr : rect_transform.get();

  eng::Vector2 point, size;
  if (rt) {
    const eng::Rect r = rt->rect();
    point = {rt->anchorMin.x * W, (1 - rt->anchorMin.y) * H};
    // A width of 100 with g = 1000 and scale 1 gives 100 * 0.002 * 1000 = 200 pixels.
    size = {r.width * 0.002f * g * scale, r.height * 0.002f * g * scale};
  } else {
    point = {lp.x * W, lp.y * H};
    // `proporce` uses one measure for both axes, so the shape does not change with the screen's
    // aspect ratio.
    size = proporce ? eng::Vector2(ls.x * g, ls.y * g) * scale : eng::Vector2(ls.x * W, ls.y * H) * scale;
  }
  rect = center ? eng::Rect(point.x - size.x / 2, point.y - size.y / 2, size.x, size.y)
                : eng::Rect(point.x, point.y, size.x, size.y);

  // The first touch inside the rectangle wins, and the break leaves its point in `touch_pos` for
  // the drag below. Touches count y from the bottom, hence H - y.
  const eng::Touch* taken = nullptr;
  for (const eng::Touch& t : eng::Input::touches()) {
    const eng::Vector2 p{t.position.x, H - t.position.y};
    touch_pos = p;
    if (rect.Contains(p)) {
      taken = &t;
      break;
    }
  }
  if (!taken) {
    // The drag ends as soon as no finger is inside the rectangle, and it takes a new touch that
    // begins there to start another.
    can_pressed = false;
    return;
  }
  if (taken->phase == eng::TouchPhase::Began) {
    const eng::Vector2 m = rt ? eng::Vector2(rt->anchorMin.x * W, H - rt->anchorMin.y * H) : eng::Vector2(lp.x * W, lp.y * H);
    down_pressed = true;
    can_pressed = true;
    // Keeps the distance between finger and control, so the control does not jump under the
    // finger. A control at (500, 300) touched at (510, 290) gets (-10, 10); when the finger
    // reaches (610, 290), the control is at (600, 300).
    touch_offset_pos = m - touch_pos;
  } else if (!can_pressed) {
    return;  // the finger landed beside the control and slid on
  }
  pressed = true;

  const eng::Vector2 q = touch_pos + touch_offset_pos;
  // Without a screen size the divisions below have no meaning, so the control stays where it is.
  if (W <= 0 || H <= 0) return;
  if (rt) {
    // The reverse of the conversion above: q.y = 300 on a height of 1000 is stored as 0.7, which
    // the next frame turns back into 300.
    rt->anchorMin = {q.x / W, 1 - q.y / H};
    rt->anchorMax = rt->anchorMin;
  } else {
    tr.SetLocalPosition({q.x / W, q.y / H, 0});
  }
}

void gui_move_button::OnGUI() {
  if (!texture && !texture2) return;
  eng::GUI::depth = depth;
  // `texture2` goes first and so lies beneath `texture`; the tint with `alpha` is set only after
  // it.
  if (texture2) eng::GUI::DrawTexture(rect, texture2);
  if (texture) {
    eng::GUI::color = eng::Color(normalColor.r, normalColor.g, normalColor.b, alpha);
    eng::GUI::DrawTexture(rect, texture);
  }
}
void gui_move_button::Reflect(eng::TypeBuilder<gui_move_button>& t) {
  using T = gui_move_button;
  t.Field("texture", &T::texture)
      .Field("texture2", &T::texture2)
      .Field("normalColor", &T::normalColor)
      .Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("scale", &T::scale)
      .Field("center", &T::center)
      .Field("proporce", &T::proporce)
      .Field("transform_position", &T::transform_position)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("can_pressed", &T::can_pressed)
      .Field("rect", &T::rect)
      .Field("image", &T::image)
      .Field("rect_transform", &T::rect_transform)
      .Field("touch_pos", &T::touch_pos)
      .Field("touch_offset_pos", &T::touch_offset_pos);
}
ENG_DEFINE_COMPONENT(gui_move_button)
