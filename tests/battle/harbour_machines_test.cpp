// The harbour's first-generation machines in a custom battle on "Fight_port": the defenders'
// two towers and their catapult stand in the scene, find the attackers coming ashore by
// themselves and shoot at them, without a crew.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_catapult_old.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_stone.h"
#include "battle/siege/sc_tower_old.h"
#include "engine/core/runtime.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"
#include "menu/widgets/wn_custom_battle.h"
#include "support/content_scene_fixture.h"

namespace BANNERET_UNIT {

using HarbourMachinesTest = test::ContentSceneTest;

TEST_F(HarbourMachinesTest, TheDefendersTowersAndCatapultShootAtTheAttackersUncrewed) {
  eng::Settings::SetInt("game_mod", 9);
  eng::Settings::SetInt("open_button_opt", 1);
  eng::Settings::SetInt("fight_scale", 40);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_port"));
  Frames(1, 0.1);
  wn_custom_battle::PlayUnattended();
  ASSERT_NE(Named<sc_game>("Game"), nullptr);

  auto* archer = Named<sc_tower_old>("harbour_archer_machine");
  auto* thrower = Named<sc_tower_old>("harbour_stone_machine");
  auto* catapult = Named<sc_catapult_old>("harbour_catapult_machine");
  ASSERT_TRUE(archer && thrower && catapult) << "the harbour holds its machines";
  EXPECT_EQ(archer->type, 0);
  EXPECT_EQ(thrower->type, 1);
  for (const sc_siege_old* s : {archer->script_siege.get(), thrower->script_siege.get(), catapult->script_siege.get()}) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->team, 0) << "the defenders' side";
  }

  // A shot takes the machine's readiness; the catapult's throw releases its stone later.
  struct Watch {
    const char* what;
    const bool* ready;
    bool was = false;
    int shots = 0;
  } watches[] = {{"archer tower", &archer->can_fire}, {"stone tower", &thrower->can_fire}, {"catapult", &catapult->can_fire}};
  std::set<const sc_stone*> stones;
  for (int i = 0; i < 1500; ++i) {
    Frames(1, 0.1);
    bool all = true;
    for (Watch& w : watches) {
      if (w.was && !*w.ready) ++w.shots;
      w.was = *w.ready;
      all = all && w.shots > 0;
    }
    for (const auto& o : eng::Runtime::Get().objects())
      if (o && o->activeInHierarchy())
        if (auto* s = o->GetComponent<sc_stone>()) stones.insert(s);
    if (all && stones.size() >= 2) break;
  }
  for (const Watch& w : watches) EXPECT_GT(w.shots, 0) << "the " << w.what << " shot";
  EXPECT_GE(stones.size(), 2u) << "the stone tower and the catapult each threw a stone";
}

}  // namespace BANNERET_UNIT
