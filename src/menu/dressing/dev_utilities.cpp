/*
 * Lets a user turn a camera by dragging, fly an object with the keys, save numbered screenshots
 * and merge meshes. The drag lives in lastPosition from frame to frame, with the zero vector
 * meaning that no drag is going on. The screenshot number is kept in the settings, so numbering
 * carries on after a restart unless resetIndex is set. The Reflect functions at the end publish
 * fields and methods to the engine by name.
 */
#include "menu/dressing/dev_utilities.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/render/procedural.h"
#include "engine/window/capture.h"

using eng::Input::GetKey;
using eng::KeyCode;

void AppControls::Awake() { eng::Application::SetTargetFrameRate(60); }

// On the frame of the press lastPosition equals the current position, so the view does not jump;
// on release it is cleared before the rotation test.
void AppControls::Update() {
  if (!cameraControl) return;
  if (eng::Input::GetMouseButtonDown(0)) {
    // A press on an interface element (or while a field holds the keys) is the element's.
    const eng::Vector3 m = eng::Input::mousePosition();
    if (eng::CanvasSystem::RaycastAll({m.x, m.y}).empty() && !eng::UI::EventSystem::currentSelected()) lastPosition = m;
  }
  if (eng::Input::GetMouseButtonUp(0)) lastPosition = eng::Vector3::zero();
  if (lastPosition != eng::Vector3::zero()) RotateCamera();
}

// A drag across the full width turns the view by one radian, whatever the resolution: 192 pixels
// on a 1920 wide screen give 0.1 radian, about 5.7 degrees.
void AppControls::RotateCamera() {
  const eng::Vector3 now = eng::Input::mousePosition();
  const float dx = now.x - lastPosition.x, dy = now.y - lastPosition.y;
  if (eng::Transform* c = camera.get()) {
    constexpr float kDegreesPerRadian = 57.29578f;
    // At least 1, so a screen size of zero cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, eng::Screen::width()));
    const float h = static_cast<float>(std::max(1, eng::Screen::height()));
    c->Rotate(transform()->up(), -dx / w * kDegreesPerRadian, eng::Space::World);
    // Uses the camera's right axis as it stands after the sideways turn above, so the order of the
    // two calls matters.
    c->Rotate(c->right(), dy / h * kDegreesPerRadian, eng::Space::World);
  }
  // Each frame must measure from the last one; otherwise the whole drag would be applied again
  // every frame.
  lastPosition = now;
}

void AppControls::LoadNextScene() {
  if (sceneName.empty() || !eng::SceneManager::LoadScene(sceneName)) eng::LogWarning("AppControls: no scene \"" + sceneName + "\" to load");
}

// The reset has to come before the read, or the old number would still be used.
void TakeScreenshot::Awake() {
  if (resetIndex) eng::Settings::SetInt("ScreenshotIndex", 0);
  index = eng::Settings::GetInt("ScreenshotIndex");
}

void TakeScreenshot::Update() {
  if (!controlable) return;
  eng::Transform* t = transform();
  const float step = moveSpeed * eng::Time::deltaTime();
  // Shift speeds up forward and back only. With moveSpeed 2 and a frame of 0.02 seconds the step
  // is 0.04, or 0.16 with Shift.
  const float fast = GetKey(KeyCode::LeftShift) ? 4.0f : 1.0f;
  if (GetKey(KeyCode::W)) t->Translate(eng::Vector3::forward() * (step * fast));
  if (GetKey(KeyCode::S)) t->Translate(eng::Vector3::back() * (step * fast));
  // A wins when both side keys are held, while W and S together cancel out.
  if (GetKey(KeyCode::A))
    t->Translate(eng::Vector3::left() * step);
  else if (GetKey(KeyCode::D))
    t->Translate(eng::Vector3::right() * step);
}

// An empty result means the name was refused, and LateUpdate then takes no picture. With imageName
// "shot" and index 7 the name ends in "shot7.png".
std::string TakeScreenshot::NextFile() const {
  // A name part with a folder step could write anywhere in the data folder or past it.
  if (imageName.find_first_of("/\\:") != std::string::npos || imageName.find("..") != std::string::npos) {
    eng::LogError("TakeScreenshot: the picture name \"" + imageName + "\" must not name a folder; no screenshot");
    return {};
  }
  return std::string(customPath) + imageName + std::to_string(index) + ".png";
}

// Does not look at controlable, so Q works even when movement is off.
void TakeScreenshot::LateUpdate() {
  if (!eng::Input::GetKeyDown(KeyCode::Q)) return;
  const std::string file = NextFile();
  if (file.empty()) return;
  eng::ScreenCapture::CaptureScreenshot(file, resolution);
  // `saved` keeps the number used in the file name for the message, while the settings get the
  // next free one: after picture 7 they hold 8.
  const int saved = index++;
  eng::Settings::SetInt("ScreenshotIndex", index);
  eng::LogWarning(std::string("Screenshot saved: ") + customPath + " --- " + imageName + std::to_string(saved));
}

eng::Object* MeshCombiner::Combine() { return eng::Procedural::CombineMeshes(*gameObject(), create_collider); }

void AppControls::Reflect(eng::TypeBuilder<AppControls>& t) {
  using T = AppControls;
  t.Field("sceneName", &T::sceneName)
      .Field("cameraControl", &T::cameraControl)
      .Field("camera", &T::camera)
      .Method("LoadNextScene", &T::LoadNextScene);
}
ENG_DEFINE_COMPONENT(AppControls)

void TakeScreenshot::Reflect(eng::TypeBuilder<TakeScreenshot>& t) {
  using T = TakeScreenshot;
  // `index` is not published, as Awake reads it from the settings.
  t.Field("controlable", &T::controlable)
      .Field("moveSpeed", &T::moveSpeed)
      .Field("resolution", &T::resolution)
      .Field("imageName", &T::imageName)
      .Field("resetIndex", &T::resetIndex);
}
ENG_DEFINE_COMPONENT(TakeScreenshot)

void MeshCombiner::Reflect(eng::TypeBuilder<MeshCombiner>& t) {
  using T = MeshCombiner;
  t.Field("generateTriangleStrips", &T::generateTriangleStrips)
      .Field("create_collider", &T::create_collider);
}
ENG_DEFINE_COMPONENT(MeshCombiner)
