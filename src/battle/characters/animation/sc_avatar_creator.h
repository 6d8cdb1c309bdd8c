#pragma once
// An authoring aid on a camera: renders the camera's view into a small picture (a soldier's
// avatar) and shows it at the top left of the screen. The key Q takes a picture only while
// the stored setting "developer_keys" is 1, so players never trigger it.
#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class RenderTexture;
}  // namespace eng

class sc_avatar_creator : public eng::Behaviour {
  ENG_COMPONENT(sc_avatar_creator, eng::Behaviour)
 public:
  static constexpr const char* kDeveloperKeys = "developer_keys";
  static constexpr int kMaxSize = 4096;     // sides beyond it are clamped
  static constexpr float kShownSize = 200;  // pixels on screen

  eng::Ref<eng::Camera> main_camera;
  eng::AssetRef<eng::Texture> texture;  // the last picture; none at start
  int size_x = 128;
  int size_y = 128;
  bool shot = false;  // take a picture once this object's camera has drawn

  // Renders main_camera once into an off-screen target of size_x x size_y and keeps it in texture.
  void CreateAvatar();

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<sc_avatar_creator>& t);

 private:
  // The picture's sides within 1..kMaxSize (logged when they were not).
  void CheckedSize(int& w, int& h) const;
  // The target's pixels as an opaque picture.
  static eng::AssetRef<eng::Texture> Picture(eng::RenderTexture& target, int w, int h);
};
