// Cameras: world, viewport and screen points for perspective and orthographic views
// (pixels from the bottom left, z the distance in front), rays through screen points, the
// main camera and the camera list.
#include <cmath>

#include "engine/window/render_texture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Camera;
using eng::Quaternion;
using eng::Vector3;

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

class RenderCameraTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(800, 600);
  }
  Camera* MakeCamera(const Vector3& position, const Vector3& euler = {}, const char* tag = "Untagged") {
    eng::Object* o = Make("camera");
    o->tag = tag;
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

// 800 x 600; the perspective camera at the origin looking along +z with a 90 degree field
// of view, so the top edge at distance d is d up and the right edge d x 4/3 across; the
// orthographic one (size 5) 10 back, its right edge 5 x 4/3 across.
TEST_F(RenderCameraTest, WorldToScreenTable) {
  struct Case {
    const char* what;
    bool orthographic;
    Vector3 world;
    Vector3 screen;
  };
  const float r = 10.0f * 4 / 3;
  const Case cases[] = {
      {"ahead", false, {0, 0, 10}, {400, 300, 10}},
      {"top edge", false, {0, 10, 10}, {400, 600, 10}},
      {"bottom left corner", false, {-r, -10, 10}, {0, 0, 10}},
      {"right edge", false, {r, 0, 10}, {800, 300, 10}},
      {"beyond the right edge", false, {2 * r, 0, 10}, {1200, 300, 10}},
      {"half way up, nearer", false, {0, 2.5f, 5}, {400, 450, 5}},
      {"behind: z below 0, mirrored", false, {5, 0, -10}, {250, 300, -10}},
      {"behind the eye", false, {0, 0, -10}, {400, 300, -10}},
      {"ortho centre", true, {0, 0, 0}, {400, 300, 10}},
      {"ortho top edge", true, {0, 5, 0}, {400, 600, 10}},
      {"ortho right edge, far", true, {5.0f * 4 / 3, 0, 90}, {800, 300, 100}},
      {"ortho off centre", true, {2, -2.5f, 5}, {400 + 2 / (5.0f * 4 / 3) * 400, 150, 15}},
      {"ortho behind: not mirrored", true, {2, 0, -20}, {400 + 2 / (5.0f * 4 / 3) * 400, 300, -10}},
  };
  Camera* persp = MakeCamera({0, 0, 0});
  persp->fieldOfView = 90;
  Camera* ortho = MakeCamera({0, 0, -10});
  ortho->orthographic = true;
  ortho->orthographicSize = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = c.orthographic ? ortho : persp;
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 2e-3f);
    Vector3 vp = cam->WorldToViewportPoint(c.world);
    ExpectNear(vp, {c.screen.x / 800, c.screen.y / 600, c.screen.z}, 1e-5f);
  }
}

// A turned camera, and one drawing only the right half of the screen.
TEST_F(RenderCameraTest, PoseAndViewportRect) {
  Camera* cam = MakeCamera({1, 2, 3}, {0, 90, 0});  // looking along +x
  ExpectNear(cam->WorldToScreenPoint({11, 2, 3}), {400, 300, 10});
  ExpectNear(cam->WorldToScreenPoint({11, 2, 2}), {400 + 400 / std::tan(30 * eng::Mathf::Deg2Rad) / 10 * 0.75f, 300, 10}, 0.05f);

  Camera* half = MakeCamera({0, 0, 0});
  half->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(half->pixelWidth(), 400);
  EXPECT_EQ(half->pixelHeight(), 600);
  EXPECT_NEAR(half->aspect(), 400.0f / 600.0f, 1e-6);
  ExpectNear(half->WorldToScreenPoint({0, 0, 10}), {600, 300, 10});
  // A rect past the screen is clamped to it.
  half->rect = {0.5f, -0.5f, 1, 1};
  EXPECT_EQ(half->pixelRect(), (eng::Rect{400, 0, 400, 300}));
  // A target texture gives the pixel size instead of the screen.
  half->rect = {0, 0, 1, 1};
  half->targetTexture = std::make_shared<eng::RenderTexture>(128, 64);
  EXPECT_EQ(half->pixelWidth(), 128);
  EXPECT_EQ(half->pixelHeight(), 64);
  ExpectNear(half->WorldToScreenPoint({0, 0, 10}), {64, 32, 10});
}

// Screen to world and back lands on the same point, and a ray through a screen point
// passes through every world point that projects there.
TEST_F(RenderCameraTest, ScreenToWorldAndRaysRoundTrip) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* cam = MakeCamera({3, 4, -5}, {20, -30, 5});
    cam->orthographic = orthographic;
    cam->orthographicSize = 7;
    cam->fieldOfView = 50;
    const Vector3 points[] = {{400, 300, 10}, {0, 0, 1}, {800, 600, 55}, {123, 456, 3.5f}};
    for (const Vector3& s : points) {
      Vector3 world = cam->ScreenToWorldPoint(s);
      ExpectNear(cam->WorldToScreenPoint(world), s, 2e-2f);
      eng::Ray ray = cam->ScreenPointToRay(s);
      EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
      // The ray starts on the near plane.
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-3);
      for (float t : {0.0f, 5.0f, 40.0f}) {
        Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(t));
        EXPECT_NEAR(back.x, s.x, 2e-2);
        EXPECT_NEAR(back.y, s.y, 2e-2);
      }
    }
  }
}

TEST_F(RenderCameraTest, FrustumPlanesPointInwards) {
  Camera* cam = MakeCamera({0, 0, 0});
  cam->nearClipPlane = 1;
  cam->farClipPlane = 100;
  const eng::FrustumPlanes planes = cam->frustumPlanes();
  struct Case {
    Vector3 point;
    bool inside;
  } cases[] = {{{0, 0, 50}, true}, {{0, 0, 0.5f}, false}, {{0, 0, 101}, false}, {{0, 0, -5}, false},
               {{60, 0, 50}, false}, {{0, 40, 50}, false}, {{0, -20, 50}, true}};
  for (const Case& c : cases) {
    bool in = true;
    for (const eng::Plane& p : planes) in = in && p.GetDistanceToPoint(c.point) >= 0;
    EXPECT_EQ(in, c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

TEST_F(RenderCameraTest, MainCameraAndTheList) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera({0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);  // not tagged
  Camera* first = MakeCamera({0, 0, 0}, {}, "MainCamera");
  Camera* second = MakeCamera({0, 0, 0}, {}, "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);

  plain->depth = 5;
  first->depth = -1;
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, second, plain}));
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  eng::Destroy(first->gameObject());
  Frames(1);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
}

}  // namespace
