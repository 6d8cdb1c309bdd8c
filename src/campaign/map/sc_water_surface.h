#pragma once
// The map's water surface: which of its three modes draws it and which layers the
// refraction shows. The renderer draws the surface's plane in every mode; the mode and
// the mask are what the water quality sets.
#include "engine/core/field_values.h"
#include "engine/core/object.h"

class sc_water_surface : public eng::Behaviour {
  ENG_COMPONENT(sc_water_surface, eng::Behaviour)
 public:
  enum class WaterMode { Simple = 0, Reflective = 1, Refractive = 2 };
  WaterMode water_mode = WaterMode::Simple;
  eng::LayerMask refraction_layers;
  static void Reflect(eng::TypeBuilder<sc_water_surface>& t);
};
