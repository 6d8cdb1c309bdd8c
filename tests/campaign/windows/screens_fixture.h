#pragma once
// The map's screens in the campaign map of a new campaign, in a real window: a test opens a
// screen's template as the content tools write it, the way the window manager shows it (the
// window made once, the manager told, its own activation run, the map's input and camera
// switched off), and then plays it through the window's event queue.
#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "assets/campaign_screens.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_window.h"
#include "data/sc_info.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace test {

class ScreensWindowFixture : public BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("save_index", 0);
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Frames(4);
    eng::Object* g = eng::Object::Find("GlobalGame");
    ASSERT_NE(g, nullptr);
    game = g->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_info && game->script_unit);
    info = game->script_info.get();
    manager = eng::Runtime::Get().FindObjectOfType<global_windows>();
    ASSERT_NE(manager, nullptr);
  }

  void Frames(int n) const {
    for (int i = 0; i < n; ++i) eng::Window::Frame(1.0 / 30);
  }

  // Window `id` opened by the manager over the map with history: made from its template on
  // first opening, shown alone, activated.
  eng::Object* Open(int id) {
    manager->ActivateWindow(true, id, true);
    const ClassGWSit* entry = manager->Entry(id);
    eng::Object* window = entry && entry->window ? entry->window->gameObject() : nullptr;
    EXPECT_NE(window, nullptr) << "no template for window " << id;
    Frames(2);
    return window;
  }

  template <class T>
  static T* Named(eng::Object* window, const std::string& name) {
    for (eng::Transform* t : window->GetComponentsInChildren<eng::Transform>(true))
      if (t->gameObject()->name == name) return t->gameObject()->GetComponent<T>();
    return nullptr;
  }

  PlayerInput hands{1.0 / 30};
  sc_global_game* game = nullptr;
  sc_info* info = nullptr;
  global_windows* manager = nullptr;
};

}  // namespace test
