// The player's camera choice, the spectator view and the objective markers.
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_flag.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_bomb.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "interface/widgets/gui_button2.h"
#include "battle/hud/sc_player_parts.h"

using eng::Vector3;

namespace {

using player_parts::Show;

// A preset number to compare with script_camera->index, not a position in cameras. SpectatorStep
// instead recognises the free view by its preset's type.
constexpr int kFreeCamera = static_cast<int>(EnumCamera::free);

}  // namespace

// ---- camera presets ----

void sc_player::NextCamera() {
  // Cycles through the list and wraps, so three presets run 0, 1, 2, 0. The test for a negative
  // index guards the lookup against a bad starting value.
  if (cameras.empty() || !script_camera) return;
  if (++cam_index >= static_cast<int>(cameras.size()) || cam_index < 0) cam_index = 0;
  script_camera->SetCamera(CameraEntry(), nullptr);
}

// Toggles between the free view and the chosen preset. A preset follows a soldier, so leaving the
// free view also picks one.
void sc_player::NextCameraFree() {
  if (!script_camera) return;
  if (script_camera->index != kFreeCamera) {
    script_camera->SetCamera(kFreeCamera, nullptr);
  } else {
    script_camera->SetCamera(CameraEntry(), nullptr);
    NextCameraTarget();
  }
}

// Unlike NextCameraFree, this leaves the free view but does not switch to it by itself; otherwise
// it steps through the presets.
void sc_player::NextCameraBot() {
  if (!script_camera) return;
  if (script_camera->index == kFreeCamera) {
    script_camera->SetCamera(CameraEntry(), nullptr);
    NextCameraTarget();
  } else {
    NextCamera();
  }
}

// Treats the free view as an extra stop after the last preset, if the game's settings allow it:
// two presets run 0, 1, free, 0. Without a target there is nothing to follow, so it goes straight
// to the free view, or does nothing where that is not allowed.
void sc_player::NextCameraBotOld() {
  if (!script_camera) return;
  const bool free_allowed = script_game && script_game->game_setting && script_game->game_setting->free_camera;
  if (script_camera->index == kFreeCamera) {
    cam_index = 0;
    script_camera->SetCamera(CameraEntry(), nullptr);
    NextCameraTarget();
    return;
  }
  if (script_camera->target) {
    if (++cam_index >= static_cast<int>(cameras.size()) || cam_index < 0) {
      // Reset before the free view is entered, so CameraEntry does not read past the end of the
      // list.
      cam_index = 0;
      if (free_allowed) {
        script_camera->SetCamera(kFreeCamera, nullptr);
        return;
      }
    }
    script_camera->SetCamera(CameraEntry(), nullptr);
  } else if (free_allowed) {
    script_camera->SetCamera(kFreeCamera, nullptr);
    cam_index = 0;
  }
}

void sc_player::NextCameraTarget() { StepCameraTarget(1); }
void sc_player::PrevCameraTarget() { StepCameraTarget(-1); }

void sc_player::StepCameraTarget(int step) {
  if (!script_game || !script_camera || script_game->man.empty()) return;
  const auto& list = script_game->man;
  const int n = static_cast<int>(list.size());
  // The watched soldier may have been set elsewhere, so the index is first brought back to his
  // place in the list; otherwise the step would start from a stale position.
  if (script_camera->target_man) {
    for (int i = 0; i < n; ++i)
      if (list[static_cast<size_t>(i)].get() == script_camera->target_man.get()) cam_spec_index = i;
  }
  if (cam_spec_index < 0 || cam_spec_index >= n) cam_spec_index = 0;
  // The search is limited to ten steps, so it ends even when nobody else is alive. It then settles
  // for the entry it reached last, which may be dead or the one already watched.
  for (int tries = 0; tries < 10; ++tries) {
    // Adding n keeps the remainder from going negative: from 0 with step -1 in a list of 4, (0 - 1
    // + 4) % 4 = 3.
    cam_spec_index = (cam_spec_index + step + n) % n;
    sc_man* m = list[static_cast<size_t>(cam_spec_index)].get();
    if (m && !m->death && m != script_camera->target_man.get()) break;
  }
  sc_man* m = list[static_cast<size_t>(cam_spec_index)].get();
  if (!m) return;
  // target_man and the followed transform have to change together, since the profile panel reads
  // the first and the camera is given the second.
  script_camera->target_man = m;
  script_camera->SetTarget(m->transform());
  // The preset is set again only if another one is active, so stepping between soldiers does not
  // restart the view.
  if (script_camera->index != CameraEntry()) script_camera->SetCamera(CameraEntry(), m->transform());
}

// ---- spectating ----

void sc_player::SpectatorStep(float dt) {
  sc_input* hud = Hud();
  if (!hud || !script_camera) return;
  Show(hud->input_man.get(), false);
  Show(hud->input_spectator.get(), true);
  const ClassCameraType* preset = CurrentPreset();
  const bool free = preset && preset->type == EnumCameraType::free;
  Show(hud->input_free_cam.get(), free);
  // The free view and an empty battle have nobody to describe, so the profile, the timer and the
  // clicks below are all skipped.
  if (free || !script_game || script_game->man.empty()) {
    Show(hud->input_spec_bot.get(), false);
    return;
  }
  Show(hud->input_spec_bot.get(), true);
  sc_man* watched = script_camera->target_man.get();
  if (watched && !script_game->InArena()) {
    Show(hud->input_spec_profile.get(), true);
    const eng::Color team_color = [&] {
      // A soldier with a negative team number takes the colour of team 0; a team beyond the list,
      // or one without a colour, gives white.
      const int t = watched->team < 0 ? 0 : watched->team;
      if (t < static_cast<int>(script_game->team.size()) && script_game->team[static_cast<size_t>(t)] &&
          script_game->team[static_cast<size_t>(t)]->color)
        return script_game->team[static_cast<size_t>(t)]->color->color;
      return eng::Color::white();
    }();
    if (hud->text_spec_name) {
      // A player is shown under his profile name and avatar, a soldier without a player record
      // under his unit's name. Each image keeps its last sprite when no new one is available.
      if (watched->player_info) {
        hud->text_spec_name->text = watched->player_info->profile_name;
        const sc_info_simple* profile = script_game->script_info_simple.get();
        const int a = watched->player_info->avatar;
        // The record comes over the network: its avatar number is checked before use.
        if (hud->img_spec_avatar && profile && a >= 0 && a < static_cast<int>(profile->avatar.size()) &&
            profile->avatar[static_cast<size_t>(a)] && profile->avatar[static_cast<size_t>(a)]->sprite)
          hud->img_spec_avatar->sprite = profile->avatar[static_cast<size_t>(a)]->sprite->Load();
      } else if (watched->unit)
        hud->text_spec_name->text = watched->unit->name_text;
      hud->text_spec_name->color = team_color;
    }
    const auto& w = watched->current_weapon;
    if (hud->img_spec_weapon && w && w->info && w->info->image_res)
      hud->img_spec_weapon->sprite = w->info->image_res->GetSprite();
    if (hud->img_health_profile)
      hud->img_health_profile->color = Functions::GetColorHealth(watched->health, watched->health_max);
    if (hud->bar_profile_health && watched->health_max > 0) {
      Vector3 s = hud->bar_profile_health->localScale();
      // The killing blow leaves the health far below zero: an empty bar, not one drawn backwards
      // across the portrait.
      const float target =
          eng::Mathf::Clamp01(static_cast<float>(watched->health) / static_cast<float>(watched->health_max));
      // The bar eases towards the target, covering a tenth of the gap at 0.02 s a frame, and the
      // clamp stops a long frame from overshooting.
      s.x += (target - s.x) * eng::Mathf::Clamp01(5 * dt);
      hud->bar_profile_health->SetLocalScale(s);
    }
  } else {
    Show(hud->input_spec_profile.get(), false);
  }
  if (!watched) {
    // With nobody watched, a random soldier is picked after five seconds. An empty entry may come
    // up; the timer restarts either way, so the next attempt follows five seconds later.
    timer_next_target += dt;
    if (timer_next_target > 5) {
      cam_spec_index = eng::Random::Range(0, static_cast<int>(script_game->man.size()));
      if (sc_man* m = script_game->man[static_cast<size_t>(cam_spec_index)].get()) {
        script_camera->target_man = m;
        script_camera->SetTarget(m->transform());
        if (script_camera->index != CameraEntry()) script_camera->SetCamera(CameraEntry(), m->transform());
      }
      timer_next_target = 0;
    }
  }
  const bool left = eng::Input::GetMouseButtonDown(0), right = eng::Input::GetMouseButtonDown(1);
  if (!Mobile() && !script_camera->PointerFree() && script_camera->index != kFreeCamera && (left || right)) {
    // A click of a free pointer is meant for a button (the HUD's, the arena's panel), not for
    // the next soldier. Asked only on a click: the look walks every object of the battle.
    if (gui_button2::AnyUnder(eng::Input::mousePosition()) || eng::UI::EventSystem::IsPointerOverElement()) return;
    // If both buttons go down in the same frame, the left one wins.
    if (left)
      PrevCameraTarget();
    else
      NextCameraTarget();
  }
}

// ---- objective markers ----

// The carrier sees the target points; everyone else sees the bomb, tinted by whose it is and
// what it is doing, while it is far enough away to need finding.
void sc_player::BombMarkers(sc_input& hud) {
  // Relies on ObjectiveMarkers having checked script_game.
  auto* bomb = script_game->game_setting ? dynamic_cast<sc_bomb*>(script_game->game_setting->bomb.get()) : nullptr;
  const sc_player_info* record = script_game->player_info.get();
  eng::Transform* icon = hud.bomb ? hud.bomb->transform() : nullptr;
  if (!bomb || !record || record->team < 0 || !record->script_man) {
    Show(icon, false);
    return;
  }
  const sc_man& man = *record->script_man;
  const Vector3 at = man.transform()->position();
  const bool carrying = man.script_bomb.get() == bomb;
  const auto& points = script_game->game_setting->bomb_target_point;
  // Markers and target points pair up by index. The loop also runs when the player is not
  // carrying, because that is what hides the markers once the bomb has left his hands. A point
  // within 10 needs no marker.
  for (size_t i = 0; i < hud.bomb_target.size(); ++i) {
    eng::RectTransform* marker = hud.bomb_target[i].get();
    if (!marker) continue;
    const eng::Transform* point = carrying && i < points.size() ? points[i].get() : nullptr;
    const bool shown = point && Vector3::Distance(at, point->position()) > 10;
    Show(marker->transform(), shown);
    if (shown) PlaceMarker(marker, point->position());
  }
  if (carrying || bomb->condition == sc_bomb::EnumCondition::Explode ||
      bomb->condition == sc_bomb::EnumCondition::Destroy)
    return;
  const Vector3 where = bomb->transform()->position();
  const bool shown = Vector3::Distance(at, where) > 20;
  Show(icon, shown);
  if (!shown || !hud.bomb) return;
  PlaceMarker(hud.bomb->rectTransform(), where);
  // The colour and sprite lists may be shorter than the indices used; a missing entry leaves the
  // icon as it is.
  auto colour = [&](size_t i) {
    if (i < hud.color_bomb.size()) hud.bomb->color = hud.color_bomb[i];
  };
  auto sprite = [&](size_t i) {
    if (i < hud.sprite_bomb.size()) hud.bomb->sprite = hud.sprite_bomb[i];
  };
  // Colour 0 stands for a bomb of the player's own team in any condition, 1 for another team's
  // bomb once planted, and 2 for another team's bomb otherwise.
  if (bomb->team == record->team) {
    colour(0);
    sprite(bomb->condition == sc_bomb::EnumCondition::Dropped ? 0 : 1);
  } else if (bomb->condition == sc_bomb::EnumCondition::Planted) {
    colour(1);
    sprite(0);
  } else {
    colour(2);
  }
}

void sc_player::ObjectiveMarkers() {
  sc_input* hud = Hud();
  if (!hud || !script_game) return;
  if (script_game->game_mod == EnumGameMod::Bomb) {
    BombMarkers(*hud);
    return;
  }
  if (script_game->game_mod != EnumGameMod::CaptureFlag) return;
  const sc_player_info* record = script_game->player_info.get();
  const int teams = static_cast<int>(script_game->team.size());
  // Accepts any number and answers null outside the list, so the -1 used for "no team" needs no
  // test at the call.
  auto flag_of = [&](int t) -> sc_flag* {
    if (t < 0 || t >= teams || !script_game->team[static_cast<size_t>(t)]) return nullptr;
    return dynamic_cast<sc_flag*>(script_game->team[static_cast<size_t>(t)]->script_flag.get());
  };
  // Without a record, a valid team and a soldier there is no position to measure from, and every
  // flag marker ends up hidden.
  const bool usable = record && record->team >= 0 && record->team < teams && record->script_man;
  const int own = usable ? record->team : -1;
  const Vector3 at = usable ? record->script_man->transform()->position() : Vector3();
  const bool carrying = usable && record->script_man->script_flag;
  sc_flag* own_flag = flag_of(own);
  const bool own_away = own_flag && (own_flag->condition == sc_flag::EnumCondition::Dropped ||
                                     own_flag->condition == sc_flag::EnumCondition::Taken);
  for (int i = 0; i < static_cast<int>(hud->flag.size()); ++i) {
    eng::RectTransform* marker = hud->flag[static_cast<size_t>(i)].get();
    if (!marker) continue;
    sc_flag* flag = flag_of(i);
    bool shown = false;
    Vector3 point;
    // One goal at a time: a carrier is sent to his own base, a player whose flag is at home to the
    // other teams' flags, and one whose flag is dropped or taken to his own flag. For team 0 of
    // two, that means marker 0, 1 and 0.
    if (flag && usable) {
      if (carrying) {
        if (i == own && flag->base_point) {
          point = flag->base_point->position();
          shown = true;
        }
      } else if (!own_away) {
        if (i != own) {
          point = flag->transform()->position();
          shown = true;
        }
      } else if (i == own) {
        point = flag->transform()->position();
        shown = true;
      }
      // Within 20 the goal is close enough to find without help.
      if (shown && Vector3::Distance(at, point) <= 20) shown = false;
    }
    // Runs for hidden markers too, so one shown for an earlier goal disappears when the goal
    // changes.
    Show(marker->transform(), shown);
    if (shown) PlaceMarker(marker, point);
  }
}
