// The field battle's horizon castle as the player sees it from the battle ground: the
// silhouette is shown at a random yaw, so at every yaw it must read as one whole castle of
// about its full width, not a sliver or a few stray lines. Draws the Fight_forest scene's
// own castle in a real window; needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle/game/scenery/sc_landscape.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
namespace Window = eng::Window;

class HorizonCastleWindowTest : public test::BattlefieldWindowFixture {};

TEST_F(HorizonCastleWindowTest, CastleReadsWholeAtEveryYaw) {
  eng::Random::InitState(1);
  auto loaded = eng::LoadSceneFile("scenes/Fight_forest.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  auto* fon = eng::Runtime::Get().FindObjectOfType<sc_fon_castle>();
  ASSERT_NE(fon, nullptr);
  ASSERT_TRUE(fon->mesh_castle && fon->mesh_ground && fon->child);

  // Only the castle against a plain sky, so every pixel that is not sky is castle.
  for (const auto& o : eng::Runtime::Get().objects())
    if (o && !o->transform().parent() && o.get() != fon->gameObject()) o->SetActive(false);
  fon->mesh_ground->gameObject()->SetActive(false);
  eng::RenderSettings::fog = false;
  const eng::Color sky(0, 0, 1, 1);

  // Shown as the terrain shows it: silhouette 2 (no hand-over record), scale 1.5.
  fon->Activate(2, {}, 1.5f);
  ASSERT_TRUE(fon->mesh_castle->gameObject()->activeInHierarchy());
  eng::Transform* castle = fon->mesh_castle->transform();

  // From the middle of the battle ground, a soldier's eye height, looking at the castle.
  const Vector3 base = fon->transform()->position();
  eng::Object* cam = eng::Runtime::Get().CreateObject("castle camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 2, 0});
  cam->transform().LookAt(base + Vector3{0, 20, 0});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 20;
  camera->farClipPlane = 2000;
  camera->clearFlags = eng::CameraClearFlags::SolidColor;
  camera->backgroundColor = sky;

  // The silhouette's face is 60 m wide before the scale: its width seen square on.
  const float half = 30 * fon->child->localScale().x;
  const int face_px = static_cast<int>(camera->WorldToScreenPoint(base + Vector3{half, 0, 0}).x -
                                       camera->WorldToScreenPoint(base - Vector3{half, 0, 0}).x);
  ASSERT_GT(face_px, 100);

  const float yaws[] = {0, 30, 45, 90, 135, 180, 200, 270, 315, 359};
  for (const float yaw : yaws) {
    SCOPED_TRACE("yaw " + std::to_string(static_cast<int>(yaw)));
    Vector3 e = castle->localEulerAngles();
    e.y = yaw;
    castle->SetLocalEulerAngles(e);
    Window::Frame(1.0 / 30);
    const eng::Image img = Capture("horizon_castle_" + std::to_string(static_cast<int>(yaw)) + ".png");
    ASSERT_EQ(img.width, kWidth);

    // Per column, how many pixels are castle (at least half the silhouette's ink over the sky), and in how
    // many pieces: the silhouette's columns each stand in one piece on the wall's foot.
    std::vector<int> column(static_cast<size_t>(kWidth), 0);
    int split_columns = 0;
    for (int x = 0; x < kWidth; ++x) {
      int pieces = 0;
      bool inside = false;
      for (int y = 0; y < kHeight; ++y) {
        const uint32_t p = img.Rgba(x, y);
        // Half ink or more: the faint fringe along an edge is neither.
        const int r = static_cast<int>(p >> 24), g = static_cast<int>(p >> 16 & 255), b = static_cast<int>(p >> 8 & 255);
        const bool castle_px = r + g > 60 || b < 160;
        if (castle_px) ++column[static_cast<size_t>(x)];
        if (castle_px && !inside) ++pieces;
        inside = castle_px;
      }
      if (pieces > 1) ++split_columns;
    }
    // The runs of castle columns (two pixels or more, so filtering fringes do not count).
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < kWidth; ++x) {
      if (column[static_cast<size_t>(x)] < 2) continue;
      if (runs.empty() || runs.back().second != x - 1)
        runs.emplace_back(x, x);
      else
        runs.back().second = x;
    }
    ASSERT_FALSE(runs.empty()) << "no castle drawn";
    // One piece, no thin lines or blocks apart from it, at least about a face's width.
    EXPECT_EQ(runs.size(), 1u) << "the silhouette falls into " << runs.size() << " pieces";
    const int width = runs.back().second - runs.front().first + 1;
    // A column along a tower's upright edge is half covered and may break once; a line or
    // block over the silhouette breaks a whole stretch of columns.
    EXPECT_LE(split_columns, width / 50) << "lines or blocks above the silhouette";
    EXPECT_GE(width, face_px * 9 / 10) << "a sliver: " << width << " px of a " << face_px << " px face";
    EXPECT_LE(width, face_px * 3 / 2) << width << " px of a " << face_px << " px face";
  }
}

}  // namespace
