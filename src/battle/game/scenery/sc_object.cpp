/*
 * Runs a destructible prop from its first hit to its death. A prop goes dormant at start; Damage
 * wakes it, takes health off and, once health reaches zero, counts the death and removes the
 * component. While it is awake, OnGUI asks HealthBar for two rectangles and paints them, so the
 * bar's geometry stays apart from the drawing.
 */
#include "battle/game/scenery/sc_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace {

void PlayRandom(const std::vector<eng::AssetPath>& clips, const eng::Vector3& at) {
  if (clips.empty()) return;
  const auto& path = clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
  if (auto clip = eng::Resources::Load<eng::AudioClip>(path.path)) eng::AudioSource::PlayClipAtPoint(clip, at, 1);
}

}  // namespace

void sc_object_score::Reflect(eng::TypeBuilder<sc_object_score>& t) { t.Field("score", &sc_object_score::score); }
ENG_DEFINE_COMPONENT(sc_object_score)

void sc_object::Start() {
  // A health value set in the scene is overwritten here; only health_max decides the starting
  // health.
  health = health_max;
  // When "ObjectScore" exists, the lookup result replaces a linked counter; otherwise the linked
  // one stays.
  if (eng::Object* o = eng::Object::Find("ObjectScore")) script_score = o->GetComponent<sc_object_score>();
  if (detach_parent) transform()->SetParent(nullptr);
  SetEnabled(false);
}

void sc_object::Damage(float power, const eng::Vector3& force) {
  if (!std::isfinite(power)) {
    eng::LogWarning("sc_object.Damage on " + eng::DumpName(gameObject()) + ": power " + std::to_string(power) +
                    " refused");
    return;
  }
  // Start switched the component off, so this is what lets the bar appear from the first hit on.
  SetEnabled(true);
  // In double: 1.5 x a float's largest power is still a number.
  const double loss = std::trunc(power + 0.5 * power * static_cast<double>(eng::Random::value()));
  // Power 10 with a random value of 0.5 gives 12.5, cut to a loss of 12. The clamp keeps the cast
  // back to int in range for huge powers.
  health = static_cast<int>(
      std::clamp(static_cast<double>(health) - loss, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
  const eng::Vector3 at = transform()->position();
  PlayRandom(sound_damage, at);
  // The flag lets a death count only once, even if another hit arrives after it.
  if (health > 0 || death) return;
  death = true;
  if (sc_object_score* counter = script_score.get()) ++counter->score;
  PlayRandom(sound_death, at);
  // A prop that already has a rigid body keeps its mass and gets no push from here.
  if (death_rigidbody && !GetComponent<eng::Rigidbody>()) {
    auto* body = gameObject()->AddComponent<eng::Rigidbody>();
    body->SetMass(static_cast<float>(rigidbody_mass));
    body->AddForce(force * power * 3000);
  }
  eng::Destroy(this);
}

bool sc_object::HealthBar(eng::Rect& back, eng::Rect& fill) const {
  if (!draw_health || health <= 0 || health_max <= 0) return false;
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return false;
  const eng::Vector3 p = transform()->position();
  // At exactly health_distance the bar is already hidden.
  if (eng::Vector3::Distance(camera->transform()->position(), p) >= static_cast<float>(health_distance)) return false;
  const eng::Vector3 screen = camera->WorldToScreenPoint(p + eng::Vector3(0, static_cast<float>(health_position), 0));
  if (screen.z <= 0) return false;  // behind the camera
  // On a 1920 x 1080 screen the bar is 3000 / 30 = 100 wide and 20 high.
  const int w = (eng::Screen::width() + eng::Screen::height()) / 30;
  const int h = w / 5;
  const float x = screen.x - static_cast<float>(w) / 2;
  // Screen y runs up and GUI y runs down, so y is flipped; taking off h as well puts the bar's
  // bottom edge on the projected point.
  const float y = static_cast<float>(eng::Screen::height()) - screen.y - static_cast<float>(h);
  back = eng::Rect(x, y, static_cast<float>(w), static_cast<float>(h));
  // Health 50 of 200 fills 25 of 100 pixels. The 64-bit product cannot overflow, and the min keeps
  // the fill inside the background.
  const int64_t filled = static_cast<int64_t>(w) * std::min(health, health_max) / health_max;
  fill = eng::Rect(x, y, static_cast<float>(filled), static_cast<float>(h));
  return true;
}

void sc_object::OnGUI() {
  eng::Rect back, fill;
  if (!HealthBar(back, fill)) return;
  eng::GUI::color = eng::Color::white();
  eng::GUI::DrawTexture(back, tex_health1);
  // The colour goes by health points, not by share of health_max: 29 is red, 30 to 59 yellow, 60
  // and up green.
  eng::GUI::color = health < 30 ? eng::Color::red() : health < 60 ? eng::Color::yellow() : eng::Color::green();
  eng::GUI::DrawTexture(fill, tex_health2);
}

void sc_object::Reflect(eng::TypeBuilder<sc_object>& t) {
  using T = sc_object;
  t.Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("rigidbody_mass", &T::rigidbody_mass)
      .Field("health_distance", &T::health_distance)
      .Field("health_position", &T::health_position)
      .Field("death_rigidbody", &T::death_rigidbody)
      .Field("draw_health", &T::draw_health)
      .Field("detach_parent", &T::detach_parent)
      .Field("sound_damage", &T::sound_damage)
      .Field("sound_death", &T::sound_death)
      .Field("tex_health1", &T::tex_health1)
      .Field("tex_health2", &T::tex_health2)
      .Field("script_score", &T::script_score)
      .Field("death", &T::death)
      .Method("Damage", &T::Damage);
}
ENG_DEFINE_COMPONENT(sc_object)
