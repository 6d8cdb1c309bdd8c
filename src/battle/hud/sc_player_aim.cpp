// The player's status bars, target marker, crosshair ray, enemy lock and aim assist.
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/sc_player_parts.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_feeds.h"

using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

namespace {

using player_parts::Melee;
using player_parts::Ranged;
using player_parts::Show;

// Moves a bar's fill towards `target` at factor `t`.
void FillTowards(eng::UI::Image* img, float target, float t) {
  // Closes a share of the remaining gap on each call, so the bar eases in: at 0.02 s a frame, a
  // factor of 3 * dt covers 6% of it. The clamp makes a very long frame land on the target instead
  // of past it.
  if (img) img->fillAmount = img->fillAmount + (target - img->fillAmount) * eng::Mathf::Clamp01(t);
}
// A maximum of zero or below gives an empty bar, which also avoids dividing by zero.
float Fraction(float value, float max) { return max > 0 ? eng::Mathf::Clamp01(value / max) : 0.0f; }
// StatusBars asks for its texts whenever it runs, so a missing row must neither throw out of the
// HUD nor fill the log: it yields an empty string and one warning. A null language or table gives
// the empty string silently.
std::string Text(const sc_language* l, const std::shared_ptr<ClassLanguage>& table, int row) {
  if (!l || !table) return {};
  try {
    return l->GetText(table, row);
  } catch (const std::out_of_range&) {
    eng::LogOnce(eng::LogLevel::Warning, "sc_player: a HUD text is missing from its table");
    return {};
  }
}
// Whether the line from `from` to `to` first meets `enemy` or its horse.
bool SeesEnemy(const Vector3& from, const Vector3& to, const sc_man& enemy, int mask) {
  eng::RaycastHit hit;
  // A line that meets nothing counts as not seen, so the mask has to include the layers the
  // enemy's own colliders are on.
  if (!eng::Physics::Linecast(from, to, &hit, mask)) return false;
  eng::Transform* root = hit.root();
  if (!root) return false;
  // Roots are compared because the collider that was hit may sit on a limb deep below the soldier.
  if (root == enemy.transform()) return true;
  return enemy.script_horse && root == enemy.script_horse->transform();
}
// Without a spine bone the sight line uses a point 1.2 above the soldier's origin, so that it does
// not run along the ground.
Vector3 SpinePoint(const sc_man& m) {
  return m.spine_2 ? m.spine_2->position() : m.transform()->position() + Vector3(0, 1.2f, 0);
}

}  // namespace

// The drop grows with the square of the distance. At 87 on level ground it is 87 * 87 / 870 = 8.7,
// plus the fixed 1.5, so 10.2. A target 41 higher scales the 8.7 by 1.1 (11.07 in all), one 45
// lower divides it by 1.1 (about 9.41). Heights from -5 to 15 are left uncorrected.
float sc_player::DropHeight(float distance, float height) {
  float h = distance * distance / 870.0f;
  if (height > 15)
    h *= std::fabs(height) / 410.0f + 1;
  else if (height < -5)
    h /= std::fabs(height) / 450.0f + 1;
  return h + 1.5f;
}

// Pins the marker by setting both anchors to the same fraction of the screen, so it keeps its own
// size at every resolution: x = 960 on a 1920 wide screen becomes 0.5. A screen without width or
// height is refused, as the division needs both.
void sc_player::PlaceMarker(eng::RectTransform* marker, const Vector3& world) {
  if (!marker || !script_camera || !script_camera->main_camera) return;
  const int w = eng::Screen::width(), h = eng::Screen::height();
  if (w <= 0 || h <= 0) return;
  Vector2 p;
  if (script_game && script_game->DynamicFunctions_) {
    p = script_game->DynamicFunctions_->WorldToScreenPositionClamp(*script_camera->main_camera, world);
  } else {
    const Vector3 s = script_camera->main_camera->WorldToScreenPoint(world);
    p = Vector2(s.x, s.y);
  }
  marker->anchorMin = marker->anchorMax = Vector2(p.x / w, p.y / h);
}

// ---- status bars and skill experience ----

void sc_player::StatusBars(float dt) {
  // Needs a soldier: script_man is dereferenced unchecked. HUD widgets are optional and tested one
  // by one.
  sc_man& man = *script_man;
  sc_input* hud = Hud();
  if (!hud) return;
  const int level = man.unit ? man.unit->level : 0;
  if (hud->text_level)
    hud->text_level->text = std::to_string(level) + "-" + Text(language.get(), language ? language->window_level : nullptr, 0);
  if (hud->text_stamina) hud->text_stamina->text = Text(language.get(), language ? language->skills : nullptr, 5);

  // The player's record takes precedence over the soldier's unit. If neither supplies a maximum,
  // exp_max stays 0 and the bar drains to empty.
  float exp = 0, exp_max = 0;
  if (script_game && script_game->player_info) {
    exp = static_cast<float>(script_game->player_info->experience);
    exp_max = static_cast<float>(script_game->player_info->experience_max);
  } else if (man.unit && man.unit->skills) {
    exp = static_cast<float>(man.unit->skills->experience);
    const sc_info* info = script_info ? script_info.get() : (script_game ? script_game->script_info.get() : nullptr);
    // Levels count from 1 and the table from 0, so level 1 reads entry 0. A level outside the
    // table leaves the maximum at 0.
    const int i = man.unit->level - 1;
    if (info && info->skill_info && i >= 0 && i < static_cast<int>(info->skill_info->experience_max.size()))
      exp_max = static_cast<float>(info->skill_info->experience_max[static_cast<size_t>(i)]);
  }
  FillTowards(hud->img_level.get(), Fraction(exp, exp_max), 3 * dt);

  // Health is held at 1 or more, so 0 of 100 still shows a sliver of 0.01. The inner max keeps the
  // clamp's bounds in order when health_max is 0; Fraction then returns 0.
  const float hp = eng::Mathf::Clamp(static_cast<float>(man.health), 1.0f, static_cast<float>(std::max(1, man.health_max)));
  health_procent = Fraction(hp, static_cast<float>(man.health_max));
  if (hud->img_health) hud->img_health->fillAmount = health_procent;
  FillTowards(hud->img_stamina.get(), Fraction(man.stamina, static_cast<float>(man.stamina_max)), 3 * dt);

  if (hud->img_health_shield) {
    // The parent is switched rather than the fill image, so everything grouped with the shield bar
    // goes with it.
    Show(hud->img_health_shield->transform()->parent(), man.have_shield);
    if (man.have_shield) {
      health_shield_procent = Fraction(static_cast<float>(man.shield_health), static_cast<float>(man.shield_health_max));
      hud->img_health_shield->fillAmount = health_shield_procent;
    }
  }

  auto* horse = dynamic_cast<sc_horse*>(man.script_horse.get());
  eng::RectTransform* kills = hud->list_kills ? hud->list_kills->GetComponent<eng::RectTransform>() : nullptr;
  const float game_dt = script_game ? script_game->DeltaTime : dt;
  // Riding and athletics share run_timer, and it keeps its value while the soldier rests. Three
  // seconds of riding followed by two of running therefore pay one award, in the skill active when
  // the total reaches 5. The timer advances by the game's DeltaTime where there is a game, while
  // the bars ease by dt.
  auto award = [&](EnumSkill skill) {
    run_timer += game_dt;
    if (run_timer >= 5) {
      run_timer = 0;
      if (script_game && man.unit) script_game->AddSkillExperience(man.unit.get(), skill, eng::Random::Range(5, 10));
    }
  };
  if (horse) {
    // The panel and the kill list's offset change only when the soldier mounts or dismounts. The
    // list's right edge moves in by 65 to make room, and its vertical offset is kept.
    if (hud->input_horse && !hud->input_horse->gameObject()->activeSelf()) {
      Show(hud->input_horse.get(), true);
      if (kills) kills->SetOffsetMax({-65, kills->offsetMax().y});
    }
    health_horse_procent = Fraction(static_cast<float>(horse->health), static_cast<float>(horse->health_max));
    if (hud->img_health_horse) hud->img_health_horse->fillAmount = health_horse_procent;
    if (horse->velocity.magnitude() > 1) award(EnumSkill::Riding);
  } else {
    if (hud->input_horse && hud->input_horse->gameObject()->activeSelf()) {
      Show(hud->input_horse.get(), false);
      if (kills) kills->SetOffsetMax({0, kills->offsetMax().y});
    }
    man.UpdateRunStamina();
    float walk = 0.5f;
    if (script_game && script_game->settings && script_game->settings->speed_factor.size() > 1)
      walk = script_game->settings->speed_factor[1];
    // Running has to be both chosen and achieved. With speed_max 6 and the default factor 0.5 the
    // soldier must exceed 6 * 0.5 * 1.5 = 4.5, so pushing against a wall earns nothing.
    if (man.velocity.magnitude() > man.speed_max * walk * 1.5f && man.speed_condition == EnumSpeed::run) {
      man.SetRunStamina(0);
      award(EnumSkill::Athletics);
    }
  }
}

// ---- target marker and crosshair ----

// The aim point of an engine the soldier operates: a ballista aims where the crosshair ray
// ended; any other engine along the camera's pitch and its own heading, onto the ground
// beyond its least range, or straight down onto the ground under the last aim point.
void sc_player::SiegeAimMarker(sc_siege& s) {
  // Relies on TargetMarker having checked target_plane and s.target_point, since neither is tested
  // again.
  eng::Object* marker = target_plane->gameObject();
  if (s.type == EnumSiegeType::balista) {
    // Takes the ray end that CrosshairRay stored last, so this engine follows the crosshair and
    // needs no ground marker.
    s.target_point->SetPosition(camera_ray_pos);
    if (marker->activeSelf()) marker->SetActive(false);
    return;
  }
  eng::Transform* cam = script_camera ? (script_camera->main_camera ? script_camera->main_camera->transform()
                                                                     : script_camera->camera_main_transform.get())
                                      : nullptr;
  const Vector3 engine = s.transform()->eulerAngles();
  const float pitch = cam ? cam->eulerAngles().x : 0;
  // Only the pitch comes from the camera. Yaw and roll are the engine's, so looking aside does not
  // move the aim off the engine's heading.
  const Vector3 dir = Quaternion::Euler(pitch, engine.y, engine.z) * Vector3::forward();
  const Vector3 from = (s.camera_point ? s.camera_point->position() : s.transform()->position()) + Vector3(0, 3, 0);
  const int mask = script_game ? script_game->layer_mask_static_default : ~0;
  eng::RaycastHit hit;
  bool use = false;
  if (eng::Physics::Raycast(from, dir, &hit, static_cast<float>(s.range), mask)) {
    // A hit inside the least range ends the search with use still false: the downward ray belongs
    // to the branch for no hit at all. The previous aim point then stays.
    use = Vector3::Distance(hit.point, s.transform()->position()) > static_cast<float>(s.range_min);
  } else if (eng::Physics::Raycast(s.target_point->position() + Vector3(0, 50, 0), Vector3::down(), &hit, 100,
                                   mask)) {
    use = true;
  }
  if (use) {
    // Stored in a member so that it outlives the frame and can serve again when a later ray finds
    // nothing usable.
    temp_cross_pos = hit.point;
    // LookRotation points the forward axis along the surface normal, and the extra 90 degrees of
    // pitch turns the up axis there instead. On level ground the pitch of straight up, -90,
    // becomes 0.
    const Vector3 flat = Quaternion::LookRotation(hit.normal).eulerAngles();
    temp_rotation = {flat.x + 90, flat.y, flat.z};  // the marker lies on the surface
  }
  if (!use && aim_engine_.get() != &s) {
    // Nothing found on a new engine yet: its aim point stays where the engine has it.
    temp_cross_pos = s.target_point->position();
    temp_rotation = {90, 0, 0};
  }
  // Recorded even when nothing was found, so the next frame treats temp_cross_pos as this engine's
  // point and does not start over.
  aim_engine_ = &s;
  // Feeds the next frame as well: the downward ray starts 50 above this point and reaches 50 below
  // it.
  s.target_point->SetPosition(temp_cross_pos);
  eng::Transform* t = target_plane->transform();
  // The small lift keeps the marker from sinking into the surface it lies on.
  t->SetPosition(temp_cross_pos + Vector3(0, 0.2f, 0));
  t->SetLocalScale({3, 3, 3});
  t->SetRotation(Quaternion::Euler(temp_rotation));
  if (!marker->activeSelf()) {
    marker->SetActive(true);
    Show(target_plane->arrow.get(), true);
  }
}

// One marker serves two uses in order of precedence: the aim point of an engine the soldier
// controls, then the locked enemy. With neither it is hidden.
void sc_player::TargetMarker() {
  if (!target_plane) return;
  eng::Object* marker = target_plane->gameObject();
  if (auto* s = dynamic_cast<sc_siege*>(script_man->script_siege.get())) {
    const int seat = s->controll_place;
    // The soldier and the engine must agree: his siege_place is the controlling seat, and that
    // seat holds him. The range test comes before the seat is indexed.
    const bool control = s->target_point && script_man->siege_place == seat && seat >= 0 &&
                         seat < static_cast<int>(s->place.size()) && s->place[static_cast<size_t>(seat)] &&
                         s->place[static_cast<size_t>(seat)]->man.get() == script_man.get();
    if (control) {
      SiegeAimMarker(*s);
      return;
    }
  }
  if (script_man_enemy) {
    sc_man& e = *script_man_enemy;
    // For a rider the horse's position is used, which puts the marker under the mount.
    const Vector3 at = (e.script_horse ? e.script_horse->transform()->position() : e.transform()->position()) +
                       Vector3(0, 0.2f, 0);
    eng::Transform* t = target_plane->transform();
    t->SetPosition(at);
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(Quaternion::identity());
    if (!marker->activeSelf()) {
      marker->SetActive(true);
      Show(target_plane->arrow.get(), false);
    }
    return;
  }
  if (marker->activeSelf()) marker->SetActive(false);
}

void sc_player::CrosshairRay() {
  if (!script_camera || !script_camera->gameObject()->activeInHierarchy()) return;
  eng::Transform* cam = script_camera->main_camera ? script_camera->main_camera->transform()
                                                   : script_camera->camera_main_transform.get();
  if (!cam) return;
  eng::RaycastHit hit;
  const Vector3 from = cam->position(), dir = cam->forward();
  // When the ray meets nothing within 5000, a point 500 ahead stands in, so the soldier still has
  // a direction to aim along.
  camera_ray_pos = eng::Physics::Raycast(from, dir, &hit, 5000, layer_mask_cross) ? hit.point : from + dir * 500;
  // This is the default aim point; AimAssist replaces it for a bow with a locked enemy, so it has
  // to run after this method to have effect.
  script_man->target_position = camera_ray_pos;
}

// ---- aim assist and the lock search ----

void sc_player::AimAssist(float dt) {
  if (!script_man_enemy || !find_enemy || !script_man->fight || !script_camera) return;
  sc_man& man = *script_man;
  sc_man& enemy = *script_man_enemy;
  const bool ranged = Ranged(man), melee = Melee(man);
  if (!ranged && !melee) {
    // Switching to a weapon that is neither bow nor sword gives up the lock, not just the assist.
    script_man_enemy = nullptr;
    return;
  }
  const Vector3 enemy_pos = enemy.transform()->position();
  Vector3 origin = man.transform()->position();
  Vector3 aim = enemy_pos;
  if (ranged) {
    temp_distance = Vector3::Distance(man.transform()->position(), enemy_pos);
    temp_height = enemy_pos.y - man.transform()->position().y;
    const float drop = DropHeight(temp_distance, temp_height);
    // Aims ahead of a moving enemy in proportion to the distance: a velocity of 5 at distance 60
    // leads by 5 * 60 * 0.0166, about 5.
    const Vector3 lead = enemy.current_velocity * temp_distance * 0.0166f;
    // The bow's angles are measured from the camera's pivot because it is the camera that gets
    // turned; distance and drop still use the soldier's position.
    if (script_camera->camera_children) origin = script_camera->camera_children->position();
    aim = enemy_pos + lead + Vector3(0, drop, 0);
    man.target_position = aim;
  }
  const Vector3 look = aim - origin;
  // A zero vector has no direction to turn to, as when both soldiers stand on the same spot.
  if (look.sqrMagnitude() <= 0) return;
  temp_rotation = Quaternion::LookRotation(look).eulerAngles();
  // The difference is wrapped before its size is taken, so yaws on both sides of north compare as
  // neighbours: 350 against 5 is 15 degrees, which keeps a sword's lock and drops a bow's.
  temp_angle_diff = std::fabs(Functions::AngleSingle180(temp_rotation.y - ReferenceYaw()));
  if (temp_angle_diff > (ranged ? 10.0f : 30.0f)) {
    script_man_enemy = nullptr;
    return;
  }
  if (script_camera->view != Vector2::zero()) return;  // the player is turning the camera
  const float t = 5 * dt;
  // On the camera rig rotate_x holds the yaw and rotate_y the pitch. Slerp turns the short way
  // round, by a tenth of the remaining angle at 0.02 s a frame.
  const Quaternion yaw = Quaternion::Slerp(Quaternion::Euler(0, script_camera->rotate_x, 0),
                                           Quaternion::Euler(0, temp_rotation.y, 0), t);
  script_camera->rotate_x = yaw.eulerAngles().y;
  // With a sword only the yaw is assisted and the pitch stays with the player.
  if (ranged) {
    const float pitch = Functions::AngleSingle180(temp_rotation.x);
    script_camera->rotate_y = eng::Mathf::LerpAngle(script_camera->rotate_y, pitch, t);
  }
}

void sc_player::FindEnemy() {
  // Rescheduled before any early return, so the search keeps running every half second while there
  // is no soldier or auto-aim is off.
  Invoke("FindEnemy", 0.5f);
  if (!script_man || !find_enemy) return;
  sc_man& man = *script_man;
  const bool ranged = Ranged(man);
  float range = 10;
  // Skill stretches a bow's reach: a kick distance of 1.2 with skill 50 searches 1.2 * 100 = 120.
  // Ranged has already proved that the weapon and its kick type exist.
  if (ranged) range = man.current_weapon->kick_type->distance * static_cast<float>(man.weapon_skill + 50);
  const int mask = script_game ? script_game->layer_mask_kick : eng::Physics::kDefaultRaycastLayers;
  const Vector3 from = SpinePoint(man), at = man.transform()->position();
  const float reference = ReferenceYaw();
  // The angle is measured in the ground plane, so height does not count. atan2 takes x first to
  // give 0 along +z and 90 along +x, matching the engine's yaw.
  auto angle_to = [&](const sc_man& e) {
    const Vector3 d = e.transform()->position() - at;
    const float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
    return std::fabs(Functions::AngleSingle180(yaw - reference));
  };
  // An enemy still in range, in front and in sight is kept even if another is nearer, which stops
  // the lock from jumping between targets.
  if (script_man_enemy) {
    sc_man& e = *script_man_enemy;
    if (Vector3::Distance(at, e.transform()->position()) < range) {
      const float a = angle_to(e);
      if ((ranged ? a < 20 : a < 30) && SeesEnemy(from, SpinePoint(e), e, mask)) return;
    }
  }
  // Cleared before the search, so finding no candidate leaves the player without a lock.
  script_man_enemy = nullptr;
  if (!script_game || man.team_enemy < 0 || man.team_enemy >= static_cast<int>(script_game->team.size()) ||
      !script_game->team[static_cast<size_t>(man.team_enemy)])
    return;
  // Both limits tighten with every accepted candidate. For a bow the next one must be nearer and
  // also closer to the view direction: after one at 40 and 10 degrees, one at 30 and 15 degrees is
  // passed over. For a sword the nearest within 30 degrees wins.
  float best_range = range, best_angle = 20;
  sc_man* best = nullptr;
  for (const auto& ref : script_game->team[static_cast<size_t>(man.team_enemy)]->man) {
    auto* e = dynamic_cast<sc_man*>(ref.get());
    if (!e || e == &man || e->death || e->team == man.team) continue;
    const float d = Vector3::Distance(at, e->transform()->position());
    if (!(d < best_range)) continue;
    const float a = angle_to(*e);
    if (!(ranged ? a < best_angle : a < 30)) continue;
    // The physics query is left until last, so it runs only for candidates that passed the cheap
    // tests.
    if (!SeesEnemy(from, SpinePoint(*e), *e, mask)) continue;
    best = e;
    best_range = d;
    best_angle = a;
  }
  if (best) {
    script_man_enemy = best;
    man.Enemy(best);
  }
}

// ---- experience ----

void sc_player::AddExperience(int _amount) {
  // The hit mark comes first, so it shows even when there is no info object to take the
  // experience.
  ExperienceEffect();
  sc_info* info = script_info ? script_info.get() : (script_game ? script_game->script_info.get() : nullptr);
  if (!info) return;
  // Read before the award, because the gain is detected by comparing the level on both sides of
  // it.
  const int level = info->player_unit ? info->player_unit->level : 0;
  info->AddExperience(_amount);
  // add_level stays set until the campaign map's skills window has shown the new level, so
  // only the award that gained it opens the panel, not every later hit.
  const bool gained = info->player_unit && info->player_unit->level != level;
  if (gained && info->add_level && script_windows) script_windows->ActivateWindow(EnumWindow::level);
}

void sc_player::ExperienceEffect() {
  sc_input* hud = Hud();
  if (hud && hud->cross_hit) hud->cross_hit->SetEnabled(true);
  Invoke("HitEffectFalse", 0.5f);
}

void sc_player::HitEffectFalse() {
  sc_input* hud = Hud();
  if (hud && hud->cross_hit) hud->cross_hit->SetEnabled(false);
}

// ---- the enemy's health bar ----

void sc_player::OnGUI() {
  if (script_game && script_game->pause) return;
  if (!script_man || !script_man->enabled() || !script_camera || !script_camera->gameObject()->activeInHierarchy())
    return;
  if (!script_man_enemy || script_man_enemy->health <= 0 || script_man_enemy->health_max <= 0) return;
  eng::Camera* cam = script_camera->main_camera.get();
  // Entries 1 and 2 are drawn below, so three textures are required.
  if (!cam || textures.size() < 3) return;
  const Vector3 p = cam->WorldToScreenPoint(script_man_enemy->transform()->position() + Vector3(0, 2, 0));
  // A point behind the camera would project mirrored onto the screen, so no bar is drawn for it.
  if (!(p.z > 0)) return;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  // The size follows the screen: 1920 by 1080 gives 3000 / 30 = 100 wide and 20 high.
  const int w = (sw + sh) / 30, h = w / 5;
  // Screen points count from the bottom and GUI rectangles from the top, hence the flip. On a
  // screen 1080 high, p.y = 700 gives 1080 - 700 - 20 = 360, which sets the bar's lower edge on
  // the point.
  const float x = p.x - static_cast<float>(w / 2), y = static_cast<float>(sh) - p.y - static_cast<float>(w / 5);
  const eng::Color old = eng::GUI::color;
  eng::GUI::color = eng::Color::white();
  eng::GUI::DrawTexture(eng::Rect(x, y, static_cast<float>(w), static_cast<float>(h)), textures[1]);
  eng::GUI::color = eng::Color(1, 0, 0, 1);
  // In floats: whole-number division would leave the bar empty for every health below the maximum.
  const float fill = static_cast<float>(w) / static_cast<float>(script_man_enemy->health_max) *
                     static_cast<float>(script_man_enemy->health);
  // With 50 health of 200, a bar 100 wide is filled for 25.
  eng::GUI::DrawTexture(eng::Rect(x, y, fill, static_cast<float>(h)), textures[2]);
  // GUI::color is shared by all GUI drawing, so the tint must not outlast this method.
  eng::GUI::color = old;
}
