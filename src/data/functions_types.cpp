// Type descriptions of the types in functions.h, compiled once here.
#include "data/functions.h"
#include "engine/core/fields.h"

// Pairs each member with the name it is registered under. A member added to the class is not
// described until it gets a line here, and a renamed one needs its string and its pointer
// considered separately, since the compiler checks only the pointer.
void DynamicFunctions::Reflect(eng::TypeBuilder<DynamicFunctions>& t) {
  t.Field("temp_V3_0", &DynamicFunctions::temp_V3_0)
      .Field("temp_V3_1", &DynamicFunctions::temp_V3_1)
      .Field("temp_V3_pos_0", &DynamicFunctions::temp_V3_pos_0)
      .Field("temp_V2_pos_0", &DynamicFunctions::temp_V2_pos_0)
      .Field("temp_F_0", &DynamicFunctions::temp_F_0)
      .Field("temp_angle_0", &DynamicFunctions::temp_angle_0)
      .Field("temp_cos_0", &DynamicFunctions::temp_cos_0)
      .Field("temp_sin_0", &DynamicFunctions::temp_sin_0)
      .Field("temp_width_0", &DynamicFunctions::temp_width_0)
      .Field("temp_height_0", &DynamicFunctions::temp_height_0);
}
ENG_DEFINE_COMPONENT(DynamicFunctions)

ENG_DEFINE_COMPONENT(Functions)
