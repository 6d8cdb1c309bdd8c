// The main menu scene carries the profile and the language store.
#include "data/sc_info_simple.h"
#include "language/sc_language.h"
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
  EXPECT_EQ(lang->GetText(lang->clan_name, 0), "PLAYER");
  EXPECT_EQ(lang->GetText(lang->clan_name, 1), "РУСЬ");
  EXPECT_THROW(lang->GetText(lang->clan_name, 27), std::out_of_range);
  EXPECT_TRUE(eng::File::Exists("SP.xml"));
}

}  // namespace
