// The main menu scene carries the profile and the language store, and its dressing: the
// ground strip that slides under the swaying camera and brings its blocks back ahead, and
// trees turned once each.
#include <algorithm>
#include <vector>

#include "data/sc_info_simple.h"
#include "language/sc_language.h"
#include "engine/core/runtime.h"
#include "menu/dressing/sc_menu_dressing.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class MenuSceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }
};

TEST_F(MenuSceneTest, MenuHasTheSingletonsAndTextsInTheChosenLanguage) {
  eng::Device::Headless::SetLocale("ru_RU.UTF-8");
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  auto* info = eng::Object::Find("InfoSimple");
  auto* lang_object = eng::Object::Find("Language");
  ASSERT_NE(info, nullptr);
  ASSERT_NE(lang_object, nullptr);
  EXPECT_NE(info->GetComponent<sc_info_simple>(), nullptr);
  auto* lang = lang_object->GetComponent<sc_language>();
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->language, 1);  // the device language on the first start
  EXPECT_EQ(lang->GetText(lang->clan_name, 0), "ИГРОК");
  EXPECT_EQ(lang->GetText(lang->clan_name, 1), "РУСЬ");
  EXPECT_THROW(lang->GetText(lang->clan_name, 27), std::out_of_range);
  EXPECT_TRUE(eng::File::Exists("SP.xml"));
}

TEST_F(MenuSceneTest, GroundStripSlidesUnderTheSwayingCameraAndComesBackAhead) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Frames(1, 0.1);
  auto* location = eng::Runtime::Get().FindObjectOfType<sc_menu_location>();
  auto* camera = eng::Runtime::Get().FindObjectOfType<sc_menu_camera2>();
  ASSERT_TRUE(location && camera && location->ground);
  ASSERT_EQ(location->block.size(), 4u);
  std::vector<float> z;
  for (const auto& b : location->block) {
    ASSERT_TRUE(b);
    z.push_back(b->position().z);
  }
  std::sort(z.begin(), z.end());
  for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], 50, 0.5f) << "blocks 50 apart fill the strip";
  int trees = 0;
  for (auto* t : location->gameObject()->GetComponentsInChildren<rRotate_V1_Trees>()) {
    EXPECT_FALSE(t->enabled()) << "a tree turns once and stops";
    ++trees;
  }
  EXPECT_GT(trees, 0);

  // The nearest block passes behind the camera and comes back as the farthest; the strip
  // keeps its spacing and the camera swings about its heading.
  const float yaw = camera->start_angle;
  float swing = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1, 0.1);
    swing = std::max(swing, std::abs(camera->transform()->localEulerAngles().y - yaw));
  }
  z.clear();
  for (const auto& b : location->block) z.push_back(b->position().z);
  std::sort(z.begin(), z.end());
  for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], 50, 1.0f);
  EXPECT_GT(z.front(), -50.0f);
  EXPECT_LE(z.back(), 150.0f);
  EXPECT_GT(swing, 0.5f);
  EXPECT_LE(swing, camera->offset + 1e-3f);
}

}  // namespace
