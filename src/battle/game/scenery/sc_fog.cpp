/*
 * Keeps a tinted fog plane on its target and turns the plane's tint into the scene's linear
 * distance fog. Start sizes the planes and applies the quality setting; after that each Update
 * moves the object, advances a running colour blend and then derives the mist, so the mist sees
 * the tint written in the same frame. BlendColor sets a target for Update to approach, while
 * SetColor writes the tint at once. The scene's fog settings are global, so mist_on_ records
 * whether this component switched them on. The water plane here only copies the camera's x and z.
 */
#include "battle/game/scenery/sc_fog.h"

#include "battle/game/scenery/sky_colors.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

eng::Transform* sc_fog::FogTransform() const { return fog ? fog.get() : transform(); }

// The result points into this object's own fields, so a colour edited there is picked up by the
// next call.
const eng::Color* sc_fog::TimeColor(int time) const {
  switch (time) {
    case 0:
      return &morning_color;
    case 1:
      return &day_color;
    case 2:
      return &evening_color;
    case 3:
      return &night_color;
    default:
      return nullptr;
  }
}

void sc_fog::ApplyTint() {
  if (eng::Renderer* r = mesh_renderer.get())
    if (eng::AssetRef<eng::Material> m = r->material()) m->SetColor("_TintColor", color);
}

void sc_fog::Start() {
  // The default distance of 500 gives a scale of 5; the fog plane keeps a y scale of 1, while the
  // background grows on all three axes.
  const float x = static_cast<float>(distance) * 0.01f;
  FogTransform()->SetLocalScale({x, 1, x});
  if (eng::Transform* f = fon.get()) f->SetLocalScale({x, x, x});
  SetFog();
}

void sc_fog::SetFog() {
  // No current quality counts as fog off.
  const ClassQuality* quality = sc_info_simple::current_quality.get();
  FogTransform()->gameObject()->SetActive(quality && quality->fog);
}

void sc_fog::Update() {
  if (eng::Transform* t = target.get()) transform()->SetPosition(t->position());
  if (mesh_renderer && color_blend) {
    // The step is a share of the remaining difference, so the blend starts fast and slows down; it
    // depends on the frame time.
    color = eng::Color::Lerp(color, temp_color, blend_speed * eng::Time::deltaTime());
    // A lerp by a small factor can stall a hair short of its target in floats.
    if (sky::Reached(color, temp_color)) {
      color = temp_color;
      color_blend = false;
    }
    ApplyTint();
  }
  Mist();
}

// Update does not run on a disabled component, so the mist has to be switched off here or it would
// stay in the scene.
void sc_fog::OnDisable() { MistOff(); }

void sc_fog::Mist() {
  eng::Color tint = color;
  bool shown = FogTransform()->gameObject()->activeInHierarchy();
  if (eng::Renderer* r = mesh_renderer.get()) {
    shown = shown && r->gameObject()->activeInHierarchy();
    // The material's own tint is preferred because other code may have written it; the color field
    // serves only when there is no such property.
    if (eng::AssetRef<eng::Material> m = r->material(); m && m->HasProperty("_TintColor")) tint = m->GetColor("_TintColor");
  }
  const float alpha = eng::Mathf::Min(tint.a, 1.0f);
  // Zero alpha must leave here, since the fog's end distance is divided by it below.
  if (!shown || !(alpha > 0)) return MistOff();
  // Linear from the clear ring on, reaching the tint's alpha at kMistReach; depth-faded and
  // without an edge, unlike the plane alone, which would lie flat over the near ground.
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogMode = eng::FogMode::Linear;
  eng::RenderSettings::fogStartDistance = kMistClear;
  // Example: with alpha 0.5 the end lies at 40 + 260 / 0.5 = 560, so at 300 the fog has covered
  // 260 of 520, which is the 0.5 wanted. At alpha 1 the end is 300 itself.
  eng::RenderSettings::fogEndDistance = kMistClear + (kMistReach - kMistClear) / alpha;
  eng::RenderSettings::fogColor = eng::Color(tint.r, tint.g, tint.b, 1);
  mist_on_ = true;
}

void sc_fog::MistOff() {
  // Fog that this component did not switch on is left alone.
  if (!mist_on_) return;
  eng::RenderSettings::fog = false;
  mist_on_ = false;
}

void sc_fog::BlendColor(int time, float speed) {
  color_blend = true;
  blend_speed = speed;
  // An unknown time keeps the earlier target colour, and the blend then runs towards that.
  if (const eng::Color* c = TimeColor(time)) temp_color = *c;
}

void sc_fog::SetColor(int time) {
  if (!mesh_renderer) return;
  if (const eng::Color* c = TimeColor(time)) color = *c;
  ApplyTint();
}

void sc_fog::ActivateFon(int index) {
  // An empty list is accepted, but in a filled one an index out of range makes at() throw.
  if (fon_mesh.empty()) return;
  if (eng::Transform* piece = fon_mesh.at(static_cast<size_t>(index)).get()) piece->gameObject()->SetActive(true);
}

void sc_fog::Reflect(eng::TypeBuilder<sc_fog>& t) {
  using T = sc_fog;
  t.Field("distance", &T::distance)
      .Field("target", &T::target)
      .Field("fog", &T::fog)
      .Field("fon", &T::fon)
      .Field("mesh_renderer", &T::mesh_renderer)
      .Field("day_color", &T::day_color)
      .Field("morning_color", &T::morning_color)
      .Field("evening_color", &T::evening_color)
      .Field("night_color", &T::night_color)
      .Field("color", &T::color)
      .Field("temp_color", &T::temp_color)
      .Field("fon_mesh", &T::fon_mesh)
      .Field("color_blend", &T::color_blend)
      .Field("blend_speed", &T::blend_speed)
      .Method("SetFog", &T::SetFog)
      .Method("BlendColor", &T::BlendColor)
      .Method("SetColor", &T::SetColor)
      .Method("ActivateFon", &T::ActivateFon);
}
ENG_DEFINE_COMPONENT(sc_fog)

void sc_water_tiling::Update() {
  // The plane keeps its own height and takes only x and z from the camera.
  const eng::Transform* cam = _camera.get();
  if (!cam) return;
  const eng::Vector3 at = cam->position();
  transform()->SetPosition({at.x, transform()->position().y, at.z});
}

void sc_water_tiling::Reflect(eng::TypeBuilder<sc_water_tiling>& t) { t.Field("_camera", &sc_water_tiling::_camera); }
ENG_DEFINE_COMPONENT(sc_water_tiling)
