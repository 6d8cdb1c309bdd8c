#pragma once
// The real campaign map scene, headless, with a new campaign in slot 0: the window
// manager with its scene table, the simulation and the database it acts on.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_button2.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace test {

class CampaignWindowsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    ReturningPlayer();
    eng::Random::InitState(7);
    eng::Device::Headless::Reset();
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("save_index", 0);
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Frames(4, 1.0 / 30);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    game = o->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_windows && game->script_info && game->script_unit);
    w = game->script_windows.get();
    info = game->script_info.get();
    ASSERT_EQ(w->window.size(), static_cast<size_t>(kGWNCount));
    ASSERT_EQ(w->current_window, -1) << "the campaign starts on the open map";
  }
  void TearDown() override {
    eng::Time::SetTimeScale(1);
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The map's windows pause the campaign at speed 1; these tests give every entry the
  // stopped clock (time 0) that the manager's clock rule is about.
  void StopTheClockOnEveryWindow() {
    for (const auto& e : w->window)
      if (e) e->time = 0;
  }
  // The live object of window `id`, if made.
  eng::Object* Shown(int id) const {
    const ClassGWSit* e = w->Entry(id);
    return e && e->window ? e->window->gameObject() : nullptr;
  }
  // The windows that show now.
  int ShownCount() const {
    int n = 0;
    for (const auto& e : w->window)
      if (e && e->window && e->window->gameObject()->activeInHierarchy()) ++n;
    return n;
  }
  // A press of the open window's button of that name, read in the next frame.
  void Press(int id, const std::string& button) {
    eng::Object* o = Shown(id);
    ASSERT_NE(o, nullptr) << "window " << id;
    for (gui_button2* b : o->GetComponentsInChildren<gui_button2>())
      if (b->gameObject()->name == button) {
        b->down_pressed = true;
        Frames(1, 1.0 / 60);
        return;
      }
    FAIL() << "window " << id << " has no button " << button;
  }

  sc_global_game* game = nullptr;
  global_windows* w = nullptr;
  sc_info* info = nullptr;
};

}  // namespace test
