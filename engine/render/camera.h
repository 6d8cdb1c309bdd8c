#pragma once
// Cameras: perspective or orthographic views with near and far planes, a viewport, a depth
// order, clear flags and a layer mask, and the conversions between world, viewport and
// screen points. Screen points are pixels from the bottom left of the screen (engine/gui/
// screen.h) or of the camera's target texture; their z is the distance in front of the
// camera along its forward axis, negative behind it. Viewport points are 0..1 of the
// camera's own rectangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace eng {

class Material;
class RenderTexture;  // engine/window/render_texture.h

enum class CameraClearFlags {
  Skybox = 1,      // the sky material of RenderSettings, else the background colour
  SolidColor = 2,  // the background colour
  Depth = 3,       // only depth: draws over what the cameras before it drew
  Nothing = 4,
};

class Camera : public Behaviour {
  ENG_COMPONENT(Camera, Behaviour)
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees (perspective)
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};  // the viewport, 0..1 of the screen or target
  float depth = 0;        // cameras draw in rising depth (ties in creation order)
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  LayerMask cullingMask{~0};  // the layers it draws and sees
  // Drawn into instead of the screen, and its size in place of the screen's; empty: the
  // screen. Shared, so a camera never draws into a freed target.
  std::shared_ptr<RenderTexture> targetTexture;
  // Ratio of width to height; 0 follows the pixel rectangle.
  float aspectOverride = 0;

  // The enabled camera on an active object tagged "MainCamera" (the first made), or null.
  static Camera* main();
  // Enabled cameras on active objects, by depth (ties in creation order).
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  // ---- sizes ----
  // The viewport in pixels of the screen or target (the rect clamped to 0..1).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // ---- matrices ----
  // World to camera space, which looks down -z (the OpenGL convention), as the usual
  // engine's worldToCameraMatrix; scale of the transform is ignored.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  // Clip space, depth -1..1.
  Matrix4x4 projectionMatrix() const;
  // projection x worldToCamera.
  Matrix4x4 worldToClipMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  FrustumPlanes frustumPlanes() const;

  // ---- points ----
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // z is the distance in front of the camera of the point wanted.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point (z ignored): for a perspective camera from the
  // camera's position outwards, for an orthographic one along its forward axis.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Draws the camera now (into its target texture when set): headless this only builds
  // its draw list; a drawing backend (Rendering::SetBackend) turns it into pixels.
  void Render();

  static void Reflect(TypeBuilder<Camera>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = 0;  // creation order, for depth ties and main()
  friend struct CameraList;
};

}  // namespace eng
