/*
 * Drives the battle camera through a chain of pivots. Each frame Update claims or frees the mouse
 * pointer, reads the look input and eases the pivots towards the current preset; LateUpdate then
 * turns the look into yaw and pitch, follows the target or flies free, and lifts the camera clear
 * of bodies and ground. SetCamera and SetTarget switch preset and target, and take the
 * first-person arms off the old soldier before the new one gets them. A touch drag is gathered at
 * the end of LateUpdate and used by the next Update.
 */
#include "battle/hud/sc_camera2.h"

#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_post_process.h"
#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

sc_camera2* sc_camera2::instance = nullptr;

namespace {

constexpr int kArmsObject = 1440;     // content object whose templates are the first-person arms
constexpr float kSnapDistance = 0.1f;  // the rig sits on its target from this near
constexpr float kSwingDelay = 3;       // seconds without look input before a rider's camera swings back
// A shake of strength 0.3 therefore dies out in 3 seconds.
constexpr float kShakeFade = 0.1f;     // shake strength lost per second
constexpr float kPitchLimit = 90;
// Desktop mouse look: a full turn for 2,200 px of travel at sensitivity 50 and a preset turn
// speed of 50, whatever the frame rate. The mouse axes read 0.1 per pixel.
constexpr float kDegreesPerPixel = 360.0f / 2200;
constexpr float kAxisPerPixel = 0.1f;
constexpr float kDefaultSensitivity = 50;
// Third person: at most this far down, and up only while the camera stays this high above
// the pivot's ground.
constexpr float kPitchDown = 70;
constexpr float kCameraClearance = 0.6f;
constexpr float kGroundClearance = 0.35f;  // the camera's least height over the ground under it
constexpr float kBodyGap = 0.3f;           // a body between the soldier and the camera: this in front of it
// Bodies of both teams, horses and the local player (their physics layers).
constexpr int kBodyLayers = (1 << 11) | (1 << 12) | (1 << 15) | (1 << 17);

// An object already marked for removal counts as gone even though its pointer is not null yet.
bool Live(const eng::Transform* t) { return t && !t->gameObject()->destroyPending(); }

// The pitch limits lie around zero, so an angle read back as 350 has to become -10 before it is
// clamped or blended.
float Fold(float angle) { return Functions::AngleSingle180(angle); }

// Yaw of the turn from `from` towards `to` by the fraction t.
float SlerpYaw(float from, float to, float t) {
  // Going through quaternions takes the short way round: halfway from 350 to 10 is 0, where
  // blending the plain numbers would give 180.
  return Quaternion::Slerp(Quaternion::Euler(0, from, 0), Quaternion::Euler(0, to, 0), t).eulerAngles().y;
}

// Leaves z alone, because the callers ease or set only the sideways and height offsets.
void SetLocalXY(eng::Transform* t, float x, float y) {
  Vector3 p = t->localPosition();
  p.x = x;
  p.y = y;
  t->SetLocalPosition(p);
}

void Show(eng::Ref<eng::Transform>& t, bool on) {
  if (Live(t.get())) t->gameObject()->SetActive(on);
}

// Puts an arm model on a bone at its origin, or takes it off for a null bone.
void AttachTo(eng::Ref<eng::Transform>& model, eng::Transform* bone) {
  if (!Live(model.get())) return;
  if (!bone) {
    model->SetParent(nullptr, true);
    return;
  }
  model->SetParent(bone, false);
  model->SetLocalPosition(Vector3::zero());
  model->SetLocalRotation(Quaternion::identity());
}

// The options store 50 unless the player changed it.
float StoredSensitivity() {
  const int v = eng::Settings::GetInt("sensitivity", static_cast<int>(kDefaultSensitivity));
  // Zero is accepted and stops look input from turning the view, as both the touch and the mouse
  // factor are multiplied by it.
  if (v >= 0) return static_cast<float>(v);
  eng::LogOnce(eng::LogLevel::Warning,
               "camera rig: the stored sensitivity " + std::to_string(v) + " is below 0; 50 is used");
  return kDefaultSensitivity;
}

eng::Transform* Spawn(eng::Transform* templ) {
  if (!templ) return nullptr;
  eng::Object* o = eng::Instantiate(*templ->gameObject());
  return o ? &o->transform() : nullptr;
}

}  // namespace

// Looks at the current preset only, so code that leaves first person must ask before it replaces
// camera_type.
bool sc_camera2::FirstPerson() const { return camera_type && camera_type->type == EnumCameraType::FPS; }

// ---- presets and targets ----

void sc_camera2::SetCamera(int _index, eng::Transform* _target) {
  eng::LogInfo("SetCamera");
  // The index comes from buttons, stored settings and the network: refuse one the table lacks.
  if (_index < 0 || _index >= static_cast<int>(camera_type_man.size()) ||
      !camera_type_man[static_cast<size_t>(_index)]) {
    eng::LogWarning("camera rig \"" + gameObject()->name.str() + "\": no camera preset " + std::to_string(_index) +
                    "; refused");
    return;
  }
  // This must run while camera_type is still the old preset. It also moves the target from the
  // head bone back to the soldier himself, undoing what entering first person did.
  sc_man* man = target_man.get();
  if (man && FirstPerson()) {
    target = man->transform();
    man->FPS(false);
    SetHands(false);
  }
  index = _index;
  camera_type = camera_type_man[static_cast<size_t>(_index)];
  // Called after camera_type has changed, because SetTarget reads the preset's target type to
  // decide whether to look for a soldier.
  if (_target) SetTarget(_target);
  if (camera_type->type == EnumCameraType::free) {
    // Without a target LateUpdate takes the free-flight path instead of following.
    target = nullptr;
    target_man = nullptr;
    // The free camera starts where the view was, level, facing the same way.
    if (eng::Transform* cam = camera_main_transform.get()) {
      const Vector3 at = cam->position();
      if (camera_root) rotate_x = camera_root->eulerAngles().y;
      transform()->SetPosition(at);
      if (camera_children) SetLocalXY(camera_children.get(), camera_type->flang, camera_type->height);
      if (camera_transform) camera_transform->SetLocalPosition({0, 0, camera_type->distance});
      cam->SetLocalPosition(Vector3::zero());
      // The offsets set above have pushed the camera away from where it was, so the rig is shifted
      // by the difference. If they put it 3 units behind the old spot, the rig moves 3 units
      // forward and the picture does not jump.
      transform()->SetPosition(transform()->position() + (at - cam->position()));
    }
    rotate_y = 0;
    // On a touch screen the free camera eases from these values, so a leftover would keep turning
    // the view after the switch.
    view_x = view_y = 0;
  } else if ((man = target_man.get()) && FirstPerson()) {
    // The rig follows the head bone in first person; a soldier without one keeps the target he
    // had.
    if (man->head) target = man->head;
    man->FPS(true);
    SetHands(true);
  }
}

// A null target is ignored; use SetTargetNull to stop following.
void sc_camera2::SetTarget(eng::Transform* _target) {
  if (!_target) return;
  // The old soldier gets his own look back and loses the arms before target_man changes;
  // afterwards these calls would reach the new one.
  if (sc_man* man = target_man.get(); man && FirstPerson()) {
    man->FPS(false);
    SetHands(false);
  }
  target = _target;
  // Makes the rig glide to the new target in Follow rather than jump to it.
  snap_target = false;
  const bool follows_man = camera_type && camera_type->target_type == EnumCameraTargetType::man;
  // The target may be any part of a soldier, since the search goes up through the parents. If
  // nothing is found, the rig follows the bare transform.
  target_man = follows_man ? _target->gameObject()->GetComponentInParent<sc_man>() : nullptr;
  if (sc_man* man = target_man.get(); man && FirstPerson()) {
    if (man->head) target = man->head;
    man->FPS(true);
    SetHands(true);
  }
}

// With no target a free preset flies and any other preset only turns on the spot.
void sc_camera2::SetTargetNull() {
  target_man = nullptr;
  target = nullptr;
}

// rotate_x has to change as well, or the next LateUpdate would turn camera_root back to the old
// yaw.
void sc_camera2::SetRotationHor(float _angle) {
  transform()->SetRotation(Quaternion::Euler(0, _angle, 0));
  rotate_x = _angle;
}

// Wraps from the last preset to the first. With an empty table it asks for preset 0, which
// SetCamera refuses.
void sc_camera2::NextCamera() {
  int next = index + 1;
  if (next >= static_cast<int>(camera_type_man.size())) next = 0;
  SetCamera(next, nullptr);
}

// ---- look input and effects ----

Vector2 sc_camera2::GetRotation() const {
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // A screen without size gives no turn instead of a division by zero.
  if (w <= 0 || h <= 0) return {};
  // On a screen 1200 pixels wide a drag of 3 pixels gives 1, and 6 or more give the limit of 2.
  return {eng::Mathf::Clamp(rotation.x * 400 / w, -2.0f, 2.0f), eng::Mathf::Clamp(rotation.y * 100 / h, -2.0f, 2.0f)};
}

void sc_camera2::ExplosionEffect(float _power) {
  // An infinite strength would never fade, and a value that is not a number would spread into the
  // camera's position.
  if (!std::isfinite(_power)) {
    eng::LogWarning("camera rig: a shake of strength that is not a number; refused");
    return;
  }
  // A new blast replaces the strength of the one still running; they do not add up.
  explosion_effect = _power;
  explosion_target_pos = {eng::Random::Range(-_power, _power), eng::Random::Range(-_power, _power)};
}

// Only changes the stored yaw and pitch: a factor of 1 faces the point, 0 changes nothing.
// LateUpdate applies the angles and clamps the pitch, so a steep target may not be reached in
// full.
void sc_camera2::LookToTarget(const Vector3& _point, float _factor, float _height) {
  const eng::Transform* from = camera_children ? camera_children.get() : transform();
  const Vector3 to = _point + Vector3(0, _height, 0) - from->position();
  // A point exactly at the eye has no direction to look in.
  if (to.sqrMagnitude() <= 0) return;
  const Vector3 look = Quaternion::LookRotation(to).eulerAngles();
  rotate_x = SlerpYaw(rotate_x, look.y, _factor);
  rotate_y = Fold(Functions::SlerpAngleSingle(rotate_y, Fold(look.x), _factor));
}

// ---- first-person arms ----

void sc_camera2::CreateHands() {
  sc_info* info = script_game && script_game->script_info ? script_game->script_info.get() : nullptr;
  if (!info)
    if (eng::Object* o = eng::Object::Find("Info")) info = o->GetComponent<sc_info>();
  if (!info) {
    eng::LogOnce(eng::LogLevel::Warning, "camera rig: no content database; no first-person arms");
    return;
  }
  if (!Live(head.get())) {
    eng::Transform* templ = info->head_fps ? info->head_fps->Load() : nullptr;
    if (templ)
      head = Spawn(templ);
    else
      eng::LogOnce(eng::LogLevel::Warning, "camera rig: the content has no first-person head (head_fps)");
  }
  ClassObject* arms = kArmsObject < static_cast<int>(info->objects.size())
                          ? info->objects[static_cast<size_t>(kArmsObject)].get()
                          : nullptr;
  ResourcesTransforms* models = arms ? arms->res_objects.get() : nullptr;
  // Gives every path an entry beside it before any model is loaded.
  if (models && models->current_transform.size() < models->path.size())
    models->current_transform.resize(models->path.size());
  // The order is the order of the templates in the content object: 0 and 1 are the hands, 2 and 3
  // the forearms.
  eng::Ref<eng::Transform>* parts[] = {&hand_l, &hand_r, &fofearm_l, &fofearm_r};
  for (int i = 0; i < 4; ++i) {
    eng::Ref<eng::Transform>& part = *parts[i];
    if (Live(part.get())) continue;
    eng::Transform* templ = models && i < static_cast<int>(models->path.size()) ? models->Load(i) : nullptr;
    if (!templ) {
      eng::LogOnce(eng::LogLevel::Warning, "camera rig: content object " + std::to_string(kArmsObject) +
                                               " has no first-person arm model " + std::to_string(i));
      continue;
    }
    part = Spawn(templ);
  }
  // Set even if a model could not be made. ActivateHands tests each part as well and tries again,
  // and the warnings are logged once so that these retries do not flood the log.
  create_hands = true;
}

void sc_camera2::ActivateHands(bool _activate) {
  // Models attached to a soldier go with him when he is removed: make them again.
  bool missing = !create_hands;
  for (auto* part : {&hand_l, &hand_r, &fofearm_l, &fofearm_r}) missing = missing || !Live(part->get());
  if (missing) CreateHands();
  for (auto* part : {&hand_l, &hand_r, &fofearm_l, &fofearm_r}) Show(*part, _activate);
  // A full costume draws its own gloves.
  if (_activate && target_man && target_man->full_costume) {
    Show(hand_l, false);
    Show(hand_r, false);
  }
}

void sc_camera2::SetHands(bool _activate) {
  // Comes first because it may create the very models that are attached below.
  ActivateHands(_activate);
  sc_man* man = target_man.get();
  if (!_activate) {
    // Models left on the soldier would be removed along with him.
    for (auto* part : {&hand_l, &hand_r, &fofearm_l, &fofearm_r}) AttachTo(*part, nullptr);
  } else if (man) {
    // Each bone is checked because AttachTo reads a null bone as an order to detach.
    if (man->hand_l) AttachTo(hand_l, man->hand_l.get());
    if (man->hand_r) AttachTo(hand_r, man->hand_r.get());
    if (man->fofearm_l) AttachTo(fofearm_l, man->fofearm_l.get());
    if (man->fofearm_r) AttachTo(fofearm_r, man->fofearm_r.get());
  }
}

// ---- pointer, pitch and clearance ----

Vector2 sc_camera2::PitchRange() const {
  const ClassCameraType* p = camera_type.get();
  // Touch drags keep the full range; the ground and body checks still hold the camera out.
  if (mobile || !p || p->type == EnumCameraType::none) return {-kPitchLimit, kPitchLimit};
  if (p->type != EnumCameraType::TPS) return {-80, 80};
  // A camera `distance` behind a pivot `height` up sinks by distance x sin(up) as it looks up.
  float up = 30;
  if (p->distance < 0) {
    // A pivot 1.6 high with the camera 3 behind has 1 unit of room, a third of the distance, so it
    // may look up about 19.5 degrees. At height 2.4 the sum gives about 37, and the cap of 30
    // applies. A pivot at or below the clearance cannot look up at all.
    const float room = eng::Mathf::Max(0.0f, p->height - kCameraClearance) / -p->distance;
    up = eng::Mathf::Min(up, std::asin(eng::Mathf::Min(room, 1.0f)) * eng::Mathf::Rad2Deg);
  }
  return {-up, kPitchDown};
}

// Reads what HoldPointer last decided, so Update calls that first. Where locking does not apply
// this is false, and the mouse turns the view with its pointer unlocked.
bool sc_camera2::PointerFree() const { return !mobile && eng::Cursor::lockApplies() && !pointer_held_; }

// One open piece of interface is enough for false, which leaves the pointer to the player. A new
// panel that needs clicks has to be covered here or set panel_wants_pointer.
bool sc_camera2::WantsPointer() const {
  if (mobile || !eng::Cursor::lockApplies() || !isActiveAndEnabled()) return false;
  if (eng::Input::GetKey(eng::KeyCode::Tab)) return false;  // held: the pointer for the HUD's buttons
  if (panel_wants_pointer) return false;
  const sc_game* game = script_game.get();
  // A scene without a game object has no windows to ask about, so the view takes the pointer.
  if (!game) return true;
  if (game->pause) return false;
  // The field battle waits for its ready button to be clicked, or the weapon wheel for a choice.
  if (const sc_input* hud = game->script_input.get();
      hud && ((hud->but_ready_fight && hud->but_ready_fight->gameObject()->activeInHierarchy()) ||
              (hud->list_weapon && hud->list_weapon->isActiveAndEnabled())))
    return false;
  if (const windows* w = game->script_windows.get(); w && w->current_window != EnumWindow::none) return false;
  if (const sc_player* p = game->script_player.get();
      p && p->squad_menu && p->squad_menu->gameObject()->activeInHierarchy())
    return false;
  return true;
}

void sc_camera2::HoldPointer(bool _on) {
  pointer_just_held_ = false;
  // Tests the real lock state, not pointer_held_, so a lock that was lost elsewhere is taken again
  // on the next frame.
  if (_on && eng::Cursor::lockState() != eng::CursorLockMode::Locked) {
    eng::Cursor::SetLockState(eng::CursorLockMode::Locked);
    eng::Cursor::SetVisible(false);
    // Back from a window: the options there may have changed the sensitivity.
    rotation_speed = StoredSensitivity();
    // Update drops the mouse travel of this one frame, so moving the pointer before the lock does
    // not swing the view.
    pointer_just_held_ = true;
  } else if (!_on && pointer_held_) {
    eng::Cursor::SetLockState(eng::CursorLockMode::None);
    eng::Cursor::SetVisible(true);
  }
  pointer_held_ = _on;
}

// Has to run after the pivots have their final place and angles for the frame, as it corrects the
// camera's resulting world position.
void sc_camera2::KeepCameraClear() {
  eng::Transform* cam = camera_main_transform.get();
  const ClassCameraType* p = camera_type.get();
  if (!cam || !p || p->type == EnumCameraType::FPS || p->type == EnumCameraType::none) return;
  Vector3 at = cam->position();
  if (p->type == EnumCameraType::TPS && raycast && p->raycast && ray_point) {
    // The nearest body on the line from the followed soldier's head to the camera, other than
    // his own and his horse's.
    const Vector3 from = ray_point->position();
    const Vector3 line = at - from;
    const float length = line.magnitude();
    // Skips a camera practically on the head, where dividing by the length would give no usable
    // direction.
    if (length > 0.01f) {
      const sc_man* man = target_man.get();
      const eng::Behaviour* horse = man ? man->script_horse.get() : nullptr;
      // The loop stops at the first body that counts, so it relies on the hits coming nearest
      // first.
      for (const eng::RaycastHit& hit :
           eng::Physics::RaycastAll(from, line / length, length, kBodyLayers, eng::QueryTriggers::Ignore)) {
        eng::Transform* t = hit.transform();
        if (!t) continue;
        if (man && t->IsChildOf(man->transform())) continue;
        if (horse && t->IsChildOf(horse->transform())) continue;
        // A body 2 units from the head puts the camera at 1.7; one closer than 0.3 puts it on the
        // head and not behind it.
        at = from + line / length * eng::Mathf::Max(0.0f, hit.distance - kBodyGap);
        break;
      }
    }
  }
  // Never under the ground or a floor right below it.
  eng::RaycastHit ground;
  // Starting 1 unit higher finds the ground even when the camera has sunk up to that far below it.
  // The ray is 1.35 long and so ends 0.35 under the camera.
  const Vector3 above = at + Vector3(0, 1, 0);
  if (eng::Physics::Raycast(above, Vector3::down(), &ground, 1 + kGroundClearance, mask, eng::QueryTriggers::Ignore) &&
      at.y < ground.point.y + kGroundClearance)
    at.y = ground.point.y + kGroundClearance;
  // Moves the camera alone, not its pivots; Update eases this offset out again once nothing blocks
  // the view.
  if (Vector3::Distance(at, cam->position()) > 1e-4f) cam->SetPosition(at);
}

// ---- frame steps ----

void sc_camera2::Awake() { instance = this; }

void sc_camera2::Start() {
  // Touch drags turn the view on a touch screen; on a desktop the mouse does.
  mobile = eng::Input::touchScreen();
  ray_point = transform()->Find("ray_point");
  // A preset assigned in the scene wins over the index for the first placement.
  if (!camera_type && index >= 0 && index < static_cast<int>(camera_type_man.size()))
    camera_type = camera_type_man[static_cast<size_t>(index)];
  if (camera_type) {
    // Puts the pivots straight on the preset, so a battle does not open with the camera sliding
    // into place.
    if (camera_children) camera_children->SetLocalPosition({camera_type->flang, camera_type->height, 0});
    if (camera_transform) camera_transform->SetLocalPosition({0, 0, camera_type->distance});
  }
  start_position = transform()->position();
  start_rotation = transform()->eulerAngles();
  rotation_speed = StoredSensitivity();
  // Takes over the angles the scene was set up with; otherwise the first LateUpdate would turn the
  // view to whatever was stored.
  if (camera_root) rotate_x = camera_root->eulerAngles().y;
  if (camera_children) rotate_y = Fold(camera_children->localEulerAngles().x);
  if (camera_type_man.empty()) {
    // A scene that gives the rig no presets: it only follows and turns.
    eng::LogInfo("camera rig \"" + gameObject()->name.str() + "\": no camera presets");
    return;
  }
  SetCamera(index, nullptr);
}

void sc_camera2::Update() {
  const float dt = eng::Time::deltaTime();
  ClassCameraType* preset = camera_type.get();
  // Keeps the start of both obstacle tests just above the height pivot, which moves while presets
  // change.
  if (ray_point && camera_children)
    ray_point->SetLocalPosition({0, camera_children->localPosition().y + 0.05f, 0});

  // Must come before the look is read, because the branches below depend on this frame's pointer
  // state.
  HoldPointer(WantsPointer());
  if (controll) {
    if (mobile)
      view = GetRotation();
    else if (PointerFree() || pointer_just_held_)  // a pointer on its way to a button turns nothing
      view = {};
    else if (!eng::Input::GetKey(eng::KeyCode::Q))  // Q holds the last look
      view = {eng::Input::GetAxis("Mouse X"), eng::Input::GetAxis("Mouse Y")};
    // Changes the preset itself, so the new distance is still there after switching away and back.
    // Behind the soldier the distance is negative: a step from -3 to -2.5 brings the camera
    // nearer.
    if (preset && eng::Input::GetKey(eng::KeyCode::C)) {
      const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
      if (wheel > 0)
        preset->distance += 0.5f;
      else if (wheel < 0)
        preset->distance -= 0.5f;
    }
    if (view.x != 0 || view.y != 0) {
      // Any look input restarts the wait before a rider's camera swings back behind his horse.
      rotate = true;
      rotate_timer = 0;
    }
  }

  if (preset) {
    if (camera_children) {
      const Vector3 p = camera_children->localPosition();
      // Each frame covers a share of what is left: at 60 frames a second, about a sixth of the
      // gap.
      SetLocalXY(camera_children.get(), eng::Mathf::Lerp(p.x, preset->flang, 10 * dt),
                 eng::Mathf::Lerp(p.y, preset->height, 10 * dt));
    }
    if (camera_transform) {
      Vector3 p = camera_transform->localPosition();
      p.z = eng::Mathf::Lerp(p.z, preset->distance, 5 * dt);
      camera_transform->SetLocalPosition(p);
    }
  }

  // The main camera hangs under the distance pivot; a scene without that pivot keeps its
  // camera where it put it.
  if (eng::Transform* cam = camera_transform ? camera_main_transform.get() : nullptr) {
    eng::RaycastHit hit;
    // Tests the line to the distance pivot and not to the camera. The camera may already be pulled
    // in, and testing it would make the view flip between blocked and clear.
    const bool blocked = raycast && preset && preset->raycast && ray_point &&
                         eng::Physics::Linecast(ray_point->position(), camera_transform->position(), &hit, mask);
    if (blocked) {
      // Just in front of the obstacle, towards the target.
      cam->SetPosition(hit.point + cam->forward() * 0.3f);
    } else {
      // Distance from an obstacle eases back to zero, while the shake is applied directly. A
      // blocked camera does not shake.
      const float z = eng::Mathf::Lerp(cam->localPosition().z, 0, 10 * dt);
      cam->SetLocalPosition({explosion_pos.x, explosion_pos.y, z});
    }
  }

  if (preset && main_camera) {
    main_camera->fieldOfView = eng::Mathf::Lerp(main_camera->fieldOfView, preset->zoom, 5 * dt);
    // The second camera copies the eased angle so that both pictures keep the same scale.
    if (fon_main_camera) fon_main_camera->fieldOfView = main_camera->fieldOfView;
  }

  if (explosion_effect > 0) {
    explosion_effect = eng::Mathf::Max(0.0f, explosion_effect - kShakeFade * dt);
    explosion_pos = Vector2::MoveTowards(explosion_pos, explosion_target_pos, 10 * dt);
    // On reaching one random point the camera heads for another, drawn from a range that shrinks
    // with the remaining strength.
    if (Vector2::Distance(explosion_pos, explosion_target_pos) < 0.01f)
      explosion_target_pos = {eng::Random::Range(-explosion_effect, explosion_effect),
                              eng::Random::Range(-explosion_effect, explosion_effect)};
    // Clears the last offset, which would otherwise leave the camera off centre for good.
    if (explosion_effect <= 0) {
      explosion_pos = {};
      explosion_target_pos = {};
    }
  }

  rotate_timer += dt;
  if (rotate_timer > kSwingDelay) rotate = false;
}

void sc_camera2::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  const ClassCameraType* preset = camera_type.get();
  const bool free_type = preset && preset->type == EnumCameraType::free;
  const float turn_speed = preset ? preset->rotate_speed : 0.0f;

  // Look. A touch drag is a speed, scaled by the frame time; the mouse's travel is an angle.
  float k = eng::Mathf::Clamp(rotation_speed * dt * 0.3f, 0.0f, 1.0f);
  // Only the free camera on a touch screen is smoothed: a full drag of 2 takes 0.2 seconds to
  // build up or die away.
  if (mobile && free_type) {
    view_x = eng::Mathf::MoveTowards(view_x, view.x, 10 * dt);
    view_y = eng::Mathf::MoveTowards(view_y, view.y, 10 * dt);
  } else {
    view_x = view.x;
    view_y = view.y;
  }
  // Frame time is left out because the axis already holds the distance moved. For 100 pixels the
  // axis reads 10; at sensitivity 50 and turn speed 50 that gives about 16.4 degrees, which is 100
  // / 2200 of a turn.
  if (!mobile) k = kDegreesPerPixel / kAxisPerPixel * rotation_speed / kDefaultSensitivity / 50;
  view_hor = k * view_x * turn_speed;
  rotate_x += view_hor;
  const float c = k * view_y * turn_speed;
  view_ver = -c;
  const Vector2 pitch = PitchRange();
  // Subtracting makes an upward move look up. The angle is folded before the clamp, as 350 would
  // otherwise be cut to the lower limit of the view.
  rotate_y = eng::Mathf::Clamp(Fold(rotate_y - c), pitch.x, pitch.y);

  if (eng::Transform* t = target.get()) {
    Follow(t, dt);
  } else {
    if (free_type) FreeFlight(dt);
    if (camera_root) camera_root->SetRotation(Quaternion::Euler(0, rotate_x, 0));
    if (camera_children) camera_children->SetLocalRotation(Quaternion::Euler(rotate_y, 0, 0));
  }

  KeepCameraClear();
  // Comes last, so the drag found here is the one GetRotation hands to the next Update.
  ScanTouches();
}

void sc_camera2::Follow(eng::Transform* t, float dt) {
  eng::Transform* rig = transform();
  const Vector3 goal = t->position();
  // Once this near, the rig stays glued to the target until SetTarget clears the flag. A switch
  // between head and body in SetCamera leaves the flag alone and is then instant.
  if (!snap_target && Vector3::Distance(rig->position(), goal) < kSnapDistance) snap_target = true;
  if (snap_target) {
    rig->SetPosition(goal);
  } else {
    sc_man* followed = target_man.get();
    // This local hides the member of the same name, which belongs to free flight. A running
    // soldier raises it, so the rig keeps up with him.
    const float speed = followed ? followed->current_velocity.magnitude() : 0.0f;
    const float distance = Vector3::Distance(rig->position(), goal);
    // A long frame must not carry the rig past its target.
    const float f = eng::Mathf::Clamp(((speed + 5) / distance + 5) * dt, 0.0f, 1.0f);
    rig->SetPosition(Vector3::Slerp(rig->position(), goal, f));
  }
  // Uses the heading of the topmost parent, so turning the head bone alone does not turn the rig.
  rig->SetRotation(Quaternion::Euler(0, t->root()->eulerAngles().y, 0));

  if (sc_man* man = target_man.get()) {
    local_rotation = man->knight_spear;
    // Watching a soldier who has no player eases the view towards where he aims, in place of the
    // viewer's own look.
    if (FirstPerson() && !man->player) {
      local_rotation = false;
      if (eng::Transform* aim = man->aim_point_parent.get()) {
        const Vector3 a = aim->eulerAngles();
        rotate_x = SlerpYaw(rotate_x, a.y, 5 * dt);
        rotate_y = Fold(Functions::SlerpAngleSingle(rotate_y, Fold(a.x), 5 * dt));
      }
    } else if (!rotate && man->use == sc_man::EnumUse::horse && !man->fight) {
      // After the swing delay without look input, and only outside a fight, the view drifts back
      // to the rider's heading.
      rotate_x = SlerpYaw(rotate_x, man->transform()->eulerAngles().y, 2 * dt);
    }
    if (FirstPerson() && Live(head.get()) && man->head) {
      // The head model is not parented to the bone, so it is copied into place every frame.
      head->SetPosition(man->head->position());
      head->SetRotation(man->head->rotation());
    }
    if (camera_root) {
      if (local_rotation) {
        // In this mode the look is added to the local angle, so the view also turns with the rig.
        // Reading rotate_x back lets the normal mode carry on from the same yaw.
        Vector3 e = camera_root->localEulerAngles();
        e.y += view_hor;
        camera_root->SetLocalEulerAngles(e);
        rotate_x = camera_root->eulerAngles().y;
      } else {
        camera_root->SetRotation(Quaternion::Euler(0, rotate_x, 0));
      }
    }
  } else {
    local_rotation = false;
    if (camera_root) camera_root->SetRotation(Quaternion::Euler(0, rotate_x, 0));
  }

  // Pitch goes on one of the two pivots and the other is reset, so a change of preset cannot leave
  // the old tilt applied twice.
  const bool at_root = camera_type && camera_type->rotate_root;
  if (camera_children_root)
    camera_children_root->SetLocalRotation(at_root ? Quaternion::Euler(rotate_y, 0, 0) : Quaternion::identity());
  if (camera_children)
    camera_children->SetLocalRotation(at_root ? Quaternion::identity() : Quaternion::Euler(rotate_y, 0, 0));
}

void sc_camera2::FreeFlight(float dt) {
  // Speed builds up gradually: going from 1 to 10 takes 3 seconds. The wheel moves the goal in
  // steps of 1, between 1 and 50.
  speed = eng::Mathf::MoveTowards(speed, speed_target, 3 * dt);
  const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
  if (wheel > 0)
    speed_target = eng::Mathf::Min(speed_target + 1, 50.0f);
  else if (wheel < 0)
    speed_target = eng::Mathf::Max(speed_target - 1, 1.0f);
  // Movement follows the view, so W climbs while looking up.
  const eng::Transform* basis = camera_children ? camera_children.get() : transform();
  Vector3 move;
  if (eng::Input::GetKey(eng::KeyCode::W)) move += basis->forward();
  if (eng::Input::GetKey(eng::KeyCode::S)) move -= basis->forward();
  if (eng::Input::GetKey(eng::KeyCode::A)) move -= basis->right();
  if (eng::Input::GetKey(eng::KeyCode::D)) move += basis->right();
  sc_input* hud = script_game ? script_game->script_input.get() : nullptr;
  if (in_joystick* stick = hud ? hud->joystick_free_cam.get() : nullptr) {
    const Vector2 d = stick->direction;
    // A negative y on the stick flies forward, hence the minus.
    move += basis->TransformDirection({d.x, 0, -d.y});
  }
  if (move.sqrMagnitude() > 0) transform()->SetPosition(transform()->position() + move * (speed * dt));
}

void sc_camera2::ScanTouches() {
  // Without this a finished drag would go on turning the view.
  rotation = Vector3::zero();
  const int h = eng::Screen::height();
  // For 1920 x 1080 this is 60 pixels, the distance within which a finger counts as the one a
  // control holds.
  const float threshold = static_cast<float>((eng::Screen::width() + h) / 50);
  // The fingers the HUD controls hold, top-left pixels; (0, 0) is a control holding none.
  std::vector<Vector2> held;
  if (sc_input* hud = script_game ? script_game->script_input.get() : nullptr) {
    auto add = [&held](auto* control) {
      if (control && (control->in_side_touch_position.x != 0 || control->in_side_touch_position.y != 0))
        held.push_back(control->in_side_touch_position);
    };
    add(hud->ui_but_zoom.get());
    add(hud->joystick.get());
    add(hud->joystick_free_cam.get());
    add(hud->attack_area.get());
    add(hud->but_fire.get());
    add(hud->but_defence.get());
  }
  for (const eng::Touch& touch : eng::Input::touches()) {
    if (touch.phase != eng::TouchPhase::Moved) continue;
    // Touches count y from the bottom and the HUD from the top, so a touch at 200 on a screen 1080
    // high is compared as 880.
    const Vector2 p(touch.position.x, static_cast<float>(h) - touch.position.y);
    bool free = true;
    for (const Vector2& q : held)
      if (Vector2::Distance(p, q) <= threshold) free = false;
    if (!free) continue;
    // The first free moving finger turns the view; further ones are ignored for this frame.
    rotation = Vector3(touch.deltaPosition.x, touch.deltaPosition.y, 0);
    break;
  }
}

// A rig switched off behind a window or unloaded with its scene gives the pointer back.
void sc_camera2::OnDisable() { HoldPointer(false); }

void sc_camera2::OnDestroy() {
  HoldPointer(false);
  // A newer rig may have replaced this one as the instance, and its entry must survive the old
  // rig's end.
  if (instance == this) instance = nullptr;
}

void sc_camera2::Reflect(eng::TypeBuilder<sc_camera2>& t) {
  using T = sc_camera2;
  // Passing state such as the shake offsets is registered next to the settings; the two pointer
  // flags, which mirror the real cursor, are left out.
  t.Field("script_post_process", &T::script_post_process)
      .Field("script_game", &T::script_game)
      .Field("mobile", &T::mobile)
      .Field("local_rotation", &T::local_rotation)
      .Field("raycast", &T::raycast)
      .Field("controll", &T::controll)
      .Field("mask", &T::mask)
      .Field("arrow", &T::arrow)
      .Field("camera_type_man", &T::camera_type_man)
      .Field("camera_type", &T::camera_type)
      .Field("target_man", &T::target_man)
      .Field("target", &T::target)
      .Field("camera_root", &T::camera_root)
      .Field("camera_children", &T::camera_children)
      .Field("camera_children_root", &T::camera_children_root)
      .Field("camera_transform", &T::camera_transform)
      .Field("camera_main_transform", &T::camera_main_transform)
      .Field("ray_point", &T::ray_point)
      .Field("head", &T::head)
      .Field("hand_l", &T::hand_l)
      .Field("hand_r", &T::hand_r)
      .Field("fofearm_l", &T::fofearm_l)
      .Field("fofearm_r", &T::fofearm_r)
      .Field("main_camera", &T::main_camera)
      .Field("fon_main_camera", &T::fon_main_camera)
      .Field("speed", &T::speed)
      .Field("rotation_speed", &T::rotation_speed)
      .Field("rotate_y", &T::rotate_y)
      .Field("rotate_x", &T::rotate_x)
      .Field("explosion_effect", &T::explosion_effect)
      .Field("index", &T::index)
      .Field("view", &T::view)
      .Field("start_position", &T::start_position)
      .Field("start_rotation", &T::start_rotation)
      .Field("rotation", &T::rotation)
      .Field("explosion_pos", &T::explosion_pos)
      .Field("explosion_target_pos", &T::explosion_target_pos)
      .Field("snap_target", &T::snap_target)
      .Field("create_hands", &T::create_hands)
      .Field("rotate", &T::rotate)
      .Field("rotate_timer", &T::rotate_timer)
      .Field("speed_target", &T::speed_target)
      .Field("view_hor", &T::view_hor)
      .Field("view_ver", &T::view_ver)
      .Field("view_x", &T::view_x)
      .Field("view_y", &T::view_y)
      .Method("SetTargetNull", &T::SetTargetNull)
      .Method("NextCamera", &T::NextCamera)
      .Method("SetRotationHor", &T::SetRotationHor)
      .Method("ExplosionEffect", &T::ExplosionEffect);
}
ENG_DEFINE_COMPONENT(sc_camera2)
