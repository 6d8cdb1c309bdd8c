// Corpses (removed only when marked and out of every camera's view, looked at every 15th
// frame), the avatar picture of a camera and re-binding outfit meshes to another skeleton.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/characters/animation/sc_avatar_creator.h"
#include "battle/characters/animation/sc_set_mesh_bones.h"
#include "battle/characters/soldier/sc_body_death.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/render_texture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Each Corpse call appends to `lods` and nothing here empties it, so an index into it counts
// across all the corpses a test has built. A test that builds them in a loop has to clear the list
// first.
class CorpseTest : public test::EngineTest {
 protected:
  // A body with one renderer per level of detail, nearest first; none seen.
  sc_body_death* Corpse(int levels) {
    eng::Object* body = Make("body");
    auto* corpse = body->AddComponent<sc_body_death>();
    for (int i = 0; i < levels; ++i) {
      auto* r = Make("lod" + std::to_string(i), &body->transform())->AddComponent<eng::MeshRenderer>();
      // Visibility is forced by hand, so whether a level counts as seen is the test's choice and
      // does not hang on where a camera stands.
      r->ForceVisible(false);
      corpse->lod_mesh.emplace_back(r);
      lods.push_back(r);
    }
    return corpse;
  }
  // Plain pointers that own nothing: after a corpse or a renderer's object is destroyed, its
  // entries must not be followed.
  std::vector<eng::MeshRenderer*> lods;
};

TEST_F(CorpseTest, AnUnmarkedCorpseStaysSeenOrNot) {
  // A Ref turns false once its object is destroyed, which lets the test ask after the corpse; a
  // plain pointer would dangle.
  eng::Ref<sc_body_death> corpse = Corpse(3);
  // A hundred frames pass six checks (15, 30, 45, 60, 75, 90), so neither half of the test can
  // pass merely by ending before a check came.
  Frames(100);
  lods[0]->ForceVisible(true);
  Frames(100);
  EXPECT_TRUE(corpse);
}

TEST_F(CorpseTest, AMarkedUnseenCorpseGoesAtTheNextFifteenthFrameCheck) {
  eng::Ref<sc_body_death> corpse = Corpse(3);
  corpse->delete_ = true;
  Frames(14);
  EXPECT_TRUE(corpse);
  // The timer counts frames from the corpse's start and not from the mark: 14 frames give 14, and
  // the fifteenth makes the check.
  EXPECT_EQ(corpse->timer, 14);
  Frames(1);
  EXPECT_FALSE(corpse);
}

TEST_F(CorpseTest, AMarkedCorpseStaysWhileAnyLevelIsSeenAndGoesOnceNoneIs) {
  for (int seen : {0, 1, 2}) {
    SCOPED_TRACE(seen);
    // Without this `lods[seen]` would still point at the first round's renderers, which went with
    // that corpse.
    lods.clear();
    eng::Ref<sc_body_death> corpse = Corpse(3);
    Frames(7);
    corpse->delete_ = true;
    lods[seen]->ForceVisible(true);
    // 7 + 60 = 67 frames, so the checks at 15, 30, 45 and 60 all find the mark set and one level
    // seen. Marking in frame 7 does not restart the count, which is why the next check falls 8
    // frames after these and not 15.
    Frames(60);
    ASSERT_TRUE(corpse);
    lods[seen]->ForceVisible(false);
    Frames(3);  // the next check is at frame 75
    EXPECT_TRUE(corpse);
    Frames(5);
    EXPECT_FALSE(corpse);
  }
}

TEST_F(CorpseTest, LostRenderersCountAsUnseen) {
  eng::Ref<sc_body_death> gone_renderer = Corpse(2);
  // The corpse's own list keeps two entries whose objects are gone. They must read as unseen, or a
  // body that lost its renderers could never be removed; the empty list of the second corpse ends
  // the same way.
  eng::Destroy(lods[0]->gameObject());
  eng::Destroy(lods[1]->gameObject());
  gone_renderer->delete_ = true;
  eng::Ref<sc_body_death> no_renderers = Corpse(0);
  no_renderers->delete_ = true;
  Frames(15);
  EXPECT_FALSE(gone_renderer);
  EXPECT_FALSE(no_renderers);
}

class AvatarTest : public test::EngineTest {
 protected:
  // Camera and creator sit on one object, which the shot test relies on when it clears
  // `main_camera`. `camera_out` may be left null by a test that does not touch the camera.
  sc_avatar_creator* Creator(eng::Camera** camera_out = nullptr) {
    eng::Object* o = Make("AvatarCamera");
    auto* camera = o->AddComponent<eng::Camera>();
    auto* creator = o->AddComponent<sc_avatar_creator>();
    creator->main_camera = camera;
    if (camera_out) *camera_out = camera;
    return creator;
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the lines after the
  // call still run.
  static void ExpectOpaquePicture(const eng::AssetRef<eng::Texture>& t, int w, int h) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, w);
    EXPECT_EQ(t->height, h);
    // Four bytes a pixel: 64 x 32 gives 8192. The cast comes before the multiplication, so the
    // product is worked out in size_t.
    ASSERT_EQ(t->pixels.size(), static_cast<size_t>(w) * h * 4);
    // The last pixel stands for the whole picture: it exists only if both dimensions are right,
    // and its alpha shows that the picture has no see-through background there.
    EXPECT_EQ(t->GetPixel(w - 1, h - 1).a, 255);
  }
};

TEST_F(AvatarTest, APictureOfTheCameraAtTheAskedSizeLeavesTheCameraAsItWas) {
  eng::Camera* camera = nullptr;
  sc_avatar_creator* creator = Creator(&camera);
  struct Case {
    int x, y, w, h;
    // Each side is held between 1 and 4096 separately: 0 and -5 become 1 x 1, while 100000 x 8
    // becomes 4096 x 8 with the good side untouched. A message is logged only when a side had to
    // be changed.
    bool logged;
  } cases[] = {{128, 128, 128, 128, false}, {64, 32, 64, 32, false}, {0, -5, 1, 1, true}, {100000, 8, 4096, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
    // The log gathers over the loop, so a message from an earlier case would otherwise count for
    // this one.
    log.clear();
    creator->size_x = c.x;
    creator->size_y = c.y;
    creator->CreateAvatar();
    ExpectOpaquePicture(creator->texture, c.w, c.h);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(LogHas("avatar picture of"), c.logged);
  }
  // With a target already set, the camera must get that very target back; resetting it to null
  // would pass the cases above and fail here.
  auto kept = std::make_shared<eng::RenderTexture>(16, 16);
  camera->targetTexture = kept;
  creator->CreateAvatar();
  EXPECT_EQ(camera->targetTexture, kept);
  creator->main_camera = nullptr;
  // With no camera the call logs and returns with the last picture kept, not emptied.
  eng::AssetRef<eng::Texture> before = creator->texture;
  creator->CreateAvatar();
  EXPECT_EQ(creator->texture, before);
  EXPECT_TRUE(LogHas("no camera to render"));
}

TEST_F(AvatarTest, TheKeyQTakesAPictureOnlyWithTheDeveloperKeysOn) {
  sc_avatar_creator* creator = Creator();
  // The release gets a frame of its own, so a second call is seen as a new press and not as a key
  // still held.
  auto press_q = [&] {
    eng::InputFeed::KeyDown(eng::KeyCode::Q);
    Frames(1);
    eng::InputFeed::KeyUp(eng::KeyCode::Q);
    Frames(1);
  };
  press_q();
  EXPECT_FALSE(creator->texture);
  // Set after the creator has already run frames, so the switch has to be looked up when the key
  // is pressed and not remembered from the start.
  eng::Settings::SetInt(sc_avatar_creator::kDeveloperKeys, 1);
  press_q();
  // No size was set, so this also fixes the default of 128 x 128.
  ExpectOpaquePicture(creator->texture, 128, 128);
}

TEST_F(AvatarTest, AShotIsTakenOnceAfterTheCameraHasDrawn) {
  eng::Camera* camera = nullptr;
  sc_avatar_creator* creator = Creator(&camera);
  creator->main_camera = nullptr;  // the shot is of the camera it sits on
  creator->size_x = 32;
  creator->size_y = 16;
  creator->shot = true;
  Frames(1);
  // The creator clears the flag itself, which is what makes one request give one picture.
  EXPECT_FALSE(creator->shot);
  ExpectOpaquePicture(creator->texture, 32, 16);
  EXPECT_EQ(camera->targetTexture, nullptr);
  // Drawing into a target: the picture is read from it.
  camera->targetTexture = std::make_shared<eng::RenderTexture>(8, 8);
  creator->shot = true;
  // Holding the first picture keeps it alive through the second shot, so the comparison below is
  // between two live textures. The second shot makes a new one and leaves the old to whoever holds
  // it.
  eng::AssetRef<eng::Texture> first = creator->texture;
  Frames(1);
  // The asked size wins over the 8 x 8 target that the camera draws into.
  ExpectOpaquePicture(creator->texture, 32, 16);
  EXPECT_FALSE(creator->texture == first);
}

class MeshBonesTest : public test::EngineTest {
 protected:
  // A skinned mesh under `parent` bound to new bones of these names (empty name: no bone).
  eng::SkinnedMeshRenderer* Skin(eng::Transform* parent, const std::vector<std::string>& names) {
    // The bones are made under their own mesh, so two meshes of one skeleton can each have a bone
    // of the same name, as the first-match test needs.
    auto* mesh = Make("mesh", parent)->AddComponent<eng::SkinnedMeshRenderer>();
    for (const std::string& n : names)
      mesh->bones.push_back(n.empty() ? nullptr : &Make(n, mesh->transform())->transform());
    return mesh;
  }
};

TEST_F(MeshBonesTest, OutfitMeshesTakeTheTargetsFirstBoneOfEachName) {
  eng::Object* skeleton = Make("skeleton");
  // The order of these two lines matters: both meshes have a "spine", and the body's, made first,
  // is the one that must be found.
  eng::SkinnedMeshRenderer* body = Skin(&skeleton->transform(), {"hips", "spine"});
  // Only the cloak has a "head", so the names must be gathered from all the target's meshes and
  // not just the first.
  eng::SkinnedMeshRenderer* cloak = Skin(&skeleton->transform(), {"spine", "head"});
  eng::Object* outfit = Make("outfit");
  eng::SkinnedMeshRenderer* armour = Skin(&outfit->transform(), {"head", "spine", "tail", "", "hips"});
  // The root bone is one of the armour's own "hips", so it has to move to the skeleton by name
  // like the bones in the list.
  armour->rootBone = armour->bones[4];
  eng::SkinnedMeshRenderer* boots = Skin(&outfit->transform(), {"hips"});
  boots->rootBone = &Make("feet", &outfit->transform())->transform();
  auto* command = outfit->AddComponent<sc_set_mesh_bones>();
  command->target = skeleton;
  command->SetBones();

  // Slots without a match are emptied and not taken out: skin weights refer to bones by index, so
  // a shorter list would tie vertices to the wrong bones.
  ASSERT_EQ(armour->bones.size(), 5u);
  EXPECT_EQ(armour->bones[0].get(), cloak->bones[1].get());
  EXPECT_EQ(armour->bones[1].get(), body->bones[1].get());  // the first "spine"
  EXPECT_FALSE(armour->bones[2]);
  EXPECT_FALSE(armour->bones[3]);
  EXPECT_EQ(armour->bones[4].get(), body->bones[0].get());
  EXPECT_EQ(armour->rootBone.get(), body->bones[0].get());
  EXPECT_EQ(boots->bones[0].get(), body->bones[0].get());
  EXPECT_EQ(boots->rootBone->name(), "feet");  // no bone of that name: it stays
  EXPECT_TRUE(LogHas("Unable to map bone \"tail\" to target skeleton."));
  // A root bone that finds no match is left alone without a message, unlike a missing bone of the
  // list.
  EXPECT_FALSE(LogHas("\"feet\""));
}

TEST_F(MeshBonesTest, WithoutATargetNothingChanges) {
  eng::Object* outfit = Make("outfit");
  eng::SkinnedMeshRenderer* armour = Skin(&outfit->transform(), {"head"});
  eng::Transform* head = armour->bones[0].get();
  // With no target the call must return before it touches the bones; treating it as an empty
  // skeleton would clear "head".
  outfit->AddComponent<sc_set_mesh_bones>()->SetBones();
  EXPECT_EQ(armour->bones[0].get(), head);
  EXPECT_TRUE(LogHas("no target skeleton"));
}

}  // namespace
