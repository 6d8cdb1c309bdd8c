// The bone clips' authoring scene in a real window, opened by name as `banneret --scene
// AnimationRecorder` opens it: the developer's P records one pass of the rig's clip into the
// take, 1/60 s of clip a frame, and a left click steps the viewer to its next soldier and
// caption.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/characters/animation/sc_animation_clip.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/animation/sc_animation_rec.h"
#include "engine/anim/animation.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class AnimationRecorderWindowTest : public test::BattleSceneWindowFixture {
 protected:
  test::PlayerInput hands_;
};

TEST_F(AnimationRecorderWindowTest, PRecordsATakeAndAClickStepsTheViewer) {
  eng::Settings::SetInt(sc_animation_rec::kDeveloperKeys, 1);
  ASSERT_TRUE(eng::SceneManager::LoadScene("AnimationRecorder"));
  hands_.Frames(2);
  EXPECT_FALSE(LogHas("error: ")) << log.back();
  EXPECT_FALSE(LogHas("warning: ")) << log.back();
  eng::Object* rig = eng::Object::Find("Recorder");
  ASSERT_NE(rig, nullptr);
  auto* rec = rig->GetComponent<sc_animation_rec>();
  auto* player = rig->GetComponent<eng::Animation>();
  ASSERT_TRUE(rec && player && rec->animation_man && rec->rec_animation);
  sc_animation_clip* take = rec->rec_animation.get();
  ASSERT_EQ(rec->animation_man->bone.size(), 16u);
  for (const auto& b : rec->animation_man->bone) ASSERT_TRUE(b && b->bone) << "every bone of the rig found";
  EXPECT_TRUE(rig->transform().position() == eng::Vector3::zero()) << "the rig stands at the world origin";
  EXPECT_FALSE(player->isPlaying()) << "nothing plays before a take";
  EXPECT_TRUE(take->frame.empty());
  Capture("recorder_1_open.png");

  // P: the take starts, the rig swings and every frame lands in the clip.
  hands_.Key(SDLK_p);
  EXPECT_TRUE(rec->play);
  EXPECT_TRUE(player->isPlaying());
  hands_.Frames(10);
  ASSERT_GT(rec->frame, 0);
  EXPECT_EQ(take->frame.size(), static_cast<size_t>(rec->frame));
  EXPECT_NEAR(take->time, static_cast<float>(rec->frame) / 60, 1e-4f);
  Capture("recorder_2_take.png");
  for (int i = 0; i < 90 && player->isPlaying(); ++i) hands_.Frames(1);
  ASSERT_FALSE(player->isPlaying()) << "a take is one pass of the clip";
  const int frames = rec->frame;
  hands_.Frames(10);
  EXPECT_EQ(rec->frame, frames) << "the take stops with the clip";
  // One pass of 1.1 s at 30 frames a second of the window, give or take the one it ends in.
  EXPECT_GE(frames, 32);
  EXPECT_LE(frames, 35);
  ASSERT_EQ(take->frame.size(), static_cast<size_t>(frames));
  EXPECT_NEAR(take->time, static_cast<float>(frames) / 60, 1e-4f);
  float reach = 0;  // how far the right hand moved during the take
  for (const auto& f : take->frame) {
    ASSERT_EQ(f->bone.size(), 16u);
    const eng::Vector3 d = f->bone[11]->g_position - take->frame[0]->bone[11]->g_position;
    reach = std::max(reach, d.magnitude());
  }
  EXPECT_GT(reach, 0.2f) << "the swing is in the take";

  // The viewer shows its first soldier; a click anywhere shows the next, with its name.
  eng::Object* viewer = eng::Object::Find("Viewer");
  ASSERT_NE(viewer, nullptr);
  auto* view = viewer->GetComponent<sc_animation_controller>();
  ASSERT_TRUE(view && view->text_anim && view->anim.size() == 3);
  EXPECT_EQ(view->text_anim->text, "walk_forward");
  eng::Object* first = view->anim[0]->gameObject();
  eng::Object* second = view->anim[1]->gameObject();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  hands_.Click(kW / 2.0f, kH / 2.0f);
  EXPECT_EQ(view->index, 1);
  EXPECT_EQ(view->text_anim->text, "run_forward");
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_TRUE(second->GetComponent<eng::Animation>()->isPlaying()) << "the shown soldier moves";
  Capture("recorder_3_next.png");
  hands_.Click(kW / 2.0f, kH / 2.0f);
  hands_.Click(kW / 2.0f, kH / 2.0f);
  EXPECT_EQ(view->index, 0) << "past the last it starts over";
  EXPECT_EQ(view->text_anim->text, "walk_forward");
  EXPECT_EQ(take->frame.size(), static_cast<size_t>(frames)) << "clicks leave the take alone";
}

}  // namespace
