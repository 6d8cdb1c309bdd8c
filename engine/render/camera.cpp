// Cameras: the enabled list, pixel sizes, matrices and point conversions.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/screen.h"
#include "engine/render/internal.h"
#include "engine/window/render_texture.h"

namespace eng {

// ---- the enabled list ----

std::vector<Camera*>& CameraList::Enabled() {
  // Holds plain pointers and owns nothing, so each camera must leave the list before it dies. Kept
  // sorted by serial_, which main() and allCameras() rely on.
  static std::vector<Camera*> list;
  return list;
}

uint64_t CameraList::NextSerial() {
  static uint64_t next = 1;
  return next++;
}

void CameraList::Add(Camera* c) {
  auto& list = Enabled();
  // Adding a camera twice changes nothing.
  if (std::find(list.begin(), list.end(), c) != list.end()) return;
  // Inserts by creation order, not enabling order: with serials 1 and 4 listed, enabling 3 gives
  // 1, 3, 4. A camera switched off and on again thus returns to its old place.
  auto at = std::upper_bound(list.begin(), list.end(), c,
                             [](const Camera* a, const Camera* b) { return a->serial_ < b->serial_; });
  list.insert(at, c);
}

// Does nothing for a camera not in the list, so OnDisable and the destructor may both call it.
void CameraList::Remove(Camera* c) { std::erase(Enabled(), c); }

// ---- Camera ----

Camera::Camera() : serial_(CameraList::NextSerial()) {}

Camera::~Camera() { CameraList::Remove(this); }

void Camera::OnEnable() { CameraList::Add(this); }
void Camera::OnDisable() { CameraList::Remove(this); }

Camera* Camera::main() {
  for (Camera* c : CameraList::Enabled())
    if (c->gameObject()->tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, since the shared list must stay in creation order. The stable sort keeps that
  // order among equal depths: depths 0, -1, 0 for serials 1, 2, 3 come out as 2, 1, 3.
  std::vector<Camera*> out = CameraList::Enabled();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::allCamerasCount() { return static_cast<int>(CameraList::Enabled().size()); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
  const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
  // Clamps the edges, not the size, so a viewport hanging over the side loses the hidden part: x =
  // -0.25 with width 0.5 on 800 pixels gives 0 to 0.25, or 200 pixels. A negative width ends up as
  // zero.
  const float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
  const float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  Rect r = pixelRect();
  // An empty viewport gives 1 rather than a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = *transform();
  // The world is left-handed looking down +z; camera space looks down -z.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic)
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

FrustumPlanes Camera::frustumPlanes() const { return GeometryUtility::CalculateFrustumPlanes(worldToClipMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // Behind a perspective camera w is negative and the point comes out mirrored, as the
  // usual engine gives it; z tells the caller.
  const float w = clip.w != 0.0f ? clip.w : 1.0f;
  // Maps -1..1 after the divide to 0..1, so the centre is 0.5. The z comes from camera space,
  // negated to count forwards, and not from the clip depth.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Rect r = pixelRect();
  // A viewport without width or height gives 0 on that axis instead of dividing by zero.
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Reverses WorldToViewportPoint by scaling the point to the view's half size at distance z. With a
// field of view of 90 and z = 10, half_h is 10, so y = 1 lies 10 units above the axis. An
// orthographic view has the same half size at every distance.
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const float d = v.z;
  float half_h, half_w;
  if (orthographic) {
    half_h = orthographicSize;
    half_w = orthographicSize * aspect();
  } else {
    half_h = d * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    half_w = half_h * aspect();
  }
  // Built in the transform's own space, where forward is +z, so the z flip of worldToCameraMatrix
  // has no place here. Scale is left out, as it is there.
  const Vector3 local((2.0f * v.x - 1.0f) * half_w, (2.0f * v.y - 1.0f) * half_h, d);
  const Transform& t = *transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // Replaces the caller's z with the near distance, so the ray starts on the near plane.
  const Vector3 on_near = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(on_near, transform()->forward());
  return Ray(on_near, on_near - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() {
  CameraDrawList list;
  Rendering::BuildDrawList(*this, list);
  // The list is a local, so a backend that needs it after the call must copy it.
  if (auto& backend = detail::RenderWorld::Get().backend) backend(*this, list);
}

}  // namespace eng
