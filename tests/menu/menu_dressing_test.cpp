// The menu's moving background, the shuffled music, and the developer tools the scenes
// carry: the screenshot camera's flight, the viewer's drag and the mesh combiner.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/records/animation.h"
#include "data/records/units.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/render/material.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"
#include "menu/dressing/dev_utilities.h"
#include "menu/dressing/sc_menu_dressing.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Runs each menu component for a scripted number of frames of known length and compares the result
// with values worked out by hand. Each test builds its own objects with Make, sets their public
// fields and steps time with Frames(count, seconds), so movement is speed times the sum of those
// steps. The camera and viewer tests also push key and mouse events into the shared input feed.
// TearDown clears that feed before the base fixture ends, so that a test stopped halfway leaves no
// key held for the next one.
class MenuDressingTest : public test::ResourceContentTest {
 protected:
  void TearDown() override {
    eng::InputFeed::Clear();
    ResourceContentTest::TearDown();
  }
};

TEST_F(MenuDressingTest, DriftingCameraLoopsOverTwoHundredUnits) {
  auto* cam = Make("camera")->AddComponent<sc_menu_camera>();
  cam->transform()->SetPosition({3, 4, 199.9f});
  Frames(1, 0.1);  // 0.5 at the default speed 5
  // 199.9 + 0.5 is 200.4, which wraps to 0.4: the overshoot past 200 is carried over, not dropped
  // to 0.
  EXPECT_NEAR(cam->transform()->position().z, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(cam->transform()->position().x, 3);

  auto* sway = Make("sway")->AddComponent<sc_menu_camera2>();
  sway->transform()->SetLocalEulerAngles({10, 30, 0});
  sway->animate = false;
  Frames(20, 0.1);
  EXPECT_NEAR(sway->transform()->localEulerAngles().y, 30, 1e-3f);
  sway->animate = true;
  Frames(1, 0.1);
  EXPECT_NEAR(sway->transform()->localEulerAngles().x, 10, 1e-3f);
  // Only the yaw sways: the pitch is still 10, while the yaw has to be at least 0.001 away from
  // 30. The size of the swing is not checked.
  EXPECT_NE(std::abs(sway->transform()->localEulerAngles().y - 30) < 1e-3f, true);
}

TEST_F(MenuDressingTest, GroundBlocksComeBackAheadOnlyInsideTheWindow) {
  auto* loc = Make("location")->AddComponent<sc_menu_location>();
  // With no speed the strip stands still, so each block is judged at exactly the z given in its
  // case.
  loc->speed = 0;
  // The cases pin the edges of a window one unit deep: -50.0 is inside and -51.0 is outside. A
  // block that has already passed beyond -51, such as the one at -51.2, stays where it is.
  struct Case {
    float z;
    bool recycled;
  } cases[] = {{-50.3f, true}, {-50.0f, true}, {-51.2f, false}, {-49.9f, false}, {-51.0f, false}};
  std::vector<eng::Transform*> blocks;
  for (const Case& c : cases) {
    eng::Object* b = Make("block", loc->transform());
    b->transform().SetPosition({7, 1, c.z});
    loc->block.push_back(&b->transform());
    blocks.push_back(&b->transform());
  }
  eng::Object* ground = Make("ground", loc->transform());
  ground->transform().SetPosition({0, 0, -50.5f});
  loc->ground = &ground->transform();
  Frames(1, 0.01);
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(cases[i].z);
    const Vector3 p = blocks[i]->position();
    if (cases[i].recycled) {
      // A recycled block also loses its own x of 7 and y of 1, since the whole position is
      // replaced.
      EXPECT_EQ(p, Vector3(0, 0, 150));
    } else {
      EXPECT_FLOAT_EQ(p.z, cases[i].z);
    }
  }
  // The ground is shifted forward by 50 and keeps its remainder, -50.5 to -0.5, unlike the blocks,
  // which go to a fixed spot.
  EXPECT_NEAR(ground->transform().position().z, -0.5f, 1e-4f);
  // The strip itself slides back by speed x frame time.
  loc->speed = 10;
  Frames(1, 0.1);
  EXPECT_NEAR(loc->transform()->position().z, -1, 1e-4f);
}

TEST_F(MenuDressingTest, TreeTurnsAgainEachTimeItIsEnabled) {
  eng::Object* tree = Make("tree");
  auto* r = tree->AddComponent<rRotate_V2_Trees>();
  EXPECT_FALSE(r->enabled());
  // Headings are compared in whole hundredths of a degree, so 90.5 is stored as 9050. Adding the
  // component has already turned the tree once and switched the component off again, so this first
  // entry and the four below make five draws. Asking for four distinct ones allows a single
  // coincidence.
  std::set<int> headings{static_cast<int>(tree->transform().eulerAngles().y * 100)};
  for (int i = 0; i < 4; ++i) {
    r->SetEnabled(true);
    EXPECT_FALSE(r->enabled());
    headings.insert(static_cast<int>(tree->transform().eulerAngles().y * 100));
  }
  EXPECT_GE(headings.size(), 4u);  // random headings; five equal ones would mean no turn
}

TEST_F(MenuDressingTest, MusicPlaysEveryTrackOncePerCycleAfterTenSeconds) {
  eng::Settings::SetInt("music_volume", 50);
  auto* player = Make("Music")->AddComponent<musicScript>();
  player->type = EnumMusicType::Battle;
  player->audio_source = player->gameObject()->AddComponent<eng::AudioSource>();
  // The source must not start by itself, or the silent first seconds would say nothing about the
  // script's own delay.
  player->audio_source->play_on_awake = false;
  player->music = {std::make_shared<ClassAudioArray>(), std::make_shared<ClassAudioArray>()};
  for (const char* path : {"audio/click", "audio/blip", "audio/chord"}) {
    auto track = std::make_shared<ClassAudio>();
    track->audio.path = path;
    player->music[1]->audios.push_back(track);
  }
  // Silence for the first 10 s.
  Frames(99, 0.1);
  // 99 frames of 0.1 s make 9.9 s, just short of the start; the two frames that follow reach 10.1
  // s.
  EXPECT_FALSE(player->audio_source->isPlaying());
  EXPECT_FLOAT_EQ(player->audio_source->volume, 0.25f);
  Frames(2, 0.1);
  ASSERT_TRUE(player->audio_source->isPlaying());
  std::vector<std::string> played{player->current_music->audio.path};
  bool was_playing = true;
  // A new track is counted when the source goes from silent to playing, so the loop relies on a
  // silent frame between tracks. It gives up after 3000 frames, which is 300 s, or once six tracks
  // are noted; only the first three, one full cycle, are compared.
  for (int f = 0; f < 3000 && played.size() < 6; ++f) {
    Frames(1, 0.1);
    const bool playing = player->audio_source->isPlaying();
    if (playing && !was_playing) played.push_back(player->current_music->audio.path);
    was_playing = playing;
  }
  ASSERT_GE(played.size(), 3u);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.begin() + 3).size(), 3u) << "a track repeated in one cycle";
  EXPECT_FLOAT_EQ(player->audio_source->volume, 0.25f);  // 0.5 of the music volume 50
}

TEST_F(MenuDressingTest, ScreenshotCameraFliesAndKeepsItsPicturesInTheFolder) {
  // The number has to be stored before the component is added, because the component already holds
  // it right after being added.
  eng::Settings::SetInt("ScreenshotIndex", 7);
  auto* cam = Make("shot")->AddComponent<TakeScreenshot>();
  EXPECT_EQ(cam->index, 7);
  EXPECT_EQ(cam->NextFile(), "Screens/Screenshot_7.png");
  cam->controlable = true;
  cam->moveSpeed = 10;
  // One frame of 0.1 s at speed 10 moves the camera 1 unit, and left Shift makes that 4. The first
  // case holds A and D together and expects A to win, not the two to cancel out.
  struct Case {
    std::vector<eng::KeyCode> keys;
    Vector3 move;
  } cases[] = {
      {{eng::KeyCode::A, eng::KeyCode::D}, {-1, 0, 0}},
      {{eng::KeyCode::D}, {1, 0, 0}},
      {{eng::KeyCode::W}, {0, 0, 1}},
      {{eng::KeyCode::W, eng::KeyCode::LeftShift}, {0, 0, 4}},
      {{eng::KeyCode::S}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    const Vector3 before = cam->transform()->position();
    for (eng::KeyCode k : c.keys) eng::InputFeed::KeyDown(k);
    Frames(1, 0.1);
    for (eng::KeyCode k : c.keys) eng::InputFeed::KeyUp(k);
    // A frame of zero length lets the release be taken in without adding any movement to the
    // distance measured next.
    Frames(1, 0);
    const Vector3 d = cam->transform()->position() - before;
    EXPECT_NEAR(d.x, c.move.x, 1e-4f);
    EXPECT_NEAR(d.z, c.move.z, 1e-4f);
  }
  // A name that steps out of the folder takes no picture and keeps the number.
  for (const char* bad : {"../evil_", "sub/dir_", "..\\x", "C:x"}) {
    SCOPED_TRACE(bad);
    cam->imageName = bad;
    // An empty name means refusal. Slash, backslash and a drive colon are all turned down, even in
    // "sub/dir_", which would stay below the folder.
    EXPECT_EQ(cam->NextFile(), "");
    eng::InputFeed::KeyDown(eng::KeyCode::Q);
    Frames(1, 0.01);
    eng::InputFeed::KeyUp(eng::KeyCode::Q);
    Frames(1, 0.01);
    EXPECT_EQ(eng::Settings::GetInt("ScreenshotIndex"), 7);
  }
  EXPECT_TRUE(LogHas("must not name a folder"));
}

TEST_F(MenuDressingTest, ViewerTurnsOnADragThatBeganOffTheControls) {
  eng::Screen::SetSize(1000, 500);
  auto* viewer = Make("viewer")->AddComponent<AppControls>();
  viewer->cameraControl = true;
  viewer->camera = &Make("camera")->transform();
  auto* canvas = Make("Canvas")->AddComponent<eng::Canvas>();
  auto* rt = Make("button", canvas->transform())->AddComponent<eng::RectTransform>();
  rt->sizeDelta = {200, 200};
  rt->gameObject()->AddComponent<eng::UI::Image>();  // takes pointer events at the centre
  Frames(1, 0.01);
  // The button is 200 by 200 around the centre of a 1000 by 500 screen, so (500, 250) lies on it
  // and (50, 50) lies well clear. Where the press lands decides the whole drag, even though the
  // first drag ends far from the button.
  struct Case {
    const char* name;
    eng::Vector2 from;
    bool turns;
  } cases[] = {{"on the control", {500, 250}, false}, {"off the controls", {50, 50}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer->camera->SetRotation(eng::Quaternion::identity());
    eng::InputFeed::MouseMove(c.from);
    eng::InputFeed::MouseDown(0, c.from);
    // The press gets a frame of its own, so the viewer sees the starting point before the pointer
    // jumps.
    Frames(1, 0.01);
    eng::InputFeed::MouseMove({c.from.x + 500, c.from.y});  // half the screen: half a radian
    Frames(1, 0.01);
    eng::InputFeed::MouseUp(0, {c.from.x + 500, c.from.y});
    Frames(1, 0.01);
    // The angle is in degrees: 500 of 1000 pixels is 0.5 radian, or 28.6479. It carries no sign,
    // so the direction of the turn is not checked.
    const float turned = eng::Quaternion::Angle(viewer->camera->rotation(), eng::Quaternion::identity());
    if (c.turns)
      EXPECT_NEAR(turned, 28.6479f, 0.05f);
    else
      EXPECT_NEAR(turned, 0, 1e-3f);
  }
}

TEST_F(MenuDressingTest, CombinerMakesOneMeshPerMaterial) {
  eng::Object* root = Make("root");
  auto* combiner = root->AddComponent<MeshCombiner>();
  combiner->create_collider = false;
  auto wood = eng::Material::Create("Standard", "wood");
  auto stone = eng::Material::Create("Standard", "stone");
  // Parts 0 to 2 are wood and part 3 is stone, so four cubes should end up as two meshes.
  for (int i = 0; i < 4; ++i) {
    eng::Object* part =
        eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, &root->transform(), false);
    part->GetComponent<eng::MeshRenderer>()->SetMaterial(i == 3 ? stone : wood);
  }
  eng::Object* combined = combiner->Combine();
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->name, "CombinedMeshes");
  int meshes = 0;
  // Each comparison adds 1 or 0, which counts just the direct children bearing that name.
  for (eng::Transform* child : combined->transform().children()) meshes += child->gameObject()->name == "Combined mesh";
  EXPECT_EQ(meshes, 2);
}

}  // namespace BANNERET_UNIT
