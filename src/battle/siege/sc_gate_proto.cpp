// The earlier gates and their screen health bar.
#include "battle/siege/sc_gate_proto.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

// Shared by the `OnGUI` of both gates. The caller's drawing colour is saved and put back at the
// end, so a bar doesn't tint what is drawn after it.
void DrawGateHealthBar(const eng::Vector3& anchor, int health, int health_max,
                       const std::vector<eng::AssetRef<eng::Texture>>& textures, const eng::Color& fill) {
  if (health <= 0 || health_max <= 0) return;
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const eng::Vector3 p = cam->WorldToScreenPoint(anchor);
  // Depth is measured along the camera's view, so a point behind it would still project to screen
  // coordinates. Without this test the bar would appear while looking away from the gate.
  if (p.z <= 0) return;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  // The bar scales with the screen: at 1920 by 1080 the integer sum gives 3000 / 30 = 100 pixels
  // of width, and the height of a tenth is then 10.
  const float w = static_cast<float>((sw + sh) / 30);
  // Screen points count upward from the bottom and GUI rectangles downward from the top, hence `sh
  // - p.y`. The bar is centred on the anchor and its top edge lies a fifth of its width above it,
  // 20 pixels at a width of 100.
  const eng::Rect r(p.x - w / 2, static_cast<float>(sh) - p.y - w / 5, w, w / 10);
  const eng::Color keep = eng::GUI::color;
  eng::GUI::color = eng::Color(1, 1, 1, 1);
  if (!textures.empty()) eng::GUI::DrawTexture(r, textures[0]);
  eng::GUI::color = fill;
  // Both values are turned into floats before dividing, so 250 of 1000 on a bar 100 wide fills 25
  // pixels instead of rounding the share to zero.
  if (textures.size() > 1)
    eng::GUI::DrawTexture(
        eng::Rect(r.x, r.y, w / static_cast<float>(health_max) * static_cast<float>(health), r.height), textures[1]);
  eng::GUI::color = keep;
}

// Watches for leaves whose joint is gone. `CrashGate` marks the leaf before `Damage` runs, so one
// leaf is charged once and isn't crashed again from inside `Damage`. With a maximum of 1000, a
// lost leaf costs 500 and the second brings the gate to zero.
void sc_gate_new::Update() {
  for (const auto& leaf : gate) {
    if (!leaf || leaf->crash || leaf->joint) continue;
    CrashGate(*leaf);
    Damage(static_cast<float>(health_max / 2));
  }
}

// Fractions are cut off, so a hit of 12.9 takes 12 and one of 0.9 takes nothing. The clamp comes
// before the cast because converting a float outside the range of int is undefined.
void sc_gate_new::Damage(float _damage) {
  if (!std::isfinite(_damage)) return;
  health -= static_cast<int>(std::clamp(_damage, -1e9f, 1e9f));
  if (health > 0) return;
  // At zero health the leaves still standing break as well, then health is pinned to 0 so that it
  // doesn't stay negative.
  for (const auto& leaf : gate)
    if (leaf && !leaf->crash) CrashGate(*leaf);
  health = 0;
}

// Swaps the whole leaf for its broken model. The pieces get separate random delays of 5 to 10
// seconds, so they vanish one after another.
void sc_gate_new::CrashGate(ClassGate& _gate) {
  if (eng::Transform* whole = _gate.gate.get()) whole->gameObject()->SetActive(false);
  if (eng::Transform* broken = _gate.gate_damage.get()) {
    broken->gameObject()->SetActive(true);
    for (eng::Transform* piece : Functions::GetChilds(broken))
      eng::Destroy(piece->gameObject(), eng::Random::Range(5.0f, 10.0f));
  }
  // Set before the sound, since the lines below may return early and `Update` would otherwise
  // crash the same leaf again in the next frame.
  _gate.crash = true;
  eng::AudioSource* source = audio_source.get();
  if (!source || sound_crash.empty()) return;
  const auto& path = sound_crash[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sound_crash.size())))];
  if (!path.empty()) Functions::PlayAudio(source, eng::Resources::Load<eng::AudioClip>(path.path), source->volume);
}

void sc_gate_new::OnGUI() {
  DrawGateHealthBar(transform()->position(), health, health_max, textures, eng::Color(0, 1, 0, 1));
}

void sc_gate_new::Reflect(eng::TypeBuilder<sc_gate_new>& t) {
  using T = sc_gate_new;
  t.Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("audio_source", &T::audio_source)
      .Field("gate", &T::gate)
      .Field("sound_crash", &T::sound_crash)
      .Field("textures", &T::textures);
}
ENG_DEFINE_COMPONENT(sc_gate_new)

void sc_gate_old::Start() { health_max = health; }

// Hits after `death` are ignored. The leaves are pushed before health is tested, so the last blow
// moves them too.
void sc_gate_old::Damage(int _power, const eng::Vector3& _direction) {
  if (death) return;
  health -= _power;
  const eng::Vector3 at = transform()->position() + eng::Vector3(0, 5, 0);
  // The force acts at a point 5 units above the gate's position, which makes a leaf turn as well
  // as slide. A leaf that is missing or has no rigid body is passed over.
  for (eng::Transform* leaf : {gate_0.get(), gate_1.get()})
    if (auto* body = leaf ? leaf->gameObject()->GetComponent<eng::Rigidbody>() : nullptr)
      body->AddForceAtPosition(_direction * 1000.0f, at);
  // The destroying hit leaves here, so the ordinary hit sound isn't played over the one of the
  // wreck.
  if (health <= 0) {
    DestroyGate();
    return;
  }
  const ClassAudioClip* clips = sound_damage.get();
  if (!clips || clips->sound.empty() || !audio_source) return;
  const auto& path = clips->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips->sound.size())))];
  if (!path.empty())
    Functions::PlayAudio(audio_source.get(), eng::Resources::Load<eng::AudioClip>(path.path), clips->volume);
}

// Opens the way first, then shows the wreck and counts the loss. `death` is set at the end, and
// from then on `Damage` does nothing.
void sc_gate_old::DestroyGate() {
  Open();
  if (eng::Transform* wreck = gate_destoy.get()) {
    wreck->gameObject()->SetActive(true);
    if (auto* sound = wreck->gameObject()->GetComponent<eng::AudioSource>()) sound->Play();
    // `Open` has already asked for this object's removal. Detaching the wreck lets it stay for its
    // 5 seconds even if it was a child of the gate.
    wreck->SetParent(nullptr, true);
    eng::Destroy(wreck->gameObject(), 5);
  }
  // `script_fight` is stored as a plain behaviour, so the cast yields null for another kind of
  // driver and the loss is then counted with team 0.
  auto* fight = dynamic_cast<sc_fight*>(script_fight.get());
  if (sc_game* game = script_game.get()) game->AddSiegeDestroy(0, fight ? fight->tactic_team : 0);
  death = true;
}

// Clears the passage without showing a wreck or counting a loss. `DestroyGate` adds both, and
// `Open` is also registered for calls by name.
void sc_gate_old::Open() {
  gameObject()->tag = "Untagget";
  if (eng::Transform* g = gate.get()) g->gameObject()->SetActive(false);
  if (eng::Transform* s = stop_ob.get()) s->gameObject()->SetActive(false);
  if (auto* fight = dynamic_cast<sc_fight*>(script_fight.get())) fight->can_attack = true;
  eng::Destroy(gameObject());
}

void sc_gate_old::OnGUI() {
  // Depth is global GUI state like the colour, so it is restored once the bar is drawn.
  const int keep = eng::GUI::depth;
  eng::GUI::depth = 1000;
  DrawGateHealthBar(transform()->position() + eng::Vector3(0, 2, 0), health, health_max, textures,
                    eng::Color(0, 0, 1, 1));
  eng::GUI::depth = keep;
}

void sc_gate_old::Reflect(eng::TypeBuilder<sc_gate_old>& t) {
  using T = sc_gate_old;
  t.Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("death", &T::death)
      .Field("gate", &T::gate)
      .Field("gate_destoy", &T::gate_destoy)
      .Field("gate_0", &T::gate_0)
      .Field("gate_1", &T::gate_1)
      .Field("stop_ob", &T::stop_ob)
      .Field("sound_damage", &T::sound_damage)
      .Field("textures", &T::textures)
      .Field("sound_crush", &T::sound_crush)
      .Field("audio_source", &T::audio_source)
      .Field("script_game", &T::script_game)
      .Field("script_fight", &T::script_fight)
      .Method("DestroyGate", &T::DestroyGate)
      .Method("Open", &T::Open);
}
ENG_DEFINE_COMPONENT(sc_gate_old)
