#pragma once
// Developer drawing: the wire spheres, cubes, lines and rays that editing aids draw
// (markers, path graphs, areas). A component declares a method "OnDrawGizmos" (and
// "OnDrawGizmosSelected" for when its object is selected) with its other methods; Collect
// calls them and keeps what they drew. Headless that list is all there is; the window
// draws it over the cameras only while the developer flag is on (`banneret --gizmos`).
// docs/architecture.md, "Rendering".
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/geometry.h"

namespace eng {

enum class GizmoKind { Line, WireSphere, WireCube, Sphere, Cube };

// One drawn shape, in the space of `matrix` (Gizmos::matrix when it was drawn).
struct GizmoItem {
  GizmoKind kind = GizmoKind::Line;
  Color color;
  Matrix4x4 matrix;
  Vector3 from, to;                   // a line's ends
  Vector3 center;                     // spheres and cubes
  Vector3 size;                       // cubes
  float radius = 0;                   // spheres
  const Component* source = nullptr;  // whose call drew it; valid until objects change
};

// A world-space line of a backend's line list.
struct GizmoLine {
  Vector3 from, to;
  Color color;
};

namespace Gizmos {

// What the draw calls use; set back to white and the identity before each component's call.
inline Color color = Color::white();
inline Matrix4x4 matrix = Matrix4x4::identity();

void DrawLine(const Vector3& from, const Vector3& to);
// From `from` to from + direction (not normalised).
void DrawRay(const Vector3& from, const Vector3& direction);
void DrawRay(const Ray& ray);
void DrawWireSphere(const Vector3& center, float radius);
void DrawSphere(const Vector3& center, float radius);
void DrawWireCube(const Vector3& center, const Vector3& size);
void DrawCube(const Vector3& center, const Vector3& size);

// Runs the drawing calls of every enabled component on an active object (in creation
// order) and returns what they drew; each call is guarded like a frame call. Draw calls
// made outside Collect are dropped. The list stays until the next Collect.
const std::vector<GizmoItem>& Collect();
const std::vector<GizmoItem>& Items();

// The selection: OnDrawGizmosSelected is called for these objects too.
void Select(Object* object);
void Deselect(Object* object);
void ClearSelection();

// The developer flag: the window draws the list only while it is on. Kept across resets,
// like the window.
bool enabled();
void SetEnabled(bool on);

// An item as world-space lines: a sphere as three circles, a cube as its twelve edges.
void AppendLines(const GizmoItem& item, std::vector<GizmoLine>& out);
// Every item of the last Collect as lines.
std::vector<GizmoLine> Lines();

}  // namespace Gizmos
}  // namespace eng
