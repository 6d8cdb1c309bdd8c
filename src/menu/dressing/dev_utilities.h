#pragma once
// Developer and presentation tools the scenes carry: a drag-to-turn camera viewer with a
// scene switch, a free-flying screenshot camera, and a combiner that merges the meshes under
// an object into one mesh per material.
#include <string>

#include "engine/core/object.h"
#include "engine/math/vector.h"

class AppControls : public eng::Behaviour {
  ENG_COMPONENT(AppControls, eng::Behaviour)
 public:
  std::string sceneName;  // what LoadNextScene loads
  bool cameraControl = false;
  eng::Ref<eng::Transform> camera;
  eng::Vector3 lastPosition;  // the pointer at the last frame of a drag; zero: no drag

  void Awake() override;
  void Update() override;
  // A drag across the whole screen turns the camera by one radian.
  void RotateCamera();
  void LoadNextScene();
  static void Reflect(eng::TypeBuilder<AppControls>& t);
};

// Flies on W, S, A, D (Left Shift: four times as fast forward and back) and writes a PNG of
// the screen on Q into the data folder's "Screens", numbered by the stored "ScreenshotIndex".
class TakeScreenshot : public eng::Behaviour {
  ENG_COMPONENT(TakeScreenshot, eng::Behaviour)
 public:
  // The folder, under the data folder; the file name must stay inside it.
  static constexpr const char* customPath = "Screens/";

  bool controlable = false;
  float moveSpeed = 1;
  int resolution = 3;  // size factor of the picture
  std::string imageName = "Screenshot_";
  bool resetIndex = false;
  int index = 0;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  // The file the next picture goes to, relative to the data folder; empty (logged) when
  // imageName would lead out of the folder.
  std::string NextFile() const;
  static void Reflect(eng::TypeBuilder<TakeScreenshot>& t);
};

// Merges the meshes below its object, one "Combined mesh" per material under a new
// "CombinedMeshes" object; the sources are left as they were. Our strips are plain triangle
// lists, so generateTriangleStrips changes nothing.
class MeshCombiner : public eng::Behaviour {
  ENG_COMPONENT(MeshCombiner, eng::Behaviour)
 public:
  bool generateTriangleStrips = true;
  bool create_collider = true;
  eng::Object* Combine();
  static void Reflect(eng::TypeBuilder<MeshCombiner>& t);
};
