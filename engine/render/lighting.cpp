// Lights, render settings and the shadow and LOD quality settings.
#include "engine/render/lighting.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"

namespace eng {

namespace {
// A function-local static, so the list exists by its first use whatever the order in which files
// initialise. The pointers don't own their lights, so a light has to leave the list before its
// memory goes.
std::vector<Light*>& Lights() {
  static std::vector<Light*> list;
  return list;
}
ShadowQuality g_shadows = ShadowQuality::All;
float g_lod_bias = 1;
int g_maximum_lod = 0;
}  // namespace

Light::Light() = default;

// Covers a light destroyed while still listed, which would otherwise leave a dangling pointer in
// the list.
Light::~Light() {
  if (listed_) std::erase(Lights(), this);
}

// The flag keeps a second enable from listing the light twice.
void Light::OnEnable() {
  if (!listed_) Lights().push_back(this);
  listed_ = true;
}

void Light::OnDisable() {
  if (listed_) std::erase(Lights(), this);
  listed_ = false;
}

const std::vector<Light*>& Light::allLights() { return Lights(); }

// The quality setting can only lower what the light asks for: under HardOnly, Soft becomes Hard
// and None stays None.
LightShadows Light::effectiveShadows() const {
  switch (QualitySettings::shadows()) {
    case ShadowQuality::Disable:
      return LightShadows::None;
    case ShadowQuality::HardOnly:
      return shadows == LightShadows::None ? LightShadows::None : LightShadows::Hard;
    case ShadowQuality::All:
      break;
  }
  return shadows;
}

namespace RenderSettings {

float FogFactor(float distance) {
  if (!fog) return 1;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // With no span to divide by, the fog is a step at the end distance; the negated test catches
      // a NaN span too.
      if (!(span > 0)) return distance < fogEndDistance ? 1.0f : 0.0f;
      // With start 0 and end 300, a distance of 75 leaves 225 / 300 = 0.75 of the colour.
      return Mathf::Clamp01((fogEndDistance - distance) / span);
    }
    case FogMode::Exponential:
      return Mathf::Clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      // Density 0.01 at distance 100 gives f = 1, so exp(-1), about 0.37, is left.
      float f = fogDensity * distance;
      return Mathf::Clamp01(std::exp(-f * f));
    }
  }
  return 1;
}

void Reset() {
  ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  ambientIntensity = 1;
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  skybox.reset();
  sun = nullptr;
}

}  // namespace RenderSettings

namespace QualitySettings {
ShadowQuality shadows() { return g_shadows; }
void SetShadows(ShadowQuality quality) { g_shadows = quality; }
// The setter stores any value; the guard sits here, so zero, negative and NaN biases read as 1.
float lodBias() { return g_lod_bias > 0 ? g_lod_bias : 1.0f; }
void SetLodBias(float bias) { g_lod_bias = bias; }
int maximumLODLevel() { return std::max(0, g_maximum_lod); }
void SetMaximumLODLevel(int level) { g_maximum_lod = level; }
}  // namespace QualitySettings

}  // namespace eng
