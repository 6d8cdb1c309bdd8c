// The first-generation machines' health component: damage, the scattering wreck, the bar.
#include "battle/siege/sc_siege_old.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_tower_old.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/gui/screen.h"

// Keeps a script_game the scene already set and looks up the "Game" object only when there is
// none.
void sc_siege_old::Start() {
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
  // Pairs teams 0 and 1: team 0 gets enemy 1, team 1 gets enemy 0.
  team_enemy = std::abs(team - 1);
  // Replaces any health value set earlier, so health_max must hold its final value before Start
  // runs.
  health = health_max;
  if (plot && script_game)
    if (auto* fight = dynamic_cast<sc_fight*>(script_game->scrip_fight.get()); fight && fight->water_fight)
      plot->gameObject()->SetActive(true);
}

// Ignores hits once health is used up or the component is disabled, so the killing hit calls Death
// once. A negative amount would heal and a NaN has no valid int conversion, so both are logged and
// dropped.
void sc_siege_old::Damage(float _damage) {
  if (health <= 0 || !enabled()) return;
  if (!std::isfinite(_damage) || _damage < 0) {
    eng::LogWarning(gameObject()->name.str() + ": a damage of " + std::to_string(_damage) + " does nothing");
    return;
  }
  // The roll adds up to half again: 100 takes off between 100 and 150. The cast drops the
  // fraction, so a hit of 0.5 costs nothing.
  health -= static_cast<int>(eng::Random::Range(_damage, 1.5f * _damage));
  if (health <= 0) {
    health = 0;
    Death();
  }
}

// Also callable by name without Damage, so it has its own guard: the death flag is set before
// anything is spawned, and a second call makes no second wreck.
void sc_siege_old::Death() {
  if (death || !enabled()) return;
  death = true;
  eng::Transform* at = body ? body.get() : transform();
  if (death_ob) {
    eng::Object* d = eng::Instantiate(*death_ob->gameObject(), at->position(), at->rotation());
    d->SetActive(true);
    wreck = &d->transform();
    if (!sound_death.empty())
      if (auto* source = d->GetComponent<eng::AudioSource>()) {
        // The index stays inside the list because the integer Range leaves out its upper bound.
        const auto& path = sound_death[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sound_death.size())))];
        source->clip = eng::Resources::Load<eng::AudioClip>(path.path);
        source->Play();
      }
    if (!death_anim) {
      const sc_tower_old* tower_old = GetComponent<sc_tower_old>();
      eng::Renderer* tower_body = tower_old && tower_old->body ? tower_old->body->gameObject()->GetComponent<eng::Renderer>() : nullptr;
      const eng::Vector3 centre = at->position();
      // The delayed Destroy below leaves children attached during the loop, so the indexes stay
      // valid.
      for (int i = 0; i < d->transform().childCount(); ++i) {
        eng::Transform* piece = d->transform().GetChild(i);
        if (death_force)
          if (auto* rb = piece->gameObject()->GetComponent<eng::Rigidbody>()) {
            // Normalised below so that distance from the centre does not change the push; the
            // squared limit 1e-8 means a distance of 0.0001.
            eng::Vector3 dir = piece->position() - centre;
            // A piece at the very centre has no way out: up it goes.
            dir = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : eng::Vector3(0, 1, 0);
            rb->AddForce(dir * static_cast<float>(eng::Random::Range(5000, 30000)), eng::ForceMode::Force);
            rb->AddTorque(eng::Vector3(static_cast<float>(eng::Random::Range(-50, 50)),
                                       static_cast<float>(eng::Random::Range(-50, 50)),
                                       static_cast<float>(eng::Random::Range(-50, 50))),
                          eng::ForceMode::Force);
          }
        if (tower_body)
          if (auto* r = piece->gameObject()->GetComponent<eng::Renderer>()) r->SetSharedMaterial(tower_body->sharedMaterial());
        eng::Destroy(piece->gameObject(), eng::Random::Range(3.0f, 5.0f));
      }
    }
    // Removes the root with whatever pieces are left, so wreck refers to an object with a limited
    // life.
    eng::Destroy(d, kWreckSeconds);
  }
  // Comes last because the steps above still read this object's transform and components.
  if (de_activate)
    gameObject()->SetActive(false);
  else
    eng::Destroy(gameObject());
}

void sc_siege_old::OnGUI() {
  if (!draw_health || health <= 0 || health_max <= 0 || !target_point || !script_game) return;
  eng::Camera* cam = eng::Camera::main();
  if (!cam || script_game->textures.size() < 2) return;
  const eng::Vector3 p = cam->WorldToScreenPoint(target_point->position() + eng::Vector3(0, 2, 0));
  // A point behind the camera has no usable screen position; the negated test also rejects NaN.
  if (!(p.z > 0)) return;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  // Scales the bar with the screen: 1920 by 1080 gives 3000 / 40 = 75 pixels wide and 7.5 high.
  const int w = (sw + sh) / 40;
  // Screen points count y from the bottom and the GUI from the top, hence the flip. The bar is
  // centred on x and raised by a fifth of its width.
  const float x = p.x - static_cast<float>(w) / 2, y = static_cast<float>(sh) - p.y - static_cast<float>(w) / 5;
  // Depth and colour are shared by all GUI drawing, so both are put back at the end.
  const int old_depth = eng::GUI::depth;
  const eng::Color old = eng::GUI::color;
  eng::GUI::depth = 1000;
  eng::GUI::color = eng::Color::white();
  const auto tex = [&](size_t i) { return eng::Resources::Load<eng::Texture>(script_game->textures[i].path); };
  eng::GUI::DrawTexture(eng::Rect(x, y, static_cast<float>(w), static_cast<float>(w) / 10), tex(0));
  eng::GUI::color = team == 1 ? eng::Color::red() : eng::Color::green();
  // With w 75, 300 health of 400 fills 56.25 pixels. The early return on health_max prevents a
  // division by zero.
  const float fill = static_cast<float>(w) / static_cast<float>(health_max) * static_cast<float>(health);
  eng::GUI::DrawTexture(eng::Rect(x, y, fill, static_cast<float>(w) / 10), tex(1));
  eng::GUI::color = old;
  eng::GUI::depth = old_depth;
}

void sc_siege_old::Reflect(eng::TypeBuilder<sc_siege_old>& t) {
  using T = sc_siege_old;
  t.Field("team", &T::team)
      .Field("team_enemy", &T::team_enemy)
      .Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("de_activate", &T::de_activate)
      .Field("death", &T::death)
      .Field("player", &T::player)
      .Field("dinamic", &T::dinamic)
      .Field("tower", &T::tower)
      .Field("script_squad_gui", &T::script_squad_gui)
      .Field("target_point", &T::target_point)
      .Field("draw_health", &T::draw_health)
      .Field("death_anim", &T::death_anim)
      .Field("death_force", &T::death_force)
      .Field("body", &T::body)
      .Field("death_ob", &T::death_ob)
      .Field("plot", &T::plot)
      .Field("sound_death", &T::sound_death)
      .Field("script_game", &T::script_game);
  t.Method("Damage", &T::Damage).Method("Death", &T::Death);
}
ENG_DEFINE_COMPONENT(sc_siege_old)
