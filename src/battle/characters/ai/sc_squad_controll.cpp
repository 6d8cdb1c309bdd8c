// The tactical squad map's frame: the enemy arrow and zoom, panning by touch or mouse,
// destination placement on the ground, the buttons and lists, and the touch kept for the
// next frame's pan.
#include "battle/characters/ai/sc_squad_controll.h"

#include <algorithm>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_squad_list.h"
#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/siege/sc_siege.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "interface/lists/gui_list_squad_type.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/take_press.h"

using eng::Rect;
using eng::Vector2;
using eng::Vector3;

namespace {

// Nothing is done when the object already has the wanted state, so callers can repeat the call
// freely; a null transform is ignored.
void SetActive(eng::Transform* t, bool on) {
  if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
// Acts on the whole game object that carries the component, not on the component alone.
void SetActive(eng::Component* c, bool on) {
  if (c) SetActive(c->transform(), on);
}

// Heading in degrees (0 along +z, 90 along +x) from one point to another, on the ground.
float GroundHeading(const Vector3& from, const Vector3& to) {
  // Atan2 takes x first, which puts zero on +z. From (0, 0, 0) to (-10, 0, 0) it gives -90,
  // returned as 270; two equal points give 0.
  const float h = eng::Mathf::Atan2(to.x - from.x, to.z - from.z) * eng::Mathf::Rad2Deg;
  return h < 0 ? h + 360 : h;
}

// Reading the flag also clears it, so one press on a list is handled once.
bool TakeSelect(gui_list_squad_type* l) {
  if (!l || !l->select) return false;
  l->select = false;
  return true;
}

// Gives null for an empty reference or a behaviour of another type, so each caller tests the
// result before use.
sc_scuad_soldier* Marker(const eng::Ref<eng::Behaviour>& r) { return dynamic_cast<sc_scuad_soldier*>(r.get()); }

}  // namespace

Rect sc_squad_controll::PanArea(const Vector2& lx, const Vector2& ly) {
  const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
  // The screen size is read on each call, so the area follows a resize. For x, a width of 1000
  // with lx = (0.1, 0.2) gives 100 to 800.
  return Rect::MinMaxRect(lx.x * W, H - ly.x * H, W - lx.y * W, H - ly.y * W);
}

// The edges count as inside. An area with negative width or height contains no point.
bool sc_squad_controll::Inside(const Rect& area, const Vector2& p) {
  return p.x >= area.x && p.x <= area.x + area.width && p.y >= area.y && p.y <= area.y + area.height;
}

// Pan reads only the current limits, so they must hold the normal margins before the first
// TargetPos call.
void sc_squad_controll::Start() {
  current_limits_x = limits_x;
  current_limits_y = limits_y;
}

// The map object gets the state a, and what belongs to the battle view gets the opposite. The
// lists are hidden both on opening and on closing; they come back when a slot with a squad is
// pressed.
void sc_squad_controll::Activate(bool a) {
  SetActive(transform(), a);
  SetActive(script_camera.get(), !a);
  SetActive(weather.get(), !a);
  if (script_game) SetActive(script_game->script_input.get(), !a);
  // Fog is touched only when the current quality uses it; otherwise closing the map would switch
  // fog on for a quality that has none.
  if (sc_info_simple::current_quality && sc_info_simple::current_quality->fog) SetActive(fog.get(), !a);
  if (but_squad) but_squad->Enabled(!a);
  EnableLists(false, false);
  if (a && main_camera) {
    // With no soldier on side 0 there is nothing to centre on: the camera stays.
    bool any = false;
    if (script_game && !script_game->team.empty() && script_game->team[0])
      for (const auto& r : script_game->team[0]->man) any = any || r;
    if (any) {
      const Vector3 mid = MiddlePos();
      eng::Transform* cam = main_camera->transform();
      // Only x and z move. The height is kept because it holds the zoom when the camera is not
      // orthographic.
      cam->SetPosition({mid.x, cam->position().y, mid.z});
    }
  }
  TargetPos(false);
}

// Swaps the pan area together with the mode. While placement is on, Pan accepts only the target
// area and Place refuses that same area, so one press cannot do both.
void sc_squad_controll::TargetPos(bool on) {
  target_pos = on;
  SetActive(joystick.get(), on);
  current_limits_x = on ? limits_target_x : limits_x;
  current_limits_y = on ? limits_target_y : limits_y;
}

// Empty entries are left out of both the sum and the count, so they do not pull the average
// towards zero.
Vector3 sc_squad_controll::MiddlePos() const {
  Vector3 sum;
  int n = 0;
  if (script_game && !script_game->team.empty() && script_game->team[0])
    for (const auto& r : script_game->team[0]->man)
      if (r) {
        sum = sum + r->transform()->position();
        ++n;
      }
  return n > 0 ? sum / static_cast<float>(n) : Vector3{};
}

// Null when there is no list, no selected slot, no squad in the slot or a squad of another type.
// Callers must test it.
sc_squad_soldiers* sc_squad_controll::SelectedSquad() const {
  ClassSLObject* slot = list_squad ? list_squad->Selected() : nullptr;
  return slot ? dynamic_cast<sc_squad_soldiers*>(slot->squad.get()) : nullptr;
}

// Entry i of point belongs to entry i of man, so both are erased at the same index. The loop runs
// from the back: if soldiers 3 and 1 leave, erasing 3 first keeps index 1 valid.
void sc_squad_controll::CheckSquad() {
  sc_squad_soldiers* squad = SelectedSquad();
  if (!squad) return;
  // A soldier gone to man an engine takes no orders: it leaves the squad with its point.
  for (size_t i = squad->man.size(); i-- > 0;) {
    sc_man* m = squad->man[i].get();
    auto* bot = m ? dynamic_cast<sc_bot*>(m->script_bot.get()) : nullptr;
    // Empty entries and soldiers without an sc_bot stay in the squad; only a bot that cannot be
    // commanded is removed.
    if (!bot || bot->can_command) continue;
    squad->man.erase(squad->man.begin() + static_cast<std::ptrdiff_t>(i));
    // The point list may be shorter than the soldier list, hence the bound check. The point's
    // object has to be reached through the entry before that is erased.
    if (i < squad->point.size()) {
      if (eng::Transform* p = squad->point[i].get()) eng::Runtime::Get().Destroy(p->gameObject());
      squad->point.erase(squad->point.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Clears the markers of all side 0 soldiers and engines, whichever squad they are in. The engine
// list is not split by side, so each engine's team is checked.
void sc_squad_controll::SelectFalse() {
  if (!script_game) return;
  if (!script_game->team.empty() && script_game->team[0])
    for (const auto& r : script_game->team[0]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()))
        if (sc_scuad_soldier* marker = Marker(m->script_squad_gui)) marker->Select(false);
  for (const auto& r : script_game->siege)
    if (auto* s = dynamic_cast<sc_siege*>(r.get()); s && s->team == 0)
      if (sc_scuad_soldier* marker = Marker(s->script_squad_gui)) marker->Select(false);
}

// Repaints the destination markers of all slots that have one, so the previously selected squad
// turns green again when another becomes magenta. The colour goes on the marker's first child.
void sc_squad_controll::SelectSquad() {
  if (!list_squad) return;
  for (size_t i = 0; i < list_squad->objects.size(); ++i) {
    const ClassSLObject* slot = list_squad->objects[i].get();
    auto* squad = slot ? dynamic_cast<sc_squad_soldiers*>(slot->squad.get()) : nullptr;
    eng::Transform* marker = squad ? squad->target_point.get() : nullptr;
    if (!marker || marker->childCount() == 0) continue;
    if (auto* r = marker->GetChild(0)->GetComponent<eng::Renderer>())
      if (auto m = r->material())
        m->SetColor(static_cast<int>(i) == list_squad->select_num ? eng::Color::magenta() : eng::Color::green());
  }
}

// Only switches markers on. SelectFalse has to run first, or the squad selected before stays lit
// too.
void sc_squad_controll::SelectSquad(sc_squad_soldiers* squad) {
  if (!squad) return;
  for (const auto& m : squad->man)
    if (m)
      if (sc_scuad_soldier* marker = Marker(m->script_squad_gui)) marker->Select(true);
  for (const auto& s : squad->siege)
    if (s)
      if (sc_scuad_soldier* marker = Marker(s->script_squad_gui)) marker->Select(true);
}

void sc_squad_controll::EnableLists(bool formation_and_command, bool engines) {
  if (list_squad_type) list_squad_type->SetEnabled(formation_and_command);
  if (list_squad_command) list_squad_command->SetEnabled(formation_and_command);
  if (list_catapult_command) list_catapult_command->SetEnabled(engines);
}

void sc_squad_controll::Update() {
  const float dt = eng::Time::deltaTime();
  // The arrow towards the enemy side.
  if (enemy_arrow && script_game)
    if (auto* fight = dynamic_cast<sc_fight*>(script_game->scrip_fight.get()); fight && fight->enemy_point) {
      const float h = GroundHeading(enemy_arrow->position(), fight->enemy_point->position());
      enemy_arrow->SetLocalRotation(eng::Quaternion::Euler(0, 0, -h));
    }
  // A held zoom button blocks panning and placement for this frame, so the press on the button
  // does not also move the map or set a destination.
  const bool zoom = Zoom(dt);
  if (!zoom) {
    Pan(dt);
    Place();
  }
  ButtonsAndLists();
  // Runs last because Pan works with the touch kept from the frame before; stored earlier, it
  // would be this frame's touch.
  StoreTouch();
}

// Returns true whenever a zoom button is held, even without a camera or at a bound, so Update
// still skips Pan and Place.
bool sc_squad_controll::Zoom(float dt) {
  const bool plus = button_zoom_plus && button_zoom_plus->pressed;
  const bool minus = button_zoom_minus && button_zoom_minus->pressed;
  if (!plus && !minus) return false;
  if (!main_camera) return true;
  eng::Transform* cam = main_camera->transform();
  Vector3 local = cam->localPosition();
  // One reference covers both modes: it names either the camera's own size or the height in the
  // local copy. The bound is tested before the step, so the value can pass it by up to one step.
  float& value = orthographic ? main_camera->orthographicSize : local.y;
  // The plus button first: with both held the map hovers at the lower bound.
  if (plus && value > zoom_max.x)
    value -= kZoomSpeed * dt;
  else if (minus && value < zoom_max.y)
    value += kZoomSpeed * dt;
  // The size was changed in place through the reference, but the height was changed in a copy and
  // has to be written back.
  if (!orthographic) cam->SetLocalPosition(local);
  return true;
}

void sc_squad_controll::Pan(float dt) {
  if (main_camera) {
    eng::Transform* cam = main_camera->transform();
    const Rect area = PanArea(current_limits_x, current_limits_y);
    // Scales the movement with the view size, so a drag covers more ground when zoomed out: size
    // 100 gives 5, size 20 gives 1.
    const float s = main_camera->orthographicSize / 20;
    Vector3 move;
    if (script_camera && script_camera->mobile) {
      // The movement is negated so that the ground follows the finger. A 50 pixel move is stored
      // as 10; with s = 5 and dt = 0.02 the camera shifts by 10 * 5 * 0.02 * 15 = 15 units.
      const Vector2 d = touch_mobile.deltaPosition;
      if ((d.x != 0 || d.y != 0) && Inside(area, touch_mobile.position)) move = Vector3{-d.x, 0, -d.y} * (s * dt * 15);
    } else if (eng::Input::GetMouseButton(0)) {
      const Vector3 m = eng::Input::mousePosition();
      if (Inside(area, {m.x, m.y}))
        move = Vector3{-eng::Input::GetAxis("Mouse X"), 0, -eng::Input::GetAxis("Mouse Y")} * (s * dt * 120);
    }
    if (move.x != 0 || move.z != 0) cam->SetPosition(cam->position() + move);
  }
  // Comes before Place in the frame, so the press that closes placement mode is not taken as a
  // destination.
  if (TakeDownPressed(but_target_close.get())) TargetPos(false);
  if (main_camera) {
    eng::Transform* cam = main_camera->transform();
    Vector3 p = cam->position();
    // Clamped even without movement, which also bounds the position set by Activate. Each size
    // pair is (minimum, maximum) and must be in that order for std::clamp; size_max_y limits world
    // z.
    p.x = std::clamp(p.x, size_max_x.x, size_max_x.y);
    p.z = std::clamp(p.z, size_max_y.x, size_max_y.y);
    cam->SetPosition(p);
  }
}

// On false the output point is left untouched, so the caller must check the result before using
// it.
bool sc_squad_controll::GroundPoint(const Vector2& screen, Vector3* point) const {
  if (!main_camera) return false;
  const eng::Ray ray = main_camera->ScreenPointToRay({screen.x, screen.y, 0});
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, &hit, kRayLength)) return false;
  *point = hit.point;
  return true;
}

// Works as a small state machine over frames: a press fixes the destination, a drag only turns the
// arrow, and a release sends position and facing to the selected squad.
void sc_squad_controll::Place() {
  if (!target_pos) return;
  sc_squad_soldiers* squad = SelectedSquad();
  if (!squad) return;
  // One pointer a frame: the first touch, else the mouse button of this input mode.
  bool press = false, drag = false, release = false;
  Vector2 at;
  if (eng::Input::touchCount() > 0) {
    const eng::Touch& t = eng::Input::GetTouch(0);
    at = t.position;
    press = t.phase == eng::TouchPhase::Began;
    drag = t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary;
    release = t.phase == eng::TouchPhase::Ended;
    if (t.phase == eng::TouchPhase::Canceled) {  // a lost touch places nothing
      placing_ = false;
      SetActive(target_arrow.get(), false);
      return;
    }
  } else {
    // Without a touch, the mobile mode places with mouse button 1 and the desktop mode with button
    // 0.
    const int button = script_camera && script_camera->mobile ? 1 : 0;
    const Vector3 m = eng::Input::mousePosition();
    at = {m.x, m.y};
    press = eng::Input::GetMouseButtonDown(button);
    release = eng::Input::GetMouseButtonUp(button);
    // The frames of press and release are excluded, so neither is also handled as a drag.
    drag = !press && !release && eng::Input::GetMouseButton(button);
  }
  if (!press && !drag && !release) return;
  // The pointer must be on the map but outside the target area, where a press pans instead.
  if (!Inside(PanArea(limits_x, limits_y), at) || Inside(PanArea(limits_target_x, limits_target_y), at)) return;
  Vector3 ground;
  const bool hit = GroundPoint(at, &ground);
  if (press) {
    // A press that meets no ground starts nothing, and the drag and release after it are ignored
    // unless a placement was already open.
    if (!hit) return;
    start_mouse_pos = ground;
    placing_ = true;
    // The arrow is moved here but not shown; it appears with the first drag that hits the ground.
    if (target_arrow) target_arrow->SetPosition(ground);
    return;
  }
  // A drag or release counts only after a press of this placement.
  if (!placing_) return;
  if (drag) {
    if (!hit || !target_arrow) return;
    SetActive(target_arrow.get(), true);
    target_arrow->SetRotation(eng::Quaternion::Euler(0, GroundHeading(start_mouse_pos, ground), 0));
    return;
  }
  // A release off the ground gives heading 0, as does a tap without a drag. A press at (0, 0, 0)
  // released at (10, 0, 10) gives 45.
  const float h = hit ? GroundHeading(start_mouse_pos, ground) : 0;
  squad->SetPosition(start_mouse_pos.x, start_mouse_pos.y, start_mouse_pos.z, h);
  SetActive(target_arrow.get(), false);
  placing_ = false;
}

void sc_squad_controll::ButtonsAndLists() {
  if (TakeDownPressed(but_back.get())) Activate(false);
  if (list_squad && list_squad->select) {
    list_squad->select = false;
    ClassSLObject* slot = list_squad->Selected();
    if (slot) {
      // The squad is made on the first press of its slot; later presses find it there and only
      // select it.
      if (!slot->squad && script_squad) slot->squad = script_squad->AddSquad(slot->index);
      if (texture.size() > 1) slot->image_active = slot->squad ? texture[0] : texture[1];
    }
    // The order matters: soldiers who take no orders leave first, then all markers are cleared,
    // and only the remaining members are lit below.
    CheckSquad();
    SelectFalse();
    SelectSquad();
    if (auto* squad = slot ? dynamic_cast<sc_squad_soldiers*>(slot->squad.get()) : nullptr) {
      SelectSquad(squad);
      // The engine list is offered only to a squad that has engines and no soldiers.
      EnableLists(true, !squad->siege.empty() && squad->man.empty());
      // Shows the squad's present formation and command in the lists. Only the index is set, not
      // the select flag, so no order is issued.
      if (list_squad_type) list_squad_type->select_index = static_cast<int>(squad->squad_type);
      if (list_squad_command) list_squad_command->select_index = squad->squad_command;
    } else {
      EnableLists(false, false);
    }
    TargetPos(false);
  }
  // Fetched after the slot press was handled, so a squad just created or picked is the one the
  // lists below act on.
  sc_squad_soldiers* squad = SelectedSquad();
  if (TakeSelect(list_squad_type.get())) {
    if (squad) squad->CreateSquad(list_squad_type->select_index);
    TargetPos(false);
  }
  if (TakeSelect(list_squad_command.get())) {
    const int command = list_squad_command->select_index;
    if (squad) squad->Command(command);
    // Hold opens placement so the player can set a destination; any other command closes it.
    TargetPos(command == sc_squad_soldiers::kHold);
  }
  // TakeSelect stands first so that the press is used up even with no squad; otherwise it would
  // fire later, once one is selected.
  if (TakeSelect(list_catapult_command.get()) && squad) squad->CatapultCommand(1, list_catapult_command->select_index);
}

void sc_squad_controll::StoreTouch() {
  // Cleared first, so a frame without touches leaves a zero movement and Pan stands still.
  touch_mobile = eng::Touch{};
  if (eng::Input::touchCount() > 0) {
    touch_mobile = eng::Input::GetTouch(0);
    touch_mobile.deltaPosition = touch_mobile.deltaPosition / 5.0f;
  }
}

// The strings are the registered names and do not follow a renamed member by themselves.
// touch_mobile and placing_ are not registered: StoreTouch refills the first every frame, and
// Place sets the second on a press.
void sc_squad_controll::Reflect(eng::TypeBuilder<sc_squad_controll>& t) {
  using T = sc_squad_controll;
  t.Field("orthographic", &T::orthographic)
      .Field("target_pos", &T::target_pos)
      .Field("script_camera", &T::script_camera)
      .Field("script_game", &T::script_game)
      .Field("script_squad", &T::script_squad)
      .Field("fog", &T::fog)
      .Field("weather", &T::weather)
      .Field("joystick", &T::joystick)
      .Field("target_arrow", &T::target_arrow)
      .Field("enemy_arrow", &T::enemy_arrow)
      .Field("draw_texture", &T::draw_texture)
      .Field("texture", &T::texture)
      .Field("but_squad", &T::but_squad)
      .Field("but_back", &T::but_back)
      .Field("button_zoom_plus", &T::button_zoom_plus)
      .Field("button_zoom_minus", &T::button_zoom_minus)
      .Field("but_target_close", &T::but_target_close)
      .Field("list_squad", &T::list_squad)
      .Field("list_squad_type", &T::list_squad_type)
      .Field("list_squad_command", &T::list_squad_command)
      .Field("list_catapult_command", &T::list_catapult_command)
      .Field("main_camera", &T::main_camera)
      .Field("size_max_x", &T::size_max_x)
      .Field("size_max_y", &T::size_max_y)
      .Field("zoom_max", &T::zoom_max)
      .Field("limits_x", &T::limits_x)
      .Field("limits_y", &T::limits_y)
      .Field("limits_target_x", &T::limits_target_x)
      .Field("limits_target_y", &T::limits_target_y)
      .Field("current_limits_x", &T::current_limits_x)
      .Field("current_limits_y", &T::current_limits_y)
      .Field("rotation", &T::rotation)
      .Field("start_mouse_pos", &T::start_mouse_pos);
  t.Method("Activate", &T::Activate).Method("TargetPos", &T::TargetPos);
}
ENG_DEFINE_COMPONENT(sc_squad_controll)
