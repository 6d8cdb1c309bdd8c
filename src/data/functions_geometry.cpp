// Angles, vectors and screen geometry.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "data/functions.h"
#include "engine/physics/physics.h"

using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;
namespace Mathf = eng::Mathf;

namespace {

// One step only: 180 and -180 stay, 370 becomes 10 and 730 becomes 370.
float FoldOnce(float a) {
  if (a > 180.0f) return a - 360.0f;
  if (a < -180.0f) return a + 360.0f;
  return a;
}

}  // namespace

// ---- DynamicFunctions ----

Vector2 DynamicFunctions::WorldToScreenPositionClamp(const eng::Camera& camera, const Vector3& position) {
  // The z of the projection is passed on along with x and y, because its sign is how the clamp
  // tells a point behind the camera from one in front.
  return ClampScreenPoint(camera.WorldToScreenPoint(position), camera.pixelWidth(), camera.pixelHeight());
}

// Every call overwrites the scratch fields, so they describe the latest point only. A visible
// point returns early, having set just temp_V3_pos_0.
Vector2 DynamicFunctions::ClampScreenPoint(const Vector3& projected, int width, int height) {
  temp_V3_pos_0 = projected;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  // All comparisons are strict: a point exactly on the screen border, or with a depth of 0, goes
  // through the clamp as well.
  if (projected.z > 0.0f && projected.x > 0.0f && projected.x < w && projected.y > 0.0f && projected.y < h)
    return {projected.x, projected.y};

  // From here on the point is an offset from the screen centre, so the ray towards it is a line
  // through the origin.
  temp_V3_0 = Vector3(w * 0.5f, h * 0.5f, 0.0f);
  temp_V3_pos_0 -= temp_V3_0;
  // Behind the camera the projection comes out mirrored through the centre.
  if (projected.z < 0.0f) {
    temp_V3_pos_0.x = -temp_V3_pos_0.x;
    temp_V3_pos_0.y = -temp_V3_pos_0.y;
  }
  // With a quarter turn taken off, the cosine is the offset's y share and the negated sine its x
  // share. An offset of (300, 300) has the angle 45 degrees, becomes -45, and gives a slope of 1.
  temp_angle_0 = Mathf::Atan2(temp_V3_pos_0.y, temp_V3_pos_0.x) - 1.5707964f;
  temp_cos_0 = Mathf::Cos(temp_angle_0);
  temp_sin_0 = -Mathf::Sin(temp_angle_0);
  temp_F_0 = temp_cos_0 / temp_sin_0;  // the slope d.y / d.x
  temp_V3_1 = Vector3(temp_V3_0.x * 0.95f, temp_V3_0.y * 0.9f, temp_V3_0.y * 0.9f);

  // The top or bottom edge of the frame is tried first, and a side edge replaces it when x lands
  // too far out. On a 1000 x 500 screen the frame reaches 475 and 225 from the centre. A point in
  // front at (1500, 350) has the offset (1000, 100) and slope 0.1, so y = 225 gives x = 2250. That
  // is past 475, so x becomes 475, y 47.5, and the result is (975, 297.5).
  float y = temp_cos_0 > 0.0f ? temp_V3_1.y : -temp_V3_1.y;
  float x = y / temp_F_0;
  if (x > temp_V3_1.x) {
    x = temp_V3_1.x;
    y = temp_F_0 * temp_V3_1.x;
  } else if (x < -temp_V3_1.x) {
    x = -temp_V3_1.x;
    y = temp_F_0 * -temp_V3_1.x;
  }
  temp_V3_pos_0 = Vector3(x + temp_V3_0.x, y + temp_V3_0.y, 0.0f);
  return {temp_V3_pos_0.x, temp_V3_pos_0.y};
}

// ---- Functions: angles ----

Vector3 Functions::Angle180(const Vector3& angle) { return {FoldOnce(angle.x), FoldOnce(angle.y), FoldOnce(angle.z)}; }

Vector3 Functions::Angle180Abs(const Vector3& angle) {
  Vector3 a = Angle180(angle);
  return {Mathf::Abs(a.x), Mathf::Abs(a.y), Mathf::Abs(a.z)};
}

// The limits apply to the folded angle: with -30..30, an x of 350 counts as -10 and passes
// unchanged.
Vector3 Functions::Angle180ClampX(const Vector3& angle, float min, float max) {
  float x = AngleSingle180(angle.x);
  if (x < min)
    x = min;
  else if (x > max)
    x = max;
  return {x, AngleSingle180(angle.y), AngleSingle180(angle.z)};
}

float Functions::AngleSingle180(float angle) {
  // Whole turns leave first, so that what is left lies in -360..0, then one fold.
  int turns = Mathf::CeilToInt(angle / 360.0f);
  // The product is widened so that a large turn count cannot overflow int. For 730 the count is 3,
  // and 730 - 1080 = -350 folds to 10; for -730 it is -2, and -730 + 720 = -10.
  float whole = static_cast<float>(std::llabs(static_cast<long long>(turns) * 360));
  if (angle > 360.0f)
    angle -= whole;
  else if (angle < -360.0f)
    angle += whole;
  return FoldOnce(angle);
}

float Functions::AngleSingle180Abs(float angle) { return Mathf::Abs(AngleSingle180(angle)); }

// It rests on the single fold, so the result can exceed 180: a component of 730 counts as 370.
float Functions::AngleMax180Abs(const Vector3& angle) {
  Vector3 a = Angle180Abs(angle);
  return Mathf::Max(Mathf::Max(a.x, a.y), a.z);
}

// The blend runs on rotations, not numbers, and the angle is read back from the result. It may
// therefore differ from current by whole turns; fold before comparing.
float Functions::SlerpAngleSingle(float current, float target, float speed) {
  return Quaternion::Slerp(Quaternion::Euler(current, 0, 0), Quaternion::Euler(target, 0, 0), speed).eulerAngles().x;
}

float Functions::Snap(float input, float snap) {
  // A zero step would divide by zero, and an infinite one would multiply 0 by infinity and return
  // NaN.
  if (snap == 0.0f || !std::isfinite(snap)) return input;
  return Mathf::Round(input / snap) * snap;
}

Vector3 Functions::Direction(const Vector3& rot) { return Quaternion::Euler(rot) * Vector3::forward(); }

Vector3 Functions::Direction(const Vector3& rot, const Vector3& dir) { return Quaternion::Euler(rot) * dir; }

// The areas are half sizes: a centre at x 10 with area_x 2 accepts 8 < x < 12. An area of 0
// accepts nothing.
bool Functions::HitArea(const Vector3& pos1, const Vector3& pos2, float area_x, float area_z) {
  return pos1.x > pos2.x - area_x && pos1.x < pos2.x + area_x && pos1.z > pos2.z - area_z && pos1.z < pos2.z + area_z;
}

bool Functions::HitAreaOut(const Vector3& pos1, const Vector3& pos2, float area_x, float area_z) {
  return pos1.x > pos2.x + area_x || pos1.x < pos2.x - area_x || pos1.z < pos2.z - area_z || pos1.z > pos2.z + area_z;
}

Vector3 Functions::MiddlePos(const std::vector<Vector3>& pos) {
  Vector3 sum = Vector3::zero();
  if (pos.empty()) return sum;
  for (const auto& p : pos) sum += p;
  return sum / static_cast<float>(pos.size());
}

// speed is the step of one call, not scaled by time here. The step stops at the target: 9 towards
// 10 by 3 gives 10.
float Functions::MoveTowards(float current, float target, float speed) {
  if (current < target) {
    current += speed;
    if (current > target) current = target;
  } else if (current > target) {
    current -= speed;
    if (current < target) current = target;
  }
  return current;
}

namespace {

// Euler angles of the look rotation from the transform towards target.
Vector3 LookEuler(const eng::Transform& t, const Vector3& target) {
  return Quaternion::LookRotation(target - t.position()).eulerAngles();
}

// The blend starts from the present rotation, so repeated calls slow down as they near the goal:
// at 0.5 a gap of 90 degrees becomes 45, then 22.5.
void SlerpTo(eng::Transform& t, const Vector3& euler, float speed) {
  t.SetLocalRotation(Quaternion::Slerp(t.localRotation(), Quaternion::Euler(euler), speed));
}

}  // namespace

void Functions::TransformSlerp(eng::Transform* transform, const Vector3& target, float speed) {
  if (!transform) return;
  SlerpTo(*transform, LookEuler(*transform, target), speed);
}

// The goal takes only x from the look rotation and keeps the transform's present y and z; the Y
// and Z variants work the same way on their own component.
void Functions::TransformSlerpX(eng::Transform* transform, const Vector3& target, float speed) {
  if (!transform) return;
  Vector3 e = transform->localEulerAngles();
  e.x = LookEuler(*transform, target).x;
  SlerpTo(*transform, e, speed);
}

void Functions::TransformSlerpY(eng::Transform* transform, const Vector3& target, float speed) {
  if (!transform) return;
  Vector3 e = transform->localEulerAngles();
  e.y = LookEuler(*transform, target).y;
  SlerpTo(*transform, e, speed);
}

void Functions::TransformSlerpZ(eng::Transform* transform, const Vector3& target, float speed) {
  if (!transform) return;
  Vector3 e = transform->localEulerAngles();
  e.z = LookEuler(*transform, target).z;
  SlerpTo(*transform, e, speed);
}

// The reach is counted from the raised start: rise 2 and reach 10 search down to 8 below pos. The
// hit may lie above pos, and a miss looks the same as ground exactly at pos.
Vector3 Functions::RayPos(const Vector3& pos, int rise, int reach) {
  eng::RaycastHit hit;
  const Vector3 from(pos.x, pos.y + static_cast<float>(rise), pos.z);
  if (eng::Physics::Raycast(from, Vector3::down(), &hit, static_cast<float>(reach))) return hit.point;
  return pos;
}

// ---- drop-downs and canvas rectangles ----

eng::DropdownOption FunctionDropDown::Add(const std::string& text, const eng::AssetRef<eng::Sprite>& image) {
  return eng::DropdownOption{text, image};
}

void FunctionRectTransformParams::SetLeft(eng::RectTransform* rt, float value) {
  if (rt) rt->SetOffsetMin(Vector2(value, rt->offsetMin().y));
}

// The value is an inset, while offsetMax grows to the right and upwards, hence the minus here and
// in SetTop: 20 is stored as -20.
void FunctionRectTransformParams::SetRight(eng::RectTransform* rt, float value) {
  if (rt) rt->SetOffsetMax(Vector2(-value, rt->offsetMax().y));
}

void FunctionRectTransformParams::SetTop(eng::RectTransform* rt, float value) {
  if (rt) rt->SetOffsetMax(Vector2(rt->offsetMax().x, -value));
}

void FunctionRectTransformParams::SetBottom(eng::RectTransform* rt, float value) {
  if (rt) rt->SetOffsetMin(Vector2(rt->offsetMin().x, value));
}
