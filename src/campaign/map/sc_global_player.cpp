// sc_global_player: taps on the map, the destination marker, the money on the top bar and
// travel experience. sc_global_input: map touches, the top bar's labels and avatar, and the
// first-use hints.
#include "campaign/map/sc_global_player.h"

#include <string>

#include "battle/hud/controls/gui_convas_button.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_feeds.h"

namespace {

constexpr float kRayLength = 5000;
constexpr float kHighest = 16;          // a tap higher than this is on a mountain side
constexpr float kMoveSkillPeriod = 10;  // seconds of travel a travel experience
constexpr int kHelpStep = 20;  // metres of zoom, then degrees of tilt, that end a hint
constexpr const char* kHelpKey = "InputHelp";

// Looks a component up by its object's name. Null means either that there is no such object or
// that it lacks the component.
template <class T>
T* Named(const char* name) {
  eng::Object* o = eng::Object::Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// A horse counts only if the slot exists, holds an item, and the item's first value is not zero.
// The size test must come first, because armor may be shorter than the slot number.
bool HasHorse(const ClassGlobalUnit* u) {
  if (!u || u->armor.size() <= kHorseSlot || !u->armor[kHorseSlot]) return false;
  const auto& v = u->armor[kHorseSlot]->value;
  return !v.empty() && v[0] != 0;
}

}  // namespace

// ---- sc_global_player ----

void sc_global_player::Start() {
  if (!script_game) script_game = sc_global_game::instance ? sc_global_game::instance.get() : Named<sc_global_game>("GlobalGame");
  if (!script_info) script_info = Named<sc_info>("Info");
  if (sc_global_game* g = script_game.get()) {
    if (!script_windows) script_windows = g->script_windows;
    if (!script_input) script_input = g->script_global_input;
  }
}

void sc_global_player::TargetVisual(const eng::Vector3& _position) {
  if (!target) return;
  target->gameObject()->SetActive(true);
  // Raised by 1 to stay clear of the surface. The scale is set again each time because Update
  // resizes the same marker around target units.
  target->SetPosition(_position + eng::Vector3(0, 1, 0));
  target->SetLocalScale({2, 2, 2});
}

// Lists the units a tap at this point could mean, leaving out the player, hidden units and those
// with attack unset. The reach grows with the unit: a scale of 4 accepts taps less than 7 away.
std::vector<sc_global_unit*> sc_global_player::FindNearUnit(const eng::Vector3& _position) const {
  std::vector<sc_global_unit*> out;
  const sc_global_game* game = script_game.get();
  if (!game) return out;
  for (const auto& ref : game->unit) {
    sc_global_unit* u = ref.get();
    if (!u || u == script_unit.get() || u->player || u->hide || !u->global_unit || !u->global_unit->attack) continue;
    if (eng::Vector3::Distance(u->transform()->position(), _position) < static_cast<float>(u->global_unit->scale) + 3)
      out.push_back(u);
  }
  return out;
}

void sc_global_player::Update() {
  sc_global_game* game = script_game.get();
  if (!game || game->pause || !player) return;
  if (text_money && script_info) text_money->text = std::to_string(script_info->money);
  const sc_global_camera* camera = game->script_camera.get();
  // Taps are read only while the camera is in no other condition, so a gesture that moves the map
  // does not also send the army off. Without a camera, taps are still read.
  if (!camera || camera->condition == EnumCameraCondition::None) Tap();
  // Travelling to a unit, the marker rings it.
  if (const sc_global_move* m = script_move.get(); m && m->move && m->target && target) {
    const float s = m->script_target && m->script_target->global_unit
                        ? static_cast<float>(m->script_target->global_unit->scale)
                        : 1.0f;
    // Follows the unit as it moves and fits the marker to its size: a scale of 10 lifts it by 2
    // and enlarges it to 15. This runs after Tap, so it replaces the fixed size TargetVisual has
    // just given.
    target->SetPosition(m->target->position() + eng::Vector3(0, s / 5, 0));
    target->SetLocalScale(eng::Vector3::one() * (1.5f * s));
  }
  MoveSkill(game->DeltaTime);
}

// Turns one tap into an order. The press has to pass CanPress, then a ray from the camera finds
// the map point, and the units near that point decide what happens.
void sc_global_player::Tap() {
  sc_global_game* game = script_game.get();
  // Zero stands for "no touch this frame", so it is reset before the touches are read. Only a
  // single finger being lifted sets it; with two fingers down nothing is taken as a tap.
  touch_pos = eng::Vector2::zero();
  const auto& touches = eng::Input::touches();
  // With mouse clicks taken on their own, the mouse's touch would tap a second time.
  if (touches.size() == 1 && touches[0].phase == eng::TouchPhase::Ended &&
      (game->mobile || touches[0].fingerId != eng::kMouseFingerId))
    touch_pos = touches[0].position;
  eng::Vector2 at;
  if (!game->mobile && eng::Input::GetMouseButtonDown(0)) {
    const eng::Vector3 m = eng::Input::mousePosition();
    at = {m.x, m.y};
  } else if (touch_pos != eng::Vector2::zero()) {
    at = touch_pos;
  } else {
    return;
  }
  if (script_input && !script_input->CanPress(at)) return;
  if (!main_camera) return;
  const eng::Ray ray = main_camera->ScreenPointToRay({at.x, at.y, 0});
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, &hit, kRayLength, game->lm_global_unit.value)) return;
  // These refusals apply only when nav_mesh is set. They return before the marker is touched, so a
  // refused tap leaves the earlier destination and its marker in place.
  if (game->nav_mesh) {
    const eng::Transform* t = hit.transform();
    if ((t && t->gameObject()->tag == "map_collider") || hit.point.y > kHighest) return;
  }
  if (target) target->gameObject()->SetActive(false);
  const std::vector<sc_global_unit*> near = FindNearUnit(hit.point);
  // One unit nearby is travelled to directly, several open a window to choose from, and none means
  // a march to the point itself.
  if (near.size() == 1) {
    game->GoTo(player.get(), near[0]->transform());
  } else if (near.size() > 1) {
    if (global_windows* w = script_windows.get()) {
      // The list is replaced before the window opens, so the window shows the units of this tap
      // and not those of an earlier one.
      w->unit_0.assign(near.begin(), near.end());
      w->ActivateWindow(true, static_cast<int>(EnumGWN::many_units), true);
    }
  } else if (script_move) {
    script_move->Go(hit.point, nullptr);
  }
  TargetVisual(hit.point);
}

// Time counts only while the army is marching and is kept over a halt: 6 seconds, a stop and 4
// more earn one award. Update has already checked script_game before calling this.
void sc_global_player::MoveSkill(float dt) {
  const sc_global_move* m = script_move.get();
  if (!m || !m->move) return;
  timer_move_skill += dt;
  if (timer_move_skill < kMoveSkillPeriod) return;
  // Reset before the skill is chosen, so a period that ends with the camp icon is used up without
  // an award.
  timer_move_skill = 0;
  const int exp = eng::Random::Range(5, 15);
  EnumSkill skill;
  switch (m->icon_index) {
    case EnumGlobalMove::Water: skill = EnumSkill::Shipping; break;
    case EnumGlobalMove::Camp: return;
    default: skill = HasHorse(player_unit.get()) ? EnumSkill::Riding : EnumSkill::Athletics; break;
  }
  script_game->AddSkillExperience(skill, exp, false);
}

// Lists only part of the class: script_move, script_unit, player_unit and touch_pos, which the
// code above uses, are not among the registered fields.
void sc_global_player::Reflect(eng::TypeBuilder<sc_global_player>& t) {
  using T = sc_global_player;
  t.Field("text_money", &T::text_money)
      .Field("player", &T::player)
      .Field("target", &T::target)
      .Field("main_camera", &T::main_camera)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game)
      .Field("script_input", &T::script_input)
      .Field("timer_move_skill", &T::timer_move_skill);
}
ENG_DEFINE_COMPONENT(sc_global_player)

// ---- sc_global_input ----

bool sc_global_input::PressIgnoreElements() const {
  for (const auto& b : ignore_elements)
    if (b && b->pressed) return true;
  return false;
}

// Decides whether a screen point belongs to the map. It fails while an ignored button is held,
// over a canvas element, or inside the margins, and a point exactly on a margin fails too.
bool sc_global_input::CanPress(const eng::Vector2& _pos) const {
  if (PressIgnoreElements()) return false;
  // A point on a shown canvas window (the money window, its buttons) is the window's.
  if (!eng::CanvasSystem::RaycastAll(_pos).empty()) return false;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // The vertical margins are fractions of width + height, as on every screen shape.
  return current_touch_limit_x.x * w < _pos.x && _pos.x < w - current_touch_limit_x.y * w &&
         current_touch_limit_y.x * (w + h) < _pos.y && _pos.y < h - current_touch_limit_y.y * (w + h);
}

// Changes only the limits in use. The registered touch_limit_x and touch_limit_y stay as they
// were, which is what lets ReSetTouchLimit restore them.
void sc_global_input::SetTouchLimit(const eng::Vector2& _x, const eng::Vector2& _y) {
  current_touch_limit_x = _x;
  current_touch_limit_y = _y;
}

void sc_global_input::ReSetTouchLimit() { SetTouchLimit(touch_limit_x, touch_limit_y); }

// Prefers the InfoSimple object and falls back to the one held by Info. If either source or its
// sprite is missing, the picture already shown stays.
void sc_global_input::SetAvatar() {
  if (!image_avatar) return;
  const sc_info_simple* simple = Named<sc_info_simple>("InfoSimple");
  if (!simple)
    if (const sc_info* info = Named<sc_info>("Info")) simple = info->script_info_simple.get();
  if (!simple) return;
  const auto avatar = simple->GetAvatar();
  if (avatar && avatar->sprite) image_avatar->sprite = avatar->sprite->Load();
}

void sc_global_input::Button(int _button) {
  if (global_windows_) global_windows_->Button(_button);
}

void sc_global_input::OpenWindow(int _window) {
  if (global_windows_) global_windows_->ActivateWindow(true, _window, true);
}

// Shows the hint whose place in rect_transform_help equals the enum's number and hides the others.
// A value that matches no place hides them all, so the order of the list has to follow the enum.
void sc_global_input::ActivateHelp(EnumInputHelp _help) {
  current_help = _help;
  for (size_t i = 0; i < rect_transform_help.size(); ++i)
    if (eng::Transform* t = rect_transform_help[i].get())
      t->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(_help));
}

sc_global_camera* sc_global_input::MapCamera() const {
  const sc_global_game* g = sc_global_game::instance.get();
  return g ? g->script_camera.get() : nullptr;
}

// Resumes the hints from the saved step: 0 is zoom, 1 is rotate, and other values show nothing.
// The camera's present distance or angle is stored as the starting point from which Update
// measures.
void sc_global_input::LoadHelp() {
  const sc_global_camera* camera = MapCamera();
  switch (eng::Settings::GetInt(kHelpKey, 0)) {
    case 0:
      ActivateHelp(EnumInputHelp::Zoom);
      help_zoom = camera ? camera->distance : 0;
      break;
    case 1:
      ActivateHelp(EnumInputHelp::Rotate);
      help_rotate = camera ? camera->GetAngle() : 0;
      break;
    default: break;
  }
}

void sc_global_input::Start() {
  if (!language) language = Named<sc_language>("Language");
  if (!global_windows_)
    if (const sc_global_game* g = sc_global_game::instance.get()) global_windows_ = g->script_windows;
  SetAvatar();
  // Buttons and global_menu entries are matched by position, so reordering either list puts the
  // wrong labels on the buttons.
  for (size_t i = 0; i < text_button.size(); ++i)
    if (eng::UI::Text* t = text_button[i].get())
      t->text = LanguageText(language.get(), &sc_language::global_menu, static_cast<int>(i), t->text);
  // Called by name, so the string has to match the LoadHelp entry registered in Reflect.
  Invoke("LoadHelp", 1);
}

void sc_global_input::Update() {
  const sc_global_camera* camera = MapCamera();
  if (!camera) return;
  if (current_help == EnumInputHelp::Zoom) {
    // Zooming either way counts: from a distance of 60, the hint ends above 80 or below 40.
    if (eng::Mathf::Abs(camera->distance - help_zoom) > kHelpStep) {
      // Taken at the moment the rotate hint begins, so turning done during the zoom hint does not
      // count towards it. The step is saved as well, and a later start goes straight to rotation.
      help_rotate = camera->GetAngle();
      eng::Settings::SetInt(kHelpKey, 1);
      ActivateHelp(EnumInputHelp::Rotate);
    }
  } else if (current_help == EnumInputHelp::Rotate) {
    if (eng::Mathf::Abs(camera->GetAngle() - help_rotate) > kHelpStep) {
      eng::Settings::SetInt(kHelpKey, 2);
      ActivateHelp(EnumInputHelp::None);
    }
  }
}

// The registered name "global_windows" differs from the member global_windows_, so the string must
// not be "corrected" to match. The limits listed are the defaults; the current ones set by
// SetTouchLimit are left out.
void sc_global_input::Reflect(eng::TypeBuilder<sc_global_input>& t) {
  using T = sc_global_input;
  t.Field("language", &T::language)
      .Field("global_windows", &T::global_windows_)
      .Field("info", &T::info)
      .Field("current_help", &T::current_help)
      .Field("image_avatar", &T::image_avatar)
      .Field("text_button", &T::text_button)
      .Field("rect_transform_task", &T::rect_transform_task)
      .Field("rect_transform_help", &T::rect_transform_help)
      .Field("ignore_elements", &T::ignore_elements)
      .Field("touch_limit_x", &T::touch_limit_x)
      .Field("touch_limit_y", &T::touch_limit_y)
      .Method("LoadHelp", &T::LoadHelp)
      .Method("Button", &T::Button)
      .Method("OpenWindow", &T::OpenWindow)
      .Method("ButtonZoomPlusPressed", &T::ButtonZoomPlusPressed)
      .Method("ButtonZoomMinusPressed", &T::ButtonZoomMinusPressed)
      .Method("ButtonRotatePlusPressed", &T::ButtonRotatePlusPressed)
      .Method("ButtonRotateMinusPressed", &T::ButtonRotateMinusPressed);
}
ENG_DEFINE_COMPONENT(sc_global_input)
