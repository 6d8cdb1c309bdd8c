#pragma once
// Everything in the math library.
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
