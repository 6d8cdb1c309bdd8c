/*
 * Drives the local player's side of a battle: reads keyboard, mouse and touch controls, turns them
 * into calls on the soldier in script_man, and keeps the HUD and camera in step with him. Update
 * runs once a frame and hands over to SoldierStep while that soldier is enabled and alive,
 * otherwise to SpectatorStep. SoldierStep calls the smaller steps in a fixed order, because later
 * ones read what earlier ones stored, such as temp_direction and attack_direction. SetPlayer and
 * ResetPlayer decide which soldier is driven, and the HUD always comes through Hud(), which may
 * return null.
 */
#include "battle/hud/sc_player.h"
#include "battle/hud/sc_player_parts.h"

#include <cmath>

#include "ads/sc_ads.h"
#include "battle/characters/ai/sc_squad_controll.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_weapon_controller.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_siege.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/render/camera.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"
#include "interface/widgets/take_press.h"

using eng::Vector2;
using eng::Vector3;

namespace {

using player_parts::Melee;
using player_parts::Ranged;
using player_parts::Show;

template <class C>
void ShowOf(C* c, bool on) {
  // The null test has to come first, since transform() is called on the pointer itself.
  if (c) Show(c->transform(), on);
}
void Enable(eng::Behaviour* b, bool on) {
  // SetEnabled is called only on a real change, so steps may ask for the same state every frame
  // without switching the component again.
  if (b && b->enabled() != on) b->SetEnabled(on);
}
// False for a soldier without a weapon or whose weapon has no kick type, so callers need no checks
// of their own.
bool Crossbow(const sc_man& m) {
  return m.current_weapon && m.current_weapon->kick_type &&
         m.current_weapon->kick_type->local_type == EnumWeaponLocalType::crossbow;
}
// A shield allows blocking with whatever weapon is in hand; without one, the weapon's kick type
// must have defence set.
bool CanBlock(const sc_man& m) {
  return m.have_shield || (m.current_weapon && m.current_weapon->kick_type && m.current_weapon->kick_type->defence);
}
// Null both when the soldier has no horse and when the reference holds some other type, so the
// result doubles as the test for riding.
sc_horse* HorseOf(const sc_man& m) { return dynamic_cast<sc_horse*>(m.script_horse.get()); }
sc_siege* SiegeOf(const sc_man& m) { return dynamic_cast<sc_siege*>(m.script_siege.get()); }
float BodySpeed(const sc_horse& h) { return h.rigid_body ? h.rigid_body->velocity().magnitude() : 0.0f; }

}  // namespace

// ---- helpers ----

sc_input* sc_player::Hud() const {
  // The component's own reference wins over the battle manager's. With neither set the result is
  // null, and callers must test it.
  if (script_input) return script_input.get();
  return script_game ? script_game->script_input.get() : nullptr;
}

// cam_index is a position in cameras, and the value found there is the preset number the camera
// understands. With cameras {2, 5}, cam_index 1 gives preset 5, while an out-of-range 7 falls back
// to the first entry, 2. An empty list gives preset 0.
int sc_player::CameraEntry() const {
  if (cameras.empty()) return 0;
  const int i = cam_index >= 0 && cam_index < static_cast<int>(cameras.size()) ? cam_index : 0;
  return cameras[static_cast<size_t>(i)];
}

// Null for a missing camera and for an index outside the preset list, and an entry may itself be
// null, so the result must be tested.
const ClassCameraType* sc_player::PresetOf(int index) const {
  if (!script_camera || index < 0 || index >= static_cast<int>(script_camera->camera_type_man.size())) return nullptr;
  return script_camera->camera_type_man[static_cast<size_t>(index)].get();
}

// The camera's own answer comes first; looking the preset up by the camera's index is the
// fallback.
const ClassCameraType* sc_player::CurrentPreset() const {
  if (!script_camera) return nullptr;
  if (const ClassCameraType* p = script_camera->Preset()) return p;
  return PresetOf(script_camera->index);
}

float sc_player::RootYaw() const {
  return script_camera && script_camera->camera_root ? script_camera->camera_root->eulerAngles().y : 0.0f;
}

// With a horse the yaw is read from the camera's child transform instead of its root; without a
// horse or a child transform it equals RootYaw.
float sc_player::ReferenceYaw() const {
  if (!script_camera) return 0;
  if (script_man && script_man->script_horse && script_camera->camera_children)
    return script_camera->camera_children->eulerAngles().y;
  return RootYaw();
}

bool sc_player::Mobile() const { return script_camera && script_camera->mobile; }

// Turns a direction on the ground into quarter turns from +z towards +x: (1, 0, 0) is 90 degrees
// and gives 1, (-1, 0, 0) becomes 270 and gives 3. The result runs from 0 to 4, because 350
// degrees rounds up to 4, so a table indexed with it needs a bounds check.
int sc_player::SnapQuarter(const Vector3& d) {
  float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
  if (yaw < 0) yaw += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in float, and this brings it back to
  // 0.
  if (yaw >= 360) yaw -= 360;
  // nearbyint rounds halves to the even neighbour, so 45 degrees is straight ahead.
  return static_cast<int>(std::nearbyint(yaw / 90.0f));
}

// ---- stored settings ----

void sc_player::Save() {
  // Stores the position in cameras, not the preset number, so the same stored value can mean
  // another preset in another scene.
  eng::Settings::SetInt("cam", cam_index);
  eng::Settings::SetInt("aim", find_enemy ? 1 : 0);
}

void sc_player::Load() {
  cam_index = eng::Settings::GetInt("cam", 0);
  // Scenes carry preset lists of different lengths: a value another scene stored may not fit.
  if (cam_index < 0 || cam_index >= static_cast<int>(cameras.size())) cam_index = 0;
  find_enemy = eng::Settings::GetInt("aim", 0) == 1;
  // The aim button shows its state through pressing, so it has to be set to match the loaded
  // value.
  if (sc_input* hud = Hud(); hud && hud->ui_but_aim) hud->ui_but_aim->pressing = find_enemy;
}

// ---- what the battle manager and the soldier call ----

void sc_player::SetPlayer(sc_man* _man) {
  // A null soldier only clears the reference: camera, HUD and a search already scheduled stay as
  // they are. ResetPlayer is the call that also releases the camera.
  script_man = _man;
  if (!_man) return;
  _man->gameObject()->layer = 17;
  // The on-foot threshold. SetHorse lowers it to 0.1 for riding, so a soldier spawned after a
  // mounted one needs it put back.
  if (joystick) joystick->min_magnitude = 0.6f;
  if (script_camera) {
    script_camera->SetTarget(_man->transform());
    // The view starts out facing the way the soldier faces.
    script_camera->SetRotationHor(_man->transform()->eulerAngles().y);
  }
  sc_input* hud = Hud();
  if (hud) {
    Show(hud->input_spectator.get(), false);
    if (hud->joystick) hud->joystick->direction = Vector2::zero();
  }
  UpdateWeaponIcon();
  // A new soldier after a respawn would otherwise start a second search chain.
  CancelInvoke("FindEnemy");
  // The search is scheduled by name, one second from now, so the string must match the method's
  // name in Reflect.
  Invoke("FindEnemy", 1);
}

void sc_player::SetHorse(bool _horse) {
  // On horseback a slight push of the stick is already enough; on foot it takes 0.6.
  if (joystick) joystick->min_magnitude = _horse ? 0.1f : 0.6f;
}

void sc_player::ResetPlayer() {
  // With no soldier, the next Update goes to SpectatorStep.
  script_man = nullptr;
  if (script_camera) script_camera->SetTargetNull();
}

void sc_player::PlayerDeath() {
  sc_input* hud = Hud();
  if (hud && hud->attack_area) hud->attack_area->Reset();
  // Leaves a zoomed or siege preset for the one the player chose. The comparison avoids setting a
  // preset that is already active.
  if (script_camera && script_camera->index != CameraEntry()) script_camera->SetCamera(CameraEntry(), nullptr);
  // Only the master client of a room is left out; players outside a room and the other clients in
  // one get the advert three seconds later.
  if (!(eng::Network::InRoom() && eng::Network::IsMasterClient())) Invoke("ShowDeathAdvert", 3);
}

void sc_player::ShowDeathAdvert() {
  if (M_Ads::sc_ads* ads = M_Ads::sc_ads::instance.get()) ads->ShowInterstitialAd(true);
}

void sc_player::UpdateWeaponIcon() {
  sc_input* hud = Hud();
  if (!script_man || !hud || !hud->select_weap_icon) return;
  // Every weapon shows its own picture or its kind's, so the icon never keeps the last one.
  if (ResourcesTexture* icon = hud->WeaponIcon(script_man->current_weapon.get()))
    hud->select_weap_icon->sprite = icon->GetSprite();
}

// Swaps the attack area and weapon icon for the weapon list, and gives the list the soldier's
// weapons and current slot. SelectWeapon is the other half and undoes the swap. While the list is
// active, AttackStep ignores mouse clicks.
void sc_player::OpenSelectWeapon() {
  eng::LogInfo("OpenSelectWeapon");
  sc_input* hud = Hud();
  if (!script_man || script_man->death || !hud) return;
  Enable(hud->attack_area.get(), false);
  if (hud->select_weap_icon) Show(hud->select_weap_icon->transform()->parent(), false);
  if (hud->list_weapon) {
    Enable(hud->list_weapon.get(), true);
    hud->list_weapon->weapon = script_man->weapon;
    hud->list_weapon->select_num = script_man->weapon_index;
  }
}

void sc_player::SelectWeapon() {
  sc_input* hud = Hud();
  if (!hud) return;
  // The HUD is restored before the soldier is checked, so the list also closes when he died or was
  // removed while it was open.
  Enable(hud->attack_area.get(), true);
  if (hud->select_weap_icon) Show(hud->select_weap_icon->transform()->parent(), true);
  Enable(hud->list_weapon.get(), false);
  if (script_man && !script_man->death && hud->list_weapon)
    // The player's own choice: a swing under way (the click that opened the wheel starts
    // one) must not swallow it with the wheel already closed.
    script_man->WeaponSelect(hud->list_weapon->select_num, true, true);
}

void sc_player::HideBlock() {
  sc_input* hud = Hud();
  // Sets the button right after a mouse wheel switch, going by Melee. SoldierStep sets the same
  // button every frame from CanBlock, so that test has the last word.
  if (script_man && hud) Enable(hud->but_defence.get(), Melee(*script_man));
}

void sc_player::OpenLevel() {
  if (script_windows) script_windows->ActivateWindow(EnumWindow::level);
  eng::Settings::SetInt("open_level", 1);
}

// Takes the first horse in list order that has no rider, is alive, moves slower than 0.5 and
// stands within 1.5, not the nearest one. Finding none leaves script_near_horse alone; VehicleStep
// clears it. The limits must match the ones there: a horse accepted here but refused there would
// be dropped and found again every second.
void sc_player::FindHorse() {
  if (!script_man || !script_game || script_game->horse.empty()) return;
  const Vector3 at = script_man->transform()->position();
  for (const auto& ref : script_game->horse) {
    auto* h = dynamic_cast<sc_horse*>(ref.get());
    if (!h || h->script_man || h->death || BodySpeed(*h) >= 0.5f) continue;
    if (Vector3::Distance(at, h->transform()->position()) < 1.5f) {
      script_near_horse = h;
      return;
    }
  }
}

// Works like FindHorse, but each engine brings its own radius, measured from its find_point rather
// than its centre. An engine without that point can't be found.
void sc_player::FindSiege() {
  if (!script_man || !script_game || script_game->siege.empty()) return;
  const Vector3 at = script_man->transform()->position();
  for (const auto& ref : script_game->siege) {
    auto* s = dynamic_cast<sc_siege*>(ref.get());
    if (!s || s->health <= 0 || s->full || !s->find_point) continue;
    if (Vector3::Distance(at, s->find_point->position()) < s->find_radius) {
      script_near_siege = s;
      return;
    }
  }
}

// ---- creation and the frame step ----

void sc_player::Awake() {
  if (eng::Object* o = eng::Object::Find("Language")) language = o->GetComponent<sc_language>();
  // Must come before Load, which reaches the aim button through Hud() and may need script_game for
  // it.
  script_game = GetComponent<sc_game>();
  Load();
  if (squad_man_menu && script_fight && script_fight->water_fight) Show(squad_man_menu.get(), false);
  // The marker prefab is optional: without it target_plane keeps whatever value it already had.
  if (target_plane_ob && target_plane_ob->Has()) {
    if (eng::Transform* t = target_plane_ob->Load()) {
      eng::Object* o = eng::Runtime::Get().Instantiate(*t->gameObject());
      target_plane = o->GetComponent<sc_enemy_point>();
    }
  }
}

void sc_player::Update() {
  // A pause stops everything below, including cursor changes and every timer the steps count down.
  if (script_game && script_game->pause) return;
  // Lock once when asked and free once when no longer asked, rather than flipping every frame.
  if (cursor_lock && eng::Cursor::lockState() != eng::CursorLockMode::Locked) {
    eng::Cursor::SetLockState(eng::CursorLockMode::Locked);
    // Remembers that the lock was taken here, so the branch below doesn't release a cursor this
    // component never locked.
    cursor_locked_ = true;
  } else if (!cursor_lock && cursor_locked_) {
    eng::Cursor::SetLockState(eng::CursorLockMode::None);
    cursor_locked_ = false;
  }
  ObjectiveMarkers();
  sc_input* hud = Hud();
  // The squad button hands the screen to the squad panel; a scene without one offers no
  // button, or a press would hide the HUD with nothing to bring it back.
  if (hud && squad_menu && TakeDownPressed(hud->ui_but_squad.get())) {
    hud->ui_but_squad->Enabled(false);
    Show(squad_menu.get(), true);
    Show(hud->transform(), false);
    if (auto* map = squad_menu->GetComponent<sc_squad_controll>()) map->Activate(true);
  }
  if (hud && hud->ui_but_squad) {
    // The button appears only once the first entry of fight_sit has been created, and only in a
    // scene with a squad panel.
    const bool deployed = script_fight && !script_fight->fight_sit.empty() && script_fight->fight_sit[0] &&
                          script_fight->fight_sit[0]->create;
    Show(hud->ui_but_squad->transform(), deployed && squad_menu);
  }
  const float dt = eng::Time::deltaTime();
  // This test is what lets the soldier's steps dereference script_man without checking it.
  if (script_man && script_man->enabled() && !script_man->death)
    SoldierStep(dt);
  else
    SpectatorStep(dt);
}

// The order matters. AttackDirectionStep picks the direction before AttackStep starts a swing, and
// MoveStep stores temp_direction before VehicleStep uses it to steer a siege engine.
void sc_player::SoldierStep(float dt) {
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  if (hud) {
    Show(hud->input_man.get(), true);
    Show(hud->input_spectator.get(), false);
  }
  StatusBars(dt);
  if (hud) Enable(hud->but_defence.get(), CanBlock(man));
  if (hud && hud->attack_area && !man.weapon.empty()) {
    gui_attack_area& area = *hud->attack_area;
    if (area.draw_help) {
      Show(area.area.get() ? area.area->transform() : nullptr, true);
      if (hud->label_help_fire && language && language->menu_options) {
        // Ranged is asked first, so it wins if both tests hold. A weapon that is neither keeps the
        // label's previous text.
        const int row = Ranged(man) ? 34 : Melee(man) ? 33 : -1;
        if (row >= 0) {
          try {
            hud->label_help_fire->SetText(language->GetText(language->menu_options, row));
          } catch (const std::out_of_range&) {
            eng::LogWarning("sc_player: the options texts lack the attack help");
          }
        }
      }
    } else {
      Show(area.area.get() ? area.area->transform() : nullptr, false);
    }
  }
  TargetMarker();
  AttackDirectionStep(dt);
  if (man.fight) {
    // A mounted soldier's body is not turned to the camera; he only gets the difference in the
    // next call. With the camera at 90 degrees and the body at 60, that call receives 30.
    if (!man.script_horse) man.RotateTo(RootYaw(), 2);
    man.RotateVer(script_camera ? script_camera->rotate_y : 0, RootYaw() - man.transform()->localEulerAngles().y);
  }
  MoveStep();
  AttackStep();
  ButtonsStep();
  ZoomRunStep();
  VehicleStep(dt);
  CrosshairRay();
  AimAssist(dt);
}

// Turns a drag or mouse movement into a swing or block direction. A push above 0.5 restarts a
// half-second timer, and while it runs weaker input down to 0.2 can still change the direction.
// When it runs out, the direction goes back to 1, meaning none chosen.
void sc_player::AttackDirectionStep(float dt) {
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  const bool mobile = Mobile();
  if (mobile) {
    Vector2 k;
    if (hud) {
      // One source at a time: the defence button while shielding, else the attack area if it is
      // active, else the fire button.
      if (man.shielding && hud->but_defence)
        k = hud->but_defence->kick_direction;
      else if (hud->attack_area && hud->attack_area->gameObject()->activeInHierarchy())
        k = hud->attack_area->kick_direction;
      else if (hud->but_fire)
        k = hud->but_fire->kick_direction;
    }
    // Both branches end on the ground plane with x mirrored, so a drag to the right gives (-1, 0,
    // 0), which SnapQuarter turns into 3.
    attack_direction = Vector3(-k.x, 0, -k.y);
  } else {
    const Vector2 view = script_camera ? script_camera->view : Vector2::zero();
    attack_direction = Vector3(-view.x, 0, view.y);
  }
  eng::UI::Image* cross_dir = hud ? hud->cross_dir.get() : nullptr;
  if (attack_direction.magnitude() > 0.5f) {
    timer_attack_direction = 0.5f;
  } else {
    timer_attack_direction -= dt;
    if (!(timer_attack_direction > 0)) {
      // Only touch clears the block direction here; with a mouse the last one stays.
      if (mobile) man.direction_defend = Vector2::zero();
      man.attack_direction = 1;
      if (man.kick_index == 0 && cross_dir) Enable(cross_dir, false);
      return;
    }
  }
  // While kick_index is not 0, a new push changes neither the direction nor the arrow.
  if (man.kick_index == 0 && attack_direction.magnitude() > 0.2f) {
    const int q = SnapQuarter(attack_direction);
    if (man.shielding) {
      // q can be 4, so a shorter table simply keeps the previous block direction.
      if (script_game && q < static_cast<int>(script_game->defence_direction.size()))
        man.direction_defend = script_game->defence_direction[static_cast<size_t>(q)];
    } else {
      // Chosen directions start at 2, which keeps them apart from the 1 set on timeout: q 0 is
      // stored as 2 and q 3 as 5.
      man.attack_direction = q + 2;
    }
    if (cross_dir) {
      cross_dir->transform()->SetLocalEulerAngles({0, 0, q * 90.0f});
      Enable(cross_dir, true);
    }
  }
}

void sc_player::MoveStep() {
  sc_man& man = *script_man;
  temp_vehicle = man.script_horse || man.script_siege;
  Vector3 d;
  const float v = eng::Input::GetAxis("Vertical"), h = eng::Input::GetAxis("Horizontal");
  // Keyboard axes are reduced to full steps, so 0.3 counts as 1. Two keys together give (1, 0, 1),
  // whose length is about 1.41.
  if (v > 0) d.z = 1;
  if (v < 0) d.z = -1;
  if (h > 0) d.x = 1;
  if (h < 0) d.x = -1;
  in_joystick* stick = joystick ? joystick.get() : (Hud() ? Hud()->joystick.get() : nullptr);
  // Any stick movement replaces the keyboard direction entirely and keeps its analogue strength.
  if (stick && stick->direction.magnitude() > 0) d = Vector3(stick->direction.x, 0, -stick->direction.y);
  // Stored even when zero; otherwise a siege engine would keep its last throttle and steering
  // after the controls are let go.
  temp_direction = d;
  // Run receives the direction in world space and in the soldier's own space; the last argument is
  // true only on foot.
  if (d.magnitude() > 0) man.Run(man.transform()->TransformDirection(d), d, RootYaw(), !temp_vehicle);
}

void sc_player::AttackStep() {
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  const bool mobile = Mobile();
  const bool seated = man.script_siege;
  // On touch a seated soldier neither swings nor blocks, and the siege engine is fired from
  // VehicleStep. With a mouse only the swing is skipped below, so the wheel and the block still
  // work.
  if (mobile && seated) return;
  const bool drop_shot = script_game && script_game->weapon_drop_shot;
  // With weapon_drop_shot on, a crossbow starts its kick on release instead of on press.
  const bool crossbow_on_release = Crossbow(man) && drop_shot;
  bool pressed = false, pressed_end = false;
  if (mobile && hud) {
    pressed = (hud->attack_area && hud->attack_area->pressed) || (hud->but_fire && hud->but_fire->pressed);
    pressed_end =
        (hud->attack_area && hud->attack_area->pressed_end) || (hud->but_fire && hud->but_fire->pressed_end);
  } else if (!mobile && !(hud && hud->list_weapon && hud->list_weapon->isActiveAndEnabled())) {
    // A click on the open weapon wheel picks a slot, not a swing.
    pressed = eng::Input::GetMouseButton(0);
    pressed_end = eng::Input::GetMouseButtonUp(0);
  }
  // With weapon_drop_shot on, holding calls Kick every frame and only the release calls CanAttack.
  // With it off, CanAttack is called every frame, pressed or not. A crossbow in drop-shot mode
  // gets both calls on release, Kick first.
  if (!seated) {
    if (pressed) {
      if (!crossbow_on_release) man.Kick(0);
      man.Fight(false);
    }
    if (pressed_end || !drop_shot) {
      if (crossbow_on_release) man.Kick(0);
      man.CanAttack();
    }
  }
  if (!mobile) {
    if (eng::Input::GetMouseButton(1) && Ranged(man)) man.Fight(false);
    const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0) {
      man.NextWeapon(true);
      HideBlock();
    } else if (wheel < 0) {
      man.NextWeapon(false);
      HideBlock();
    }
  }
  if (!CanBlock(man)) return;
  // A mounted soldier whose weapon has its first info value set is handled like a shield bearer.
  const bool lance = man.script_horse && man.current_weapon && man.current_weapon->info &&
                     !man.current_weapon->info->value.empty() && man.current_weapon->info->value[0];
  gui_button_fire* defence = hud ? hud->but_defence.get() : nullptr;
  // A shield or lance reacts once per press. Other blocking weapons guard for as long as the
  // button is held.
  if (man.have_shield || lance) {
    bool toggle = false;
    if (mobile) {
      if (defence && defence->down_pressed) toggle = true;
    } else {
      toggle = eng::Input::GetMouseButtonDown(1);
    }
    if (toggle) man.Shield(false, true);
  } else {
    const bool held = mobile ? (defence && defence->pressed) : eng::Input::GetMouseButton(1);
    // Shield is called only when the held state and the soldier's state differ, so holding the
    // button doesn't repeat the call each frame.
    if (held && !man.shielding)
      man.Shield(true, false);
    else if (!held && man.shielding)
      man.Shield(false, false);
  }
}

void sc_player::ButtonsStep() {
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  if (!hud) return;
  if (TakeDownPressed(hud->ui_but_sel_weap.get())) OpenSelectWeapon();
  if (hud->list_weapon && hud->list_weapon->selected) {
    // Cleared first so that one pick in the list leads to one SelectWeapon.
    hud->list_weapon->selected = false;
    SelectWeapon();
  }
  if (TakeDownPressed(hud->ui_but_voice.get())) Show(hud->input_voice.get(), true);
  if (TakeDownPressed(hud->but_v_b.get())) Show(hud->input_voice.get(), false);
  if (TakeDownPressed(hud->but_v_a.get())) {
    // Every voice choice closes the panel as well, so a line takes one press.
    Show(hud->input_voice.get(), false);
    man.Action(sc_man::EnumAction::command_attack);
  }
  if (TakeDownPressed(hud->but_v_ae.get())) {
    Show(hud->input_voice.get(), false);
    man.VoiceAttackEnemey();
  }
  if (TakeDownPressed(hud->but_v_c.get())) {
    Show(hud->input_voice.get(), false);
    man.Action(sc_man::EnumAction::cheer);
  }
  if (TakeDownPressed(hud->but_v_l.get())) {
    Show(hud->input_voice.get(), false);
    man.Action(sc_man::EnumAction::laugh);
  }
  if (TakeDownPressed(hud->ui_but_aim.get())) {
    // Changes only the running value; it reaches the stored settings when Save is called.
    find_enemy = !find_enemy;
    hud->ui_but_aim->pressing = find_enemy;
  }
}

// Works out the preset wanted this frame and switches only when it differs. If the chosen preset
// is 2 and its camera_zoom is 5, holding zoom gives 5 and letting go gives 2 again.
void sc_player::ZoomRunStep() {
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  // A soldier on a siege engine is skipped because VehicleStep picks the preset there; otherwise
  // the two would switch the camera back and forth every frame.
  if (!man.script_siege && script_camera) {
    const int c = CameraEntry();
    const bool zoom = eng::Input::GetKey(eng::KeyCode::LeftShift) || (hud && hud->ui_but_zoom && hud->ui_but_zoom->pressed);
    int wanted = c;
    if (zoom)
      if (const ClassCameraType* p = PresetOf(c)) wanted = static_cast<int>(p->camera_zoom);
    if (script_camera->index != wanted) script_camera->SetCamera(wanted, man.transform());
  }
  // The key acts on release, and any speed other than run becomes run.
  if (eng::Input::GetKeyUp(eng::KeyCode::LeftControl) || (hud && TakeDownPressed(hud->ui_but_run.get())))
    man.SpeedCondition(man.speed_condition == EnumSpeed::run ? EnumSpeed::walk : EnumSpeed::run);
  if (hud && hud->ui_but_run) hud->ui_but_run->pressing = man.speed_condition == EnumSpeed::run;
}

// Handles riding, a horse or siege engine within reach, and using an engine. Each case that
// applies shows its own prompt and returns, so one press of the use control has one meaning per
// frame. The search at the end runs only when none applied.
void sc_player::VehicleStep(float dt) {
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  gui_convas_button* use = hud ? hud->ui_but_dismount.get() : nullptr;
  const bool use_pressed = eng::Input::GetKeyUp(eng::KeyCode::F) || TakeDownPressed(use);
  // An icon of -1 keeps the current picture. In texture_use, 0 is the horse and siege engines
  // start at 1.
  auto show_use = [&](bool on, int icon) {
    if (!use) return;
    Show(use->transform(), on);
    if (on && icon >= 0 && icon < static_cast<int>(texture_use.size()) && use->image)
      use->image->sprite = texture_use[static_cast<size_t>(icon)];
  };
  auto crosses = [&](bool knight) {
    if (!hud) return;
    Enable(hud->cross.get(), !knight);
    Enable(hud->cross_knight.get(), knight);
  };

  if (sc_horse* horse = HorseOf(man)) {
    bool knight = false;
    if (man.knight_spear && script_camera && script_camera->gameObject()->activeInHierarchy() && hud &&
        hud->cross_knight) {
      auto* wc = dynamic_cast<sc_weapon_controller*>(man.weapon_controller.get());
      eng::Camera* cam = script_camera->main_camera.get();
      if (wc && wc->hit_point && cam && eng::Screen::width() > 0 && eng::Screen::height() > 0) {
        // The lance cross replaces the normal one only when the hit point can really be projected;
        // otherwise the normal cross stays on.
        knight = true;
        const Vector3 p = cam->WorldToScreenPoint(wc->hit_point->position());
        if (eng::RectTransform* r = hud->cross_knight->rectTransform()) {
          // Pixels become fractions of the screen, so the place holds at any canvas scale: x 960
          // on a screen 1920 wide gives 0.5. Equal anchors pin the cross to a single point.
          r->anchorMin = r->anchorMax = Vector2(p.x / eng::Screen::width(), p.y / eng::Screen::height());
        }
      }
    }
    crosses(knight);
    // The speed limit governs only the prompt; a press is passed to Dismounting at any speed.
    show_use(BodySpeed(*horse) < 0.5f, -1);
    if (use_pressed) man.Dismounting();
    return;
  }
  crosses(false);
  if (script_near_horse) {
    sc_horse& h = *script_near_horse;
    // The exact opposite of FindHorse's conditions. A horse that fails is forgotten, and the cases
    // below get their turn in the same frame.
    if (Vector3::Distance(man.transform()->position(), h.transform()->position()) >= 1.5f || h.script_man ||
        h.death || BodySpeed(h) >= 0.5f) {
      script_near_horse = nullptr;
    } else {
      show_use(true, 0);
      if (use_pressed) {
        man.Mounting(&h);
        man.FightFalse();
      }
      return;
    }
  }
  if (sc_siege* s = SiegeOf(man)) {
    const int seat = s->controll_place;
    // He controls the engine only if his seat is the controlling one, that seat exists, and it
    // holds this very soldier. Anyone else aboard can only leave.
    const bool control = man.siege_place == seat && seat >= 0 && seat < static_cast<int>(s->place.size()) &&
                         s->place[static_cast<size_t>(seat)] && s->place[static_cast<size_t>(seat)]->man.get() == &man;
    if (control && s->controlled) {
      // Forward and back become throttle, left and right become steering, from the direction
      // MoveStep stored earlier this frame.
      s->throttle = temp_direction.z;
      s->steer = temp_direction.x;
      const bool fire = Mobile() ? (hud && ((hud->attack_area && hud->attack_area->down_pressed) ||
                                            (hud->but_fire && hud->but_fire->pressed)))
                                 : eng::Input::GetMouseButtonDown(0);
      if (fire) s->Fire();
      // The engine's own camera preset, its zoomed one while zoom is held.
      if (script_camera) {
        int wanted = static_cast<int>(s->camera_type);
        const bool zoom =
            eng::Input::GetKey(eng::KeyCode::LeftShift) || (hud && hud->ui_but_zoom && hud->ui_but_zoom->pressed);
        if (zoom)
          if (const ClassCameraType* p = PresetOf(wanted)) wanted = static_cast<int>(p->camera_zoom);
        // Here the camera follows the engine's camera_point, not the soldier.
        if (script_camera->index != wanted) script_camera->SetCamera(wanted, s->camera_point.get());
      }
    }
    show_use(true, -1);
    if (use_pressed) man.UnuseSiege();
    return;
  }
  if (script_near_siege) {
    sc_siege& s = *script_near_siege;
    const bool away =
        !s.find_point || Vector3::Distance(man.transform()->position(), s.find_point->position()) >= s.find_radius;
    if (away || s.health < 1 || s.full) {
      script_near_siege = nullptr;
    } else {
      // An engine whose type is 0 uses texture_use[1], because slot 0 belongs to the horse.
      show_use(true, 1 + static_cast<int>(s.type));
      if (use_pressed) {
        man.UseSiege(&s);
        // Forgotten once the request is made; the periodic search can find the engine again after
        // he leaves it.
        script_near_siege = nullptr;
      }
      return;
    }
  }
  show_use(false, -1);
  if (script_camera) {
    const ClassCameraType* p = CurrentPreset();
    // Brings the camera back after a siege engine. A zoomed preset that also targets the soldier
    // is left alone, so this doesn't undo ZoomRunStep.
    if (!p || p->target_type != EnumCameraTargetType::man) script_camera->SetCamera(CameraEntry(), man.transform());
  }
  // Both lists are searched about once a second rather than each frame, so a prompt can appear up
  // to a second after he comes within reach.
  timer_find += dt;
  if (timer_find > 1) {
    timer_find = 0;
    FindHorse();
    FindSiege();
  }
}

// Ties the names used as text to the members. FindEnemy and ShowDeathAdvert are passed to Invoke
// as strings, so renaming one means changing its entry here and those calls together.
void sc_player::Reflect(eng::TypeBuilder<sc_player>& t) {
  using T = sc_player;
  t.Field("find_enemy", &T::find_enemy)
      .Field("joystick", &T::joystick)
      .Field("script_man", &T::script_man)
      .Field("script_man_enemy", &T::script_man_enemy)
      .Field("script_near_horse", &T::script_near_horse)
      .Field("script_near_siege", &T::script_near_siege)
      .Field("script_camera", &T::script_camera)
      .Field("script_game", &T::script_game)
      .Field("textures", &T::textures)
      .Field("texture_use", &T::texture_use)
      .Field("cameras", &T::cameras)
      .Field("squad_menu", &T::squad_menu)
      .Field("squad_man_menu", &T::squad_man_menu)
      .Field("target_plane_ob", &T::target_plane_ob)
      .Field("language", &T::language)
      .Field("script_windows", &T::script_windows)
      .Field("script_input", &T::script_input)
      .Field("script_info", &T::script_info)
      .Field("script_fight", &T::script_fight)
      .Field("layer_mask_cross", &T::layer_mask_cross)
      .Field("target_plane", &T::target_plane)
      .Field("cursor_lock", &T::cursor_lock)
      .Field("timer_next_target", &T::timer_next_target)
      .Field("timer_find", &T::timer_find)
      .Field("timer_attack_direction", &T::timer_attack_direction)
      .Field("attack_direction", &T::attack_direction)
      .Field("camera_ray_pos", &T::camera_ray_pos)
      .Field("cam_index", &T::cam_index)
      .Field("cam_spec_index", &T::cam_spec_index)
      .Field("run_timer", &T::run_timer)
      .Field("health_procent", &T::health_procent)
      .Field("health_horse_procent", &T::health_horse_procent)
      .Field("health_shield_procent", &T::health_shield_procent)
      .Field("temp_direction", &T::temp_direction)
      .Field("temp_vehicle", &T::temp_vehicle)
      .Field("temp_distance", &T::temp_distance)
      .Field("temp_angle", &T::temp_angle)
      .Field("temp_angle_diff", &T::temp_angle_diff)
      .Field("temp_height", &T::temp_height)
      .Field("temp_position", &T::temp_position)
      .Field("temp_rotation", &T::temp_rotation)
      .Field("temp_velocity", &T::temp_velocity)
      .Field("temp_cross_pos", &T::temp_cross_pos)
      .Field("temp_pos", &T::temp_pos)
      .Method("Save", &T::Save)
      .Method("Load", &T::Load)
      .Method("ResetPlayer", &T::ResetPlayer)
      .Method("PlayerDeath", &T::PlayerDeath)
      .Method("ShowDeathAdvert", &T::ShowDeathAdvert)
      .Method("UpdateWeaponIcon", &T::UpdateWeaponIcon)
      .Method("OpenSelectWeapon", &T::OpenSelectWeapon)
      .Method("SelectWeapon", &T::SelectWeapon)
      .Method("HideBlock", &T::HideBlock)
      .Method("OpenLevel", &T::OpenLevel)
      .Method("FindHorse", &T::FindHorse)
      .Method("FindSiege", &T::FindSiege)
      .Method("FindEnemy", &T::FindEnemy)
      .Method("ExperienceEffect", &T::ExperienceEffect)
      .Method("HitEffectFalse", &T::HitEffectFalse)
      .Method("NextCamera", &T::NextCamera)
      .Method("NextCameraFree", &T::NextCameraFree)
      .Method("NextCameraBot", &T::NextCameraBot)
      .Method("NextCameraBotOld", &T::NextCameraBotOld)
      .Method("NextCameraTarget", &T::NextCameraTarget)
      .Method("PrevCameraTarget", &T::PrevCameraTarget)
      .Method("AddExperience", &T::AddExperience)
      .Method("SetHorse", &T::SetHorse);
}
ENG_DEFINE_COMPONENT(sc_player)
