// The castle gate as a player sees it: standing, its leaves fill the gateway; after a lethal
// blow they lie as debris on the ground and the gateway shows what is behind it.
#include <gtest/gtest.h>

#include "battle/siege/sc_gate.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class GateWindowTest : public test::BattlefieldWindowFixture {
 protected:
  // Pixels that are not the sky inside the gateway's upper part, where only the leaves stand.
  int Filled(const eng::Image& img, const eng::Camera& cam) const {
    const Vector3 lo = cam.WorldToScreenPoint({-1.8f, 2.5f, 0});
    const Vector3 hi = cam.WorldToScreenPoint({1.8f, 4.5f, 0});
    int n = 0;
    for (int y = kHeight - static_cast<int>(hi.y); y < kHeight - static_cast<int>(lo.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
        n += test::Near(img.Rgba(x, y), test::Rgba(0, 0, 255), 40) ? 0 : 1;
    return n;
  }
};

TEST_F(GateWindowTest, ALethalBlowLeavesTheGatewayOpenAndTheLeavesAsDebris) {
  eng::RenderSettings::fog = false;
  eng::Object* ground = eng::Runtime::Get().CreateObject("ground");
  ground->AddComponent<eng::BoxCollider>()->size = {60, 1, 60};
  ground->transform().SetPosition({0, -0.5f, 0});
  eng::Object* sun = eng::Runtime::Get().CreateObject("sun");
  sun->transform().SetRotation(eng::Quaternion::LookRotation({0.3f, -1, 0.6f}));
  sun->AddComponent<eng::Light>();
  eng::Object* cam_o = eng::Runtime::Get().CreateObject("camera");
  cam_o->tag = "MainCamera";
  cam_o->transform().SetPosition({0, 3, -14});
  cam_o->transform().LookAt({0, 2.8f, 0});
  auto* cam = cam_o->AddComponent<eng::Camera>();
  cam->fieldOfView = 40;
  cam->clearFlags = eng::CameraClearFlags::SolidColor;
  cam->backgroundColor = eng::Color(0, 0, 1, 1);

  eng::Object* o = eng::Resources::InstantiateTemplate("figures/siege/gate");
  ASSERT_NE(o, nullptr);
  o->SetActive(true);
  auto* gate = o->GetComponent<sc_gate>();
  ASSERT_NE(gate, nullptr);
  for (int i = 0; i < 5; ++i) eng::Window::Frame(1.0 / 30);
  const eng::Image standing = Capture("gate_standing.png");
  const int before = Filled(standing, *cam);

  gate->Damage(static_cast<float>(gate->health_max * 2), {}, 0, nullptr);
  ASSERT_TRUE(gate->death);
  for (int i = 0; i < 45; ++i) eng::Window::Frame(1.0 / 30);
  const eng::Image fallen = Capture("gate_fallen.png");
  const int after = Filled(fallen, *cam);
  EXPECT_GT(before, 0);
  EXPECT_LT(after, before / 3) << "standing " << before << ", fallen " << after;
}

}  // namespace BANNERET_UNIT
