#pragma once
// Lights, the scene's render settings (ambient light, fog, sky) and the quality setting
// that turns shadows off. Headless these are plain values the game sets and reads; a
// drawing backend reads them every frame.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"

namespace eng {

class Material;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A directional light shines along its transform's forward axis; a point light from its
// position out to `range`.
class Light : public Behaviour {
  ENG_COMPONENT(Light, Behaviour)
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;      // point and spot lights
  float spotAngle = 30;  // spot lights, degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
  LayerMask cullingMask{~0};

  // The shadows it casts now: none while the quality setting disables shadows, hard at most
  // when it allows only hard ones.
  LightShadows effectiveShadows() const;

  // Enabled lights on active objects, in the order they were enabled.
  static const std::vector<Light*>& allLights();

  static void Reflect(TypeBuilder<Light>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listed_ = false;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's light and air. Runtime::Reset puts these back to their defaults.
namespace RenderSettings {
inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
inline float ambientIntensity = 1;
inline bool fog = false;
inline FogMode fogMode = FogMode::ExponentialSquared;
inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
inline float fogDensity = 0.01f;
inline float fogStartDistance = 0;
inline float fogEndDistance = 300;
// The sky the cameras clearing to "skybox" draw; empty: their background colour.
inline AssetRef<Material> skybox;
// The sun the lit shaders take as their directional light; empty: the brightest enabled
// directional light.
inline Ref<Light> sun;

// How much of a colour seen at `distance` the fog leaves (1: none of the fog, 0: only
// fog), as the mode, density and distances say; 1 while fog is off.
float FogFactor(float distance);
// Back to the defaults above.
void Reset();
}  // namespace RenderSettings

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

// Kept for the process like the other quality settings (engine/window/quality.h).
namespace QualitySettings {
ShadowQuality shadows();
void SetShadows(ShadowQuality quality);
// Multiplies every object's screen height before its LOD level is chosen (2 keeps finer
// levels twice as far). Values <= 0 read 1.
float lodBias();
void SetLodBias(float bias);
// LOD levels below this index are skipped (0: all used).
int maximumLODLevel();
void SetMaximumLODLevel(int level);
}  // namespace QualitySettings

}  // namespace eng
