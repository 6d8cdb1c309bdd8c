/*
 * A picture is made in one of two ways, and both end in Picture, which copies a render target into
 * an opaque texture. CreateAvatar renders main_camera on demand into a target of its own, while
 * OnGUI serves a pending shot from this object's camera, reading its target or falling back to
 * CreateAvatar. Both bound the size with CheckedSize first, so Picture gets sides of at least 1.
 */
#include "battle/characters/animation/sc_avatar_creator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/window/render_texture.h"

void sc_avatar_creator::CheckedSize(int& w, int& h) const {
  // A side of 0 becomes 1 and 5000 becomes 4096. The fields keep their values, so the warning
  // comes with each picture taken.
  w = std::clamp(size_x, 1, kMaxSize);
  h = std::clamp(size_y, 1, kMaxSize);
  if (w != size_x || h != size_y)
    eng::LogWarning("avatar picture of " + std::to_string(size_x) + " x " + std::to_string(size_y) + " on " +
                    eng::DumpName(gameObject()) + " taken at " + std::to_string(w) + " x " + std::to_string(h));
}

eng::AssetRef<eng::Texture> sc_avatar_creator::Picture(eng::RenderTexture& target, int w, int h) {
  const eng::Image image = target.Read();
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  // Only the area common to both is copied, row by row because the row lengths may differ. A 100
  // pixel wide image in a 128 pixel wide picture leaves columns 100 to 127 black.
  const int cw = std::min(w, image.width), ch = std::min(h, image.height);
  for (int y = 0; y < ch; ++y)
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4, static_cast<size_t>(cw) * 4,
                rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
  // A colour picture without transparency.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return eng::Resources::CreateTexture(w, h, std::move(rgba));
}

void sc_avatar_creator::CreateAvatar() {
  eng::Camera* camera = main_camera.get();
  if (!camera) {
    eng::LogWarning("avatar picture on " + eng::DumpName(gameObject()) + ": no camera to render");
    return;
  }
  int w = 0, h = 0;
  CheckedSize(w, h);
  auto target = std::make_shared<eng::RenderTexture>(w, h, false);
  // Holding the old target here keeps it alive while the camera points at the temporary one.
  std::shared_ptr<eng::RenderTexture> before = camera->targetTexture;
  camera->targetTexture = target;
  camera->Render();
  texture = Picture(*target, w, h);
  // The camera goes back to where it drew before; the off-screen target goes with its handle.
  camera->targetTexture = std::move(before);
  // OnGUI draws the picture right after a call from there, so the screen has to be bound again by
  // then.
  eng::RenderTexture::BindScreen();
}

void sc_avatar_creator::Update() {
  if (eng::Settings::GetInt(kDeveloperKeys) == 1 && eng::Input::GetKeyDown(eng::KeyCode::Q)) CreateAvatar();
}

void sc_avatar_creator::OnGUI() {
  // The GUI pass follows the cameras' drawing, so this object's camera has drawn by now.
  if (shot) {
    // Cleared first, so the request is used up even when this object has no camera.
    shot = false;
    if (eng::Camera* own = GetComponent<eng::Camera>()) {
      int w = 0, h = 0;
      CheckedSize(w, h);
      if (eng::RenderTexture* drawn = own->targetTexture.get()) {
        texture = Picture(*drawn, w, h);
      } else {
        // The screen cannot be read back: draw the same view once more off screen.
        eng::Ref<eng::Camera> kept = main_camera;
        // CreateAvatar renders whatever main_camera holds, so this object's camera is lent to that
        // field for one call and the earlier one is put back.
        main_camera = own;
        CreateAvatar();
        main_camera = kept;
      }
    }
  }
  if (texture) eng::GUI::DrawTexture(eng::Rect(0, 0, kShownSize, kShownSize), texture);
}

void sc_avatar_creator::Reflect(eng::TypeBuilder<sc_avatar_creator>& t) {
  using T = sc_avatar_creator;
  t.Field("main_camera", &T::main_camera)
      .Field("texture", &T::texture)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("shot", &T::shot)
      .Method("CreateAvatar", &T::CreateAvatar);
}
ENG_DEFINE_COMPONENT(sc_avatar_creator)
